/*
 * Checks which model rows rowsShown keeps for a terminal of a given height: the droppable window
 * loses rows from its top first, then rows go from the bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/ShownRows.h"

TEST(ShownRows, AShortWindowLeavesOutTheDroppableRowsFirstThenTheBottom) {
  EXPECT_EQ(console::rowsShown(22, 2, 23),
            (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(console::rowsShown(3, 0, -1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(console::rowsShown(3, 1, 2), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(console::rowsShown(25, 1, 24).size(), 25u);
  EXPECT_EQ(console::rowsShown(40, 1, 24).size(), 25u);
  EXPECT_TRUE(console::rowsShown(0, 1, 24).empty());
}
