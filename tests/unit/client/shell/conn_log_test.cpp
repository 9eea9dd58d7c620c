// The connection log: the bytes of a line, and the real file beside the test program written from many
// threads at once.
#include "client/shell/conn_log.h"
#include "client/shell/paths.h"

#include "file_system.h"
#include "text_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Fixed time for every line case: tm_mon counts from 0, so 7 is August and the stamp reads
// 2017/08/15 09:05:49.
std::tm SampleTime()
{
    std::tm t{};
    t.tm_year = 2017 - 1900;
    t.tm_mon = 7;
    t.tm_mday = 15;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 49;
    return t;
}

// Pairs a message with the exact bytes expected on disk.
struct LineCase
{
    const char* what;
    std::wstring message;
    std::string bytes;
};

TEST(ConnLog, LinesAreStampedAnsiTextEndedByCrLf)
{
    // Lines are ANSI bytes, not UTF-8; an embedded \n becomes \r\n and a character outside the
    // code page becomes '?'.
    const std::vector<LineCase> cases = {
        {"plain", L"hello", "[2017/08/15 09:05:49] hello\r\n"},
        {"empty", L"", "[2017/08/15 09:05:49] \r\n"},
        {"cjk in GBK", L"连接节点：香港",
         "[2017/08/15 09:05:49] \xC1\xAC\xBD\xD3\xBD\xDA\xB5\xE3\xA3\xBA\xCF\xE3\xB8\xDB\r\n"},
        {"newline inside", L"line one\nline two", "[2017/08/15 09:05:49] line one\r\nline two\r\n"},
        {"outside the code page", L"a한b", "[2017/08/15 09:05:49] a?b\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatConnLogLine(SampleTime(), c.message), c.bytes) << c.what;
}

// Reads the log as raw bytes so that \r\n reaches the splitter unchanged.
std::string ReadLog()
{
    std::ifstream in(std::filesystem::path(GetConnLogPath()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits at each \r\n; a trailing piece without one fails the check below, e.g. "a\r\nb" gives
// {"a"} and a failure.
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the file ends with a whole line";
    return lines;
}

// The data folder is created and the log reset before and after each test, so no test sees
// another's lines.
class ConnLogFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateFolderChain(GetDataFolder()));
        ResetConnLog();
    }
    void TearDown() override { ResetConnLog(); }
};

TEST_F(ConnLogFile, AppendsOneLinePerCallAndStartsEmptyAfterAReset)
{
    WriteConnLog(L"连接模式：PPTP");
    WriteConnLog(L"second");
    const std::vector<std::string> lines = SplitCrLf(ReadLog());
    ASSERT_EQ(lines.size(), 2u);
    // The stamp's digits are not compared because they come from the wall clock; only the message
    // after the stamp is.
    const std::regex stamped(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] (.*))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, stamped)) << lines[0];
    EXPECT_EQ(match[1].str(), WideToAnsi(L"连接模式：PPTP"));
    ASSERT_TRUE(std::regex_match(lines[1], match, stamped)) << lines[1];
    EXPECT_EQ(match[1].str(), "second");

    // A reset deletes the file, and the next write creates it again holding one line.
    ResetConnLog();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(GetConnLogPath())));
    WriteConnLog(L"new run");
    EXPECT_EQ(SplitCrLf(ReadLog()).size(), 1u);
}

// Eight threads write 1000 lines each at once; every line must come out whole and each thread's
// lines in the order it wrote them.
TEST_F(ConnLogFile, LinesOfManyThreadsStayWhole)
{
    constexpr int kThreads = 8;
    constexpr int kLinesEach = 1000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
                WriteConnLog(L"线程 " + std::to_wstring(t) + L" 第 " + std::to_wstring(i) + L" 行 " +
                             std::wstring(40, L'x'));
        });
    for (auto& w : writers) w.join();

    const std::vector<std::string> lines = SplitCrLf(ReadLog());
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLinesEach));
    const std::regex stamped(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\] (.*))");
    std::vector<int> nextOfThread(kThreads, 0);
    for (const std::string& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
        const std::wstring message = AnsiToWide(match[1].str());
        int t = -1, i = -1;
        // swscanf pulls the thread number and line number back out of the decoded message.
        ASSERT_EQ(swscanf(message.c_str(), L"线程 %d 第 %d 行 ", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, nextOfThread[t]) << "each thread's lines arrive whole and in its order";
        nextOfThread[t] = i + 1;
        // All 40 trailing x must be present, so no line was cut short.
        EXPECT_EQ(message.substr(message.size() - 40), std::wstring(40, L'x'));
    }
}

// Aims the log file name at a sibling folder that does not exist; AppendToFile must fail and
// create nothing.
TEST(ConnLog, AFolderThatIsMissingDropsTheLine)
{
    const std::wstring missing = GetDataFolder() + L"-missing" + GetConnLogPath().substr(GetDataFolder().size());
    EXPECT_FALSE(AppendToFile(missing, "line\r\n"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(missing)));
}

} // namespace
