// The settings of "serve": the file format, its names shared with the command line, and the command
// line winning over the file.
#include "serve_settings.h"
#include "service_process.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kavo::server::test {
namespace {

TEST(ServeSettings, FileLinesAndTheirErrors)
{
    struct Case
    {
        const char* text;
        bool ok;
        size_t pairs;
    };
    // The first text yields 3 pairs: the comment and the blank line give none, the CRLF ending is
    // accepted, and the two listen lines count separately. The second shows that a value may
    // itself contain "=". The last two fail, one for a line without "=" and one for an empty name.
    const std::vector<Case> cases = {
        {"db = /var/lib/kavo.db\n# comment\n\nlisten=127.0.0.2:80\r\nlisten = 127.0.0.3\n", true, 3},
        {"admin = true\nmsg = a = b\n", true, 2},
        {"just words\n", false, 0},
        {" = value\n", false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string error;
        EXPECT_EQ(ParseSettingsFile(c.text, pairs, error), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(pairs.size(), c.pairs) << c.text;
        else
            EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

// The file sets threads to 8 and the command line sets it to 12, so 12 must win, while every value
// only the file gives must still come through.
TEST(ServeSettings, TheCommandLineWinsOverTheFile)
{
    ScratchFolder folder;
    const std::string file = folder.File("kavo.conf");
    std::ofstream(file) << "db = a.db\nlisten = 127.0.0.2:80\nlisten = 127.0.0.3\nthreads = 8\nadmin = true\n"
                           "key-lifetime-days = 7\nlogin-failures-per-account = 4\n";
    ServeSettings settings;
    std::string error;
    ASSERT_TRUE(ReadServeSettings({{"config", file}, {"threads", "12"}}, settings, error)) << error;
    EXPECT_EQ(settings.db, "a.db");
    EXPECT_EQ(settings.listen, (std::vector<std::string>{"127.0.0.2:80", "127.0.0.3"}));
    EXPECT_EQ(settings.connections.threads, 12);
    EXPECT_TRUE(settings.admin);
    EXPECT_EQ(settings.keyLifetimeDays, 7);
    EXPECT_EQ(settings.logins.failuresPerAccountPer15Min, 4);

    ServeSettings replaced;
    // A single --listen on the command line must leave exactly its one address, not the file's two
    // plus this one.
    ASSERT_TRUE(ReadServeSettings({{"config", file}, {"listen", "127.0.0.4"}}, replaced, error)) << error;
    EXPECT_EQ(replaced.listen, std::vector<std::string>{"127.0.0.4"}) << "--listen replaces the file's";

    struct Bad
    {
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    // Each single pair must make ReadServeSettings fail: a non-numeric or rejected thread count, a
    // negative timeout, an unknown name, a non-boolean admin flag, and a config path that does not
    // exist.
    for (const Bad& bad :
         {Bad{{{"threads", "many"}}}, Bad{{{"threads", "1"}}}, Bad{{{"read-timeout", "-1"}}}, Bad{{{"colour", "red"}}},
          Bad{{{"admin", "maybe"}}}, Bad{{{"config", folder.File("none")}}}}) {
        ServeSettings ignored;
        EXPECT_FALSE(ReadServeSettings(bad.pairs, ignored, error)) << bad.pairs[0].first << "=" << bad.pairs[0].second;
    }
}

// The shipped example file must read without error, so any name in it that the reader does not
// know fails this test.
TEST(ServeSettings, TheExampleFileNamesOnlyKnownSettings)
{
    ServeSettings settings;
    std::string error;
    EXPECT_TRUE(ReadServeSettings({{"config", KAVO_SERVER_DEPLOY_DIR "/kavo-server.conf.example"}}, settings, error))
        << error;
}

TEST(ServeSettings, ServeStartsFromAFile)
{
    ScratchFolder folder;
    // The file must point at an existing database, so init-demo creates it first. Port 0 in the
    // listen line lets ServiceProcess learn the real port from the service's own "listening" line.
    ASSERT_EQ(RunServerCommand({"init-demo", "--db", folder.File("demo.db")}).exitCode, 0);
    std::ofstream(folder.File("kavo.conf")) << "db = " << folder.File("demo.db") << "\nlisten = 127.0.0.1:0\n"
                                            << "log = " << folder.File("requests.log") << "\n";
    ServiceProcess service({"--config", folder.File("kavo.conf")});
    EXPECT_EQ(HttpPost(ApiUrl(service.Base(), "softinfo"), "").status, 200);
    // The same valid file plus "--threads 0" on the command line must make serve exit with code 2.
    EXPECT_EQ(RunServerCommand({"serve", "--config", folder.File("kavo.conf"), "--threads", "0"}).exitCode, 2);
}

} // namespace
} // namespace kavo::server::test
