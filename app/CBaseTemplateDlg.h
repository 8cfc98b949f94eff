// The main window: the skinned dialog with the four picture buttons, the hint
// display and the status line. It owns the game-side objects and runs all game
// work from its timers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/Engine.h"
#include "screen/GameScreen.h"
#include "play/PlayController.h"
#include "play/PlayWindow.h"
#include "platform/win32/ResourceTemplates.h"
#include "screen/UserTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "ui/MainWindowCore.h"
#include "ui/MainWindowView.h"
#include "ui/win32/CSkinDialog.h"
#include "ui/win32/OrvixDisplay.h"

namespace orvix {

// The timers (103 to 109) are the play controller's PlayTimer ids; all are
// one-shot except the clock timer 107. What the window does is MainWindowCore's;
// this class carries its steps out with Win32.
class CBaseTemplateDlg : public CSkinDialog, public PlayWindow, private MainWindowView {
 public:
  explicit CBaseTemplateDlg(HWND parent = nullptr);
  ~CBaseTemplateDlg() override;

  HWND Window() const { return GetSafeHwnd(); }
  Engine& GetEngine() { return engine_; }
  GameScreen& GetGameScreen() { return game_; }
  OrvixDisplay& Display() { return display_; }
  const std::vector<std::string>& TickerKeywords() const { return core_.TickerKeywords(); }

  // Commands of the play buttons and the timers go to the play controller.
  void OnAutoPlay();
  void OnShowHint();
  void OnPlayHint();
  void OnTimer(UINT_PTR id);

  // What the play controller asks of the window.
  void SetTimer(int id, std::uint32_t ms) override;
  void KillTimer(int id) override;
  using CSkinDialog::SetPaneText;
  void SetPaneText(int pane, const std::string& text) override;
  void SetAutoPlayLook(bool running) override;
  void ShowState(const std::string& state) override;
  void MarkNextPress(const PressList& presses) override;
  WindowId AutoPlayButton() override;
  // Button 1006: hides or shows the hint display and shrinks or grows the window.
  void OnCollapse() { core_.Collapse(); }

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnPaint() override;
  // Enter does not close the main window; Escape and the close box do.
  void OnOK() override {}

 private:
  // MainWindowView: the core's steps, done with Win32.
  void SetWindowIcons() override;
  void BindHintDisplay() override;
  void LoadOptionsDialogIcons() override;
  void LoadSettings() override;
  void ApplyTopmost(bool alwaysOnTop) override;
  void BringToFront() override;
  std::string SoundFolder() override;
  void PlaySoundFile(const std::string& path) override;
  void RecordOwnWindow() override;
  void FillTrayIconRecord() override;
  void LayOutForDisplay() override;
  bool ControlKeyDown() override;
  void StartNewsTicker(const std::vector<std::string>& keywords) override;
  bool IsExpanded() const override { return expanded_; }
  void CollapseControls(bool collapse, int step) override;
  void EnableShowHint(bool enabled) override;
  void SetCollapseCaption(const char* caption) override;
  void SetExpanded(bool expanded, int offset) override;
  bool RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) override;
  void OpenWebPage(const std::string& address) override;
  void RequestAFeature() override;
  void Forum() override;
  void HelpFile() override;
  void BugReport(const char* sourceTag, WindowId gameWindow) override;
  void ShowAboutBox() override;
  void RestoreFromTray() override;
  void Close() override;
  void MinimizeToTrayNow() override;

  static int ScreenDpi();
  static std::optional<Size> SkinBitmapSize();
  Size ClientSize() const;
  // Puts the controls and the window where `layout` says; the window moves
  // only to a given position.
  void ApplyLayout(const DisplayLayout& layout, std::optional<Point> windowPosition);
  // WM_DPICHANGED: the new dpi of both axes and the system's suggested rectangle.
  void OnDpiChanged(WPARAM dpis, const RECT* suggested);

  // Destroyed in reverse order: hint display, game screen, engine.
  Engine engine_;
  win32::Win32Desktop desktop_;
  win32::ResourceTemplates templates_;
  UserTemplates userTemplates_;  // templates\<id>.bmp beside the program, over the built-in ones
  GameScreen game_;
  OrvixDisplay display_;
  PlayController controller_;
  MainWindowCore core_;
  HICON icon_ = nullptr;
};

}  // namespace orvix
