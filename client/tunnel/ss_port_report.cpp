/*
 * Reads the helper's port and traffic figures out of INI text. ForEachKeyIn walks the text line by
 * line, tracks whether the latest section header names the wanted section, and hands each
 * key=value pair in that section to a callback. ParseSsPortReport and ParseSsTraffic keep only the
 * first occurrence of each key they want, matching names case-insensitively. PortValue and
 * CountValue turn the values into numbers, so absent or damaged values stay 0.
 */
#include "ss_port_report.h"

#include <cctype>
#include <string>

namespace {

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // The last search cannot fail once first found a non-blank; "  ab \r" gives first 2, last 3,
    // so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Leading decimal digits; a port outside 1..65535 is no port.
int PortValue(std::string_view value)
{
    long number = 0;
    size_t i = 0;
    // The loop stops once the number passes 65535, so it cannot overflow: "700000" stops at 70000
    // and yields 0, while "8080x" yields 8080.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9' && number <= 65535; ++i)
        number = number * 10 + (value[i] - '0');
    return number >= 1 && number <= 65535 ? static_cast<int>(number) : 0;
}

// Calls take(key, value) for each line of the named section, in file order.
template <typename Take>
void ForEachKeyIn(std::string_view iniText, std::string_view section, Take take)
{
    bool inSection = false;
    while (!iniText.empty()) {
        const size_t feed = iniText.find('\n');
        const std::string_view line = Trim(iniText.substr(0, feed));
        iniText = feed == std::string_view::npos ? std::string_view() : iniText.substr(feed + 1);
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            // A header without ']' also leaves the section. The name is trimmed and compared
            // case-insensitively, so "[ SuccLocalPort ]" matches.
            inSection = close != std::string_view::npos && EqualsIgnoringCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        // Blank lines and other lines without '=' are ignored even inside the section.
        const size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos)
            take(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
}

// Leading decimal digits, at most 18 of them; none reads as 0.
int64_t CountValue(std::string_view value)
{
    int64_t number = 0;
    // Eighteen digits stay below the int64_t limit, so a longer figure reads as its first 18
    // digits rather than overflowing.
    for (size_t i = 0; i < value.size() && i < 18 && value[i] >= '0' && value[i] <= '9'; ++i)
        number = number * 10 + (value[i] - '0');
    return number;
}

} // namespace

SsPorts ParseSsPortReport(std::string_view iniText)
{
    SsPorts ports;
    bool seen[3] = {false, false, false};
    int* const targets[3] = {&ports.pac, &ports.socks, &ports.http};
    const char* const names[3] = {"pac", "socks", "http"};
    // Every key is checked against all three names, so a section may list them in any order.
    ForEachKeyIn(iniText, "succlocalport", [&](std::string_view key, std::string_view value) {
        for (int k = 0; k < 3; ++k) {
            // The profile reader takes the first of repeated keys.
            if (seen[k] || !EqualsIgnoringCase(key, names[k])) continue;
            seen[k] = true;
            *targets[k] = PortValue(value);
        }
    });
    return ports;
}

SsTraffic ParseSsTraffic(std::string_view iniText)
{
    SsTraffic traffic;
    bool seenSent = false, seenReceived = false;
    ForEachKeyIn(iniText, "traffic", [&](std::string_view key, std::string_view value) {
        // The comma operator sets the flag and the value together, only for the first matching
        // key.
        if (!seenSent && EqualsIgnoringCase(key, "sent")) seenSent = true, traffic.sent = CountValue(value);
        if (!seenReceived && EqualsIgnoringCase(key, "received"))
            seenReceived = true, traffic.received = CountValue(value);
    });
    return traffic;
}
