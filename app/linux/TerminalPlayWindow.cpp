#include "app/linux/TerminalPlayWindow.h"

namespace orvix::linuxapp {

void TerminalPlayWindow::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= 5) return;
  panes_[pane] = text;
  Changed();
}

void TerminalPlayWindow::SetAutoPlayLook(bool running) {
  autoPlayLook_ = running;
  if (onAutoPlayLook) onAutoPlayLook(running);
  Changed();
}

void TerminalPlayWindow::ShowState(const std::string& state) {
  state_ = state;
  Changed();
}

void TerminalPlayWindow::MarkNextPress(const PressList& presses) {
  marked_ = presses;
  ++marks_;
  Changed();
}

const std::string& TerminalPlayWindow::Pane(int pane) const {
  static const std::string none;
  return pane >= 0 && pane < 5 ? panes_[pane] : none;
}

}  // namespace orvix::linuxapp
