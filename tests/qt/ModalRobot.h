// Answers the modal windows that a test's action opens (exec() runs its own
// event loop): every few milliseconds it hands the active modal widget to a
// step, until the steps are done or the deadline passes.
#pragma once
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace orvix::qttest {

class ModalRobot {
 public:
  // A step returns true when it has dealt with the widget (and moves on to the next step).
  using Step = std::function<bool(QWidget* modal)>;

  explicit ModalRobot(std::vector<Step> steps, int deadlineMs = 10000)
      : steps_(std::move(steps)), deadline_(deadlineMs) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
  }

  bool Done() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timedOut_; }

 private:
  void Tick() {
    if (Done()) return timer_.stop();
    if (deadline_.hasExpired()) {
      // Nothing may stay open: the test goes on and fails on Done().
      timedOut_ = true;
      timer_.stop();
      for (int i = 0; i < 5; ++i)
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && steps_[next_](modal)) ++next_;
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QDeadlineTimer deadline_;
  QTimer timer_;
  bool timedOut_ = false;
};

}  // namespace orvix::qttest
