// Feeds the visible children of a vertical or horizontal layout to ComputeLinearLayout and places them.
#pragma once

#include "container_ui.h"

namespace ZelUI {

// Places the visible children of a container inside inner; returns the total size needed along the axis.
int PlaceLinearChildren(CContainerUI& container, const RECT& inner, bool vertical);

} // namespace ZelUI
