/*
 * Finds this process's own socket whose local and peer addresses both match the given ones, by
 * walking the descriptors listed in /proc/self/fd, and shuts it down in both directions. The
 * socket is only shut down, not closed, so the descriptor stays with whoever opened it. It returns
 * false when the directory cannot be opened.
 */
#include "connection_closer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace kavo::server {
namespace {

bool SameEndpoint(const sockaddr_storage& address, const std::string& text, int port)
{
    // Matching compares the port in host order and the address as the text inet_ntop writes, so
    // the caller's address text must be in that same form.
    char buffer[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, buffer, sizeof buffer);
        return ntohs(v4.sin_port) == port && text == buffer;
    }
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, buffer, sizeof buffer);
        return ntohs(v6.sin6_port) == port && text == buffer;
    }
    return false;
}

} // namespace

bool ShutDownConnection(const std::string& localAddress, int localPort, const std::string& remoteAddress,
                        int remotePort)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        // Skips "." and "..", and the descriptor of the directory being read.
        if (entry->d_name[0] == '.' || fd == dirfd(folder)) continue;
        sockaddr_storage local{}, remote{};
        socklen_t localSize = sizeof local, remoteSize = sizeof remote;
        // Descriptors that are not connected sockets fail one of these calls and are passed over.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
            continue;
        if (SameEndpoint(local, localAddress, localPort) && SameEndpoint(remote, remoteAddress, remotePort)) {
            shutdown(fd, SHUT_RDWR);
            found = true;
            break;
        }
    }
    closedir(folder);
    return found;
}

} // namespace kavo::server
