/*
 * Checks how archive entry names are sorted into files, directories and refused names. Both slash
 * kinds separate, and a trailing separator marks a directory. Names are refused when empty,
 * absolute, carrying a drive or colon, climbing out with .., holding an empty segment or a tab, or
 * having a dots-and-space segment.
 */
#include "entry_name.h"

#include <gtest/gtest.h>

namespace kavo::updater {
namespace {

TEST(ClassifyEntryName, KeepsEntriesInsideTheFolder)
{
    const struct
    {
        const char* name;
        EntryKind kind;
    } kCases[] = {
        {"kavo.exe", EntryKind::File},
        {"sub/dir/file.txt", EntryKind::File},
        {"sub\\dir\\file.txt", EntryKind::File},
        {"skin/", EntryKind::Directory},
        {"skin\\img\\", EntryKind::Directory},
        {"./kavo.exe", EntryKind::File},
        {"a..b/c..", EntryKind::File},
        {".hidden", EntryKind::File},
        {"\xE5\x8D\x87\xE7\xBA\xA7.txt", EntryKind::File},
        {"", EntryKind::Refused},
        {"/etc/passwd", EntryKind::Refused},
        {"\\windows\\x.dll", EntryKind::Refused},
        {"C:/x.dll", EntryKind::Refused},
        {"C:x.dll", EntryKind::Refused},
        {"a/file.txt:stream", EntryKind::Refused},
        {"../x.dll", EntryKind::Refused},
        {"..\\x.dll", EntryKind::Refused},
        {"sub/../../x.dll", EntryKind::Refused},
        {"sub/..", EntryKind::Refused},
        {"sub/../", EntryKind::Refused},
        {"... /x.dll", EntryKind::Refused},
        {".. /x.dll", EntryKind::Refused},
        {"a//b", EntryKind::Refused},
        {"a/\tb", EntryKind::Refused},
    };
    // The name is streamed into the failure message, so a failing case shows which name broke.
    for (const auto& c : kCases) EXPECT_EQ(ClassifyEntryName(c.name), c.kind) << c.name;
}

} // namespace
} // namespace kavo::updater
