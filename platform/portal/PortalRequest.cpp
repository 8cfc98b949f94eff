#include "platform/portal/PortalRequest.h"

#include <atomic>

#include "platform/portal/PortalNames.h"

namespace orvix::portal {

namespace {

// How often a wait looks at `gone` and `stop` while no message arrives.
constexpr guint kWaitTickMs = 50;

// A token no other request of this process has, and that another library
// on the same connection does not guess: a counter and a random number.
std::string NewToken() {
  static std::atomic<unsigned> counter{0};
  return "orvix" + std::to_string(++counter) + "_" + std::to_string(g_random_int());
}

}  // namespace

std::string PortalRequest::SenderPathElement(const char* uniqueName) {
  std::string element = uniqueName ? uniqueName : "";
  if (!element.empty() && element.front() == ':') element.erase(0, 1);
  for (char& c : element)
    if (c == '.') c = '_';
  return element;
}

PortalRequest::PortalRequest(GDBusConnection* connection, GMainContext* context)
    : connection_(connection), context_(context), token_(NewToken()) {
  path_ = "/org/freedesktop/portal/desktop/request/" +
          SenderPathElement(g_dbus_connection_get_unique_name(connection_)) + "/" + token_;
  Subscribe();
}

void PortalRequest::Subscribe() {
  ThreadDefaultContext current(context_);  // the Response is delivered to the waiting context
  subscription_ = SignalSubscription(
      connection_, g_dbus_connection_signal_subscribe(connection_, kPortalName, kRequestInterface, "Response",
                                                      path_.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                      &PortalRequest::OnResponse, this, nullptr));
}

void PortalRequest::Returned(const std::string& path) {
  if (path.empty() || path == path_) return;
  path_ = path;
  Subscribe();
}

void PortalRequest::OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, gpointer self) {
  auto* request = static_cast<PortalRequest*>(self);
  if (request->answered_ || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
  request->answered_ = true;
  VariantHandle code(g_variant_get_child_value(parameters, 0));
  request->code_ = g_variant_get_uint32(code.get());
  request->results_.reset(g_variant_get_child_value(parameters, 1));
}

PortalRequest::Outcome PortalRequest::Wait(std::chrono::milliseconds deadline, const std::function<bool()>& gone,
                                           const std::function<bool()>& stop) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  // A tick wakes the context while no message comes, to look at the clock and the callbacks.
  SourceHandle tick(g_timeout_source_new(kWaitTickMs));
  g_source_set_callback(
      tick.get(), [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
  g_source_attach(tick.get(), context_);
  for (;;) {
    // Whatever already arrived is taken first: an answer beats a deadline that passed meanwhile.
    while (!answered_ && g_main_context_iteration(context_, FALSE)) {
    }
    if (answered_) return Outcome::Answered;
    if ((gone && gone()) || g_dbus_connection_is_closed(connection_)) return Outcome::PortalGone;
    if (stop && stop()) return Outcome::Stopped;
    if (std::chrono::steady_clock::now() >= end) return Outcome::TimedOut;
    g_main_context_iteration(context_, TRUE);
  }
}

void PortalRequest::Close(int timeoutMs) {
  if (answered_ || g_dbus_connection_is_closed(connection_)) return;
  VariantHandle reply(g_dbus_connection_call_sync(connection_, kPortalName, path_.c_str(), kRequestInterface, "Close",
                                                  nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr,
                                                  nullptr));
}

GVariant* PortalRequest::Arguments(GVariant* leading, GVariant* options) {
  VariantHandle before = TakeVariant(leading);
  VariantHandle last = TakeVariant(options);
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_TUPLE);
  if (before) {
    const gsize count = g_variant_n_children(before.get());
    for (gsize i = 0; i < count; ++i) {
      VariantHandle argument(g_variant_get_child_value(before.get(), i));
      g_variant_builder_add_value(&arguments, argument.get());
    }
  }
  g_variant_builder_add_value(&arguments, last.get());
  return g_variant_builder_end(&arguments);
}

}  // namespace orvix::portal
