/*
 * Binds the settings tools interface to the system's repair functions. The driver and certificate
 * calls all take the omode folder given at creation. The DNS call needs only its two arguments,
 * the L2TP repair receives the registry functions that read and set the IPsec prohibition value,
 * and the service repair writes to the shell's repair script path. Every method passes the
 * underlying result straight through.
 */
#include "client/settings/setting_tools.h"

#include "client/shell/paths.h"
#include "client/shell/registry.h"
#include "win32/repair_tools.h"

namespace {

class SystemSettingTools : public ISettingTools
{
public:
    // The folder is kept by value, so the caller's string need not outlive the tools.
    explicit SystemSettingTools(std::wstring omodeFolder) : omodeFolder_(std::move(omodeFolder)) {}

    int InstallAdapterDriver() override { return ::InstallAdapterDriver(omodeFolder_); }
    int RemoveAdapterDriver() override { return ::RemoveAdapterDriver(omodeFolder_); }
    int InstallRootCertificate() override { return ::InstallRootCertificate(omodeFolder_); }
    int DeleteRootCertificate() override { return ::DeleteRootCertificate(omodeFolder_); }
    int SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns) override
    {
        return ::SetAdapterDns(adapterName, dns);
    }
    // The registry access is handed in as functions, so RepairL2tp itself decides whether a write
    // is needed and what to report.
    L2tpRepair RepairL2tp() override { return ::RepairL2tp(ReadProhibitIpSec, SetProhibitIpSec); }
    bool RepairServices() override { return ::RepairServices(GetRepairScriptPath()); }

private:
    std::wstring omodeFolder_;
};

} // namespace

std::unique_ptr<ISettingTools> CreateSystemSettingTools(const std::wstring& omodeFolder)
{
    return std::make_unique<SystemSettingTools>(omodeFolder);
}
