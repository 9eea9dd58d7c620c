/*
 * Splits a form body or query into name/value pairs kept in their order, and offers query
 * extraction, percent decoding and conversion of client text to UTF-8. Parse keeps values as sent,
 * without percent decoding.
 */
#include "form_fields.h"

#include "text_convert.h"

namespace kavo::server {

FormFields FormFields::Parse(std::string_view text)
{
    FormFields fields;
    while (!text.empty()) {
        const size_t end = text.find('&');
        // Empty pairs, as in "a=1&&b=2", are skipped. A pair without "=" gets an empty value, and
        // only the first "=" splits, so "a=b=c" gives a and "b=c".
        const std::string_view pair = text.substr(0, end);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                fields.pairs_.emplace_back(std::string(pair), std::string());
            else
                fields.pairs_.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return fields;
}

std::optional<std::string> FormFields::Get(std::string_view name) const
{
    // With duplicate names, the first pair wins.
    for (const auto& [key, value] : pairs_)
        if (key == name) return value;
    return std::nullopt;
}

std::string FormFields::GetOr(std::string_view name, std::string fallback) const
{
    return Get(name).value_or(std::move(fallback));
}

std::string ClientTextToUtf8(std::string_view text)
{
    // A round trip through UTF-16 changes exactly the texts that are not valid UTF-8.
    if (WideToUtf8(Utf8ToWide(text)) == text) return std::string(text);
    return AnsiToUtf8(text);
}

std::string_view QueryOf(std::string_view target)
{
    const size_t question = target.find('?');
    // Everything after the first "?", or empty when there is none.
    return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

std::string PercentDecode(std::string_view text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" not followed by two hex digits stays literal. "+" becomes a space while "%2B"
        // decodes to "+", so "a%2Bb+c" gives "a+b c".
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else if (text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace kavo::server
