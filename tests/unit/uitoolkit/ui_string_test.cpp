// CUIString across the inline/heap boundary, and the small containers' edge behaviour.
#include "std_ptr_array.h"
#include "std_string_ptr_map.h"
#include "std_val_array.h"
#include "ui_string.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZelUI;

namespace {

TEST(UIString, ShortAndLongTextsBehaveAlike)
{
    // Lengths 63 and 64 put the text on each side of the inline/heap boundary. Appending one
    // character then moves a 63-character text across it.
    for (int length : {0, 1, 62, 63, 64, 500}) {
        SCOPED_TRACE(length);
        const std::wstring text(length, L'字');
        CUIString s(text.c_str());
        EXPECT_EQ(s.GetLength(), length);
        CUIString copy = s;
        copy += L"尾";
        EXPECT_EQ(std::wstring(copy.GetData()), text + L"尾");
        // Left(length) cuts the appended character off again, so the copy must equal the original
        // text.
        copy = copy.Left(length);
        EXPECT_TRUE(copy == text.c_str());
        copy = copy; // self-assignment keeps the text
        EXPECT_EQ(copy.GetLength(), length);
    }
}

TEST(UIString, PiecesFindAndCase)
{
    CUIString s(L"Hello, World", 5);
    EXPECT_STREQ(s, L"Hello");
    s = L"abcabc";
    EXPECT_EQ(s.Find(L"ca"), 2);
    EXPECT_EQ(s.Find(L'c', 3), 5);
    EXPECT_EQ(s.Find(L"x"), -1);
    // A start index past the end finds nothing instead of failing.
    EXPECT_EQ(s.Find(L'a', 99), -1);
    EXPECT_EQ(s.ReverseFind(L'b'), 4);
    EXPECT_STREQ(s.Mid(1, 2), L"bc");
    EXPECT_STREQ(s.Mid(4), L"bc");
    EXPECT_STREQ(s.Mid(10), L"");
    EXPECT_STREQ(s.Right(2), L"bc");
    EXPECT_STREQ(s.Left(99), L"abcabc");
    EXPECT_EQ(s[0], L'a');
    // Indexing at the length yields the terminating zero.
    EXPECT_EQ(s[6], L'\0');
    // The right side is built from s and then assigned back to s, so the assignment must not lose
    // the text it came from.
    s = s.Mid(3); // assigning a part of itself
    EXPECT_STREQ(s, L"abc");
    s = L"MiXeD";
    s.MakeLower();
    EXPECT_STREQ(s, L"mixed");
    EXPECT_EQ(s.CompareNoCase(L"MIXED"), 0);
    // Replace returns how many replacements it made: one x in "mixed".
    EXPECT_EQ(s.Replace(L"x", L"XX"), 1);
    EXPECT_STREQ(s, L"miXXed");
    EXPECT_TRUE(s != L"mixed");
}

// Format grows to any length: 2 digits + 1 dash + 300 = 303. SmallFormat cuts long output to at
// most 63 characters but still formats short text exactly.
TEST(UIString, FormatHasNoLengthLimitAndSmallFormatKeepsSixtyThree)
{
    const std::wstring long_text(300, L'x');
    CUIString s;
    s.Format(L"%d-%ls", 42, long_text.c_str());
    EXPECT_EQ(s.GetLength(), 303);
    s.SmallFormat(L"%ls", long_text.c_str());
    EXPECT_LE(s.GetLength(), 63);
    s.SmallFormat(L"%d,%d", 3, 4);
    EXPECT_STREQ(s, L"3,4");
}

TEST(Containers, ArraysAndMap)
{
    int a = 1, b = 2, c = 3;
    CStdPtrArray array;
    array.Add(&a);
    array.Add(&c);
    EXPECT_TRUE(array.InsertAt(1, &b));
    // The array holds three pointers here, so index 9 is refused and nothing is added.
    EXPECT_FALSE(array.InsertAt(9, &b));
    EXPECT_EQ(array.Find(&c), 2);
    // GetAt past the end returns null rather than failing.
    EXPECT_EQ(array.GetAt(3), nullptr);
    // Remove(0) shifts the rest down, which puts b at index 0.
    EXPECT_TRUE(array.Remove(0));
    EXPECT_EQ(array[0], &b);

    struct Pair
    {
        int x, y;
    };
    // Holds elements of a fixed byte size. After the first Pair is removed, the second sits at
    // index 0 and index 1 is empty.
    CStdValArray values(sizeof(Pair));
    Pair p{1, 2}, q{3, 4};
    values.Add(&p);
    values.Add(&q);
    values.Remove(0);
    EXPECT_EQ(static_cast<Pair*>(values.GetAt(0))->y, 4);
    EXPECT_EQ(values.GetAt(1), nullptr);

    CStdStringPtrMap map;
    EXPECT_TRUE(map.Insert(L"okbtn", &a));
    EXPECT_FALSE(map.Insert(L"okbtn", &b)); // Insert keeps the first
    EXPECT_EQ(map.Set(L"okbtn", &c), &a);   // Set replaces and returns the old one
    EXPECT_EQ(map.Find(L"okbtn"), &c);
    // Lookups are case-sensitive.
    EXPECT_EQ(map.Find(L"OKBTN"), nullptr);
    map.Insert(L"second", &b);
    // GetAt returns keys by position. Here the positions follow insertion, and removing okbtn
    // moves "second" down to 0.
    EXPECT_STREQ(map.GetAt(1), L"second");
    EXPECT_TRUE(map.Remove(L"okbtn"));
    EXPECT_STREQ(map.GetAt(0), L"second");
}

} // namespace
