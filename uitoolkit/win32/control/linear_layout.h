// Feeds the visible children of a vertical or horizontal layout to ComputeLinearLayout and places them.
#pragma once

#include "container_ui.h"

namespace ZelUI {

// Places the visible children of a container inside inner; returns the size they need: along the axis
// the stacked total, across it the widest fixed child with its paddings.
SIZE PlaceLinearChildren(CContainerUI& container, const RECT& inner, bool vertical);

} // namespace ZelUI
