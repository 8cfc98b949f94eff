#include "app/qt/SharedScreen.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "screen/image/CxImage.h"

namespace orvix::qtapp {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

SharedScreen::~SharedScreen() { Abandon(); }

void SharedScreen::Abandon() {
  closing_ = true;
  if (worker_.joinable()) worker_.join();
}

void SharedScreen::Ask(const std::function<void(std::function<void()>)>& post, const std::function<void()>& done) {
  if (state_ == State::Shared || state_ == State::Asking) return;
  if (worker_.joinable()) worker_.join();  // the last answer has been taken already
  system_.reset();
  sharingStopped = nullptr;
  reason_.clear();
  state_ = State::Asking;
  auto finish = [this, done](std::unique_ptr<Desktop> desktop, std::string reason) {
    system_ = std::move(desktop);
    reason_ = system_ ? std::string{} : reason;
    state_ = system_ ? State::Shared : State::Refused;
    if (done) done();
  };
  if (!slow_) {
    std::string reason;
    std::unique_ptr<Desktop> desktop = open_(reason);
    finish(std::move(desktop), reason);
    return;
  }
  worker_ = std::thread([this, post, finish] {
    std::string reason;
    // Boxed so that a desktop whose hand-over never runs is still closed.
    auto box = std::make_shared<std::unique_ptr<Desktop>>(open_(reason));
    if (closing_) return;  // closed here, on the worker
    post([box, reason, finish] { finish(std::move(*box), reason); });
  });
}

void SharedScreen::CheckStillShared() {
  if (state_ != State::Shared || !sharingStopped || !sharingStopped()) return;
  state_ = State::Stopped;
  reason_ = "the screen sharing was stopped";
}

bool SharedScreen::CaptureScreen(const PixelArea& area, CxImage& out) {
  if (!Live()) {
    out.Create(static_cast<std::uint32_t>(std::max(1, area.Width())), static_cast<std::uint32_t>(std::max(1, area.Height())), 24);
    return false;
  }
  const bool captured = system_->CaptureScreen(area, out);
  WindowRect own;
  if (!captured || !ownArea || !ownArea(area, out, own)) return captured;
  // The window's own pixels become black, which no template of the game has.
  const int left = std::max(own.left, area.left) - area.left;
  const int right = std::min(own.right, area.right) - area.left;
  const int top = std::max(own.top, area.top) - area.top;
  const int bottom = std::min(own.bottom, area.bottom) - area.top;
  const int bytes = static_cast<int>(out.GetBpp() / 8);
  for (int y = top; y <= bottom && left <= right; ++y)
    std::memset(out.Row(static_cast<std::uint32_t>(y)) + left * bytes, 0, static_cast<std::size_t>((right - left + 1) * bytes));
  return captured;
}

std::uint32_t SharedScreen::TickCount() {
  if (Live()) return system_->TickCount();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

void SharedScreen::Sleep(std::uint32_t ms) {
  if (Live()) {
    system_->Sleep(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace orvix::qtapp
