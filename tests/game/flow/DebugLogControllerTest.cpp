// DebugLogController: the shipped scenes' log switch hides the debug lines, never the errors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/flow/DebugLogController.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class RecordingSink final : public LogSink {
public:
    // Keeps a reference, so the vector has to outlive the sink.
    explicit RecordingSink(std::vector<std::string>& lines) : _lines(lines) {}
    void Write(LogLevel level, std::string_view message, const Object*) override {
        _lines.push_back(std::string(ToString(level)) + " " + std::string(message));
    }

private:
    std::vector<std::string>& _lines;
};

class DebugLogControllerTest : public testing_support::HeadlessFixture {
protected:
    void TearDown() override {
        // The sink writes into this fixture's lines and must be gone before they are destroyed.
        // Logging is switched back on because the setting is global and would silence later tests.
        Log::RemoveSink(_sink);
        Log::SetEnabled(true);
        HeadlessFixture::TearDown();
    }
    // Must stay declared above _sink: members are initialised in order, and the sink is given this
    // vector.
    std::vector<std::string> lines;
    int _sink = Log::AddSink(std::make_unique<RecordingSink>(lines));
};

TEST_F(DebugLogControllerTest, SilencesInformationButNotErrors) {
    LoadScene("debug-log",
              [](Scene&) { GameObject::Create("DebugLogController").AddComponent<DebugLogController>(); });
    // Drops whatever was logged while the scene loaded, leaving the three messages below as the
    // only input. Warnings are expected to be hidden along with information.
    lines.clear();
    Log::Info("TEST: level loaded");
    Log::Warning("TEST: a tuning value was clamped");
    Log::Error("TEST: cannot write analytics.jsonl");
    EXPECT_EQ(lines, std::vector<std::string>{"error TEST: cannot write analytics.jsonl"});
}

}  // namespace
