/*
 * Builds the rows for a graphic's frame and fills them from the graphic being shown. The
 * constructor decides from the layout which controls exist; the ones left out stay null, so the
 * loading code tests pointers and not the layout. DetailsKindFramePage::loadPage finds the layer
 * to report in, makes a reporter for it, then goes through loadFrame or straight to showPin. A
 * subclass adds its own part in loadExtras, which runs last.
 */
#include "ui/details/DetailsFramePage.h"

#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsRectActions.h"
#include "ui/details/DetailsReports.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace velloran {

namespace {

// Object names must outlive the controls' creation only; they are copied.
QByteArray joined(const QByteArray &prefix, const char *suffix)
{
    return prefix + suffix;
}

} // namespace

DetailsFramePage::DetailsFramePage(CLVGDetailsDrawer &drawer, const char *identifier, const DetailsFrameLayout &layout)
    : DetailsFormPage(drawer, QString::fromLatin1(identifier))
    , prefix_(layout.prefix)
{
    if (layout.pin) {
        pin_ = addPinPopup(joined(prefix_, "PinPopUpButton").constData(), "Pin",
                           [&drawer](const QString &title) { rectPinPopupAction(drawer, title); });
    }
    // A null action in the layout means the rectangle one. The joined name is a temporary that
    // lives until the whole call ends, long enough for constData().
    x_ = addNumberField(joined(prefix_, "XTextField").constData(), "X",
                        layout.xAction ? layout.xAction : &rectXTextFieldAction);
    y_ = addNumberField(joined(prefix_, "YTextField").constData(), "Y",
                        layout.yAction ? layout.yAction : &rectYTextFieldAction);
    if (layout.opposite) {
        oppositeLabel_ = addValueLabel(joined(prefix_, "OppositeLabel").constData(), "Opposite");
        oppositeX_ = addNumberField(joined(prefix_, "XLowerRightTextField").constData(), "X",
                                    &rectXLowerRightTextFieldAction);
        oppositeY_ = addNumberField(joined(prefix_, "YLowerRightTextField").constData(), "Y",
                                    &rectYLowerRightTextFieldAction);
    }
    const QByteArray widthName = joined(prefix_, "WidthTextField");
    const QByteArray heightName = joined(prefix_, "HeightTextField");
    // Width and height are made as a pair or not at all, so later code tests width_ alone before
    // it uses height_ too.
    if (layout.size == DetailsFrameLayout::Size::Typed) {
        width_ = addNumberField(widthName.constData(), "Width",
                                layout.widthAction ? layout.widthAction : &rectWidthTextFieldAction);
        height_ = addNumberField(heightName.constData(), "Height",
                                 layout.heightAction ? layout.heightAction : &rectHeightTextFieldAction);
    } else if (layout.size == DetailsFrameLayout::Size::Shown) {
        width_ = addShownField(widthName.constData(), "Width");
        height_ = addShownField(heightName.constData(), "Height");
    }
}

QString DetailsFramePage::controlName(const char *suffix) const
{
    return QString::fromLatin1(joined(prefix_, suffix));
}

void DetailsFramePage::showPin(const NumericPinDisplay &pin, const DetailsReporter &report)
{
    // A pin code outside 0 to 8 shows the first item: 4 gives index 4, 9 or -1 gives index 0.
    if (pin_)
        pin_->setCurrentIndex(int(pin.pin) >= 0 && int(pin.pin) <= 8 ? int(pin.pin) : 0);
    report.across(*x_, pin.pinValue.x);
    report.down(*y_, pin.pinValue.y);
    if (oppositeLabel_) {
        oppositeLabel_->setText(pin.oppositeName);
        report.across(*oppositeX_, pin.oppositeValue.x);
        report.down(*oppositeY_, pin.oppositeValue.y);
    }
}

NumericPinDisplay DetailsFramePage::loadFrame(const DetailsPageLoad &load, const DetailsReporter &report,
                                              const Rect &pinBounds, const Rect &sizeBounds, bool colour)
{
    // Without a graphic, or a lock of its own, the shared default lock decides which point X and Y
    // show.
    const CLVLock &lock = load.graphic && load.graphic->clvLock() ? *load.graphic->clvLock()
                                                                    : *CLVLock::sharedDefaultDefault();
    const NumericPinDisplay pin = lock.loadNumericPinPopup(pinBounds);
    showPin(pin, report);
    if (width_) {
        report.length(*width_, sizeBounds.width());
        report.length(*height_, sizeBounds.height());
    }
    if (colour) {
        // Fields this page was built without are null here and skipped.
        for (QLineEdit *field : {x_, y_, oppositeX_, oppositeY_, width_, height_}) {
            if (field)
                setDetailsFieldTextColor(*field, load.lockTextColor);
        }
    }
    return pin;
}

bool DetailsKindFramePage::loadPage(const DetailsPageLoad &load)
{
    // Returning false at this point leaves the controls as they were, since nothing has been
    // written yet.
    CLVLayer *layer = detailsReportLayer(load);
    if (!layer || !load.graphic)
        return false;
    const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
    const Rect bounds = load.graphic->hiddenBounds();
    setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
    if (pin_) {
        loadFrame(load, report, bounds, bounds);
    } else {
        // No lock is consulted without a pin pop-up, and the text colour is left alone. A frame at
        // (10, 20) sized 30 by 40 passes (10, 20) as the pin point and (40, 60) as the opposite
        // one.
        showPin({.pinValue = bounds.origin, .oppositeValue = {bounds.maxX(), bounds.maxY()}}, report);
        if (width_) {
            report.length(*width_, bounds.width());
            report.length(*height_, bounds.height());
        }
    }
    loadExtras(load, report, bounds);
    return true;
}

void DetailsKindFramePage::loadExtras(const DetailsPageLoad &, const DetailsReporter &, const Rect &)
{
}

CLVLayer *detailsReportLayer(const DetailsPageLoad &load)
{
    // A graphic that is in no layer falls through to the active layer; that may be null, which
    // loadPage checks.
    if (load.graphic && load.graphic->graphicLayer())
        return load.graphic->graphicLayer();
    return editContextOf(load.document).activeLayer();
}

} // namespace velloran
