// The status lines the manager, the route manager and the system dialer write to the connection log.
// Users read these texts and support staff search logs for them, so they are kept word for word.
#pragma once

#include <cstdint>
#include <string>

namespace tunnel_texts {

// Connection monitor: the tunnel went away while the client believed it was up.
extern const wchar_t kUnexpectedDrop[];
// A "domain" route entry whose name did not resolve; the entry is skipped.
std::wstring DomainNotResolved(const std::string& name);
// A route entry with an address or mask that is not a dotted IPv4 text, or a mask with holes.
std::wstring RouteEntryRejected(const std::string& address, const std::string& mask);

// System dialer.
extern const wchar_t kDialTimedOut[];
extern const wchar_t kLineClosed[];
extern const wchar_t kLeftOverLineEnded[]; // start-up: a connection or entry of an earlier run was removed
// The state texts of a dial; empty for states that are not reported.
std::wstring RasStateText(uint32_t state);
// Error 749 gets its own text: the node host is not a usable destination.
std::wstring RasErrorLine(uint32_t code, const std::wstring& systemText);

} // namespace tunnel_texts
