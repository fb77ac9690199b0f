#include "guide/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace altiq {

int parallel_worker_count(int requested, int count) {
    int workers = requested;
    if (workers <= 0) workers = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(workers, 1, std::max(count, 1));
}

void run_in_parallel(int count, int threads, const std::function<void(int worker, int item)>& work,
                     const std::atomic<bool>* stop) {
    if (count <= 0) return;
    const auto stopped = [stop] {
        return stop != nullptr && stop->load(std::memory_order_relaxed);
    };
    const int workers = parallel_worker_count(threads, count);
    if (workers == 1) {
        for (int item = 0; item < count && !stopped(); ++item) work(0, item);
        return;
    }

    // Items are taken one at a time, so a long flight does not hold back a whole share of them.
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    const auto run_worker = [&](int worker) {
        while (!failed.load(std::memory_order_relaxed) && !stopped()) {
            const int item = next.fetch_add(1, std::memory_order_relaxed);
            if (item >= count) return;
            try {
                work(worker, item);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failure_mutex);
                if (!failure) failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (int w = 1; w < workers; ++w) {
        // Without another thread the workers already started (and this one) do the rest.
        try {
            pool.emplace_back(run_worker, w);
        } catch (const std::system_error&) {
            break;
        }
    }
    run_worker(0);
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace altiq
