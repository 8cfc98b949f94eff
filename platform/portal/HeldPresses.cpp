#include "platform/portal/HeldPresses.h"

#include <pthread.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace orvix::portal {

namespace {
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
  return set;
}
}  // namespace

HeldPresses::~HeldPresses() { ReleaseAll(); }

bool HeldPresses::Down(const Press& press) {
  const bool first = held_.empty();
  if (first) {
    const sigset_t ending = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &savedMask_);
  }
  if (send_(press, true)) {
    held_.push_back(press);
    return true;
  }
  if (first) pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
  return false;
}

bool HeldPresses::Up(const Press& press) {
  const bool sent = send_(press, false);
  const auto it = std::find(held_.rbegin(), held_.rend(), press);
  if (it == held_.rend()) return sent;  // not pressed here: nothing of ours was held
  // Let go of in the record even when the release could not be sent: the
  // session is gone then, and with it whatever it held.
  held_.erase(std::next(it).base());
  if (held_.empty()) pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
  return sent;
}

void HeldPresses::ReleaseAll() {
  while (!held_.empty()) Up(held_.back());
}

}  // namespace orvix::portal
