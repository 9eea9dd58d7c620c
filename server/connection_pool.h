// A few open database connections that the request threads lend and give back, so that on PostgreSQL
// one instance runs several statements at once (a request waiting for a commit's disk flush no longer
// holds up the others). SQLite gets a pool of one: its file takes one writer at a time anyway.
#pragma once

#include "sql_connection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kavo::server {

class ConnectionPool
{
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;
    // first: an open connection (the one that applied the schema steps); more are opened when needed.
    ConnectionPool(std::unique_ptr<SqlConnection> first, Opener open, size_t size);

    class Lease
    {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(pool), connection_(std::move(connection))
        {}
        ~Lease() { pool_.GiveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection* operator->() const { return connection_.get(); }
        SqlConnection& operator*() const { return *connection_; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Waits while every connection is lent out.
    Lease Borrow();

private:
    void GiveBack(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    const size_t size_;
    size_t opened_ = 1;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

} // namespace kavo::server
