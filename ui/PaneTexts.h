// The five single-line texts drawn over the skin, by pane index 0 to 4.
#pragma once
#include <array>
#include <string>

#include "ui/SkinLayout.h"

namespace orvix {

class PaneTexts {
 public:
  // Replaces a pane's text (null counts as empty); false for a pane above 4,
  // which changes nothing.
  [[nodiscard]] bool Set(unsigned pane, const char* text);
  // The pane's text; empty for a pane above 4.
  const std::string& Get(unsigned pane) const;

 private:
  std::array<std::string, kPaneCount> texts_;
};

}  // namespace orvix
