// Reading what the client sends. Request bodies and query strings are "&"-joined name=value pairs that
// are NOT percent-encoded: a value is taken byte for byte up to the next "&" (a "+" stays a "+"), and only
// the first "=" of a pair separates name from value, so "d=" can carry a JSON text.
//
// The client sends its texts in the Windows ANSI code page (GBK on a Chinese system), while the service
// keeps UTF-8. ClientTextToUtf8 accepts both: text that is valid UTF-8 is taken as it is, anything else
// is read as the ANSI code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavo::server {

class FormFields
{
public:
    static FormFields Parse(std::string_view text);
    // The first value of that name; nullopt when the name does not occur.
    std::optional<std::string> Get(std::string_view name) const;
    std::string GetOr(std::string_view name, std::string fallback = {}) const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

std::string ClientTextToUtf8(std::string_view text);

// A positive decimal id such as a session number; nullopt for anything else (sign, letters, overflow).
std::optional<long long> ParseId(std::string_view text);

// The query part of a request target ("/client.php?p=apipc&t=vpnlist" gives "p=apipc&t=vpnlist").
std::string_view QueryOf(std::string_view target);

// Percent-decoding for the one place that receives encoded text: the "u=" target of a promotion link.
std::string PercentDecode(std::string_view text);

} // namespace kavo::server
