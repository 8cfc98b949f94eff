#include "app/qt/AboutBox.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "orvix_version.h"
#include "res/resource.h"
#include "settings/WebAddresses.h"
#include "ui/AboutTexts.h"
#include "ui/qt/WindowArt.h"

namespace orvix::qtapp {

namespace {

const QColor kLinkColour(0x00, 0x00, 0xFF);

// A link as the Windows box draws it: blue text, the hand over it, opened on
// the button's press.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const char* shown, std::function<void()> open, QWidget* parent)
      : QLabel(QString::fromUtf8(shown), parent), open_(std::move(open)) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kLinkColour);
    setPalette(colours);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) open_();
    QLabel::mousePressEvent(event);
  }

 private:
  std::function<void()> open_;
};

QLabel* NewNotice(const char* text, const QFont& font, QWidget* parent) {
  auto* notice = new QLabel(QString::fromUtf8(text), parent);
  notice->setFont(font);
  notice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  notice->setAlignment(Qt::AlignCenter);
  notice->setWordWrap(true);
  notice->setMargin(2);
  // Wrapped at about the Windows box's width rather than into a tall column.
  notice->setMinimumWidth(360);
  return notice;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent, std::function<void(const std::string&)> openAddress)
    : QDialog(parent), openAddress_(std::move(openAddress)) {
  setWindowTitle(QStringLiteral("About Corvana Orvix"));

  auto* icon = new QLabel(this);
  icon->setPixmap(qtui::ArtIcon(IDI_MAIN).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);
  auto* title = new QLabel(QStringLiteral(ORVIX_PRODUCT_TITLE), this);
  auto* maker = new QLabel(QString::fromUtf8(kMakerLines), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(maker);
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addLayout(texts, 1);
  top->addWidget(ok, 0, Qt::AlignTop);

  auto open = [this](const char* address) {
    return [this, address] {
      if (openAddress_) openAddress_(address);
    };
  };
  auto* links = new QGridLayout;
  auto* contactLabel = new QLabel(QStringLiteral("Contact"), this);
  auto* websiteLabel = new QLabel(QStringLiteral("Website"), this);
  for (QLabel* label : {contactLabel, websiteLabel}) label->setAlignment(Qt::AlignCenter);
  links->addWidget(contactLabel, 0, 0);
  links->addWidget(websiteLabel, 0, 1);
  links->addWidget(new LinkLabel(kSupportEmail, open(kSupportPage), this), 1, 0);
  links->addWidget(new LinkLabel(kMakerWebAddressShown, open(kMakerHomePage), this), 1, 1);

  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  small.setWeight(QFont::Light);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(links);
  layout->addWidget(NewNotice(kLegalWarning, small, this));
  layout->addWidget(NewNotice(kTrademarkNotice, small, this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

AboutBox::~AboutBox() = default;

void ShowAboutBox(QWidget* parent, const std::function<void(const std::string&)>& openAddress) {
  AboutBox box(parent, openAddress);
  box.exec();
}

}  // namespace orvix::qtapp
