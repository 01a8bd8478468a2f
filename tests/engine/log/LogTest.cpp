// The platform log's switch: what still reaches standard error with the log switched off.

#include <gtest/gtest.h>

#include "engine/log/Log.h"

using namespace engine;

namespace {

// Switches the log off for one test and back on after it.
class LogSwitchedOff : public testing::Test {
protected:
    void SetUp() override { Log::SetEnabled(false); }
    void TearDown() override { Log::SetEnabled(true); }
};

TEST_F(LogSwitchedOff, ErrorsStillReachStandardError) {
    testing::internal::CaptureStderr();
    Log::Info("LOGTEST: an information line");
    Log::Warning("LOGTEST: a warning line");
    Log::Error("LOGTEST: cannot write /no/such/dir/x.png (no such folder)");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[error] LOGTEST: cannot write /no/such/dir/x.png (no such folder)\n");
}

}  // namespace
