/*
 * Computes the target row in 64-bit arithmetic and clamps it into [0, count-1], so -1 comes back
 * only for an empty list.
 */
#include "list_navigation.h"

namespace ZelUI {

int ListKeyTarget(ListKey key, int current, int count, int rowsPerPage)
{
    if (count <= 0) return -1;
    const int last = count - 1;
    const int page = rowsPerPage < 1 ? 1 : rowsPerPage;
    // A current row outside the list counts as nothing selected.
    if (current < 0 || current > last) return key == ListKey::End ? last : 0;
    // 64 bits: a page of INT_MAX rows must not wrap (long is 32 bits on Windows).
    long long target = current;
    switch (key) {
    case ListKey::Up:
        target = current - 1;
        break;
    case ListKey::Down:
        target = current + 1;
        break;
    case ListKey::PageUp:
        target = static_cast<long long>(current) - page;
        break;
    case ListKey::PageDown:
        target = static_cast<long long>(current) + page;
        break;
    case ListKey::Home:
        target = 0;
        break;
    case ListKey::End:
        target = last;
        break;
    }
    // Example: current 5, page 10, count 8: Page Down gives 15, clamped to 7; Page Up gives -5,
    // clamped to 0.
    if (target < 0) target = 0;
    if (target > last) target = last;
    return static_cast<int>(target);
}

} // namespace ZelUI
