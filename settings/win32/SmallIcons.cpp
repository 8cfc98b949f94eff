#include "settings/win32/SmallIcons.h"

namespace orvix {

SmallIcons& OptionsDialogIcons() {
  static SmallIcons icons;
  return icons;
}

}  // namespace orvix
