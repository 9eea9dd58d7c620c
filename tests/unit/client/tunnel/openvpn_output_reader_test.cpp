/*
 * OpenVpnOutputReader turns chunks of omode output into ordered steps (log text, bytes to write
 * back, notifications, the local address) and a final result code. The reader keeps text across
 * chunks, so the tests feed each case's chunks in order to one reader and compare the described
 * steps of all of them together.
 */
#include "openvpn_output_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A step written compactly: "log:<text>", "answer:<bytes>", "notify:<code>,<value>", "address:<text>".
std::vector<std::wstring> Describe(const OpenVpnChunkResult& result)
{
    std::vector<std::wstring> out;
    for (const auto& s : result.steps) {
        switch (s.kind) {
        case OpenVpnStep::kLog:
            out.push_back(L"log:" + s.log);
            break;
        case OpenVpnStep::kAnswer:
            // Answer bytes are widened one char at a time, which keeps the ASCII test text
            // readable.
            out.push_back(L"answer:" + std::wstring(s.bytes.begin(), s.bytes.end()));
            break;
        case OpenVpnStep::kNotify:
            out.push_back(L"notify:" + std::to_wstring(s.code) + L"," + std::to_wstring(s.value));
            break;
        case OpenVpnStep::kLocalAddress:
            out.push_back(L"address:" + std::wstring(s.bytes.begin(), s.bytes.end()));
            break;
        }
    }
    // "final:" appears only when a chunk gave a result, so rows without one end on their last
    // step.
    if (result.final) out.push_back(L"final:" + std::to_wstring(result.resultCode));
    return out;
}

struct ChunkCase
{
    const char* name;
    std::vector<std::string> chunks;         // fed in order to one reader
    std::vector<std::wstring> expectedSteps; // of all chunks together
};

TEST(OpenVpnOutputReader, ChunkTable)
{
    // The address row cuts at 16 characters: "123.123.123.123." is 16 long. In the last row
    // "Exiting" comes first in the text, yet the reset phrase decides with code 8. The third row
    // shows that a trailing space or any text after a prompt leaves it unanswered.
    const ChunkCase cases[] = {
        {"prompts answered as last lines",
         {"OpenVPN 2.x starting\nEnter Auth Username:", "Enter Auth Password:"},
         {L"log:正在验证您的用户名..", L"answer:alice", L"log:正在验证您的密码...", L"answer:secret", L"notify:0,20"}},
        {"password prompt after earlier log text in one chunk",
         {"line one\nline two\nEnter Auth Password:"},
         {L"log:正在验证您的密码...", L"answer:secret", L"notify:0,20"}},
        {"a prompt followed by more text is not answered",
         {"Enter Auth Username:\nmore text", "Enter Auth Username: ", "Enter Auth Username:x"},
         {}},
        {"connected then exiting in one chunk",
         {"Peer Connection Initiated with x\nSuccessful ARP Flush on interface [7]\n"
          "TAP-WIN32 driver to set a DHCP IP/netmask of 10.8.0.6/255.255.255.252 on interface\n"
          "Initialization Sequence Completed\nSIGTERM received, Exiting\n"},
         {L"address:10.8.0.6", L"log:验证通过，检测本地配置...", L"notify:0,50", L"log:成功连接，路由设置中...",
          L"log:连接成功！", L"notify:1,0", L"log:连接已断开！代码:6", L"final:6"}},
        {"the address is cut at 16 characters when no slash follows",
         {"driver to set a DHCP IP/netmask of 123.123.123.123.123456\n"},
         {L"address:123.123.123.123."}},
        {"a phrase cut by the chunk boundary is found once",
         {"Peer Conne", "ction Initiated\nInitialization Seq", "uence Completed\nmore\n"},
         {L"log:验证通过，检测本地配置...", L"notify:0,50", L"log:连接成功！", L"notify:1,0"}},
        {"a prompt cut by the chunk boundary is still answered",
         {"x\nEnter Auth User", "name:"},
         {L"log:正在验证您的用户名..", L"answer:alice"}},
        {"the first final phrase in table order decides",
         {"Exiting\nAUTH_FAILED\nConnection reset, restarting\n"},
         {L"log:远程中断连接！代码:8", L"final:8"}},
    };
    for (const auto& c : cases) {
        // A fresh reader for each case, since the reader carries text from one chunk to the next.
        OpenVpnOutputReader reader("alice", "secret");
        std::vector<std::wstring> steps;
        for (const auto& chunk : c.chunks) {
            const auto described = Describe(reader.ReadChunk(chunk));
            steps.insert(steps.end(), described.begin(), described.end());
        }
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
    }
}

TEST(OpenVpnOutputReader, EachFailurePhraseGivesItsCode)
{
    struct Case
    {
        const char* phrase;
        const wchar_t* log;
        int32_t code;
    };
    const Case cases[] = {
        {"Connection reset, restarting [0]", L"远程中断连接！代码:8", 8},
        {"AUTH: Received AUTH_FAILED control message", L"可能帐号已在线或者已过期！代码:0", 0},
        {"ERROR:  This version of OpenVPN requires a TAP-Win32 driver", L"虚拟网卡版本存在问题！代码:2", 2},
        {"There are no TAP-Win32 adapters on this system", L"没有找到虚拟网卡！代码:3", 3},
        {"TCP: connect to 1.2.3.4:443 failed: Connection timed out", L"连接超时！代码:4", 4},
        {"TLS Error: TLS handshake failed", L"代码:4", 4},
        {"connect failed: Connection refused", L"代码:4", 4},
        {"Re-using SSL/TLS context", L"连接有误！代码:4", 4},
        {"All TAP-Win32 adapters on this system are currently in use", L"网卡可能被禁用！代码:3", 3},
        {"Exiting due to fatal error", L"连接已断开！代码:6", 6},
    };
    for (const auto& c : cases) {
        OpenVpnOutputReader reader("u", "p");
        // The phrase is put after other text and before a line feed, so it is found in the middle
        // of a line.
        const auto steps = Describe(reader.ReadChunk(std::string("Sat Dec 12 ") + c.phrase + "\n"));
        EXPECT_EQ(steps,
                  (std::vector<std::wstring>{std::wstring(L"log:") + c.log, L"final:" + std::to_wstring(c.code)}))
            << c.phrase;
    }
}

// This feeds 5000 chunks of 2047 bytes, about 10 MB, with no line feed and no steps. AUTH_FAILED
// at the end of the next chunk must still be found.
TEST(OpenVpnOutputReader, LongOutputWithoutLineFeedsStaysBounded)
{
    OpenVpnOutputReader reader("u", "p");
    const std::string noise(2047, 'x');
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(reader.ReadChunk(noise).steps.empty());
    const auto result = reader.ReadChunk(noise + "AUTH_FAILED");
    EXPECT_TRUE(result.final);
    // AUTH_FAILED gives code 0, as in the failure table above.
    EXPECT_EQ(result.resultCode, 0);
}

} // namespace
