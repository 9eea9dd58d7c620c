// sshelp: Kavo's local Shadowsocks client, started by the client's high-speed mode as
// "ssmode\sshelp.exe -s <enciphered settings>". The same program builds natively for tests and benchmarks.
#include "helper_program.h"
#include "route_list_reader.h"

int main(int argc, char** argv)
{
    return RunHelper(std::vector<std::string>(argv, argv + argc), RouteEntriesFromCatalogue);
}
