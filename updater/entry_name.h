// Zip entry names come from a downloaded package and are written relative to the install folder.
// A name that is absolute, carries a drive or stream colon, or climbs with ".." could write anywhere
// the user can, so such entries are refused before anything is opened.
#pragma once
#include <string>

namespace kavo::updater {

enum class EntryKind { File, Directory, Refused };

// "/" and "\\" both separate; a name ending in a separator is a directory entry.
EntryKind ClassifyEntryName(const std::string& name);

} // namespace kavo::updater
