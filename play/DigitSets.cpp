#include "play/DigitSets.h"

#include "res/resource.h"

namespace orvix {

const DigitSetInfo& DigitSetOf(DigitSet set) {
  static const DigitSetInfo orange{0x37A8E6, 0x000000, 0,
                                   {{0, IDB_ORANGE_0},
                                    {1, IDB_ORANGE_1},
                                    {2, IDB_ORANGE_2},
                                    {3, IDB_ORANGE_3},
                                    {4, IDB_ORANGE_4},
                                    {5, IDB_ORANGE_5},
                                    {6, IDB_ORANGE_6},
                                    {7, IDB_ORANGE_7},
                                    {8, IDB_ORANGE_8},
                                    {9, IDB_ORANGE_9}}};
  // The dark style has no 7 and no 8: such glyphs read as nothing.
  static const DigitSetInfo dark{0x000000, 0x646464, 45,
                                 {{0, IDB_DARK_0},
                                  {1, IDB_DARK_1},
                                  {2, IDB_DARK_2},
                                  {3, IDB_DARK_3},
                                  {4, IDB_DARK_4},
                                  {5, IDB_DARK_5},
                                  {6, IDB_DARK_6},
                                  {9, IDB_DARK_9}}};
  return set == DigitSet::Orange ? orange : dark;
}

}  // namespace orvix
