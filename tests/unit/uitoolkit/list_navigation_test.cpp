// The rows the navigation keys select in a list: one step, a page, the ends, never past them.
#include "list_navigation.h"

#include <gtest/gtest.h>

namespace {

using ZelUI::ListKey;
using ZelUI::ListKeyTarget;

TEST(ListNavigation, KeysMoveWithinTheRows)
{
    const struct
    {
        ListKey key;
        int current, count, perPage, expected;
    } cases[] = {
        {ListKey::Down, 0, 10, 4, 1},
        {ListKey::Up, 5, 10, 4, 4},
        {ListKey::Up, 0, 10, 4, 0},
        {ListKey::Down, 9, 10, 4, 9},
        {ListKey::PageDown, 2, 10, 4, 6},
        {ListKey::PageDown, 8, 10, 4, 9},
        {ListKey::PageUp, 5, 10, 4, 1},
        {ListKey::PageUp, 2, 10, 4, 0},
        {ListKey::Home, 7, 10, 4, 0},
        {ListKey::End, 1, 10, 4, 9},
        {ListKey::PageDown, 0, 10, 0, 1}, // a page is at least a row
        {ListKey::PageDown, 0, 10, -7, 1},
        {ListKey::PageDown, 3, 10, 2147483647, 9},
        // Nothing selected: the first row, or the last for End.
        {ListKey::Down, -1, 10, 4, 0},
        {ListKey::Up, -1, 10, 4, 0},
        {ListKey::End, -1, 10, 4, 9},
        {ListKey::Down, 12, 10, 4, 0}, // a stale index
        // No rows: nothing.
        {ListKey::Down, -1, 0, 4, -1},
        {ListKey::End, 0, 0, 4, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListKeyTarget(c.key, c.current, c.count, c.perPage), c.expected)
            << static_cast<int>(c.key) << " from " << c.current << " of " << c.count;
}

} // namespace
