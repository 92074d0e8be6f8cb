// The pages of bounded chart shapes, braces, hexagonal grids, grid rectangles and corners, which
// read their kinds through the roles of ui/details/DetailsPageRoles.h. A page of a graphic
// that does not answer its role shows the frame alone. The bounded shapes' A and B and the
// brace's parameter and its stepper act through DetailsCornerActions.h, the grids' numbers and
// line switches through DetailsGridActions.h, the corner's start point, frame and curvature
// through DetailsMoreDetails.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsActionStepper.h"
#include "ui/details/shapes/DetailsCornerActions.h"
#include "ui/details/DetailsMoreDetails.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/shapes/DetailsGridActions.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsReports.h"
#include "ui/panels/PanelControlValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace velloran {

namespace {

// Shows a bounded shape's two optional parameters, A and B, besides the rows of the base frame
// page. The constructor builds a name label and a number field for each, and loadExtras fills both
// pairs again at each load from BoundedShapeParametersRole.
class BoundedShapePage final : public DetailsKindFramePage {
public:
    explicit BoundedShapePage(CLVGDetailsDrawer &drawer)
        : DetailsKindFramePage(drawer, DetailsPageId::kBoundedShape, {.prefix = "boundedShape"})
    {
        aName_ = addValueLabel("boundedShapeANameTextField", "A");
        aValue_ = addNumberField("boundedShapeAValueTextField", "A", &boundedShapeATextFieldAction);
        bName_ = addValueLabel("boundedShapeBNameTextField", "B");
        bValue_ = addNumberField("boundedShapeBValueTextField", "B", &boundedShapeBTextFieldAction);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override
    {
        const auto *role = load.graphic->role<BoundedShapeParametersRole>();
        // The name decides whether the parameter exists. A role is asked for the value even when
        // it gives no name, so it must be able to answer then too; showParameter drops that
        // number. Without a role the pair is nullopt and 0, which takes the same path as a missing
        // parameter.
        showParameter(role ? role->aParameterName() : std::nullopt, role ? role->aParameterValue() : 0, *aName_,
                      *aValue_, report);
        showParameter(role ? role->bParameterName() : std::nullopt, role ? role->bParameterValue() : 0, *bName_,
                      *bValue_, report);
    }
    // A shape without the parameter shows "NA" and a disabled 0.
    static void showParameter(const std::optional<QString> &name, double value, QLabel &nameField, QLineEdit &valueField,
                              const DetailsReporter &report)
    {
        // Set on each call, because the same widgets serve one graphic after another: a field
        // disabled for a shape without the parameter has to come back for the next shape that has
        // it. A name that is present but blank still counts as a parameter.
        valueField.setEnabled(name.has_value());
        if (name) {
            nameField.setText(*name);
            report.ratio(valueField, value);
        } else {
            nameField.setText(clvLocalizedString(QStringLiteral("NA")));
            valueField.setText(QStringLiteral("0"));
        }
    }
    QLabel *aName_ = nullptr;
    QLineEdit *aValue_ = nullptr;
    QLabel *bName_ = nullptr;
    QLineEdit *bValue_ = nullptr;
};

// Steps through a brace's parameters and edits the current one's value. The role holds which
// parameter is current and the page keeps no index of its own: the stepper hands the wanted number
// to the action, and loadExtras shows number, name and value of whatever the role then calls
// current.
class BracePage final : public DetailsKindFramePage {
public:
    explicit BracePage(CLVGDetailsDrawer &drawer)
        : DetailsKindFramePage(drawer, DetailsPageId::kBrace, {.prefix = "brace"})
    {
        // One step past either end is offered: the brace action wraps it round.
        stepper_ = new DetailsActionStepper(pageWidget(),
                                            [this](int value) { braceParameterStepperAction(this->drawer(), value); });
        stepper_->setObjectName(QStringLiteral("braceParameterStepper"));
        // The parameters themselves are 0 to 2. From 2 a step up gives 3, and from 0 a step down
        // gives -1; both reach the action as they are. With a range of 0 to 2 the spin box would
        // stop at its ends and the action would have nothing to wrap.
        stepper_->setRange(-1, 3);
        form()->addRow(clvLocalizedString(QStringLiteral("Parameter")), stepper_);
        name_ = addValueLabel("braceNameParameterTextField", "Name");
        value_ = addNumberField("braceValueParameterTextField", "Value", &braceParameterTextFieldAction);
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override
    {
        const auto *role = load.graphic->role<BraceParametersRole>();
        if (!role)
            return;
        const std::int64_t index = role->currentBraceParameter();
        stepper_->setValue(int(index));
        report.ratio(*value_, role->parameterValueWithIndex(index));
        name_->setText(role->parameterNameWithIndex(index));
        setDetailsFieldTextColor(*value_, load.lockTextColor);
    }
    QSpinBox *stepper_ = nullptr;
    QLabel *name_ = nullptr;
    QLineEdit *value_ = nullptr;
};

// Shows a hexagonal grid's rectangle, with its opposite corner but without a pin, and the four
// numbers of its lattice. The frame part is handled by the base class, the lattice by loadExtras
// through HexGridRole.
class HexGridPage final : public DetailsKindFramePage {
public:
    explicit HexGridPage(CLVGDetailsDrawer &drawer)
        : DetailsKindFramePage(drawer, DetailsPageId::kHexGrid, {.prefix = "hexGrid", .pin = false, .opposite = true})
    {
        radius_ = addNumberField("hexGridRadiusTextField", "Radius", hexGridRadiusTextFieldAction);
        phase_ = addNumberField("hexGridPhaseTextField", "Phase", hexGridPhaseTextFieldAction);
        extend_ = addNumberField("hexGridExtendTextField", "Extend", hexGridExtendTextFieldAction);
        angle_ = addNumberField("hexGridAngleTextField", "Angle", hexGridAngleTextFieldAction);
        coarser_ = addValueLabel("hexGridCoarserText", "");
    }

private:
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override
    {
        // Done before the role is asked for, so the frame fields take the lock colour even when
        // the graphic has no HexGridRole. The loop uses oppositeX_ and oppositeY_, the fields that
        // .opposite = true in the layout asks for.
        for (QLineEdit *field : {x_, y_, oppositeX_, oppositeY_, width_, height_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
        const auto *role = load.graphic->role<HexGridRole>();
        if (!role)
            return;
        report.length(*radius_, role->radiusHexGrid());
        report.ratio(*phase_, role->phaseHexGrid());
        report.ratio(*extend_, role->extendHexGrid());
        report.angle(*angle_, role->angleHexGrid());
        // A radius too small for the rectangle is drawn larger, so that the lattice stays drawable.
        setStringValueFittingField(*coarser_, role->drawnCoarser() ? clvLocalizedString(QStringLiteral("drawn coarser: at most 2,000 lines"))
                                                                   : QString());
    }
    QLabel *coarser_ = nullptr;
    QLineEdit *radius_ = nullptr;
    QLineEdit *phase_ = nullptr;
    QLineEdit *extend_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

// Edits the horizontal and the vertical lines of a grid rectangle, each set with a switch, an
// interval and a phase. A click on a switch only calls its action; the number fields are enabled
// or disabled in loadExtras, so they follow at the next load.
class GridRectPage final : public DetailsKindFramePage {
public:
    explicit GridRectPage(CLVGDetailsDrawer &drawer)
        : DetailsKindFramePage(drawer, DetailsPageId::kGridRect, {.prefix = "gridRect", .pin = false})
    {
        hasHorizontal_ = addSwitch("gridRectHasHorizontalGridButton", "Horizontal Grid", gridRectHasHorizontalGridButtonAction);
        hInterval_ = addNumberField("gridRectHorizontalIntervalTextField", "Interval", gridRectHorizontalIntervalTextFieldAction);
        hPhase_ = addNumberField("gridRectHorizontalPhaseTextField", "Phase", gridRectHorizontalPhaseTextFieldAction);
        hasVertical_ = addSwitch("gridRectHasVerticalGridButton", "Vertical Grid", gridRectHasVerticalGridButtonAction);
        vInterval_ = addNumberField("gridRectVerticalIntervalTextField", "Interval", gridRectVerticalIntervalTextFieldAction);
        vPhase_ = addNumberField("gridRectVerticalPhaseTextField", "Phase", gridRectVerticalPhaseTextFieldAction);
    }

private:
    // A check box whose click (never the page's own setting) passes the new state to the action.
    QCheckBox *addSwitch(const char *name, const char *label, void (*action)(CLVGDetailsDrawer &, bool))
    {
        QCheckBox *box = addShownCheckBox(name, label);
        box->setEnabled(true);
        // QCheckBox sends clicked for a user's click but not for setChecked, whereas toggled comes
        // for both. Connected to toggled, a load would start an edit whenever the new graphic's
        // switch differs from the one shown before.
        QObject::connect(box, &QCheckBox::clicked, box, [this, action](bool on) { action(drawer(), on); });
        return box;
    }
    void loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &) override;
    QCheckBox *hasHorizontal_ = nullptr;
    QLineEdit *hInterval_ = nullptr;
    QLineEdit *hPhase_ = nullptr;
    QCheckBox *hasVertical_ = nullptr;
    QLineEdit *vInterval_ = nullptr;
    QLineEdit *vPhase_ = nullptr;
};

// A field is enabled exactly while its lines are drawn.
void GridRectPage::loadExtras(const DetailsPageLoad &load, const DetailsReporter &report, const Rect &)
{
    const auto *role = load.graphic->role<GridRectangleRole>();
    if (!role)
        return;
    // The numbers are written whether or not their lines are drawn, so a set that is switched off
    // still shows its interval and phase, in disabled fields.
    report.length(*hInterval_, role->hIntervalGrid());
    report.length(*vInterval_, role->vIntervalGrid());
    report.ratio(*hPhase_, role->hPhaseGrid());
    report.ratio(*vPhase_, role->vPhaseGrid());
    hasHorizontal_->setChecked(role->hasHorizontalGrid());
    hasVertical_->setChecked(role->hasVerticalGrid());
    for (QLineEdit *field : {hInterval_, hPhase_})
        field->setEnabled(role->hasHorizontalGrid());
    for (QLineEdit *field : {vInterval_, vPhase_})
        field->setEnabled(role->hasVerticalGrid());
}

// The corner's shape pop-up: the Tools > Flip items Smooth Path, Shape Path and Round Path, then
// "not applicable"; a curvature near 1, 0.75 or 0.5 names the first three.
class CornerPage final : public DetailsFormPage {
public:
    // This page has no frame base class, so it builds all its rows and sets its title itself. The
    // start point, the frame switch and the shape pop-up have actions; width, height, angle and
    // curvature are shown only.
    explicit CornerPage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QString::fromLatin1(DetailsPageId::kCorner))
    {
        across_ = addNumberField("acrossStartCornerTextField", "X", &cornerXStartAction);
        down_ = addNumberField("downStartCornerTextField", "Y", &cornerYStartAction);
        width_ = addShownField("widthCornerTextField", "Width");
        height_ = addShownField("heightCornerTextField", "Height");
        angle_ = addShownField("angleOrientCornerTextField", "Angle");
        curvature_ = addShownField("curvatureCornerTextField", "Curvature");
        frame_ = addShownCheckBox("frameCornerCheckbox", "Frame");
        frame_->setEnabled(true);
        // The lambda refers to the drawer itself, which therefore has to outlive the check box.
        // The box is also the context object, so the connection ends with it.
        QObject::connect(frame_, &QCheckBox::clicked, frame_, [&drawer](bool checked) { cornerFrameAction(drawer, checked); });
        const QString notApplicable = QStringLiteral("--%1--").arg(clvLocalizedString(QStringLiteral("NA")));
        // The order of these items matters: cornerShapeItem returns their indices and
        // cornerSmoothPopupAction receives them, so an item moved or inserted here has to be
        // matched in both.
        shape_ = addShownPopup("shapeCornerPopup", "Shape",
                               {clvLocalizedString(QStringLiteral("Smooth Path")), clvLocalizedString(QStringLiteral("Shape Path")),
                                clvLocalizedString(QStringLiteral("Round Path")), notApplicable});
        shape_->setEnabled(true);
        QObject::connect(shape_, &QComboBox::activated, shape_, [&drawer](int index) { cornerSmoothPopupAction(drawer, index); });
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        CLVLayer *layer = detailsReportLayer(load);
        // Without a layer or a graphic the load is refused. A graphic that merely lacks the role
        // is accepted, with its type name as the title and nothing else written.
        if (!layer || !load.graphic)
            return false;
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        const auto *role = load.graphic->role<CornerShapeRole>();
        if (!role)
            return true;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        const Point start = role->startCornerArc();
        report.across(*across_, start.x);
        report.down(*down_, start.y);
        report.length(*width_, role->widthRotatedRect());
        report.length(*height_, role->heightRotatedRect());
        report.angle(*angle_, role->angleRotatedRect());
        curvature_->setText(role->mathVariable1Text());
        showCheckedState(frame_, role->frameCorner());
        // Silences the change signals of setCurrentIndex until the function returns. The action
        // hangs on activated, which QComboBox sends only for a user's choice, so showing a corner
        // does not edit it.
        const QSignalBlocker blocker(shape_);
        shape_->setCurrentIndex(cornerShapeItem(role->mathVariable1()));
        return true;
    }

    [[nodiscard]] static int cornerShapeItem(double curvature)
    {
        // The bands do not overlap, so the order of the tests is free: between 0.48 and 0.52 gives
        // 2, between 0.73 and 0.77 gives 1, between 0.98 and 1.02 gives 0. A curvature of 0.76
        // shows Shape Path, while 0.6 fits no band and gives 3, the "not applicable" item.
        constexpr double kNear = 0.02;
        if (std::abs(curvature - 0.5) < kNear)
            return 2;
        if (std::abs(curvature - 0.75) < kNear)
            return 1;
        if (std::abs(curvature - 1) < kNear)
            return 0;
        return 3;
    }

private:
    QLineEdit *across_ = nullptr;
    QLineEdit *down_ = nullptr;
    QLineEdit *width_ = nullptr;
    QLineEdit *height_ = nullptr;
    QLineEdit *angle_ = nullptr;
    QLineEdit *curvature_ = nullptr;
    QCheckBox *frame_ = nullptr;
    QComboBox *shape_ = nullptr;
};

} // namespace

// Each page is made on the heap and keeps its address while the vector grows. The signal handlers
// depend on that, since some of them capture the page's this pointer.
void addRoleDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<BoundedShapePage>(drawer));
    pages.push_back(std::make_unique<BracePage>(drawer));
    pages.push_back(std::make_unique<HexGridPage>(drawer));
    pages.push_back(std::make_unique<GridRectPage>(drawer));
    pages.push_back(std::make_unique<CornerPage>(drawer));
}

} // namespace velloran
