// The markup reader on text and memory: the accepted syntax, each parse error with its location, entities,
// whitespace handling, the attribute index and the three encodings.
#include "markup.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZelUI;

namespace {

// One row of the syntax table. The location is checked as a prefix of the text where the parser
// stopped.
struct SyntaxCase
{
    const wchar_t* xml;
    const wchar_t* error;    // nullptr: parses
    const wchar_t* location; // start of the error location
};

// The first five rows parse and each later row fails with its message. For "<a>t<b/>tail</a>" the
// location starts at "tail", because text after a child element is rejected. Rows with a null
// location fail at the end of the input, so only their message is compared.
const SyntaxCase kSyntax[] = {
    {L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- skin -->\n<Window size=\"400,300\">"
     L"<!-- a comment - with dashes --><Button name=\"ok\" /></Window>",
     nullptr, nullptr},
    {L"<a/><b>x</b>", nullptr, nullptr},
    {L"<a b = \"1\"\tc=\"2\" ></ a >", nullptr, nullptr},
    {L"<ns:x_1/>", nullptr, nullptr},
    {L"   \r\n<!-- only a comment -->  ", nullptr, nullptr},
    {L"Window/>", L"Expected start tag", L"Window/>"},
    {L"<a>t<b/>tail</a>", L"Expected start tag", L"tail</a>"},
    {L"<a/>junk", L"Expected start tag", L"junk"},
    {L"<>", L"Error parsing element name", L">"},
    {L"< a/>", L"Error parsing element name", L" a/>"},
    {L"<a b=\"1\"", L"Expected start-tag closing", nullptr},
    {L"<a/ >", L"Expected start-tag closing", L"/ >"},
    {L"<a>text", L"Expected end-tag start", nullptr},
    {L"<a><b/>", L"Expected end-tag start", nullptr},
    {L"<a></b>", L"Unmatched closing tag", L"b>"},
    {L"<a><b></a>", L"Unmatched closing tag", L"a>"},
    {L"<abc></abd>", L"Unmatched closing tag", L"abd>"},
    {L"</a>", L"Unmatched closing tag", L"</a>"},
    {L"<a b>", L"Error while parsing attributes", L">"},
    {L"<a b c=\"1\"/>", L"Error while parsing attributes", L"c=\"1\"/>"},
    {L"<Window name='x'/>", L"Expected attribute value", L"'x'/>"},
    {L"<a b=1/>", L"Expected attribute value", L"1/>"},
    {L"<a b=\"open/>", L"Error while parsing attribute string", L"open/>"},
};

// A failed load must leave both the markup and its root invalid, not a partial tree.
TEST(Markup, SyntaxTable)
{
    for (const SyntaxCase& c : kSyntax) {
        CMarkup markup;
        const bool ok = markup.Load(c.xml);
        // The row number is the pointer difference from the start of the table.
        SCOPED_TRACE(testing::Message() << "xml #" << (&c - kSyntax));
        if (c.error == nullptr) {
            EXPECT_TRUE(ok) << markup.GetLastErrorMessage();
            EXPECT_TRUE(markup.IsValid());
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(markup.IsValid());
        EXPECT_FALSE(markup.GetRoot().IsValid());
        EXPECT_STREQ(markup.GetLastErrorMessage(), c.error);
        if (c.location != nullptr) {
            // rfind with start 0 matches only at position 0, so this is a prefix test.
            EXPECT_EQ(std::wstring(markup.GetLastErrorLocation()).rfind(c.location, 0), 0u)
                << "location: " << markup.GetLastErrorLocation();
        }
    }
}

// A node's value is the text before its first child ("head"), and the comment is skipped, so
// Font's sibling is Button. GetChild by name is case-sensitive. A second top-level element is
// reached as the root's sibling.
TEST(Markup, TreeShapeNamesValuesAndTopLevelSiblings)
{
    CMarkup good(L"<Window a=\"1\">head<Font name=\"宋体\"/><!--x--><Button/></Window><Second>text</Second>");
    ASSERT_TRUE(good.IsValid()) << good.GetLastErrorMessage();
    CMarkupNode root = good.GetRoot();
    EXPECT_STREQ(root.GetName(), L"Window");
    EXPECT_STREQ(root.GetValue(), L"head");
    EXPECT_FALSE(root.GetParent().IsValid());
    CMarkupNode font = root.GetChild();
    EXPECT_STREQ(font.GetName(), L"Font");
    EXPECT_STREQ(font.GetAttributeValue(L"name"), L"宋体");
    EXPECT_STREQ(font.GetValue(), L"");
    EXPECT_STREQ(font.GetParent().GetName(), L"Window");
    EXPECT_TRUE(font.HasSiblings());
    EXPECT_STREQ(font.GetSibling().GetName(), L"Button");
    EXPECT_FALSE(font.GetSibling().HasSiblings());
    EXPECT_STREQ(root.GetChild(L"Button").GetName(), L"Button");
    EXPECT_FALSE(root.GetChild(L"button").IsValid());
    CMarkupNode second = root.GetSibling();
    EXPECT_STREQ(second.GetName(), L"Second");
    EXPECT_STREQ(second.GetValue(), L"text");
    EXPECT_FALSE(second.HasChildren());
}

// Only lt, gt, amp, quot and apos are decoded. Here &copy;, &amp without its semicolon and the
// numeric &#65; stay literal, in attributes and in text alike.
TEST(Markup, EntitiesDecodeFiveNamesAndKeepOthers)
{
    CMarkup markup(L"<a v=\"&lt;b&gt;\" w=\"&amp;&quot;&apos; &copy; &amp &#65;\">x &lt; y &copy;</a>");
    ASSERT_TRUE(markup.IsValid()) << markup.GetLastErrorMessage();
    CMarkupNode root = markup.GetRoot();
    EXPECT_STREQ(root.GetAttributeValue(L"v"), L"<b>");
    EXPECT_STREQ(root.GetAttributeValue(L"w"), L"&\"' &copy; &amp &#65;");
    EXPECT_STREQ(root.GetValue(), L"x < y &copy;");
}

// Whitespace is preserved by default. With it off, a whitespace character that follows a space is
// dropped: "x   y" becomes "x y", but the tabs after "y" stay. Attribute values are never
// collapsed.
TEST(Markup, WhitespaceAfterASpaceIsDroppedOnlyWhenNotPreserved)
{
    const wchar_t* xml = L"<a v=\"p  q\">x   y\t\tz</a>";
    CMarkup preserved(xml);
    EXPECT_STREQ(preserved.GetRoot().GetValue(), L"x   y\t\tz");
    CMarkup collapsed;
    collapsed.SetPreserveWhitespace(false);
    ASSERT_TRUE(collapsed.Load(xml));
    EXPECT_STREQ(collapsed.GetRoot().GetValue(), L"x y\t\tz");
    EXPECT_STREQ(collapsed.GetRoot().GetAttributeValue(L"v"), L"p  q");
}

// Of the 71 attributes only the first 64 are indexed, so a65 and Name are absent and index 64
// reads as empty. Name lookup is exact: "A1" finds nothing.
TEST(Markup, AttributeIndexHoldsSixtyFourAndComparesExactly)
{
    std::wstring xml = L"<a";
    for (int i = 1; i <= 70; ++i) xml += L" a" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
    xml += L" Name=\"N\"/>";
    CMarkup markup(xml.c_str());
    CMarkupNode node = markup.GetRoot();
    EXPECT_EQ(node.GetAttributeCount(), 64);
    EXPECT_STREQ(node.GetAttributeName(63), L"a64");
    EXPECT_STREQ(node.GetAttributeValue(63), L"64");
    EXPECT_STREQ(node.GetAttributeValue(64), L"");
    EXPECT_FALSE(node.HasAttribute(L"a65"));
    EXPECT_FALSE(node.HasAttribute(L"Name"));
    EXPECT_STREQ(node.GetAttributeValue(L"A1"), L"");

    // The buffer size counts the terminator. "10" needs 3; with 2 the value is cut to "1" and the
    // call still returns true. Only a missing attribute returns false.
    wchar_t buffer[3];
    EXPECT_TRUE(node.GetAttributeValue(L"a10", buffer, 3));
    EXPECT_STREQ(buffer, L"10");
    EXPECT_TRUE(node.GetAttributeValue(L"a1", buffer, 2));
    EXPECT_STREQ(buffer, L"1");
    EXPECT_FALSE(node.GetAttributeValue(L"missing", buffer, 3));
}

// The stored error location is cut to 49 characters. The copying overloads fill at most size - 1
// characters plus a terminator: 9 gives "Expected" and 4 gives "'xx".
TEST(Markup, ErrorTextsAreBoundedAndCopiedIntoCallerBuffers)
{
    std::wstring xml = L"<a b='" + std::wstring(200, L'x') + L"'/>";
    CMarkup markup(xml.c_str());
    EXPECT_EQ(std::wstring(markup.GetLastErrorLocation()).size(), 49u);
    wchar_t message[9];
    markup.GetLastErrorMessage(message, 9);
    EXPECT_STREQ(message, L"Expected");
    wchar_t location[4];
    markup.GetLastErrorLocation(location, 4);
    EXPECT_STREQ(location, L"'xx");
}

// A failed Load discards the previous root, a successful one clears the last error, and Release
// leaves nothing valid.
TEST(Markup, LoadReleasesThePreviousDocument)
{
    CMarkup markup(L"<first/>");
    ASSERT_TRUE(markup.IsValid());
    EXPECT_FALSE(markup.Load(L"<broken"));
    EXPECT_FALSE(markup.GetRoot().IsValid());
    EXPECT_TRUE(markup.Load(L"<second/>"));
    EXPECT_STREQ(markup.GetRoot().GetName(), L"second");
    EXPECT_STREQ(markup.GetLastErrorMessage(), L"");
    markup.Release();
    EXPECT_FALSE(markup.IsValid());
}

// The encoding number is passed unchanged to LoadFromMem.
struct EncodingCase
{
    const char* name;
    std::string bytes;
    int encoding;
    const wchar_t* text; // the value of the root, or nullptr when the load must fail
};

// Rows with embedded NUL bytes are built with an explicit length, because a plain literal would
// stop at the first NUL. Encoding 1 needs a byte order mark in either order, and an odd final byte
// still yields the empty root. Every failing row reports "File is empty", including an unknown
// encoding.
TEST(Markup, ThreeEncodings)
{
    const EncodingCase cases[] = {
        {"utf8 plain", "<a>\xE4\xB8\xAD\xE6\x96\x87</a>", 0, L"中文"},
        {"utf8 with bom", "\xEF\xBB\xBF<a>\xE4\xB8\xAD</a>", 0, L"中"},
        {"utf16 le", std::string("\xFF\xFE<\0a\0>\0\x2D\x4E<\0/\0a\0>\0", 18), 1, L"中"},
        {"utf16 be", std::string("\xFE\xFF\0<\0a\0>\x4E\x2D\0<\0/\0a\0>", 18), 1, L"中"},
        {"utf16 without bom", std::string("<\0a\0/\0>\0", 8), 1, nullptr},
        {"utf16 odd trailing byte", std::string("\xFF\xFE<\0a\0/\0>\0\x01", 11), 1, L""},
        {"ansi gbk", "<a>\xD6\xD0\xCE\xC4</a>", 2, L"中文"},
        {"unknown encoding", "<a/>", 7, nullptr},
        {"empty", "", 0, nullptr},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMarkup markup;
        const bool ok =
            markup.LoadFromMem(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), c.encoding);
        if (c.text == nullptr) {
            EXPECT_FALSE(ok);
            EXPECT_STREQ(markup.GetLastErrorMessage(), L"File is empty");
            continue;
        }
        ASSERT_TRUE(ok) << markup.GetLastErrorMessage();
        EXPECT_STREQ(markup.GetRoot().GetValue(), c.text);
    }
}

} // namespace
