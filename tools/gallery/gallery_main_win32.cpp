// Opens the gallery window and runs until it is closed.
#include "gallery_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    ZelUI::CPaintManagerUI::SetInstance(instance);
    CGalleryWindow window;
    if (window.Create(NULL, L"ZelUI 控件展示", WS_POPUP | WS_VISIBLE, 0, 80, 80, 900, 600) == NULL) return 1;
    window.CenterWindow();
    window.ShowWindow(true);
    ZelUI::CPaintManagerUI::MessageLoop();
    return 0;
}
