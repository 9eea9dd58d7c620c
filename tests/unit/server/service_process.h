// Test support: runs the real kavo-server program as a child process and talks to it over real HTTP
// with libcurl. Each test gets a scratch folder with its own demo database.
#pragma once

#include <curl/curl.h>

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kavo::server::test {

// A fresh folder under /tmp, removed with everything in it at the end.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct CommandResult
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs "kavo-server <arguments>" to completion.
CommandResult RunServerCommand(const std::vector<std::string>& arguments);

// "kavo-server serve" with the given extra arguments; waits for its "ready" line. The destructor stops it
// with SIGTERM and checks that it ended cleanly (a sanitizer report makes the exit code non-zero).
class ServiceProcess
{
public:
    explicit ServiceProcess(const std::vector<std::string>& arguments);
    ~ServiceProcess();
    // "http://ADDRESS:PORT" of each listening address, in the order given.
    const std::vector<std::string>& Bases() const { return bases_; }
    const std::string& Base() const { return bases_.at(0); }

private:
    pid_t pid_ = -1;
    std::vector<std::string> bases_;
};

struct HttpResult
{
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // names in lower case
    bool Has(const std::string& header) const { return headers.count(header) > 0; }
    std::string Header(const std::string& name) const { return Has(name) ? headers.at(name) : std::string(); }
};

HttpResult HttpPost(const std::string& url, const std::string& body);
HttpResult HttpPost(const std::string& url, const std::string& body, long timeoutMs);
HttpResult HttpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers);
HttpResult HttpGet(const std::string& url);
HttpResult HttpGet(const std::string& url, const std::vector<std::string>& headers);
HttpResult HttpHead(const std::string& url);

// The admin token of test services, given to "serve" through a file in the test's scratch folder.
inline constexpr const char* kTestAdminToken = "test-admin-token-0123456789";
// Writes the token to tokenFile and returns "--admin --admin-token-file tokenFile".
std::vector<std::string> AdminArguments(const std::string& tokenFile);
// The token and content type headers of an admin request.
std::vector<std::string> AdminHeaders();
// Replaces the fault rules of a service started with AdminArguments.
HttpResult SetServiceFaults(const std::string& base, const std::string& rules);

// The API address of an operation: base + "/client.php?p=apipc&t=" + operation.
std::string ApiUrl(const std::string& base, const std::string& operation);

} // namespace kavo::server::test
