// Stands in for the OpenVPN client. It records its command line in "cmdline.txt" and follows the
// scenario in "scenario.txt" (its current folder), one instruction a line:
//   run N          the following lines apply to the N-th start only (starts are counted in "runs.txt")
//   prompt TEXT    prints TEXT without a line end, reads the answer and appends it to "answers.txt"
//   print TEXT     prints TEXT and a line feed in one write
//   flood N        prints N bytes without a line feed
//   wait           waits for the "vpn_exit" event, prints an exit line and ends
//   hang           never ends by itself and ignores the event
//   exit           ends at once
#include "fake_files.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

void Write(const std::string& text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string ReadAnswer()
{
    char buffer[512];
    DWORD got = 0;
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr)) return "<none>";
    return std::string(buffer, got);
}

int ThisRun()
{
    const auto lines = ReadLines("runs.txt");
    const int run = static_cast<int>(lines.size()) + 1;
    AppendLine("runs.txt", std::to_string(run));
    return run;
}

} // namespace

int wmain()
{
    AppendLine("cmdline.txt", CommandLineUtf8());
    // Created here as well as by the dialer: whichever comes first, both hold the same event.
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, L"vpn_exit");
    const int run = ThisRun();
    int section = 0;
    for (const auto& line : ReadLines("scenario.txt")) {
        const size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (verb == "run") {
            section = std::atoi(rest.c_str());
            continue;
        }
        if (section != 0 && section != run) continue;
        if (verb == "prompt") {
            Write(rest);
            AppendLine("answers.txt", ReadAnswer());
        } else if (verb == "print") {
            Write(rest + "\n");
        } else if (verb == "flood") {
            const std::string block(4096, 'x');
            for (long left = std::atol(rest.c_str()); left > 0; left -= 4096)
                Write(left >= 4096 ? block : block.substr(0, left));
        } else if (verb == "wait") {
            WaitForSingleObject(exitEvent, INFINITE);
            Write("SIGTERM[hard,] received, process Exiting\n");
            return 0;
        } else if (verb == "hang") {
            for (;;) Sleep(INFINITE);
        } else if (verb == "exit") {
            return 0;
        }
    }
    return 0;
}
