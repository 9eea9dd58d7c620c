// The helper reads exactly what the client's mode-5 dialer writes, and refuses anything else with a reason.
#include "dialer_command_lines.h"
#include "helper_settings.h"

#include <gtest/gtest.h>

namespace {

// The hex comes from the client's own enciphering path, so this test ties the two sides together.
// The empty first argument stands where a program name goes, and EncipheredSettingsArgument takes
// the value that follows "-s". Every field other than host and port shows the default that
// SsConfigText writes, such as local port 0 and only the first two of the five flags set.
TEST(HelperSettings, ReadsWhatTheClientEnciphers)
{
    const std::string hex = EncipherSsConfig(SsConfigText("ss.example.net", 8388));
    const std::vector<std::string> arguments = {"", "-s", hex};
    const HelperSettingsResult result = DecodeHelperSettings(EncipheredSettingsArgument(arguments));
    ASSERT_TRUE(result.ok) << result.error;
    const HelperSettings& s = result.settings;
    EXPECT_EQ(s.serverHost, "ss.example.net");
    EXPECT_EQ(s.serverPort, 8388);
    EXPECT_EQ(s.localAddress, "127.0.0.1");
    EXPECT_EQ(s.localPort, 0);
    EXPECT_EQ(s.password, "wivotrelan");
    EXPECT_EQ(s.cipherName, "aes-256-cfb");
    EXPECT_EQ(s.cipher.family, SsCipherSpec::Family::Stream);
    EXPECT_EQ(s.idleSeconds, 600);
    EXPECT_EQ(s.flags, (std::array<bool, 5>{true, true, false, false, false}));
}

TEST(HelperSettings, AcceptsTheAeadCiphersAndRefusesMalformedText)
{
    // Each text has twelve '?'-separated fields: server host, server port, local address, local
    // port, password, cipher, idle seconds and five 0/1 flags. Each refused row breaks one rule: a
    // field count other than twelve, a host that is empty or starts with '-', a server port
    // outside 1–65535 or with trailing characters, a local address that is not four octets of
    // 0–255, a local port above 65535, an empty password, an unknown cipher, an idle time of 0 or
    // one too large, a flag other than 0 or 1, or an empty last flag.
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {
        {"10.0.0.1?443?127.0.0.1?1080?pw?aes-256-gcm?30?0?0?0?0?0", true},
        {"10.0.0.1?443?127.0.0.1?0?pw?chacha20-ietf-poly1305?1?1?1?1?1?1", true},
        {"", false},
        {"10.0.0.1?443?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0", false},     // eleven fields
        {"10.0.0.1?443?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0?0", false}, // thirteen
        {"-x evil?443?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"?443?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?0?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?65536?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?-1?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80x?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?localhost?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?127.0.0.256?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?127.0.0.1.1?0?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?127.0.0.1?70000?pw?aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?127.0.0.1?0??aes-256-cfb?600?1?1?0?0?0", false},
        {"h?80?127.0.0.1?0?pw?rc4-md5?600?1?1?0?0?0", false},
        {"h?80?127.0.0.1?0?pw?aes-256-cfb?0?1?1?0?0?0", false},
        {"h?80?127.0.0.1?0?pw?aes-256-cfb?999999999?1?1?0?0?0", false},
        {"h?80?127.0.0.1?0?pw?aes-256-cfb?600?2?1?0?0?0", false},
        {"h?80?127.0.0.1?0?pw?aes-256-cfb?600?1?1?0?0?", false},
    };
    for (const auto& c : cases) {
        const HelperSettingsResult result = ParseHelperSettings(c.text);
        EXPECT_EQ(result.ok, c.ok) << c.text << ": " << result.error;
        // A reason is given exactly when the text is refused, and none when it is accepted.
        EXPECT_EQ(result.error.empty(), c.ok) << c.text;
    }
}

TEST(HelperSettings, RefusesHexThatIsNotWholeLowerCaseBlocks)
{
    const std::string good = EncipherSsConfig(SsConfigText("h", 80));
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The hex is refused when it is empty, one character short or one too long, in upper case, or
    // of a fitting length but ending in characters that are not hex.
    for (const std::string& hex : {std::string(), good.substr(1), good + "0", upper, good.substr(0, 30) + "zz"})
        EXPECT_FALSE(DecodeHelperSettings(hex).ok) << hex;
    // With no value after "-s", or with no "-s" at all, no argument is found and an empty string
    // comes back.
    EXPECT_EQ(EncipheredSettingsArgument({"sshelp", "-s"}), "");
    EXPECT_EQ(EncipheredSettingsArgument({"sshelp"}), "");
}

} // namespace
