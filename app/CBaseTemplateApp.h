// The application: runs the main window as a modal dialog and ends with it.
#pragma once
#include "ui/framework/CWinApp.h"

namespace orvix {

class CBaseTemplateApp : public CWinApp {
 public:
  CBaseTemplateApp() : CWinApp(nullptr) {}
  // Runs the main window; false, so no message loop runs after it.
  bool InitInstance() override;
};

}  // namespace orvix
