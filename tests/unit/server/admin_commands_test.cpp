// The admin command line, with its effect checked through the running service where there is one.
#include "demo_data.h"
#include "demo_service_test.h"
#include "json_answer.h"
#include "text_convert.h"

#include <fstream>
#include <sstream>

namespace kavo::server::test {
namespace {

using AdminCommandsTest = DemoServiceTest;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Exports the demo catalogue of 12 nodes. It appends a copy of the first node, with id 900 and a
// name holding quotes and CJK text, and a new region, then imports the result. The service must
// answer the edited catalogue, and a second export must reproduce the written text byte for byte.
TEST_F(AdminCommandsTest, CatalogueExportImportRoundTrip)
{
    const std::string exported = folder_.File("catalogue.json");
    ASSERT_EQ(Admin({"export", "--out", exported}).exitCode, 0);
    Json::Value catalogue;
    ASSERT_TRUE(ParseJson(ReadFile(exported), catalogue));
    EXPECT_EQ(catalogue["nodes"].size(), 12u);

    Json::Value node = catalogue["nodes"][0];
    node["jieid"] = 900;
    node["jiename"] = "香港-O'Brien \"专线\"";
    catalogue["nodes"].append(node);
    catalogue["regions"].append("新区");
    std::ofstream(exported) << ToJsonText(catalogue);
    ASSERT_EQ(Admin({"import", "--in", exported}).exitCode, 0);

    const Json::Value list = ApiJson("vpnlist");
    ASSERT_EQ(list["vpnlist"].size(), 13u);
    EXPECT_EQ(list["vpnlist"][12]["jiename"].asString(), "香港-O'Brien \"专线\"");
    EXPECT_EQ(list["diqulist"][list["diqulist"].size() - 1]["name"].asString(), "新区");
    // The demo has two 香港 nodes, and the copy keeps the 香港 name prefix, which makes three.
    EXPECT_EQ(ApiJson("pc_Get_FuZai", "like=香港")["list"].size(), 3u);

    const std::string again = folder_.File("again.json");
    ASSERT_EQ(Admin({"export", "--out", again}).exitCode, 0);
    // The export is the catalogue's JSON text followed by one newline.
    EXPECT_EQ(ReadFile(again), ToJsonText(catalogue) + "\n");
}

// Every malformed catalogue must fail with a nonzero exit. The export taken afterwards must be
// identical to the one before, so a refused import leaves no partial change.
TEST_F(AdminCommandsTest, ABadCatalogueChangesNothing)
{
    const std::string before = Admin({"export"}).output;
    struct Case
    {
        const char* what;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"nodes\": ["},
        {"nodes not an array", "{\"nodes\": 5}"},
        {"a number as text", "{\"nodes\": [{\"jieid\": \"7\"}]}"},
        {"a duplicate node id", "{\"nodes\": [{\"jieid\": 7}, {\"jieid\": 7}]}"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder_.File("bad.json")) << c.text;
        EXPECT_NE(Admin({"import", "--in", folder_.File("bad.json")}).exitCode, 0) << c.what;
    }
    EXPECT_EQ(Admin({"export"}).output, before);
}

TEST_F(AdminCommandsTest, AccountsAreAddedAndChanged)
{
    // Creates an account with every field given, then checks each field through the member object
    // of a real login.
    ASSERT_EQ(Admin({"account", "--name", "neo", "--password", "first", "--group-name", "年费会员", "--group-id", "3",
                     "--end-time", "2030-05-01", "--radiusids", "1,2", "--usecount", "2", "--conn-md5", "1"})
                  .exitCode,
              0);
    Json::Value member = ApiJson("pc_login", LoginBody("neo", "first"))["member"];
    EXPECT_EQ(member["group_name"].asString(), "年费会员");
    EXPECT_EQ(member["group_id"].asInt(), 3);
    // An end date given as a day is stored as the last second of that day.
    EXPECT_EQ(member["user_endtime"].asString(), "2030-05-01 23:59:59");
    EXPECT_EQ(member["radiusids"].asString(), "1,2");
    EXPECT_EQ(member["usecount"].asInt(), 2);
    EXPECT_EQ(member["conn_md5"].asInt(), 1);

    // Giving only a new password changes the password alone: the old one is refused and the group
    // is kept.
    ASSERT_EQ(Admin({"account", "--name", "neo", "--password", "second"}).exitCode, 0);
    EXPECT_EQ(ApiJson("pc_login", LoginBody("neo", "first"))["Error_Msg"].asString(), "用户名或密码错误，请重新输入！");
    member = ApiJson("pc_login", LoginBody("neo", "second"))["member"];
    EXPECT_EQ(member["group_name"].asString(), "年费会员") << "other fields kept";

    // The client sends the digest of the password's bytes in its ANSI code page.
    ASSERT_EQ(Admin({"account", "--name", "neo", "--password", "密码"}).exitCode, 0);
    // The client hashes the password's bytes in its ANSI code page, so a login with GBK bytes must
    // match a password given as UTF-8 on the command line.
    EXPECT_TRUE(ApiJson("pc_login", LoginBody("neo", Utf8ToAnsi("密码")))["member"].isObject());

    // An existing account can be changed without --password. Moving its end date forward lets the
    // expired demo user log in again.
    ASSERT_EQ(Admin({"account", "--name", kDemoExpiredUser, "--end-time", "2099-01-01"}).exitCode, 0);
    EXPECT_TRUE(ApiJson("pc_login", LoginBody(kDemoExpiredUser, kDemoPassword))["member"].isObject()) << "renewed";
}

TEST_F(AdminCommandsTest, MistakesAreReportedNotGuessed)
{
    // Each line must fail with a nonzero exit and a non-empty message. "init-demo" fails because
    // the database already exists.
    const std::vector<std::vector<std::string>> mistakes = {
        {"account", "--name", "nopassword"},
        {"account", "--name", "x", "--password", "p", "--usecount", "two"},
        {"account", "--name", "x", "--password", "p", "--end-time", "tomorrow"},
        {"account", "--name", "x", "--password-md5", "abc"},
        {"versions", "--softver", "4.7beta"},
        {"versions", "--domain", "evil.example/path"},
        {"versions", "--colour", "blue"},
        {"import"},
        {"init-demo"}, // the database exists
        {"load", "--all"},
    };
    for (const auto& arguments : mistakes) {
        const CommandResult result = Admin(arguments);
        EXPECT_NE(result.exitCode, 0) << arguments[0] << " " << result.output;
        EXPECT_FALSE(result.output.empty()) << arguments[0];
    }
    // RunServerCommand adds no --db, unlike Admin, so these calls check what happens with no
    // database or a missing one.
    EXPECT_NE(RunServerCommand({"versions"}).exitCode, 0) << "no --db";
    const std::string missing = folder_.File("typo.db");
    EXPECT_NE(RunServerCommand({"accounts", "--db", missing}).exitCode, 0);
    EXPECT_NE(RunServerCommand({"serve", "--db", missing, "--listen", "127.0.0.1:0"}).exitCode, 0);
    // Neither `accounts` nor `serve` may create the missing database file.
    EXPECT_FALSE(std::ifstream(missing).good()) << "a mistyped path creates nothing";
    EXPECT_NE(RunServerCommand({"frobnicate"}).exitCode, 0);
    // With --force, init-demo rebuilds the existing database it refused to touch above.
    EXPECT_EQ(Admin({"init-demo", "--force"}).exitCode, 0);
}

} // namespace
} // namespace kavo::server::test
