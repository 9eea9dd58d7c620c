// The repair tools run real console programs (the certutil.exe and tapinstall.exe doubles) hidden and
// judge their output.
#include "win32/repair_tools_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// "<temp>\kavo_repair_N\omode" with certutil.exe in it and tapinstall.exe in both driver folders.
class ScratchOmode {
 public:
  ScratchOmode() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static int serial = 0;
    root_ = std::wstring(temp) + L"kavo_repair_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++serial);
    CreateDirectoryW(root_.c_str(), nullptr);
    CreateDirectoryW(Omode().c_str(), nullptr);
    CopyFileW((OwnFolder() + L"certutil.exe").c_str(), (Omode() + L"\\certutil.exe").c_str(), FALSE);
    for (const wchar_t* arch : {L"\\x64", L"\\x86"}) {
      CreateDirectoryW((Omode() + arch).c_str(), nullptr);
      CopyFileW((OwnFolder() + L"tapinstall.exe").c_str(), (Omode() + arch + L"\\tapinstall.exe").c_str(), FALSE);
    }
  }
  ~ScratchOmode() {
    for (const wchar_t* arch : {L"\\x64", L"\\x86"}) {
      for (const wchar_t* f : {L"\\tapinstall.exe", L"\\tapinstall_outcome.txt", L"\\tapinstall_calls.txt"})
        DeleteFileW((Omode() + arch + f).c_str());
      RemoveDirectoryW((Omode() + arch).c_str());
    }
    for (const wchar_t* f : {L"\\certutil.exe", L"\\certutil_outcome.txt", L"\\certutil_calls.txt"})
      DeleteFileW((Omode() + f).c_str());
    RemoveDirectoryW(Omode().c_str());
    RemoveDirectoryW(root_.c_str());
  }
  std::wstring Omode() const { return root_ + L"\\omode"; }
  void Outcome(const wchar_t* tool, const std::string& text) const {
    if (std::wstring(tool) == L"certutil") {
      std::ofstream((Omode() + L"\\certutil_outcome.txt").c_str(), std::ios::binary) << text;
      return;
    }
    for (const wchar_t* arch : {L"\\x64", L"\\x86"})
      std::ofstream((Omode() + arch + L"\\tapinstall_outcome.txt").c_str(), std::ios::binary) << text;
  }

 private:
  std::wstring root_;
};

TEST(RepairTools, JudgeTheToolsOutput) {
  struct Case {
    const wchar_t* tool;
    const char* output;
    int (*operation)(const std::wstring&);
    int expected;
  };
  const Case cases[] = {
      {L"certutil", "root\nSignature matches\nO=ordanetix, CN=Kavo\n", InstallRootCertificate, 1},
      {L"certutil", "CertUtil: -addstore command FAILED: DecodeFile\n", InstallRootCertificate, 0},
      {L"certutil", "", InstallRootCertificate, 1},
      {L"certutil", "anything\n", DeleteRootCertificate, 1},
      {L"tapinstall", "Device node created. Install is complete when drivers are installed...\n"
                      "Drivers installed successfully.\n", InstallAdapterDriver, 1},
      {L"tapinstall", "tapinstall.exe failed.\n", InstallAdapterDriver, 0},
      {L"tapinstall", "", InstallAdapterDriver, 0},
      {L"tapinstall", "No devices were removed.\n", RemoveAdapterDriver, 0},
      {L"tapinstall", "ROOT\\NET\\0000: Removed\n1 device(s) were removed.\n", RemoveAdapterDriver, 1},
  };
  for (const auto& c : cases) {
    ScratchOmode omode;
    omode.Outcome(c.tool, c.output);
    EXPECT_EQ(c.operation(omode.Omode()), c.expected) << c.output;
  }
  EXPECT_EQ(InstallRootCertificate(L"C:\\kavo-no-such-folder\\omode"), 0) << "the tool cannot start";
  EXPECT_EQ(InstallAdapterDriver(L"C:\\kavo-no-such-folder\\omode"), 0);
}

TEST(RepairTools, AdapterDnsRefusesInjectedTextWithoutRunningAnything) {
  EXPECT_EQ(SetAdapterDns(L"Ethernet\" & calc & \"", L"8.8.8.8"), 0);
  EXPECT_EQ(SetAdapterDns(L"Ethernet", L"8.8.8.8 & calc"), 0);
}

}  // namespace
