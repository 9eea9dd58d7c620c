// What the settings window tests put around the window: an owner with a tunnel manager over the tunnel's
// test doubles, an adapter list the test writes, tools that run the real repair tools but only record the
// DNS command, and the certutil.exe and tapinstall.exe doubles in the program's omode folder (message
// boxes are answered by the shared MessageBoxAnswerer).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "client/settings/network_adapters.h"
#include "client/settings/setting_tools.h"
#include "client/settings/win32/setting_wnd.h"
#include "fake_net_api.h"
#include "message_boxes.h"
#include "recording_owner.h"
#include "scripted_dialer.h"
#include "tunnel_mgr.h"

class FakeSettingsOwner : public ISettingsOwner
{
public:
    FakeSettingsOwner();
    CTunnelMgr& Tunnels() override { return *manager_; }
    bool Ikev2Capable() const override { return ikev2Capable; }

    bool ikev2Capable = true;

private:
    FakeNetApi net_;
    RecordingOwner tunnelOwner_;
    ScriptedDialer ras_{{}, false, L""};
    ScriptedDialer openVpn_{{}, true, L""};
    ScriptedDialer shadowsocks_{{}, true, L""};
    std::unique_ptr<CTunnelMgr> manager_;
};

class FakeAdapterDirectory : public IAdapterDirectory
{
public:
    std::vector<NetworkAdapter> Adapters() override { return adapters; }
    std::vector<NetworkAdapter> adapters;
};

// The system's tools in `omodeFolder`, except that a DNS change is only recorded: the netsh line the tools
// would run, or nothing when they would refuse it.
class DnsRecordingTools : public ISettingTools
{
public:
    explicit DnsRecordingTools(const std::wstring& omodeFolder);
    int InstallAdapterDriver() override { return system_->InstallAdapterDriver(); }
    int RemoveAdapterDriver() override { return system_->RemoveAdapterDriver(); }
    int InstallRootCertificate() override { return system_->InstallRootCertificate(); }
    int DeleteRootCertificate() override { return system_->DeleteRootCertificate(); }
    int SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns) override;
    L2tpRepair RepairL2tp() override { return system_->RepairL2tp(); }
    bool RepairServices() override { return system_->RepairServices(); }

    std::vector<std::wstring> dnsCommands; // one per call; "" for a refused one

private:
    std::unique_ptr<ISettingTools> system_;
};

// The program folder's "omode" with the doubles copied in from the build folder; removed again at the end.
class OmodeDoubles
{
public:
    OmodeDoubles();
    ~OmodeDoubles();
    std::wstring Folder() const;
    // What the next run of "certutil" or "tapinstall" prints.
    void Outcome(const std::wstring& tool, const std::string& text) const;
    // Whether the tool was started since the last Outcome call for it.
    bool WasRun(const std::wstring& tool) const;

private:
    std::vector<std::wstring> ToolFolders(const std::wstring& tool) const;
};
