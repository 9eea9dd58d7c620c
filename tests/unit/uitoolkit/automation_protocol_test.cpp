// The automation channel's line protocol: escaping keeps any text on one line and comes back unchanged,
// control records survive the round trip, and answers end with the empty line drivers wait for.
#include "automation_protocol.h"

#include <gtest/gtest.h>

using namespace ZelUI;

namespace {

TEST(AutomationProtocol, FieldsRoundTripThroughEscaping)
{
    const std::vector<std::string> fields = {"type", "0x1A2B", "a\tb\nc\\d\re", "", "中文"};
    const std::string line = JoinAutomationFields(fields);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(SplitAutomationFields(line), fields);
    EXPECT_EQ(SplitAutomationFields(line + "\r"), fields); // drivers that end lines with CR LF
    EXPECT_EQ(UnescapeAutomationField("trailing\\"), "trailing\\");
}

TEST(AutomationProtocol, ControlRecordsRoundTrip)
{
    AutomationControl control;
    control.name = L"login_btn";
    control.className = L"ButtonUI";
    control.text = L"登录\t(回车)";
    control.visible = true;
    control.enabled = false;
    control.selected = 1;
    control.left = -5;
    control.top = 10;
    control.right = 120;
    control.bottom = 40;
    AutomationControl back;
    ASSERT_TRUE(ParseAutomationControl(FormatAutomationControl(control), back));
    EXPECT_EQ(back.name, control.name);
    EXPECT_EQ(back.text, control.text);
    EXPECT_EQ(back.visible, true);
    EXPECT_EQ(back.enabled, false);
    EXPECT_EQ(back.selected, 1);
    EXPECT_EQ(back.left, -5);
    EXPECT_EQ(back.bottom, 40);
    for (const char* bad : {"", "a\tb", "a\tb\tc\t1\t1\t-\tnot,a,rect"})
        EXPECT_FALSE(ParseAutomationControl(bad, back)) << bad;
}

TEST(AutomationProtocol, AnswersStartWithTheStatusAndEndWithAnEmptyLine)
{
    EXPECT_EQ(FormatAutomationAnswer("", {"x", "y"}), "OK\nx\ny\n\n");
    EXPECT_EQ(FormatAutomationAnswer("no window\tq", {}), "ERR no window\\tq\n\n");
}

} // namespace
