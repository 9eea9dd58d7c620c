// The login's exchange with the service, without any window: the request text of "&t=pc_login", the
// reading of its answer into a MemberRecord, the settings a successful login leaves behind, the web links
// of the login window and the rule that couples its two option boxes. The login window only moves these
// values between its controls and the network.
#pragma once

#include "member_record.h"

#include "client/shell/user_data_protection.h"

#include <string>
#include <utility>
#include <vector>

// 32 lower-case hexadecimal digits of MD5 over the bytes.
std::string LowerMd5Hex(const std::string& bytes);

// The digest tunnels get instead of the password when the account asks for it: MD5 over "zelwx" followed
// by the typed password's ANSI bytes.
std::string MemberPasswordDigest(const std::string& ansiPassword);

// {"password":"<md5 of the password>","username":"<name>"} and a line feed. The name stays in the ANSI
// code page byte for byte: non-ASCII bytes are written as they are (the service reads GBK or UTF-8), not
// misread as UTF-8 and escaped into characters the user never typed.
std::string BuildLoginRequest(const std::string& ansiUserName, const std::string& ansiPassword);

enum class LoginOutcome { Accepted, Refused, Unreadable };

struct LoginAnswer
{
    LoginOutcome outcome = LoginOutcome::Unreadable;
    MemberRecord member;        // filled when accepted; texts as received (UTF-8)
    std::string refusalMessage; // "Error_Msg" (UTF-8) when refused
};

// Reads the answer of "&t=pc_login". Accepted when "member" is present and not null; missing fields of the
// member read as empty texts and zeros. Refused when "Error_Code" and "Error_Msg" are both present and not
// null. Anything else, an answer that does not parse included, is unreadable.
LoginAnswer ReadLoginAnswer(const std::string& body, const std::string& ansiTypedPassword);

// The settings a successful login writes, key and value, in the order they are written. With the
// password remembered: "login_remepwd" 1, the user name as the service returned it (its first line only:
// a name is never several lines, and a line break would add keys to config.ini) and the sealed password;
// without: "login_remepwd" 0 and an empty user name, keeping the stored password. Then "login_autologin".
using SettingWrites = std::vector<std::pair<std::wstring, std::wstring>>;
SettingWrites LoginSettingsToStore(bool rememberPassword, bool autoLogin, const std::string& serviceUserNameUtf8,
                                   const std::wstring& typedPassword, const IUserDataProtection& protection);

// "http://<domain>/tg.php?t=ty&id=<promoter id>&u=<target percent-encoded in the ANSI code page>".
std::wstring LoginWebLink(const std::wstring& domain, const std::wstring& promoterId, const std::wstring& target);

// The two option boxes of the login window. The toolkit reports a click before it toggles the box, so the
// rule is given the state before the click and answers the state of both boxes after it: ticking
// automatic login ticks "remember" too, unticking "remember" unticks automatic login.
struct LoginOptions
{
    bool remember = false;
    bool autoLogin = false;
    bool operator==(const LoginOptions& other) const
    {
        return remember == other.remember && autoLogin == other.autoLogin;
    }
};
enum class LoginOptionBox { Remember, AutoLogin };
LoginOptions OptionsAfterClick(LoginOptionBox clicked, LoginOptions before);
