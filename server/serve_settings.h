// Everything "serve" takes, from the command line and from a configuration file of the same names, so
// that an operator can keep a deployment's settings in one file and a test can still override one value.
//
// The file holds one "name = value" per line with the option names without "--" ("listen" may repeat,
// a switch such as "admin" takes "true" or "false"); "#" starts a comment line. Options given on the
// command line win over the file; "--listen" on the command line replaces the file's addresses.
#pragma once

#include <string>
#include <vector>

namespace kavo::server {

// Limits that keep a few slow or greedy clients from starving the others.
struct ConnectionLimits
{
    int threads = 64;                // request threads per listening address
    int connectionsPerAddress = 16;  // open connections one client address may hold
    int readTimeoutSeconds = 5;      // a request must keep arriving at least this often
    int keepAliveRequests = 100;     // requests on one connection before it is closed
    int keepAliveTimeoutSeconds = 5; // idle time before a kept-alive connection is closed
};

// Login attempts allowed before refusing, as token buckets that refill over a window.
struct LoginLimits
{
    int attemptsPerAddressPerMinute = 60; // every attempt from one client address
    int failuresPerAccountPer15Min = 10;  // wrong passwords for one account
};

struct ServeSettings
{
    std::string db;
    std::vector<std::string> listen;
    std::string packages;
    std::string faultFile;
    std::string log;
    bool admin = false; // the admin and fault endpoints; off unless asked for
    std::string adminTokenFile;
    int keyLifetimeDays = 30;
    ConnectionLimits connections;
    LoginLimits logins;
};

// Names accepted on the command line (with "--") and in the file; "config" names the file itself.
std::vector<std::string> ServeOptionNames();
bool ServeOptionIsSwitch(const std::string& name);

// Reads the file, then applies the command line's (name, value) pairs. False with a message on an unknown
// name, a bad number or a file that cannot be read.
bool ReadServeSettings(const std::vector<std::pair<std::string, std::string>>& commandLine, ServeSettings& settings,
                       std::string& error);

// The file's (name, value) pairs; false with a message naming the line when a line is not of that form.
bool ParseSettingsFile(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs,
                       std::string& error);

} // namespace kavo::server
