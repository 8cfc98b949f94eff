#include <gtest/gtest.h>

#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"
#include "screen/WindowExclusions.h"
#include "sim/SimDesktop.h"

using namespace orvix;

namespace {
const WindowRect kBig{10, 10, 810, 610};

std::vector<WindowId> Candidates(SimDesktop& desktop) {
  std::vector<WindowId> out;
  const int appended = EnumerateCandidateWindows(desktop, out);
  EXPECT_EQ(appended, static_cast<int>(out.size()));
  return out;
}
}  // namespace

TEST(CandidateWindows, EveryExcludedClassTextExcludesAsASubstring) {
  for (const char* text : kExcludedClassTexts) {
    SimDesktop desktop;
    desktop.AddWindow(text, "Game", kBig);
    desktop.AddWindow(std::string("Prefix") + text + "Suffix", "Game", kBig);
    EXPECT_TRUE(Candidates(desktop).empty()) << text;
  }
}

TEST(CandidateWindows, FiltersByClassTitleStateAndSize) {
  struct Case {
    const char* name;
    std::string className, title;
    WindowRect rect;
    bool visible, minimized, candidate;
  } cases[] = {
      {"browser", "Chrome_WidgetWin_1", "Corvana", kBig, true, false, true},
      {"class text with other case", "MYBUTTONCLASS", "Corvana", kBig, true, false, true},
      {"class text inside a longer name", "MyButtonClass", "Corvana", kBig, true, false, false},
      {"empty title", "Chrome_WidgetWin_1", "", kBig, true, false, false},
      {"store title", "Chrome_WidgetWin_1", "Microsoft Store - Apps", kBig, true, false, false},
      {"store title in small letters", "Chrome_WidgetWin_1", "microsoft store", kBig, true, false, true},
      {"hidden", "Chrome_WidgetWin_1", "Corvana", kBig, false, false, false},
      {"minimized", "Chrome_WidgetWin_1", "Corvana", kBig, true, true, false},
      {"smallest", "Chrome_WidgetWin_1", "Corvana", {100, 100, 551, 501}, true, false, true},
      {"one column too narrow", "Chrome_WidgetWin_1", "Corvana", {100, 100, 550, 501}, true, false, false},
      {"one line too low", "Chrome_WidgetWin_1", "Corvana", {100, 100, 551, 500}, true, false, false},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    const WindowId w = desktop.AddWindow(c.className, c.title, c.rect);
    desktop.Get(w).visible = c.visible;
    desktop.Get(w).minimized = c.minimized;
    EXPECT_EQ(Candidates(desktop).size(), c.candidate ? 1u : 0u) << c.name;
  }
}

TEST(CandidateWindows, TopOfTheStackFirstAndAppendedToTheList) {
  SimDesktop desktop;
  const WindowId lower = desktop.AddWindow("MozillaWindowClass", "B", kBig);
  desktop.AddWindow("Shell_TrayWnd", "Taskbar", kBig);
  const WindowId upper = desktop.AddWindow("Chrome_WidgetWin_1", "A", kBig);
  std::vector<WindowId> list{42};
  EXPECT_EQ(EnumerateCandidateWindows(desktop, list), 2);
  EXPECT_EQ(list, (std::vector<WindowId>{42, upper, lower}));
}

TEST(FindDescendantByTitle, FirstDescendantWithAllRequiredAndNoExcludedText) {
  SimDesktop desktop;
  const WindowId frame = desktop.AddWindow("ApplicationFrameWindow", "Corvana", kBig);
  const WindowId empty = desktop.AddChild(frame, "Pane", "");
  const WindowId tab = desktop.AddChild(frame, "Pane", "Corvana - Profile 1 - microsoft EDGE");
  const WindowId nested = desktop.AddChild(empty, "Pane", "Corvana - Microsoft Edge");
  ASSERT_EQ(desktop.Descendants(frame), (std::vector<WindowId>{empty, nested, tab}));

  struct Case {
    std::vector<std::string> required, excluded;
    bool caseSensitive;
    WindowId expected;
  } cases[] = {
      {{"Microsoft Edge"}, {}, false, nested},
      {{"microsoft edge"}, {}, true, 0},
      {{"Microsoft Edge"}, {}, true, nested},
      {{"Microsoft Edge"}, {"corvana - microsoft"}, false, tab},
      {{"Edge", "Profile"}, {}, false, tab},
      {{"Firefox"}, {}, false, 0},
      {{}, {}, false, nested},
      // Without case an empty text is never found (StrStrIA), with case it is
      // in every title (a plain substring).
      {{""}, {}, false, 0},
      {{""}, {}, true, nested},
      {{"Microsoft Edge"}, {""}, false, nested},
      {{"Microsoft Edge"}, {""}, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindDescendantByTitle(desktop, frame, c.required, c.excluded, c.caseSensitive), c.expected)
        << "case " << &c - cases;
}
