// How the portal desktop is opened: which bus, where the permission to share
// the screen again is kept, and how long each step may take.
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace orvix {

struct PortalOptions {
  // The D-Bus address of the session bus; empty: the one this session has
  // ($DBUS_SESSION_BUS_ADDRESS).
  std::string busAddress;
  // The file that keeps the portal's restore token, with which the next
  // start shares the same screen without asking again; empty: none is kept
  // and the user is asked every time.
  std::string restoreTokenPath;
  // A portal call's answer; the user's choice in the sharing dialog; the
  // first picture of the shared screen.
  std::chrono::milliseconds callDeadline{10000};
  std::chrono::milliseconds dialogDeadline{std::chrono::minutes(5)};
  std::chrono::milliseconds firstPictureDeadline{15000};
  // A stream without a picture after this long is connected again (none: it
  // is not). A compositor paints a still screen once as the stream starts;
  // should that picture be lost, it sends the next only when the screen
  // changes, and connecting again makes it paint anew.
  std::chrono::milliseconds firstPictureRetry{3000};
  // Asked while waiting for the user's answer in the dialog and then for the
  // screen's first picture: true ends the wait (the user pressed Ctrl+C).
  // None: each wait ends only with what it waits for or its deadline.
  std::function<bool()> stopAsked;
};

}  // namespace orvix
