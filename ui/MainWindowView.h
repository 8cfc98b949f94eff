// What the main window's shared logic (MainWindowCore) asks of a window: the
// steps that a toolkit carries out its own way. The Win32 dialog and the Qt
// window each implement it; the tests use a recording fake.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ui/OptionsCommand.h"

namespace orvix {

class MainWindowView : public OptionsCommandView {
 public:

  // --- start-up, in the order MainWindowCore::Initialize calls them ---
  // The window icon as the window's big and small icon.
  virtual void SetWindowIcons() = 0;
  // The hint display bound to its place (control 1009).
  virtual void BindHintDisplay() = 0;
  // The options dialog's two small icons (browse 134, play 133).
  virtual void LoadOptionsDialogIcons() = 0;
  // LoadSettings and ApplyTopmost come from OptionsCommandView.
  virtual void BringToFront() = 0;
  // The folder a relative sound file name is taken from.
  virtual std::string SoundFolder() = 0;
  // Starts playing the sound file and returns at once; failures are not reported.
  virtual void PlaySoundFile(const std::string& path) = 0;
  // The window's own handle for the game search, which never takes it for the game.
  virtual void RecordOwnWindow() = 0;
  // The tray icon's record; the icon is not shown yet.
  virtual void FillTrayIconRecord() = 0;
  // The ticker placeholder and the buttons at their pixel places, and the
  // scaling for the display.
  virtual void LayOutForDisplay() = 0;
  // Whether Ctrl is down (held, or pressed since it was last asked).
  virtual bool ControlKeyDown() = 0;
  // Configures and starts the news ticker with these category keywords.
  virtual void StartNewsTicker(const std::vector<std::string>& keywords) = 0;

  // --- Collapse/Expand ---
  virtual bool IsExpanded() const = 0;
  // Collapse: hide the hint display, move the four buttons up by `step`,
  // shrink the window's height by it. Expand: the reverse.
  virtual void CollapseControls(bool collapse, int step) = 0;
  virtual void EnableShowHint(bool enabled) = 0;
  virtual void SetCollapseCaption(const char* caption) = 0;
  // Toggles the expanded flag to `expanded`, the collapse offset to `offset`,
  // and gives the Collapse button its faces for it (repainting the window).
  virtual void SetExpanded(bool expanded, int offset) = 0;

  // --- commands ---
  // RunOptionsDialog comes from OptionsCommandView.
  virtual void OpenWebPage(const std::string& address) = 0;
  virtual void RequestAFeature() = 0;
  virtual void Forum() = 0;
  virtual void HelpFile() = 0;
  // The bug report, with the game window the search holds (0: none).
  virtual void BugReport(const char* sourceTag, WindowId gameWindow) = 0;
  virtual void ShowAboutBox() = 0;
  virtual void RestoreFromTray() = 0;
  // Asks the main window to close, as its close box does.
  virtual void Close() = 0;
  // Timer 103: hide the window and show the tray icon.
  virtual void MinimizeToTrayNow() = 0;
};

}  // namespace orvix
