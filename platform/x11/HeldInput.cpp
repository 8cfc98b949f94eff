#include "platform/x11/HeldInput.h"

#include <X11/extensions/XTest.h>
#include <pthread.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "platform/x11/X11ErrorTrap.h"

namespace orvix::x11 {

namespace {
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
  return set;
}
}  // namespace

HeldInput::~HeldInput() { ReleaseAll(); }

void HeldInput::Key(unsigned keycode, bool down) {
  if (down)
    Press({false, keycode});
  else
    Release({false, keycode});
}

void HeldInput::Button(unsigned button, bool down) {
  if (down)
    Press({true, button});
  else
    Release({true, button});
}

void HeldInput::Press(Held held) {
  if (held_.empty()) {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &savedMask_);
  }
  held_.push_back(held);
  Send(held, true);
}

void HeldInput::Release(Held held) {
  Send(held, false);
  const auto it = std::find_if(held_.rbegin(), held_.rend(),
                               [&](const Held& h) { return h.button == held.button && h.code == held.code; });
  if (it == held_.rend()) return;  // released without our press: nothing of ours was held
  held_.erase(std::next(it).base());
  if (held_.empty()) pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
}

void HeldInput::ReleaseAll() {
  while (!held_.empty()) Release(held_.back());
}

void HeldInput::Send(Held held, bool down) {
  // The trap's end syncs: the server has taken the event when this returns.
  X11ErrorTrap trap(display_);
  if (held.button)
    XTestFakeButtonEvent(display_, held.code, down, CurrentTime);
  else
    XTestFakeKeyEvent(display_, held.code, down, CurrentTime);
}

}  // namespace orvix::x11
