#include "settings/qt/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "res/resource.h"
#include "settings/CConfig.h"
#include "settings/OptionValues.h"
#include "settings/SettingsKeys.h"
#include "settings/UnsavedOptions.h"
#include "ui/qt/WindowArt.h"

namespace orvix::qtsettings {

namespace {

template <std::size_t N>
QComboBox* NewList(QWidget* parent, const char* const (&entries)[N], const char* name) {
  auto* list = new QComboBox(parent);
  for (const char* entry : entries) list->addItem(QString::fromUtf8(entry));
  list->setAccessibleName(QString::fromUtf8(name));
  return list;
}

QPushButton* NewIconButton(QWidget* parent, int icon, const char* name) {
  auto* button = new QPushButton(parent);
  button->setIcon(qtui::ArtIcon(icon));
  button->setIconSize(QSize(16, 16));
  button->setAccessibleName(QString::fromUtf8(name));
  button->setToolTip(QString::fromUtf8(name));
  // Only OK is ever the default button, as on Windows.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent, OptionsDialogSetup setup) : QDialog(parent), setup_(std::move(setup)) {
  setWindowTitle(QStringLiteral("Program options"));
  BuildControls();
  if (!setup_.canKeepOnTop) {
    auto* onTop = Control(IDC_ALWAYS_ON_TOP);
    onTop->setToolTip(QString::fromUtf8(kNoKeepOnTopReason));
    onTop->setAccessibleDescription(QString::fromUtf8(kNoKeepOnTopReason));
    // The rules still see the stored value, so OK writes it back unchanged.
    controls_.Hold(IDC_ALWAYS_ON_TOP, Options().AlwaysOnTop);
  }
  rules_.FillFromOptions(Options());
  // Connected after filling: the handlers answer the user, not the filling.
  Connect();
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::BuildControls() {
  auto* general = new QGroupBox(QStringLiteral("General"), this);
  auto* generalLayout = new QVBoxLayout(general);
  struct Check {
    int id;
    const char* text;
  };
  for (const Check& check : {Check{IDC_ALWAYS_ON_TOP, "Always on top"}, Check{IDC_ALWAYS_HINT, "Always hint"},
                             Check{IDC_MINIMIZE_TO_TRAY, "Minimize to tray"}}) {
    auto* box = new QCheckBox(QString::fromUtf8(check.text), general);
    generalLayout->addWidget(box);
    controls_.Add(check.id, box);
  }

  auto* autoPlay = new QGroupBox(QStringLiteral("Auto play"), this);
  auto* autoPlayLayout = new QGridLayout(autoPlay);
  auto* playAgain = new QCheckBox(QStringLiteral("Always play again"), autoPlay);
  auto* playTimeLabel = new QLabel(QStringLiteral("Play Time"), autoPlay);
  QComboBox* playTime = NewList(autoPlay, kPlayTimeEntries, "Play Time");
  playTimeLabel->setBuddy(playTime);
  autoPlayLayout->addWidget(playAgain, 0, 0, 1, 2);
  autoPlayLayout->addWidget(playTimeLabel, 1, 0);
  autoPlayLayout->addWidget(playTime, 1, 1);
  controls_.Add(IDC_ALWAYS_PLAY_AGAIN, playAgain);
  controls_.Add(IDC_PLAY_TIME, playTime);

  auto* sound = new QGroupBox(QStringLiteral("Sound"), this);
  auto* soundLayout = new QGridLayout(sound);
  auto* onStartup = new QCheckBox(QStringLiteral("Play sound on startup"), sound);
  auto* soundFile = new QLineEdit(sound);
  soundFile->setAccessibleName(QStringLiteral("Sound file"));
  QPushButton* play = NewIconButton(sound, IDI_PLAY, "Play sound");
  QPushButton* browse = NewIconButton(sound, IDI_BROWSE, "Choose sound file");
  soundLayout->addWidget(onStartup, 0, 0, 1, 3);
  soundLayout->addWidget(soundFile, 1, 0);
  soundLayout->addWidget(play, 1, 1);
  soundLayout->addWidget(browse, 1, 2);
  controls_.Add(IDC_PLAY_SOUND_ON_STARTUP, onStartup);
  controls_.Add(IDC_SOUND_FILE, soundFile);
  controls_.Add(IDC_PLAY_SOUND, play);
  controls_.Add(IDC_BROWSE_SOUND, browse);

  auto* speed = new QGroupBox(QString::fromStdString(SpeedCaption(kDefaultPlaySpeed)), this);
  auto* speedLayout = new QHBoxLayout(speed);
  auto* slider = new QSlider(Qt::Horizontal, speed);
  slider->setRange(kFastestPlaySpeed, kSlowestPlaySpeed);
  slider->setSingleStep(1);
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBothSides);
  slider->setTickInterval(1);
  slider->setAccessibleName(QStringLiteral("Play speed"));
  speedLayout->addWidget(new QLabel(QStringLiteral("fast"), speed));
  speedLayout->addWidget(slider, 1);
  speedLayout->addWidget(new QLabel(QStringLiteral("slow"), speed));
  controls_.Add(IDC_SPEED_GROUP, speed);
  controls_.Add(IDC_SPEED_SLIDER, slider);

  auto* bets = new QGroupBox(QStringLiteral("Autoplay"), this);
  auto* betsLayout = new QHBoxLayout(bets);
  auto* betValue = new QRadioButton(QStringLiteral("Bet Value"), bets);
  QComboBox* betList = NewList(bets, kBetEntries, "Bet value");
  betList->setEditable(true);
  // Typed text stays typed text: the list keeps its seven entries.
  betList->setInsertPolicy(QComboBox::NoInsert);
  auto* betMax = new QRadioButton(QStringLiteral("Bet Max"), bets);
  betsLayout->addWidget(betValue);
  betsLayout->addWidget(betList);
  betsLayout->addSpacing(12);
  betsLayout->addWidget(betMax);
  betsLayout->addStretch(1);
  controls_.Add(IDC_AUTOPLAY_GROUP, bets);
  controls_.Add(IDC_BET_VALUE, betValue);
  controls_.Add(IDC_BET_LIST, betList);
  controls_.Add(IDC_BET_MAX, betMax);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* defaults = new QPushButton(QStringLiteral("Default"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  for (QPushButton* button : {defaults, cancel}) button->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  controls_.Add(IDC_DEFAULT, defaults);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok, defaults, cancel}) buttons->addWidget(button);
  buttons->addStretch(1);

  auto* layout = new QGridLayout(this);
  layout->addWidget(general, 0, 0);
  layout->addWidget(autoPlay, 0, 1);
  layout->addWidget(sound, 1, 0, 1, 2);
  layout->addWidget(speed, 2, 0, 1, 2);
  layout->addWidget(bets, 3, 0, 1, 2);
  layout->addLayout(buttons, 4, 0, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void OptionsDialog::Connect() {
  auto button = [this](int id) { return qobject_cast<QAbstractButton*>(Control(id)); };
  auto list = [this](int id) { return qobject_cast<QComboBox*>(Control(id)); };
  // clicked and activated come from the user only, as the Windows notifications do.
  connect(button(IDC_PLAY_SOUND_ON_STARTUP), &QAbstractButton::clicked, this, [this] { rules_.OnPlaySoundOnStartup(); });
  connect(button(IDC_ALWAYS_PLAY_AGAIN), &QAbstractButton::clicked, this, [this] { rules_.OnAlwaysPlayAgain(); });
  connect(button(IDC_DEFAULT), &QAbstractButton::clicked, this, [this] { rules_.OnDefault(); });
  connect(button(IDC_PLAY_SOUND), &QAbstractButton::clicked, this, &OptionsDialog::PlaySound);
  connect(button(IDC_BROWSE_SOUND), &QAbstractButton::clicked, this, &OptionsDialog::BrowseSound);
  connect(list(IDC_PLAY_TIME), &QComboBox::activated, this, [this] { rules_.OnPlayTimeChanged(); });
  connect(list(IDC_BET_LIST), &QComboBox::activated, this, [this] { rules_.OnBetListChanged(); });
  connect(qobject_cast<QSlider*>(Control(IDC_SPEED_SLIDER)), &QSlider::valueChanged, this,
          [this] { rules_.OnSpeedScrolled(); });
}

void OptionsDialog::PlaySound() {
  if (const std::optional<std::string> file = rules_.SoundToPlay(setup_.soundFolder); file && setup_.playSound)
    setup_.playSound(*file);
}

void OptionsDialog::BrowseSound() {
  QFileDialog chooser(this);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::ExistingFile);
  chooser.setDefaultSuffix(QStringLiteral("wav"));
  chooser.selectFile(QStringLiteral("*.wav"));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  rules_.OnSoundChosen(chooser.selectedFiles().front().toStdString());
}

void OptionsDialog::accept() {
  const OptionsDialogControls chosen = rules_.ControlsToSave();
  CConfig config(setup_.settingsPath);
  const ProfileWriteFailure failure = SaveSettings(chosen, config);
  if (failure != ProfileWriteFailure::None) {
    // Said once, here, where the user has just asked for it.
    unsaved_ = chosen;
    QMessageBox::warning(this, QString::fromUtf8(kUnsavedOptionsTitle),
                         QString::fromStdString(UnsavedOptionsMessage(config.Path(), failure)));
  }
  QDialog::accept();
}

bool RunOptionsDialog(QWidget* parent, const OptionsDialogSetup& setup, std::optional<OptionsDialogControls>& unsaved) {
  OptionsDialog dialog(parent, setup);
  if (dialog.exec() != QDialog::Accepted) return false;
  unsaved = dialog.Unsaved();
  return true;
}

}  // namespace orvix::qtsettings
