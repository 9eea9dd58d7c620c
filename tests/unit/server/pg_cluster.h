// Test support: a throw-away PostgreSQL cluster from Debian's postgresql package, started once per test
// program in a scratch folder (initdb and pg_ctl, as the unprivileged user "nobody" when the tests run as
// root, which PostgreSQL refuses to be), listening on a free loopback port with trust authentication,
// and removed at exit. Each test takes a fresh database of its own.
#pragma once

#include <string>

namespace kavo::server::test {

class PgCluster
{
public:
    // The cluster of this test program, started on first use; throws when PostgreSQL is not installed or
    // does not start.
    static PgCluster& Shared();
    ~PgCluster();

    // A new, empty database; its "postgresql://" URI.
    std::string NewDatabase();
    // Stops the server (connections break) and starts it again on the same port, for tests of a database
    // that goes away and comes back.
    void Stop();
    void Start();

private:
    PgCluster();
    void Run(const std::string& command) const;

    std::string folder_;
    std::string bin_;
    int port_ = 0;
    int databases_ = 0;
};

// True when the tests are to run against PostgreSQL (KAVO_TEST_STORE=postgresql).
bool TestsUsePostgres();

} // namespace kavo::server::test
