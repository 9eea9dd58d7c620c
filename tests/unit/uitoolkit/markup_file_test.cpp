// Loading skins from files and from the resource zip: the lookup rules, the load error messages and the
// size limit, which holds at exactly 4,194,304 bytes.
#include "markup.h"
#include "resource_settings.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

// ResourceSettings is one shared instance, so Term runs before and after every test to keep a zip
// or path set by one test from reaching the next. SetUp also points the resource path at the
// scratch folder, which is where the plain names given to LoadFromFile are looked up.
class MarkupFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ResourceSettings::Instance().Term();
        ResourceSettings::Instance().SetResourcePath(ScratchFolder().c_str());
    }
    void TearDown() override { ResourceSettings::Instance().Term(); }
};

// Builds a document of exactly size bytes. "<a>" takes 3 and "</a>" takes 4, so size - 7 filler
// characters go between them: 4194304 gives 4194297 x's. The size must be at least 7.
std::string DocumentOfSize(size_t size)
{
    std::string text = "<a>";
    text.append(size - 7, 'x');
    return text + "</a>";
}

// A file of exactly 4,194,304 bytes still loads, and one byte more is refused. Each kind of
// failure reports its own message.
TEST_F(MarkupFile, FileErrorsAndTheSizeBoundary)
{
    WriteScratchFile(L"exact.xml", DocumentOfSize(4194304));
    WriteScratchFile(L"over.xml", DocumentOfSize(4194305));
    WriteScratchFile(L"empty.xml", "");
    WriteScratchFile(L"bad.xml", "<a>");
    // A null error means the load must succeed and leave the error message empty.
    struct Case
    {
        const wchar_t* name;
        const wchar_t* error;
    } cases[] = {
        {L"exact.xml", nullptr},
        {L"over.xml", L"File too large"},
        {L"empty.xml", L"File is empty"},
        {L"missing.xml", L"Error opening file"},
        {L"bad.xml", L"Expected end-tag start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        CMarkup markup;
        EXPECT_EQ(markup.LoadFromFile(c.name), c.error == nullptr);
        EXPECT_STREQ(markup.GetLastErrorMessage(), c.error ? c.error : L"");
    }
}

// The resource path now names a folder that does not exist, so the plain name fails. With the
// third argument true, the full path returned by WriteScratchFile opens as it is.
TEST_F(MarkupFile, FullPathFlagOpensTheNameAsGiven)
{
    const std::wstring path = WriteScratchFile(L"full.xml", "<full/>");
    ResourceSettings::Instance().SetResourcePath(L"/nonexistent-folder");
    CMarkup markup;
    EXPECT_FALSE(markup.LoadFromFile(L"full.xml"));
    EXPECT_TRUE(markup.LoadFromFile(path.c_str(), 0, true));
    EXPECT_STREQ(markup.GetRoot().GetName(), L"full");
}

// The zip entry is stored as "Login/Main.XML" but is found as "login\\main.xml", so the lookup
// ignores case and treats both separators alike.
TEST_F(MarkupFile, ResourceZipByNameCachedOrNotFindsEntriesIgnoringCase)
{
    WriteScratchFile(L"skin.zip", MakeZip({{"Login/Main.XML", "<Window caption=\"0,0,0,30\"/>"},
                                           {"stored.xml", "<Stored/>", true},
                                           {"empty.xml", ""}}));
    // The same checks run with the zip opened for each load and with it held open. The handle is
    // non-null only in the cached mode.
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "opened per load");
        ResourceSettings::Instance().SetResourceZip(L"skin.zip", cached);
        EXPECT_EQ(ResourceSettings::Instance().GetResourceZipHandle() != nullptr, cached);
        CMarkup markup;
        ASSERT_TRUE(markup.LoadFromFile(L"login\\main.xml")) << markup.GetLastErrorMessage();
        EXPECT_STREQ(markup.GetRoot().GetAttributeValue(L"caption"), L"0,0,0,30");
        ASSERT_TRUE(markup.LoadFromFile(L"STORED.xml")) << markup.GetLastErrorMessage();
        EXPECT_FALSE(markup.LoadFromFile(L"nothere.xml"));
        EXPECT_STREQ(markup.GetLastErrorMessage(), L"Could not find ziped file");
        EXPECT_FALSE(markup.LoadFromFile(L"empty.xml"));
        EXPECT_STREQ(markup.GetLastErrorMessage(), L"File is empty");
    }
    // A zip name that does not exist fails at opening the zip, before any entry is looked up.
    ResourceSettings::Instance().SetResourceZip(L"absent.zip", false);
    CMarkup markup;
    EXPECT_FALSE(markup.LoadFromFile(L"login/main.xml"));
    EXPECT_STREQ(markup.GetLastErrorMessage(), L"Error opening zip file");
}

// The second memory zip is ignored while the first is set. Only a zip set by name replaces the
// first, as the empty name below does.
TEST_F(MarkupFile, FirstMemoryZipStaysUntilAZipIsSetByName)
{
    const std::string first = MakeZip({{"a.xml", "<First/>"}});
    const std::string second = MakeZip({{"a.xml", "<Second/>"}});
    ResourceSettings& settings = ResourceSettings::Instance();
    settings.SetResourceZip(first.data(), first.size());
    settings.SetResourceZip(second.data(), second.size());
    EXPECT_EQ(settings.GetResourceZip(), L"membuffer");
    EXPECT_TRUE(settings.IsCachedResourceZip());
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromFile(L"a.xml"));
    EXPECT_STREQ(markup.GetRoot().GetName(), L"First");

    // Setting the empty name clears the held memory zip, so the next memory buffer takes effect.
    settings.SetResourceZip(L"", false);
    settings.SetResourceZip(second.data(), second.size());
    ASSERT_TRUE(markup.LoadFromFile(L"a.xml"));
    EXPECT_STREQ(markup.GetRoot().GetName(), L"Second");
}

// A separator is appended only when the path lacks one. A trailing backslash or slash is kept as
// it is, and an empty path stays empty.
TEST_F(MarkupFile, ResourcePathGetsASeparator)
{
    ResourceSettings& settings = ResourceSettings::Instance();
    const struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {{L"C:\\skin", L"C:\\skin\\"}, {L"C:\\skin\\", L"C:\\skin\\"}, {L"skin/", L"skin/"}, {L"", L""}};
    for (const auto& c : cases) {
        settings.SetResourcePath(c.in);
        EXPECT_EQ(settings.GetResourcePath(), c.out);
    }
}

} // namespace
