/*
 * Builds the proxy auto-configuration script for one route list as JavaScript text. An empty list
 * gives a script that sends every host to the HTTP proxy on 127.0.0.1. Otherwise PacScript writes
 * the usable entries into two arrays that FindProxyForURL checks.
 */
#include "pac_script.h"

namespace {

std::string DottedAddress(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

// Domain names go into a JavaScript string: keep only the characters a host name can have.
bool IsPlainDomain(const std::string& domain)
{
    // Only letters, digits, dots and hyphens are kept, so no quote or backslash can end the
    // JavaScript string early.
    if (domain.empty()) return false;
    for (char c : domain)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return false;
    return true;
}

} // namespace

std::string PacScript(const std::vector<RouteEntry>& entries, uint16_t httpPort)
{
    const std::string proxy = "PROXY 127.0.0.1:" + std::to_string(httpPort);
    if (entries.empty()) return "function FindProxyForURL(url, host) {\n  return \"" + proxy + "\";\n}\n";
    std::string domains, ranges;
    // Unusable entries are dropped. When all of them are dropped the list was still not empty, so
    // the script is built anyway and every host goes DIRECT.
    for (const RouteEntry& entry : entries) {
        if (entry.kind == RouteEntry::Kind::Domain && IsPlainDomain(entry.domain))
            domains += "  \"" + entry.domain + "\",\n";
        else if (entry.kind == RouteEntry::Kind::Range && entry.first <= entry.last)
            ranges += "  [\"" + DottedAddress(entry.first) + "\", \"" + DottedAddress(entry.last) + "\"],\n";
    }
    return "var proxy = \"" + proxy + "\";\nvar domains = [\n" + domains + "];\nvar ranges = [\n" + ranges +
           "];\n"
           "function addressNumber(text) {\n"
           "  var parts = text.split(\".\");\n"
           "  return ((parts[0] * 256 + +parts[1]) * 256 + +parts[2]) * 256 + +parts[3];\n"
           "}\n"
           "function FindProxyForURL(url, host) {\n"
           "  host = host.toLowerCase();\n"
           "  for (var i = 0; i < domains.length; i++) {\n"
           "    var d = domains[i].toLowerCase();\n"
           "    if (host == d || dnsDomainIs(host, \".\" + d)) return proxy;\n"
           "  }\n"
           "  if (ranges.length == 0) return \"DIRECT\";\n"
           "  var ip = /^\\d+\\.\\d+\\.\\d+\\.\\d+$/.test(host) ? host : dnsResolve(host);\n"
           "  if (!ip || ip.indexOf(\":\") >= 0) return \"DIRECT\";\n"
           "  var n = addressNumber(ip);\n"
           "  for (var j = 0; j < ranges.length; j++)\n"
           "    if (n >= addressNumber(ranges[j][0]) && n <= addressNumber(ranges[j][1])) return proxy;\n"
           "  return \"DIRECT\";\n"
           "}\n";
}
