#include "platform/portal/PortalSession.h"

#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/portal/PortalNames.h"
#include "platform/portal/PortalRequest.h"
#include "platform/portal/RestoreTokenFile.h"

namespace orvix::portal {

namespace {


// SelectSources: a monitor, not a window; the cursor as metadata beside the
// picture, or not at all (the picture never holds it).
constexpr std::uint32_t kMonitor = 1;
constexpr std::uint32_t kCursorHidden = 1;
constexpr std::uint32_t kCursorMetadata = 4;
// SelectDevices' persist_mode: until the user revokes it.
constexpr std::uint32_t kPersistUntilRevoked = 2;
// How long closing the session may take when this program ends.
constexpr int kCloseTimeoutMs = 2000;

int Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<int>(std::clamp<long long>(duration.count(), 1, INT_MAX));
}

// Errors of a property read that mean the portal itself is not there.
bool NoPortal(const ErrorHandle& error) {
  return error.Is(G_DBUS_ERROR_SERVICE_UNKNOWN) || error.Is(G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
         error.Is(G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND) || error.Is(G_DBUS_ERROR_SPAWN_EXEC_FAILED) ||
         error.Is(G_DBUS_ERROR_SPAWN_CHILD_EXITED) || error.Is(G_DBUS_ERROR_SPAWN_FAILED);
}

// Errors of a call that mean the portal ended before it answered: the bus
// answers for a peer that left without replying.
bool PortalLeft(const ErrorHandle& error) { return error.Is(G_DBUS_ERROR_NO_REPLY) || NoPortal(error); }

// Errors that mean the portal is there but lacks the interface (a desktop
// whose backend does not implement it).
bool NoInterface(const ErrorHandle& error) {
  return error.Is(G_DBUS_ERROR_UNKNOWN_INTERFACE) || error.Is(G_DBUS_ERROR_INVALID_ARGS) ||
         error.Is(G_DBUS_ERROR_UNKNOWN_PROPERTY) || error.Is(G_DBUS_ERROR_UNKNOWN_METHOD) ||
         error.Is(G_DBUS_ERROR_UNKNOWN_OBJECT);
}

}  // namespace

PortalSession::PortalSession() : context_(g_main_context_new()) {}

PortalSession::~PortalSession() {
  if (pipewireFd_ >= 0) close(pipewireFd_);
  if (connection_ && !sessionHandle_.empty() && !closed_ && !g_dbus_connection_is_closed(connection_.get())) {
    VariantHandle reply(g_dbus_connection_call_sync(connection_.get(), kPortalName, sessionHandle_.c_str(),
                                                    kSessionInterface, "Close", nullptr, nullptr,
                                                    G_DBUS_CALL_FLAGS_NONE, kCloseTimeoutMs, nullptr, nullptr));
  }
  sessionWatch_.Reset();
  portalWatch_.Reset();
  // The signals still waiting in the context hold the connection: they go first.
  if (context_) Dispatch();
  connection_.reset();
}

std::unique_ptr<PortalSession> PortalSession::Open(const PortalOptions& options, std::string& error) {
  error.clear();
  std::unique_ptr<PortalSession> session(new PortalSession());
  if (!session->Connect(options, error) || !session->Negotiate(options, error)) return nullptr;
  return session;
}

bool PortalSession::Connect(const PortalOptions& options, std::string& error) {
  callTimeoutMs_ = Milliseconds(options.callDeadline);
  std::string address = options.busAddress;
  if (address.empty()) {
    ErrorHandle failure;
    GStringHandle found(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, failure.Out()));
    if (!found) {
      error = kNoSessionBus;
      return false;
    }
    address = found.get();
  }
  ThreadDefaultContext current(context_.get());
  ErrorHandle failure;
  connection_.reset(g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, failure.Out()));
  if (!connection_) {
    error = std::string("cannot connect to the session bus: ") + failure.Message();
    return false;
  }
  g_dbus_connection_set_exit_on_close(connection_.get(), FALSE);
  WatchPortal();
  return true;
}

void PortalSession::WatchPortal() {
  ThreadDefaultContext current(context_.get());
  portalWatch_ = SignalSubscription(
      connection_.get(),
      g_dbus_connection_signal_subscribe(
          connection_.get(), "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
          "/org/freedesktop/DBus", kPortalName, G_DBUS_SIGNAL_FLAGS_NONE,
          [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
             gpointer self) {
            const gchar *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
            if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) return;
            g_variant_get(parameters, "(&s&s&s)", &name, &oldOwner, &newOwner);
            // The portal is started on demand: only an owner that goes counts.
            if (*newOwner != '\0') return;
            auto* session = static_cast<PortalSession*>(self);
            session->portalGone_ = true;
            if (!session->sessionHandle_.empty()) session->closed_ = true;
          },
          this, nullptr));
}

void PortalSession::WatchSession() {
  ThreadDefaultContext current(context_.get());
  sessionWatch_ = SignalSubscription(
      connection_.get(),
      g_dbus_connection_signal_subscribe(
          connection_.get(), kPortalName, kSessionInterface, "Closed", sessionHandle_.c_str(), nullptr,
          G_DBUS_SIGNAL_FLAGS_NONE,
          [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*, gpointer self) {
            static_cast<PortalSession*>(self)->closed_ = true;
          },
          this, nullptr));
}

VariantHandle PortalSession::Property(const char* interface, const char* name, const char* type, ErrorHandle& error) {
  VariantHandle reply = Call("org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", interface, name), "(v)", error);
  if (!reply) return nullptr;
  VariantHandle boxed(g_variant_get_child_value(reply.get(), 0));
  VariantHandle value(g_variant_get_variant(boxed.get()));
  if (!g_variant_is_of_type(value.get(), G_VARIANT_TYPE(type))) return nullptr;
  return value;
}

VariantHandle PortalSession::Call(const char* interface, const char* method, GVariant* parameters,
                                  const char* replyType, ErrorHandle& error, GUnixFDList** fdsOut) {
  VariantHandle arguments = TakeVariant(parameters);
  return VariantHandle(g_dbus_connection_call_with_unix_fd_list_sync(
      connection_.get(), kPortalName, kPortalPath, interface, method, arguments.get(),
      replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NONE, callTimeoutMs_, nullptr, fdsOut,
      nullptr, error.Out()));
}

bool PortalSession::Request(const char* interface, const char* method, GVariant* leading, GVariantBuilder* options,
                            std::chrono::milliseconds deadline, const std::function<bool()>& stop, const char* what,
                            std::uint32_t& code, VariantHandle& results, std::string& error) {
  PortalRequest request(connection_.get(), context_.get());
  g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(request.Token().c_str()));
  // `leading` and `options` are the arguments' from here, on every path.
  GVariant* arguments = PortalRequest::Arguments(leading, g_variant_builder_end(options));
  ErrorHandle failure;
  VariantHandle reply = Call(interface, method, arguments, "(o)", failure);
  if (!reply) {
    if (PortalLeft(failure) || portalGone_) error = std::string("the desktop portal went away while waiting for ") + what;
    else error = std::string("the desktop portal refused ") + what + ": " + failure.Message();
    return false;
  }
  const gchar* handle = nullptr;
  g_variant_get(reply.get(), "(&o)", &handle);
  request.Returned(handle ? handle : "");

  switch (request.Wait(deadline, [this] { return portalGone_; }, stop)) {
    case PortalRequest::Outcome::Answered:
      code = request.Code();
      results.reset(request.Results() ? g_variant_ref(request.Results()) : nullptr);
      return true;
    case PortalRequest::Outcome::TimedOut:
      request.Close(callTimeoutMs_);
      error = std::string("the desktop portal did not answer ") + what + " within " +
              std::to_string((deadline.count() + 999) / 1000) + " s";
      return false;
    case PortalRequest::Outcome::PortalGone:
      error = std::string("the desktop portal went away while waiting for ") + what;
      return false;
    case PortalRequest::Outcome::Stopped:
      request.Close(callTimeoutMs_);
      error = kStopped;
      return false;
  }
  return false;
}

bool PortalSession::Negotiate(const PortalOptions& options, std::string& error) {
  // The remote desktop's version (this starts the portal when the bus starts it on demand).
  ErrorHandle failure;
  VariantHandle version = Property(kRemoteDesktop, "version", "u", failure);
  if (!version) {
    if (NoPortal(failure)) error = kNoPortal;
    else if (NoInterface(failure) || !failure) error = kNoRemoteDesktop;
    else error = std::string("the desktop portal did not answer: ") + failure.Message();
    return false;
  }
  version_ = g_variant_get_uint32(version.get());
  if (VariantHandle devices = Property(kRemoteDesktop, "AvailableDeviceTypes", "u", failure)) {
    if ((g_variant_get_uint32(devices.get()) & (kKeyboard | kPointer)) != (kKeyboard | kPointer)) {
      error = "the desktop's portal cannot drive both the keyboard and the pointer, which playing needs";
      return false;
    }
  }
  VariantHandle screenCastVersion = Property(kScreenCast, "version", "u", failure);
  if (!screenCastVersion) {
    error = kNoScreenCast;
    return false;
  }
  std::uint32_t cursorModes = 0;
  if (VariantHandle modes = Property(kScreenCast, "AvailableCursorModes", "u", failure))
    cursorModes = g_variant_get_uint32(modes.get());

  // CreateSession.
  std::uint32_t code = 2;
  VariantHandle results;
  GVariantBuilder create;
  g_variant_builder_init(&create, G_VARIANT_TYPE_VARDICT);
  const std::string sessionToken = "orvix_session" + std::to_string(g_random_int());
  g_variant_builder_add(&create, "{sv}", "session_handle_token", g_variant_new_string(sessionToken.c_str()));
  if (!Request(kRemoteDesktop, "CreateSession", nullptr, &create, options.callDeadline, {}, "the new session", code,
               results, error))
    return false;
  const gchar* handle = nullptr;
  if (code != 0 || !results || !g_variant_lookup(results.get(), "session_handle", "&s", &handle) || !handle ||
      !g_variant_is_object_path(handle)) {
    error = "the desktop portal made no session (answer " + std::to_string(code) + ")";
    return false;
  }
  sessionHandle_ = handle;
  WatchSession();

  // SelectDevices: keyboard and pointer; kept until revoked, and the kept
  // permission used, where the portal keeps them.
  const std::string token = version_ >= 2 ? ReadRestoreToken(options.restoreTokenPath) : std::string();
  GVariantBuilder devices;
  g_variant_builder_init(&devices, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&devices, "{sv}", "types", g_variant_new_uint32(kKeyboard | kPointer));
  if (version_ >= 2) {
    g_variant_builder_add(&devices, "{sv}", "persist_mode", g_variant_new_uint32(kPersistUntilRevoked));
    if (!token.empty()) g_variant_builder_add(&devices, "{sv}", "restore_token", g_variant_new_string(token.c_str()));
  }
  if (!Request(kRemoteDesktop, "SelectDevices", g_variant_new("(o)", sessionHandle_.c_str()), &devices,
               options.callDeadline, {}, "the choice of devices", code, results, error))
    return false;
  if (code != 0) {
    error = "the desktop portal refused the keyboard and pointer (answer " + std::to_string(code) + ")";
    return false;
  }

  // SelectSources: one monitor.
  GVariantBuilder sources;
  g_variant_builder_init(&sources, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&sources, "{sv}", "types", g_variant_new_uint32(kMonitor));
  g_variant_builder_add(&sources, "{sv}", "multiple", g_variant_new_boolean(FALSE));
  if (g_variant_get_uint32(screenCastVersion.get()) >= 2 && (cursorModes & (kCursorMetadata | kCursorHidden)))
    g_variant_builder_add(&sources, "{sv}", "cursor_mode",
                          g_variant_new_uint32((cursorModes & kCursorMetadata) ? kCursorMetadata : kCursorHidden));
  if (!Request(kScreenCast, "SelectSources", g_variant_new("(o)", sessionHandle_.c_str()), &sources,
               options.callDeadline, {}, "the choice of the screen", code, results, error))
    return false;
  if (code != 0) {
    error = "the desktop portal refused to share a monitor (answer " + std::to_string(code) + ")";
    return false;
  }

  // Start: the dialog, where the user takes the time they need.
  GVariantBuilder start;
  g_variant_builder_init(&start, G_VARIANT_TYPE_VARDICT);
  if (!Request(kRemoteDesktop, "Start", g_variant_new("(os)", sessionHandle_.c_str(), ""), &start,
               options.dialogDeadline, options.stopAsked, "the screen sharing dialog", code, results, error))
    return false;
  if (code == 1) {
    error = kCancelled;
    return false;
  }
  if (code != 0) {
    error = std::string(kStartFailed) + " (answer " + std::to_string(code) + ")";
    return false;
  }
  const StartResults started = ReadStartResults(results.get());
  // The token just used is spent: the new one replaces it, or nothing does.
  if (version_ >= 2 && !options.restoreTokenPath.empty())
    WriteRestoreToken(options.restoreTokenPath, started.restoreToken, tokenNote_);
  if (started.devices && (*started.devices & (kKeyboard | kPointer)) != (kKeyboard | kPointer)) {
    error = kNoControl;
    return false;
  }
  if (started.streams.empty()) {
    error = std::string(kStartFailed) + ": it shared no screen";
    return false;
  }
  stream_ = started.streams.front();

  // The PipeWire connection the screen comes through.
  GUnixFDList* fds = nullptr;
  VariantHandle remote = Call(kScreenCast, "OpenPipeWireRemote",
                              g_variant_new("(o@a{sv})", sessionHandle_.c_str(), g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                              "(h)", failure, &fds);
  ObjectHandle<GUnixFDList> fdList(fds);
  if (!remote) {
    error = std::string("the desktop portal opened no PipeWire connection: ") + failure.Message();
    return false;
  }
  gint32 index = -1;
  g_variant_get(remote.get(), "(h)", &index);
  if (!fdList || index < 0 || index >= g_unix_fd_list_get_length(fdList.get()) ||
      (pipewireFd_ = g_unix_fd_list_get(fdList.get(), index, failure.Out())) < 0) {
    error = "the desktop portal handed over no PipeWire connection";
    return false;
  }
  return true;
}

int PortalSession::TakePipeWireConnection() { return std::exchange(pipewireFd_, -1); }

void PortalSession::Dispatch() {
  if (!context_) return;
  while (g_main_context_iteration(context_.get(), FALSE)) {
  }
}

bool PortalSession::Notify(const char* method, GVariant* parameters) {
  VariantHandle arguments = TakeVariant(parameters);
  if (closed_ || !connection_ || g_dbus_connection_is_closed(connection_.get())) return false;
  ErrorHandle failure;
  VariantHandle reply = Call(kRemoteDesktop, method, arguments.get(), nullptr, failure);
  return reply != nullptr;
}

bool PortalSession::MovePointer(double x, double y) {
  return Notify("NotifyPointerMotionAbsolute",
                g_variant_new("(o@a{sv}udd)", sessionHandle_.c_str(),
                              g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), stream_.node, x, y));
}

bool PortalSession::PointerButton(int button, bool pressed) {
  return Notify("NotifyPointerButton", g_variant_new("(o@a{sv}iu)", sessionHandle_.c_str(),
                                                     g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), button,
                                                     pressed ? 1u : 0u));
}

bool PortalSession::Keysym(int keysym, bool pressed) {
  return Notify("NotifyKeyboardKeysym", g_variant_new("(o@a{sv}iu)", sessionHandle_.c_str(),
                                                      g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), keysym,
                                                      pressed ? 1u : 0u));
}

}  // namespace orvix::portal
