// The fixture most service tests share: a demo database in a scratch folder and the service running on
// it, with helpers for API calls, logins and admin commands.
#pragma once

#include "service_process.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kavo::server::test {

class DemoServiceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // Starts (or restarts) the service with these listen addresses and extra serve arguments, with its
    // admin endpoints on (SetServiceFaults reaches them).
    void StartService(const std::vector<std::string>& listen = {"127.0.0.1:0"},
                      const std::vector<std::string>& extra = {});

    // The database: an SQLite file in the scratch folder, or with KAVO_TEST_STORE=postgresql a fresh
    // database of the test program's PostgreSQL cluster.
    const std::string& Db() const { return db_; }
    std::string Packages() const { return folder_.File("packages"); }
    std::string LogFile() const { return folder_.File("requests.log"); }
    const std::string& Base() const { return service_->Base(); }
    const ServiceProcess& Service() const { return *service_; }

    HttpResult Api(const std::string& operation, const std::string& body = "");
    // The answer parsed as JSON; fails the test when it does not parse.
    Json::Value ApiJson(const std::string& operation, const std::string& body = "");
    // Logs in and returns the AccessKey; fails the test when the login is refused.
    std::string Login(const std::string& user, const std::string& password);
    CommandResult Admin(std::vector<std::string> arguments); // "--db <Db()>" is added
    std::string ReadLog() const;
    // The log once it holds `text`: the service writes a request's line after the answer has gone out,
    // so a test that reads right after a request waits for it (up to five seconds).
    std::string ReadLogOnce(const std::string& text) const;

    ScratchFolder folder_;
    std::string db_;
    std::unique_ptr<ServiceProcess> service_;
};

std::string LoginBody(const std::string& user, const std::string& password);
bool IsRefusal(const Json::Value& answer);

} // namespace kavo::server::test
