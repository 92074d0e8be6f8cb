// Setting a palette control's shown value during a sync, without the control reporting it back
// as the user's edit.
#pragma once

#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace velloran {

inline void showCheckedState(QCheckBox *box, bool on)
{
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

// The item with the title, else the first.
inline void showSelectedTitle(QComboBox *popup, const QString &title)
{
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(std::max(0, popup->findText(title)));
}

inline void showFieldText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    takeLineEditEdit(field);
}

} // namespace velloran
