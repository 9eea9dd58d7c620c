// The repair tools behind the settings window's buttons, as one narrow interface: the system binding runs
// the tunnel's repair tools in the OpenVPN dialer's folder; tests bind their own where a real run is not
// wanted (a netsh command that would change the machine's DNS).
#pragma once

#include <memory>
#include <string>

#include "repair_rules.h"

class ISettingTools
{
public:
    virtual ~ISettingTools() = default;
    // 1 for success, 0 for failure, as the tools answer.
    virtual int InstallAdapterDriver() = 0;
    virtual int RemoveAdapterDriver() = 0;
    virtual int InstallRootCertificate() = 0;
    virtual int DeleteRootCertificate() = 0;
    virtual int SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns) = 0;
    virtual L2tpRepair RepairL2tp() = 0;
    // Writes the service repair script and opens it in a console; false when either failed.
    virtual bool RepairServices() = 0;
};

// omodeFolder: the client's folder followed by "omode", where the tools and their files lie.
std::unique_ptr<ISettingTools> CreateSystemSettingTools(const std::wstring& omodeFolder);
