/*
 * Implements the shared fixture. SetUp picks the database (a new PostgreSQL database when
 * TestsUsePostgres() says so, otherwise service.db in the scratch folder), creates the packages
 * folder, fills the database with `init-demo` and then starts the service, so every test begins on
 * the same demo data. StartService can be called again to replace the running service with other
 * arguments. Api and ApiJson post to Base() of the current process. Admin runs the server program
 * as a separate process against the same database. ReadLogOnce polls the request log that the
 * service writes to.
 */
#include "demo_service_test.h"

#include "digest.h"
#include "pg_cluster.h"
#include "json_answer.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

namespace kavo::server::test {

void DemoServiceTest::SetUp()
{
    // The SQLite file lives in the scratch folder, so each test gets its own.
    db_ = TestsUsePostgres() ? PgCluster::Shared().NewDatabase() : folder_.File("service.db");
    std::filesystem::create_directory(Packages());
    const CommandResult created = RunServerCommand({"init-demo", "--db", Db()});
    // If the demo data cannot be created, the ASSERT returns from SetUp before any service is
    // started.
    ASSERT_EQ(created.exitCode, 0) << created.output;
    StartService();
}

void DemoServiceTest::StartService(const std::vector<std::string>& listen, const std::vector<std::string>& extra)
{
    // The previous ServiceProcess is destroyed before the new one is made, so two of them never
    // exist at the same time.
    service_.reset();
    std::vector<std::string> arguments = {"--db", Db(), "--packages", Packages(), "--log", LogFile()};
    for (const std::string& address : listen) {
        arguments.push_back("--listen");
        arguments.push_back(address);
    }
    // The admin token file turns the service's admin endpoints on; SetServiceFaults uses them.
    const std::vector<std::string> admin = AdminArguments(folder_.File("admin-token"));
    arguments.insert(arguments.end(), admin.begin(), admin.end());
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    service_ = std::make_unique<ServiceProcess>(arguments);
}

HttpResult DemoServiceTest::Api(const std::string& operation, const std::string& body)
{
    return HttpPost(ApiUrl(Base(), operation), body);
}

Json::Value DemoServiceTest::ApiJson(const std::string& operation, const std::string& body)
{
    const HttpResult result = Api(operation, body);
    Json::Value json;
    // If the body does not parse, the test is marked failed and an empty Json::Value is returned,
    // so lookups by the caller give null values.
    EXPECT_TRUE(ParseJson(result.body, json)) << operation << " answered: " << result.body;
    return json;
}

std::string DemoServiceTest::Login(const std::string& user, const std::string& password)
{
    const Json::Value answer = ApiJson("pc_login", LoginBody(user, password));
    EXPECT_TRUE(answer["member"].isObject()) << ToJsonText(answer);
    // Gives an empty string when the login was refused.
    return answer["member"]["AccessKey"].asString();
}

CommandResult DemoServiceTest::Admin(std::vector<std::string> arguments)
{
    // arguments is taken by value, so --db is appended without changing the caller's vector.
    arguments.push_back("--db");
    arguments.push_back(Db());
    return RunServerCommand(arguments);
}

std::string DemoServiceTest::ReadLog() const
{
    std::ifstream file(LogFile());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string DemoServiceTest::ReadLogOnce(const std::string& text) const
{
    std::string log = ReadLog();
    // Reads the log up to 100 more times, 50 ms apart, which is about five seconds. If the text
    // never shows up, it returns the last read.
    for (int i = 0; i < 100 && log.find(text) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = ReadLog();
    }
    return log;
}

// The client's login body: "d=" and the compact JSON of the password's MD5 and the name (members in key
// order, a newline at the end), not percent-encoded. The name goes in as raw bytes, as the client sends it.
std::string LoginBody(const std::string& user, const std::string& password)
{
    return "d={\"password\":\"" + Md5Hex(password) + "\",\"username\":\"" + user + "\"}\n";
}

bool IsRefusal(const Json::Value& answer)
{
    // A refusal envelope: an object with a non-null Error_Code and a text Error_Msg.
    return answer.isObject() && !answer["Error_Code"].isNull() && answer["Error_Msg"].isString();
}

} // namespace kavo::server::test
