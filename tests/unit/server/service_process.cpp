/*
 * Starts the real server binary as a child process and talks to it over HTTP. Spawn puts the
 * child's stdout, and optionally its stderr, on a pipe. RunServerCommand reads that pipe to the
 * end and then reaps the child. ServiceProcess instead reads lines until "ready", keeping each
 * announced "listening" address, and closes the pipe; its destructor later sends SIGTERM and
 * waits. Every HTTP helper goes through Perform, which uses one libcurl easy handle per request
 * and fills an HttpResult with the body, the status and the lower-cased headers.
 */
#include "service_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace kavo::server::test {
namespace {

struct Child
{
    pid_t pid;
    int output; // read end of the child's stdout (and stderr when merged)
};

// The parent keeps only the read end. Both ends are closed before any throw that follows pipe().
Child Spawn(const std::vector<std::string>& arguments, bool mergeStderr)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (mergeStderr) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all = {KAVO_SERVER_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of "all", so "all" must stay alive until posix_spawn has
    // returned.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its copy of the write end, or read() on the other end would never see
    // end-of-file after the child exits.
    close(pipeEnds[1]);
    if (rc != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start " KAVO_SERVER_BINARY);
    }
    return {pid, pipeEnds[0]};
}

int WaitExitCode(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    // Follows the shell convention: a child killed by a signal gives 128 plus the signal number,
    // so SIGKILL gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// libcurl write callback. Returning anything other than size * count would make curl abort the
// transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// libcurl calls this once per header line, including the status line and the final blank line;
// those have no colon and are skipped. A repeated header keeps its last value. For example,
// "Content-Length: 42\r\n" is stored as "content-length" → "42".
size_t CollectHeader(char* data, size_t size, size_t count, void* target)
{
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // If the value is only CR/LF, find_last_not_of returns npos, and npos + 1 wraps to 0,
        // which erases the whole value.
        value.erase(value.find_last_not_of("\r\n") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

enum class Method { Get, Head, Post };

// body is used only for Post, so Get and Head pass nullptr. No follow-redirect option is set, so a
// 302 comes back as it is.
HttpResult Perform(Method method, const std::string& url, const std::string* body, long timeoutMs = 30000,
                   const std::vector<std::string>& headers = {})
{
    HttpResult result;
    CURL* curl = curl_easy_init();
    curl_slist* headerList = nullptr;
    for (const std::string& header : headers) headerList = curl_slist_append(headerList, header.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    // Makes the request a HEAD: curl reads the headers but no body.
    if (method == Method::Head) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (method == Method::Post) {
        // The explicit size lets the body hold NUL bytes. curl reads the data directly from the
        // caller's string, so that string must outlive curl_easy_perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    // code reports transport failures such as a timeout or a refused connection. In that case no
    // response arrives and status stays 0.
    result.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);
    // The header list is freed only after cleanup, because the handle refers to it until then.
    curl_slist_free_all(headerList);
    return result;
}

} // namespace

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/kavo-server-test-XXXXXX";
    // mkdtemp replaces XXXXXX in the pattern with a unique name and creates that directory.
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Uses the error_code overload so the destructor never throws, even if removal fails.
    std::filesystem::remove_all(path_, ignored);
}

CommandResult RunServerCommand(const std::vector<std::string>& arguments)
{
    const Child child = Spawn(arguments, true);
    CommandResult result;
    char buffer[4096];
    ssize_t got;
    // The child's output is read to end-of-file before waiting for it; waiting first could
    // deadlock once the child filled the pipe buffer.
    while ((got = read(child.output, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(got));
    close(child.output);
    result.exitCode = WaitExitCode(child.pid);
    return result;
}

ServiceProcess::ServiceProcess(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"serve"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // stderr is not merged here, so only stdout lines are parsed for the address and ready lines.
    const Child child = Spawn(all, false);
    pid_ = child.pid;
    // fdopen takes over the descriptor, so the fclose below also closes it.
    FILE* output = fdopen(child.output, "r");
    char line[256];
    while (fgets(line, sizeof line, output)) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        if (text == "ready") break;
        if (text.rfind("listening ", 0) == 0) bases_.push_back("http://" + text.substr(10));
    }
    // Nothing more is printed on stdout, so the pipe can be closed; the child ignores SIGPIPE.
    fclose(output);
    // No address was announced, for example because the child exited before printing one. The
    // child is reaped so it does not linger.
    if (bases_.empty()) {
        WaitExitCode(pid_);
        pid_ = -1;
        throw std::runtime_error("the service did not start");
    }
}

ServiceProcess::~ServiceProcess()
{
    // A pid of -1 means there is no running service to stop.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // A service that does not stop must fail the test, not hang the whole run.
    int status = 0;
    // Polls every 10 ms; 3000 polls make about 30 s before the service is killed with SIGKILL.
    for (int waited = 0; waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
        if (waited == 3000) {
            ADD_FAILURE() << "the service did not stop within 30 s of SIGTERM";
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            return;
        }
        usleep(10000);
    }
    // A death by signal or a non-zero exit code both fail the test here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the service did not end cleanly";
}

HttpResult HttpPost(const std::string& url, const std::string& body) { return Perform(Method::Post, url, &body); }
HttpResult HttpPost(const std::string& url, const std::string& body, long timeoutMs)
{
    return Perform(Method::Post, url, &body, timeoutMs);
}
HttpResult HttpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers)
{
    return Perform(Method::Post, url, &body, 30000, headers);
}
HttpResult HttpGet(const std::string& url) { return Perform(Method::Get, url, nullptr); }
HttpResult HttpGet(const std::string& url, const std::vector<std::string>& headers)
{
    return Perform(Method::Get, url, nullptr, 30000, headers);
}
HttpResult HttpHead(const std::string& url) { return Perform(Method::Head, url, nullptr); }

std::string ApiUrl(const std::string& base, const std::string& operation)
{
    return base + "/client.php?p=apipc&t=" + operation;
}

std::vector<std::string> AdminArguments(const std::string& tokenFile)
{
    // The token is written with a trailing newline.
    std::ofstream(tokenFile) << kTestAdminToken << "\n";
    return {"--admin", "--admin-token-file", tokenFile};
}

std::vector<std::string> AdminHeaders()
{
    // The Bearer header carries the same token that AdminArguments writes.
    return {std::string("Authorization: Bearer ") + kTestAdminToken, "Content-Type: text/plain"};
}

HttpResult SetServiceFaults(const std::string& base, const std::string& rules)
{
    return HttpPost(base + "/admin/faults", rules, AdminHeaders());
}

} // namespace kavo::server::test
