#include "engine/render/RowBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Every row goes to exactly one band, whatever the number of rows and threads, and Run returns
// only when every band is done.
TEST(RowBandsTest, EveryRowIsFilledOnceBeforeRunReturns) {
    for (int threads : {1, 2, 3, 4}) {
        RowBands bands(threads);
        for (int rows : {0, 1, 2, 7, 8, 9, 960}) {
            std::vector<std::atomic<int>> filled(static_cast<size_t>(rows));
            auto job = [&](int first, int last) {
                for (int y = first; y <= last; ++y) filled[size_t(y)].fetch_add(1);
            };
            bands.Run(rows, job);
            for (int y = 0; y < rows; ++y)
                ASSERT_EQ(filled[size_t(y)].load(), 1)
                    << threads << " threads, " << rows << " rows, row " << y;
        }
    }
}

// Workers start while the first jobs are already being handed out, and later jobs follow each
// other closely: none may be missed or wait for a worker that never comes.
TEST(RowBandsTest, JobsRightAfterStartAndBackToBackAllFinish) {
    for (int round = 0; round < 50; ++round) {
        auto bands = std::make_unique<RowBands>(4);
        std::atomic<long> rows{0};
        auto job = [&](int first, int last) { rows.fetch_add(last - first + 1); };
        for (int i = 0; i < 20; ++i) bands->Run(100, job);
        ASSERT_EQ(rows.load(), 2000) << "round " << round;
    }
}

// Bands that take a while on the workers: Run must wait for them, not just for the last band
// to be taken.
TEST(RowBandsTest, RunWaitsForBandsStillBeingFilledElsewhere) {
    RowBands bands(4);
    for (int round = 0; round < 5; ++round) {
        std::atomic<int> done{0};
        auto job = [&](int first, int last) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            done.fetch_add(last - first + 1);
        };
        bands.Run(64, job);
        ASSERT_EQ(done.load(), 64) << "round " << round;
    }
}

// Workers that lag far behind (as when other programs hold the processors) cost the caller more
// than they save: after a few such jobs the caller fills the next ones alone.
TEST(RowBandsTest, WorkersThatKeepLaggingAreLeftOutForAWhile) {
    RowBands bands(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    auto job = [&](int, int) {
        const bool mine = std::this_thread::get_id() == caller;
        if (!mine) elsewhere.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(mine ? 1 : 40));
    };
    // How many jobs it takes depends on when the workers wake on a busy machine: a job whose
    // bands the caller filled all alone is no lag. So the jobs go on until the caller gives up on
    // its workers, which takes a few jobs in a row that they made it wait for.
    for (int i = 0; i < 100 && !bands.goingAlone(); ++i) bands.Run(64, job);
    ASSERT_TRUE(bands.goingAlone());
    ASSERT_GT(elsewhere.load(), 0);  // the workers did take bands
    elsewhere = 0;
    for (int i = 0; i < 20; ++i) bands.Run(64, job);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST(RowBandsTest, ThreadCountCanChangeAndOneMeansTheCaller) {
    RowBands bands(4);
    bands.SetThreads(1);
    EXPECT_EQ(bands.threads(), 1);
    int calls = 0;
    auto job = [&](int first, int last) {
        ++calls;
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, 99);
    };
    bands.Run(100, job);
    EXPECT_EQ(calls, 1);
    bands.SetThreads(3);
    EXPECT_EQ(bands.threads(), 3);
}

}  // namespace
