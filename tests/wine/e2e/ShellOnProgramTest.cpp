// The real program's options dialog, About box, bug report window, search
// pause and tray icon under Wine: dist\Orvix.exe started from a scratch
// directory with a prepared Tessor.ini, driven through its menu commands as
// the menu sends them, and watched from this process.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "app/win32/AboutBox.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "res/resource.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kProgramOptionsCommand = 32771;
constexpr int kAboutCommand = 32774;
constexpr int kBugReportCommand = 32777;
constexpr int kTrayRestoreCommand = 32789;

// Every option away from its default, in the layout of the file the program writes.
constexpr char kPreparedSettings[] =
    "[SPEED]\r\nPlaySpeed:=3\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\nEditValue:=4\r\nBetMax:=0\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=snd\\chime.wav\r\n";
// The file after "Default" and OK: the default values.
constexpr char kDefaultSettings[] =
    "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\nBetMax:=1\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Tessor.wav\r\n";

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Topmost(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

HWND OpenOptions(const OrvixProgram& program) {
  program.PostMenuCommand(kProgramOptionsCommand);
  HWND dialog = nullptr;
  return WaitForWindow(kDialogClass, "Program options", &dialog) ? dialog : nullptr;
}

void SaveShot(HWND window, const std::string& name) {
  const CxImage shot = CapturePaintedClient(window);
  if (shot.IsValid()) SaveArtifact(shot, name);
}

TEST(ProgramOptionsOnProgram, ShowsTheValuesOfTheSettingsFile) {
  OrvixProgram program(kPreparedSettings);
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  HWND dialog = OpenOptions(program);
  ASSERT_NE(dialog, nullptr) << "waited for the options dialog";
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), program.Window());
  EXPECT_EQ(ItemText(dialog, IDC_SPEED_GROUP), "Play Speed        3  ");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SPEED_SLIDER, 0x400 /* TBM_GETPOS */, 0, 0), 3);
  EXPECT_FALSE(Checked(dialog, IDC_ALWAYS_HINT));
  EXPECT_TRUE(Checked(dialog, IDC_MINIMIZE_TO_TRAY));
  EXPECT_TRUE(Checked(dialog, IDC_ALWAYS_ON_TOP));
  EXPECT_TRUE(Checked(dialog, IDC_ALWAYS_PLAY_AGAIN));
  EXPECT_EQ(ItemText(dialog, IDC_PLAY_TIME), "4 hour");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_PLAY_TIME)));
  EXPECT_EQ(ItemText(dialog, IDC_BET_LIST), "4");
  EXPECT_TRUE(Checked(dialog, IDC_BET_VALUE));
  EXPECT_FALSE(Checked(dialog, IDC_BET_MAX));
  EXPECT_FALSE(Checked(dialog, IDC_PLAY_SOUND_ON_STARTUP));
  EXPECT_EQ(ItemText(dialog, IDC_SOUND_FILE), "snd\\chime.wav");
  // Without the start-up sound its file and buttons are disabled.
  for (int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id)));
  }
  SaveShot(dialog, "program-options");
  Click(dialog, IDCANCEL);
  EXPECT_TRUE(WaitForNoWindow(kDialogClass, "Program options"));
}

TEST(ProgramOptionsOnProgram, DefaultThenOkWritesTheDefaultFileAndDefaultThenCancelWritesNothing) {
  struct Case {
    const char* name;
    int closeWith;
    const char* fileAfter;
  } cases[] = {{"OK", IDOK, kDefaultSettings}, {"Cancel", IDCANCEL, kPreparedSettings}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrvixProgram program(kPreparedSettings);
    ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
    HWND dialog = OpenOptions(program);
    ASSERT_NE(dialog, nullptr) << "waited for the options dialog";
    Click(dialog, IDC_DEFAULT);
    EXPECT_EQ(ItemText(dialog, IDC_SPEED_GROUP), "Play Speed        7  ");
    Click(dialog, c.closeWith);
    ASSERT_TRUE(WaitForNoWindow(kDialogClass, "Program options"));
    // The file is written before the dialog closes, or not at all.
    EXPECT_EQ(ReadBytes(program.File("Tessor.ini")), c.fileAfter);
  }
}

TEST(ProgramOptionsOnProgram, OkWithAlwaysOnTopClearedMakesTheMainWindowNonTopmost) {
  OrvixProgram program(kPreparedSettings);
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(WaitUntil([&] { return Topmost(program.Window()); })) << "waited for the topmost start-up";
  HWND dialog = OpenOptions(program);
  ASSERT_NE(dialog, nullptr) << "waited for the options dialog";
  SendDlgItemMessageA(dialog, IDC_ALWAYS_ON_TOP, BM_CLICK, 0, 0);  // as a click of the user
  ASSERT_FALSE(Checked(dialog, IDC_ALWAYS_ON_TOP));
  Click(dialog, IDOK);
  EXPECT_TRUE(WaitUntil([&] { return !Topmost(program.Window()); })) << "waited for the window to leave the top";
  EXPECT_NE(ReadBytes(program.File("Tessor.ini")).find("AlwaysOnTop:=0\r\n"), std::string::npos);
}

// A file made read-only for one test; writable again afterwards, so that its
// scratch directory can be removed.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
    set_ = SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
  }
  ~ReadOnlyFile() { SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool IsSet() const { return set_; }

 private:
  std::string path_;
  bool set_ = false;
};

BOOL CALLBACK CollectStaticText(HWND child, LPARAM text) {
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) {
    char part[2048] = {};
    GetWindowTextA(child, part, sizeof part);
    *reinterpret_cast<std::string*>(text) += part;
  }
  return TRUE;
}

// What a message box says: the text of its static controls.
std::string MessageBoxText(HWND box) {
  std::string text;
  EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(ProgramOptionsOnProgram, OkOnAReadOnlySettingsFileSaysSoOnceLeavesTheFileAndHoldsTheChoice) {
  OrvixProgram program(kPreparedSettings);  // AlwaysOnTop on
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(WaitUntil([&] { return Topmost(program.Window()); })) << "waited for the topmost start-up";
  const std::string settings = program.File("Tessor.ini");
  ReadOnlyFile readOnly(settings);
  ASSERT_TRUE(readOnly.IsSet());
  HWND dialog = OpenOptions(program);
  ASSERT_NE(dialog, nullptr) << "waited for the options dialog";
  SendDlgItemMessageA(dialog, IDC_ALWAYS_ON_TOP, BM_CLICK, 0, 0);
  ASSERT_FALSE(Checked(dialog, IDC_ALWAYS_ON_TOP));
  // Posted: OK does not return before its message box is answered.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));

  HWND box = nullptr;
  ASSERT_TRUE(WaitForWindow(kDialogClass, "Options not saved", &box));
  EXPECT_EQ(GetWindow(box, GW_OWNER), dialog) << "the options dialog tells it";
  const std::string text = Lower(MessageBoxText(box));
  EXPECT_NE(text.find(Lower(settings)), std::string::npos) << text;
  EXPECT_NE(text.find("read-only"), std::string::npos) << text;
  EXPECT_NE(text.find("until the program closes"), std::string::npos) << text;
  SaveShot(box, "options-not-saved");
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

  // One answer closes the dialog: the user was told once.
  EXPECT_TRUE(WaitForNoWindow(kDialogClass, "Program options"));
  EXPECT_EQ(FindWindowA(kDialogClass, "Options not saved"), nullptr);
  EXPECT_EQ(ReadBytes(settings), kPreparedSettings);
  EXPECT_TRUE(WaitUntil([&] { return !Topmost(program.Window()); }))
      << "waited for the chosen \"Always on top\" off to hold";
}

TEST(AboutBoxOnProgram, OpensFromTheHelpMenuWithItsNoticesAndClosesWithOk) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  program.PostMenuCommand(kAboutCommand);
  HWND box = nullptr;
  ASSERT_TRUE(WaitForWindow(kDialogClass, "About Corvana Orvix", &box));
  EXPECT_EQ(GetWindow(box, GW_OWNER), program.Window());
  EXPECT_EQ(ItemText(box, IDC_ABOUT_LEGAL), kLegalWarning);
  EXPECT_EQ(ItemText(box, IDC_ABOUT_TRADEMARKS), kTrademarkNotice);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, IDC_ABOUT_WEBSITE_LINK)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, IDC_ABOUT_CONTACT_LINK)));
  // The two links are drawn in pure blue over their hidden marker controls.
  const CxImage shot = CapturePaintedClient(box);
  ASSERT_TRUE(shot.IsValid());
  SaveArtifact(shot, "about-box");
  POINT origin{0, 0};
  ClientToScreen(box, &origin);
  for (int id : {IDC_ABOUT_WEBSITE_LINK, IDC_ABOUT_CONTACT_LINK}) {
    SCOPED_TRACE(id);
    RECT link{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(box, id), &link)) << "no rectangle for the link";
    int blue = 0;
    for (long y = link.top; y < link.bottom; ++y)
      for (long x = link.left; x < link.right; ++x)
        if (PixelAt(shot, x - origin.x, y - origin.y) == 0xFF0000) ++blue;
    EXPECT_GT(blue, 20);
  }
  Click(box, IDOK);
  EXPECT_TRUE(WaitForNoWindow(kDialogClass, "About Corvana Orvix"));
  EXPECT_TRUE(IsWindow(program.Window()));
}

TEST(BugReportOnProgram, OpensFromTheHelpMenuAndCloses) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  program.PostMenuCommand(kBugReportCommand);
  HWND report = nullptr;
  ASSERT_TRUE(WaitForWindow("libBRDlg", "Send Bug Report", &report));
  DWORD owner = 0;
  GetWindowThreadProcessId(report, &owner);
  DWORD programProcess = 0;
  GetWindowThreadProcessId(program.Window(), &programProcess);
  EXPECT_EQ(owner, programProcess);
  // No game located: the report says so.
  EXPECT_NE(ItemText(report, 102).find("Asked from: hlpmenu"), std::string::npos) << ItemText(report, 102);
  SaveShot(report, "bug-report-program");
  PostMessageA(report, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitForNoWindow("libBRDlg", "Send Bug Report"));
}

// The skin bitmap 156 from this test program's own resources.
CxImage Skin() {
  CxImage skin;
  win32::Bitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(156)));
  if (bitmap) (void)win32::FillFromBitmap(bitmap.Get(), skin);  // unreadable: empty, which the checks reject
  return skin;
}

// A stand-in "Send Bug Report" window of this process, small and in a corner
// where it hides nothing of the game or the program.
class StandInBugReport {
 public:
  StandInBugReport() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "libBRDlg";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "libBRDlg", "Send Bug Report",
                              WS_POPUP | WS_VISIBLE, 0, 1000, 8, 8, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  }
  ~StandInBugReport() {
    Close();
    UnregisterClassA("libBRDlg", GetModuleHandleA(nullptr));
  }
  HWND Get() const { return window_; }
  void Close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

 private:
  HWND window_ = nullptr;
};

TEST(SearchPauseOnProgram, NoSearchWhileASendBugReportWindowExistsAndTheGameIsFoundOnceItIsGone) {
  StandInBugReport report;
  ASSERT_NE(report.Get(), nullptr);
  GameHostProcess host("--x 250 --y 40");
  ASSERT_NE(host.Window(), nullptr) << "waited for the game host";
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const CxImage skin = Skin();
  ASSERT_TRUE(skin.IsValid());
  const RECT statusPane{9, 309, 152, 326};
  const RECT spinsPane{9, 190, 111, 205};
  // What the search writes: the game's controls on the hint display, or a
  // status text ("Monitoring game...", "Game Not Found") in pane 0.
  struct Seen {
    int displayChanged = 0;
    int statusDark = 0;
  };
  auto look = [&](const CxImage& shot) {
    Seen seen;
    for (int y = 11; y < 188; ++y)
      for (int x = 11; x < 217; ++x)
        if (PixelAt(shot, x, y) != PixelAt(skin, x, y)) ++seen.displayChanged;
    seen.statusDark = CountDarkPixels(shot, statusPane) - CountDarkPixels(skin, statusPane);
    return seen;
  };
  auto searched = [](const Seen& seen) { return seen.displayChanged > 500 || seen.statusDark > 30; };
  // A picture taken once nothing is left to paint, and seen twice in a row:
  // what the search writes stays, a window caught half painted does not.
  CxImage shot;
  Seen seen;
  int inARow = 0;
  auto searchSeen = [&] {
    shot = CapturePaintedClient(program.Window());
    if (!shot.IsValid()) return false;
    seen = look(shot);
    inARow = searched(seen) ? inARow + 1 : 0;
    return inARow >= 2;
  };
  // Start-up is over once "Spins: 0" is drawn; the search timer runs from then on.
  ASSERT_TRUE(WaitUntil([&] {
    shot = CaptureClient(program.Window());
    return shot.IsValid() && CountDarkPixels(shot, spinsPane) > CountDarkPixels(skin, spinsPane) + 15;
  })) << "waited for the start-up panes";
  // Six search periods and more: nothing may show. (Only a slow machine could
  // hide a search that should not happen; it can never make this fail.)
  const bool searchedWhilePaused = WaitUntil(searchSeen, 3000);
  EXPECT_FALSE(searchedWhilePaused) << "the search ran while a Send Bug Report window existed: "
                                    << seen.displayChanged << " display pixels changed, " << seen.statusDark
                                    << " more dark pixels in the status pane";
  SaveArtifact(shot, "main-window-search-paused");

  report.Close();
  inARow = 0;
  EXPECT_TRUE(WaitUntil(searchSeen)) << "waited for the search to find the game once the window was gone";
}

// Whether the shell holds the program's icon: only an icon it holds can be modified.
bool TrayIconShown(HWND mainWindow) {
  NOTIFYICONDATAA probe{};
  probe.cbSize = NOTIFYICONDATAA_V2_SIZE;
  probe.hWnd = mainWindow;
  probe.uID = 1;
  probe.uFlags = NIF_TIP;
  lstrcpynA(probe.szTip, "Corvana Orvix", sizeof probe.szTip);
  return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

void ForgetTrayIcon(HWND mainWindow) {
  NOTIFYICONDATAA record{};
  record.cbSize = NOTIFYICONDATAA_V2_SIZE;
  record.hWnd = mainWindow;
  record.uID = 1;
  Shell_NotifyIconA(NIM_DELETE, &record);
}

TEST(TrayOnProgram, MinimizeHidesInTheTrayTaskbarCreatedAddsTheIconAgainAndRestoreBringsItBack) {
  OrvixProgram program(kPreparedSettings);  // MinimizeToTray on
  HWND window = program.Window();
  ASSERT_NE(window, nullptr) << "waited for the main window";
  EXPECT_FALSE(TrayIconShown(window));

  PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); })) << "waited for the window to hide";
  EXPECT_TRUE(WaitUntil([&] { return TrayIconShown(window); })) << "waited for the tray icon";

  // A new taskbar knows no icons; its broadcast makes the program add its own again.
  ForgetTrayIcon(window);
  ASSERT_FALSE(TrayIconShown(window));
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, kWaitMs,
                      &ignored);
  EXPECT_TRUE(WaitUntil([&] { return TrayIconShown(window); })) << "waited for the icon to be added again";

  program.PostMenuCommand(kTrayRestoreCommand);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) && !IsIconic(window); }))
      << "waited for the window to come back";
  EXPECT_TRUE(WaitUntil([&] { return !TrayIconShown(window); })) << "waited for the icon to go";

  // Shown again, a new taskbar gets no icon from it.
  SendMessageTimeoutA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, kWaitMs,
                      &ignored);
  EXPECT_FALSE(TrayIconShown(window));
}

}  // namespace
}  // namespace orvix::testing

namespace orvix::testing {
namespace {

TEST(TrayOnProgram, ExitFromTheTrayMenuEndsTheProgramAndLeavesNoIcon) {
  OrvixProgram program(kPreparedSettings);  // MinimizeToTray on
  HWND window = program.Window();
  ASSERT_NE(window, nullptr) << "waited for the main window";
  PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(window); })) << "waited for the tray icon";

  program.PostMenuCommand(57665);  // "Exit"
  EXPECT_EQ(WaitForSingleObject(program.Process(), kWaitMs), WAIT_OBJECT_0) << "waited for the program to end";
  EXPECT_FALSE(TrayIconShown(window));
}

}  // namespace
}  // namespace orvix::testing
