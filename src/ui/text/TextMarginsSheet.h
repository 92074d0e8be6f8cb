// Text > Text Box > Margins...: the small sheet that asks for the room kept between a text box's
// sides and its lines, in points. The box stays where it is and its lines move in.
#pragma once

#include <QDialog>

class QDoubleSpinBox;

namespace velloran {

// The largest margin the sheet offers, in points.
inline constexpr double kTextMarginsLimit = 144;

class TextMarginsSheet final : public QDialog {
public:
    TextMarginsSheet(double margin, QWidget *parent);

    [[nodiscard]] double margin() const;
    void setMargin(double margin);

private:
    QDoubleSpinBox *field_ = nullptr;
};

} // namespace velloran
