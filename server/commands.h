// The program's commands: "serve" runs the service, the others administer its database. Each takes the
// arguments after its name and returns the process exit code; server/README.md documents them.
#pragma once

#include <string>
#include <vector>

namespace kavo::server {

using Arguments = std::vector<std::string>;

struct Command
{
    const char* name;
    const char* usage;
    int (*run)(const Arguments&);
};

const std::vector<Command>& AllCommands();

int ServeCommand(const Arguments& arguments);    // serve_command.cpp
int InitDemoCommand(const Arguments& arguments); // admin_commands.cpp, and the rest
int MigrateCommand(const Arguments& arguments);
int AccountCommand(const Arguments& arguments);
int AccountsCommand(const Arguments& arguments);
int ExportCommand(const Arguments& arguments);
int ImportCommand(const Arguments& arguments);
int VersionsCommand(const Arguments& arguments);
int LoadCommand(const Arguments& arguments);
int SessionsCommand(const Arguments& arguments);

} // namespace kavo::server
