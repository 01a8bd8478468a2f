#include "engine/render/RowBands.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace engine {
namespace {
// How long a worker keeps looking for the next job before it sleeps, and the caller for the
// bands in progress to end: about the gap between a frame's batches.
constexpr auto kSpin = std::chrono::microseconds(100);
// Bands per thread.
constexpr int kBandsPerThread = 4;
// Jobs in a row whose workers lag behind the caller before it goes on alone, and for how many.
constexpr int kStallsBeforeAlone = 3;
constexpr int kRunsAlone = 500;
constexpr auto kLag = std::chrono::microseconds(300);

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

// Spins until `done` holds or kSpin has passed; whether it holds.
template <class Done>
bool SpinFor(Done&& done) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 0;; ++i) {
        if (done()) return true;
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) return false;
    }
}

std::uint32_t GenerationOf(std::uint64_t ticket) {
    return std::uint32_t(ticket >> 32);
}
}  // namespace

RowBands& RowBands::Shared() {
    static RowBands bands(
        int(std::min<unsigned>(std::max(std::thread::hardware_concurrency(), 1u), kMaxThreads)));
    return bands;
}

RowBands::RowBands(int threads) {
    Start(threads);
}

RowBands::~RowBands() {
    Stop();
}

void RowBands::SetThreads(int threads) {
    Stop();
    Start(threads);
}

void RowBands::Start(int threads) {
    _stop = false;
    _threads = 1;
    _stalls = 0;
    _alone = 0;
    if (!kHaveThreads) return;
    threads = std::clamp(threads, 1, kMaxThreads);
    _workers.reserve(size_t(threads - 1));
    try {
        // A worker may first run after the first job is announced: it starts from this one.
        const std::uint32_t generation = _generation;
        for (int i = 1; i < threads; ++i) _workers.emplace_back([this, generation] { Work(generation); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started share the bands.
    }
    _threads = 1 + int(_workers.size());
}

void RowBands::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
    _workers.clear();
    _threads = 1;
}

void RowBands::RunErased(int rows, Call call, void* context) {
    const int bands = std::min(rows, _threads * kBandsPerThread);
    if (_threads == 1 || bands <= 1 || _alone > 0) {
        if (_alone > 0) --_alone;
        if (rows > 0) call(context, 0, rows - 1);
        return;
    }
    _job = Job{call, context, rows};
    _remaining.store(bands, std::memory_order_relaxed);
    ++_generation;
    {
        std::lock_guard lock(_mutex);
        _ticket.store(std::uint64_t(_generation) << 32 | std::uint64_t(bands) << 16,
                      std::memory_order_release);
    }
    _wake.notify_all();
    const auto start = std::chrono::steady_clock::now();
    Drain(_generation);
    const auto drained = std::chrono::steady_clock::now();
    auto finished = [this] { return _remaining.load(std::memory_order_acquire) == 0; };
    if (!SpinFor(finished)) {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, finished);
    }
    // Waiting longer for the bands that workers took than filling the rest alone, and longer
    // than a brief unevenness, means they get no processor (a machine busy with other work): the
    // caller goes on alone for a while.
    const auto waited = std::chrono::steady_clock::now() - drained;
    if (waited > drained - start && waited > kLag) {
        if (++_stalls >= kStallsBeforeAlone) {
            _stalls = 0;
            _alone = kRunsAlone;
        }
    } else {
        _stalls = 0;
    }
}

void RowBands::Drain(std::uint32_t generation) {
    std::uint64_t ticket = _ticket.load(std::memory_order_acquire);
    for (;;) {
        const int bands = int(ticket >> 16 & 0xFFFF), band = int(ticket & 0xFFFF);
        if (GenerationOf(ticket) != generation || band >= bands) return;
        if (!_ticket.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acquire)) continue;
        const int first = int(long(_job.rows) * band / bands);
        const int last = int(long(_job.rows) * (band + 1) / bands) - 1;
        _job.call(_job.context, first, last);
        if (_remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard lock(_mutex);
            _finished.notify_one();
        }
        ticket = _ticket.load(std::memory_order_acquire);
    }
}

void RowBands::Work(std::uint32_t seen) {
    auto announced = [&] { return GenerationOf(_ticket.load(std::memory_order_acquire)) != seen; };
    for (;;) {
        if (!SpinFor(announced)) {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || announced(); });
            if (_stop) return;
        }
        seen = GenerationOf(_ticket.load(std::memory_order_acquire));
        Drain(seen);
    }
}

}  // namespace engine
