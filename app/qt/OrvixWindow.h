// The Linux main window: the skinned window of the Windows program in Qt 6,
// a view over the same MainWindowCore and PlayController. It owns the
// game-side objects and runs all game work from its timers on the GUI thread.
#pragma once
#include <QLabel>
#include <QMenuBar>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/linux/CommandContext.h"
#include "app/linux/EmbeddedTemplates.h"
#include "app/linux/FrontEndDesktop.h"
#include "app/linux/SettingsLocation.h"
#include "app/qt/SharedScreen.h"
#include "play/Engine.h"
#include "play/PlayController.h"
#include "play/PlayWindow.h"
#include "screen/GameScreen.h"
#include "screen/UserTemplates.h"
#include "ticker/qt/NewsTicker.h"
#include "ui/MainWindowCore.h"
#include "ui/MainWindowView.h"
#include "ui/OwnWindowFinder.h"
#include "ui/qt/HintDisplay.h"
#include "ui/qt/PictureButton.h"

namespace orvix::qtapp {

// The skin under the controls: the client area of the Windows window.
class SkinArea : public QWidget {
  Q_OBJECT
 public:
  explicit SkinArea(QWidget* parent);
  void SetCollapseOffset(int rows) {
    offset_ = rows;
    update();
  }
  // The skin as it shows now, one pixel per window pixel.
  CxImage Shown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage skin_;
  int offset_ = 0;
};

class OrvixWindow : public QWidget, public PlayWindow, private MainWindowView {
  Q_OBJECT
 public:
  struct Setup {
    linuxapp::CommandContext* context = nullptr;
    SharedScreen::Opener openDesktop;
    bool portal = false;  // the screen is the user's to share (Wayland)
    linuxapp::SettingsFile settings;
    std::string soundFolder;
  };
  explicit OrvixWindow(Setup setup);
  ~OrvixWindow() override;

  // The start-up steps, then the window is shown.
  void Start();

  // PlayWindow: what the play controller asks of the window.
  void SetTimer(int id, std::uint32_t ms) override;
  void KillTimer(int id) override;
  void SetPaneText(int pane, const std::string& text) override;
  void SetAutoPlayLook(bool running) override;
  void ShowState(const std::string& state) override;
  void MarkNextPress(const PressList& presses) override;
  WindowId AutoPlayButton() override { return 0; }

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // MainWindowView: the core's steps, done with Qt.
  void SetWindowIcons() override;
  void BindHintDisplay() override {}
  void LoadOptionsDialogIcons() override {}
  void LoadSettings() override;
  void BringToFront() override;
  void ApplyTopmost(bool alwaysOnTop) override;
  bool RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) override;
  std::string SoundFolder() override { return setup_.soundFolder; }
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
  void OpenWebPage(const std::string& address) override;
  void RequestAFeature() override;
  void Forum() override;
  void HelpFile() override;
  void BugReport(const char* sourceTag, WindowId gameWindow) override;
  void ShowAboutBox() override;
  void RestoreFromTray() override;
  void Close() override { close(); }
  void MinimizeToTrayNow() override;

  void BuildMenus();
  void Command(int id);
  void OnTimer(int id);
  // The screen: asked for when first needed, and again when the user presses
  // a play button after a refusal or a stopped sharing.
  void AskForScreen();
  bool ScreenReady();
  void OnScreenAnswered();
  void CheckStopKey();
  // The zoom keys the user is asked to press in the browser, in the status pane.
  void ShowZoomKeysForUser();
  void UpdatePaneAccessibleText(int pane);
  void UpdateHintAccessibleText();
  // Where the window itself is on a shared screen (Wayland names no windows).
  bool OwnArea(const PixelArea& area, const CxImage& captured, WindowRect& own);

  Setup setup_;
  SharedScreen screen_;
  linuxapp::FrontEndDesktop desktop_;
  linuxapp::EmbeddedTemplates templates_;
  UserTemplates userTemplates_;
  GameScreen game_;
  Engine engine_;
  PlayController controller_;
  MainWindowCore core_;

  QMenuBar* menuBar_ = nullptr;
  SkinArea* skin_ = nullptr;
  qtui::HintDisplay* display_ = nullptr;
  qtui::PictureButton* autoPlay_ = nullptr;
  qtui::PictureButton* showHint_ = nullptr;
  qtui::PictureButton* playHint_ = nullptr;
  qtui::PictureButton* collapse_ = nullptr;
  std::array<QLabel*, 5> panes_{};
  std::array<std::string, 5> paneTexts_;
  QRect tickerPlace_;
  std::map<int, QTimer*> timers_;
  QSystemTrayIcon* tray_ = nullptr;
  QSoundEffect sound_;
  std::unique_ptr<qtticker::NewsTicker> ticker_;
  bool expanded_ = true;
  bool stopKeyBound_ = false;
  std::string lastPress_;
  OwnWindowFinder ownWindow_;
  std::optional<WindowRect> ownRect_;
};

}  // namespace orvix::qtapp
