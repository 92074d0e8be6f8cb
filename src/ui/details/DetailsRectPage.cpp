// The "Rect" page: one rectangle, or a selection of several graphics as a whole (the union of
// their bounds, titled with their count, pinned at the document's pin).
#include "ui/details/DetailsDrawerPages.h"

#include "attributes/CLVLock.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsRectActions.h"
#include "ui/details/DetailsReports.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace velloran {

namespace {

// Shows the geometry and passes edits on; it stores no values of its own, so each load fills the
// fields afresh from the selection, and the changes are made by the functions of
// DetailsRectActions.
class RectPage final : public DetailsFormPage {
public:
    explicit RectPage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QString::fromLatin1(DetailsPageId::kRect))
    {
        // The callback holds the drawer by reference, so the drawer must outlive the pop-up.
        pin_ = addPinPopup("rectPinPopUpButton", "Pin", [&drawer](const QString &title) { rectPinPopupAction(drawer, title); });
        x_ = addNumberField("rectXTextField", "X", &rectXTextFieldAction);
        y_ = addNumberField("rectYTextField", "Y", &rectYTextFieldAction);
        opposite_ = addValueLabel("rectOppositeLabel", "Opposite");
        xOpposite_ = addNumberField("rectXLowerRightTextField", "X", &rectXLowerRightTextFieldAction);
        yOpposite_ = addNumberField("rectYLowerRightTextField", "Y", &rectYLowerRightTextFieldAction);
        width_ = addNumberField("rectWidthTextField", "Width", &rectWidthTextFieldAction);
        height_ = addNumberField("rectHeightTextField", "Height", &rectHeightTextFieldAction);
    }

    // Answers false, before any widget is touched, when there is neither a layer under the focus
    // graphic nor an active one.
    bool loadPage(const DetailsPageLoad &load) override
    {
        const bool several = load.selection.size() >= 2;
        // The graphic's own layer comes before the active one, since the reporter below takes the
        // layer along with the document's display details to show the numbers.
        CLVLayer *layer = load.graphic && load.graphic->graphicLayer() ? load.graphic->graphicLayer()
                                                                       : load.document.activeLayer();
        if (!layer)
            return false;
        Rect bounds;
        NumericPinDisplay pin;
        // Bounds and pin are chosen together, from the same sources the edit actions use: the
        // common box with the document's pin, or one graphic's bounds with its lock.
        if (several) {
            bounds = load.document.hiddenBoundsForGraphics(load.selection, false);
            pin = loadPinPositionPopup(GridRefPosition(load.document.pinGridRefPosition()), bounds);
            // Three selected graphics are titled "3 Graphics", with the word localised.
            title()->setText(QStringLiteral("%1 %2").arg(load.selection.size()).arg(clvLocalizedString(QStringLiteral("Graphics"))));
        } else {
            // Without a focus graphic the page still loads, showing an empty rectangle and the
            // shared default lock's pin.
            bounds = load.graphic ? load.graphic->hiddenBounds() : Rect();
            const CLVLock &lock = load.graphic && load.graphic->clvLock() ? *load.graphic->clvLock()
                                                                            : *CLVLock::sharedDefaultDefault();
            pin = lock.loadNumericPinPopup(bounds);
            title()->setText(clvLocalizedString(QStringLiteral("Rectangle")));
        }
        // The item index is the pin's code, so the pop-up's items must stand in pin order, 0 to 8.
        // A code outside that range selects the first item, matching pinBand, which treats it as
        // the near corner.
        pin_->setCurrentIndex(int(pin.pin) >= 0 && int(pin.pin) <= 8 ? int(pin.pin) : 0);
        opposite_->setText(pin.oppositeName);
        const DetailsReporter report(load.document.displayDetails(), *layer);
        // Positions and lengths go through different calls, as the actions read them back by
        // different kinds: XPosition, YPosition and Length.
        report.across(*x_, pin.pinValue.x);
        report.down(*y_, pin.pinValue.y);
        report.across(*xOpposite_, pin.oppositeValue.x);
        report.down(*yOpposite_, pin.oppositeValue.y);
        report.length(*width_, bounds.width());
        report.length(*height_, bounds.height());
        // A new width or height for several graphics is applied by scaling them, so both fields
        // are disabled when one of them does not accept a scaling. A single graphic keeps them
        // enabled.
        const bool sizable = !several || load.drawer.allAcceptScalingTransform();
        width_->setEnabled(sizable);
        height_->setEnabled(sizable);
        // Several graphics keep the fields' colours; one rectangle shows its move lock.
        if (!several) {
            for (QLineEdit *field : {x_, y_, xOpposite_, yOpposite_, width_, height_})
                setDetailsFieldTextColor(*field, load.lockTextColor);
        }
        return true;
    }

private:
    // Set once in the constructor and used without a null check in loadPage.
    QComboBox *pin_ = nullptr;
    QLabel *opposite_ = nullptr;
    QLineEdit *x_ = nullptr;
    QLineEdit *y_ = nullptr;
    QLineEdit *xOpposite_ = nullptr;
    QLineEdit *yOpposite_ = nullptr;
    QLineEdit *width_ = nullptr;
    QLineEdit *height_ = nullptr;
};

} // namespace

// The vector takes ownership of the page, which keeps a reference to the drawer in its pin
// callback.
void addRectDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<RectPage>(drawer));
}

} // namespace velloran
