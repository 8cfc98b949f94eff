// The options dialog, the About box, the bug report window of Kestrel.dll and
// the tray icon, run in this process on the Windows side. A second thread
// plays the user: it waits for each window and acts on it while this thread
// runs the modal loop; results are checked here after it has finished.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/AboutBox.h"
#include "app/win32/OptionsCommand.h"
#include "app/win32/TrayIcon.h"
#include "kestrel/Kestrel.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "res/resource.h"
#include "screen/image/BmpFile.h"
#include "settings/CConfig.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/win32/UserMouse.h"
#include "tests/support/win32/WaitFor.h"

using namespace orvix;
using orvix::testing::ReadBytes;
using orvix::testing::ScopedOptions;
using orvix::testing::WaitForNoWindow;
using orvix::testing::WaitForWindow;
using orvix::testing::kWaitMs;
using orvix::testing::WaitUntil;
using orvix::testing::WriteBytes;

namespace {

constexpr const char* kDialogClass = "#32770";

BOOL CALLBACK ChildPainted(HWND child, LPARAM allPainted) {
  if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(allPainted) = false;
  return TRUE;
}

// No part of the window or its controls waits to be painted.
bool Painted(HWND window) {
  bool all = !GetUpdateRect(window, nullptr, FALSE);
  EnumChildWindows(window, ChildPainted, reinterpret_cast<LPARAM>(&all));
  return all;
}

// Keeps a picture of the window under out/ for people to look at.
void SaveScreenshot(HWND window, const std::string& name) {
  orvix::testing::BringToFront(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (!WaitUntil([&] { return Painted(window); })) return;
  GdiFlush();
  // The client area: without a window manager on the test display nobody
  // draws the frame, and the picture would show what lies under it.
  RECT rect{};
  if (!GetClientRect(window, &rect)) return;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  HBITMAP bitmap = nullptr;
  // On failure no bitmap is made: `owned` stays empty and nothing is saved.
  (void)win32::CaptureScreenBitmap(nullptr, rect.left, rect.top, rect.right - 1, rect.bottom - 1, bitmap);
  win32::Bitmap owned(bitmap);
  CxImage image;
  if (!owned || !win32::FillFromBitmap(owned.Get(), image)) return;
  std::filesystem::create_directories("out");
  // The screenshot is only for a person to look at; the test checks the window itself.
  (void)SaveBmpFile("out/" + name + ".bmp", image);
}

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The settings file the program's own CConfig uses: next to this executable.
// Any file there before the test is put back afterwards.
class SettingsFileGuard {
 public:
  SettingsFileGuard() : path_(CConfig().Path()) {
    existed_ = std::filesystem::exists(path_);
    if (existed_) saved_ = ReadBytes(path_);
    std::filesystem::remove(path_);
  }
  ~SettingsFileGuard() {
    std::filesystem::remove(path_);
    if (existed_) WriteBytes(path_, saved_);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool existed_ = false;
  std::string saved_;
};

// A plain top-level window standing in for the main window.
class OwnerWindow {
 public:
  explicit OwnerWindow(DWORD exStyle = 0) {
    window_ = CreateWindowExA(exStyle, "STATIC", "Orvix test owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                              200, nullptr, nullptr, nullptr, nullptr);
  }
  ~OwnerWindow() {
    if (window_) DestroyWindow(window_);
  }
  HWND Get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Runs `user` on a second thread while `modal` runs here.
void WhileModal(const std::function<void()>& modal, const std::function<void()>& user) {
  std::thread player(user);
  modal();
  player.join();
}

OptionValues Custom() {
  OptionValues v;
  v.PlaySpeed = 3;
  v.AlwaysHint = false;
  v.MinimizeToTray = true;
  v.AlwaysOnTop = true;
  v.AlwaysPlayAgain = true;
  v.PlayTime = 2;
  v.EditValue = 4;
  v.BetMax = false;
  v.PlaySoundOnStart2 = true;
  v.SoundFile = "snd\\chime.wav";
  return v;
}

}  // namespace

TEST(OptionsDialogOnWindows, ShowsTheOptionValuesAndDefaultThenOkWritesTheDefaultFile) {
  SettingsFileGuard settings;
  OwnerWindow owner;
  const ScopedOptions options(Custom());
  struct Seen {
    bool found = false;
    std::string caption, soundFile, playTime, bet;
    bool alwaysHint = true, minimizeToTray = false, betValue = false, soundEnabled = false;
  } seen;
  WhileModal([&] { RunOptionsCommand(owner.Get()); },
             [&] {
               HWND dialog = nullptr;
               seen.found = WaitForWindow(kDialogClass, "Program options", &dialog);
               if (!seen.found) return;
               seen.caption = ItemText(dialog, IDC_SPEED_GROUP);
               seen.soundFile = ItemText(dialog, IDC_SOUND_FILE);
               seen.playTime = ItemText(dialog, IDC_PLAY_TIME);
               seen.bet = ItemText(dialog, IDC_BET_LIST);
               seen.alwaysHint = IsDlgButtonChecked(dialog, IDC_ALWAYS_HINT) == BST_CHECKED;
               seen.minimizeToTray = IsDlgButtonChecked(dialog, IDC_MINIMIZE_TO_TRAY) == BST_CHECKED;
               seen.betValue = IsDlgButtonChecked(dialog, IDC_BET_VALUE) == BST_CHECKED;
               seen.soundEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SOUND_FILE));
               SaveScreenshot(dialog, "options-dialog");
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DEFAULT, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_DEFAULT)));
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
             });
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.caption, "Play Speed        3  ");
  EXPECT_EQ(seen.soundFile, "snd\\chime.wav");
  EXPECT_EQ(seen.playTime, "4 hour");
  EXPECT_EQ(seen.bet, "4");
  EXPECT_FALSE(seen.alwaysHint);
  EXPECT_TRUE(seen.minimizeToTray);
  EXPECT_TRUE(seen.betValue);
  EXPECT_TRUE(seen.soundEnabled);
  EXPECT_EQ(ReadBytes(settings.Path()),
            "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
            "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\nBetMax:=1\r\n"
            "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Tessor.wav\r\n");
  // The reload after OK put the written values into force.
  EXPECT_EQ(Options().PlaySpeed, 7);
  EXPECT_FALSE(Options().MinimizeToTray);
}

TEST(OptionsDialogOnWindows, DefaultThenCancelWritesNothingAndChangesNoOptionValue) {
  SettingsFileGuard settings;
  OwnerWindow owner;
  const ScopedOptions options(Custom());
  bool found = false;
  WhileModal([&] { RunOptionsCommand(owner.Get()); },
             [&] {
               HWND dialog = nullptr;
               found = WaitForWindow(kDialogClass, "Program options", &dialog);
               if (!found) return;
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DEFAULT, BN_CLICKED), 0);
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
             });
  ASSERT_TRUE(found);
  EXPECT_FALSE(std::filesystem::exists(settings.Path()));
  EXPECT_EQ(Options().PlaySpeed, 3);
  EXPECT_EQ(Options().SoundFile, "snd\\chime.wav");
}

TEST(OptionsDialogOnWindows, OkWithAlwaysOnTopClearedMakesTheMainWindowNonTopmost) {
  SettingsFileGuard settings;
  OwnerWindow owner(WS_EX_TOPMOST);
  ASSERT_TRUE(GetWindowLongA(owner.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  const ScopedOptions options(Custom());
  bool found = false;
  WhileModal([&] { RunOptionsCommand(owner.Get()); },
             [&] {
               HWND dialog = nullptr;
               found = WaitForWindow(kDialogClass, "Program options", &dialog);
               if (!found) return;
               CheckDlgButton(dialog, IDC_ALWAYS_ON_TOP, BST_UNCHECKED);
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             });
  ASSERT_TRUE(found);
  EXPECT_FALSE(Options().AlwaysOnTop);
  EXPECT_FALSE(GetWindowLongA(owner.Get(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

namespace {

// Every box cleared and every number apart from the others, so that a key
// written from the wrong control shows.
OptionValues AllOff() {
  OptionValues v;
  v.PlaySpeed = 4;
  v.AlwaysHint = false;
  v.MinimizeToTray = false;
  v.AlwaysOnTop = false;
  v.AlwaysPlayAgain = false;
  v.PlayTime = 6;
  v.EditValue = 2;
  v.BetMax = false;
  v.PlaySoundOnStart2 = false;
  v.SoundFile = "a.wav";
  return v;
}

// The file OK writes for AllOff(), with one line's value in place of its own.
std::string AllOffFile(const std::string& key = "", const std::string& value = "") {
  std::string file =
      "[SPEED]\r\nPlaySpeed:=4\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=0\r\n"
      "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\nEditValue:=2\r\nBetMax:=0\r\n"
      "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=a.wav\r\n";
  if (key.empty()) return file;
  const std::size_t at = file.find("\n" + key + ":=");
  if (at == std::string::npos) return "no key " + key;
  const std::size_t start = at + 1 + key.size() + 2;
  return file.replace(start, file.find('\r', start) - start, value);
}

// Opens the options dialog with `options`, clicks `click` (0: nothing) as the
// user would, and ends it with OK; false when the dialog did not show.
bool ClickThenOk(const OptionValues& options, int click) {
  OwnerWindow owner;
  const ScopedOptions scoped(options);
  bool found = false;
  WhileModal([&] { RunOptionsCommand(owner.Get()); },
             [&] {
               HWND dialog = nullptr;
               found = WaitForWindow(kDialogClass, "Program options", &dialog);
               if (!found) return;
               if (click) SendDlgItemMessageA(dialog, click, BM_CLICK, 0, 0);
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
             });
  return found;
}

}  // namespace

TEST(OptionsDialogOnWindows, OkWritesEachBoxToItsOwnKey) {
  struct Case {
    int box;
    const char* key;
  } const cases[] = {
      {IDC_ALWAYS_HINT, "AlwaysHint"},         {IDC_MINIMIZE_TO_TRAY, "MinimizeToTray"},
      {IDC_ALWAYS_ON_TOP, "AlwaysOnTop"},      {IDC_ALWAYS_PLAY_AGAIN, "AlwaysPlayAgain"},
      {IDC_PLAY_SOUND_ON_STARTUP, "PlaySoundOnStart2"}, {IDC_BET_MAX, "BetMax"},
  };
  {
    SettingsFileGuard settings;
    ASSERT_TRUE(ClickThenOk(AllOff(), 0));
    EXPECT_EQ(ReadBytes(settings.Path()), AllOffFile()) << "nothing ticked";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SettingsFileGuard settings;
    ASSERT_TRUE(ClickThenOk(AllOff(), c.box));
    EXPECT_EQ(ReadBytes(settings.Path()), AllOffFile(c.key, "1"));
  }
}

TEST(OptionsDialogOnWindows, OpenedWithoutPlayingAgainAndAPlayTimeOffTheListOkKeepsTheListEmpty) {
  // "Always play again" was never ticked, so nothing chooses "Never Stop" for
  // the play time that the list cannot show.
  SettingsFileGuard settings;
  OptionValues options = AllOff();
  options.PlayTime = 9;
  ASSERT_TRUE(ClickThenOk(options, 0));
  EXPECT_EQ(ReadBytes(settings.Path()), AllOffFile("PlayTime", "-1"));
}

TEST(AboutBoxOnWindows, OpensWithItsNoticesAndClosesWithOk) {
  OwnerWindow owner;
  struct Seen {
    bool found = false;
    std::string version, maker, legal, trademarks;
    bool linksHidden = false;
  } seen;
  WhileModal([&] { ShowAboutBox(owner.Get()); },
             [&] {
               HWND box = nullptr;
               seen.found = WaitForWindow(kDialogClass, "About Corvana Orvix", &box);
               if (!seen.found) return;
               seen.maker = ItemText(box, IDC_ABOUT_MAKER);
               seen.legal = ItemText(box, IDC_ABOUT_LEGAL);
               seen.trademarks = ItemText(box, IDC_ABOUT_TRADEMARKS);
               seen.linksHidden = !IsWindowVisible(GetDlgItem(box, IDC_ABOUT_WEBSITE_LINK)) &&
                                  !IsWindowVisible(GetDlgItem(box, IDC_ABOUT_CONTACT_LINK));
               SaveScreenshot(box, "about-box");
               SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
             });
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.maker, "Made by the Corvana Orvix developers.\nQuestions, ideas and bug reports are welcome.");
  EXPECT_EQ(seen.legal, kLegalWarning);
  EXPECT_EQ(seen.trademarks, kTrademarkNotice);
  EXPECT_TRUE(seen.linksHidden);
  EXPECT_TRUE(WaitForNoWindow(kDialogClass, "About Corvana Orvix"));
}

TEST(KestrelOnWindows, BugReportOpensOneSendBugReportWindowThatCloses) {
  OwnerWindow game;
  BugReport("hlpmenu", game.Get());
  HWND report = nullptr;
  ASSERT_TRUE(WaitForWindow("libBRDlg", "Send Bug Report", &report));
  // What the report carries names the game window.
  char summary[2048] = {};
  GetDlgItemTextA(report, 102, summary, sizeof summary);
  EXPECT_NE(std::string(summary).find("Asked from: hlpmenu"), std::string::npos) << summary;
  EXPECT_NE(std::string(summary).find("Game window title: Orvix test owner"), std::string::npos) << summary;
  EXPECT_NE(std::string(summary).find("Game window size: 300 x 200"), std::string::npos) << summary;
  // A second request brings the open window forward instead of opening another.
  BugReport("hlpmenu", nullptr);
  EXPECT_EQ(FindWindowExA(nullptr, report, "libBRDlg", nullptr), nullptr);
  SaveScreenshot(report, "bug-report");
  PostMessageA(report, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitForNoWindow("libBRDlg", "Send Bug Report"));
}

namespace {

LRESULT CALLBACK TrayTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TaskbarCreatedMessage()) {
    OnTaskbarCreated(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Whether the shell holds our icon: only an icon it holds can be modified.
bool IconShown() {
  NOTIFYICONDATAA probe = TrayIconRecord();
  probe.uFlags = NIF_TIP;
  return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

}  // namespace

TEST(TrayIconOnWindows, TaskbarCreatedAddsTheIconAgainOnlyWhileInTheTray) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = TrayTestProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OrvixTrayTest";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "OrvixTrayTest", "Corvana Orvix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  FillTrayIconRecord(window);
  EXPECT_EQ(TrayIconRecord().uCallbackMessage, static_cast<UINT>(WM_USER + 25));
  EXPECT_STREQ(TrayIconRecord().szTip, "Corvana Orvix");

  // Shown window: the new taskbar gets no icon.
  SendMessageA(window, TaskbarCreatedMessage(), 0, 0);
  EXPECT_FALSE(IconShown());

  // In the tray: timer 103's step hides the window and shows the icon.
  OnMinimizeToTrayTimer(window);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(WaitUntil(IconShown)) << "waited for the tray icon";

  // The shell restarts and forgets the icon; the broadcast brings it back.
  Shell_NotifyIconA(NIM_DELETE, &TrayIconRecord());
  ASSERT_FALSE(IconShown());
  SendMessageA(window, TaskbarCreatedMessage(), 0, 0);
  EXPECT_TRUE(WaitUntil(IconShown)) << "waited for the icon to be added again";

  // Restore shows the window and takes the icon away.
  OnTrayRestore(window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IconShown());
  RemoveTrayIcon();
  DestroyWindow(window);
  UnregisterClassA("OrvixTrayTest", GetModuleHandleA(nullptr));
}

namespace {

// What reached the stand-in main window of the tray callback tests.
struct TrayWindowLog {
  std::vector<int> commands;
  bool nullSeen = false;
  bool nullWhileMenuOpen = false;
};
TrayWindowLog g_trayLog;

BOOL CALLBACK FindShownMenu(HWND window, LPARAM found) {
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpA(cls, "#32768") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The popup menu this thread shows now, if any.
HWND ShownPopupMenu() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownMenu, reinterpret_cast<LPARAM>(&found));
  return found;
}

LRESULT CALLBACK TrayCallbackTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (OnTrayMessage(window, message, wParam, lParam, result)) return result;
  // The window stays after WM_CLOSE, so that the test sees the icon while it still exists.
  if (message == WM_CLOSE) return 0;
  if (message == WM_NULL) {
    g_trayLog.nullSeen = true;
    if (ShownPopupMenu()) g_trayLog.nullWhileMenuOpen = true;
  }
  if (message == WM_COMMAND) g_trayLog.commands.push_back(LOWORD(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// A shown top-level window that records its commands and WM_NULL.
class TrayStandIn {
 public:
  TrayStandIn() {
    g_trayLog = TrayWindowLog{};
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = TrayCallbackTestProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "OrvixTrayCallbackTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "OrvixTrayCallbackTest", "Corvana Orvix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                              100, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window_) FillTrayIconRecord(window_);
  }
  ~TrayStandIn() {
    RemoveTrayIcon();
    if (window_) DestroyWindow(window_);
    UnregisterClassA("OrvixTrayCallbackTest", GetModuleHandleA(nullptr));
  }
  TrayStandIn(const TrayStandIn&) = delete;
  TrayStandIn& operator=(const TrayStandIn&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// The user's part while a popup menu of this thread is open: the test's
// timer runs inside the menu's own loop.
struct MenuUser {
  bool clickRestore = false;  // right-click "Restore"; else close the menu at once
  bool seen = false;
  RECT rect{};
  int items = 0;
  UINT firstId = 0;
  DWORD actedAt = 0;
  bool gaveUp = false;
};
MenuUser g_menuUser;

void RightClickAt(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_RIGHTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_RIGHTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

VOID CALLBACK ActOnTheMenu(HWND, UINT, UINT_PTR, DWORD) {
  MenuUser& user = g_menuUser;
  HWND popup = ShownPopupMenu();
  if (!popup) return;
  if (!user.seen) {
    user.seen = true;
    user.actedAt = GetTickCount();
    GetWindowRect(popup, &user.rect);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    user.items = GetMenuItemCount(menu);
    user.firstId = GetMenuItemID(menu, 0);
    RECT item{};
    if (user.clickRestore && GetMenuItemRect(nullptr, menu, 0, &item)) {
      RightClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
      return;
    }
    EndMenu();
    return;
  }
  // A menu that does not take the click is closed, so that the test goes on.
  if (GetTickCount() - user.actedAt > kWaitMs) {
    user.gaveUp = true;
    EndMenu();
  }
}

// Runs the tray callback for `mouseMessage` with the menu user acting on any popup it opens.
LRESULT TrayCallbackWithMenuUser(HWND window, WPARAM iconId, UINT mouseMessage, bool clickRestore) {
  g_menuUser = MenuUser{};
  g_menuUser.clickRestore = clickRestore;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ActOnTheMenu);
  const LRESULT result = OnTrayCallback(window, iconId, mouseMessage);
  KillTimer(nullptr, timer);
  return result;
}

}  // namespace

TEST(TrayIconOnWindows, RightClickOpensTheTrayMenuAtTheCursorAndItsCommandComesToTheMainWindow) {
  TrayStandIn standIn;
  ASSERT_NE(standIn.Get(), nullptr);
  ASSERT_TRUE(orvix::testing::BringToFront(standIn.Get()));
  const POINT cursor{640, 512};
  ASSERT_TRUE(orvix::testing::MoveMouseTo(cursor));

  EXPECT_EQ(TrayCallbackWithMenuUser(standIn.Get(), 1, WM_RBUTTONDOWN, true), 0);
  ASSERT_TRUE(g_menuUser.seen) << "no popup menu";
  EXPECT_FALSE(g_menuUser.gaveUp) << "the right button did not choose \"Restore\"";
  // Menu 137's popup: Restore, separator, Options, separator, Exit; its bottom
  // right corner at the cursor.
  EXPECT_EQ(g_menuUser.items, 5);
  EXPECT_EQ(g_menuUser.firstId, 32789u);
  EXPECT_EQ(g_menuUser.rect.right, cursor.x);
  EXPECT_EQ(g_menuUser.rect.bottom, cursor.y);
  EXPECT_TRUE(WaitUntil([] { return !g_trayLog.commands.empty(); })) << "waited for the chosen command";
  EXPECT_EQ(g_trayLog.commands, std::vector<int>{32789});
  EXPECT_TRUE(WaitUntil([] { return g_trayLog.nullSeen; })) << "waited for WM_NULL";
  EXPECT_FALSE(g_trayLog.nullWhileMenuOpen) << "WM_NULL came while the menu was open";
}

TEST(TrayIconOnWindows, OnlyItsOwnIconIdIsAnsweredAndADoubleClickRestores) {
  TrayStandIn standIn;
  ASSERT_NE(standIn.Get(), nullptr);
  OnMinimizeToTrayTimer(standIn.Get());
  ASSERT_FALSE(IsWindowVisible(standIn.Get()));
  ASSERT_TRUE(WaitUntil(IconShown)) << "waited for the tray icon";

  for (WPARAM otherId : {0, 2}) {
    SCOPED_TRACE(otherId);
    EXPECT_EQ(TrayCallbackWithMenuUser(standIn.Get(), otherId, WM_RBUTTONDOWN, false), 0);
    EXPECT_FALSE(g_menuUser.seen) << "a menu for another icon";
    EXPECT_EQ(OnTrayCallback(standIn.Get(), otherId, WM_LBUTTONDBLCLK), 0);
    EXPECT_FALSE(IsWindowVisible(standIn.Get()));
    EXPECT_TRUE(IconShown());
  }

  EXPECT_EQ(OnTrayCallback(standIn.Get(), 1, WM_LBUTTONDBLCLK), 0);
  EXPECT_TRUE(IsWindowVisible(standIn.Get()));
  EXPECT_FALSE(IsIconic(standIn.Get()));
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(orvix::testing::WaitForForeground(standIn.Get()));
}

TEST(TrayIconOnWindows, CloseTakesTheIconAwayBeforeTheWindowGoes) {
  TrayStandIn standIn;
  ASSERT_NE(standIn.Get(), nullptr);
  OnMinimizeToTrayTimer(standIn.Get());
  ASSERT_TRUE(WaitUntil(IconShown)) << "waited for the tray icon";
  // What "Exit" sends the main window.
  SendMessageA(standIn.Get(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(standIn.Get()));
  EXPECT_FALSE(IconShown());
}
