// The About box (template 100): the program's name and version, its maker,
// the two links (web site, contact) and the two notices. Modal.
#pragma once
#include <QWidget>
#include <functional>
#include <string>

namespace orvix::qtapp {

void ShowAboutBox(QWidget* parent, const std::function<void(const std::string& address)>& openAddress);

}  // namespace orvix::qtapp
