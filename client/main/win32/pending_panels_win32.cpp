// Stand-ins for the node lists, the acceleration controller and the settings window, built by their own
// modules in parallel. They do just enough for kavo.exe to log in and show its main window; this file
// goes when those modules join.
#include "client/main/win32/acceleration_panel.h"
#include "client/main/win32/main_wnd.h"

CAccelerationPanel::CAccelerationPanel(Context context) : context_(std::move(context)) {}
CAccelerationPanel::~CAccelerationPanel() = default;
void CAccelerationPanel::StartAcceleration() {}
void CAccelerationPanel::StopAcceleration() {}
void CAccelerationPanel::OnDialStatus(int32_t, int32_t) {}
void CAccelerationPanel::UpdateLinkDisplay(int32_t, int64_t, int64_t) {}
bool CAccelerationPanel::IsStatusPageShown() const { return false; }

bool ComputeIkev2Capable() { return false; }
