#include "settings/qt/OptionsDialog.h"

namespace orvix::qtsettings {

bool RunOptionsDialog(QWidget*, const OptionsDialogSetup&, std::optional<OptionsDialogControls>&) { return false; }

}  // namespace orvix::qtsettings
