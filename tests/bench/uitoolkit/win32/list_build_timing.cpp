// Time to build a node list of 1,000 items from a small item template into a live list of a shown
// window, as the client's node list does: once parsing the template for every item, and once reusing one
// parsed template. Runs under Wine (make the window visible with KAVO_TEST_DISPLAY) and prints the figures.
#include "win32/bench_clock.h"
#include "screenshot.h"
#include "skin_test_window.h"

#include <cstdio>

namespace {

const wchar_t kWindow[] =
    L"<Window size=\"420,600\"><VerticalLayout bkcolor=\"#FFFFFFFF\"><List name=\"nodes\"/></VerticalLayout></Window>";
const wchar_t kItem[] =
    L"<Window><ListContainerElement height=\"30\"><Label name=\"jiename\" width=\"160\" text=\"香港-高速节点\"/>"
    L"<Label name=\"fuzai\" width=\"60\" text=\"42%\"/><Label name=\"ping\" width=\"60\"/>"
    L"<Button name=\"go\" text=\"连接\" width=\"60\"/></ListContainerElement></Window>";
const int kItems = 1000;
const int kRounds = 5;

double BuildList(SkinTestWindow& window, bool reuseTemplate)
{
    CListUI* list = static_cast<CListUI*>(window.Find(L"nodes"));
    list->RemoveAll();
    PumpMessagesFor(50);
    CDialogBuilder shared;
    LARGE_INTEGER start, end, before, after;
    double adding = 0;
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < kItems; ++i) {
        CControlUI* item = NULL;
        if (reuseTemplate) {
            item = shared.GetMarkup()->IsValid()
                       ? shared.Create(NULL, &window.GetPaintManager())
                       : shared.Create(STRINGorID(kItem), NULL, NULL, &window.GetPaintManager());
        } else {
            CDialogBuilder builder;
            item = builder.Create(STRINGorID(kItem), NULL, NULL, &window.GetPaintManager());
        }
        ::QueryPerformanceCounter(&before);
        list->Add(item);
        ::QueryPerformanceCounter(&after);
        adding += Milliseconds(before, after);
    }
    ::QueryPerformanceCounter(&end);
    std::printf("  round: %.1f ms, of which adding to the list %.1f ms\n", Milliseconds(start, end), adding);
    return Milliseconds(start, end);
}

} // namespace

int main()
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    SkinTestWindow window(L"", kWindow);
    if (!window.CreateAndShow()) return 1;
    for (bool reuse : {false, true}) {
        double best = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            const double ms = BuildList(window, reuse);
            if (ms < best) best = ms;
        }
        std::printf("build %d list items (%s): best of %d rounds %.1f ms\n", kItems,
                    reuse ? "one parsed template" : "template parsed per item", kRounds, best);
    }
    PumpMessagesFor(300);
    SaveWindowScreenshot(window.GetHWND(), L"zelui_list_1000_items");
    ::DestroyWindow(window.GetHWND());
    return 0;
}
