/*
 * Holds what the pattern-list sheets have in common: the remembered choice, the form, the alert
 * and the watch on the focus window. The remembered names are function-local statics handed out by
 * reference, so an assignment through one sheet is seen by the other until the program ends. The
 * watch starts inactive and reports nothing until setActive(true).
 */
#include "ui/palettes/pattern/PatternListSheetSupport.h"

#include "foundation/LocalizedStrings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace velloran {

QString &currentPatternListName()
{
    static QString name;
    return name;
}

QString &currentPatternName()
{
    static QString name;
    return name;
}

void layOutPatternListSheet(QDialog &sheet, QComboBox *lists, QComboBox *patterns, const QList<QPushButton *> &left,
                            const QList<QPushButton *> &right)
{
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(clvLocalizedString(QStringLiteral("List:")), &sheet), 0, 0);
    fields->addWidget(lists, 0, 1);
    fields->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Pattern:")), &sheet), 1, 0);
    fields->addWidget(patterns, 1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : left)
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : right)
        buttons->addWidget(button);
    // The default button is the one Return presses, so the order of the right-hand list matters.
    if (!right.isEmpty())
        right.last()->setDefault(true);
    // Installs the layout on the sheet, which must not have one yet: Qt refuses a second.
    auto *column = new QVBoxLayout(&sheet);
    column->addLayout(fields);
    column->addLayout(buttons);
}

void enablePatternPopupItem(QComboBox &popup, int index, bool enabled)
{
    if (auto *model = qobject_cast<QStandardItemModel *>(popup.model())) {
        // An index outside the model gives a null item and changes nothing.
        if (QStandardItem *item = model->item(index))
            item->setEnabled(enabled);
    }
}

void showPatternListAlert(QWidget &sheet, const QString &title, const QString &text)
{
    auto *alert = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, &sheet);
    alert->setObjectName(QStringLiteral("patternListAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    // Returns at once, so the caller's code goes on while the alert is still up; the alert deletes
    // itself when closed.
    alert->open();
}

SheetKeyWatch::SheetKeyWatch(QWidget &sheet, std::function<void()> lostKey)
    : QObject(&sheet)
    , sheet_(&sheet)
    , lostKey_(std::move(lostKey))
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &SheetKeyWatch::focusWindowChanged);
}

void SheetKeyWatch::focusWindowChanged(QWindow *focus)
{
    // A null focus window means that none of the application's windows has the focus, as when the
    // user switches to another application; the sheet stays up then.
    if (!active_ || !focus || !sheet_ || !sheet_->isVisible())
        return;
    // The sheet, the dialogs it opened and the palette it covers keep it up.
    const QWidget *palette = sheet_->parentWidget() ? sheet_->parentWidget()->window() : nullptr;
    // Follows the chain of transient parents, so a dialog opened from a dialog of the sheet still
    // leads back to it.
    for (QWindow *window = focus; window; window = window->transientParent()) {
        if (window == sheet_->windowHandle() || (palette && window == palette->windowHandle()))
            return;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == focus && (widget == sheet_ || sheet_->isAncestorOf(widget)))
            return;
    }
    // Nothing here touches the sheet after the handler, which may close it. The watch stays
    // active, so a sheet still visible gets the call again at the next such focus change.
    lostKey_();
}

} // namespace velloran
