/*
 * Implements the settings test doubles. FakeSettingsOwner builds its tunnel manager over scripted
 * dialers and a fake net API, with a route callback that returns an empty list and a string
 * callback that does nothing. DnsRecordingTools passes every call to the system tools except the
 * DNS change, which it turns into a recorded command line. OmodeDoubles copies the built certutil
 * and tapinstall doubles into the omode folder and its x64 and x86 subfolders. Tests set a tool's
 * next output with Outcome and check its _calls.txt file with WasRun, and the destructor deletes
 * the files and folders.
 */
#include "settings_test_doubles.h"

#include <fstream>

#include "client/shell/paths.h"
#include "repair_rules.h"

FakeSettingsOwner::FakeSettingsOwner()
    : manager_(std::make_unique<CTunnelMgr>(
          tunnelOwner_, TunnelDialers{ras_, openVpn_, shadowsocks_}, net_,
          [](int) { return std::vector<_routelist>{}; }, [](const std::wstring&) {}))
{}

DnsRecordingTools::DnsRecordingTools(const std::wstring& omodeFolder) : system_(CreateSystemSettingTools(omodeFolder))
{}

int DnsRecordingTools::SetAdapterDns(const std::wstring& adapterName, const std::wstring& dns)
{
    const auto command = AdapterDnsCommandLine(adapterName, dns);
    // A refused change is recorded as "" so that dnsCommands keeps exactly one entry per call. The
    // result is 1 only when a command line was built.
    dnsCommands.push_back(command.value_or(L""));
    return command ? 1 : 0;
}

namespace {
const wchar_t* const kDriverFolders[] = {L"\\x64", L"\\x86"};
}

OmodeDoubles::OmodeDoubles()
{
    CreateDirectoryW(Folder().c_str(), nullptr);
    // The doubles are taken from the folder one level above the program's own folder.
    const std::wstring built = GetModuleFolder() + L"..\\";
    // FALSE lets a copy left behind by an earlier run be overwritten.
    CopyFileW((built + L"certutil.exe").c_str(), (Folder() + L"\\certutil.exe").c_str(), FALSE);
    for (const wchar_t* arch : kDriverFolders) {
        CreateDirectoryW((Folder() + arch).c_str(), nullptr);
        // tapinstall goes into both architecture folders, because ToolFolders reports both of them
        // to Outcome, WasRun and the destructor.
        CopyFileW((built + L"tapinstall.exe").c_str(), (Folder() + arch + L"\\tapinstall.exe").c_str(), FALSE);
    }
}

OmodeDoubles::~OmodeDoubles()
{
    for (const std::wstring& tool : {std::wstring(L"certutil"), std::wstring(L"tapinstall")}) {
        for (const std::wstring& folder : ToolFolders(tool)) {
            for (const wchar_t* suffix : {L".exe", L"_outcome.txt", L"_calls.txt"})
                DeleteFileW((folder + L"\\" + tool + suffix).c_str());
        }
    }
    for (const wchar_t* arch : kDriverFolders) RemoveDirectoryW((Folder() + arch).c_str());
    // RemoveDirectoryW removes only empty folders, so the loops above must first delete every file
    // that a double or Outcome could leave.
    RemoveDirectoryW(Folder().c_str());
}

std::wstring OmodeDoubles::Folder() const { return GetModuleFolder() + L"omode"; }

std::vector<std::wstring> OmodeDoubles::ToolFolders(const std::wstring& tool) const
{
    if (tool == L"certutil") return {Folder()};
    // Any tool name other than "certutil" maps to the two driver folders.
    return {Folder() + kDriverFolders[0], Folder() + kDriverFolders[1]};
}

void OmodeDoubles::Outcome(const std::wstring& tool, const std::string& text) const
{
    for (const std::wstring& folder : ToolFolders(tool)) {
        std::ofstream((folder + L"\\" + tool + L"_outcome.txt").c_str(), std::ios::binary) << text;
        // Deleting the calls file resets WasRun, so it reports only runs that happen after this
        // Outcome.
        DeleteFileW((folder + L"\\" + tool + L"_calls.txt").c_str());
    }
}

bool OmodeDoubles::WasRun(const std::wstring& tool) const
{
    for (const std::wstring& folder : ToolFolders(tool)) {
        // The tool counts as run if the calls file exists in any of its folders.
        if (GetFileAttributesW((folder + L"\\" + tool + L"_calls.txt").c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    }
    return false;
}
