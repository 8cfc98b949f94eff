// A remote desktop session of the desktop portal (org.freedesktop.portal.Desktop
// on the session bus): the user allows, once in the desktop's dialog or
// through a restore token kept from an earlier allowance, that this program
// sees one screen and drives the keyboard and the pointer on it. The session
// hands out the PipeWire connection the screen's pictures come through, takes
// the pointer moves, buttons and keys, and tells when the desktop ends it.
//
// All of it runs on the thread that opened it: the portal's signals wait in
// a main context of the session's own until Dispatch() runs them.
#pragma once
#include <gio/gio.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/portal/GLibHandles.h"
#include "platform/portal/PortalOptions.h"
#include "platform/portal/StartResults.h"

namespace orvix::portal {

// The one-line reasons Open gives for the cases the user can act on.
inline constexpr const char* kNoSessionBus =
    "no session bus to reach the desktop portal through (DBUS_SESSION_BUS_ADDRESS is not set): run this in your "
    "desktop session";
inline constexpr const char* kNoPortal =
    "no desktop portal on the session bus: install xdg-desktop-portal and your desktop's portal "
    "(xdg-desktop-portal-gnome or xdg-desktop-portal-kde)";
inline constexpr const char* kNoRemoteDesktop =
    "the desktop's portal offers no remote desktop (org.freedesktop.portal.RemoteDesktop), which playing needs: "
    "GNOME and KDE Plasma offer it, wlroots desktops (Sway, Hyprland, ...) do not";
inline constexpr const char* kNoScreenCast =
    "the desktop's portal offers no screen cast (org.freedesktop.portal.ScreenCast), which playing needs to see the "
    "screen";
inline constexpr const char* kCancelled =
    "the screen sharing was cancelled in the desktop's dialog: allow it (with remote control) to play";
inline constexpr const char* kStartFailed = "the desktop portal could not start the screen sharing";
inline constexpr const char* kNoControl =
    "the screen sharing was allowed without control of the keyboard and pointer, which playing needs: allow remote "
    "control in the desktop's dialog";
inline constexpr const char* kStopped = "the screen sharing was not started: stopped while waiting for the desktop's dialog";
inline constexpr const char* kStoppedBeforePicture =
    "the screen sharing was not started: stopped while waiting for the first picture of the screen";

// The Linux input code of the left mouse button (BTN_LEFT).
constexpr int kButtonLeft = 0x110;

class PortalSession {
 public:
  // Asks for the session: keyboard and pointer, one monitor, the cursor as
  // metadata where the portal can send it so (else hidden), the restore
  // token of `options` where the portal keeps permissions (RemoteDesktop
  // version 2). Null, with a one-line reason in `error`, when any step fails.
  static std::unique_ptr<PortalSession> Open(const PortalOptions& options, std::string& error);
  // Closes the session with the portal unless the desktop already did.
  ~PortalSession();
  PortalSession(const PortalSession&) = delete;
  PortalSession& operator=(const PortalSession&) = delete;

  // The shared screen.
  const SharedStream& Stream() const { return stream_; }
  // The PipeWire connection the portal opened for the session; handed over
  // once (-1 after, and whenever there is none).
  int TakePipeWireConnection();
  // Why the restore token could not be kept; empty when it was, or none was
  // to be kept.
  const std::string& TokenNote() const { return tokenNote_; }
  // The RemoteDesktop interface's version.
  std::uint32_t Version() const { return version_; }
  // The bus connection and the main context the session's signals run in,
  // for the portal's other interfaces to share; and a call's time limit.
  GDBusConnection* Connection() const { return connection_.get(); }
  GMainContext* Context() const { return context_.get(); }
  int CallTimeoutMs() const { return callTimeoutMs_; }

  // Runs the portal's signals that arrived (its Closed among them).
  void Dispatch();
  // Whether the desktop ended the session, or the portal left the bus.
  bool Closed() const { return closed_; }

  // Input into the session; false when it is closed or the portal refused
  // the event or did not answer it in time. Pointer positions are in the
  // stream's logical coordinates (see PointerSpace.h).
  bool MovePointer(double x, double y);
  bool PointerButton(int button, bool pressed);
  bool Keysym(int keysym, bool pressed);

 private:
  PortalSession();
  bool Connect(const PortalOptions& options, std::string& error);
  bool Negotiate(const PortalOptions& options, std::string& error);
  void WatchPortal();
  void WatchSession();
  VariantHandle Property(const char* interface, const char* name, const char* type, ErrorHandle& error);
  // A method of the portal's desktop object; null, with `error` set, on failure.
  VariantHandle Call(const char* interface, const char* method, GVariant* parameters, const char* replyType,
                     ErrorHandle& error, GUnixFDList** fdsOut = nullptr);
  // Calls `method`, whose last argument is `options` (an a{sv} builder to
  // which the handle_token is added), and waits for its Response.
  bool Request(const char* interface, const char* method, GVariant* leading, GVariantBuilder* options,
               std::chrono::milliseconds deadline, const std::function<bool()>& stop, const char* what,
               std::uint32_t& code, VariantHandle& results, std::string& error);
  bool Notify(const char* method, GVariant* parameters);

  MainContextHandle context_;
  ObjectHandle<GDBusConnection> connection_;
  SignalSubscription portalWatch_;
  SignalSubscription sessionWatch_;
  std::string sessionHandle_;
  int callTimeoutMs_ = 10000;
  std::uint32_t version_ = 1;
  SharedStream stream_;
  int pipewireFd_ = -1;
  std::string tokenNote_;
  bool portalGone_ = false;
  bool closed_ = false;
};

}  // namespace orvix::portal
