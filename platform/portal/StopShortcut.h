// A global shortcut that stops AutoPlay, where the desktop's portal offers
// global shortcuts (org.freedesktop.portal.GlobalShortcuts: KDE Plasma 5.27,
// GNOME from 48). Wayland tells no program the state of the mouse buttons,
// so holding this key stands in for holding the mouse button: the portal
// tells when it goes down (Activated) and up (Deactivated).
//
// It shares the remote desktop session's bus connection and main context:
// its signals run when the session's Dispatch() does.
#pragma once
#include <gio/gio.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/portal/GLibHandles.h"

namespace orvix::portal {

// The shortcut's id and what the desktop is asked to bind it to (the XDG
// shortcuts format: an xkb key name).
inline constexpr const char* kStopShortcutId = "stop-autoplay";
inline constexpr const char* kStopShortcutTrigger = "Pause";
inline constexpr const char* kStopShortcutDescription = "Stop AutoPlay (hold)";
inline constexpr const char* kStopShortcutSession = "orvix_stop_key";

class StopShortcut {
 public:
  // Binds the shortcut in a session of its own. Null when the portal offers
  // no global shortcuts (`note` empty: nothing changes), or when binding
  // failed or the user bound nothing (`note` says so, one line).
  static std::unique_ptr<StopShortcut> Bind(GDBusConnection* connection, GMainContext* context, int callTimeoutMs,
                                            std::chrono::milliseconds dialogDeadline, std::string& note);
  // Closes its session.
  ~StopShortcut();
  StopShortcut(const StopShortcut&) = delete;
  StopShortcut& operator=(const StopShortcut&) = delete;

  // The keys as the desktop describes them ("Pause"); the trigger asked for
  // when it gives no description.
  const std::string& Keys() const { return keys_; }
  // Whether the key is down: activated and not yet deactivated.
  bool Held() const { return held_; }

 private:
  StopShortcut() = default;
  void Watch();

  GDBusConnection* connection_ = nullptr;  // the session's; outlives this
  int callTimeoutMs_ = 10000;
  std::string sessionHandle_;
  std::string keys_;
  SignalSubscription activated_;
  SignalSubscription deactivated_;
  bool held_ = false;
};

}  // namespace orvix::portal
