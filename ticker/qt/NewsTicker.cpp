#include "ticker/qt/NewsTicker.h"

#include <QPointer>
#include <system_error>
#include <thread>
#include <utility>

#include "res/resource.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerThread.h"
#include "ticker/linux/CurlTickerDownloader.h"
#include "ticker/qt/QtTickerWindow.h"

namespace orvix::qtticker {

namespace {

// The ticker thread runs from the start to its end, or until this object or
// the parent goes: either closes the link, which ends the thread's waits and
// its download within a moment, and this object's destruction waits for that.
class QtNewsTicker final : public NewsTicker {
 public:
  QtNewsTicker(QWidget* parent, QRect placeholder, const std::string& address,
               const std::vector<std::string>& keywords)
      : link_(std::make_shared<TickerLink>()), host_(new TickerHost(parent, link_)) {
    ticker_.Configure(reinterpret_cast<WindowId>(parent), IDC_TICKER_PLACEHOLDER, address, keywords,
                      kTickerTextColour, kTickerBackgroundColour);
    try {
      worker_ = std::thread([job = ticker_.MakeJob(), link = link_, hasParent = parent != nullptr, placeholder] {
        linuxticker::CurlTickerDownloader downloader([link] { return link->Closed(); });
        QtTickerWindow window(link, hasParent, placeholder);
        SystemTickerClock clock;
        (void)TickerThread(job, downloader, window, clock);
      });
    } catch (const std::system_error&) {
      // No thread, no ticker: the window works on without one, as on Windows.
    }
  }

  ~QtNewsTicker() override {
    link_->Close();
    if (worker_.joinable()) worker_.join();
    delete host_.data();
  }
  QtNewsTicker(const QtNewsTicker&) = delete;
  QtNewsTicker& operator=(const QtNewsTicker&) = delete;

  std::string ErrorText() const override { return ticker_.ErrorText(); }

 private:
  StatusBarTicker ticker_;
  std::shared_ptr<TickerLink> link_;
  QPointer<TickerHost> host_;  // gone early when the parent goes first
  std::thread worker_;
};

}  // namespace

std::unique_ptr<NewsTicker> StartNewsTicker(QWidget* parent, QRect placeholder, const std::string& address,
                                            const std::vector<std::string>& keywords) {
  return std::make_unique<QtNewsTicker>(parent, placeholder, address, keywords);
}

}  // namespace orvix::qtticker
