#include "app/qt/AboutBox.h"

namespace orvix::qtapp {

void ShowAboutBox(QWidget*, const std::function<void(const std::string&)>&) {}

}  // namespace orvix::qtapp
