// The deciding half of the network repair tools: how each tool's console output is judged, the service
// repair script, and the command lines built from user choices. The Windows half only runs the programs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RepairTool {
    kInstallRootCertificate,
    kDeleteRootCertificate,
    kInstallAdapterDriver,
    kRemoveAdapterDriver,
    kRunCommand,
};

enum class RepairVerdict { kUndecided, kSuccess, kFailure };

// The tools' output is read into one buffer that is zeroed only once, as the tools have always been
// judged: a shorter chunk leaves the tail of a longer earlier one behind it, and the tests see both.
class CapturedOutput
{
public:
    static constexpr size_t kChunkMax = 4095;
    // Copies up to kChunkMax bytes of the chunk to the start of the buffer; returns the text the phrase
    // tests see (up to the first zero byte).
    std::string_view Put(std::string_view chunk);

private:
    char buffer_[kChunkMax + 1] = {};
};

// The phrase tests of a tool in their order, applied to what CapturedOutput::Put returned.
RepairVerdict JudgeRepairOutput(RepairTool tool, std::string_view seen);
// The result when the output has ended without a deciding phrase.
bool RepairResultAtEnd(RepairTool tool);

// The tool's command line as started in its folder.
std::wstring RepairToolCommandLine(RepairTool tool);
// The driver installer's folder below the omode folder: "x64" under WOW64, else "x86".
std::wstring AdapterDriverFolder(const std::wstring& omodeFolder, bool wow64);

// The script's 25 lines, narrow in the ANSI code page, without their line feeds.
std::vector<std::string> ServiceRepairScriptLines();

extern const wchar_t kAutomaticDns[]; // the DNS choice that means "obtain automatically"
// The netsh command for an adapter's DNS, or nothing when the adapter name or the address could break out
// of the command (quotes, control characters, anything but a dotted address).
std::optional<std::wstring> AdapterDnsCommandLine(const std::wstring& adapterName, const std::wstring& dns);

// The L2TP repair: the IPsec policy value under the RasMan parameters. The registry accessors are the
// shell's (ReadProhibitIpSec, SetProhibitIpSec), passed in so that the decision is tested natively.
enum class L2tpRepair { kNotNeeded, kRepaired, kFailed };
L2tpRepair RepairL2tp(const std::function<unsigned long()>& readProhibitIpSec,
                      const std::function<bool()>& setProhibitIpSec);
