/*
 * Turns numbers into text through the drawing's display details and shows them in line edits. Each
 * DetailsReporter method wraps one report call in a lambda; reportInto runs it on a fresh
 * DisplayReportField and showDisplayReport copies the result to the field. The reporter keeps
 * references to the details and the layer, so both must outlive it.
 */
#include "ui/details/DetailsReports.h"

#include "model/properties/CLVDisplayDetails.h"

#include <QLineEdit>

namespace velloran {

namespace {

// The alignment codes the display specs keep: 0 left, 1 right, 2 centre.
Qt::Alignment alignmentOfReport(std::int64_t code)
{
    // Code 3 has no case here and is shown left, while reportFieldAlignment justifies it.
    switch (code) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

template <typename Report>
void reportInto(QLineEdit &field, Report report)
{
    // A new value for each call, so nothing carries over from the field written before.
    DisplayReportField value;
    report(&value);
    showDisplayReport(field, value);
}

} // namespace

void showDisplayReport(QLineEdit &field, const DisplayReportField &report)
{
    field.setText(report.stringValue);
    field.setToolTip(report.toolTip);
    field.setAlignment(alignmentOfReport(report.alignment));
    field.setCursorPosition(0);
}

void DetailsReporter::length(QLineEdit &field, double points) const
{
    reportInto(field, [&](DisplayReportField *f) { details_.reportLength(f, points, layer_); });
}

void DetailsReporter::across(QLineEdit &field, double x) const
{
    reportInto(field, [&](DisplayReportField *f) { details_.reportAcross(f, x, layer_); });
}

void DetailsReporter::down(QLineEdit &field, double y) const
{
    reportInto(field, [&](DisplayReportField *f) { details_.reportDown(f, y, layer_); });
}

void DetailsReporter::angle(QLineEdit &field, double radians) const
{
    reportInto(field, [&](DisplayReportField *f) { details_.reportAngle(f, radians, layer_); });
}

void DetailsReporter::ratio(QLineEdit &field, double fraction) const
{
    reportInto(field, [&](DisplayReportField *f) { details_.reportRatio(f, fraction, layer_); });
}

} // namespace velloran
