/*
 * Constructs the skinned window base, recording the program folder and the skin file.
 */
#include "xml_wnd.h"

namespace kavo::updater::win32 {

CXMLWnd::CXMLWnd(LPCTSTR skinFile) : m_programFolder(ZelUI::CPaintManagerUI::GetInstancePath()), m_skinFile(skinFile) {}

} // namespace kavo::updater::win32
