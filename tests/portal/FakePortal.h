// A desktop portal of the tests' own on their private session bus: it owns
// org.freedesktop.portal.Desktop and answers RemoteDesktop, ScreenCast and
// Session calls as a desktop whose user allows (or cancels, or never answers)
// the sharing would, with each request's Response sent before the call's
// reply, as a quick portal may. It records the options of every call and the
// input it was sent, and can close the session or leave the bus as a
// desktop does when the user stops the sharing or the portal ends. It runs on
// a thread of its own.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvix::portaltest {

struct FakePortalSetup {
  bool remoteDesktop = true;  // false: a portal without the interface (wlroots)
  bool screenCast = true;
  std::uint32_t remoteDesktopVersion = 2;
  std::uint32_t screenCastVersion = 4;
  std::uint32_t availableDevices = 7;
  std::uint32_t cursorModes = 7;
  bool answerStart = true;       // false: the dialog stays open
  bool replyToStart = true;      // false: not even Start's call is answered (a portal still busy with it)
  std::uint32_t startCode = 0;   // 0 allowed, 1 cancelled, 2 failed
  std::uint32_t grantedDevices = 3;
  std::string newToken = "token-after";  // empty: the portal gives none
  std::uint32_t node = 57;
  int logicalWidth = 0;  // the stream's size on the desktop; 0: not told
  int logicalHeight = 0;
  bool refuseMotion = false;
  // Global shortcuts (KDE Plasma; GNOME from 48): the answer to
  // BindShortcuts (1: the user cancelled its dialog) and the keys it
  // describes the binding with (empty: no description).
  bool globalShortcuts = false;
  // KDE Plasma 5.27: the shortcuts offered with CreateSession are bound then
  // (its BindShortcuts only opens the system settings).
  bool bindAtCreateSession = false;
  std::uint32_t bindCode = 0;
  std::string shortcutKeys = "Pause";  // every pointer move refused (positions outside the size always are)
  // The descriptor OpenPipeWireRemote hands out; none: one end of a socket pair.
  std::function<int()> pipewireConnection;
};

class FakePortal {
 public:
  FakePortal(const std::string& busAddress, FakePortalSetup setup);
  ~FakePortal();
  FakePortal(const FakePortal&) = delete;
  FakePortal& operator=(const FakePortal&) = delete;

  bool Ready() const { return ready_; }
  // The options of each call of `method` (handle_token left out), each key
  // with its value as GVariant text ("uint32 3", "'abc'", "false").
  std::vector<std::map<std::string, std::string>> OptionsOf(const std::string& method) const;
  // The methods called, in order.
  std::vector<std::string> Methods() const;
  // The input sent: "motion NODE X Y" ("refused motion NODE X Y" when it
  // refused it), "button CODE STATE", "keysym KEYSYM STATE".
  std::vector<std::string> Input() const;
  // Whether a Start is waiting for the user's answer.
  bool StartWaiting() const;

  // Emits the session's Closed, as when the user stops the sharing.
  void CloseSession();
  // Emits the global shortcut's Activated (down) or Deactivated, as when the
  // user presses or lets go of its keys.
  void Shortcut(const std::string& id, bool down);
  // Leaves the bus, as when the portal ends.
  void Leave();

 private:
  struct State;
  void Run(const std::string& busAddress);
  void InPortalThread(const std::function<void()>& work);

  std::unique_ptr<State> state_;
  std::thread thread_;
  bool ready_ = false;
};

}  // namespace orvix::portaltest
