// Time for one scroll step of a long list with its scroll bar, into a memory bitmap: moving the position
// lays the body out again and repaints what shows, which is what every wheel turn over the client's node
// list costs. Runs under Wine and prints the figures for lists of 1,000 and 5,000 rows.
#include "win32/bench_clock.h"
#include "UIlib.h"
#include "label_list.h"

#include <cstdio>
#include <string>

using namespace ZelUI;

namespace {

const int kSteps = 100;

void TimeScrolling(HDC dc, int rows)
{
    CPaintManagerUI manager;
    CVerticalLayoutUI root;
    root.SetBkColor(0xFFF4F7FB);
    CListUI* list = NewLabelList(rows);
    list->EnableScrollBar(true, false);
    root.Add(list);
    root.SetManager(&manager, NULL, false);
    const RECT window = {0, 0, 900, 600};
    root.SetPos(window, false);

    double scroll = 0, paint = 0;
    const int step = list->GetScrollRange().cy / kSteps;
    for (int i = 1; i <= kSteps; ++i) {
        LARGE_INTEGER a, b, c;
        ::QueryPerformanceCounter(&a);
        list->SetScrollPos(SIZE{0, i * step});
        ::QueryPerformanceCounter(&b);
        root.DoPaint(dc, window);
        ::QueryPerformanceCounter(&c);
        scroll += Milliseconds(a, b);
        paint += Milliseconds(b, c);
    }
    std::printf("900x600 window, list of %d rows, %d scroll steps: set position and lay out %.2f ms, paint %.2f ms "
                "per step\n",
                rows, kSteps, scroll / kSteps, paint / kSteps);
}

} // namespace

int main()
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 900, 600);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    TimeScrolling(dc, 1000);
    TimeScrolling(dc, 5000);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(NULL, screen);
    return 0;
}
