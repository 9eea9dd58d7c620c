// The line protocol of the automation channel, shared by the toolkit's server and the test drivers that
// speak to it. A request is one line of tab-separated fields (command first); an answer is "OK" or
// "ERR <reason>" on its first line, then data lines, then an empty line. Fields are UTF-8 with tab, line
// feed, carriage return and backslash escaped as \t \n \r \\ so any control text fits on one line.
#pragma once

#include <string>
#include <vector>

namespace ZelUI {

std::string EscapeAutomationField(const std::string& field);
std::string UnescapeAutomationField(const std::string& field);
std::string JoinAutomationFields(const std::vector<std::string>& fields);
std::vector<std::string> SplitAutomationFields(const std::string& line);

// One named control as the "controls" command lists it.
struct AutomationControl
{
    std::wstring name;
    std::wstring className;
    std::wstring text;
    bool visible = false;
    bool enabled = false;
    int selected = -1; // 1 or 0 for controls with a selected state, -1 for the others
    long left = 0, top = 0, right = 0, bottom = 0;
};

std::string FormatAutomationControl(const AutomationControl& control);
bool ParseAutomationControl(const std::string& line, AutomationControl& control);

// The answer text: "OK" or "ERR <reason>", the data lines, and the closing empty line.
std::string FormatAutomationAnswer(const std::string& error, const std::vector<std::string>& lines);

} // namespace ZelUI
