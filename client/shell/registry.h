// Two machine-wide registry values: the autostart entry under the Run key and the RAS switch that turns
// the automatic IPsec policy of L2TP off. The accessors report failure (the client is usually not
// elevated) and change nothing then.
#pragma once

// The autostart entry "zelsoft-newmorvex" under HKLM's Run key holds the quoted executable path.
inline constexpr wchar_t kAutoStartValueName[] = L"zelsoft-newmorvex";
bool SetAutoStart();
bool ClearAutoStart();
// "ProhibitIpSec" under the RasMan parameters; 0 when the key or the value cannot be read.
unsigned long ReadProhibitIpSec();
bool SetProhibitIpSec();
