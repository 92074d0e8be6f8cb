// Checks of a sheet's layout after it is shown: every control lies inside the window and no two
// overlap.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace velloran::test {

// The controls placed directly by the sheet (a combo box's own line edit is part of it).
inline QList<QWidget *> sheetControls(QDialog &sheet)
{
    QList<QWidget *> controls;
    for (QWidget *widget : sheet.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget)
                             || (qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget->parentWidget()));
        if (control)
            controls.append(widget);
    }
    return controls;
}

// Empty when the layout is sound; otherwise one line per fault.
inline QStringList sheetLayoutFaults(QDialog &sheet)
{
    QStringList faults;
    const QList<QWidget *> controls = sheetControls(sheet);
    const QRect window = sheet.rect();
    QList<QRect> placed;
    for (QWidget *control : controls) {
        const QRect rect(control->mapTo(&sheet, QPoint(0, 0)), control->size());
        if (!window.contains(rect))
            faults.append(QStringLiteral("outside: %1").arg(control->metaObject()->className()));
        placed.append(rect);
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            if (placed[i].intersects(placed[j]))
                faults.append(QStringLiteral("overlap: %1 and %2")
                                  .arg(controls[i]->metaObject()->className(), controls[j]->metaObject()->className()));
        }
    }
    if (controls.isEmpty())
        faults.append(QStringLiteral("no controls"));
    return faults;
}

} // namespace velloran::test
