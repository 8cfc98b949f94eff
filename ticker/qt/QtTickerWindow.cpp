#include "ticker/qt/QtTickerWindow.h"

#include <QMetaObject>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ticker/TickerScroll.h"

namespace orvix::qtticker {

namespace {

QColor ToQColor(Colour colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// The next tick of a timer due now. Like a Windows timer, one that fell
// behind fires once, not once for each period missed.
std::chrono::steady_clock::time_point NextTick(std::chrono::steady_clock::time_point due,
                                               std::chrono::milliseconds period,
                                               std::chrono::steady_clock::time_point now) {
  due += period;
  return due > now ? due : now + period;
}

// How many leading characters of `text` fit into `width` pixels.
std::size_t Fitting(const QFontMetrics& metrics, const QString& text, int width) {
  qsizetype low = 0, high = text.size();
  while (low < high) {
    const qsizetype middle = low + (high - low + 1) / 2;
    if (metrics.horizontalAdvance(text.left(middle)) <= width) low = middle;
    else high = middle - 1;
  }
  return static_cast<std::size_t>(low);
}

}  // namespace

QString TickerString(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// --- TickerLink ---

void TickerLink::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    closed = true;
    host = nullptr;
  }
  changed.notify_all();
}

bool TickerLink::Closed() {
  std::lock_guard<std::mutex> lock(mutex);
  return closed;
}

void TickerLink::Post(std::function<void(TickerHost&)> task) {
  // Under the lock the host cannot be destroyed: its destructor closes the link first.
  std::lock_guard<std::mutex> lock(mutex);
  if (closed || !host) return;
  TickerHost* target = host;
  QMetaObject::invokeMethod(
      target, [target, task = std::move(task)] { task(*target); }, Qt::QueuedConnection);
}

// --- TickerWidget ---

TickerWidget::TickerWidget(QWidget* parent, std::shared_ptr<TickerLink> link, Colour background)
    : QWidget(parent), link_(std::move(link)), background_(ToQColor(background)) {
  setObjectName(QStringLiteral("NewsTicker"));
  setAccessibleName(QStringLiteral("News"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TickerWidget::~TickerWidget() {
  // Whoever destroys it, the ticker thread's loop ends, as WM_DESTROY ends it on Windows.
  {
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->windowGone = true;
  }
  link_->changed.notify_all();
}

void TickerWidget::ShowView(const QString& view, const QString& line, Colour textColour) {
  view_ = view;
  text_ = ToQColor(textColour);
  if (accessibleDescription() != line) setAccessibleDescription(line);
  update();
}

void TickerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  if (view_.isEmpty()) return;
  painter.setClipRect(rect());
  painter.setPen(text_);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, view_);
}

// --- TickerHost ---

TickerHost::TickerHost(QWidget* parent, std::shared_ptr<TickerLink> link)
    : QObject(parent), parent_(parent), link_(std::move(link)) {
  std::lock_guard<std::mutex> lock(link_->mutex);
  link_->host = this;
}

TickerHost::~TickerHost() {
  link_->Close();
  delete widget_.data();
}

void TickerHost::MakeWidget(const QRect& rect, Colour background) {
  if (parent_ && !widget_) {
    widget_ = new TickerWidget(parent_, link_, background);
    widget_->setGeometry(rect);
    widget_->hide();
  }
  {
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->answered = true;
    link_->created = widget_ != nullptr;
    if (widget_) {
      link_->font = widget_->font();
      link_->width = widget_->width();
    }
  }
  link_->changed.notify_all();
}

void TickerHost::ShowWidget() {
  if (!widget_) return;
  widget_->raise();
  widget_->show();
}

void TickerHost::ShowView(const QString& view, const QString& line, Colour textColour) {
  if (widget_) widget_->ShowView(view, line, textColour);
}

void TickerHost::DestroyWidget() { delete widget_.data(); }

// --- QtTickerWindow ---

QtTickerWindow::QtTickerWindow(std::shared_ptr<TickerLink> link, bool hasParent, QRect placeholder)
    : link_(std::move(link)), hasParent_(hasParent), placeholder_(placeholder) {}

QtTickerWindow::~QtTickerWindow() { Destroy(); }

bool QtTickerWindow::FindPlaceholder(const TickerConfig&) { return hasParent_ && placeholder_.isValid(); }

bool QtTickerWindow::ReadPlaceholderRect(const TickerConfig&, WindowRect& rect) {
  if (!placeholder_.isValid()) return false;
  rect = WindowRect{placeholder_.left(), placeholder_.top(), placeholder_.left() + placeholder_.width(),
                    placeholder_.top() + placeholder_.height()};
  return true;
}

bool QtTickerWindow::Create(const TickerConfig& config, const WindowRect& rect) {
  const QRect place(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  const Colour background = config.backgroundColour;
  link_->Post([place, background](TickerHost& host) { host.MakeWidget(place, background); });
  std::unique_lock<std::mutex> lock(link_->mutex);
  link_->changed.wait(lock, [&] { return link_->answered || link_->closed; });
  if (link_->closed || !link_->created) return false;
  created_ = true;
  metrics_.emplace(link_->font);
  width_ = link_->width;
  return true;
}

void QtTickerWindow::Show() {
  link_->Post([](TickerHost& host) { host.ShowWidget(); });
  // A window that shows is painted at once, before the first tick.
  Invalidate();
}

bool QtTickerWindow::StartTimers() {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(link_->mutex);
  nextScroll_ = now + kScrollPeriod;
  nextCompose_ = now + kComposePeriod;
  timers_ = true;
  return true;
}

void QtTickerWindow::StopTimers() {
  std::lock_guard<std::mutex> lock(link_->mutex);
  timers_ = false;
}

TickerEvent QtTickerWindow::NextEvent() {
  std::unique_lock<std::mutex> lock(link_->mutex);
  for (;;) {
    if (link_->closed || link_->windowGone) return TickerEvent::Quit;
    // As on Windows: a paint before any timer.
    if (link_->paintDue) {
      link_->paintDue = false;
      return TickerEvent::Paint;
    }
    if (!timers_) {
      link_->changed.wait(lock);
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextScroll_) {
      nextScroll_ = NextTick(nextScroll_, kScrollPeriod, now);
      return TickerEvent::ScrollTimer;
    }
    if (now >= nextCompose_) {
      nextCompose_ = NextTick(nextCompose_, kComposePeriod, now);
      return TickerEvent::ComposeTimer;
    }
    link_->changed.wait_until(lock, std::min(nextScroll_, nextCompose_));
  }
}

void QtTickerWindow::Invalidate() {
  std::lock_guard<std::mutex> lock(link_->mutex);
  link_->paintDue = true;
}

void QtTickerWindow::Paint(const std::string& line, std::size_t& scroll, Colour textColour) {
  if (!created_ || !metrics_) return;
  const QString whole = TickerString(line);
  const std::string shown = NextTickerView(line, Fitting(*metrics_, whole, width_), scroll);
  link_->Post([view = TickerString(shown), whole, textColour](TickerHost& host) {
    host.ShowView(view, whole, textColour);
  });
}

void QtTickerWindow::Destroy() {
  if (!created_) return;
  created_ = false;
  link_->Post([](TickerHost& host) { host.DestroyWidget(); });
  std::lock_guard<std::mutex> lock(link_->mutex);
  link_->windowGone = true;
}

}  // namespace orvix::qtticker
