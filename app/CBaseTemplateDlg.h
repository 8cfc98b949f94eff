// The main window: the skinned dialog with the four picture buttons, the hint
// display and the status line. It owns the game-side objects and runs all game
// work from its timers.
#pragma once
#include <windows.h>

#include <ctime>
#include <string>
#include <vector>

#include "play/Engine.h"
#include "play/GameScreen.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "ui/win32/CSkinDialog.h"
#include "ui/win32/OrvixDisplay.h"

namespace orvix {

// Timers of the main window; all one-shot except the clock timer 107.
enum MainWindowTimer : UINT_PTR {
  kTrayTimer = 103,
  kSearchTimer = 104,
  kAutoPlayTimer = 105,
  kPlayTimeTimer = 106,
  kClockTimer = 107,
  kClockDelayTimer = 108,
  kFrontTimer = 109,
};

class CBaseTemplateDlg : public CSkinDialog {
 public:
  explicit CBaseTemplateDlg(HWND parent = nullptr);
  ~CBaseTemplateDlg() override;

  HWND Window() const { return GetSafeHwnd(); }
  Engine& GetEngine() { return engine_; }
  GameScreen& GetGameScreen() { return screen_; }
  OrvixDisplay& Display() { return display_; }
  const std::vector<std::string>& TickerKeywords() const { return tickerKeywords_; }

  // Commands of the play buttons and the timers (the play controller's entry points).
  void OnAutoPlay();
  void OnShowHint();
  void OnPlayHint();
  void OnTimer(UINT_PTR id);
  // Button 1006: hides or shows the hint display and shrinks or grows the window.
  void OnCollapse();

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnPaint() override;
  // Enter does not close the main window; Escape and the close box do.
  void OnOK() override {}

 private:
  void ApplyTopmost();
  void PlayStartupSound();
  void LayOutControls();
  void ScaleForDisplay();
  void KeepTemplateSize();
  void StartNewsTicker();
  // Keeps the game located and the display current while nothing is played.
  void SearchStep();
  void StartTimer(UINT_PTR id, UINT delayMs);

  // Destroyed in reverse order: hint display, game screen, engine.
  Engine engine_;
  win32::Win32Desktop desktop_;
  win32::ResourceTemplates templates_;
  GameScreen screen_;
  OrvixDisplay display_;
  HICON icon_ = nullptr;
  std::time_t autoPlayStart_ = 0;
  std::vector<std::string> tickerKeywords_;
};

}  // namespace orvix
