#include "ui/palettes/pattern/PatternListSheetSupport.h"

#include <QApplication>
#include <QGuiApplication>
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

SheetKeyWatch::SheetKeyWatch(QWidget &sheet, std::function<void()> lostKey)
    : QObject(&sheet)
    , sheet_(&sheet)
    , lostKey_(std::move(lostKey))
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &SheetKeyWatch::focusWindowChanged);
}

void SheetKeyWatch::focusWindowChanged(QWindow *focus)
{
    if (!active_ || !focus || !sheet_ || !sheet_->isVisible())
        return;
    // The sheet, the dialogs it opened and the palette it covers keep it up.
    const QWidget *palette = sheet_->parentWidget() ? sheet_->parentWidget()->window() : nullptr;
    for (QWindow *window = focus; window; window = window->transientParent()) {
        if (window == sheet_->windowHandle() || (palette && window == palette->windowHandle()))
            return;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == focus && (widget == sheet_ || sheet_->isAncestorOf(widget)))
            return;
    }
    lostKey_();
}

} // namespace velloran
