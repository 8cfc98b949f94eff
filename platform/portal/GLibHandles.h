// Owners of GLib and GDBus resources: variants, objects (the bus connection,
// file descriptor lists), errors, main contexts, sources and signal
// subscriptions. None can be copied; each releases its resource exactly once,
// on every path.
#pragma once
#include <gio/gio.h>

#include <memory>
#include <utility>

namespace orvix::portal {

struct VariantUnref {
  void operator()(GVariant* variant) const {
    if (variant) g_variant_unref(variant);
  }
};
// A variant owned here. A floating one (fresh from g_variant_new) is taken
// with TakeVariant, which sinks it; a call's reply is owned already.
using VariantHandle = std::unique_ptr<GVariant, VariantUnref>;
inline VariantHandle TakeVariant(GVariant* variant) {
  return VariantHandle(variant ? g_variant_ref_sink(variant) : nullptr);
}

struct ObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <typename T>
using ObjectHandle = std::unique_ptr<T, ObjectUnref>;

// A GError a call may fill: `call(..., error.Out())`; freed with the object
// or when Out() hands it to the next call.
class ErrorHandle {
 public:
  ErrorHandle() = default;
  ErrorHandle(const ErrorHandle&) = delete;
  ErrorHandle& operator=(const ErrorHandle&) = delete;
  ~ErrorHandle() { g_clear_error(&error_); }

  GError** Out() {
    g_clear_error(&error_);
    return &error_;
  }
  GError* get() const { return error_; }
  explicit operator bool() const { return error_ != nullptr; }
  const char* Message() const { return error_ && error_->message ? error_->message : "unknown error"; }
  // Whether it is this D-Bus error (org.freedesktop.DBus.Error.ServiceUnknown, ...).
  bool Is(GDBusError code) const { return error_ && g_error_matches(error_, G_DBUS_ERROR, code); }

 private:
  GError* error_ = nullptr;
};

struct MainContextUnref {
  void operator()(GMainContext* context) const {
    if (context) g_main_context_unref(context);
  }
};
using MainContextHandle = std::unique_ptr<GMainContext, MainContextUnref>;

// A source attached to a context: destroyed (detached) and unreferenced.
struct SourceDestroy {
  void operator()(GSource* source) const {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(source);
  }
};
using SourceHandle = std::unique_ptr<GSource, SourceDestroy>;

struct CharFree {
  void operator()(gchar* text) const { g_free(text); }
};
using GStringHandle = std::unique_ptr<gchar, CharFree>;

// The context as the calling thread's default while the object lives: GDBus
// delivers the signals of subscriptions made then to this context.
class ThreadDefaultContext {
 public:
  explicit ThreadDefaultContext(GMainContext* context) : context_(context) {
    g_main_context_push_thread_default(context_);
  }
  ~ThreadDefaultContext() { g_main_context_pop_thread_default(context_); }
  ThreadDefaultContext(const ThreadDefaultContext&) = delete;
  ThreadDefaultContext& operator=(const ThreadDefaultContext&) = delete;

 private:
  GMainContext* context_;
};

// One g_dbus_connection_signal_subscribe, unsubscribed with the object.
class SignalSubscription {
 public:
  SignalSubscription() = default;
  SignalSubscription(GDBusConnection* connection, guint id) : connection_(connection), id_(id) {
    if (connection_) g_object_ref(connection_);
  }
  SignalSubscription(SignalSubscription&& other) noexcept
      : connection_(std::exchange(other.connection_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  SignalSubscription& operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      connection_ = std::exchange(other.connection_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  SignalSubscription(const SignalSubscription&) = delete;
  SignalSubscription& operator=(const SignalSubscription&) = delete;
  ~SignalSubscription() { Reset(); }

  void Reset() {
    if (connection_ && id_ != 0) g_dbus_connection_signal_unsubscribe(connection_, id_);
    if (connection_) g_object_unref(connection_);
    connection_ = nullptr;
    id_ = 0;
  }

 private:
  GDBusConnection* connection_ = nullptr;
  guint id_ = 0;
};

}  // namespace orvix::portal
