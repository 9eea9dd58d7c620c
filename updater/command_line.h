// The updater's command line: the client joins its arguments with single spaces and never quotes them,
// so splitting is plain and positional. Fewer than four tokens means the updater was not started by
// the client and must end silently.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kavo::updater {

struct UpdaterArguments
{
    std::string productName;      // caption text, converted to wide by the window
    std::string currentVersion;   // compared numerically with the description's VERSION
    std::string clientExecutable; // process to stop and program to start again
    std::string descriptionUrl;   // the first download
};

// Every space ends a token; two spaces in a row give an empty token. Quotes mean nothing.
std::vector<std::string> SplitAtSpaces(const std::string& text);

// Tokens 0-3 are kept; a fifth (the constant "1") and any later ones are ignored.
std::optional<UpdaterArguments> ParseUpdaterArguments(const std::string& commandLineAfterProgram);

} // namespace kavo::updater
