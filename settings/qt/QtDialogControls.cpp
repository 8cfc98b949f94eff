#include "settings/qt/QtDialogControls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

namespace orvix::qtsettings {

void QtDialogControls::Add(int id, QWidget* widget) { widgets_[id] = widget; }

void QtDialogControls::Hold(int id, bool value) {
  held_[id] = value;
  if (auto* button = qobject_cast<QAbstractButton*>(Widget(id))) {
    button->setChecked(false);
    button->setEnabled(false);
  }
}

QWidget* QtDialogControls::Widget(int id) const {
  const auto found = widgets_.find(id);
  return found == widgets_.end() ? nullptr : found->second;
}

bool QtDialogControls::IsChecked(int id) const {
  if (const auto held = held_.find(id); held != held_.end()) return held->second;
  const auto* button = qobject_cast<const QAbstractButton*>(Widget(id));
  return button && button->isChecked();
}

void QtDialogControls::SetChecked(int id, bool checked) {
  if (held_.count(id)) return;
  auto* button = qobject_cast<QAbstractButton*>(Widget(id));
  if (!button) return;
  // Set alone, as on Windows: a radio button's neighbours change only on a click.
  const bool exclusive = button->autoExclusive();
  button->setAutoExclusive(false);
  button->setChecked(checked);
  button->setAutoExclusive(exclusive);
}

std::string QtDialogControls::Text(int id) const {
  QWidget* widget = Widget(id);
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text().toStdString();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title().toStdString();
  if (const auto* list = qobject_cast<const QComboBox*>(widget)) return list->currentText().toStdString();
  return {};
}

void QtDialogControls::SetText(int id, const std::string& text) {
  QWidget* widget = Widget(id);
  const QString shown = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(shown);
  else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(shown);
  else if (auto* list = qobject_cast<QComboBox*>(widget); list && list->isEditable()) list->setEditText(shown);
}

int QtDialogControls::Selection(int id) const {
  const auto* list = qobject_cast<const QComboBox*>(Widget(id));
  if (!list) return -1;
  // Typed text is a selection only when it is one of the entries.
  return list->isEditable() ? list->findText(list->currentText()) : list->currentIndex();
}

void QtDialogControls::Select(int id, int index) {
  auto* list = qobject_cast<QComboBox*>(Widget(id));
  if (!list) return;
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int QtDialogControls::Position(int id) const {
  const auto* slider = qobject_cast<const QSlider*>(Widget(id));
  return slider ? slider->value() : 0;
}

void QtDialogControls::SetPosition(int id, int position) {
  if (auto* slider = qobject_cast<QSlider*>(Widget(id))) slider->setValue(position);
}

void QtDialogControls::Enable(int id, bool enabled) {
  if (held_.count(id)) return;
  if (QWidget* widget = Widget(id)) widget->setEnabled(enabled);
}

}  // namespace orvix::qtsettings
