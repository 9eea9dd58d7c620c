#include "pg_cluster.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kavo::server::test {
namespace {

std::string PostgresBinFolder()
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(entry.path() / "bin" / "initdb")) return (entry.path() / "bin").string();
    throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
}

int FreeLoopbackPort()
{
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(sock, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);
    close(sock);
    return ntohs(address.sin_port);
}

} // namespace

bool TestsUsePostgres()
{
    const char* store = std::getenv("KAVO_TEST_STORE");
    return store && std::string(store) == "postgresql";
}

PgCluster& PgCluster::Shared()
{
    static std::unique_ptr<PgCluster> cluster(new PgCluster());
    return *cluster;
}

PgCluster::PgCluster() : bin_(PostgresBinFolder()), port_(FreeLoopbackPort())
{
    char pattern[] = "/tmp/kavo-pg-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    try {
        if (geteuid() == 0 && chown(folder_.c_str(), 65534, 65534) != 0) throw std::runtime_error("chown nobody");
        // No durability for a cluster that lives as long as one test program: it starts and writes faster.
        Run(bin_ + "/initdb -D " + folder_ + "/data -A trust -U postgres -E UTF8 --locale=C --no-sync >" + folder_ +
            "/initdb.log 2>&1");
        Start();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

PgCluster::~PgCluster()
{
    try {
        Run(bin_ + "/pg_ctl -D " + folder_ + "/data -m immediate stop >/dev/null 2>&1");
    } catch (const std::exception&) {
        // Already stopped.
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void PgCluster::Run(const std::string& command) const
{
    const std::string asUser = geteuid() == 0 ? "runuser -u nobody -- sh -c '" + command + "'" : command;
    if (std::system(asUser.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void PgCluster::Start()
{
    Run(bin_ + "/pg_ctl -D " + folder_ + "/data -w -l " + folder_ + "/server.log -o \"-p " + std::to_string(port_) +
        " -c listen_addresses=127.0.0.1 -k " + folder_ +
        " -c fsync=off -c synchronous_commit=off -c full_page_writes=off\" start >/dev/null");
}

void PgCluster::Stop() { Run(bin_ + "/pg_ctl -D " + folder_ + "/data -w -m fast stop >/dev/null"); }

std::string PgCluster::NewDatabase()
{
    const std::string base = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/";
    const std::string name = "kavo_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    // Through the client program, so that this helper needs no database library of its own.
    if (std::system((bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U postgres " + name).c_str()) !=
        0)
        throw std::runtime_error("createdb " + name);
    return base + name;
}

} // namespace kavo::server::test
