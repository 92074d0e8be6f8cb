/*
 * Copies a finished display report onto a line edit, turning the stored alignment code into Qt
 * flags that also centre the text vertically. A null field is skipped, so a caller need not test
 * for it.
 */
#include "ui/details/DetailsReportField.h"

#include <QLineEdit>

namespace velloran {

Qt::Alignment reportFieldAlignment(std::int64_t alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 3:
        return Qt::AlignJustify | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void showReportField(QLineEdit *field, const DisplayReportField &report)
{
    if (!field)
        return;
    field->setText(report.stringValue);
    field->setToolTip(report.toolTip);
    field->setAlignment(reportFieldAlignment(report.alignment));
    // A long value is read from its start.
    field->setCursorPosition(0);
}

} // namespace velloran
