// The toolkit's zip reader on real archives written by minizip, and on damaged copies of them: every
// damage ends in one of the load errors, never a crash or an allocation of the declared size.
#include "zip_archive.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace ZelUI;

namespace {

// Read limit of 4 * 1024 * 1024 bytes, far above every entry here, so only damage or the explicit
// smaller limit can cause TooLarge.
const size_t kLimit = 4194304;

// Repeats numbered Button elements until the text reaches size, then trims it to exactly size
// bytes. The text compresses well, and the last element may be cut.
std::string Text(size_t size)
{
    std::string text;
    while (text.size() < size) text += "<Button name=\"b" + std::to_string(text.size()) + "\"/>\n";
    text.resize(size);
    return text;
}

// Offset of the central directory record of the named entry.
size_t DirectoryRecord(const std::string& zip, const std::string& name)
{
    // Visits each central directory signature. A record's name follows its 46-byte fixed part, so
    // a name match at at + 46 identifies the entry. Gives npos when no record carries the name.
    for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 1))
        if (zip.compare(at + 46, name.size(), name) == 0) return at;
    return std::string::npos;
}

// Writes value little-endian, the byte order of zip fields.
void Put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
uint32_t Get32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // Reads little-endian: it starts at the highest byte at + 3 and shifts each lower byte in.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(ZipArchive, ReadsDeflatedAndStoredEntriesIgnoringCase)
{
    const std::string big = Text(200000);
    // One deflated entry of 200000 bytes, one stored entry and one empty entry. Their mixed-case
    // names test lookup that ignores case and slash direction.
    const std::string zip = MakeZip({{"Skin/Main.xml", big}, {"img/Logo.PNG", "stored bytes", true}, {"e.xml", ""}});
    auto archive = ZipArchive::OpenMemory(zip.data(), zip.size());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->GetEntryCount(), 3);
    std::vector<unsigned char> bytes;
    const struct
    {
        const wchar_t* name;
        ZipArchive::Status status;
        std::string content;
    } cases[] = {
        {L"skin/main.xml", ZipArchive::Status::Ok, big},           {L"SKIN\\MAIN.XML", ZipArchive::Status::Ok, big},
        {L"img/logo.png", ZipArchive::Status::Ok, "stored bytes"}, {L"e.xml", ZipArchive::Status::Empty, ""},
        {L"main.xml", ZipArchive::Status::NotFound, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        // bytes is reused across cases. An expected content of "" therefore also checks that Empty
        // and NotFound leave it empty.
        EXPECT_EQ(archive->ReadEntry(c.name, kLimit, bytes), c.status);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
    }
    // A limit one byte below the entry's size already refuses it.
    EXPECT_EQ(archive->ReadEntry(L"skin/main.xml", big.size() - 1, bytes), ZipArchive::Status::TooLarge);
}

TEST(ZipArchive, ChineseEntryNamesInTheAnsiCodePage)
{
    // Matching needs the reader to convert the stored name from the ANSI code page. The requested
    // name also differs in case.
    const std::string zip = MakeZip({{"\xC6\xA4\xB7\xF4/a.xml", "<a/>"}}); // 皮肤 in GBK
    auto archive = ZipArchive::OpenMemory(zip.data(), zip.size());
    ASSERT_TRUE(archive);
    std::vector<unsigned char> bytes;
    EXPECT_EQ(archive->ReadEntry(L"皮肤/A.xml", kLimit, bytes), ZipArchive::Status::Ok);
}

TEST(ZipArchive, OpensFromFileAndRefusesWhatIsNoArchive)
{
    const std::string zip = MakeZip({{"a.xml", "<a/>"}});
    auto archive = ZipArchive::OpenFile(WriteScratchFile(L"file.zip", zip));
    ASSERT_TRUE(archive);
    std::vector<unsigned char> bytes;
    EXPECT_EQ(archive->ReadEntry(L"A.XML", kLimit, bytes), ZipArchive::Status::Ok);

    // A missing file, plain text, a cut end record, a ten-byte prefix and a null buffer must all
    // fail at open rather than at a later read.
    EXPECT_FALSE(ZipArchive::OpenFile(ScratchFolder() + L"absent.zip"));
    EXPECT_FALSE(ZipArchive::OpenFile(WriteScratchFile(L"text.zip", "not a zip at all, just text")));
    EXPECT_FALSE(ZipArchive::OpenMemory(zip.data(), zip.size() - 5)); // end record cut
    EXPECT_FALSE(ZipArchive::OpenMemory(zip.data(), 10));
    EXPECT_FALSE(ZipArchive::OpenMemory(nullptr, 0));
}

TEST(ZipArchive, DamagedArchivesEndInLoadErrors)
{
    const std::string original = Text(5000);
    const std::string zip = MakeZip({{"a.xml", original}, {"s.xml", "stored", true}});
    const size_t a = DirectoryRecord(zip, "a.xml");
    const size_t s = DirectoryRecord(zip, "s.xml");
    ASSERT_NE(a, std::string::npos);
    // Central directory fields of a.xml: uncompressed size at 24, compressed size at 20 and local
    // header offset at 42. The cases below also change the CRC at 16, the method at 10 and the
    // flag bits at 8.
    const uint32_t size = Get32(zip, a + 24);
    const uint32_t packed = Get32(zip, a + 20);
    const uint32_t local = Get32(zip, a + 42);
    const size_t data = local + 30 + 5; // local header plus the name, no extra field from minizip

    const struct
    {
        const char* what;
        std::function<void(std::string&)> damage;
        const wchar_t* entry;
        ZipArchive::Status status;
        size_t size;
    } cases[] = {
        {"huge declared size", [&](std::string& z) { Put32(z, a + 24, 0xFFFFFFF0u); }, L"a.xml",
         ZipArchive::Status::TooLarge, 0},
        {"declared size larger than the data", [&](std::string& z) { Put32(z, a + 24, size + 10); }, L"a.xml",
         ZipArchive::Status::InflateFailed, 0},
        {"declared size smaller: the declared size wins", [&](std::string& z) { Put32(z, a + 24, size - 10); },
         L"a.xml", ZipArchive::Status::Ok, size - 10},
        {"compressed size past the end", [&](std::string& z) { Put32(z, a + 20, 0x7FFFFFFF); }, L"a.xml",
         ZipArchive::Status::InflateFailed, 0},
        {"local header offset past the end", [&](std::string& z) { Put32(z, a + 42, 0x7FFFFFFF); }, L"a.xml",
         ZipArchive::Status::InflateFailed, 0},
        {"data that does not inflate", [&](std::string& z) { std::memset(&z[data], 0xFF, packed / 2); }, L"a.xml",
         ZipArchive::Status::InflateFailed, 0},
        {"checksum mismatch", [&](std::string& z) { Put32(z, a + 16, Get32(z, a + 16) ^ 1); }, L"a.xml",
         ZipArchive::Status::InflateFailed, 0},
        {"unknown method", [&](std::string& z) { z[a + 10] = 14; }, L"a.xml", ZipArchive::Status::InflateFailed, 0},
        {"encrypted flag", [&](std::string& z) { z[a + 8] |= 1; }, L"a.xml", ZipArchive::Status::InflateFailed, 0},
        {"stored size beyond its data", [&](std::string& z) { Put32(z, s + 24, 100); }, L"s.xml",
         ZipArchive::Status::InflateFailed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so no damage carries over into the next case.
        std::string damaged = zip;
        c.damage(damaged);
        auto archive = ZipArchive::OpenMemory(damaged.data(), damaged.size());
        // Every damage here hits one entry's record or data, so the archive still opens and the
        // error must show at ReadEntry.
        ASSERT_TRUE(archive);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(archive->ReadEntry(c.entry, kLimit, bytes), c.status);
        // Failed reads must leave bytes empty. In the smaller-size case exactly the declared count
        // comes back.
        EXPECT_EQ(bytes.size(), c.size);
        if (c.status == ZipArchive::Status::Ok) {
            // With a declared size of size - 10, the output is that many leading bytes of the
            // original text.
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), original.substr(0, c.size));
        }
    }
}

TEST(ZipArchive, BrokenDirectoryIsRefusedAtOpen)
{
    const std::string zip = MakeZip({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    // rfind finds the last end-of-directory signature. Its entry count is at 10, the directory
    // size at 12 and the directory offset at 16. Setting the high byte of a record's name length
    // (byte 29) to 0x7F makes the name at least 32512 bytes, past the directory.
    const size_t end = zip.rfind("PK\x05\x06");
    const struct
    {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"directory offset past the end", [&](std::string& z) { Put32(z, end + 16, 0x7FFFFFF0u); }},
        {"directory size past the end", [&](std::string& z) { Put32(z, end + 12, 0x7FFFFFF0u); }},
        {"more entries than the directory holds", [&](std::string& z) { z[end + 10] = 50; }},
        {"record signature", [&](std::string& z) { z[DirectoryRecord(z, "b.xml")] = 'X'; }},
        {"name length past the directory", [&](std::string& z) { z[DirectoryRecord(z, "b.xml") + 29] = 0x7F; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = zip;
        c.damage(damaged);
        // Each damage breaks the directory itself, so OpenMemory must refuse before any entry is
        // read.
        EXPECT_FALSE(ZipArchive::OpenMemory(damaged.data(), damaged.size()));
    }
}

TEST(ZipArchive, StatusMessages)
{
    // Ok has no message, so StatusMessage returns null for it.
    EXPECT_EQ(ZipArchive::StatusMessage(ZipArchive::Status::Ok), nullptr);
    EXPECT_STREQ(ZipArchive::StatusMessage(ZipArchive::Status::NotFound), L"Could not find ziped file");
    EXPECT_STREQ(ZipArchive::StatusMessage(ZipArchive::Status::Empty), L"File is empty");
    EXPECT_STREQ(ZipArchive::StatusMessage(ZipArchive::Status::TooLarge), L"File too large");
    EXPECT_STREQ(ZipArchive::StatusMessage(ZipArchive::Status::InflateFailed), L"Could not unzip file");
}

} // namespace
