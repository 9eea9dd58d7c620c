// Copies one rectangle of a loaded image onto a device context: opaque images with full opacity are
// stretched with halftone quality, others are blended source-over with their premultiplied alpha and a
// constant opacity, through msimg32's AlphaBlend when the system has it, or through our own routine.
#pragma once

#include "ui_base.h"
#include "paint_manager.h"

namespace ZelUI {

class CImageBlit
{
public:
    static void Blit(HDC hDC, const TImageInfo* image, const RECT& dest, const RECT& source, BYTE fade);
    static void SetUseOwnBlend(bool own);

private:
    static void OwnAlphaBlend(HDC hDC, const TImageInfo* image, const RECT& dest, const RECT& source, BYTE fade);
};

} // namespace ZelUI
