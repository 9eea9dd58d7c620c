/*
 * Builds every data path from the executable's own folder: the module folder is the executable
 * path cut after its last separator, the data folder adds "data", and each file name is joined to
 * that with the platform separator.
 */
#include "client/shell/paths.h"

#include "client/shell/setting_store.h"
#include "file_system.h"

namespace {

std::wstring InDataFolder(const wchar_t* fileName) { return GetDataFolder() + PathSeparator() + fileName; }

} // namespace

std::wstring GetModuleFolder()
{
    const std::wstring exe = ExecutablePath();
    // Scans from the end for the last separator: "C:\app\x.exe" gives "C:\app\"; a path without
    // any separator gives empty, leaving the data paths relative.
    for (size_t i = exe.size(); i-- > 0;)
        if (IsPathSeparator(exe[i])) return exe.substr(0, i + 1);
    return {};
}

std::wstring GetDataFolder() { return GetModuleFolder() + L"data"; }

std::wstring GetConnLogPath() { return InDataFolder(L"conn.log"); }

std::wstring GetSettingsFilePath() { return InDataFolder(kSettingsFileName); }

std::wstring GetCatalogueDbPath() { return InDataFolder(L"info.db"); }

std::wstring GetProxyRecordPath() { return InDataFolder(L"proxy.record"); }

std::wstring GetRouteJournalPath() { return InDataFolder(L"routes.journal"); }

std::wstring GetHelperRecordPath() { return InDataFolder(L"helpers.record"); }

std::wstring GetRepairScriptPath() { return InDataFolder(L"open.cmd"); }
