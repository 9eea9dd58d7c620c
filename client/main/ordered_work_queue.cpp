/*
 * Holds pieces of work in a mutex-guarded first-in-first-out deque: Push appends from any thread,
 * Drain pops and runs them one by one on the calling thread, and Close marks the queue closed,
 * empties it and makes every later Push fail.
 */
#include "ordered_work_queue.h"

#include <utility>

bool OrderedWorkQueue::Push(Work work)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(work));
    return true;
}

void OrderedWorkQueue::Drain()
{
    if (draining_) return;
    draining_ = true;
    Work work;
    while (PopNext(work)) {
        work();
        work = nullptr; // release what the piece held before waiting for the next
    }
    draining_ = false;
}

bool OrderedWorkQueue::PopNext(Work& work)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || queue_.empty()) return false;
    work = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void OrderedWorkQueue::Close()
{
    std::deque<Work> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        // Swapping moves the queued work out, so it is destroyed when dropped leaves scope, after
        // the lock has been released.
        dropped.swap(queue_);
    }
}

bool OrderedWorkQueue::IsClosed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return closed_;
}
