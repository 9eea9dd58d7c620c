#include "client/settings/shown_options.h"

#include <gtest/gtest.h>

#include <map>

namespace {

UserOptions Shown(const std::map<std::wstring, std::wstring>& stored) {
  return ShownUserOptions([&](const SettingKey& key) {
    const auto found = stored.find(key.name);
    return found == stored.end() ? std::wstring(key.defaultValue) : found->second;
  });
}

TEST(ShownOptions, AFlagIsTickedUnlessItIsExactlyZero) {
  struct Case {
    const char* what;
    std::wstring value;
    bool ticked;
  };
  const Case cases[] = {
      {"zero", L"0", false}, {"one", L"1", true}, {"hand-edited word", L"yes", true},
      {"empty", L"", true},  {"zero with blank", L"0 ", true},
  };
  for (const Case& c : cases) {
    for (const wchar_t* key : {L"close_min", L"open_run", L"login_remepwd", L"login_autologin"}) {
      const UserOptions shown = Shown({{key, c.value}});
      const bool got = std::wstring(key) == L"close_min"  ? shown.closeToTray
                       : std::wstring(key) == L"open_run" ? shown.startWithWindows
                       : std::wstring(key) == L"login_remepwd" ? shown.rememberPassword
                                                                : shown.autoLogin;
      EXPECT_EQ(got, c.ticked) << c.what << " in " << std::wstring(key).size();
    }
  }
}

TEST(ShownOptions, AFreshInstallationAndResetShowEverythingOff) {
  for (const UserOptions& options : {Shown({}), ResetUserOptions()}) {
    EXPECT_FALSE(options.closeToTray);
    EXPECT_FALSE(options.startWithWindows);
    EXPECT_FALSE(options.rememberPassword);
    EXPECT_FALSE(options.autoLogin);
  }
}

}  // namespace
