// The controls of a dialog, addressed by control id: what the options
// dialog's rules read and set. The Windows dialog implements it over its
// child windows; tests implement it in memory.
#pragma once
#include <string>

namespace orvix {

class DialogControls {
 public:
  virtual ~DialogControls() = default;

  // Check boxes and radio buttons.
  virtual bool IsChecked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  // Edit fields and captions (a group box's text too).
  virtual std::string Text(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  // List selections: -1 when nothing is selected; selecting an index outside
  // the list leaves it without selection.
  virtual int Selection(int id) const = 0;
  virtual void Select(int id, int index) = 0;
  // Slider positions.
  virtual int Position(int id) const = 0;
  virtual void SetPosition(int id, int position) = 0;

  virtual void Enable(int id, bool enabled) = 0;
};

}  // namespace orvix
