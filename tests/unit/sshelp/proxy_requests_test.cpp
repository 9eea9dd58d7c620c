// The readers of what local programs send: the SOCKS5 greeting and request, the HTTP proxy's request head,
// and the PAC server's request line. Whole, partial and hostile inputs in one table each.
#include "http_proxy_request.h"
#include "pac_session.h"
#include "socks5_request.h"
#include "target_address.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Socks5Greeting, ReadsWholeGreetingsOnly)
{
    // A SOCKS5 greeting is version 5, a method count, then that many method bytes, and size is set
    // only once the greeting is whole. "\x05\x02\x00" promises two methods but carries one, so
    // more is needed. A count of zero, a version other than 5, or HTTP text is refused at once.
    // offersNoAuth is true when method 0 appears anywhere in the list, as the row with 0 in second
    // place shows.
    const struct
    {
        std::string bytes;
        ParseStatus status;
        size_t size;
        bool noAuth;
    } cases[] = {
        {"", ParseStatus::NeedMore, 0, false},
        {"\x05", ParseStatus::NeedMore, 0, false},
        {"\x05\x02\x00"s, ParseStatus::NeedMore, 0, false},
        {"\x05\x01\x00"s, ParseStatus::Done, 3, true},
        {"\x05\x02\x02\x00"s, ParseStatus::Done, 4, true},
        {"\x05\x01\x02", ParseStatus::Done, 3, false},
        {"\x05\x00"s, ParseStatus::Bad, 0, false},
        {"\x04\x01\x00"s, ParseStatus::Bad, 0, false},
        {"GET / HTTP/1.1\r\n", ParseStatus::Bad, 0, false},
    };
    for (const auto& c : cases) {
        const Socks5Greeting g = ReadSocks5Greeting(c.bytes);
        EXPECT_EQ(g.status, c.status) << testing::PrintToString(c.bytes);
        EXPECT_EQ(g.size, c.size);
        EXPECT_EQ(g.offersNoAuth, c.noAuth);
    }
}

TEST(Socks5Request, ReadsTheTargetAsTheAddressHeader)
{
    // A request is version, command, a reserved zero byte, address type, address and a big-endian
    // two-byte port. addressHeader is every byte from the address type on. Types 1, 3 and 4 are
    // IPv4, a length-prefixed name and 16-byte IPv6. Command 3 is accepted like command 1. A
    // reserved byte of 1, type 2, a zero-length name or version 4 is refused, and a name cut short
    // needs more bytes.
    const struct
    {
        std::string bytes;
        ParseStatus status;
        std::string header;
    } cases[] = {
        {"\x05\x01\x00\x01\x7f\x00\x00\x01\x00\x50"s, ParseStatus::Done, "\x01\x7f\x00\x00\x01\x00\x50"s},
        {"\x05\x01\x00\x03\x07"
         "example\x01\xbb"s,
         ParseStatus::Done,
         "\x03\x07"
         "example\x01\xbb"s},
        {"\x05\x01\x00\x04"s + std::string(15, '\0') + "\x01\x00\x50"s, ParseStatus::Done,
         "\x04"s + std::string(15, '\0') + "\x01\x00\x50"s},
        {"\x05\x03\x00\x01\x00\x00\x00\x00\x00\x00"s, ParseStatus::Done, "\x01\x00\x00\x00\x00\x00\x00"s},
        {"\x05\x01\x00\x03\x07"
         "exam"s,
         ParseStatus::NeedMore, ""},
        {"\x05\x01\x00"s, ParseStatus::NeedMore, ""},
        {"\x05\x01\x01\x01"s, ParseStatus::Bad, ""},
        {"\x05\x01\x00\x02\x00"s, ParseStatus::Bad, ""},
        {"\x05\x01\x00\x03\x00\x00\x50"s, ParseStatus::Bad, ""},
        {"\x04\x01\x00\x50\x7f\x00\x00\x01\x00"s, ParseStatus::Bad, ""},
    };
    for (const auto& c : cases) {
        const Socks5Request r = ReadSocks5Request(c.bytes);
        EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.bytes);
        EXPECT_EQ(r.addressHeader, c.header) << testing::PrintToString(c.bytes);
    }
    // Bytes after the port, here "GET", are not part of the request. Size stops at 10 so that the
    // caller can pass the rest on.
    const Socks5Request withData = ReadSocks5Request("\x05\x01\x00\x01\x7f\x00\x00\x01\x00\x50GET"s);
    EXPECT_EQ(withData.size, 10u);
}

TEST(SsAddressHeader, WritesEachAddressForm)
{
    // The port is written high byte first, so 443 becomes 0x01 0xBB. Type 1 is used for IPv4 text,
    // type 4 for IPv6 text, and type 3 with a length byte for anything else.
    EXPECT_EQ(SsAddressHeader("10.1.2.3", 443), "\x01\x0a\x01\x02\x03\x01\xbb"s);
    EXPECT_EQ(SsAddressHeader("::1", 80), "\x04"s + std::string(15, '\0') + "\x01\x00\x50"s);
    EXPECT_EQ(SsAddressHeader("a.b", 80), "\x03\x03"
                                          "a.b\x00\x50"s);
    // An empty name, or one over the 255 bytes a one-byte length can count, gives no header. A
    // 255-byte name gives type, length, name and port, 259 bytes in all.
    EXPECT_EQ(SsAddressHeader("", 80), "");
    EXPECT_EQ(SsAddressHeader(std::string(256, 'a'), 80), "");
    EXPECT_EQ(SsAddressHeader(std::string(255, 'a'), 80).size(), 2u + 255 + 2);
}

TEST(HttpProxyRequest, PassesAbsoluteFormOnInOriginFormAndReadsConnect)
{
    // Absolute-form requests are rewritten to origin form. The scheme and host are cut from the
    // target, Proxy-Connection is dropped, a missing port becomes 80 and a missing path becomes
    // "/". bodySize is the Content-Length value, 0 when there is none and -1 for chunked transfer.
    // CONNECT takes host:port, strips the brackets from an IPv6 literal and leaves originHead
    // empty. The SOCKS bytes in the last row are not refused; they wait because no line end has
    // arrived.
    const struct
    {
        std::string bytes;
        ParseStatus status;
        bool connect;
        std::string host;
        uint16_t port;
        std::string origin;
        long long body;
    } cases[] = {
        {"GET http://example.com/a?b HTTP/1.1\r\nHost: example.com\r\nProxy-Connection: Keep-Alive\r\n\r\n",
         ParseStatus::Done, false, "example.com", 80, "GET /a?b HTTP/1.1\r\nHost: example.com\r\n\r\n", 0},
        {"POST http://10.0.0.1:8080 HTTP/1.0\r\nContent-Length: 5\r\n\r\nhello", ParseStatus::Done, false, "10.0.0.1",
         8080, "POST / HTTP/1.0\r\nContent-Length: 5\r\n\r\n", 5},
        {"PUT http://h/x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", ParseStatus::Done, false, "h", 80,
         "PUT /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", -1},
        {"CONNECT example.com:443 HTTP/1.1\r\nHost: example.com:443\r\n\r\n", ParseStatus::Done, true, "example.com",
         443, "", 0},
        {"CONNECT [::1]:8443 HTTP/1.1\r\n\r\n", ParseStatus::Done, true, "::1", 8443, "", 0},
        {"GET http://example.com/ HTTP/1.1\r\nHost: exa", ParseStatus::NeedMore, false, "", 0, "", 0},
        {"GET /relative HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET https://example.com/ HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"CONNECT example.com HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"CONNECT example.com:0 HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"CONNECT example.com:99999 HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET http://user@h/ HTTP/1.1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET http://h/ SPDY/3\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET http://h/ HTTP/1.1\r\nno colon here\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET http://h/ HTTP/1.1\r\nContent-Length: -1\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"GET http://h/ HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", ParseStatus::Bad, false, "", 0, "", 0},
        {"\x05\x01\x00"s, ParseStatus::NeedMore, false, "", 0, "", 0},
    };
    for (const auto& c : cases) {
        const HttpProxyRequest r = ReadHttpProxyRequest(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.bytes;
        // Fields are compared only for finished reads, since the other rows carry placeholders.
        if (r.status != ParseStatus::Done) continue;
        EXPECT_EQ(r.isConnect, c.connect) << c.bytes;
        EXPECT_EQ(r.host, c.host) << c.bytes;
        EXPECT_EQ(r.port, c.port) << c.bytes;
        EXPECT_EQ(r.originHead, c.origin) << c.bytes;
        EXPECT_EQ(r.bodySize, c.body) << c.bytes;
    }
}

TEST(HttpProxyRequest, RefusesOversizedHeadsAndHeaderFloods)
{
    // A request line of about a megabyte, far past kHttpHeadMax.
    const std::string longLine = "GET http://h/" + std::string(1 << 20, 'a') + " HTTP/1.1\r\n\r\n";
    EXPECT_EQ(ReadHttpProxyRequest(longLine).status, ParseStatus::Bad);
    // Without its end yet, but already past the limit: refused rather than read further.
    EXPECT_EQ(ReadHttpProxyRequest(longLine.substr(0, kHttpHeadMax)).status, ParseStatus::Bad);
    // The limit is checked before the end of the head is sought: kHttpHeadMax bytes with no end is
    // refused, while one byte fewer still waits for more.
    EXPECT_EQ(ReadHttpProxyRequest(longLine.substr(0, kHttpHeadMax - 1)).status, ParseStatus::NeedMore);
    std::string flood = "GET http://h/ HTTP/1.1\r\n";
    // The loop runs kHttpHeaderLinesMax + 1 times, which is one header line over the limit.
    for (size_t i = 0; i <= kHttpHeaderLinesMax; ++i) flood += "X: y\r\n";
    EXPECT_EQ(ReadHttpProxyRequest(flood + "\r\n").status, ParseStatus::Bad);
}

TEST(PacReply, AnswersTheScriptOnlyUnderPacPaths)
{
    // httpPort goes into the served script's PROXY line, and routeEntries looks entries up by list
    // id: id 2 has one domain and every other id has none.
    RelayContext context;
    context.httpPort = 4321;
    context.routeEntries = [](long id) {
        return id == 2 ? std::vector<RouteEntry>{{RouteEntry::Kind::Domain, "example.com"}} : std::vector<RouteEntry>{};
    };
    // Only a GET of /pac/<id>.pac with a non-negative numeric id gets the script, and id 7 gets
    // the empty list's unconditional proxy line. A non-numeric, negative or empty id, or any other
    // path, gets 404. Another method, a head without its closing blank line, or text that is no
    // request line gets 400.
    const struct
    {
        const char* head;
        const char* statusLine;
        const char* contains;
    } cases[] = {
        {"GET /pac/2.pac HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK", "\"example.com\""},
        {"GET /pac/7.pac HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "return \"PROXY 127.0.0.1:4321\""},
        {"GET /pac/x.pac HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /pac/-1.pac HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /pac/.pac HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"GET /other HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", ""},
        {"POST /pac/2.pac HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", ""},
        {"GET /pac/2.pac HTTP/1.1\r\n", "HTTP/1.1 400 Bad Request", ""},
        {"garbage", "HTTP/1.1 400 Bad Request", ""},
    };
    for (const auto& c : cases) {
        const std::string reply = PacReply(context, c.head);
        EXPECT_EQ(reply.substr(0, reply.find("\r\n")), c.statusLine) << c.head;
        // For rows with an empty expectation, find("") returns 0, so only the status line is
        // checked.
        EXPECT_NE(reply.find(c.contains), std::string::npos) << c.head;
    }
}

} // namespace
