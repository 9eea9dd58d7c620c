// Which updater the service information asks for, and the exact command lines that start it.
#include "update_decision.h"

#include <gtest/gtest.h>

namespace {

// DecideUpdate reads softver as a number and compares it with 4.6, so "4.60" is equal and "4.61"
// newer; text that is not a number reads as 0.
TEST(UpdateDecision, ComparesVersionsAsNumbers)
{
    struct Case
    {
        const char* softver;
        double storedOther, serviceOther;
        UpdateKind expected;
    };
    // A service other-files number above the stored one asks for OtherFiles, but a newer program
    // outranks it, and a stored number above the service's asks for nothing.
    const Case cases[] = {
        {"4.6", 1, 1, UpdateKind::None},     {"4.60", 1, 1, UpdateKind::None},
        {"4.61", 1, 1, UpdateKind::Program}, {"5", 1, 1, UpdateKind::Program},
        {"4.5", 1, 1, UpdateKind::None},     {"abc", 1, 1, UpdateKind::None},  // not a number: 0
        {"", 1, 2, UpdateKind::OtherFiles},  {"5", 1, 2, UpdateKind::Program}, // a newer program wins
        {"4.6", 2, 1, UpdateKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideUpdate(c.softver, c.storedOther, c.serviceOther), c.expected) << c.softver;
}

// The operation is appended to the base as &t=updateini or &t=otherini, and the other-files
// version is printed with six decimals.
TEST(UpdateDecision, CommandLinesAreExact)
{
    const std::wstring base = L"http://127.0.0.2:1433/client.php?p=apipc";
    EXPECT_EQ(SoftUpdateCommandLine(L"kavo.exe", base),
              L"zelupdate.exe Kavo 4.6 kavo.exe http://127.0.0.2:1433/client.php?p=apipc&t=updateini 1");
    EXPECT_EQ(OtherUpdateCommandLine(1.0, L"kavo.exe", base),
              L"zelupdate.exe Kavo 1.000000 kavo.exe http://127.0.0.2:1433/client.php?p=apipc&t=otherini 1");
}

} // namespace
