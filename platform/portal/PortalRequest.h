// One portal call that answers later, through a Request object: the portal
// replies to the call at once with the request's path, and emits the
// request's Response signal when the user or the backend is done. The answer
// may come before the call's reply does, so the signal is subscribed to
// before the call is made, on the path the portal will use: its
// /org/freedesktop/portal/desktop/request/SENDER/TOKEN, with TOKEN the
// handle_token the call passes. A portal older than that pattern (before
// 0.9) returns another path, which the subscription then moves to.
#pragma once
#include <gio/gio.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/portal/GLibHandles.h"

namespace orvix::portal {

class PortalRequest {
 public:
  enum class Outcome {
    Answered,    // the Response came: Code() and Results() tell it
    TimedOut,    // the deadline passed first
    PortalGone,  // the portal left the bus, or the bus connection closed
    Stopped,     // the caller asked to stop waiting
  };

  // Subscribes, in `context`, to the Response of a new request of
  // `connection`; Token() is the handle_token to pass with the call.
  PortalRequest(GDBusConnection* connection, GMainContext* context);
  PortalRequest(const PortalRequest&) = delete;
  PortalRequest& operator=(const PortalRequest&) = delete;

  const std::string& Token() const { return token_; }
  const std::string& Path() const { return path_; }
  // The request path the call returned.
  void Returned(const std::string& path);

  // Runs `context` until the Response arrives, `deadline` passes, `gone`
  // says the portal went or `stop` asks to stop (either may be empty).
  Outcome Wait(std::chrono::milliseconds deadline, const std::function<bool()>& gone,
               const std::function<bool()>& stop);

  // The Response's code (0 success, 1 cancelled by the user, 2 ended
  // otherwise) and its results (an a{sv}, owned here; null before).
  std::uint32_t Code() const { return code_; }
  GVariant* Results() const { return results_.get(); }

  // Asks the portal to end the request and its dialog; no Response follows.
  void Close(int timeoutMs);

  // A request call's arguments: the `leading` ones (a tuple; null: none),
  // then `options` (an a{sv}). Takes both over.
  static GVariant* Arguments(GVariant* leading, GVariant* options);

  // The escaped unique name of the connection as the portal's paths hold it:
  // ":1.42" becomes "1_42".
  static std::string SenderPathElement(const char* uniqueName);

 private:
  void Subscribe();
  static void OnResponse(GDBusConnection* connection, const gchar* sender, const gchar* path, const gchar* interface,
                         const gchar* signal, GVariant* parameters, gpointer self);

  GDBusConnection* connection_;
  GMainContext* context_;
  std::string token_;
  std::string path_;
  SignalSubscription subscription_;
  bool answered_ = false;
  std::uint32_t code_ = 2;
  VariantHandle results_;
};

}  // namespace orvix::portal
