#pragma once
// Work over the rows of a surface, split into bands that a few kept threads fill at once. Each
// band is a run of whole rows and every pixel belongs to one band, so whatever is drawn band by
// band comes out as it would in one piece, in the same order for every pixel.
//
// There are twice as many bands as threads, and whoever is free takes the next one, the calling
// thread too: a worker that starts late (a busy machine) or a band with more to draw delays the
// frame by one band at most. Without threads (a browser build without them, one core, or a
// count of 1) the caller fills every band itself. Workers wait for the next job spinning
// briefly, since the batches of a frame follow each other closely, then asleep. When the workers
// keep lagging behind the caller (other programs hold the processors), the caller goes on alone
// for a while before it tries them again.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RowBands {
public:
    // At most this many threads, the caller's included.
    static constexpr int kMaxThreads = 4;

    // The shared workers: as many threads as the machine has cores, up to kMaxThreads.
    static RowBands& Shared();

    explicit RowBands(int threads);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Threads that fill bands, the caller's included.
    int threads() const { return _threads; }
    // Whether the caller fills every band of the next jobs itself, its workers having lagged.
    bool goingAlone() const { return _alone > 0; }
    // Ends the workers and starts `threads` - 1 new ones (1: the caller does everything).
    void SetThreads(int threads);

    // Calls job(firstRow, lastRow) once per band over rows [0, rows); returns when all are done.
    template <class Job>
    void Run(int rows, Job& job) {
        RunErased(
            rows, [](void* context, int first, int last) { (*static_cast<Job*>(context))(first, last); },
            &job);
    }

private:
    using Call = void (*)(void* context, int first, int last);
    void RunErased(int rows, Call call, void* context);
    // Fills bands of job `generation` while there are any left.
    void Drain(std::uint32_t generation);
    void Work(std::uint32_t seen);
    void Start(int threads);
    void Stop();

    // The next band to take: generation << 32 | band count << 16 | next band. A thread that takes
    // a band of the current generation reads the job, written before the generation was.
    std::atomic<std::uint64_t> _ticket{0};
    std::atomic<int> _remaining{0};
    struct Job {
        Call call = nullptr;
        void* context = nullptr;
        int rows = 0;
    } _job;
    std::uint32_t _generation = 0;  // the caller's
    int _stalls = 0;  // jobs in a row whose workers lagged behind the caller
    int _alone = 0;   // jobs the caller is still to do alone

    std::vector<std::thread> _workers;
    int _threads = 1;  // set before any job, read by the workers
    std::mutex _mutex;
    std::condition_variable _wake, _finished;
    bool _stop = false;
};

}  // namespace engine
