/*
 * Turns a mode number into its display name, giving an empty name for any value outside the five
 * modes.
 */
#include "dial_types.h"

std::wstring ModeDisplayName(int32_t mode)
{
    switch (mode) {
    case MODE_PPTP:
        return L"模式一";
    case MODE_L2TP:
        return L"模式二";
    case MODE_OPENVPN:
        return L"模式三";
    case MODE_IKEV2:
        return L"模式四";
    case MODE_SS:
        return L"高速模式";
    default:
        return std::wstring();
    }
}
