#include "screen/TemplateTable.h"

#include "res/resource.h"

namespace orvix {

const std::vector<TemplateSize>& SearchedTemplates() {
  static const std::vector<TemplateSize> table = {
      {IDB_ANCHOR_PRIMARY_1, 7, 23}, {IDB_ANCHOR_PRIMARY_2, 6, 25}, {IDB_ANCHOR_PRIMARY_3, 7, 25},
      {IDB_ANCHOR_FALLBACK_1, 13, 13}, {IDB_ANCHOR_FALLBACK_2, 13, 13}, {IDB_PROBE_SPIN, 11, 22},
      {IDB_PROBE_BETONE_1, 9, 8}, {IDB_PROBE_BETONE_2, 6, 6}, {IDB_PROBE_BETMAX_1, 11, 8},
      {IDB_PROBE_BETMAX_2, 10, 9}, {IDB_PROBE_PLAYAGAIN, 12, 9},
      // Digit glyphs: 7 x 10, the ones 4 x 10.
      {IDB_ORANGE_0, 7, 10}, {IDB_ORANGE_1, 4, 10}, {IDB_ORANGE_2, 7, 10}, {IDB_ORANGE_3, 7, 10},
      {IDB_ORANGE_4, 7, 10}, {IDB_ORANGE_5, 7, 10}, {IDB_ORANGE_6, 7, 10}, {IDB_ORANGE_7, 7, 10},
      {IDB_ORANGE_8, 7, 10}, {IDB_ORANGE_9, 7, 10},
      {IDB_DARK_0, 7, 10}, {IDB_DARK_1, 4, 10}, {IDB_DARK_2, 7, 10}, {IDB_DARK_3, 7, 10},
      {IDB_DARK_4, 7, 10}, {IDB_DARK_5, 7, 10}, {IDB_DARK_6, 7, 10}, {IDB_DARK_9, 7, 10},
  };
  return table;
}

const TemplateSize* FindSearchedTemplate(int id) {
  for (const TemplateSize& entry : SearchedTemplates())
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace orvix
