// The ticker window in Qt. The ticker thread runs the same loop as on Windows
// (TickerThread) on a thread of its own; its window is a QWidget that lives on
// the window's thread, where Qt widgets must stay. The two halves meet in a
// TickerLink: the ticker thread asks the window's thread for work through
// queued calls, never waiting on them except for the window's creation, and
// the window's thread tells it that the window or its parent is gone.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ticker/TickerPorts.h"

namespace orvix::qtticker {

class TickerHost;

// Shared by the ticker thread and the window's thread; everything under `mutex`.
struct TickerLink {
  std::mutex mutex;
  std::condition_variable changed;
  bool closed = false;     // the parent, or the ticker object, is going: stop now
  bool windowGone = false; // the ticker window is destroyed: leave the loop
  bool paintDue = false;
  // The window's creation, answered by the window's thread.
  bool answered = false;
  bool created = false;
  QFont font;
  int width = 0;
  TickerHost* host = nullptr;  // null once closed

  // From the window's thread: ends the ticker thread's waits and its download.
  void Close();
  bool Closed();
  // Runs `task` on the window's thread later, unless closed by then.
  void Post(std::function<void(TickerHost&)> task);
};

// The ticker window: the background colour with the shown part of the line
// in the text colour, one line, vertically centred, "&x" drawn as an
// underlined x and "&&" as "&" as Windows draws them. For screen readers it is
// "News", described by the whole line.
class TickerWidget : public QWidget {
 public:
  TickerWidget(QWidget* parent, std::shared_ptr<TickerLink> link, Colour background);
  ~TickerWidget() override;
  TickerWidget(const TickerWidget&) = delete;
  TickerWidget& operator=(const TickerWidget&) = delete;
  void ShowView(const QString& view, const QString& line, Colour textColour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<TickerLink> link_;
  QColor background_;
  QColor text_;
  QString view_;
};

// The ticker's part on the window's thread, a child of the parent: where the
// ticker thread's calls run. Its destruction, with the parent or with the
// ticker object, closes the link and takes the ticker window along.
class TickerHost : public QObject {
 public:
  TickerHost(QWidget* parent, std::shared_ptr<TickerLink> link);
  ~TickerHost() override;
  TickerHost(const TickerHost&) = delete;
  TickerHost& operator=(const TickerHost&) = delete;

  void MakeWidget(const QRect& rect, Colour background);
  void ShowWidget();
  void ShowView(const QString& view, const QString& line, Colour textColour);
  void DestroyWidget();

 private:
  QWidget* parent_;
  std::shared_ptr<TickerLink> link_;
  QPointer<TickerWidget> widget_;
};

// The ticker thread's side of the window.
class QtTickerWindow : public TickerWindowPort {
 public:
  static constexpr std::chrono::milliseconds kScrollPeriod{150};   // timer 1
  static constexpr std::chrono::milliseconds kComposePeriod{1000}; // timer 2

  // `placeholder` in the parent's coordinates; no parent, no placeholder.
  QtTickerWindow(std::shared_ptr<TickerLink> link, bool hasParent, QRect placeholder);
  ~QtTickerWindow() override;
  QtTickerWindow(const QtTickerWindow&) = delete;
  QtTickerWindow& operator=(const QtTickerWindow&) = delete;

  bool FindPlaceholder(const TickerConfig& config) override;
  [[nodiscard]] bool ReadPlaceholderRect(const TickerConfig& config, WindowRect& rect) override;
  [[nodiscard]] bool Create(const TickerConfig& config, const WindowRect& rect) override;
  void Show() override;
  [[nodiscard]] bool StartTimers() override;
  void StopTimers() override;
  TickerEvent NextEvent() override;
  void Invalidate() override;
  void Paint(const std::string& line, std::size_t& scroll, Colour textColour) override;
  void Destroy() override;

 private:
  std::shared_ptr<TickerLink> link_;
  bool hasParent_;
  QRect placeholder_;
  bool created_ = false;
  std::optional<QFontMetrics> metrics_;
  int width_ = 0;
  bool timers_ = false;
  std::chrono::steady_clock::time_point nextScroll_;
  std::chrono::steady_clock::time_point nextCompose_;
};

// The ticker text's bytes as characters, one each, as the Windows program
// draws them in its ANSI code page.
QString TickerString(const std::string& bytes);

}  // namespace orvix::qtticker
