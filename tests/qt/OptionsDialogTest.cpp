#include "settings/qt/OptionsDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "res/resource.h"
#include "settings/CConfig.h"
#include "settings/OptionValues.h"
#include "tests/qt/ModalRobot.h"

namespace orvix::qtsettings {
namespace {

using qttest::ModalRobot;

// Every option away from its default, so that Default shows a change.
OptionValues Chosen() {
  OptionValues values;
  values.PlaySpeed = 3;
  values.AlwaysHint = false;
  values.MinimizeToTray = true;
  values.AlwaysOnTop = false;
  values.AlwaysPlayAgain = true;
  values.PlayTime = 1;   // "2 hour"
  values.EditValue = 4;  // "4"
  values.BetMax = false;
  values.PlaySoundOnStart2 = true;
  values.SoundFile = "ding.wav";
  return values;
}

QString Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    Options() = Chosen();
    setup_.settingsPath = SettingsPath();
    setup_.soundFolder = folder_.path().toStdString();
    setup_.playSound = [this](const std::string& path) { played_.push_back(path); };
  }

  std::string SettingsPath() const { return folder_.filePath(QStringLiteral("Tessor.ini")).toStdString(); }

  template <typename Widget>
  static Widget* Get(const OptionsDialog& dialog, int id) {
    auto* widget = qobject_cast<Widget*>(dialog.Control(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }
  static void Click(const OptionsDialog& dialog, int id) {
    QTest::mouseClick(Get<QAbstractButton>(dialog, id), Qt::LeftButton);
  }
  static QPushButton* Button(const OptionsDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8(text)) return button;
    ADD_FAILURE() << "no button " << text;
    return nullptr;
  }

  QTemporaryDir folder_;
  OptionsDialogSetup setup_;
  std::vector<std::string> played_;
};

TEST_F(OptionsDialogTest, OpeningShowsTheOptionValues) {
  OptionsDialog dialog(nullptr, setup_);
  EXPECT_EQ(dialog.windowTitle(), "Program options");
  EXPECT_FALSE(Get<QCheckBox>(dialog, IDC_ALWAYS_ON_TOP)->isChecked());
  EXPECT_FALSE(Get<QCheckBox>(dialog, IDC_ALWAYS_HINT)->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(dialog, IDC_MINIMIZE_TO_TRAY)->isChecked());
  EXPECT_TRUE(Get<QCheckBox>(dialog, IDC_ALWAYS_PLAY_AGAIN)->isChecked());
  EXPECT_EQ(Get<QComboBox>(dialog, IDC_PLAY_TIME)->currentText(), "2 hour");
  EXPECT_TRUE(Get<QComboBox>(dialog, IDC_PLAY_TIME)->isEnabled());
  EXPECT_TRUE(Get<QCheckBox>(dialog, IDC_PLAY_SOUND_ON_STARTUP)->isChecked());
  EXPECT_EQ(Get<QLineEdit>(dialog, IDC_SOUND_FILE)->text(), "ding.wav");
  EXPECT_EQ(Get<QSlider>(dialog, IDC_SPEED_SLIDER)->value(), 3);
  EXPECT_EQ(Get<QGroupBox>(dialog, IDC_SPEED_GROUP)->title(), "Play Speed        3  ");
  EXPECT_TRUE(Get<QRadioButton>(dialog, IDC_BET_VALUE)->isChecked());
  EXPECT_FALSE(Get<QRadioButton>(dialog, IDC_BET_MAX)->isChecked());
  EXPECT_EQ(Get<QComboBox>(dialog, IDC_BET_LIST)->currentText(), "4");
}

TEST_F(OptionsDialogTest, ListsHoldTheirEntriesAndControlsTheirNames) {
  OptionsDialog dialog(nullptr, setup_);
  auto entries = [](QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
  };
  QComboBox* playTime = Get<QComboBox>(dialog, IDC_PLAY_TIME);
  QComboBox* bets = Get<QComboBox>(dialog, IDC_BET_LIST);
  EXPECT_EQ(entries(playTime),
            QStringList({"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}));
  EXPECT_EQ(entries(bets), QStringList({"Current", "1", "2", "3", "4", "5", "Random"}));
  EXPECT_FALSE(playTime->isEditable());
  EXPECT_TRUE(bets->isEditable());
  const struct {
    int id;
    const char* name;
  } names[] = {{IDC_PLAY_TIME, "Play Time"}, {IDC_BET_LIST, "Bet value"}, {IDC_SPEED_SLIDER, "Play speed"},
               {IDC_SOUND_FILE, "Sound file"}, {IDC_PLAY_SOUND, "Play sound"},
               {IDC_BROWSE_SOUND, "Choose sound file"}};
  for (const auto& named : names) EXPECT_EQ(dialog.Control(named.id)->accessibleName(), named.name);
  QSlider* slider = Get<QSlider>(dialog, IDC_SPEED_SLIDER);
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 10);
  EXPECT_EQ(slider->tickPosition(), QSlider::TicksBothSides);
  EXPECT_FALSE(Get<QPushButton>(dialog, IDC_PLAY_SOUND)->icon().isNull());
  EXPECT_FALSE(Get<QPushButton>(dialog, IDC_BROWSE_SOUND)->icon().isNull());
  EXPECT_TRUE(Button(dialog, "OK")->isDefault());
}

TEST_F(OptionsDialogTest, SpeedOutOfRangeShowsSevenAndStaysSevenAfterEscape) {
  Options().PlaySpeed = 0;
  OptionsDialog dialog(nullptr, setup_);
  EXPECT_EQ(Get<QSlider>(dialog, IDC_SPEED_SLIDER)->value(), 7);
  EXPECT_EQ(Get<QGroupBox>(dialog, IDC_SPEED_GROUP)->title(), "Play Speed        7  ");
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Options().PlaySpeed, 7);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsPath())));
}

TEST_F(OptionsDialogTest, CaptionFollowsTheSlider) {
  const struct {
    Qt::Key key;
    int position;
    const char* caption;
  } moves[] = {{Qt::Key_Right, 4, "Play Speed        4  "},
               {Qt::Key_End, 10, "Play Speed        10  "},
               {Qt::Key_Home, 1, "Play Speed        1  "}};
  OptionsDialog dialog(nullptr, setup_);
  QSlider* slider = Get<QSlider>(dialog, IDC_SPEED_SLIDER);
  for (const auto& move : moves) {
    QTest::keyClick(slider, move.key);
    EXPECT_EQ(slider->value(), move.position);
    EXPECT_EQ(Get<QGroupBox>(dialog, IDC_SPEED_GROUP)->title(), move.caption);
  }
}

TEST_F(OptionsDialogTest, ClearingAlwaysPlayAgainChoosesNeverStopAndDisablesTheList) {
  OptionsDialog dialog(nullptr, setup_);
  QComboBox* playTime = Get<QComboBox>(dialog, IDC_PLAY_TIME);
  ASSERT_EQ(playTime->currentText(), "2 hour");
  Click(dialog, IDC_ALWAYS_PLAY_AGAIN);
  EXPECT_FALSE(Get<QCheckBox>(dialog, IDC_ALWAYS_PLAY_AGAIN)->isChecked());
  EXPECT_EQ(playTime->currentText(), "Never Stop");
  EXPECT_FALSE(playTime->isEnabled());
  Click(dialog, IDC_ALWAYS_PLAY_AGAIN);
  EXPECT_TRUE(playTime->isEnabled());
  EXPECT_EQ(playTime->currentText(), "Never Stop");
}

TEST_F(OptionsDialogTest, ChoosingABetTicksBetValue) {
  Options().BetMax = true;
  Options().EditValue = 0;  // "Current"
  // Three steps down the list by the arrow key, or the entry typed and left.
  const std::vector<std::function<void(QComboBox*)>> ways = {
      [](QComboBox* list) {
        for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
      },
      [](QComboBox* list) {
        // Typing counts when the field is left.
        QWidget* dialog = list->window();
        dialog->show();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        list->lineEdit()->setFocus();
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), "3");
        QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
        EXPECT_FALSE(list->lineEdit()->hasFocus());
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    OptionsDialog dialog(nullptr, setup_);
    ASSERT_TRUE(Get<QRadioButton>(dialog, IDC_BET_MAX)->isChecked());
    QComboBox* list = Get<QComboBox>(dialog, IDC_BET_LIST);
    ways[way](list);
    EXPECT_EQ(list->currentText(), "3");
    EXPECT_TRUE(Get<QRadioButton>(dialog, IDC_BET_VALUE)->isChecked());
    EXPECT_FALSE(Get<QRadioButton>(dialog, IDC_BET_MAX)->isChecked());
  }
}

TEST_F(OptionsDialogTest, ClearingPlaySoundOnStartupDisablesTheFileAndItsButtons) {
  OptionsDialog dialog(nullptr, setup_);
  const int ids[] = {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND};
  for (int id : ids) EXPECT_TRUE(dialog.Control(id)->isEnabled()) << id;
  Click(dialog, IDC_PLAY_SOUND_ON_STARTUP);
  for (int id : ids) EXPECT_FALSE(dialog.Control(id)->isEnabled()) << id;
  Click(dialog, IDC_PLAY_SOUND_ON_STARTUP);
  for (int id : ids) EXPECT_TRUE(dialog.Control(id)->isEnabled()) << id;
}

TEST_F(OptionsDialogTest, PlayButtonPlaysTheFileShownAndNothingWithoutOne) {
  OptionsDialog dialog(nullptr, setup_);
  Click(dialog, IDC_PLAY_SOUND);
  ASSERT_EQ(played_.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(played_[0]).endsWith("ding.wav")) << played_[0];
  Get<QLineEdit>(dialog, IDC_SOUND_FILE)->clear();
  Click(dialog, IDC_PLAY_SOUND);
  EXPECT_EQ(played_.size(), 1u);
}

TEST_F(OptionsDialogTest, ChooseButtonPutsTheChosenFileWithItsSuffixIntoTheField) {
  const QString chosen = folder_.filePath(QStringLiteral("chime.wav"));
  QFile file(chosen);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  OptionsDialog dialog(nullptr, setup_);
  ModalRobot robot({[&](QWidget* modal) {
    auto* chooser = qobject_cast<QFileDialog*>(modal);
    if (!chooser) return false;
    // The name typed without its suffix.
    chooser->setDirectory(folder_.path());
    chooser->selectFile(QStringLiteral("chime"));
    // accept() is protected in QFileDialog; it is a slot, so called as one.
    QMetaObject::invokeMethod(chooser, "accept", Qt::DirectConnection);
    return true;
  }});
  Click(dialog, IDC_BROWSE_SOUND);
  EXPECT_TRUE(robot.Done());
  EXPECT_EQ(Get<QLineEdit>(dialog, IDC_SOUND_FILE)->text(), chosen);
}

TEST_F(OptionsDialogTest, DefaultThenOkWritesTheDefaults) {
  OptionsDialog dialog(nullptr, setup_);
  Click(dialog, IDC_DEFAULT);
  // What Default shows.
  EXPECT_EQ(Get<QGroupBox>(dialog, IDC_SPEED_GROUP)->title(), "Play Speed        7  ");
  EXPECT_TRUE(Get<QRadioButton>(dialog, IDC_BET_MAX)->isChecked());
  EXPECT_FALSE(Get<QRadioButton>(dialog, IDC_BET_VALUE)->isChecked());
  EXPECT_FALSE(dialog.Control(IDC_SOUND_FILE)->isEnabled());
  QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.Unsaved());

  const CConfig written(SettingsPath());
  const struct {
    const char* section;
    const char* key;
    int value;
  } numbers[] = {{"SPEED", "PlaySpeed:", 7},          {"GENERAL", "AlwaysHint:", 1},
                 {"GENERAL", "MinimizeToTray:", 0},   {"GENERAL", "AlwaysOnTop:", 1},
                 {"AUTO-PLAY", "AlwaysPlayAgain:", 1}, {"AUTO-PLAY", "PlayTime:", 6},
                 {"AUTO-PLAY", "EditValue:", 0},      {"AUTO-PLAY", "BetMax:", 1},
                 {"SOUND", "PlaySoundOnStart2:", 0}};
  for (const auto& number : numbers) EXPECT_EQ(written.GetInt(number.section, number.key, -99), number.value) << number.key;
  EXPECT_EQ(written.GetString("SOUND", "SoundFile:", "missing"), "Tessor.wav");
}

TEST_F(OptionsDialogTest, TypedBetThatIsNoEntryIsWrittenAsNoSelection) {
  OptionsDialog dialog(nullptr, setup_);
  QLineEdit* typed = Get<QComboBox>(dialog, IDC_BET_LIST)->lineEdit();
  typed->selectAll();
  QTest::keyClicks(typed, "12");
  QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
  EXPECT_EQ(CConfig(SettingsPath()).GetInt("AUTO-PLAY", "EditValue:", -99), -1);
  EXPECT_EQ(Get<QComboBox>(dialog, IDC_BET_LIST)->count(), 7);
}

TEST_F(OptionsDialogTest, DefaultThenCancelLeavesTheFileAsItWas) {
  const QString path = QString::fromStdString(SettingsPath());
  const QByteArray before = "[SPEED]\nPlaySpeed:=3\n";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
  }
  OptionsDialog dialog(nullptr, setup_);
  Click(dialog, IDC_DEFAULT);
  QTest::mouseClick(Button(dialog, "Cancel"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Read(path).toUtf8(), before);
}

// RunOptionsDialog as the window runs it, answered by a robot.
TEST_F(OptionsDialogTest, RunReportsOkCancelAndAFileThatCannotBeWritten) {
  // A settings path whose folder is a plain file cannot be written, even by root.
  const QString blocker = folder_.filePath(QStringLiteral("not-a-folder"));
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const std::string unwritable = (blocker + "/Tessor.ini").toStdString();
  const struct {
    const char* button;
    std::string path;
    bool expectOk;
    bool expectUnsaved;
  } cases[] = {{"Cancel", SettingsPath(), false, false},
               {"OK", SettingsPath(), true, false},
               {"OK", unwritable, true, true}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.button + (" " + run.path));
    setup_.settingsPath = run.path;
    QString warningTitle, warningText;
    std::vector<ModalRobot::Step> steps = {[&](QWidget* modal) {
      auto* dialog = qobject_cast<OptionsDialog*>(modal);
      if (!dialog) return false;
      // A choice away from the option values: Bet Max.
      QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->Control(IDC_BET_MAX)), Qt::LeftButton);
      QTest::mouseClick(Button(*dialog, run.button), Qt::LeftButton);
      return true;
    }};
    if (run.expectUnsaved)
      steps.push_back([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        warningTitle = box->windowTitle();
        warningText = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
        return true;
      });
    ModalRobot robot(steps);
    std::optional<OptionsDialogControls> unsaved;
    EXPECT_EQ(RunOptionsDialog(nullptr, setup_, unsaved), run.expectOk);
    EXPECT_TRUE(robot.Done());
    EXPECT_EQ(unsaved.has_value(), run.expectUnsaved);
    if (run.expectUnsaved) {
      EXPECT_EQ(warningTitle, "Options not saved");
      EXPECT_TRUE(warningText.contains(QString::fromStdString(run.path))) << warningText.toStdString();
      // The choice made, as it would have been written.
      EXPECT_TRUE(unsaved->betMaxChecked);
      EXPECT_EQ(unsaved->speedPosition, 3);
      EXPECT_EQ(unsaved->playTimeSelection, 1);
      EXPECT_EQ(unsaved->betSelection, 4);
      EXPECT_EQ(unsaved->soundFile, "ding.wav");
      EXPECT_TRUE(unsaved->minimizeToTray);
    }
    const bool written = QFile::exists(QString::fromStdString(SettingsPath()));
    EXPECT_EQ(written, run.expectOk && !run.expectUnsaved);
    if (written) EXPECT_EQ(CConfig(SettingsPath()).GetInt("AUTO-PLAY", "BetMax:", -99), 1);
    QFile::remove(QString::fromStdString(SettingsPath()));
  }
}

// Where no program may keep itself above others, the check box is off and
// disabled, says why, and OK keeps the stored value even after Default.
TEST_F(OptionsDialogTest, AlwaysOnTopThatCannotBeKeptKeepsItsStoredValue) {
  setup_.canKeepOnTop = false;
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    Options().AlwaysOnTop = stored;
    OptionsDialog dialog(nullptr, setup_);
    QCheckBox* onTop = Get<QCheckBox>(dialog, IDC_ALWAYS_ON_TOP);
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_FALSE(onTop->isEnabled());
    EXPECT_EQ(onTop->toolTip(), "Wayland lets no program keep its window above others");
    EXPECT_EQ(onTop->accessibleDescription(), "Wayland lets no program keep its window above others");
    QTest::mouseClick(onTop, Qt::LeftButton);
    Click(dialog, IDC_DEFAULT);
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_FALSE(onTop->isEnabled());
    QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
    EXPECT_EQ(CConfig(SettingsPath()).GetInt("GENERAL", "AlwaysOnTop:", -99), stored ? 1 : 0);
    // The other keys are Default's.
    EXPECT_EQ(CConfig(SettingsPath()).GetInt("AUTO-PLAY", "BetMax:", -99), 1);
  }
}

}  // namespace
}  // namespace orvix::qtsettings
