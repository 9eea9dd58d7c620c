// A handler's failure leaves under the handler's name, whatever was thrown; what succeeds passes through.
#include "client/shell/named_failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A value returned by the callable passes back unchanged, and a void callable runs exactly once.
TEST(RunNamingFailures, PassesResultsThrough)
{
    EXPECT_EQ(RunNamingFailures("Window::GetSkinFile", [] { return std::wstring(L"main.xml"); }), L"main.xml");
    int calls = 0;
    RunNamingFailures("Window::Init", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

// Whatever is thrown, even an int or a wide string, leaves as std::runtime_error whose what() is
// the handler name alone, without the inner message.
TEST(RunNamingFailures, AnyExceptionLeavesNamedAfterTheHandler)
{
    const std::function<void()> failures[] = {
        [] { throw std::logic_error("inner"); },
        [] { throw 42; },
        [] { throw std::wstring(L"not an exception class"); },
    };
    for (const auto& fail : failures) {
        try {
            RunNamingFailures("Window::OnFinalMessage", fail);
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Window::OnFinalMessage");
        }
    }
}

} // namespace
