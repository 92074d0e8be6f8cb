// The morph palette's layout: rows from the top down for the sections that are open, the window
// as tall and as wide as what shows.
#include "ui/palettes/transform/CLVTransMorphPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace velloran {

namespace {

// Between one row's bottom and the next row's top.
constexpr int kMorphRowGap = 8;
// The first row's top, below the window's title bar.
constexpr int kMorphFirstRowTop = 8;
// The columns: the section triangles, the step checkboxes and the labels of the values, the
// attribute checkboxes, and the right margin the window keeps past its widest control.
constexpr int kMorphTriangleX = 8;
constexpr int kMorphStepX = 28;
constexpr int kMorphAttributeX = 48;
constexpr int kMorphRightMargin = 12;
// The padlock stands this far right of the Scale checkbox, or past the scale fields.
constexpr int kMorphLockGap = 4;
constexpr int kMorphLockPastField = 3;
constexpr int kMorphLockAboveCheckbox = 5;
// The padlock view's height with the bracket to the fields, and without it.
constexpr int kMorphLockViewOpenHeight = 72;
constexpr int kMorphLockViewClosedHeight = 28;
constexpr int kMorphLockViewWidth = 26;

// Lays out rows: the row's main control at the row's top, its companions centred on it.
class MorphRows {
public:
    explicit MorphRows(int top) : top_(top) {}

    // A row of a main control at x, with the companions at their own x, centred on it.
    void row(QWidget *main, int x, std::initializer_list<std::pair<QWidget *, int>> companions = {})
    {
        int height = main->sizeHint().height();
        for (const auto &[widget, cx] : companions)
            height = std::max(height, widget->sizeHint().height());
        place(main, x, top_ + (height - main->sizeHint().height()) / 2);
        for (const auto &[widget, cx] : companions)
            place(widget, cx, top_ + (height - widget->sizeHint().height()) / 2);
        bottom_ = top_ + height;
        top_ = bottom_ + kMorphRowGap;
    }
    [[nodiscard]] int top() const { return top_; }

private:
    void place(QWidget *widget, int x, int y)
    {
        widget->setGeometry(x, y, widget->sizeHint().width(), widget->sizeHint().height());
        widget->show();
    }

    int top_;
    int bottom_ = 0;
};

void morphHide(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets)
        widget->hide();
}

int morphRight(const QWidget *widget)
{
    return widget->geometry().right() + 1;
}

} // namespace

void CLVTransMorphPanel::positionForDisclosureSettings(bool scale, bool augmentation, bool rotate, bool translate,
                                                       bool text)
{
    if (!content_)
        return;
    // The value fields line up right of the widest label.
    int labelWidth = 56;
    for (const QLabel *label : {xScalingLabel_, yScalingLabel_, rotateDegreesLabel_, xTranslateLabel_, yTranslateLabel_})
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    const int fieldX = kMorphStepX + labelWidth + 6;
    MorphRows rows(kMorphFirstRowTop);

    // Scale, with the padlock beside its checkbox.
    rows.row(scaleTransformCheckbox_, kMorphStepX, {{scaleDisclosureButton_, kMorphTriangleX}});
    const QRect scaleBox = scaleTransformCheckbox_->geometry();
    int lockX = morphRight(scaleTransformCheckbox_) + kMorphLockGap;
    int widest = 0;
    if (scale) {
        rows.row(xScalingText_, fieldX, {{xScalingLabel_, kMorphStepX}});
        rows.row(yScalingText_, fieldX, {{yScalingLabel_, kMorphStepX}});
        lockX = std::max({lockX, morphRight(xScalingText_) + kMorphLockPastField,
                          morphRight(yScalingText_) + kMorphLockPastField});
        rows.row(augmentationsLabel_, kMorphAttributeX, {{augmentationsDisclosureButton_, kMorphStepX}});
        widest = std::max(widest, morphRight(augmentationsLabel_));
        if (augmentation) {
            for (QCheckBox *box : {scaleLineWidthsTransformCheckbox_, scaleDashesTransformCheckbox_,
                                   scaleArrowsTransformCheckbox_}) {
                rows.row(box, kMorphAttributeX);
                widest = std::max(widest, morphRight(box));
            }
        } else {
            morphHide({scaleLineWidthsTransformCheckbox_, scaleDashesTransformCheckbox_, scaleArrowsTransformCheckbox_});
        }
    } else {
        morphHide({xScalingText_, yScalingText_, xScalingLabel_, yScalingLabel_, augmentationsLabel_,
                   augmentationsDisclosureButton_, scaleLineWidthsTransformCheckbox_, scaleDashesTransformCheckbox_,
                   scaleArrowsTransformCheckbox_});
    }
    transMorphLockView_->setGeometry(lockX, scaleBox.top() - kMorphLockAboveCheckbox, kMorphLockViewWidth,
                                     scale ? kMorphLockViewOpenHeight : kMorphLockViewClosedHeight);
    transMorphLockView_->show();
    transMorphLockView_->raise();
    widest = std::max(widest, lockX + int(std::ceil(0.7 * CLVTransMorphLockView::kLockSide)));

    rows.row(rotateTransformCheckbox_, kMorphStepX, {{rotateDisclosureButton_, kMorphTriangleX}});
    if (rotate) {
        rows.row(rotateDegreesText_, fieldX, {{rotateDegreesLabel_, kMorphStepX}});
        widest = std::max(widest, morphRight(rotateDegreesText_) + 4);
    } else {
        morphHide({rotateDegreesText_, rotateDegreesLabel_});
    }

    rows.row(translateTransformCheckbox_, kMorphStepX, {{translateDisclosureButton_, kMorphTriangleX}});
    if (translate) {
        rows.row(xTranslate_, fieldX, {{xTranslateLabel_, kMorphStepX}});
        rows.row(yTranslate_, fieldX, {{yTranslateLabel_, kMorphStepX}});
        widest = std::max({widest, morphRight(xTranslate_) + 4, morphRight(yTranslate_) + 4});
    } else {
        morphHide({xTranslate_, yTranslate_, xTranslateLabel_, yTranslateLabel_});
    }

    rows.row(textScalingDisclosureLabel_, kMorphStepX, {{textScalingDisclosureButton_, kMorphTriangleX}});
    widest = std::max(widest, morphRight(textScalingDisclosureLabel_) + 4);
    if (text) {
        const int popupX = kMorphStepX
                           + std::max(scaleTextTransformCheckbox_->sizeHint().width(),
                                      scaleAnnotateCheckbox_->sizeHint().width())
                           + 6;
        rows.row(scaleTextMethodPopup_, popupX, {{scaleTextTransformCheckbox_, kMorphStepX}});
        rows.row(scaleAnnotatePopup_, popupX, {{scaleAnnotateCheckbox_, kMorphStepX}});
        widest = std::max({widest, morphRight(scaleTextMethodPopup_), morphRight(scaleAnnotatePopup_)});
    } else {
        morphHide({scaleTextMethodPopup_, scaleTextTransformCheckbox_, scaleAnnotatePopup_, scaleAnnotateCheckbox_});
    }

    const int width = std::max(widest, morphRight(translateTransformCheckbox_)) + kMorphRightMargin;
    const QSize button = applyTransMorphButton_->sizeHint();
    applyTransMorphButton_->setGeometry((width - button.width()) / 2, rows.top(), button.width(), button.height());
    applyTransMorphButton_->show();
    const int height = rows.top() + button.height() + kMorphRowGap;
    // The window keeps its top edge: a top-level widget's geometry is its top-left and size.
    content_->setFixedSize(width, height);
}

} // namespace velloran
