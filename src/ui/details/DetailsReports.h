// Writing values into the drawer's fields through the drawing's display details: the text in the
// display form, the help tip in its second form, the alignment. Positions are canvas
// coordinates and are shown from the layer scale's origin along its axes; lengths are points.
#pragma once

class QLineEdit;

namespace velloran {

class CLVDisplayDetails;
class CLVLayer;
struct DisplayReportField;

class DetailsReporter {
public:
    DetailsReporter(CLVDisplayDetails &details, const CLVLayer &layer) : details_(details), layer_(layer) {}
    void length(QLineEdit &field, double points) const;
    void across(QLineEdit &field, double x) const;
    void down(QLineEdit &field, double y) const;
    void angle(QLineEdit &field, double radians) const;
    void ratio(QLineEdit &field, double fraction) const;

private:
    CLVDisplayDetails &details_;
    const CLVLayer &layer_;
};

// A report's text, tool tip and alignment on a field.
void showDisplayReport(QLineEdit &field, const DisplayReportField &report);

} // namespace velloran
