// Time to lay out and paint a 900x600 window holding a list of 1,000 rows, into a memory bitmap: the work
// a resize or a full repaint of the client's node list costs. Runs under Wine and prints the figures.
#include "win32/bench_clock.h"
#include "UIlib.h"
#include "label_list.h"

#include <cstdio>
#include <string>

using namespace ZelUI;

namespace {

const int kRows = 1000;
const int kRounds = 20;

} // namespace

int main()
{
    CPaintManagerUI::SetInstance(::GetModuleHandle(NULL));
    CPaintManagerUI manager;
    CVerticalLayoutUI root;
    root.SetBkColor(0xFFF4F7FB);
    CListUI* list = NewLabelList(kRows);
    root.Add(list);
    root.SetManager(&manager, NULL, false);

    HDC screen = ::GetDC(NULL);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 900, 600);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT window = {0, 0, 900, 600};
    double layout = 0, paint = 0;
    for (int round = 0; round < kRounds; ++round) {
        LARGE_INTEGER a, b, c;
        ::QueryPerformanceCounter(&a);
        // Alternate widths so every round really lays the rows out again.
        root.SetPos(RECT{0, 0, 900 - (round % 2), 600}, false);
        ::QueryPerformanceCounter(&b);
        root.DoPaint(dc, window);
        ::QueryPerformanceCounter(&c);
        layout += Milliseconds(a, b);
        paint += Milliseconds(b, c);
    }
    std::printf("900x600 window, list of %d rows, %d rounds: layout %.2f ms, paint %.2f ms per round\n", kRows, kRounds,
                layout / kRounds, paint / kRounds);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(NULL, screen);
    return 0;
}
