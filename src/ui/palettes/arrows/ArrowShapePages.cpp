#include "ui/palettes/arrows/ArrowShapePages.h"

#include "attributes/CLVArrow.h"
#include "foundation/LocalizedStrings.h"
#include "platform/BezierPath.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace velloran {

namespace {

QString arrowMenuWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

} // namespace

ArrowShapePages::ArrowShapePages(QTabWidget &pages) : pages_(pages)
{
    for (const char *title : {"Start", "Along", "End", "Working"})
        pages_.addTab(new QWidget(&pages_), arrowMenuWord(title));
}

QWidget *ArrowShapePages::page(int index) const
{
    return pages_.widget(index);
}

int ArrowShapePages::selectedPage() const
{
    return pages_.currentIndex();
}

void ArrowShapePages::recordCustomShape(const BezierPath &outline)
{
    // The history keeps nothing until the history file is read and written.
    (void)outline;
}

} // namespace velloran
