#include "ticker/qt/NewsTicker.h"

namespace orvix::qtticker {

std::unique_ptr<NewsTicker> StartNewsTicker(QWidget*, QRect, const std::string&, const std::vector<std::string>&) {
  return nullptr;
}

}  // namespace orvix::qtticker
