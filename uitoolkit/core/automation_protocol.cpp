/*
 * Escaping and tab-joining make each request or control one line, and splitting and unescaping
 * read it back. Controls travel as seven fields, and answers are framed by a status line and a
 * closing empty line.
 */
#include "automation_protocol.h"

#include "text_convert.h"

#include <cstdio>
#include <cstdlib>

namespace ZelUI {

std::string EscapeAutomationField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        // A backslash is doubled so that an escaped "\t" can never be taken for a backslash
        // followed by the letter t.
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string UnescapeAutomationField(const std::string& field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        // Any other escaped character stands for itself, which is how "\\" turns back into one
        // backslash.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string JoinAutomationFields(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        line += EscapeAutomationField(fields[i]);
    }
    return line;
}

std::vector<std::string> SplitAutomationFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string text = line;
    // Only one trailing carriage return is dropped, for lines that ended in CR LF.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        // Tabs inside fields were escaped, so every raw tab is a separator; an empty line still
        // gives one empty field.
        fields.push_back(
            UnescapeAutomationField(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::string FormatAutomationControl(const AutomationControl& c)
{
    char rect[96];
    std::snprintf(rect, sizeof rect, "%ld,%ld,%ld,%ld", c.left, c.top, c.right, c.bottom);
    // Seven fields in a fixed order; selected is "-" for controls without that state.
    return JoinAutomationFields({WideToUtf8(c.name), WideToUtf8(c.className), WideToUtf8(c.text), c.visible ? "1" : "0",
                                 c.enabled ? "1" : "0", c.selected < 0 ? "-" : (c.selected ? "1" : "0"), rect});
}

bool ParseAutomationControl(const std::string& line, AutomationControl& c)
{
    const std::vector<std::string> f = SplitAutomationFields(line);
    // Any other field count is rejected before c is touched; a bad rectangle fails later, after
    // the other fields have been set.
    if (f.size() != 7) return false;
    c.name = Utf8ToWide(f[0]);
    c.className = Utf8ToWide(f[1]);
    c.text = Utf8ToWide(f[2]);
    // Only the exact text "1" counts as true; anything besides "-" or "1" reads as not selected.
    c.visible = f[3] == "1";
    c.enabled = f[4] == "1";
    c.selected = f[5] == "-" ? -1 : (f[5] == "1" ? 1 : 0);
    return std::sscanf(f[6].c_str(), "%ld,%ld,%ld,%ld", &c.left, &c.top, &c.right, &c.bottom) == 4;
}

std::string FormatAutomationAnswer(const std::string& error, const std::vector<std::string>& lines)
{
    // The reason is escaped so that it stays on the status line. Data lines go in as given, so
    // callers pass lines that are already joined.
    std::string answer = error.empty() ? "OK\n" : "ERR " + EscapeAutomationField(error) + "\n";
    for (const std::string& line : lines) answer += line + "\n";
    // The last newline makes the closing empty line: no error and no data gives "OK\n\n".
    return answer + "\n";
}

} // namespace ZelUI
