/*
 * Splits the client's argument text at single spaces and keeps the first four tokens as updater
 * arguments, or nothing when fewer arrive.
 */
#include "command_line.h"

namespace kavo::updater {

std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    // Starts with one empty token, so empty text gives one token and parsing fails.
    std::vector<std::string> tokens(1);
    for (char c : text) {
        if (c == ' ')
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    return tokens;
}

std::optional<UpdaterArguments> ParseUpdaterArguments(const std::string& commandLineAfterProgram)
{
    const std::vector<std::string> tokens = SplitAtSpaces(commandLineAfterProgram);
    if (tokens.size() <= 3) return std::nullopt;
    return UpdaterArguments{tokens[0], tokens[1], tokens[2], tokens[3]};
}

} // namespace kavo::updater
