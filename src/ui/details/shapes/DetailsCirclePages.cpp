// The pages of the modified circles: "Cog" (cogs and keys: radius, centre, tip radius, start and
// end angle) and "FlatCircle" (flat and double flat circles: radius, the two sides' radii, the
// major-arc switch, centre, flat angle). Each reads the focus graphic's ModifiedCircleDetailsRole
// (ui/details/DetailsPageRoles.h); the edits are the actions of DetailsCircleActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/shapes/DetailsCircleActions.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsReports.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace velloran {

namespace {

// A page of a modified circle: filled from its ModifiedCircleDetailsRole in its layer; a graphic
// without the role leaves the page shown before in place.
class ModifiedCirclePage : public DetailsFormPage {
public:
    using DetailsFormPage::DetailsFormPage;
    // Looks up the role and layer anew on each load and passes them on, so a page keeps no pointer
    // to the graphic between loads. Returning false means that no field has been touched.
    bool loadPage(const DetailsPageLoad &load) override
    {
        const auto *role = load.graphic ? load.graphic->role<ModifiedCircleDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!role || !layer)
            return false;
        // The reporter is built from the document's present display details and this layer, then
        // lives just for the call; loadCircle must not keep a reference to it.
        loadCircle(load, *role, DetailsReporter(editContextOf(load.document).displayDetails(), *layer));
        return true;
    }

protected:
    // Called with a role and layer already checked, so an implementation can fill its fields
    // without tests of its own.
    virtual void loadCircle(const DetailsPageLoad &load, const ModifiedCircleDetailsRole &role,
                            const DetailsReporter &report) = 0;
};

// One page serves cogs and keys, which have the same six fields and differ in the title alone.
class CogPage final : public ModifiedCirclePage {
public:
    explicit CogPage(CLVGDetailsDrawer &drawer)
        : ModifiedCirclePage(drawer, QStringLiteral("Cog"))
    {
        radius_ = addNumberField("cogKeyRadiusTextField", "Radius", &modifiedCircleRadiusTextFieldAction);
        xCenter_ = addNumberField("cogKeyXCenterTextField", "Center X", &modifiedCircleXCenterTextFieldAction);
        yCenter_ = addNumberField("cogKeyYCenterTextField", "Center Y", &modifiedCircleYCenterTextFieldAction);
        // The tip radius is the role's second radius, the value that the flat page shows as Side
        // 1.
        tipRadius_ = addNumberField("cogKeyTipRadiusTextField", "Tip Radius", &modifiedCircleSecondRadiusTextFieldAction);
        startAngle_ = addNumberField("cogKeyStartAngleTextField", "Start Angle", &cogStartAngleTextFieldAction);
        endAngle_ = addNumberField("cogKeyEndAngleTextField", "End Angle", &cogEndAngleTextFieldAction);
    }

private:
    void loadCircle(const DetailsPageLoad &load, const ModifiedCircleDetailsRole &role,
                    const DetailsReporter &report) override
    {
        const bool key = role.modifiedCircleForm() == ModifiedCircleForm::Key;
        // Set on each load, since the page may have shown the other form before.
        setStringValueFittingField(*title(), clvLocalizedString(key ? QStringLiteral("Key") : QStringLiteral("Cog")));
        report.length(*radius_, role.mainRadiusModifiedCircle());
        // Coordinates go through across and down instead of length, matching the position kinds
        // that the centre actions use when they read an entry.
        report.across(*xCenter_, role.centerModifiedCircle().x);
        report.down(*yCenter_, role.centerModifiedCircle().y);
        report.length(*tipRadius_, role.secondRadiusModifiedCircle());
        report.angle(*startAngle_, role.startAngleModifiedCircle());
        report.angle(*endAngle_, role.endAngleModifiedCircle());
        // Applied on every load, so that the colour follows the graphic now shown and not the one
        // before.
        for (QLineEdit *field : {radius_, xCenter_, yCenter_, tipRadius_, startAngle_, endAngle_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
    }

    // Filled in the constructor and dereferenced unchecked in loadCircle, so a field added here
    // must be created there too.
    QLineEdit *radius_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
    QLineEdit *tipRadius_ = nullptr;
    QLineEdit *startAngle_ = nullptr;
    QLineEdit *endAngle_ = nullptr;
};

// A flat circle's second side is its circle (shown, not typed); a double flat circle's is a flat
// of its own, and the major-arc switch does not apply to it.
class FlatCirclePage final : public ModifiedCirclePage {
public:
    explicit FlatCirclePage(CLVGDetailsDrawer &drawer)
        : ModifiedCirclePage(drawer, QStringLiteral("FlatCircle"))
    {
        radius_ = addNumberField("flatCircleRadiusTextField", "Radius", &modifiedCircleRadiusTextFieldAction);
        side1_ = addNumberField("flatCircleSide1RadiusTextField", "Side 1", &modifiedCircleSecondRadiusTextFieldAction);
        // Its action accepts double flat circles only, in step with the enabling done in
        // loadCircle.
        side2_ = addNumberField("flatCircleSide2RadiusTextField", "Side 2", &flatCircleSecondRadiusTextFieldAction);
        // The page widget is the parent and so owns the check box; the pointer kept here does not.
        majorArc_ = new QCheckBox(clvLocalizedString(QStringLiteral("Major Arc")), pageWidget());
        majorArc_->setObjectName(QStringLiteral("flatCircleMajorArcCheckbox"));
        // addRow appends at the bottom of the form, so the place of this call among the field
        // calls matters to the layout.
        form()->addRow(majorArc_);
        // clicked is emitted for a user's click but not for setChecked, so filling the page does
        // not run the action. The check box is also the context object, which ends the connection
        // when it is destroyed. The call is written this->drawer() because the constructor's
        // parameter hides the method of that name.
        QObject::connect(majorArc_, &QCheckBox::clicked, majorArc_,
                         [this](bool checked) { flatCircleMajorArcCheckboxAction(this->drawer(), checked); });
        xCenter_ = addNumberField("flatCircleXCenterTextField", "Center X", &modifiedCircleXCenterTextFieldAction);
        yCenter_ = addNumberField("flatCircleYCenterTextField", "Center Y", &modifiedCircleYCenterTextFieldAction);
        angle_ = addNumberField("flatCircleAngleTextField", "Angle", &flatCircleAngleTextFieldAction);
    }

private:
    void loadCircle(const DetailsPageLoad &load, const ModifiedCircleDetailsRole &role,
                    const DetailsReporter &report) override
    {
        const bool doubleFlat = role.modifiedCircleForm() == ModifiedCircleForm::DoubleFlat;
        report.length(*radius_, role.mainRadiusModifiedCircle());
        report.length(*side1_, role.secondRadiusModifiedCircle());
        // A flat circle with main radius 40 reads 40 here, disabled; a double flat whose second
        // flat has radius 25 reads 25 and can be edited.
        report.length(*side2_, doubleFlat ? role.secondRadiusDoubleFlatCircle() : role.mainRadiusModifiedCircle());
        side2_->setEnabled(doubleFlat);
        setStringValueFittingField(*title(), clvLocalizedString(doubleFlat ? QStringLiteral("2 Flat Circle")
                                                                           : QStringLiteral("Flat Circle")));
        // Set both ways on each load, because the same widgets serve both forms and would
        // otherwise keep the state of the last graphic.
        majorArc_->setEnabled(!doubleFlat);
        // For a double flat the box keeps its earlier tick while disabled; the role's flag is not
        // read.
        if (!doubleFlat)
            majorArc_->setChecked(role.majorArcModifiedCircle());
        report.across(*xCenter_, role.centerModifiedCircle().x);
        report.down(*yCenter_, role.centerModifiedCircle().y);
        report.angle(*angle_, role.flatAngleModifiedCircle());
    }

    QLineEdit *radius_ = nullptr;
    QLineEdit *side1_ = nullptr;
    QLineEdit *side2_ = nullptr;
    QCheckBox *majorArc_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

} // namespace

// Appends one page per form family to the caller's list, which takes ownership of them.
void addCircleDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<CogPage>(drawer));
    pages.push_back(std::make_unique<FlatCirclePage>(drawer));
}

} // namespace velloran
