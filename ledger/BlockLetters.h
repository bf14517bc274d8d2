#pragma once
// Words in large letters made of block glyphs, for the title screens.
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

enum class LetterSize {
  large,  // five rows of full blocks
  small,  // three rows with half blocks
};

// One code page 437 text per row; letters apart by one blank, a blank in
// the word three columns wide. Letters without a shape are left out.
std::vector<std::string> blockLetters(std::string_view word, LetterSize size);

}  // namespace ledger
