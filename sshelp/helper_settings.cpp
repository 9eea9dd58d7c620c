/*
 * Turns the helper's "-s" argument into checked settings. EncipheredSettingsArgument picks out the
 * hexadecimal text, DecodeHelperSettings deciphers it, and ParseHelperSettings splits the plain
 * text at "?" and checks the twelve fields in order. The first field that fails returns a refusal
 * naming that field, with ok false. ok is true only when every field passes.
 */
#include "helper_settings.h"

#include "dialer_command_lines.h"

#include <charconv>

namespace {

constexpr size_t kFieldCount = 12;
constexpr int kLongestIdleSeconds = 86400;

std::vector<std::string_view> SplitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '?') {
            fields.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return fields;
}

// A whole decimal number between low and high, digits only.
bool ReadNumber(std::string_view text, long low, long high, long& value)
{
    // Nine digits at most keeps the value inside a 32-bit long. The sign test refuses "-0", which
    // from_chars would read as 0. Leading zeros pass, so "0080" reads as 80.
    if (text.empty() || text.size() > 9) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && text[0] != '-' && value >= low && value <= high;
}

bool IsDottedAddress(std::string_view text)
{
    int parts = 0;
    // One pass per dot-separated part, each 0 to 255. "1.2.3.4." fails on its empty last part, and
    // "1.2.3.4.5" reads five parts and fails the count.
    for (size_t start = 0; start <= text.size(); ++parts) {
        const size_t dot = std::min(text.find('.', start), text.size());
        long value;
        if (!ReadNumber(text.substr(start, dot - start), 0, 255, value)) return false;
        start = dot + 1;
    }
    return parts == 4;
}

HelperSettingsResult Refuse(std::string error)
{
    HelperSettingsResult result;
    result.error = std::move(error);
    return result;
}

} // namespace

std::string EncipheredSettingsArgument(const std::vector<std::string>& arguments)
{
    // The first "-s" wins. A "-s" that is the last argument has no value after it and gives the
    // empty text.
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "-s") return arguments[i + 1];
    return {};
}

HelperSettingsResult ParseHelperSettings(std::string_view text)
{
    const std::vector<std::string_view> fields = SplitFields(text);
    if (fields.size() != kFieldCount)
        return Refuse("settings have " + std::to_string(fields.size()) + " fields, not " + std::to_string(kFieldCount));
    HelperSettings settings;
    long number = 0;
    if (!IsSafeNodeHost(fields[0])) return Refuse("server host is not a host name or address");
    settings.serverHost = fields[0];
    if (!ReadNumber(fields[1], 1, 65535, number)) return Refuse("server port is not 1 to 65535");
    settings.serverPort = static_cast<uint16_t>(number);
    if (!IsDottedAddress(fields[2])) return Refuse("local address is not a dotted IPv4 address");
    settings.localAddress = fields[2];
    if (!ReadNumber(fields[3], 0, 65535, number)) return Refuse("local port is not 0 to 65535");
    settings.localPort = static_cast<uint16_t>(number);
    if (fields[4].empty()) return Refuse("password is empty");
    settings.password = fields[4];
    const auto cipher = FindSsCipher(fields[5]);
    if (!cipher) return Refuse("cipher is not one of aes-256-cfb, aes-256-gcm, chacha20-ietf-poly1305");
    settings.cipherName = fields[5];
    settings.cipher = *cipher;
    if (!ReadNumber(fields[6], 1, kLongestIdleSeconds, number)) return Refuse("time-out is not 1 to 86400 seconds");
    settings.idleSeconds = static_cast<int>(number);
    // Fields 7 to 11 are the flags. Only exactly "0" or "1" passes, and the message counts flags
    // from 1.
    for (size_t i = 0; i < settings.flags.size(); ++i) {
        if (fields[7 + i] != "0" && fields[7 + i] != "1")
            return Refuse("flag " + std::to_string(i + 1) + " is not 0 or 1");
        settings.flags[i] = fields[7 + i] == "1";
    }
    HelperSettingsResult result;
    result.ok = true;
    result.settings = std::move(settings);
    return result;
}

HelperSettingsResult DecodeHelperSettings(std::string_view hex)
{
    const auto plain = DecipherSsConfig(hex);
    if (!plain) return Refuse("settings are not whole blocks of lower-case hexadecimal");
    return ParseHelperSettings(*plain);
}
