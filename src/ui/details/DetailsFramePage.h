// A page of a graphic framed by a rectangle, the shape most of the drawer's pages share: the pin
// pop-up, the pin point's X and Y, on some pages the opposite point's X and Y with the opposite
// position's name, and the width and height. The controls are named after the page's prefix
// ("oval" gives ovalPinPopUpButton, ovalXTextField, ovalYTextField, ovalOppositeLabel,
// ovalXLowerRightTextField, ovalYLowerRightTextField, ovalWidthTextField, ovalHeightTextField).
// The positions and the pin act through the rectangle-family actions (DetailsRectActions.h);
// width and height do on pages of rectangles and show the size elsewhere.
#pragma once

#include "attributes/CLVLock.h"
#include "ui/details/DetailsFormPage.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velloran {

class DetailsReporter;

struct DetailsFrameLayout {
    const char *prefix;
    bool pin = true;
    bool opposite = false;
    // Width and height: typed (the rectangle-family actions), shown only, or absent.
    enum class Size { Typed, Shown, None } size = Size::Typed;
    // The typed width's and height's actions where they are not the rectangle family's.
    DetailsFieldActionFunction widthAction = nullptr;
    DetailsFieldActionFunction heightAction = nullptr;
    // The pin point's X and Y actions where they are not the rectangle family's.
    DetailsFieldActionFunction xAction = nullptr;
    DetailsFieldActionFunction yAction = nullptr;
};

class DetailsFramePage : public DetailsFormPage {
protected:
    DetailsFramePage(CLVGDetailsDrawer &drawer, const char *identifier, const DetailsFrameLayout &layout);

    // Fills the frame's fields for one graphic: the pin of its lock on `pinBounds`, the size of
    // `sizeBounds`; the positions and sizes in the lock text colour unless `colour` is off.
    NumericPinDisplay loadFrame(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &pinBounds,
                                const Rect &sizeBounds, bool colour = true);
    // The pin and opposite fields for a pin display computed elsewhere.
    void showPin(const NumericPinDisplay &pin, const DetailsReporter &report);

    [[nodiscard]] QString controlName(const char *suffix) const;

    QComboBox *pin_ = nullptr;
    QLabel *oppositeLabel_ = nullptr;
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *oppositeX_ = nullptr;
    QLineEdit *oppositeY_ = nullptr;
    QLineEdit *width_ = nullptr;
    QLineEdit *height_ = nullptr;

private:
    QByteArray prefix_;
};

// A framed page titled with the kind's name: the frame from the graphic's bounds (pinned by its
// lock, or without a pin from the bounds' origin to the far corner), then the page's own part.
class DetailsKindFramePage : public DetailsFramePage {
public:
    DetailsKindFramePage(CLVGDetailsDrawer &drawer, const char *identifier, const DetailsFrameLayout &layout)
        : DetailsFramePage(drawer, identifier, layout)
    {
    }
    bool loadPage(const DetailsPageLoad &load) override;

protected:
    virtual void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &bounds);
};

// The layer a page reports in: the focus graphic's, else the drawing's active layer.
[[nodiscard]] CLVLayer *detailsReportLayer(const DetailsPageLoad &load);

} // namespace velloran
