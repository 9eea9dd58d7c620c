/*
 * Checks the text form of a saved proxy record: settings survive a serialize-then-parse round
 * trip, and damaged or malformed text parses to nullopt. Records saved with CRLF line ends are
 * still read. Only the local client's proxy forms count as pointing at it.
 */
#include "proxy_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyRecord, RoundTripsAndRefusesDamagedRecords)
{
    ProxySettings corporate;
    corporate.flags = 3;
    corporate.server = L"http=proxy.corp:8080;https=proxy.corp:8443";
    corporate.bypass = L"*.corp;<local>";
    corporate.autoConfigUrl = L"http://wpad.corp/代理.pac";
    for (const ProxySettings& s : {corporate, DirectForm(), PacForm(L"http://x/y.pac")})
        EXPECT_EQ(ParseProxyRecord(SerializeProxyRecord(s)), s);
    const std::string good = SerializeProxyRecord(corporate);
    // Rejected inputs: empty text, half of a good record, a wrong header, non-numeric flags, and a
    // carriage return inside a field, whether doubled before the line end or in the middle of the
    // text.
    for (const std::string& bad : {std::string(), good.substr(0, good.size() / 2), std::string("x\n1\n\n\n\n"),
                                   std::string("kavo-proxy-record 1\nabc\n\n\n\n"),
                                   std::string("kavo-proxy-record 1\n3\nproxy:3128\r\r\n*.lan\n\n"),
                                   std::string("kavo-proxy-record 1\n3\npro\rxy:3128\n*.lan\n\n")})
        EXPECT_EQ(ParseProxyRecord(bad), std::nullopt) << bad;
}

TEST(ProxyRecord, ReadsARecordSavedWithWindowsLineEnds)
{
    ProxySettings own;
    own.flags = 3;
    own.server = L"proxy:3128";
    own.bypass = L"*.lan";
    std::string text;
    // Each '\n' becomes "\r\n", as in a file rewritten on Windows.
    for (char c : SerializeProxyRecord(own)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ParseProxyRecord(text), own);
}

TEST(ProxyRecord, RecognisesOnlyTheLocalClientsForms)
{
    EXPECT_TRUE(PointsAtLocalClient(HttpProxyForm(50003)));
    EXPECT_TRUE(PointsAtLocalClient(PacForm(L"http://127.0.0.1:50001/pac/2.pac")));
    EXPECT_FALSE(PointsAtLocalClient(DirectForm()));
    EXPECT_FALSE(PointsAtLocalClient(PacForm(L"http://wpad.corp/proxy.pac")));
    ProxySettings other = HttpProxyForm(8080);
    other.server = L"10.0.0.1:8080";
    EXPECT_FALSE(PointsAtLocalClient(other));
    // Flags 1 instead of 3 means the proxy is off, so the server text alone does not count.
    ProxySettings switchedOff = HttpProxyForm(8080);
    switchedOff.flags = 1; // a stale server text with the proxy off is harmless
    EXPECT_FALSE(PointsAtLocalClient(switchedOff));
}

} // namespace
