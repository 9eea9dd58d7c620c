/*
 * Builds the login request, reads the login answer into a MemberRecord and derives what a login
 * leaves behind, without touching any window. Passwords come in as ANSI bytes: the request carries
 * a plain MD5 of them, while the record keeps both the typed password and the salted digest from
 * MemberPasswordDigest. ReadLoginAnswer relies on ParseServiceAnswer and the lenient member
 * readers, so only a parse failure or an answer with neither a member nor a refusal is unreadable.
 */
#include "login_exchange.h"

#include "service_answer.h"

#include "my_md5.h"
#include "zel_public.h"
#include "client/shell/saved_password.h"
#include "client/shell/setting_store.h"
#include "client/shell/setting_value.h"
#include "text_convert.h"

#include <json/writer.h>

#include <memory>
#include <sstream>

std::string LowerMd5Hex(const std::string& bytes)
{
    std::string digest = MyMD5::MD5String(bytes);
    // Only the letters A to F are folded to lower case; digits and letters already in lower case
    // pass unchanged.
    for (char& c : digest)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return digest;
}

std::string MemberPasswordDigest(const std::string& ansiPassword) { return LowerMd5Hex("zelwx" + ansiPassword); }

std::string BuildLoginRequest(const std::string& ansiUserName, const std::string& ansiPassword)
{
    Json::Value request(Json::objectValue);
    request["username"] = ansiUserName;
    // The request's password is the MD5 of the bare password, without the "zelwx" prefix used for
    // the member digest.
    request["password"] = LowerMd5Hex(ansiPassword);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true; // bytes >= 0x80 pass through; only quotes, backslashes and controls escape
    std::ostringstream text;
    std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter())->write(request, &text);
    // An empty indentation keeps the JSON on one line before the line feed is added.
    return text.str() + "\n";
}

namespace {

bool HasNonNull(const Json::Value& root, const char* name)
{
    // isObject comes first, so a root that is an array or a scalar never reaches isMember.
    return root.isObject() && root.isMember(name) && !root[name].isNull();
}

MemberRecord ReadMember(const Json::Value& member, const std::string& ansiTypedPassword)
{
    MemberRecord record;
    record.AccessKey = ReadUtf8(member, "AccessKey");
    record.user_name = ReadUtf8(member, "user_name");
    record.mobile = ReadUtf8(member, "mobile");
    record.group_name = ReadUtf8(member, "group_name");
    record.user_endtime = ReadUtf8(member, "user_endtime");
    record.radiusids = ReadUtf8(member, "radiusids");
    record.conn_md5 = ReadInt(member, "conn_md5");
    record.group_id = ReadInt(member, "group_id");
    record.user_id = ReadInt(member, "user_id");
    record.usecount = ReadInt(member, "usecount");
    record.password = ansiTypedPassword;
    record.password_md5 = MemberPasswordDigest(ansiTypedPassword);
    return record;
}

} // namespace

LoginAnswer ReadLoginAnswer(const std::string& body, const std::string& ansiTypedPassword)
{
    LoginAnswer answer;
    Json::Value root;
    if (!ParseServiceAnswer(body, root)) return answer;
    // "member" is checked before the refusal test, so an answer carrying both counts as accepted.
    if (HasNonNull(root, "member")) {
        answer.outcome = LoginOutcome::Accepted;
        answer.member = ReadMember(root["member"], ansiTypedPassword);
    } else if (IsRefusal(root)) {
        answer.outcome = LoginOutcome::Refused;
        answer.refusalMessage = ReadUtf8(root, "Error_Msg");
    }
    return answer;
}

SettingWrites LoginSettingsToStore(bool rememberPassword, bool autoLogin, const std::string& serviceUserNameUtf8,
                                   const std::wstring& typedPassword, const IUserDataProtection& protection)
{
    SettingWrites writes;
    if (rememberPassword) {
        writes.emplace_back(kSettingRememberPassword.name, L"1");
        // The service's texts are UTF-8; reading the name as ANSI would store it garbled for the next start.
        writes.emplace_back(kSettingLoginUserName.name, FirstLineOfSettingValue(Utf8ToWide(serviceUserNameUtf8)));
        writes.emplace_back(kSettingLoginUserPassword.name, EncodeSavedPassword(typedPassword, protection));
    } else {
        writes.emplace_back(kSettingRememberPassword.name, L"0");
        // No password key is written here, so a password stored earlier stays in place.
        writes.emplace_back(kSettingLoginUserName.name, L"");
    }
    writes.emplace_back(kSettingAutoLogin.name, autoLogin ? L"1" : L"0");
    return writes;
}

std::wstring LoginWebLink(const std::wstring& domain, const std::wstring& promoterId, const std::wstring& target)
{
    const std::string encoded = CZelPublic::UrlEncode(WideToAnsi(target));
    // Only the target is percent-encoded; the domain and the promoter id are inserted as given.
    return L"http://" + domain + L"/tg.php?t=ty&id=" + promoterId + L"&u=" + AnsiToWide(encoded);
}

LoginOptions OptionsAfterClick(LoginOptionBox clicked, LoginOptions before)
{
    LoginOptions after = before;
    // Example: from {remember false, autoLogin false}, a click on AutoLogin gives {true, true};
    // from {true, true}, a click on Remember gives {false, false}.
    if (clicked == LoginOptionBox::AutoLogin) {
        after.autoLogin = !before.autoLogin;
        if (after.autoLogin) after.remember = true;
    } else {
        after.remember = !before.remember;
        if (!after.remember) after.autoLogin = false;
    }
    return after;
}
