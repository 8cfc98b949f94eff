#include "app/CBaseTemplateApp.h"

#include "app/CBaseTemplateDlg.h"

namespace orvix {

// The one application object, made before the program's entry.
CBaseTemplateApp theApp;

bool CBaseTemplateApp::InitInstance() {
  CBaseTemplateDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return false;
}

}  // namespace orvix
