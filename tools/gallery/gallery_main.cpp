// Opens the gallery window and runs until it is closed.
#include "gallery_window.h"
#include "win32/dll_search.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    RestrictDllSearchToSystemAndProgramFolders();
    ZelUI::CPaintManagerUI::SetInstance(instance);
    CGalleryWindow window;
    if (!window.Open(80, 80)) return 1;
    window.CenterWindow();
    ZelUI::CPaintManagerUI::MessageLoop();
    return 0;
}
