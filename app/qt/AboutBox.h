// The About box (template 100): the program's name and version, its maker,
// the two links (web site, contact) and the two notices. Modal.
#pragma once
#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

namespace orvix::qtapp {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  // A click on a link hands its address to `openAddress`.
  AboutBox(QWidget* parent, std::function<void(const std::string& address)> openAddress);
  ~AboutBox() override;

 private:
  std::function<void(const std::string&)> openAddress_;
};

void ShowAboutBox(QWidget* parent, const std::function<void(const std::string& address)>& openAddress);

}  // namespace orvix::qtapp
