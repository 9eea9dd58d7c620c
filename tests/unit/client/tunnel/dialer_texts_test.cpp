/*
 * Checks the texts handed to the tunnel helpers: the ss configuration line and its enciphered
 * lower-case hex form, the OpenVPN command line, the rule for node host names, and the parsing of
 * the ss helper's port and traffic report. Each check compares exact strings or parsed numbers
 * against hand-written cases.
 */
#include "dialer_command_lines.h"
#include "ss_port_report.h"

#include <gtest/gtest.h>

namespace {

TEST(SsConfig, EnciphersUnderTheFixedKeyAsLowerHex)
{
    // Fields are joined with '?', host and port first.
    const std::string config = SsConfigText("node1.example.com", 8388);
    EXPECT_EQ(config, "node1.example.com?8388?127.0.0.1?0?wivotrelan?aes-256-cfb?600?1?1?0?0?0");
    // Cross-checked with an independent AES (openssl enc -aes-128-ecb -nopad on the zero-padded text).
    const std::string hex = EncipherSsConfig(config);
    // The expected hex is a fixed vector, so any change in how the text is enciphered or padded
    // breaks it; deciphering must give the text back.
    EXPECT_EQ(hex, "01d7721bf2ff6d34bf43c988323abc66831e1a35267a8e9f92dce06f8d3baf97600659eab42e371379bda7e3215dac05"
                   "53410fce45b5268e1f2240c9a262548e03ce82727c27014ac90914fc75ffa9c5");
    EXPECT_EQ(DecipherSsConfig(hex), config);
    // The helper's command line is " -s " followed by the given text.
    EXPECT_EQ(SsCommandLine("ab"), " -s ab");
}

TEST(SsConfig, PadsOnlyPartialBlocksAndKeepsTheHelperLimit)
{
    // Hex doubles the length: 16 bytes give 32 digits, while 17 are padded to 32 bytes and give
    // 64; 496 bytes is the largest accepted and one more gives an empty string.
    EXPECT_EQ(EncipherSsConfig(std::string(16, 'a')).size(), 32u); // a whole block gets no padding
    EXPECT_EQ(EncipherSsConfig(std::string(17, 'a')).size(), 64u);
    EXPECT_EQ(EncipherSsConfig(std::string(496, 'a')).size(), 992u);
    EXPECT_EQ(EncipherSsConfig(std::string(497, 'a')), "");
    // Empty text, a partial block, upper-case digits and non-hex characters are all rejected.
    for (const char* bad : {"", "abc", "0123456789abcdef0123456789ABCDEF", "zz23456789abcdef0123456789abcdef"})
        EXPECT_EQ(DecipherSsConfig(bad), std::nullopt) << bad;
}

TEST(OpenVpnCommandLine, KeepsItsBlanksAndAddsRedirectOnlyInGlobalMode)
{
    // The double blank after --ping-timer-rem and the trailing blank belong to the expected text.
    const std::wstring head =
        L" --service vpn_exit 0 --config zel.config --verb 3 --client --dev tun --keepalive 10 120 --cipher "
        L"AES-256-CBC --auth SHA1 --auth-user-pass --reneg-sec 0 --ping-timer-rem  --proto tcp --remote "
        L"vpn.example.com 443 ";
    // Without global mode one more blank follows the head; with it, the redirect option is
    // appended instead.
    EXPECT_EQ(OpenVpnCommandLine(L"vpn.example.com", 443, false), head + L" ");
    EXPECT_EQ(OpenVpnCommandLine(L"vpn.example.com", 443, true),
              head + L"--redirect-gateway def1 bypass-dhcp bypass-dns ");
}

TEST(NodeHost, OnlyHostNamesAndDottedAddressesPass)
{
    struct Case
    {
        const char* host;
        bool safe;
    };
    // Only letters, digits, hyphens and dots pass; an empty label, a label starting or ending in a
    // hyphen, blanks, quotes, control characters and non-ASCII bytes all fail.
    const Case cases[] = {
        {"vpn.example.com", true},
        {"10.0.0.1", true},
        {"a-b.c1", true},
        {"localhost", true},
        {"", false},
        {"-config", false},
        {"a b", false},
        {"a\"b", false},
        {"host\n--up x", false},
        {"a..b", false},
        {".a", false},
        {"a.", false},
        {"a-.b", false},
        {"x;calc", false},
        {"a\tb", false},
        {"ex\xC3\xA4mple.com", false},
        {"host?1", false},
        {"1.2.3.4 --up", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeNodeHost(std::string_view(c.host)), c.safe) << c.host;
        const std::string h = c.host;
        // The same cases run through the wide overload, widened byte by byte.
        EXPECT_EQ(IsSafeNodeHost(std::wstring(h.begin(), h.end())), c.safe) << c.host;
    }
    // 254 characters is over the allowed length, and a Chinese character fails in the wide form
    // too.
    EXPECT_FALSE(IsSafeNodeHost(std::string(254, 'a')));
    EXPECT_FALSE(IsSafeNodeHost(std::wstring(L"\u4e2d.cn")));
}

TEST(SsPortReport, ReadsTheThreePortsLeniently)
{
    struct Case
    {
        const char* text;
        int pac, socks, http;
    };
    // Section names match case-insensitively and blanks around keys and values are trimmed; a
    // value is read from its leading digits, so "9x" gives 9, while out-of-range, negative, empty
    // or non-numeric values give 0, the first of duplicate keys wins, and keys before the section
    // are ignored.
    const Case cases[] = {
        {"[succlocalport]\r\npac=50001\r\nsocks=50002\r\nhttp=50003\r\n", 50001, 50002, 50003},
        {"[other]\npac=1\n[SuccLocalPort]\n PAC = 7 \nhttp=9x\n", 7, 0, 9},
        {"[succlocalport]\npac=0\nsocks=\nhttp=garbage\n", 0, 0, 0},
        {"pac=5\n[succlocalport]\n", 0, 0, 0},
        {"[succlocalport]\npac=70000\nsocks=-4\nhttp=1\nhttp=2\n", 0, 0, 1},
        {"\x01\xff[[[\n==\n", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const SsPorts ports = ParseSsPortReport(c.text);
        EXPECT_EQ(ports.pac, c.pac) << c.text;
        EXPECT_EQ(ports.socks, c.socks) << c.text;
        EXPECT_EQ(ports.http, c.http) << c.text;
    }
}

TEST(SsTrafficFigures, ReadsTheTrafficSectionAndZeroWithoutOne)
{
    // Counts are 64-bit, so 5000000000 survives; the same leniency applies, with the first "sent"
    // winning, a negative reading 0 and keys before [traffic] ignored.
    const struct
    {
        const char* text;
        int64_t sent, received;
    } cases[] = {
        {"[succlocalport]\r\npac=1\r\n[traffic]\r\nsent=5000000000\r\nreceived=42\r\n", 5000000000, 42},
        {"[TRAFFIC]\nreceived = 7\nsent=3x\nsent=9\n", 3, 7},
        {"[succlocalport]\npac=1\nsocks=2\nhttp=3\n", 0, 0}, // the test double publishes nothing
        {"[traffic]\nsent=-5\nreceived=\n", 0, 0},
        {"sent=1\nreceived=2\n[traffic]", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const SsTraffic traffic = ParseSsTraffic(c.text);
        EXPECT_EQ(traffic.sent, c.sent) << c.text;
        EXPECT_EQ(traffic.received, c.received) << c.text;
    }
}

} // namespace
