// DialogControls over the Qt widgets of a dialog, each registered under the
// control id of the Windows template.
#pragma once
#include <map>

#include "settings/DialogControls.h"

class QWidget;

namespace orvix::qtsettings {

class QtDialogControls : public DialogControls {
 public:
  // Check boxes and radio buttons (QAbstractButton), edit fields (QLineEdit),
  // group captions (QGroupBox), lists (QComboBox) and sliders (QSlider).
  void Add(int id, QWidget* widget);
  // A check box the user may not change: shown unchecked and disabled, it
  // reads as `value` whatever is set into it.
  void Hold(int id, bool value);

  QWidget* Widget(int id) const;

  bool IsChecked(int id) const override;
  void SetChecked(int id, bool checked) override;
  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  int Selection(int id) const override;
  void Select(int id, int index) override;
  int Position(int id) const override;
  void SetPosition(int id, int position) override;
  void Enable(int id, bool enabled) override;

 private:
  std::map<int, QWidget*> widgets_;
  std::map<int, bool> held_;
};

}  // namespace orvix::qtsettings
