// Where the keyboard moves a list's selection: Up and Down one row, Page Up and Page Down a page of rows,
// Home and End to the ends, never past them. With nothing selected, any of these keys starts at the first
// row (End at the last).
#pragma once

namespace ZelUI {

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

// The row to select (-1: none, the list is empty); rowsPerPage below 1 counts as 1.
int ListKeyTarget(ListKey key, int current, int count, int rowsPerPage);

} // namespace ZelUI
