// The login's request text, the reading of its answer, the settings it stores, its web links and the
// coupling of its option boxes.
#include "login_exchange.h"

#include "client/shell/saved_password.h"
#include "fake_user_data_protection.h"
#include "text_convert.h"

#include <gtest/gtest.h>

namespace {

// "张三" in GBK, as the login window hands a typed Chinese name over.
const std::string kGbkName = "\xD5\xC5\xC8\xFD";

TEST(LoginRequest, IsCompactJsonInKeyOrderWithTheDigestAndALineFeed)
{
    // Compact JSON with keys in alphabetical order. The password is sent as the lowercase hex MD5
    // of the plain password, and the text ends in a line feed.
    const std::string text = BuildLoginRequest("demo", "kavo123");
    EXPECT_EQ(text, "{\"password\":\"" + LowerMd5Hex("kavo123") + "\",\"username\":\"demo\"}\n");
    // A known input pins the digest format to lowercase hex.
    EXPECT_EQ(LowerMd5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(LoginRequest, KeepsTheAnsiBytesOfAChineseNameAndEscapesOnlyWhatJsonNeeds)
{
    struct Case
    {
        std::string name;
        std::string written;
    };
    // Name bytes pass through unchanged; only the backslash, the quote and control characters are
    // escaped.
    const Case cases[] = {
        {kGbkName, kGbkName},
        // A GBK character whose second byte is a backslash must survive as the same bytes once read back.
        {"\x95\x5C", "\x95\\\\"},
        {"a\"b", "a\\\"b"},
        {"tab\there", "tab\\there"},
    };
    for (const Case& c : cases) {
        const std::string text = BuildLoginRequest(c.name, "x");
        EXPECT_NE(text.find("\"username\":\"" + c.written + "\"}"), std::string::npos) << text;
        EXPECT_EQ(text.find("\\u"), std::string::npos) << "no invented characters: " << text;
    }
}

TEST(LoginAnswer, AcceptedFillsEveryFieldAndMissingOnesReadEmpty)
{
    const std::string body =
        R"({"member":{"AccessKey":"K1","user_id":7,"user_name":"演示","user_endtime":"2099-12-31",)"
        R"("conn_md5":1,"group_name":"VIP","group_id":3,"radiusids":"0,1","usecount":2}})";
    // The second argument is the plain password. It is copied into member.password, and
    // password_md5 is its digest with a fixed text placed in front.
    const LoginAnswer answer = ReadLoginAnswer(body, "kavo123");
    ASSERT_EQ(answer.outcome, LoginOutcome::Accepted);
    const MemberRecord& m = answer.member;
    EXPECT_EQ(m.AccessKey, "K1");
    EXPECT_EQ(m.user_id, 7);
    EXPECT_EQ(m.user_name, "演示"); // kept as UTF-8
    EXPECT_EQ(m.user_endtime, "2099-12-31");
    EXPECT_EQ(m.conn_md5, 1);
    EXPECT_EQ(m.group_name, "VIP");
    EXPECT_EQ(m.group_id, 3);
    EXPECT_EQ(m.radiusids, "0,1");
    EXPECT_EQ(m.usecount, 2);
    // A member missing from the answer reads empty.
    EXPECT_EQ(m.mobile, "");
    EXPECT_EQ(m.password, "kavo123");
    EXPECT_EQ(m.password_md5, LowerMd5Hex("zelwxkavo123"));
}

TEST(LoginAnswer, TellsRefusalsFromUnreadableAnswers)
{
    struct Case
    {
        const char* body;
        LoginOutcome outcome;
        const char* message;
    };
    // A refusal outranks a null member. A null message makes the answer unreadable instead of
    // refused. An empty member object is accepted. No member and no refusal, bodies that do not
    // parse, and array roots are unreadable with an empty message.
    const Case cases[] = {
        {R"({"Error_Code":2,"Error_Msg":"密码错误"})", LoginOutcome::Refused, "密码错误"},
        {R"({"Error_Code":2,"Error_Msg":null})", LoginOutcome::Unreadable, ""},
        {R"({"member":null,"Error_Code":1,"Error_Msg":"x"})", LoginOutcome::Refused, "x"},
        {R"({"member":{}})", LoginOutcome::Accepted, ""},
        {R"({})", LoginOutcome::Unreadable, ""},
        {"<html>", LoginOutcome::Unreadable, ""},
        {"", LoginOutcome::Unreadable, ""},
        {"[1,2]", LoginOutcome::Unreadable, ""},
    };
    for (const Case& c : cases) {
        const LoginAnswer answer = ReadLoginAnswer(c.body, "p");
        EXPECT_EQ(answer.outcome, c.outcome) << c.body;
        EXPECT_EQ(answer.refusalMessage, c.message) << c.body;
    }
}

TEST(LoginSettings, RememberedLoginStoresTheServiceNameReadAsUtf8)
{
    const FakeUserDataProtection protection;
    // The first flag stores login_remepwd and the second login_autologin. The UTF-8 name is
    // widened for storage.
    const SettingWrites remembered = LoginSettingsToStore(true, true, "张三", L"秘密", protection);
    const SettingWrites expected = {{L"login_remepwd", L"1"},
                                    {L"login_username", L"张三"},
                                    {L"login_userpwd", EncodeSavedPassword(L"秘密", protection)},
                                    {L"login_autologin", L"1"}};
    EXPECT_EQ(remembered, expected);
    // The sealed value opens again with the same protection.
    EXPECT_EQ(DecodeSavedPassword(remembered[2].second, protection), L"秘密");

    // Without remembering, the name is stored empty and login_userpwd is not written at all,
    // leaving three writes.
    const SettingWrites forgotten = LoginSettingsToStore(false, false, "demo", L"kavo123", protection);
    const SettingWrites expectedForgotten = {
        {L"login_remepwd", L"0"}, {L"login_username", L""}, {L"login_autologin", L"0"}};
    EXPECT_EQ(forgotten, expectedForgotten) << "the stored password is left as it was";
}

TEST(LoginSettings, AServiceNameOfSeveralLinesAddsNoKeys)
{
    // What follows a line break would become keys and sections of config.ini of its own.
    const FakeUserDataProtection protection;
    struct Case
    {
        std::string serviceName;
        std::wstring stored;
    };
    // The name is cut at the first CR, LF or NUL, so a leading line break leaves it empty.
    // Brackets and '=' within one line are kept.
    const Case cases[] = {
        {"a\r\n[zelsoft-newmorvex]\r\nlogin_autologin=1", L"a"},
        {"b\nlogin_port=1", L"b"},
        {"c\rd", L"c"},
        {std::string("e\0f", 3), L"e"},
        {"\r\nlogin_autologin=1", L""},
        {"张三 [x]=1", L"张三 [x]=1"}, // one line: stored as it is
    };
    for (const Case& c : cases) {
        const SettingWrites writes = LoginSettingsToStore(true, false, c.serviceName, L"p", protection);
        // Four writes remain in each case, and the auto-login value follows the false flag, not
        // text smuggled into the name.
        ASSERT_EQ(writes.size(), 4u);
        EXPECT_EQ(writes[1], (std::pair<std::wstring, std::wstring>(L"login_username", c.stored))) << c.serviceName;
        EXPECT_EQ(writes[3], (std::pair<std::wstring, std::wstring>(L"login_autologin", L"0"))) << c.serviceName;
    }
}

TEST(LoginSettings, TheRememberedPasswordIsStoredSealed)
{
    const SettingWrites writes = LoginSettingsToStore(true, false, "demo", L"kavo123", FakeUserDataProtection());
    // The value starts with the marker and holds neither the plain password nor its old Base64
    // form.
    EXPECT_EQ(writes[2].second.rfind(kSealedPasswordMarker, 0), 0u) << "sealed, behind the marker";
    EXPECT_EQ(writes[2].second.find(L"kavo123"), std::wstring::npos);
    EXPECT_EQ(writes[2].second.find(L"a2F2bzEyMw"), std::wstring::npos) << "nor in the old Base64 form";

    const SettingWrites unsealable =
        LoginSettingsToStore(true, false, "demo", L"kavo123", FakeUserDataProtection(true));
    EXPECT_EQ(unsealable[2], (std::pair<std::wstring, std::wstring>(L"login_userpwd", L"")))
        << "without the system's protection nothing is remembered";
}

TEST(LoginWebLink, EncodesTheTargetInTheAnsiCodePage)
{
    // The target is fully percent-encoded, including '/', '?', '=' and '&'. An empty host yields
    // three slashes, and the non-ASCII character becomes two encoded code-page bytes.
    EXPECT_EQ(LoginWebLink(L"127.0.0.1:1433", L"0", L"/?p=usercenter&t=register"),
              L"http://127.0.0.1:1433/tg.php?t=ty&id=0&u=%2F%3Fp%3Dusercenter%26t%3Dregister");
    EXPECT_EQ(LoginWebLink(L"", L"9", L"/?p=recharge"), L"http:///tg.php?t=ty&id=9&u=%2F%3Fp%3Drecharge");
    EXPECT_EQ(LoginWebLink(L"h", L"0", L"张"), L"http://h/tg.php?t=ty&id=0&u=%D5%C5");
}

TEST(LoginOptionRule, CouplesTheBoxesOnlyInOneDirectionEach)
{
    struct Case
    {
        LoginOptionBox clicked;
        LoginOptions before, after;
    };
    // Checking auto-login also checks remember, and unchecking auto-login leaves remember alone.
    // Unchecking remember also clears auto-login, and checking remember leaves auto-login off.
    const Case cases[] = {
        {LoginOptionBox::AutoLogin, {false, false}, {true, true}},
        {LoginOptionBox::AutoLogin, {true, false}, {true, true}},
        {LoginOptionBox::AutoLogin, {true, true}, {true, false}},
        {LoginOptionBox::Remember, {true, true}, {false, false}},
        {LoginOptionBox::Remember, {true, false}, {false, false}},
        {LoginOptionBox::Remember, {false, false}, {true, false}},
    };
    for (const Case& c : cases) {
        const LoginOptions after = OptionsAfterClick(c.clicked, c.before);
        EXPECT_TRUE(after == c.after) << static_cast<int>(c.clicked) << " " << c.before.remember << c.before.autoLogin;
    }
}

} // namespace
