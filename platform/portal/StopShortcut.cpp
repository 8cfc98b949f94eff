#include "platform/portal/StopShortcut.h"

#include <cstdint>

#include "platform/portal/PortalNames.h"
#include "platform/portal/PortalRequest.h"
#include "platform/portal/ShortcutResults.h"

namespace orvix::portal {

namespace {


// Calls `method` with `arguments` (their last an a{sv} to which the request's
// handle_token is added) and waits for its Response; its results, or null
// with `note` set.
VariantHandle Ask(GDBusConnection* connection, GMainContext* context, int timeoutMs, const char* method,
                  GVariant* leading, GVariantBuilder* options, std::chrono::milliseconds deadline, std::string& note) {
  PortalRequest request(connection, context);
  g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(request.Token().c_str()));
  GVariant* arguments = PortalRequest::Arguments(leading, g_variant_builder_end(options));
  ErrorHandle failure;
  VariantHandle reply(g_dbus_connection_call_sync(connection, kPortalName, kPortalPath, kGlobalShortcuts, method,
                                                  arguments, G_VARIANT_TYPE("(o)"),
                                                  G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, failure.Out()));
  if (!reply) {
    note = std::string("the desktop refused the stop key (") + failure.Message() + ")";
    return nullptr;
  }
  const gchar* handle = nullptr;
  g_variant_get(reply.get(), "(&o)", &handle);
  request.Returned(handle ? handle : "");
  if (request.Wait(deadline, {}, {}) != PortalRequest::Outcome::Answered) {
    request.Close(timeoutMs);
    note = "the desktop did not answer for the stop key in time";
    return nullptr;
  }
  if (request.Code() != 0 || !request.Results()) {
    note = request.Code() == 1 ? "the stop key was not bound: cancelled in the desktop's dialog"
                               : "the desktop could not bind the stop key";
    return nullptr;
  }
  return VariantHandle(g_variant_ref(request.Results()));
}

// The one shortcut asked for: its id, what it does and the keys wished for.
GVariant* StopShortcutList() {
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&properties, "{sv}", "description", g_variant_new_string(kStopShortcutDescription));
  g_variant_builder_add(&properties, "{sv}", "preferred_trigger", g_variant_new_string(kStopShortcutTrigger));
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(sa{sv})"));
  g_variant_builder_add(&list, "(sa{sv})", kStopShortcutId, &properties);
  return g_variant_builder_end(&list);
}

}  // namespace

std::unique_ptr<StopShortcut> StopShortcut::Bind(GDBusConnection* connection, GMainContext* context,
                                                 int callTimeoutMs, std::chrono::milliseconds dialogDeadline,
                                                 std::string& note) {
  note.clear();
  if (!connection) return nullptr;
  ThreadDefaultContext current(context);
  // No such interface: a desktop without global shortcuts, and nothing to say.
  ErrorHandle failure;
  VariantHandle version(g_dbus_connection_call_sync(
      connection, kPortalName, kPortalPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kGlobalShortcuts, "version"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
      callTimeoutMs, nullptr, failure.Out()));
  if (!version) return nullptr;

  std::unique_ptr<StopShortcut> shortcut(new StopShortcut());
  shortcut->connection_ = connection;
  shortcut->callTimeoutMs_ = callTimeoutMs;
  GVariantBuilder create;
  g_variant_builder_init(&create, G_VARIANT_TYPE_VARDICT);
  // The same token on every run: KDE Plasma keeps a program's shortcuts under
  // a name made of it when the portal cannot name the program, and a key
  // that an earlier run's name still holds is given to no other.
  g_variant_builder_add(&create, "{sv}", "session_handle_token", g_variant_new_string(kStopShortcutSession));
  // KDE Plasma 5.27 binds the shortcuts a session is made with, and its
  // BindShortcuts only opens the system settings' shortcuts page.
  g_variant_builder_add(&create, "{sv}", "shortcuts", StopShortcutList());
  VariantHandle created = Ask(connection, context, callTimeoutMs, "CreateSession", nullptr, &create,
                              std::chrono::milliseconds(callTimeoutMs), note);
  const gchar* handle = nullptr;
  if (!created || !g_variant_lookup(created.get(), "session_handle", "&s", &handle) || !handle ||
      !g_variant_is_object_path(handle)) {
    if (note.empty()) note = "the desktop made no session for the stop key";
    return nullptr;
  }
  shortcut->sessionHandle_ = handle;
  // Watched before binding: a key pressed at once is not missed.
  shortcut->Watch();
  // Bound with the session already (KDE Plasma 5.27): nothing more to ask.
  if (ReadBoundShortcut(created.get(), kStopShortcutId, kStopShortcutTrigger, shortcut->keys_)) return shortcut;

  GVariantBuilder bind;
  g_variant_builder_init(&bind, G_VARIANT_TYPE_VARDICT);
  VariantHandle bound = Ask(connection, context, callTimeoutMs, "BindShortcuts",
                            g_variant_new("(o@a(sa{sv})s)", shortcut->sessionHandle_.c_str(), StopShortcutList(), ""),
                            &bind, dialogDeadline, note);
  if (!bound) return nullptr;
  if (!ReadBoundShortcut(bound.get(), kStopShortcutId, kStopShortcutTrigger, shortcut->keys_)) {
    note = "the desktop bound no stop key";
    return nullptr;
  }
  return shortcut;
}

void StopShortcut::Watch() {
  const auto subscribe = [this](const char* signal, bool down) {
    struct Change {
      StopShortcut* shortcut;
      bool down;
    };
    return SignalSubscription(
        connection_,
        g_dbus_connection_signal_subscribe(
            // No arg0 match: the bus matches arguments that are strings, and
            // the session is an object path; it is compared here.
            connection_, kPortalName, kGlobalShortcuts, signal, kPortalPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
               gpointer data) {
              const auto* change = static_cast<const Change*>(data);
              const gchar* session = nullptr;
              const gchar* id = nullptr;
              if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) return;
              g_variant_get(parameters, "(&o&sta{sv})", &session, &id, nullptr, nullptr);
              if (session && change->shortcut->sessionHandle_ == session && id && std::string(id) == kStopShortcutId)
                change->shortcut->held_ = change->down;
            },
            new Change{this, down}, [](gpointer data) { delete static_cast<Change*>(data); }));
  };
  activated_ = subscribe("Activated", true);
  deactivated_ = subscribe("Deactivated", false);
}

StopShortcut::~StopShortcut() {
  activated_.Reset();
  deactivated_.Reset();
  if (connection_ && !sessionHandle_.empty() && !g_dbus_connection_is_closed(connection_))
    VariantHandle(g_dbus_connection_call_sync(connection_, kPortalName, sessionHandle_.c_str(), kSessionInterface,
                                              "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, callTimeoutMs_,
                                              nullptr, nullptr));
}

}  // namespace orvix::portal
