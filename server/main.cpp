// kavo-server: the reference operator service and its admin commands.
#include "commands.h"

#include <exception>
#include <iostream>
#include <string_view>

namespace kavo::server {

const std::vector<Command>& AllCommands()
{
    // Built on first call and kept for the process; main reads it both to dispatch and to print
    // the usage list.
    static const std::vector<Command> commands = {
        {"serve",
         "[--config FILE] --db FILE [--listen ADDRESS[:PORT]]... [--packages DIR] [--fault-file FILE] [--log FILE] "
         "[--admin --admin-token-file FILE] [--key-lifetime-days N] [--threads N] [--connections-per-address N] "
         "[--read-timeout S] [--keep-alive-requests N] [--keep-alive-timeout S] [--login-attempts-per-address N] "
         "[--login-failures-per-account N]",
         ServeCommand},
        {"init-demo", "--db FILE [--force]", InitDemoCommand},
        {"migrate", "--db FILE", MigrateCommand},
        {"account",
         "--db FILE --name NAME [--password TEXT | --password-md5 HEX] [--group-name TEXT] [--group-id N] "
         "[--end-time 'YYYY-MM-DD[ HH:MM:SS]'] [--radiusids 0,1] [--usecount N] [--mobile DIGITS] [--conn-md5 0|1]",
         AccountCommand},
        {"accounts", "--db FILE", AccountsCommand},
        {"export", "--db FILE [--out FILE]", ExportCommand},
        {"import", "--db FILE --in FILE", ImportCommand},
        {"versions",
         "--db FILE [--softver N] [--otherver N] [--dbver N] [--domain HOST[:PORT]] [--msg TEXT] "
         "[--soft-package FILE] [--other-package FILE] [--package-redirects N] [--package-no-length 0|1]",
         VersionsCommand},
        {"load", "--db FILE (--jieid N --fuzai PERCENT | --all PERCENT)", LoadCommand},
        {"sessions", "--db FILE [--end ID]", SessionsCommand},
    };
    return commands;
}

} // namespace kavo::server

int main(int argc, char** argv)
{
    using namespace kavo::server;
    // The first argument must equal a command name exactly; everything after it goes to that
    // command, whose return value becomes the exit code.
    if (argc >= 2) {
        const std::string_view name = argv[1];
        for (const Command& command : AllCommands())
            if (name == command.name) {
                try {
                    return command.run(Arguments(argv + 2, argv + argc));
                } catch (const std::exception& e) {
                    std::cerr << command.name << ": " << e.what() << "\n";
                    return 1;
                }
            }
    }
    // Reached with no argument or an unknown command name: every command's usage line is printed
    // and the exit code is 2.
    std::cerr << "usage:\n";
    for (const Command& command : AllCommands())
        std::cerr << "  kavo-server " << command.name << " " << command.usage << "\n";
    return 2;
}
