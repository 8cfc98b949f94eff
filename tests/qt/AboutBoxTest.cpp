#include "app/qt/AboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "orvix_version.h"
#include "ui/AboutTexts.h"

namespace orvix::qtapp {
namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBox box_{nullptr, [this](const std::string& address) { opened_.push_back(address); }};
  std::vector<std::string> opened_;

  QLabel* Label(const QString& text) {
    for (QLabel* label : box_.findChildren<QLabel*>())
      if (label->text() == text) return label;
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
  }
};

TEST_F(AboutBoxTest, ShowsTheProgramItsMakerAndTheNotices) {
  EXPECT_EQ(box_.windowTitle(), "About Corvana Orvix");
  const QString product = QStringLiteral("Corvana Orvix " ORVIX_VERSION_SHORT " - Pogo version");
  for (const QString& text : {product, QString::fromUtf8(kMakerLines), QStringLiteral("Contact"),
                              QStringLiteral("Website"), QString::fromUtf8(kLegalWarning),
                              QString::fromUtf8(kTrademarkNotice)})
    EXPECT_NE(Label(text), nullptr);
  for (const char* notice : {kLegalWarning, kTrademarkNotice}) {
    QLabel* label = Label(QString::fromUtf8(notice));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_LT(label->font().pointSizeF(), box_.font().pointSizeF());
  }
}

TEST_F(AboutBoxTest, EachLinkOpensItsAddress) {
  const struct {
    const char* shown;
    const char* address;
  } links[] = {{"www.orvix.example.com", "https://www.orvix.example.com/"},
               {"support@orvix.example.com", "https://www.orvix.example.com/contact-support.php"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.shown);
    opened_.clear();
    QLabel* label = Label(QString::fromUtf8(link.shown));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(opened_, std::vector<std::string>{link.address});
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  }
}

TEST_F(AboutBoxTest, OnlyTheLinksOpenAnythingOrShowTheHand) {
  for (const char* text : {"Contact", "Website"}) {
    QLabel* label = Label(QString::fromUtf8(text));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor) << text;
  }
  QTest::mouseClick(&box_, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(AboutBoxTest, LinksAreDrawnInPureBlue) {
  box_.show();
  for (const char* shown : {"www.orvix.example.com", "support@orvix.example.com"}) {
    QLabel* label = Label(QString::fromUtf8(shown));
    ASSERT_NE(label, nullptr);
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool blue = false;
    for (int y = 0; y < drawn.height() && !blue; ++y)
      for (int x = 0; x < drawn.width() && !blue; ++x) blue = (drawn.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_TRUE(blue) << shown;
  }
}

TEST_F(AboutBoxTest, OkClosesTheBox) {
  QPushButton* ok = nullptr;
  for (QPushButton* button : box_.findChildren<QPushButton*>())
    if (button->text() == "OK") ok = button;
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  box_.show();
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(box_.result(), QDialog::Accepted);
  EXPECT_FALSE(box_.isVisible());
}

}  // namespace
}  // namespace orvix::qtapp
