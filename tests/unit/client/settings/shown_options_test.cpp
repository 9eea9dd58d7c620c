/*
 * Checks how stored setting texts become the four tick boxes of the user options, that any single
 * flag makes two option sets differ, and that both a fresh installation and a reset show every box
 * unticked. Stored values are supplied through a lookup callback, so no settings file is involved.
 */
#include "client/settings/shown_options.h"

#include <gtest/gtest.h>

#include <map>

#include "common/text_convert.h"

namespace {

// Answers each key from the map, falling back to the key's own default text when the map lacks it.
UserOptions Shown(const std::map<std::wstring, std::wstring>& stored)
{
    return ShownUserOptions([&](const SettingKey& key) {
        const auto found = stored.find(key.name);
        return found == stored.end() ? std::wstring(key.defaultValue) : found->second;
    });
}

TEST(ShownOptions, AFlagIsTickedUnlessItIsExactlyZero)
{
    struct Case
    {
        const char* what;
        std::wstring value;
        bool ticked;
    };
    // Only the exact text "0" clears a box; "0 " with a blank, an empty value or any word ticks
    // it.
    const Case cases[] = {
        {"zero", L"0", false},
        {"one", L"1", true},
        {"hand-edited word", L"yes", true},
        {"empty", L"", true},
        {"zero with blank", L"0 ", true},
    };
    struct Flag
    {
        const wchar_t* key;
        bool UserOptions::*shown;
    };
    // Member pointers let one loop run every case against every flag.
    const Flag flags[] = {
        {L"close_min", &UserOptions::closeToTray},
        {L"open_run", &UserOptions::startWithWindows},
        {L"login_remepwd", &UserOptions::rememberPassword},
        {L"login_autologin", &UserOptions::autoLogin},
    };
    for (const Case& c : cases) {
        for (const Flag& flag : flags) {
            // Only one key is stored per pass, so every other flag reads its default, which must
            // leave it unticked.
            const UserOptions shown = Shown({{flag.key, c.value}});
            EXPECT_EQ(shown.*flag.shown, c.ticked) << c.what << " in " << WideToUtf8(flag.key);
            for (const Flag& other : flags) {
                if (other.key != flag.key) {
                    EXPECT_FALSE(shown.*other.shown) << "a missing key is off";
                }
            }
        }
    }
}

TEST(ShownOptions, OptionsDifferingInOneFlagAreNotTheSame)
{
    UserOptions a;
    // A default-constructed options object must equal the reset options.
    EXPECT_TRUE(SameUserOptions(a, ResetUserOptions()));
    for (bool UserOptions::*flag : {&UserOptions::closeToTray, &UserOptions::startWithWindows,
                                    &UserOptions::rememberPassword, &UserOptions::autoLogin}) {
        UserOptions b;
        b.*flag = true;
        EXPECT_FALSE(SameUserOptions(a, b));
    }
}

TEST(ShownOptions, AFreshInstallationAndResetShowEverythingOff)
{
    for (const UserOptions& options : {Shown({}), ResetUserOptions()}) {
        EXPECT_FALSE(options.closeToTray);
        EXPECT_FALSE(options.startWithWindows);
        EXPECT_FALSE(options.rememberPassword);
        EXPECT_FALSE(options.autoLogin);
    }
}

} // namespace
