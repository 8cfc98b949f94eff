#include "app/qt/OrvixWindow.h"

#include <QAction>
#include <cctype>
#include <cmath>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/linux/PlaySession.h"
#include "app/linux/PressNames.h"
#include "app/qt/AboutBox.h"
#include "app/qt/DataFolder.h"
#include "kestrel/report/BugReportText.h"
#include "orvix_version.h"
#include "play/PlayFlags.h"
#include "platform/ModulePath.h"
#include "res/resource.h"
#include "settings/OptionValues.h"
#include "settings/WebAddresses.h"
#include "settings/qt/OptionsDialog.h"
#include "ticker/TickerDefaults.h"
#include "ui/ButtonFaces.h"
#include "ui/SkinLayout.h"
#include "ui/qt/WindowArt.h"

namespace orvix::qtapp {

namespace {

constexpr const char* kPaneNames[kPaneCount] = {"Status", "Play time", "Spins", "Best", "Notes"};

QRect ToQRect(const WindowRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
QRect ToQRect(const ControlPlace& p) { return QRect(p.x, p.y, p.width, p.height); }

}  // namespace

SkinArea::SkinArea(QWidget* parent) : QWidget(parent), skin_(qtui::ArtImage(156)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(rect(), Qt::black);
  // From row 0 expanded, from the collapse offset collapsed; always column 0.
  painter.drawImage(QPoint(0, 0), skin_, QRect(0, offset_, width(), height()));
}

CxImage SkinArea::Shown() const {
  CxImage shown;
  // The fixed size: the layout may not have applied it yet.
  const QImage part = skin_.copy(0, offset_, minimumWidth(), minimumHeight()).convertToFormat(QImage::Format_RGB32);
  if (part.isNull()) return shown;
  shown.Create(static_cast<std::uint32_t>(part.width()), static_cast<std::uint32_t>(part.height()), 24);
  for (int y = 0; y < part.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(part.constScanLine(y));
    std::uint8_t* to = shown.Row(static_cast<std::uint32_t>(y));
    for (int x = 0; x < part.width(); ++x) {
      to[x * 3] = static_cast<std::uint8_t>(qBlue(from[x]));
      to[x * 3 + 1] = static_cast<std::uint8_t>(qGreen(from[x]));
      to[x * 3 + 2] = static_cast<std::uint8_t>(qRed(from[x]));
    }
  }
  return shown;
}

OrvixWindow::OrvixWindow(Setup setup)
    : setup_(std::move(setup)),
      screen_(setup_.openDesktop, setup_.portal),
      desktop_(screen_),
      userTemplates_(templates_, linuxapp::TemplatesFolder(setup_.context ? setup_.context->configFolder : "")),
      game_(desktop_, userTemplates_),
      controller_(desktop_, game_, engine_, *this),
      core_(*this, controller_, game_) {
  if (setup_.context) setup_.context->openAbandoned = [this] { return screen_.Closing(); };
  setWindowTitle(QStringLiteral(ORVIX_PRODUCT_TITLE));
  setAccessibleName(QStringLiteral("Corvana Orvix"));
  // The pauses between clicks keep the window alive, as the message pumps do on Windows.
  desktop_.onPump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  skin_ = new SkinArea(this);
  skin_->setFixedSize(kSkinWidth, kSkinHeight);
  layout->addWidget(skin_);

  display_ = new qtui::HintDisplay(skin_);
  display_->setGeometry(ToQRect(TemplateHintDisplayPlace()));
  autoPlay_ = new qtui::PictureButton(QStringLiteral("AutoPlay"), skin_);
  showHint_ = new qtui::PictureButton(QStringLiteral("Show Hint"), skin_);
  playHint_ = new qtui::PictureButton(QStringLiteral("Play Hint"), skin_);
  collapse_ = new qtui::PictureButton(QStringLiteral("Collapse"), skin_);
  autoPlay_->SetFaces(kAutoPlayFaces);
  playHint_->SetFaces(kPlayHintFaces);
  showHint_->SetFaces(kShowHintFaces);
  collapse_->SetFaces(kCollapseFaces);
  connect(autoPlay_, &QAbstractButton::clicked, this, [this] { Command(IDC_AUTOPLAY); });
  connect(showHint_, &QAbstractButton::clicked, this, [this] { Command(IDC_SHOW_HINT); });
  connect(playHint_, &QAbstractButton::clicked, this, [this] { Command(IDC_PLAY_HINT); });
  connect(collapse_, &QAbstractButton::clicked, this, [this] { Command(IDC_COLLAPSE); });

  QFont paneFont(QStringLiteral("Arial"));
  // 10 points at 96 pixels per inch, whatever the display's setting.
  paneFont.setPixelSize(13);
  const auto paneRects = PaneRectangles(kSkinWidth, kSkinHeight);
  for (int i = 0; i < kPaneCount; ++i) {
    auto* pane = new QLabel(skin_);
    pane->setTextFormat(Qt::PlainText);
    pane->setFont(paneFont);
    pane->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane->setWordWrap(false);
    pane->setAttribute(Qt::WA_TranslucentBackground);
    pane->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    pane->setGeometry(ToQRect(paneRects[static_cast<std::size_t>(i)]));
    pane->setAccessibleName(QString::fromUtf8(kPaneNames[i]));
    panes_[static_cast<std::size_t>(i)] = pane;
  }
  BuildMenus();
  UpdateHintAccessibleText();
  ownWindow_.SetShownSkin(skin_->Shown());
  screen_.ownArea = [this](const PixelArea& area, const CxImage& captured, WindowRect& own) {
    return OwnArea(area, captured, own);
  };

  // Ctrl+C or a request to terminate closes the window as its close box does.
  auto* interrupts = new QTimer(this);
  connect(interrupts, &QTimer::timeout, this, [this] {
    if (setup_.context && setup_.context->interrupted()) close();
  });
  interrupts->start(100);
}

OrvixWindow::~OrvixWindow() {
  screen_.Abandon();
  if (setup_.context) setup_.context->openAbandoned = nullptr;
  for (auto& [id, timer] : timers_) timer->stop();
  desktop_.onPump = nullptr;
  if (tray_) tray_->hide();
}

void OrvixWindow::Start() {
  core_.Initialize();
  show();
  if (Options().AlwaysOnTop) BringToFront();
}

void OrvixWindow::BuildMenus() {
  auto add = [this](QMenu* menu, const char* text, int id) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    connect(action, &QAction::triggered, this, [this, id] { Command(id); });
  };
  QMenu* options = menuBar_->addMenu(QStringLiteral("Options"));
  add(options, "Program options", ID_OPTIONS_PROGRAMOPTIONS);
  options->addSeparator();
  add(options, "Request a feature", ID_OPTIONS_REQUESTAFEATURE);
  QMenu* rooms = menuBar_->addMenu(QStringLiteral("Rooms"));
  add(rooms, "Topics", ID_ROOMS_TOPICS);
  add(rooms, "Teens", ID_ROOMS_TEENS);
  add(rooms, "20s", ID_ROOMS_20S);
  add(rooms, "30s", ID_ROOMS_30S);
  add(rooms, "40s", ID_ROOMS_40S);
  add(rooms, "50+", ID_ROOMS_50PLUS);
  QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
  add(help, "About Corvana Orvix", ID_HELP_ABOUT);
  help->addSeparator();
  add(help, "Website", ID_HELP_WEBSITE);
  add(help, "Instructions", ID_HELP_INSTRUCTIONS);
  help->addSeparator();
  add(help, "&Submit a bug report", ID_HELP_SUBMITBUGREPORT);
}

void OrvixWindow::Command(int id) {
  // A play button with no screen shared asks for it again.
  if ((id == IDC_AUTOPLAY || id == IDC_SHOW_HINT || id == IDC_PLAY_HINT) && !ScreenReady()) {
    AskForScreen();
    return;
  }
  if (id == IDC_AUTOPLAY && !CurrentPlayFlags().running) CheckStopKey();
  (void)core_.OnCommand(id);
}

// --- timers ---

void OrvixWindow::SetTimer(int id, std::uint32_t ms) {
  QTimer*& timer = timers_[id];
  if (!timer) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
  }
  timer->start(static_cast<int>(ms));
}

void OrvixWindow::KillTimer(int id) {
  if (auto it = timers_.find(id); it != timers_.end() && it->second) it->second->stop();
}

void OrvixWindow::OnTimer(int id) {
  screen_.CheckStillShared();
  if (screen_.GetState() == SharedScreen::State::Stopped && CurrentPlayFlags().running) {
    (void)core_.OnCommand(IDC_AUTOPLAY);  // AutoPlay's own toggle stops it
    SetPaneText(0, "Stopped: " + screen_.Reason());
  }
  // The search waits while there is no screen to search.
  if (id == kSearchTimer && !ScreenReady()) {
    if (screen_.GetState() == SharedScreen::State::None) AskForScreen();
    return;
  }
  // A stop key the desktop gives counts as the held mouse button (the portal's
  // IsKeyDown), so the controller's own three-second rule applies to it.
  (void)core_.OnTimer(id);
  if (id == kSearchTimer) ShowZoomKeysForUser();
}

void OrvixWindow::ShowZoomKeysForUser() {
  // A desktop that cannot tell which window has the keyboard gets no keys
  // from us: the user is told which ones to press until the game is found.
  if (game_.IsLocated() || !game_.LastZoomReset().keysForUser) return;
  std::string text = linuxapp::ZoomKeysForUserText(game_.LastZoomReset());
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (text != paneTexts_[0]) SetPaneText(0, text);
}

// --- the screen ---

bool OrvixWindow::ScreenReady() { return screen_.GetState() == SharedScreen::State::Shared; }

void OrvixWindow::AskForScreen() {
  if (screen_.GetState() == SharedScreen::State::Asking) return;
  if (setup_.portal) SetPaneText(0, "Asking to share the screen...");
  screen_.Ask([this](std::function<void()> job) { QMetaObject::invokeMethod(this, std::move(job), Qt::QueuedConnection); },
              [this] { OnScreenAnswered(); });
}

void OrvixWindow::OnScreenAnswered() {
  if (screen_.GetState() != SharedScreen::State::Shared) {
    SetPaneText(0, "No screen: " + screen_.Reason() + " (press a play button to ask again)");
    return;
  }
  if (setup_.context) screen_.sharingStopped = setup_.context->sharingStopped;
  stopKeyBound_ = false;
  SetPaneText(0, "Searching for game area");
}

void OrvixWindow::CheckStopKey() {
  if (!setup_.portal || stopKeyBound_ || !setup_.context || !setup_.context->bindStopKey) return;
  stopKeyBound_ = true;
  std::string note;
  const std::string keys = setup_.context->bindStopKey(note);
  const QString how = keys.empty()
                          ? QStringLiteral("This desktop gives no key to hold: press AutoPlay again to stop")
                          : QStringLiteral("Hold %1 for 3 s to stop AutoPlay").arg(QString::fromStdString(keys));
  autoPlay_->setToolTip(how);
  autoPlay_->setAccessibleDescription(how);
}

bool OrvixWindow::OwnArea(const PixelArea& area, const CxImage& captured, WindowRect& own) {
  // Where windows are named, the search leaves this one out by its handle.
  if (screen_.ListsWindows()) return false;
  const double scale = screen_.WindowDpi(screen_.DesktopWindow()) / static_cast<double>(kDefaultDpi);
  const bool wholeWindowFits =
      area.Width() >= skin_->minimumWidth() * scale && area.Height() >= skin_->minimumHeight() * scale;
  if (const std::optional<Point> at = ownWindow_.Find(captured, scale)) {
    const auto px = [scale](int v) { return static_cast<int>(std::ceil(v * scale)); };
    // The skin's corner, then the menu bar above it and the desktop's frame around.
    const int left = area.left + at->x;
    const int top = area.top + at->y;
    constexpr int kFrame = 8;
    constexpr int kTitleBar = 40;
    ownRect_ = WindowRect{left - px(kFrame), top - px(skin_->y() + kTitleBar), left + px(skin_->minimumWidth() + kFrame),
                          top + px(skin_->minimumHeight() + kFrame)};
  } else if (wholeWindowFits) {
    ownRect_.reset();  // it would have been seen: it is not on this part of the screen
  }
  if (!ownRect_) return false;
  own = *ownRect_;
  return true;
}

// --- what the play controller shows ---

void OrvixWindow::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= kPaneCount) return;
  const auto i = static_cast<std::size_t>(pane);
  paneTexts_[i] = text;
  panes_[i]->setText(QString::fromStdString(text));
  panes_[i]->setToolTip(QString::fromStdString(text));
  panes_[i]->setAccessibleDescription(QString::fromStdString(text));
}

void OrvixWindow::SetAutoPlayLook(bool running) {
  const AutoPlayLook look = LookForAutoPlay(running, expanded_);
  autoPlay_->SetFaces(look.autoPlayFaces);
  showHint_->setEnabled(look.showHintEnabled);
  playHint_->setEnabled(look.playHintEnabled);
  skin_->update();
  autoPlay_->update();
}

void OrvixWindow::ShowState(const std::string& state) {
  display_->SetState(state);
  lastPress_.clear();
  UpdateHintAccessibleText();
}

void OrvixWindow::MarkNextPress(const PressList& presses) {
  display_->MarkNextPress(presses);
  if (!presses.empty()) lastPress_ = linuxapp::ButtonName(presses.front());
  UpdateHintAccessibleText();
}

void OrvixWindow::UpdateHintAccessibleText() {
  const std::string& state = display_->Picture().State();
  std::string text = state.size() == kNotLocatedState.size() ? "game not read" : "state " + state;
  if (!lastPress_.empty()) text += "; next press: " + lastPress_;
  display_->setAccessibleDescription(QString::fromStdString(text));
}

// --- start-up steps ---

void OrvixWindow::SetWindowIcons() { setWindowIcon(qtui::ArtIcon(IDI_MAIN)); }

void OrvixWindow::LoadSettings() { linuxapp::LoadOptions(setup_.settings); }

void OrvixWindow::BringToFront() {
  raise();
  activateWindow();
}

void OrvixWindow::ApplyTopmost(bool alwaysOnTop) {
  // Only X11 lets a program keep itself above others.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == alwaysOnTop) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, alwaysOnTop);
  if (shown) show();  // changing the flags hides the window
}

bool OrvixWindow::RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) {
  qtsettings::OptionsDialogSetup setup;
  setup.settingsPath = setup_.settings.path;
  setup.soundFolder = setup_.soundFolder;
  setup.playSound = [this](const std::string& path) { PlaySoundFile(path); };
  setup.canKeepOnTop = QGuiApplication::platformName() == QLatin1String("xcb");
  return qtsettings::RunOptionsDialog(isVisible() ? this : nullptr, setup, unsaved);
}

void OrvixWindow::PlaySoundFile(const std::string& path) {
  sound_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  sound_.play();
}

void OrvixWindow::RecordOwnWindow() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) game_.SetOwnMainWindow(static_cast<WindowId>(winId()));
}

void OrvixWindow::FillTrayIconRecord() {
  tray_ = new QSystemTrayIcon(qtui::ArtIcon(IDI_MAIN), this);
  tray_->setToolTip(QStringLiteral("Corvana Orvix"));
  auto* menu = new QMenu(this);
  auto add = [this, menu](const char* text, int id) {
    connect(menu->addAction(QString::fromUtf8(text)), &QAction::triggered, this, [this, id] { Command(id); });
  };
  add("Restore", ID_TRAY_RESTORE);
  menu->addSeparator();
  add("Options", ID_TRAY_OPTIONS);
  menu->addSeparator();
  add("Exit", ID_APP_EXIT);
  tray_->setContextMenu(menu);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::DoubleClick && reason != QSystemTrayIcon::Trigger) return;
    RestoreFromTray();
    BringToFront();
  });
}

void OrvixWindow::LayOutForDisplay() {
  // Qt scales the whole window for the display, so the layout is the one at
  // 96 pixels per inch, drawn crisp at the display's scale.
  const DisplayLayout layout = LayoutForDisplay(kDefaultDpi, Size{kSkinWidth, kSkinHeight}, Size{kSkinWidth, kSkinHeight});
  tickerPlace_ = ToQRect(layout.tickerPlaceholder);
  for (const ControlPlace& place : layout.buttons) {
    QWidget* button = place.id == IDC_AUTOPLAY    ? autoPlay_
                      : place.id == IDC_SHOW_HINT ? showHint_
                      : place.id == IDC_PLAY_HINT ? playHint_
                                                  : collapse_;
    button->setGeometry(ToQRect(place));
  }
  if (layout.hintDisplay) display_->setGeometry(ToQRect(*layout.hintDisplay));
}

bool OrvixWindow::ControlKeyDown() {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void OrvixWindow::StartNewsTicker(const std::vector<std::string>& keywords) {
  ticker_ = qtticker::StartNewsTicker(skin_, tickerPlace_, TickerTextAddress(), keywords);
}

// --- Collapse/Expand ---

void OrvixWindow::CollapseControls(bool collapse, int step) {
  const int dy = collapse ? -step : step;
  display_->setVisible(!collapse);
  for (QWidget* button : {static_cast<QWidget*>(autoPlay_), static_cast<QWidget*>(showHint_),
                          static_cast<QWidget*>(playHint_), static_cast<QWidget*>(collapse_)})
    button->move(button->x(), button->y() + dy);
  const int width = skin_->minimumWidth();
  const int height = skin_->minimumHeight() + dy;
  skin_->setFixedSize(width, height);
  // The panes follow the client area's bottom, as they do on Windows.
  const auto paneRects = PaneRectangles(width, height);
  for (int i = 0; i < kPaneCount; ++i) panes_[static_cast<std::size_t>(i)]->setGeometry(ToQRect(paneRects[static_cast<std::size_t>(i)]));
  tickerPlace_.translate(0, dy);
}

void OrvixWindow::EnableShowHint(bool enabled) { showHint_->setEnabled(enabled); }

void OrvixWindow::SetCollapseCaption(const char* caption) {
  collapse_->setText(QString::fromUtf8(caption));
  collapse_->setAccessibleName(QString::fromUtf8(caption));
}

void OrvixWindow::SetExpanded(bool expanded, int offset) {
  expanded_ = expanded;
  skin_->SetCollapseOffset(expanded ? 0 : offset);
  ownWindow_.SetShownSkin(skin_->Shown());
  ownRect_.reset();
  collapse_->SetFaces(CollapseButtonFaces(expanded));
  update();
}

// --- menus ---

void OrvixWindow::OpenWebPage(const std::string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void OrvixWindow::RequestAFeature() { OpenWebPage(kFeatureRequestPage); }
void OrvixWindow::Forum() { OpenWebPage(kMakerHomePage); }

void OrvixWindow::HelpFile() {
  const std::string folder = DataFolder(GetModuleDirectory());
  const QString page = QString::fromStdString(folder + "/Orvix-Instructions.html");
  // Without the page beside us, the web site still helps.
  if (!folder.empty() && QFileInfo::exists(page)) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()));
  else OpenWebPage(kMakerHomePage);
}

void OrvixWindow::BugReport(const char* sourceTag, WindowId gameWindow) {
  kestrel::BugReportFacts facts;
  facts.programVersion = ORVIX_VERSION_FULL;
  facts.sourceTag = sourceTag;
  facts.hasGameWindow = gameWindow != 0;
  if (gameWindow != 0) {
    facts.gameWindowClass = desktop_.WindowClass(gameWindow, 256);
    facts.gameWindowTitle = desktop_.WindowTitle(gameWindow, 256);
    WindowRect r;
    if (desktop_.GetWindowRect(gameWindow, r)) {
      facts.gameWindowWidth = r.right - r.left;
      facts.gameWindowHeight = r.bottom - r.top;
    }
  }
  // A draft in the user's mail program: nothing is sent from here.
  const std::string link = kestrel::MailtoLink(kSupportEmail, "Corvana Orvix bug report", kestrel::BugReportBody(facts, ""));
  QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(link)));
}

void OrvixWindow::ShowAboutBox() {
  qtapp::ShowAboutBox(this, [this](const std::string& address) { OpenWebPage(address); });
}

// --- the tray ---

void OrvixWindow::RestoreFromTray() {
  showNormal();
  if (tray_) tray_->hide();
}

void OrvixWindow::MinimizeToTrayNow() {
  KillTimer(kMinimizeToTrayTimerId);
  // Where no tray shows icons, the window stays minimized as usual.
  if (!tray_ || !QSystemTrayIcon::isSystemTrayAvailable()) return;
  hide();
  tray_->show();
}

void OrvixWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && Options().MinimizeToTray)
    SetTimer(kMinimizeToTrayTimerId, kMinimizeToTrayDelay);
}

void OrvixWindow::closeEvent(QCloseEvent* event) {
  // No icon is left behind, and no timer runs on.
  if (tray_) tray_->hide();
  for (auto& [id, timer] : timers_) timer->stop();
  event->accept();
  QApplication::quit();
}

void OrvixWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window as on Windows; Enter does nothing.
  if (event->key() == Qt::Key_Escape) close();
  else QWidget::keyPressEvent(event);
}

}  // namespace orvix::qtapp
