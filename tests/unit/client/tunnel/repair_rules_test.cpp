/*
 * Checks the rules that give a verdict on repair tools' captured output, the fixed command lines
 * and service script, and the checks applied to DNS command arguments. CapturedOutput is fed chunk
 * by chunk, and JudgeRepairOutput reads the buffer each Put returns. When the output ends
 * undecided, RepairResultAtEnd supplies the tool's result. RepairL2tp is driven through injected
 * read and write callbacks.
 */
#include "repair_rules.h"

#include "text_convert.h"

#include <gtest/gtest.h>

namespace {

// The chunks are fed in order, and only the verdict after the last chunk counts.
struct OutputCase
{
    RepairTool tool;
    std::vector<std::string> chunks;
    RepairVerdict verdict; // after the last chunk
};

TEST(RepairRules, PhraseRulesInTheirOrder)
{
    using V = RepairVerdict;
    // Failure phrases are checked before success phrases: "No devices were removed." fails even
    // though it contains "were removed", and installer output containing both a success phrase and
    // "failed" fails.
    const OutputCase cases[] = {
        {RepairTool::kRemoveAdapterDriver, {"No devices were removed.\n"}, V::kFailure},
        {RepairTool::kRemoveAdapterDriver, {"1 device(s) were removed.\n"}, V::kSuccess},
        {RepairTool::kInstallAdapterDriver, {"Drivers installed successfully.\ntapinstall.exe failed\n"}, V::kFailure},
        {RepairTool::kInstallAdapterDriver, {"Device node created. Drivers installed successfully.\n"}, V::kSuccess},
        {RepairTool::kInstallAdapterDriver, {"Updating drivers...\n"}, V::kUndecided},
        {RepairTool::kInstallRootCertificate, {"CertUtil: -addstore DecodeFile failed O=ordanetix"}, V::kFailure},
        {RepairTool::kInstallRootCertificate, {"Signature matches Public Key\nO=ordanetix, CN=root\n"}, V::kSuccess},
        {RepairTool::kRunCommand, {"Ok. were removed O=ordanetix"}, V::kUndecided},
        {RepairTool::kDeleteRootCertificate, {"anything"}, V::kUndecided},
        // The buffer is zeroed once: a short chunk keeps the tail of a longer earlier one visible.
        {RepairTool::kRemoveAdapterDriver, {"xxxxxxxxxxxxxxx were removed", "No devices"}, V::kSuccess},
        {RepairTool::kInstallAdapterDriver, {"12345678901234567 successfully", "Drivers installed"}, V::kSuccess},
    };
    for (const auto& c : cases) {
        CapturedOutput output;
        RepairVerdict verdict = RepairVerdict::kUndecided;
        // In the first two-chunk case, the 28-byte chunk is partly overwritten by "No devices", so
        // the buffer reads "No devicesxxxxx were removed". In the second, 30 bytes are overwritten
        // by the 17 bytes of "Drivers installed", so it reads "Drivers installed successfully".
        for (const auto& chunk : c.chunks) verdict = JudgeRepairOutput(c.tool, output.Put(chunk));
        EXPECT_EQ(verdict, c.verdict) << c.chunks.front();
    }
}

TEST(RepairRules, ResultWhenTheOutputEndsUndecided)
{
    EXPECT_TRUE(RepairResultAtEnd(RepairTool::kInstallRootCertificate));
    EXPECT_TRUE(RepairResultAtEnd(RepairTool::kDeleteRootCertificate));
    EXPECT_TRUE(RepairResultAtEnd(RepairTool::kRunCommand));
    EXPECT_FALSE(RepairResultAtEnd(RepairTool::kInstallAdapterDriver));
    EXPECT_FALSE(RepairResultAtEnd(RepairTool::kRemoveAdapterDriver));
}

TEST(RepairRules, ChunksAreCutAt4095Bytes)
{
    CapturedOutput output;
    const std::string big = std::string(5000, 'a');
    // 5000 bytes are cut to 4095.
    EXPECT_EQ(output.Put(big).size(), 4095u);
    // "b" overwrites only the first byte, leaving the other 4094 'a' bytes from before.
    EXPECT_EQ(output.Put("b"), std::string("b") + std::string(4094, 'a'));
}

TEST(RepairRules, ServiceRepairScriptHasItsTwentyFiveLines)
{
    const auto lines = ServiceRepairScriptLines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], WideToAnsi(L"@echo Windows系统VPN关键系统服务项开启...."));
    EXPECT_EQ(lines[1], "sc config BFE start= AUTO");
    EXPECT_EQ(lines[13], "sc config LanmanWorkstation start= AUTO");
    EXPECT_EQ(lines[14], "net start \"EventLog\"");
    EXPECT_EQ(lines[21], "net start \"LanmanWorkstation\"");
    EXPECT_EQ(lines[22], WideToAnsi(L"@echo 操作完成，建议重启电脑！"));
    EXPECT_EQ(lines[23], "pause ");
    EXPECT_EQ(lines[24], "exit");
    EXPECT_NE(lines[0].find("VPN"), std::string::npos);
}

TEST(RepairRules, ToolCommandLinesAndFolders)
{
    EXPECT_EQ(RepairToolCommandLine(RepairTool::kInstallRootCertificate), L"certutil.exe -addstore root ik.cert.pem");
    EXPECT_EQ(RepairToolCommandLine(RepairTool::kDeleteRootCertificate),
              L"certutil.exe -delstore root 01b450f7df43ffef");
    EXPECT_EQ(RepairToolCommandLine(RepairTool::kInstallAdapterDriver), L"tapinstall.exe install OemWin2k.inf tap0901");
    EXPECT_EQ(RepairToolCommandLine(RepairTool::kRemoveAdapterDriver), L"tapinstall.exe remove tap0901");
    // The flag picks the x64 or x86 subfolder of the given folder.
    EXPECT_EQ(AdapterDriverFolder(L"C:\\k\\omode", true), L"C:\\k\\omode\\x64");
    EXPECT_EQ(AdapterDriverFolder(L"C:\\k\\omode", false), L"C:\\k\\omode\\x86");
}

TEST(RepairRules, AdapterDnsCommandLinesRefuseWhatCouldBreakOut)
{
    struct Case
    {
        std::wstring adapter, dns;
        std::optional<std::wstring> command;
    };
    // Only the DHCP keyword or a dotted IPv4 address is accepted as the DNS value. Empty values,
    // host names, shell operators, quotes, '%' and line breaks give nullopt.
    const Case cases[] = {
        {L"本地连接", L"自动获取", L"cmd /c netsh interface ip set dns \"本地连接\" source=dhcp"},
        {L"Ethernet 2", L"8.8.8.8", L"cmd /c netsh interface ip set dns \"Ethernet 2\" source=static addr=8.8.8.8"},
        {L"Ethernet", L"8.8.8.8 & calc", std::nullopt},
        {L"Ethernet", L"dns.example", std::nullopt},
        {L"Ethernet", L"", std::nullopt},
        {L"Eth\" & calc & \"", L"8.8.8.8", std::nullopt},
        {L"Eth%PATH%", L"自动获取", std::nullopt},
        {L"Eth\nx", L"自动获取", std::nullopt},
        {L"", L"自动获取", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AdapterDnsCommandLine(c.adapter, c.dns), c.command) << c.dns;
}

} // namespace

namespace {

TEST(RepairRules, L2tpRepairWritesOnlyWhenTheValueIsMissing)
{
    struct Case
    {
        unsigned long value;
        bool writes;
        L2tpRepair result;
    };
    // A nonzero value needs no write; a zero value is written once, and the result follows whether
    // that write succeeded.
    const Case cases[] = {
        {1, true, L2tpRepair::kNotNeeded},
        {0, true, L2tpRepair::kRepaired},
        {0, false, L2tpRepair::kFailed},
    };
    for (const auto& c : cases) {
        int writes = 0;
        const L2tpRepair result = RepairL2tp([&] { return c.value; },
                                             [&] {
                                                 ++writes;
                                                 return c.writes;
                                             });
        EXPECT_EQ(result, c.result) << c.value;
        // The write callback runs exactly once when the value is 0, and never otherwise.
        EXPECT_EQ(writes, c.value == 0 ? 1 : 0);
    }
}

} // namespace
