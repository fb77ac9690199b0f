// Runs independent pieces of work on several threads: items 0 … count-1, each handed to exactly one
// worker. Each call of `work` gets the worker's number (0 … workers-1), so that a worker can keep
// state of its own, such as a copy of the program state, from one item to the next.
#pragma once

#include <atomic>
#include <functional>

namespace altiq {

// The number of workers for `requested` threads (0: one per core) and `count` items: at least
// 1, never more than the items.
int parallel_worker_count(int requested, int count);

// Calls work(worker, item) once for every item and returns when all have finished. An exception
// thrown by `work` stops the workers from taking further items and is rethrown here. Once `stop`
// is set, no worker takes another item: the items begun are finished, the rest never started.
void run_in_parallel(int count, int threads, const std::function<void(int worker, int item)>& work,
                     const std::atomic<bool>* stop = nullptr);

}  // namespace altiq
