// Answers the modal windows that a test's action opens (exec() runs its own
// event loop): every few milliseconds it looks at the active modal widget and,
// when it is the one the next step wants, acts on it, until the steps are done
// or the deadline passes.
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
  struct Step {
    std::function<bool(QWidget* modal)> wanted;
    std::function<void(QWidget* modal)> act;
  };

  explicit ModalRobot(std::vector<Step> steps, int deadlineMs = 10000)
      : steps_(std::move(steps)), deadline_(deadlineMs) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
  }

  // Every step taken, and no window left to be closed at the deadline.
  bool Answered() const { return Done() && !timedOut_; }

 private:
  void Tick() {
    // Past its steps it stays, so that a window no step expected cannot hang the test.
    if (deadline_.hasExpired()) {
      // Nothing may stay open: the test goes on and fails on Answered().
      timer_.stop();
      for (int i = 0; i < 5; ++i) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          timedOut_ = true;
          modal->close();
        }
      }
      return;
    }
    if (Done()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !steps_[next_].wanted(modal)) return;
    // Acted on outside this timer's call: an action that opens the next modal
    // window runs its event loop, in which this timer must go on firing.
    QTimer::singleShot(0, modal, [act = steps_[next_].act, modal] { act(modal); });
    ++next_;
  }

  bool Done() const { return next_ == steps_.size(); }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QDeadlineTimer deadline_;
  QTimer timer_;
  bool timedOut_ = false;
};

}  // namespace orvix::qttest
