// orvix-demo-click: the demo's hand on the mouse. It clicks a control of a
// top-level window the way a user does: the window in front, the cursor moved
// onto the control's centre, the left button pressed and released there. Then
// it can wait for another control to become enabled or disabled, which is how
// the demo sees AutoPlay start (Play Hint greyed) and stop (Play Hint back).
//
//   orvix-demo-click --title TEXT --control ID [--expect-enabled ID 0|1 [--within-ms N]]
//
// Exit codes: 0 done, 1 the window or the control did not come within a minute
// or the expected state not within N ms (default 20000), 2 a bad command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/Win32Desktop.h"
#include "play/InputSynthesis.h"

namespace {

constexpr DWORD kWindowDeadlineMs = 60000;

template <typename Condition>
bool WaitFor(Condition condition, DWORD deadlineMs = kWindowDeadlineMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > deadlineMs) return false;
    Sleep(50);
  }
  return true;
}

struct Arguments {
  std::string title;
  int control = 0;
  int watched = 0;
  int watchedEnabled = -1;  // -1: nothing to wait for
  DWORD withinMs = 20000;
};

bool Parse(int argc, char** argv, Arguments& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--title" && i + 1 < argc) {
      out.title = argv[++i];
    } else if (name == "--control" && i + 1 < argc) {
      out.control = std::atoi(argv[++i]);
    } else if (name == "--expect-enabled" && i + 2 < argc) {
      out.watched = std::atoi(argv[++i]);
      out.watchedEnabled = std::atoi(argv[++i]) != 0 ? 1 : 0;
    } else if (name == "--within-ms" && i + 1 < argc) {
      out.withinMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      return false;
    }
  }
  return !out.title.empty() && out.control > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr, "usage: orvix-demo-click --title TEXT --control ID [--expect-enabled ID 0|1 [--within-ms N]]\n");
    return 2;
  }
  HWND window = nullptr;
  HWND control = nullptr;
  if (!WaitFor([&] {
        window = FindWindowA(nullptr, args.title.c_str());
        control = window ? GetDlgItem(window, args.control) : nullptr;
        return control != nullptr && IsWindowVisible(window) && IsWindowEnabled(control);
      })) {
    std::fprintf(stderr, "orvix-demo-click: no window \"%s\" with an enabled control %d\n", args.title.c_str(),
                 args.control);
    return 1;
  }
  // The user brings the window forward before clicking into it.
  if (!WaitFor([&] {
        if (GetForegroundWindow() == window) return true;
        SetForegroundWindow(window);
        return false;
      })) {
    std::fprintf(stderr, "orvix-demo-click: the window did not come to the front\n");
    return 1;
  }

  RECT r{};
  if (!GetWindowRect(control, &r)) {
    std::fprintf(stderr, "orvix-demo-click: the button is gone\n");
    return 1;
  }
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  orvix::win32::Win32Desktop desktop;
  if (!WaitFor([&] {
        orvix::MoveCursorTo(desktop, centre.x, centre.y);
        POINT at{};
        GetCursorPos(&at);
        return at.x == centre.x && at.y == centre.y;
      })) {
    std::fprintf(stderr, "orvix-demo-click: the cursor did not reach %ld,%ld\n", centre.x, centre.y);
    return 1;
  }
  orvix::MouseInput press;
  press.flags = orvix::kMouseLeftDown;
  desktop.SendMouseInput(press);  // carries the point of the move above
  Sleep(60);                      // a hand's click is not instantaneous
  orvix::MouseInput release;
  release.flags = orvix::kMouseLeftUp;
  desktop.SendMouseInput(release);
  std::printf("orvix-demo-click: clicked control %d at %ld,%ld\n", args.control, centre.x, centre.y);

  if (args.watchedEnabled >= 0) {
    HWND watched = GetDlgItem(window, args.watched);
    if (!WaitFor([&] { return (IsWindowEnabled(watched) ? 1 : 0) == args.watchedEnabled; }, args.withinMs)) {
      std::fprintf(stderr, "orvix-demo-click: control %d did not become %s\n", args.watched,
                   args.watchedEnabled ? "enabled" : "disabled");
      return 1;
    }
  }
  return 0;
}
