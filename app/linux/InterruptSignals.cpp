#include "app/linux/InterruptSignals.h"

#include <csignal>
#include <initializer_list>

namespace orvix::linuxapp {

namespace {
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) { interrupted = 1; }
}  // namespace

void CatchInterrupts() {
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // Back to the default after the first: the second Ctrl+C ends the program.
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool InterruptArrived() { return interrupted != 0; }

}  // namespace orvix::linuxapp
