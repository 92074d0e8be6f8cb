/*
 * Shows one number for a selection: the label picks the measure, the graphics are summed for it,
 * and the sum is formatted as that measure needs. Lengths and areas go through the display details
 * and the first graphic's layer, bytes are scaled to kB or MB, and counts are printed as integers.
 * Asking the label also records the selection in its history, so a report prepares what the next
 * click cycles.
 */
#include "ui/details/ContentMetricView.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/dimensions/CLVDimension.h"
#include "model/graphic/ContentMetrics.h"
#include "model/graphic/MeasurementReport.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVDisplayDetails.h"
#include "ui/details/CLVMetricButtonText.h"
#include "ui/details/DetailsReports.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <cmath>

namespace velloran {
namespace {

// Both limits are exclusive: 4999 bytes are shown whole, 5000 as 5 kB and 1000000 as 1 MB, the
// scaled values with one decimal.
constexpr double kWholeBytesBelow = 5000;
constexpr double kKiloBytesBelow = 1000000;

QString naReportText()
{
    return QStringLiteral("--%1--").arg(localizedNAString());
}

} // namespace

QString wholeGroupedNumberString(double value)
{
    // The one-decimal text of the rounded value, its decimal part dropped.
    const QString text = groupedNumberString(1, std::round(value));
    // Infinity and NaN have no decimal part to cut, so their text is returned whole.
    if (!std::isfinite(value))
        return text;
    // The last two characters are the decimal separator and its one digit: 1234.6 is rounded to
    // 1235, written with a zero decimal, and loses it here.
    return text.left(text.size() - 2);
}

QString contentMetricBytesText(double bytes)
{
    if (bytes < kWholeBytesBelow)
        return wholeGroupedNumberString(bytes);
    if (bytes < kKiloBytesBelow)
        return QStringLiteral("%1 kB").arg(groupedNumberString(1, bytes / 1000));
    return QStringLiteral("%1 MB").arg(groupedNumberString(1, bytes / 1000000));
}

ContentMetricView::ContentMetricView(QWidget *parent)
    : QWidget(parent), label_(new CLVMetricButtonText(this)), report_(new QLineEdit(this))
{
    label_->setObjectName(QStringLiteral("areaLengthLabelField"));
    report_->setObjectName(QStringLiteral("areaReportTextField"));
    report_->setReadOnly(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_);
    // The stretch of 1 gives the spare width to the number, while the label keeps to its own size.
    row->addWidget(report_, 1);
}

void ContentMetricView::reportContentMetricWithGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics,
                                                        CLVDisplayDetails &details)
{
    report_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Returning before the label is asked keeps an empty selection out of the history and protects
    // the front() call below, which needs at least one graphic.
    if (graphics.empty()) {
        label_->setText(contentMetricName(kContentMetricNone));
        report_->setText(naReportText());
        return;
    }
    const std::int32_t metric = label_->contentMetricWithGraphics(graphics);
    label_->setText(contentMetricName(metric));
    const double total = sumMetricForContent(graphics, metric);
    // One layer serves the whole sum, so the first graphic decides it even when the selection
    // spans several layers.
    const CLVLayer *layer = graphics.front() ? graphics.front()->graphicLayer() : nullptr;
    switch (metric) {
    case kContentMetricLength:
        if (layer) {
            DisplayReportField field;
            details.checkLoadDisplayDimensions();
            details.reportLength(&field, total, *layer);
            showDisplayReport(*report_, field);
        }
        break;
    case kContentMetricArea:
        if (layer) {
            CLVReportInfo report = CLVReportInfo::reportWithDimensionReport(kReportArea, total);
            // A temporary dimension does the formatting: decimal form, units and precision from
            // the lengths spec, and the area form from the display details. When it gives no
            // string, the field is emptied.
            CLVDimension dimension;
            dimension.setDimensionForm(kDimensionFormDecimal);
            dimension.setDimensionUnits(details.lengthsDisplaySpec().unitsDisplaySpec());
            dimension.setDimensionPrecision(details.lengthsDisplaySpec().precisionDisplaySpec());
            dimension.setDimensionAreaForm(details.dimensionAreaFormDisplayDetails());
            report_->setText(dimension.stringForReportInfo(report, *layer).value_or(QString()));
            report_->setToolTip(QString());
        }
        break;
    // The limit of 9.0e18 lies below 2^63, about 9.22e18, so the conversion to 64 bits is defined;
    // it would drop a fraction, 12.7 becoming 12.
    case kContentMetricChars:
    case kContentMetricWords:
        // Counts; a sum no count can be (not finite, beyond 64 bits) shows as none.
        report_->setText(std::isfinite(total) && std::fabs(total) < 9.0e18 ? QString::number(std::int64_t(total))
                                                                           : naReportText());
        break;
    case kContentMetricBytes:
        report_->setText(contentMetricBytesText(total));
        break;
    default:
        report_->setText(naReportText());
        break;
    }
    // Left-aligned whatever the lengths spec says.
    report_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace velloran
