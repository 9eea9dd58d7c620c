/*
 * Decides whether the service announces a newer program or newer additional files, and builds the
 * updater command line for each case. Both command lines share one layout: the updater's name, the
 * product name, a version, the executable's file name, then the base address with an operation
 * appended and a trailing 1.
 */
#include "update_decision.h"

#include <cstdio>
#include <cstdlib>

const char kProgramVersion[] = "4.6";
const char kProductName[] = "Kavo";

// The program update is checked first, so with service softver "5.0" against 4.6 the answer is
// Program even when the additional files are newer as well.
UpdateKind DecideUpdate(const std::string& serviceSoftver, double storedOtherver, double serviceOtherver)
{
    if (std::atof(kProgramVersion) < std::atof(serviceSoftver.c_str())) return UpdateKind::Program;
    // Only a strictly higher service number counts, so equal versions give None.
    if (storedOtherver < serviceOtherver) return UpdateKind::OtherFiles;
    return UpdateKind::None;
}

namespace {

// Copies each char into a wchar_t unchanged, which is only right for plain ASCII text such as the
// fixed names above.
std::wstring Widen(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

} // namespace

std::wstring SoftUpdateCommandLine(const std::wstring& exeFileName, const std::wstring& baseAddress)
{
    return L"zelupdate.exe " + Widen(kProductName) + L" " + Widen(kProgramVersion) + L" " + exeFileName + L" " +
           baseAddress + L"&t=updateini 1";
}

std::wstring OtherUpdateCommandLine(double storedOtherver, const std::wstring& exeFileName,
                                    const std::wstring& baseAddress)
{
    char version[64];
    // "%f" always prints six decimals, so a stored otherver of 1.5 reaches the updater as
    // "1.500000".
    std::snprintf(version, sizeof version, "%f", storedOtherver);
    return L"zelupdate.exe " + Widen(kProductName) + L" " + Widen(version) + L" " + exeFileName + L" " + baseAddress +
           L"&t=otherini 1";
}
