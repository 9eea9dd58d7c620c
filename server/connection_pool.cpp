/*
 * Lends connections last-in first-out from an idle list and opens new ones up to size. Lease's
 * destructor hands each connection back through GiveBack, which wakes one waiting borrower.
 */
#include "connection_pool.h"

namespace kavo::server {

ConnectionPool::ConnectionPool(std::unique_ptr<SqlConnection> first, Opener open, size_t size)
    : open_(std::move(open)), size_(size)
{
    idle_.push_back(std::move(first));
}

ConnectionPool::Lease ConnectionPool::Borrow()
{
    std::unique_lock lock(mutex_);
    if (idle_.empty() && opened_ < size_) {
        // The slot is counted before unlocking so that concurrent borrowers cannot open more than
        // size connections. Opening runs outside the lock; if it fails, the slot is given back and
        // the exception is rethrown.
        ++opened_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            std::lock_guard relock(mutex_);
            --opened_;
            throw;
        }
    }
    returned_.wait(lock, [this] { return !idle_.empty(); });
    std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
}

void ConnectionPool::GiveBack(std::unique_ptr<SqlConnection> connection)
{
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

} // namespace kavo::server
