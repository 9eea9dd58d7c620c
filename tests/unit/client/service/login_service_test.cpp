// The login request against the running reference service: a Chinese user name typed in the ANSI code page
// (GBK) logs in, and a wrong password is refused with the service's reason.
#include "http_client.h"
#include "login_exchange.h"
#include "text_convert.h"

#include "service_process.h"

#include <gtest/gtest.h>

using namespace kavo::server::test;

namespace {

// Each test gets a fresh database seeded with the demo account and a second account, and its own
// service process started only after the seeding.
class LoginServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // init-demo creates the database and the demo account that the second test logs into.
        ASSERT_EQ(RunServerCommand({"init-demo", "--db", folder_.File("service.db")}).exitCode, 0);
        // The name holds a double quote as well as Chinese characters, so the login request must
        // carry both intact after conversion to the ANSI code page.
        ASSERT_EQ(RunServerCommand(
                      {"account", "--db", folder_.File("service.db"), "--name", "张三\"引号", "--password", "kavo456"})
                      .exitCode,
                  0);
        // Listening on port 0 lets the system pick a free port; Base() then gives the address
        // actually in use.
        service_ = std::make_unique<ServiceProcess>(
            std::vector<std::string>{"--db", folder_.File("service.db"), "--listen", "127.0.0.1:0"});
    }

    // ReadLoginAnswer is given the same ANSI password bytes that went into the request.
    LoginAnswer Login(const std::wstring& name, const std::wstring& password)
    {
        const std::string ansiPassword = WideToAnsi(password);
        HttpClient client;
        // The whole built request is posted as the single field d.
        const std::string body =
            client.Post(ApiUrl(service_->Base(), "pc_login"), "d=" + BuildLoginRequest(WideToAnsi(name), ansiPassword));
        return ReadLoginAnswer(body, ansiPassword);
    }

    ScratchFolder folder_;
    std::unique_ptr<ServiceProcess> service_;
};

TEST_F(LoginServiceTest, AChineseNameTypedInTheAnsiCodePageLogsIn)
{
    const LoginAnswer answer = Login(L"张三\"引号", L"kavo456");
    ASSERT_EQ(answer.outcome, LoginOutcome::Accepted) << answer.refusalMessage;
    EXPECT_EQ(answer.member.user_name, "张三\"引号");
    // An accepted login must carry an access key of exactly 32 characters.
    EXPECT_EQ(answer.member.AccessKey.size(), 32u);
}

TEST_F(LoginServiceTest, TheDemoAccountLogsInAndAWrongPasswordIsRefusedWithAReason)
{
    const LoginAnswer demo = Login(L"demo", L"kavo123");
    ASSERT_EQ(demo.outcome, LoginOutcome::Accepted);
    EXPECT_GE(demo.member.group_id, 1);
    EXPECT_FALSE(demo.member.user_endtime.empty());

    // A refusal still yields an answer, with outcome Refused and the service's reason in
    // refusalMessage.
    const LoginAnswer wrong = Login(L"demo", L"nope");
    EXPECT_EQ(wrong.outcome, LoginOutcome::Refused);
    EXPECT_FALSE(wrong.refusalMessage.empty());
}

} // namespace
