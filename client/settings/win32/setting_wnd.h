// CSettingWnd: the modal settings dialog ("setting.xml"): user options, the connection log view, the
// driver and certificate buttons, the two repairs, and the DNS setting of an adapter.
#pragma once
#include "client/shell/win32/zel_base_wnd.h"

class CTunnelMgr;

// What the settings window needs from the main window that opens it.
class ISettingsOwner {
 public:
  virtual ~ISettingsOwner() = default;
  virtual CTunnelMgr& Tunnels() = 0;
  virtual bool Ikev2Capable() const = 0;
};

class CSettingWnd : public CZelBaseWnd {
 public:
  // startPage: 0 options, 1 connection log, 2 drivers and repairs, 3 DNS.
  CSettingWnd(ISettingsOwner& owner, int startPage);
  // ... the window's overrides are the settings window's own.
};
