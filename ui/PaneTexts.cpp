#include "ui/PaneTexts.h"

namespace orvix {

bool PaneTexts::Set(unsigned pane, const char* text) {
  if (pane >= kPaneCount) return false;
  texts_[pane] = text ? text : "";
  return true;
}

const std::string& PaneTexts::Get(unsigned pane) const {
  static const std::string kNone;
  return pane < kPaneCount ? texts_[pane] : kNone;
}

}  // namespace orvix
