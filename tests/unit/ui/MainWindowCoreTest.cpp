// The main window's shared logic over a recording window: the start-up steps
// in their order, the routing of every command and timer, Collapse/Expand and
// the options command, as both the Win32 and the Qt window rely on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/PlayFlags.h"
#include "res/resource.h"
#include "settings/OptionValues.h"
#include "tests/support/PlayScene.h"
#include "ui/MainWindowCore.h"

using namespace orvix;
using namespace orvix::testing;

namespace {

// Writes down each step the core asks for, with its arguments.
class RecordingView : public MainWindowView {
 public:
  std::vector<std::string> steps;
  bool controlDown = false;
  bool expanded = true;
  bool optionsResult = false;
  std::optional<OptionsDialogControls> unsavedChoice;
  // Settings "in the file", put into force by LoadSettings.
  int filePlaySpeed = 4;

  void SetWindowIcons() override { steps.push_back("icons"); }
  void BindHintDisplay() override { steps.push_back("display"); }
  void LoadOptionsDialogIcons() override { steps.push_back("options icons"); }
  void LoadSettings() override {
    steps.push_back("load settings");
    Options().PlaySpeed = filePlaySpeed;
  }
  void BringToFront() override { steps.push_back("front"); }
  void ApplyTopmost(bool on) override { steps.push_back(on ? "topmost" : "not topmost"); }
  std::string SoundFolder() override { return "/opt/orvix"; }
  void PlaySoundFile(const std::string& path) override { steps.push_back("sound " + path); }
  void RecordOwnWindow() override { steps.push_back("own window"); }
  void FillTrayIconRecord() override { steps.push_back("tray record"); }
  void LayOutForDisplay() override { steps.push_back("layout"); }
  bool ControlKeyDown() override { return controlDown; }
  void StartNewsTicker(const std::vector<std::string>& keywords) override {
    std::string text = "ticker";
    for (const auto& k : keywords) text += " " + k;
    steps.push_back(text);
  }
  bool IsExpanded() const override { return expanded; }
  void CollapseControls(bool collapse, int step) override {
    steps.push_back((collapse ? "collapse " : "expand ") + std::to_string(step));
  }
  void EnableShowHint(bool on) override { steps.push_back(on ? "show hint on" : "show hint off"); }
  void SetCollapseCaption(const char* caption) override { steps.push_back(std::string("caption ") + caption); }
  void SetExpanded(bool on, int offset) override {
    expanded = on;
    steps.push_back((on ? "expanded " : "collapsed ") + std::to_string(offset));
  }
  bool RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) override {
    steps.push_back("options dialog");
    unsaved = unsavedChoice;
    return optionsResult;
  }
  void OpenWebPage(const std::string& address) override { steps.push_back("open " + address); }
  void RequestAFeature() override { steps.push_back("request a feature"); }
  void Forum() override { steps.push_back("forum"); }
  void HelpFile() override { steps.push_back("help file"); }
  void BugReport(const char* tag, WindowId game) override {
    steps.push_back(std::string("bug report ") + tag + " " + std::to_string(game));
  }
  void ShowAboutBox() override { steps.push_back("about"); }
  void RestoreFromTray() override { steps.push_back("restore"); }
  void Close() override { steps.push_back("close"); }
  void MinimizeToTrayNow() override { steps.push_back("to tray"); }
};

class MainWindowCoreTest : public ::testing::Test {
 protected:
  OptionsGuard guard;
  PlayScene scene;
  RecordingView view;
  MainWindowCore core{view, scene.controller, scene.game};
};

TEST_F(MainWindowCoreTest, StartUpTakesItsStepsInOrder) {
  // What the settings file says decides the topmost state and the sound.
  Options().AlwaysOnTop = true;
  Options().PlaySoundOnStart2 = true;
  Options().SoundFile = "Tessor.wav";
  core.Initialize();
  const std::vector<std::string> expected = {
      "icons", "display", "options icons", "load settings", "front", "topmost", "sound /opt/orvix/Tessor.wav",
      "own window", "tray record", "layout", "ticker ALL CORVANA CASINO POGO"};
  EXPECT_EQ(view.steps, expected);
  // The controller started between the sound and the own window: its panes and timers.
  EXPECT_EQ(scene.window.panes[2], "Spins: 0");
  EXPECT_EQ(scene.window.panes[3], "Best: 0");
  EXPECT_EQ(scene.window.TimerPeriod(kSearchTimer), 500u);
  EXPECT_EQ(scene.window.TimerPeriod(kClockDelayTimer), 60000u);
}

TEST_F(MainWindowCoreTest, StartUpVariants) {
  struct Case {
    const char* name;
    bool alwaysOnTop;
    bool sound;
    std::string soundFile;
    bool controlDown;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"not topmost, no sound, Ctrl held: no news", false, false, "Tessor.wav", true,
       {"icons", "display", "options icons", "load settings", "not topmost", "own window", "tray record", "layout"}},
      {"sound on with an empty file name plays nothing", false, true, "", false,
       {"icons", "display", "options icons", "load settings", "not topmost", "own window", "tray record", "layout",
        "ticker ALL CORVANA CASINO POGO"}},
      {"a full path is played as it is", false, true, "/home/u/ding.wav", false,
       {"icons", "display", "options icons", "load settings", "not topmost", "sound /home/u/ding.wav", "own window",
        "tray record", "layout", "ticker ALL CORVANA CASINO POGO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingView fresh;
    fresh.controlDown = c.controlDown;
    MainWindowCore each{fresh, scene.controller, scene.game};
    Options().AlwaysOnTop = c.alwaysOnTop;
    Options().PlaySoundOnStart2 = c.sound;
    Options().SoundFile = c.soundFile;
    // LoadSettings of the recording view sets only the speed, so the cases' values hold.
    each.Initialize();
    EXPECT_EQ(fresh.steps, c.expected);
  }
}

TEST_F(MainWindowCoreTest, EveryMenuCommandReachesItsStep) {
  struct Case {
    int id;
    std::string step;
  };
  const std::vector<Case> cases = {
      {ID_ROOMS_TOPICS, "open https://www.pogo.com/games/corvana?tab=topics"},
      {ID_ROOMS_50PLUS, "open https://www.pogo.com/games/corvana?tab=50"},
      {ID_OPTIONS_REQUESTAFEATURE, "request a feature"},
      {ID_HELP_ABOUT, "about"},
      {ID_HELP_WEBSITE, "forum"},
      {ID_HELP_INSTRUCTIONS, "help file"},
      {ID_HELP_SUBMITBUGREPORT, "bug report hlpmenu 0"},  // no game window: none is passed
      {ID_TRAY_RESTORE, "restore"},
      {ID_APP_EXIT, "close"},
      {ID_OPTIONS_PROGRAMOPTIONS, "options dialog"},
      {ID_TRAY_OPTIONS, "options dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    view.steps.clear();
    EXPECT_TRUE(core.OnCommand(c.id));
    ASSERT_EQ(view.steps.size(), 1u);
    EXPECT_EQ(view.steps[0], c.step);
  }
  view.steps.clear();
  EXPECT_TRUE(core.OnCommand(IDC_TEST));  // the hidden TEST button: nothing
  EXPECT_FALSE(core.OnCommand(12345));
  EXPECT_TRUE(view.steps.empty());
}

TEST_F(MainWindowCoreTest, TheBugReportNamesTheGameWindowTheSearchHolds) {
  scene.controller.Start();
  scene.OpenGame();
  ASSERT_TRUE(scene.RunUntilLocated());
  EXPECT_TRUE(core.OnCommand(ID_HELP_SUBMITBUGREPORT));
  EXPECT_EQ(view.steps.back(), "bug report hlpmenu " + std::to_string(scene.game.gameWindow));
}

TEST_F(MainWindowCoreTest, CollapseThenExpandMovesByTheSameStepAndRestoresShowHint) {
  core.Collapse();
  const std::vector<std::string> collapsed = {"collapse 232", "show hint off", "caption Expand", "collapsed 232"};
  EXPECT_EQ(view.steps, collapsed);
  view.steps.clear();
  core.Collapse();
  const std::vector<std::string> expanded = {"expand 232", "show hint on", "caption Collapse", "expanded 232"};
  EXPECT_EQ(view.steps, expanded);
}

TEST_F(MainWindowCoreTest, ExpandWhileAutoPlayRunsLeavesShowHintDisabled) {
  view.expanded = false;
  CurrentPlayFlags().running = true;
  core.Collapse();
  EXPECT_EQ(view.steps[1], "show hint off");
  CurrentPlayFlags().running = false;
}

TEST_F(MainWindowCoreTest, TheOptionsCommandPutsTheFileOrTheUnsavedChoiceIntoForce) {
  Options().AlwaysOnTop = false;
  // Cancel: nothing changes.
  EXPECT_TRUE(core.OnCommand(ID_OPTIONS_PROGRAMOPTIONS));
  EXPECT_EQ(view.steps, std::vector<std::string>{"options dialog"});
  // OK: the file is read back, then the topmost state applied (without coming to the front).
  view.steps.clear();
  view.optionsResult = true;
  EXPECT_TRUE(core.OnCommand(ID_OPTIONS_PROGRAMOPTIONS));
  EXPECT_EQ(view.steps, (std::vector<std::string>{"options dialog", "load settings", "not topmost"}));
  EXPECT_EQ(Options().PlaySpeed, 4);
  // OK with a file that could not be written: the choice holds, the file is not read.
  view.steps.clear();
  OptionsDialogControls chosen;
  chosen.speedPosition = 9;
  chosen.alwaysOnTop = true;
  view.unsavedChoice = chosen;
  EXPECT_TRUE(core.OnCommand(ID_TRAY_OPTIONS));
  EXPECT_EQ(view.steps, (std::vector<std::string>{"options dialog", "topmost"}));
  EXPECT_EQ(Options().PlaySpeed, 9);
}

TEST_F(MainWindowCoreTest, TimersGoToTheControllerOrTheTray) {
  scene.controller.Start();
  EXPECT_TRUE(core.OnTimer(kSearchTimer));
  EXPECT_TRUE(view.steps.empty());
  EXPECT_TRUE(core.OnTimer(kMinimizeToTrayTimerId));
  EXPECT_EQ(view.steps, std::vector<std::string>{"to tray"});
  EXPECT_FALSE(core.OnTimer(4242));
}

}  // namespace
