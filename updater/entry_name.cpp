#include "entry_name.h"

namespace kavo::updater {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Windows strips trailing dots and spaces from path components, so ". ." or "..." can act as "..".
bool ClimbsOrVanishes(const std::string& component)
{
    if (component == ".") return false;
    for (char c : component) {
        if (c != '.' && c != ' ') return false;
    }
    return !component.empty();
}

bool IsSafeComponent(const std::string& component)
{
    for (unsigned char c : component) {
        if (c < 0x20 || c == ':') return false;
    }
    return !ClimbsOrVanishes(component);
}

} // namespace

EntryKind ClassifyEntryName(const std::string& name)
{
    if (name.empty() || IsSeparator(name.front())) return EntryKind::Refused;
    std::string component;
    for (char c : name) {
        if (!IsSeparator(c)) {
            component += c;
            continue;
        }
        // An empty component ("a//b") is harmless to Windows but never produced by a sound archiver.
        if (component.empty() || !IsSafeComponent(component)) return EntryKind::Refused;
        component.clear();
    }
    if (component.empty()) return EntryKind::Directory;
    return IsSafeComponent(component) ? EntryKind::File : EntryKind::Refused;
}

} // namespace kavo::updater
