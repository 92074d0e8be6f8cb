// The three kinds of segment the attribute views build their segmented controls from: an image
// button, a check box and an up/down stepper, each 16 x 16. Their drawings are those of the
// bar's design mirrored for Qt's downward y: the check mark's long stroke still rises to the
// right, and the stepper's upper half is its "up" half.
#pragma once

#include "ui/attributebar/CLVSegmentedCell.h"

#include <QImage>
#include <QPainterPath>

namespace velloran {

// A button showing an icon of the theme (or our outline of that name), with a background for
// its selected state; its tool tip is the image's entry in the application's image tool tips.
class CLVSegmentedCell_Image : public CLVSegmentedCell {
public:
    CLVSegmentedCell_Image(QString imageName, SegmentAction action = {});

    [[nodiscard]] QSizeF contentSize() const override { return {16, 16}; }
    void layoutWithFrame(const QRectF &frame) override;
    void drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const override;
    [[nodiscard]] QString description() const override;
    [[nodiscard]] const QString &imageName() const { return imageName_; }

private:
    QString imageName_;
    QPainterPath framePath_;
    // The icon last drawn and the state it was drawn for.
    mutable QImage icon_;
    mutable int iconState_ = -1;
};

class CLVSegmentedCell_Checkbox : public CLVSegmentedCell {
public:
    using CLVSegmentedCell::CLVSegmentedCell;

    [[nodiscard]] QSizeF contentSize() const override { return {16, 16}; }
    void layoutWithFrame(const QRectF &frame) override;
    void drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const override;
    void cleanAndDeactivate() override;
    [[nodiscard]] const QPainterPath &boxPath() const { return framePath_; }
    [[nodiscard]] const QPainterPath &checkMarkPath() const { return checkMarkPath_; }

private:
    QPainterPath framePath_;
    QPainterPath checkMarkPath_;
};

// Two faces, a divider and two chevrons from the named outlines "StepperTop", "StepperBottom",
// "ChevronUp" and "ChevronDown"; a click in the lower half sends the down action, any other the
// up action (the cell's own).
class CLVSegmentedCell_Stepper : public CLVSegmentedCell {
public:
    CLVSegmentedCell_Stepper(SegmentAction upAction = {}, SegmentAction downAction = {});

    [[nodiscard]] QSizeF contentSize() const override { return {16, 16}; }
    [[nodiscard]] bool wantsGroupFrame() const override { return true; }
    void layoutWithFrame(const QRectF &frame) override;
    void drawCell(QPainter &painter, const QPalette &palette, const UserInterfaceTheme &theme) const override;
    void performActionInFrame(QPointF point) override;
    void cleanAndDeactivate() override;
    void setDownTarget(SegmentAction action) { downAction_ = std::move(action); }

    // The placed outlines, in the control's coordinates.
    [[nodiscard]] const QPainterPath &upperFacePath() const { return upperFace_; }
    [[nodiscard]] const QPainterPath &lowerFacePath() const { return lowerFace_; }
    [[nodiscard]] const QPainterPath &chevronUpPath() const { return chevronUp_; }
    [[nodiscard]] const QPainterPath &chevronDownPath() const { return chevronDown_; }

private:
    SegmentAction downAction_;
    QPainterPath chevronUp_;
    QPainterPath chevronDown_;
    QPainterPath upperFace_;
    QPainterPath lowerFace_;
    QPainterPath divider_;
};

} // namespace velloran
