// The machine's digit font: one shape per digit, drawn in both display styles
// (orange on black, near-black on the LCDs). Every inked column has ink above the
// bottom row and no digit has an empty column inside it, so a reader that steps
// over a digit and waits for an empty column meets each digit exactly once.
#pragma once
#include <string>
#include <vector>

namespace orvix::refgame {

constexpr int kDigitHeight = 10;

struct DigitShape {
  int width;             // cell width including the blank column at its right
  const char* rows[kDigitHeight];  // '#' ink, '.' background
};

// The glyph of digit 0..9.
const DigitShape& DigitShapeOf(int digit);

struct DigitCell {
  int digit;
  int column;  // first column of the cell, from the left of the reading area
};

// Cells of the decimal text of `value` right-aligned in an area whose columns
// 0..areaColumns-1 are read; the last cell's blank column is the last one read.
// Cells are one column apart besides their own blank column.
std::vector<DigitCell> LayOutNumber(long value, int areaColumns);

}  // namespace orvix::refgame
