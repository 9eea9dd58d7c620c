/*
 * Checks how a dial status code and its value turn into a StatusPageChange: which page to show,
 * which of the four controls to show or hide, the progress value, the balloon text and the error
 * text. Describe flattens each change into one string, so a table of cases compares whole views at
 * once. Codes the mapping does not know change nothing. It also checks which failure asks for a
 * certificate and the change made when dialing starts.
 */
#include "status_page_change.h"

#include <gtest/gtest.h>

#include "dial_types.h"

namespace {

// A change written out as the controls end up, "-" for a control left alone.
std::string Describe(const StatusPageChange& c)
{
    // An unset optional prints "-", so a control left alone is told apart from one set hidden.
    auto flag = [](const std::optional<bool>& v) { return v ? (*v ? "1" : "0") : "-"; };
    std::string text = "page=" + (c.page ? std::to_string(*c.page) : std::string("-"));
    text += std::string(" ok=") + flag(c.connectedVisible) + " fail=" + flag(c.failedVisible) +
            " progress=" + flag(c.progressVisible) + " error=" + flag(c.errorVisible);
    // The value is written only when set, e.g. DIAL_PROGRESS with 35 ends in " value=35".
    if (c.progressValue) text += " value=" + std::to_string(*c.progressValue);
    return text;
}

TEST(ChangeForDialStatus, EachCodeShowsItsView)
{
    struct Case
    {
        int32_t code, value;
        std::string view;
        const wchar_t* balloon;
    };
    const Case cases[] = {
        {DIAL_PROGRESS, 35, "page=- ok=0 fail=0 progress=1 error=0 value=35", L""},
        {DIAL_CONNECTED, 0, "page=- ok=1 fail=0 progress=0 error=0", L"连接成功！"},
        {DIAL_FAILED, 691, "page=- ok=0 fail=1 progress=0 error=1", L"异常断开！"},
        {DIAL_FAILED, 13801, "page=- ok=0 fail=1 progress=0 error=1", L"异常断开！"}, // after "No"
        {DIAL_DISCONNECTED, 0, "page=0 ok=- fail=- progress=- error=-", L"连接已断开！"},
        {DIAL_DISCONNECTED, 628, "page=0 ok=- fail=- progress=- error=-", L"连接已断开！"},
        {4, 0, "page=- ok=- fail=- progress=- error=-", L""},
        {-1, 0, "page=- ok=- fail=- progress=- error=-", L""},
    };
    for (const auto& c : cases) {
        const StatusPageChange change = ChangeForDialStatus(c.code, c.value);
        EXPECT_EQ(Describe(change), c.view) << c.code << " " << c.value;
        EXPECT_EQ(change.balloon, c.balloon) << c.code;
    }
    // The error text shows the raw value as a signed number, zero and negatives included; a
    // connected change has none.
    EXPECT_EQ(ChangeForDialStatus(DIAL_FAILED, 691).errorText, L"错误代码：691");
    EXPECT_EQ(ChangeForDialStatus(DIAL_FAILED, 0).errorText, L"错误代码：0");
    EXPECT_EQ(ChangeForDialStatus(DIAL_FAILED, -5).errorText, L"错误代码：-5");
    EXPECT_FALSE(ChangeForDialStatus(DIAL_CONNECTED, 0).errorText);
}

// Only DIAL_FAILED with 13801 asks; the nearby code 13806 and the same value under any other
// status do not.
TEST(ChangeForDialStatus, OnlyTheIkeAuthenticationFailureAsksForTheCertificate)
{
    EXPECT_TRUE(AsksForCertificate(DIAL_FAILED, 13801));
    EXPECT_FALSE(AsksForCertificate(DIAL_FAILED, 13806));
    EXPECT_FALSE(AsksForCertificate(DIAL_DISCONNECTED, 13801));
    EXPECT_FALSE(AsksForCertificate(DIAL_PROGRESS, 13801));
}

// Page 1 with only progress showing at 0 and no balloon, so nothing from the last connection is
// left on screen.
TEST(DialingStarted, ShowsTheStatusPageWithNothingLeftFromTheLastConnection)
{
    const StatusPageChange change = DialingStarted();
    EXPECT_EQ(Describe(change), "page=1 ok=0 fail=0 progress=1 error=0 value=0");
    EXPECT_TRUE(change.balloon.empty());
    EXPECT_EQ(ProgressText(0), L"0%");
    EXPECT_EQ(ProgressText(100), L"100%");
}

} // namespace
