/*
 * Holds the fixed parts of the repair tools: the command line each tool runs, the output phrases
 * that judge it, the service-repair batch script, the netsh command that sets an adapter's DNS,
 * and the L2TP IPsec value repair. Output is judged by the first rule whose phrase appears
 * anywhere in the text seen so far; when no rule matches, the verdict stays open.
 */
#include "repair_rules.h"

#include "ipv4_text.h"
#include "text_convert.h"

#include <algorithm>
#include <cstring>

namespace {

// phrase is matched as a substring, and verdict is returned for the first rule that matches.
struct PhraseRule
{
    const char* phrase;
    RepairVerdict verdict;
};

// Order matters: "No devices were removed" must be tested before its own tail "were removed".
std::vector<PhraseRule> RulesOf(RepairTool tool)
{
    switch (tool) {
    case RepairTool::kInstallRootCertificate:
        // A decoding error in the output means failure; the expected subject text means success.
        return {{"DecodeFile", RepairVerdict::kFailure}, {"O=ordanetix", RepairVerdict::kSuccess}};
    case RepairTool::kInstallAdapterDriver:
        return {{"tapinstall.exe failed", RepairVerdict::kFailure},
                {"Drivers installed successfully", RepairVerdict::kSuccess}};
    case RepairTool::kRemoveAdapterDriver:
        return {{"No devices were removed", RepairVerdict::kFailure}, {"were removed", RepairVerdict::kSuccess}};
    case RepairTool::kDeleteRootCertificate:
    // These tools have no phrases, so their output is always judged kUndecided.
    case RepairTool::kRunCommand:
        return {};
    }
    return {};
}

} // namespace

std::string_view CapturedOutput::Put(std::string_view chunk)
{
    // A chunk longer than kChunkMax is cut to that length.
    const size_t size = std::min(chunk.size(), kChunkMax);
    std::memcpy(buffer_, chunk.data(), size);
    return std::string_view(buffer_, std::strlen(buffer_));
}

RepairVerdict JudgeRepairOutput(RepairTool tool, std::string_view seen)
{
    // Rules are tried in list order. For example, driver-install output that contains both
    // "tapinstall.exe failed" and the success phrase yields kFailure.
    for (const auto& rule : RulesOf(tool))
        if (seen.find(rule.phrase) != std::string_view::npos) return rule.verdict;
    return RepairVerdict::kUndecided;
}

bool RepairResultAtEnd(RepairTool tool)
{
    // True for every tool except the two adapter-driver tools.
    return tool != RepairTool::kInstallAdapterDriver && tool != RepairTool::kRemoveAdapterDriver;
}

std::wstring RepairToolCommandLine(RepairTool tool)
{
    switch (tool) {
    case RepairTool::kInstallRootCertificate:
        return L"certutil.exe -addstore root ik.cert.pem";
    case RepairTool::kDeleteRootCertificate:
        return L"certutil.exe -delstore root 01b450f7df43ffef";
    case RepairTool::kInstallAdapterDriver:
        return L"tapinstall.exe install OemWin2k.inf tap0901";
    case RepairTool::kRemoveAdapterDriver:
        return L"tapinstall.exe remove tap0901";
    // kRunCommand has no fixed command line, so it answers empty.
    case RepairTool::kRunCommand:
        return L"";
    }
    return L"";
}

std::wstring AdapterDriverFolder(const std::wstring& omodeFolder, bool wow64)
{
    // wow64 selects the 64-bit folder; for example, "C:\omode" with wow64 true gives
    // "C:\omode\x64".
    return omodeFolder + (wow64 ? L"\\x64" : L"\\x86");
}

std::vector<std::string> ServiceRepairScriptLines()
{
    std::vector<std::string> lines = {WideToAnsi(L"@echo Windows系统VPN关键系统服务项开启....")};
    // Start types are set first and the services started afterwards, because net start refuses a
    // service whose start type is disabled.
    for (const char* line :
         {"sc config BFE start= AUTO", "sc config nsi start= AUTO", "sc config IKEEXT start= AUTO",
          "sc config RemoteAccess start= DEMAND", "sc config RasMan start= DEMAND", "sc config RasAuto start= DEMAND",
          "sc config netprofm start= DEMAND", "sc config NlaSvc start= AUTO", "sc config SstpSvc start= DEMAND",
          "sc config PolicyAgent start= DEMAND", "sc config TapiSrv start= DEMAND", "sc config EventLog start= AUTO",
          "sc config LanmanWorkstation start= AUTO"})
        lines.push_back(line);
    for (const char* service :
         {"EventLog", "SstpSvc", "RemoteAccess", "RasMan", "RasAuto", "PolicyAgent", "TapiSrv", "LanmanWorkstation"})
        lines.push_back(std::string("net start \"") + service + "\"");
    lines.push_back(WideToAnsi(L"@echo 操作完成，建议重启电脑！"));
    // pause keeps the console open until the user presses a key, then exit closes it.
    lines.push_back("pause ");
    lines.push_back("exit");
    return lines;
}

const wchar_t kAutomaticDns[] = L"自动获取";

std::optional<std::wstring> AdapterDnsCommandLine(const std::wstring& adapterName, const std::wstring& dns)
{
    // The name goes inside double quotes on a cmd line. An empty name, control characters, quotes
    // and cmd's special characters (%, &, |, <, >, ^) are therefore refused, and such a name
    // yields nullopt.
    const bool nameBreaksOut =
        adapterName.empty() || std::any_of(adapterName.begin(), adapterName.end(), [](wchar_t c) {
            return c < 0x20 || c == L'"' || c == L'%' || c == L'&' || c == L'|' || c == L'<' || c == L'>' || c == L'^';
        });
    if (nameBreaksOut) return std::nullopt;
    // "/c", not "/k": the runner waits for the end of the output, and a hidden console kept open by "/k"
    // never ends it, which would hold the settings window for good.
    const std::wstring head = L"cmd /c netsh interface ip set dns \"" + adapterName + L"\" source=";
    if (dns == kAutomaticDns) return head + L"dhcp";
    if (!ParseIPv4(WideToAnsi(dns))) return std::nullopt;
    return head + L"static addr=" + dns;
}

L2tpRepair RepairL2tp(const std::function<unsigned long()>& readProhibitIpSec,
                      const std::function<bool()>& setProhibitIpSec)
{
    // A non-zero value already read means nothing is changed. Only 0 leads to the write, and the
    // write's success decides between kRepaired and kFailed.
    if (readProhibitIpSec() != 0) return L2tpRepair::kNotNeeded;
    return setProhibitIpSec() ? L2tpRepair::kRepaired : L2tpRepair::kFailed;
}
