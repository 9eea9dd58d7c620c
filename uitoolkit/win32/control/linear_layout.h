// The stacking rule shared by the vertical and horizontal layouts: fixed children keep their estimated
// size, the others share what is left equally (the last one takes the remainder), each within its limits,
// with paddings and child padding between. The horizontal layout is the vertical one with axes exchanged.
#pragma once

#include "container_ui.h"

namespace ZelUI {

// Places the visible children of a container inside inner; returns the total size needed along the axis.
int PlaceLinearChildren(CContainerUI& container, const RECT& inner, bool vertical);

} // namespace ZelUI
