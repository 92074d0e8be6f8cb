// The content metric of the details drawer: the label that names the measure (a
// CLVMetricButtonText, clicked to cycle) and the field that shows its sum over the selection, in
// the drawing's display details: a length in the lengths form, an area in the area form, counts
// of characters and words, and data sizes in bytes, kB or MB.
#pragma once


#include <QWidget>

#include <memory>
#include <span>

class QLineEdit;

namespace velloran {

class CLVGraphic;

class CLVDisplayDetails;
class CLVMetricButtonText;

// A byte count as the metric shows it: below 5000 the whole number, below 1,000,000 thousands
// with one decimal and " kB", else millions with one decimal and " MB"; grouped with the
// locale's separators.
[[nodiscard]] QString contentMetricBytesText(double bytes);
// The whole number with the locale's grouping separator.
[[nodiscard]] QString wholeGroupedNumberString(double value);

class ContentMetricView : public QWidget {
public:
    explicit ContentMetricView(QWidget *parent = nullptr);

    [[nodiscard]] CLVMetricButtonText *areaLengthLabelField() const { return label_; }
    [[nodiscard]] QLineEdit *areaReportTextField() const { return report_; }

    // Names the measure remembered for the graphics and shows its sum (over the first 32),
    // measured in the first graphic's layer; "--NA--" for no graphics.
    void reportContentMetricWithGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics,
                                         CLVDisplayDetails &details);

private:
    CLVMetricButtonText *label_;
    QLineEdit *report_;
};

} // namespace velloran
