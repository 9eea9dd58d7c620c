// The login-phase request with host fallback, and the addresses of the service.
//
// A base address ends in "client.php?p=apipc"; an operation's address is the base followed by "&t=" and the
// operation name. During login the client does not know which host works: CallServiceApi tries the current
// base address, then the five built-in hosts in order, and stops at the first answer that parses as JSON
// (a refusal too). The address tried last stays the current one, whatever the outcome.
//
// The built-in hosts are deployment data: a build-time list (KAVO_BUILTIN_SERVICE_HOSTS) and nothing else. Builds
// for development and tests keep the default, the loopback address, where the tests and the demo run the
// reference service; a deployment build names the operator's hosts.
#pragma once

#include <string>
#include <vector>

constexpr int kBuiltInHostCount = 5;

// The five built-in service hosts, in the order they are tried.
std::vector<std::string> BuiltInServiceHosts();

// "http://" + host + ":" + port + "/client.php?p=apipc"
std::string BuiltInBaseAddress(const std::string& host, const std::string& port);

struct ServiceFallback
{
    std::string port = "1433";      // the "login_port" setting
    std::vector<std::string> hosts; // kBuiltInHostCount hosts
};

// Six attempts: the current base address, then each built-in host. `baseAddress` is the current base
// address and is updated as the attempts go. Returns the body of the last attempt.
std::string CallServiceApi(const std::string& operationSuffix, const std::string& postFields, std::string& baseAddress,
                           const ServiceFallback& fallback);
