#pragma once
// Where a guest's answers stand on the view and edit screens. The edit
// screen numbers its items in the view's order.
#include <array>

namespace ledger {

// The left column from row 2 down, then question 30 at the foot.
inline constexpr std::array<int, 19> kLeftColumnQuestions{1,  3,  8,  9,  10, 12, 13, 14, 15, 16,
                                                          17, 18, 19, 11, 20, 21, 22, 23, 24};
inline constexpr int kFootQuestion = 30;
// The right column, rows 2 to 10.
inline constexpr std::array<int, 9> kRightColumnQuestions{4, 5, 6, 7, 25, 26, 27, 28, 29};

struct EditItem {
  int question;
  int inputLimit;
  int blankWidth;  // the field shown while the new answer is typed
};

inline constexpr int kEditItems = 29;
// Items 1 to 29 at [0] to [28].
inline constexpr std::array<EditItem, kEditItems> kEditItemTable{{
    {1, 30, 30},  {3, 30, 30},  {8, 30, 29},  {9, 30, 30},  {10, 30, 29}, {12, 30, 29},
    {13, 30, 29}, {14, 30, 29}, {15, 30, 29}, {16, 55, 54}, {17, 55, 54}, {18, 55, 54},
    {19, 55, 54}, {11, 55, 54}, {20, 55, 54}, {21, 55, 53}, {22, 55, 53}, {23, 55, 53},
    {24, 55, 53}, {30, 70, 78}, {4, 17, 16},  {5, 17, 16},  {6, 17, 16},  {7, 17, 16},
    {25, 17, 16}, {26, 17, 16}, {27, 17, 16}, {28, 17, 16}, {29, 17, 16},
}};

}  // namespace ledger
