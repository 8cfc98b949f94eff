// The options dialog's controls in memory: check states, texts, list
// selections (lists of seven entries), slider position and enabling.
#pragma once
#include <map>
#include <string>

#include "settings/DialogControls.h"

namespace orvix::testing {

class FakeDialogControls : public DialogControls {
 public:
  bool IsChecked(int id) const override { return Get(checked, id, false); }
  void SetChecked(int id, bool value) override { checked[id] = value; }
  std::string Text(int id) const override { return Get(texts, id, std::string()); }
  void SetText(int id, const std::string& text) override { texts[id] = text; }
  int Selection(int id) const override { return Get(selections, id, -1); }
  void Select(int id, int index) override { selections[id] = index >= 0 && index < kListSize ? index : -1; }
  int Position(int id) const override { return Get(positions, id, 0); }
  void SetPosition(int id, int position) override { positions[id] = position; }
  void Enable(int id, bool value) override { enabled[id] = value; }
  bool IsEnabled(int id) const { return Get(enabled, id, true); }

  static constexpr int kListSize = 7;
  std::map<int, bool> checked;
  std::map<int, std::string> texts;
  std::map<int, int> selections;
  std::map<int, int> positions;
  std::map<int, bool> enabled;

 private:
  template <typename T>
  static T Get(const std::map<int, T>& values, int id, T fallback) {
    const auto found = values.find(id);
    return found == values.end() ? fallback : found->second;
  }
};

}  // namespace orvix::testing
