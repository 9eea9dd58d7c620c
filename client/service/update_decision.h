// Whether the service announces a newer program or newer additional files, and the updater command lines
// the client starts for them. The client does not update itself: it starts "zelupdate.exe" beside it
// and ends. Versions are compared as atof reads them, so a version text that is no number counts as 0.
#pragma once

#include <string>

extern const char kProgramVersion[]; // "4.6"
extern const char kProductName[];    // "Kavo"

enum class UpdateKind { None, Program, OtherFiles };

// A newer program wins over newer additional files.
UpdateKind DecideUpdate(const std::string& serviceSoftver, double storedOtherver, double serviceOtherver);

// "zelupdate.exe Kavo 4.6 <exe> <base>&t=updateini 1"
std::wstring SoftUpdateCommandLine(const std::wstring& exeFileName, const std::wstring& baseAddress);
// "zelupdate.exe %s %f %s %s 1" with the product name, the stored otherver, the executable's file name and
// base + "&t=otherini".
std::wstring OtherUpdateCommandLine(double storedOtherver, const std::wstring& exeFileName,
                                    const std::wstring& baseAddress);
