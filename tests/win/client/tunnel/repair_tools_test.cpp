// The repair tools run real console programs (the certutil.exe and tapinstall.exe doubles) hidden and
// judge their output.
#include "win32/repair_tools.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "scratch_program.h"

namespace {

// "omode" with certutil.exe in it and tapinstall.exe in both driver folders.
class ScratchOmode : public ScratchProgram
{
public:
    // certutil.exe goes in "omode"; tapinstall.exe goes in both architecture folders.
    ScratchOmode() : ScratchProgram(L"kavo_repair")
    {
        PlaceTool(L"certutil.exe", L"omode");
        for (const wchar_t* arch : {L"omode\\x64", L"omode\\x86"}) PlaceTool(L"tapinstall.exe", arch);
    }
    std::wstring Omode() const { return Path(L"omode"); }
    // "certutil" writes its single outcome file. Any other tool name writes the tapinstall outcome
    // into both architecture folders.
    void Outcome(const wchar_t* tool, const std::string& text) const
    {
        if (std::wstring(tool) == L"certutil") {
            Write(L"omode\\certutil_outcome.txt", text);
            return;
        }
        for (const wchar_t* arch : {L"omode\\x64", L"omode\\x86"})
            Write(std::wstring(arch) + L"\\tapinstall_outcome.txt", text);
    }
};

TEST(RepairTools, JudgeTheToolsOutput)
{
    struct Case
    {
        const wchar_t* tool;
        const char* output;
        int (*operation)(const std::wstring&);
        int expected;
    };
    // Install of the certificate succeeds unless the output says FAILED, even when empty. Delete
    // succeeds on any output. The adapter install needs the success line, so empty output gives 0.
    // Removal succeeds only when a device was removed.
    const Case cases[] = {
        {L"certutil", "root\nSignature matches\nO=ordanetix, CN=Kavo\n", InstallRootCertificate, 1},
        {L"certutil", "CertUtil: -addstore command FAILED: DecodeFile\n", InstallRootCertificate, 0},
        {L"certutil", "", InstallRootCertificate, 1},
        {L"certutil", "anything\n", DeleteRootCertificate, 1},
        {L"tapinstall",
         "Device node created. Install is complete when drivers are installed...\n"
         "Drivers installed successfully.\n",
         InstallAdapterDriver, 1},
        {L"tapinstall", "tapinstall.exe failed.\n", InstallAdapterDriver, 0},
        {L"tapinstall", "", InstallAdapterDriver, 0},
        {L"tapinstall", "No devices were removed.\n", RemoveAdapterDriver, 0},
        {L"tapinstall", "ROOT\\NET\\0000: Removed\n1 device(s) were removed.\n", RemoveAdapterDriver, 1},
    };
    for (const auto& c : cases) {
        // A fresh scratch folder per case, so an earlier outcome file cannot leak into the next.
        ScratchOmode omode;
        omode.Outcome(c.tool, c.output);
        EXPECT_EQ(c.operation(omode.Omode()), c.expected) << c.output;
    }
    // The folder does not exist, so neither tool can start and both operations return 0.
    EXPECT_EQ(InstallRootCertificate(L"C:\\kavo-no-such-folder\\omode"), 0) << "the tool cannot start";
    EXPECT_EQ(InstallAdapterDriver(L"C:\\kavo-no-such-folder\\omode"), 0);
}

TEST(RepairTools, AdapterDnsRefusesInjectedTextWithoutRunningAnything)
{
    // One argument carries a quote and ampersands, the other an ampersand. Each call must return
    // 0.
    EXPECT_EQ(SetAdapterDns(L"Ethernet\" & calc & \"", L"8.8.8.8"), 0);
    EXPECT_EQ(SetAdapterDns(L"Ethernet", L"8.8.8.8 & calc"), 0);
}

} // namespace
