#include "tests/portal/FakePortal.h"

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/portal/GLibHandles.h"
#include "platform/portal/PortalRequest.h"

namespace orvix::portaltest {

using portal::ErrorHandle;
using portal::TakeVariant;
using portal::VariantHandle;

namespace {

constexpr const char* kName = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";

constexpr const char* kInterfaces = R"xml(<node>
  <interface name="org.freedesktop.portal.RemoteDesktop">
    <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="SelectDevices"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="Start"><arg type="o" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="NotifyPointerMotionAbsolute"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="u" direction="in"/><arg type="d" direction="in"/><arg type="d" direction="in"/></method>
    <method name="NotifyPointerButton"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="in"/></method>
    <method name="NotifyKeyboardKeysym"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="in"/></method>
    <property name="AvailableDeviceTypes" type="u" access="read"/>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.ScreenCast">
    <method name="SelectSources"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="OpenPipeWireRemote"><arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="h" direction="out"/></method>
    <property name="AvailableSourceTypes" type="u" access="read"/>
    <property name="AvailableCursorModes" type="u" access="read"/>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <method name="BindShortcuts"><arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
    <signal name="Activated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
    <signal name="Deactivated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
    <property name="version" type="u" access="read"/>
  </interface>
  <interface name="org.freedesktop.portal.Session">
    <method name="Close"/>
    <signal name="Closed"><arg type="a{sv}"/></signal>
  </interface>
</node>)xml";

// The options of a call as the test compares them: handle_token, which is
// random, left out.
std::map<std::string, std::string> OptionsMap(GVariant* options) {
  std::map<std::string, std::string> map;
  GVariantIter iter;
  g_variant_iter_init(&iter, options);
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  while (g_variant_iter_next(&iter, "{&sv}", &key, &value)) {
    VariantHandle owned(value);
    if (std::string(key) == "handle_token") continue;
    portal::GStringHandle text(g_variant_print(value, TRUE));
    map[key] = text.get();
  }
  return map;
}

std::string HandleToken(GVariant* options) {
  const gchar* token = nullptr;
  return g_variant_lookup(options, "handle_token", "&s", &token) && token ? token : "";
}

}  // namespace

struct FakePortal::State {
  FakePortalSetup setup;
  mutable std::mutex mutex;  // guards the records below
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> calls;
  std::vector<std::string> input;
  bool startWaiting = false;

  // The portal thread's own.
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GDBusConnection* connection = nullptr;
  GDBusNodeInfo* info = nullptr;
  std::vector<guint> registrations;
  guint sessionRegistration = 0;
  std::string sessionPath;
  std::string sessionOwner;
  GDBusMethodInvocation* heldStart = nullptr;  // a Start call left unanswered
  guint keysRegistration = 0;  // the global shortcuts' session
  std::string keysPath;
  std::string keysOwner;


  void Record(const std::string& method, GVariant* options) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.emplace_back(method, options ? OptionsMap(options) : std::map<std::string, std::string>{});
  }
  void RecordInput(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex);
    input.push_back(line);
  }

  // The request path the client predicted, and its Response sent there before the reply.
  std::string Respond(GDBusMethodInvocation* invocation, GVariant* options, std::uint32_t code, GVariant* results) {
    const char* sender = g_dbus_method_invocation_get_sender(invocation);
    const std::string path = "/org/freedesktop/portal/desktop/request/" +
                             portal::PortalRequest::SenderPathElement(sender) + "/" + HandleToken(options);
    if (results)
      g_dbus_connection_emit_signal(connection, sender, path.c_str(), "org.freedesktop.portal.Request", "Response",
                                    g_variant_new("(u@a{sv})", code, results), nullptr);
    return path;
  }
  void ReturnPath(GDBusMethodInvocation* invocation, const std::string& path) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
  }

  static void Call(GDBusConnection*, const gchar* sender, const gchar* path, const gchar* interface,
                   const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* state = static_cast<State*>(data);
    const std::string name = method;
    if (std::string(interface) == "org.freedesktop.portal.Session" && path == state->keysPath) {
      state->Record("GlobalShortcuts.Session.Close", nullptr);
      if (state->keysRegistration) g_dbus_connection_unregister_object(state->connection, state->keysRegistration);
      state->keysRegistration = 0;
      g_dbus_method_invocation_return_value(invocation, nullptr);
      return;
    }
    if (std::string(interface) == "org.freedesktop.portal.GlobalShortcuts") {
      state->Shortcuts(sender, name, parameters, invocation);
      return;
    }
    if (std::string(interface) == "org.freedesktop.portal.Session") {
      state->Record("Session.Close", nullptr);
      if (state->sessionRegistration) g_dbus_connection_unregister_object(state->connection, state->sessionRegistration);
      state->sessionRegistration = 0;
      g_dbus_method_invocation_return_value(invocation, nullptr);
      return;
    }
    if (name == "CreateSession") {
      VariantHandle options(g_variant_get_child_value(parameters, 0));
      state->Record(name, options.get());
      const gchar* sessionToken = "session";
      g_variant_lookup(options.get(), "session_handle_token", "&s", &sessionToken);
      state->sessionPath = "/org/freedesktop/portal/desktop/session/" +
                           portal::PortalRequest::SenderPathElement(sender) + "/" + sessionToken;
      state->sessionOwner = sender;
      static const GDBusInterfaceVTable vtable{&State::Call, nullptr, nullptr, {}};
      state->sessionRegistration = g_dbus_connection_register_object(
          state->connection, state->sessionPath.c_str(),
          g_dbus_node_info_lookup_interface(state->info, "org.freedesktop.portal.Session"), &vtable, state, nullptr,
          nullptr);
      GVariantBuilder results;
      g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
      g_variant_builder_add(&results, "{sv}", "session_handle", g_variant_new_string(state->sessionPath.c_str()));
      state->ReturnPath(invocation, state->Respond(invocation, options.get(), 0, g_variant_builder_end(&results)));
    } else if (name == "SelectDevices" || name == "SelectSources") {
      VariantHandle options(g_variant_get_child_value(parameters, 1));
      state->Record(name, options.get());
      state->ReturnPath(invocation,
                        state->Respond(invocation, options.get(), 0, g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)));
    } else if (name == "Start") {
      VariantHandle options(g_variant_get_child_value(parameters, 2));
      state->Record(name, options.get());
      const FakePortalSetup& s = state->setup;
      if (!s.replyToStart) {
        state->heldStart = invocation;  // answered never; dropped when the portal goes
        std::lock_guard<std::mutex> lock(state->mutex);
        state->startWaiting = true;
        return;
      }
      GVariant* results = nullptr;
      if (s.answerStart) {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "position", g_variant_new("(ii)", 0, 0));
        if (s.logicalWidth > 0)
          g_variant_builder_add(&properties, "{sv}", "size", g_variant_new("(ii)", s.logicalWidth, s.logicalHeight));
        g_variant_builder_add(&properties, "{sv}", "source_type", g_variant_new_uint32(1));
        GVariantBuilder streams;
        g_variant_builder_init(&streams, G_VARIANT_TYPE("a(ua{sv})"));
        g_variant_builder_add(&streams, "(u@a{sv})", s.node, g_variant_builder_end(&properties));
        GVariantBuilder answer;
        g_variant_builder_init(&answer, G_VARIANT_TYPE_VARDICT);
        if (s.startCode == 0) {
          g_variant_builder_add(&answer, "{sv}", "devices", g_variant_new_uint32(s.grantedDevices));
          g_variant_builder_add(&answer, "{sv}", "streams", g_variant_builder_end(&streams));
          if (!s.newToken.empty())
            g_variant_builder_add(&answer, "{sv}", "restore_token", g_variant_new_string(s.newToken.c_str()));
        } else {
          g_variant_builder_clear(&streams);
        }
        results = g_variant_builder_end(&answer);
      }
      state->ReturnPath(invocation, state->Respond(invocation, options.get(), s.startCode, results));
      if (!s.answerStart) {
        // The dialog counts as open once the caller can have its request:
        // a portal that leaves before its reply went out is another case.
        g_dbus_connection_flush_sync(state->connection, nullptr, nullptr);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->startWaiting = true;
      }
    } else if (name == "OpenPipeWireRemote") {
      state->Record(name, nullptr);
      int fd = -1;
      if (state->setup.pipewireConnection) {
        fd = state->setup.pipewireConnection();
      } else {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0) {
          fd = pair[0];
          close(pair[1]);
        }
      }
      portal::ObjectHandle<GUnixFDList> fds(g_unix_fd_list_new());
      const int index = g_unix_fd_list_append(fds.get(), fd, nullptr);
      if (fd >= 0) close(fd);
      g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, g_variant_new("(h)", index), fds.get());
    } else if (name == "NotifyPointerMotionAbsolute") {
      guint32 node = 0;
      gdouble x = 0, y = 0;
      g_variant_get(parameters, "(o@a{sv}udd)", nullptr, nullptr, &node, &x, &y);
      const FakePortalSetup& s = state->setup;
      // As the portal's front end does: a position beyond the stream's size is refused.
      const bool outside = s.logicalWidth > 0 && (x < 0 || y < 0 || x >= s.logicalWidth || y >= s.logicalHeight);
      char line[96];
      std::snprintf(line, sizeof line, "%s %u %g %g", outside || s.refuseMotion ? "refused motion" : "motion", node,
                    x, y);
      state->RecordInput(line);
      if (outside || s.refuseMotion)
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                   "Invalid position");
      else
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "NotifyPointerButton" || name == "NotifyKeyboardKeysym") {
      gint32 code = 0;
      guint32 pressed = 0;
      g_variant_get(parameters, "(o@a{sv}iu)", nullptr, nullptr, &code, &pressed);
      state->RecordInput(std::string(name == "NotifyPointerButton" ? "button " : "keysym ") + std::to_string(code) +
                         " " + std::to_string(pressed));
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    }
  }

  // The global shortcuts: a session of their own, and the binding the
  // desktop answers with (the user's choice where a dialog asks).
  void Shortcuts(const gchar* sender, const std::string& name, GVariant* parameters,
                 GDBusMethodInvocation* invocation) {
    if (name == "CreateSession") {
      VariantHandle options(g_variant_get_child_value(parameters, 0));
      Record("GlobalShortcuts.CreateSession", options.get());
      const gchar* token = "keys";
      g_variant_lookup(options.get(), "session_handle_token", "&s", &token);
      keysPath = "/org/freedesktop/portal/desktop/session/" + portal::PortalRequest::SenderPathElement(sender) + "/" +
                 token;
      keysOwner = sender;
      static const GDBusInterfaceVTable vtable{&State::Call, nullptr, nullptr, {}};
      keysRegistration = g_dbus_connection_register_object(
          connection, keysPath.c_str(), g_dbus_node_info_lookup_interface(info, "org.freedesktop.portal.Session"),
          &vtable, this, nullptr, nullptr);
      GVariantBuilder results;
      g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
      g_variant_builder_add(&results, "{sv}", "session_handle", g_variant_new_string(keysPath.c_str()));
      // KDE Plasma 5.27 binds the shortcuts the session is made with, and answers with them.
      VariantHandle offered(g_variant_lookup_value(options.get(), "shortcuts", G_VARIANT_TYPE("a(sa{sv})")));
      if (setup.bindAtCreateSession && offered)
        g_variant_builder_add(&results, "{sv}", "shortcuts", Bound(offered.get()));
      ReturnPath(invocation, Respond(invocation, options.get(), 0, g_variant_builder_end(&results)));
      return;
    }
    // BindShortcuts(session, shortcuts, parent window, options).
    VariantHandle shortcuts(g_variant_get_child_value(parameters, 1));
    VariantHandle options(g_variant_get_child_value(parameters, 3));
    GVariant* bound = Bound(shortcuts.get());
    {
      std::lock_guard<std::mutex> lock(mutex);
      calls.emplace_back("BindShortcuts", ShortcutRecord(shortcuts.get()));
    }
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&results, "{sv}", "shortcuts", bound);
    ReturnPath(invocation, Respond(invocation, options.get(), setup.bindCode, g_variant_builder_end(&results)));
  }

  // The shortcuts as bound: each with the keys the desktop describes.
  GVariant* Bound(GVariant* shortcuts) {
    GVariantBuilder bound;
    g_variant_builder_init(&bound, G_VARIANT_TYPE("a(sa{sv})"));
    const gsize count = g_variant_n_children(shortcuts);
    for (gsize i = 0; i < count; ++i) {
      const gchar* id = nullptr;
      GVariant* properties = nullptr;
      g_variant_get_child(shortcuts, i, "(&s@a{sv})", &id, &properties);
      VariantHandle owned(properties);
      GVariantBuilder described;
      g_variant_builder_init(&described, G_VARIANT_TYPE_VARDICT);
      if (!setup.shortcutKeys.empty())
        g_variant_builder_add(&described, "{sv}", "trigger_description",
                              g_variant_new_string(setup.shortcutKeys.c_str()));
      g_variant_builder_add(&bound, "(s@a{sv})", id, g_variant_builder_end(&described));
    }
    return g_variant_builder_end(&bound);
  }

  // "ID.KEY" -> value of each shortcut's properties, as the tests compare them.
  static std::map<std::string, std::string> ShortcutRecord(GVariant* shortcuts) {
    std::map<std::string, std::string> record;
    const gsize count = g_variant_n_children(shortcuts);
    for (gsize i = 0; i < count; ++i) {
      const gchar* id = nullptr;
      GVariant* properties = nullptr;
      g_variant_get_child(shortcuts, i, "(&s@a{sv})", &id, &properties);
      VariantHandle owned(properties);
      for (const auto& [key, value] : OptionsMap(properties)) record[std::string(id) + "." + key] = value;
    }
    return record;
  }

  static GVariant* Property(GDBusConnection*, const gchar*, const gchar*, const gchar* interface,
                            const gchar* property, GError**, gpointer data) {
    const FakePortalSetup& s = static_cast<State*>(data)->setup;
    const std::string name = property;
    if (std::string(interface) == "org.freedesktop.portal.GlobalShortcuts")
      return name == "version" ? g_variant_new_uint32(1) : nullptr;
    const bool remote = std::string(interface) == "org.freedesktop.portal.RemoteDesktop";
    if (name == "version") return g_variant_new_uint32(remote ? s.remoteDesktopVersion : s.screenCastVersion);
    if (name == "AvailableDeviceTypes") return g_variant_new_uint32(s.availableDevices);
    if (name == "AvailableCursorModes") return g_variant_new_uint32(s.cursorModes);
    if (name == "AvailableSourceTypes") return g_variant_new_uint32(3);
    return nullptr;
  }
};

FakePortal::FakePortal(const std::string& busAddress, FakePortalSetup setup) : state_(std::make_unique<State>()) {
  state_->setup = std::move(setup);
  std::mutex started;
  std::condition_variable startedChanged;
  bool done = false;
  thread_ = std::thread([&, busAddress] {
    Run(busAddress);
    {
      std::lock_guard<std::mutex> lock(started);
      done = true;
    }
    startedChanged.notify_all();
    State& s = *state_;
    if (ready_) g_main_loop_run(s.loop);
    // The end, in the thread that made them: the connection, then what it
    // left waiting in the context.
    if (s.connection) g_object_unref(s.connection);
    s.connection = nullptr;
    while (g_main_context_iteration(s.context, FALSE)) {
    }
    g_main_context_pop_thread_default(s.context);
  });
  std::unique_lock<std::mutex> lock(started);
  startedChanged.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
}

void FakePortal::Run(const std::string& busAddress) {
  State& s = *state_;
  s.context = g_main_context_new();
  s.loop = g_main_loop_new(s.context, FALSE);
  g_main_context_push_thread_default(s.context);
  ErrorHandle error;
  s.connection = g_dbus_connection_new_for_address_sync(
      busAddress.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, error.Out());
  if (!s.connection) return;
  g_dbus_connection_set_exit_on_close(s.connection, FALSE);
  s.info = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
  static const GDBusInterfaceVTable vtable{&State::Call, &State::Property, nullptr, {}};
  if (s.setup.remoteDesktop)
    s.registrations.push_back(g_dbus_connection_register_object(
        s.connection, kPath, g_dbus_node_info_lookup_interface(s.info, "org.freedesktop.portal.RemoteDesktop"), &vtable,
        &s, nullptr, nullptr));
  if (s.setup.globalShortcuts)
    s.registrations.push_back(g_dbus_connection_register_object(
        s.connection, kPath, g_dbus_node_info_lookup_interface(s.info, "org.freedesktop.portal.GlobalShortcuts"),
        &vtable, &s, nullptr, nullptr));
  if (s.setup.screenCast)
    s.registrations.push_back(g_dbus_connection_register_object(
        s.connection, kPath, g_dbus_node_info_lookup_interface(s.info, "org.freedesktop.portal.ScreenCast"), &vtable,
        &s, nullptr, nullptr));
  VariantHandle reply(g_dbus_connection_call_sync(s.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", kName, 4u), G_VARIANT_TYPE("(u)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, error.Out()));
  guint32 result = 0;
  if (reply) g_variant_get(reply.get(), "(u)", &result);
  ready_ = result == 1;  // the primary owner
}

FakePortal::~FakePortal() {
  InPortalThread([this] {
    State& s = *state_;
    if (s.connection && !g_dbus_connection_is_closed(s.connection)) {
      for (guint id : s.registrations) g_dbus_connection_unregister_object(s.connection, id);
      if (s.sessionRegistration) g_dbus_connection_unregister_object(s.connection, s.sessionRegistration);
      if (s.keysRegistration) g_dbus_connection_unregister_object(s.connection, s.keysRegistration);
      g_dbus_connection_close_sync(s.connection, nullptr, nullptr);
    }
    g_main_loop_quit(s.loop);
  });
  if (thread_.joinable()) thread_.join();
  State& s = *state_;
  if (s.heldStart) g_object_unref(s.heldStart);
  if (s.info) g_dbus_node_info_unref(s.info);
  g_main_loop_unref(s.loop);
  g_main_context_unref(s.context);
}

void FakePortal::InPortalThread(const std::function<void()>& work) {
  if (!ready_) {
    work();
    return;
  }
  struct Call {
    const std::function<void()>* work;
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
  } call{&work, {}, {}, false};
  g_main_context_invoke(
      state_->context,
      [](gpointer data) -> gboolean {
        auto* c = static_cast<Call*>(data);
        (*c->work)();
        {
          std::lock_guard<std::mutex> lock(c->mutex);
          c->done = true;
        }
        c->doneChanged.notify_all();
        return G_SOURCE_REMOVE;
      },
      &call);
  std::unique_lock<std::mutex> lock(call.mutex);
  call.doneChanged.wait_for(lock, std::chrono::seconds(10), [&] { return call.done; });
}

std::vector<std::map<std::string, std::string>> FakePortal::OptionsOf(const std::string& method) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::map<std::string, std::string>> options;
  for (const auto& [name, map] : state_->calls)
    if (name == method) options.push_back(map);
  return options;
}

std::vector<std::string> FakePortal::Methods() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::string> methods;
  for (const auto& call : state_->calls) methods.push_back(call.first);
  return methods;
}

std::vector<std::string> FakePortal::Input() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->input;
}

bool FakePortal::StartWaiting() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->startWaiting;
}

void FakePortal::CloseSession() {
  InPortalThread([this] {
    State& s = *state_;
    g_dbus_connection_emit_signal(s.connection, s.sessionOwner.c_str(), s.sessionPath.c_str(),
                                  "org.freedesktop.portal.Session", "Closed",
                                  g_variant_new("(@a{sv})", g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                                  nullptr);
    g_dbus_connection_flush_sync(s.connection, nullptr, nullptr);
  });
}

void FakePortal::Shortcut(const std::string& id, bool down) {
  InPortalThread([this, id, down] {
    State& s = *state_;
    g_dbus_connection_emit_signal(s.connection, s.keysOwner.c_str(), kPath, "org.freedesktop.portal.GlobalShortcuts",
                                  down ? "Activated" : "Deactivated",
                                  g_variant_new("(ost@a{sv})", s.keysPath.c_str(), id.c_str(), guint64{0},
                                                g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                                  nullptr);
    g_dbus_connection_flush_sync(s.connection, nullptr, nullptr);
  });
}

void FakePortal::Leave() {
  InPortalThread([this] {
    if (state_->connection && !g_dbus_connection_is_closed(state_->connection))
      g_dbus_connection_close_sync(state_->connection, nullptr, nullptr);
  });
}

}  // namespace orvix::portaltest
