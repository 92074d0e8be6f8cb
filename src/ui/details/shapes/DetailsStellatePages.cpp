// The radial pages: "EqPly" (equilateral polygons and their variants), "Star", "CrossStar" and
// "Stellate" (the other stellates, with their named parameters). Each reads the focus graphic's
// StellateDetailsRole; the count stepper always reaches one above the present count; the edits
// are the actions of DetailsPolygonActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsActionStepper.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/shapes/DetailsPolygonActions.h"
#include "ui/details/DetailsReports.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>
#include <string_view>
#include <limits>

namespace velloran {

namespace {

// Which rows a radial page has, by its fields' name prefix.
struct RadialLayout {
    // This and the two names below are plain pointers that the page copies with its layout, so
    // they have to point at text that lives as long as the page, such as string literals.
    const char *page;
    // Joined with the row names to form the widgets' object names: "ep", "NSides" and "TextField"
    // give "epNSidesTextField".
    const char *prefix;
    const char *countName;                 // "NSides" or "NPoints"
    DetailsFieldActionFunction countAction; // none: the count is shown only
    // May be null; the stepper then passes nothing on.
    void (*stepperAction)(CLVGDetailsDrawer &, int);
    // Only the lower end is fixed here; loadPage sets the upper end from the present count.
    int stepperMinimum;
    // For the radius, the centre and the start angle a null action makes the row shown only. For
    // the side it leaves the row out altogether.
    DetailsFieldActionFunction radiusAction = nullptr;
    DetailsFieldActionFunction sideAction = nullptr;
    DetailsFieldActionFunction xAction = nullptr;
    DetailsFieldActionFunction yAction = nullptr;
    DetailsFieldActionFunction angleAction = nullptr;
    // Adds a row that is always editable: its action is fixed in the constructor and not taken
    // from the layout.
    bool insideRadius = false;
    bool startAngle = true;
    bool crossStarMethod = false;
    bool parameters = false;
};

QByteArray fieldName(const char *prefix, const char *name)
{
    return QByteArray(prefix) + name;
}

// One class serves all the radial pages. The constructor builds the rows the layout asks for and
// leaves the pointers of the others null, so loadPage has to test each optional row before it
// writes to it.
class RadialPage final : public DetailsFormPage {
public:
    RadialPage(CLVGDetailsDrawer &drawer, const RadialLayout &layout)
        : DetailsFormPage(drawer, QString::fromLatin1(layout.page))
        , layout_(layout)
    {
        const char *prefix = layout.prefix;
        // The string_view compares the characters. Comparing the two pointers with == would
        // compare addresses, which need not be equal for equal literals.
        count_ = field(fieldName(prefix, layout.countName) + "TextField",
                       std::string_view(layout.countName) == "NSides" ? "Sides" : "Points", layout.countAction);
        stepper_ = new DetailsActionStepper(pageWidget(), [this](int value) {
            // Reads the member layout_ and not the constructor's parameter, which refers to a
            // temporary of the caller that is gone by the time the stepper is used.
            if (layout_.stepperAction)
                layout_.stepperAction(this->drawer(), value);
        });
        stepper_->setObjectName(QString::fromLatin1(fieldName(prefix, layout.countName) + "Stepper"));
        form()->addRow(QString(), stepper_);
        radius_ = field(fieldName(prefix, "RadiusTextField"), "Radius", layout.radiusAction);
        if (layout.insideRadius)
            insideRadius_ = field(fieldName(prefix, "InsideRadiusTextField"), "Inside Radius",
                                  &starInsideRadiusTextFieldAction);
        if (layout.sideAction)
            side_ = field(fieldName(prefix, "SideTextField"), "Side", layout.sideAction);
        xCenter_ = field(fieldName(prefix, "XCenterTextField"), "Center X", layout.xAction);
        yCenter_ = field(fieldName(prefix, "YCenterTextField"), "Center Y", layout.yAction);
        if (layout.startAngle)
            startAngle_ = field(fieldName(prefix, "StartAngleTextField"), "Start Angle", layout.angleAction);
        if (layout.crossStarMethod) {
            method_ = new QComboBox(pageWidget());
            method_->setObjectName(QStringLiteral("crossStarMethodPopup"));
            // The items are the localised method names, and loadPage finds the present method
            // among them by text. Both lists of names have to agree, or the pop-up shows no
            // choice.
            method_->addItems(methodCrossStarNameStrings());
            form()->addRow(clvLocalizedString(QStringLiteral("Method")), method_);
            // textActivated comes only for a user's choice, so setCurrentIndex in loadPage does
            // not change the star.
            QObject::connect(method_, &QComboBox::textActivated, method_,
                             [this](const QString &title) { setCrossStarMethodFromString(this->drawer(), title); });
        }
        if (layout.parameters)
            addParameterRows();
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        // The role is required here: every row reads from it, so a graphic without it is refused,
        // as is a load without a layer.
        auto *role = load.graphic ? load.graphic->role<StellateDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!role || !layer)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        const Index sides = role->sidesStellate();
        count_->setText(QString::number(sides));
        // The range has to be set before the value, because QSpinBox limits a value to its present
        // range: after a hexagon, with 2 to 7, a count of 12 would be cut to 7. The minimum with
        // the largest int keeps a huge count from overflowing in the conversion.
        stepper_->setRange(layout_.stepperMinimum, int(std::min<Index>(sides + 1, std::numeric_limits<int>::max())));
        // The top of the range is a real step here, not an end to wrap at: with wrapping on, a
        // further step up from 7 would jump to the minimum.
        stepper_->setWrapping(false);
        stepper_->setSingleStep(1);
        stepper_->setEnabled(true);
        stepper_->setValue(int(sides));
        report.length(*radius_, role->radiusStellate());
        if (insideRadius_)
            report.length(*insideRadius_, role->insideRadiusStellate());
        if (side_)
            report.length(*side_, role->sideLengthEPoly());
        report.across(*xCenter_, role->centerStellate().x);
        report.down(*yCenter_, role->centerStellate().y);
        if (startAngle_)
            report.angle(*startAngle_, role->startAngleStellate());
        if (method_) {
            // A graphic without the method role gets index -1, which leaves the pop-up with no
            // choice rather than with the method of the star shown before.
            const auto *crossStar = load.graphic->role<CrossStarMethodRole>();
            method_->setCurrentIndex(crossStar ? method_->findText(methodCrossStarName(crossStar->methodCrossStar(), true))
                                               : -1);
        }
        // The parameter pop-up and its value field are made together in addParameterRows, so this
        // one test covers both.
        if (parameterValue_)
            loadParameter(*role, report);
        // The list holds null for each row this layout leaves out.
        for (QLineEdit *shown : {count_, radius_, insideRadius_, side_, xCenter_, yCenter_, startAngle_}) {
            if (shown)
                setDetailsFieldTextColor(*shown, load.lockTextColor);
        }
        return true;
    }

private:
    QLineEdit *field(const QByteArray &name, const char *label, DetailsFieldActionFunction action)
    {
        return action ? addNumberField(name.constData(), label, action) : addShownField(name.constData(), label);
    }
    void addParameterRows()
    {
        parameterPopup_ = new QComboBox(pageWidget());
        parameterPopup_->setObjectName(QStringLiteral("stellateParameterPopup"));
        form()->addRow(clvLocalizedString(QStringLiteral("Parameter")), parameterPopup_);
        // Another parameter only shows its value.
        QObject::connect(parameterPopup_, &QComboBox::textActivated, parameterPopup_,
                         [this](const QString &) { drawer().loadTabView(); });
        parameterValue_ = new QLineEdit(pageWidget());
        parameterValue_->setObjectName(QStringLiteral("stellateParameterValue"));
        form()->addRow(clvLocalizedString(QStringLiteral("Value")), parameterValue_);
        QObject::connect(parameterValue_, &QLineEdit::editingFinished, parameterValue_, [this] {
            // editingFinished also comes when the field merely loses the focus, so the edit goes
            // on only if takeLineEditEdit reports one.
            if (!takeLineEditEdit(parameterValue_))
                return;
            // The input holds a pointer to this local entry, so it is good only until
            // changeStellateParameter returns.
            const LineEditEntry entry(parameterValue_);
            changeStellateParameter(drawer(), parameterPopup_->currentText(),
                                    DetailsFieldInput{static_cast<const NumericEntryControl *>(&entry)});
        });
    }
    void loadParameter(const StellateDetailsRole &role, const DetailsReporter &report)
    {
        // Written first as a fallback: it stays in the field if the role accepts no parameter, and
        // is otherwise replaced by the parameter's value at the end.
        report.angle(*parameterValue_, role.startAngleStellate());
        // Has to be read before clear(), which empties the current text. Refilling the pop-up does
        // not send textActivated, so it does not start another load from within this one.
        const QString remembered = parameterPopup_->currentText();
        parameterPopup_->clear();
        parameterPopup_->addItems(role.stellateParameterNameStrings());
        const int again = parameterPopup_->findText(remembered);
        // The choice survives a reload, or a change to another graphic, only if the new role
        // accepts the name and also lists it; otherwise the first parameter is taken. On the first
        // load nothing is remembered, so that is the first one too.
        parameterPopup_->setCurrentIndex(role.acceptsParameter(remembered) && again >= 0 ? again : 0);
        const QString chosen = parameterPopup_->currentText();
        parameterPopup_->setEnabled(role.acceptsParameter(chosen));
        // QString::number writes a point whatever the locale, hence the conversion. Two decimals
        // are shown, so 0.3333 appears as 0.33 with the local decimal sign.
        if (role.acceptsParameter(chosen))
            parameterValue_->setText(localizeDecimalPoint(QString::number(role.valueWithParameter(chosen), 'f', 2)));
    }

    RadialLayout layout_;
    QLineEdit *count_ = nullptr;
    DetailsActionStepper *stepper_ = nullptr;
    QLineEdit *radius_ = nullptr;
    QLineEdit *insideRadius_ = nullptr;
    QLineEdit *side_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
    QLineEdit *startAngle_ = nullptr;
    QComboBox *method_ = nullptr;
    QComboBox *parameterPopup_ = nullptr;
    QLineEdit *parameterValue_ = nullptr;
};

} // namespace

void addStellateDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    // The one layout with a side row, and the one whose radius, centre and start angle can be
    // edited.
    pages.push_back(std::make_unique<RadialPage>(drawer, RadialLayout{
                                                             .page = "EqPly",
                                                             .prefix = "ep",
                                                             .countName = "NSides",
                                                             .countAction = &epNSidesTextFieldAction,
                                                             .stepperAction = &epNSidesStepperAction,
                                                             .stepperMinimum = 2,
                                                             .radiusAction = &epRadiusTextFieldAction,
                                                             .sideAction = &epSideTextFieldAction,
                                                             .xAction = &epXCenterTextFieldAction,
                                                             .yAction = &epYCenterTextFieldAction,
                                                             .angleAction = &epStartAngleTextFieldAction,
                                                         }));
    // No radius, centre or angle action is given, so those rows are shown only; the count and the
    // inside radius can be edited.
    pages.push_back(std::make_unique<RadialPage>(drawer, RadialLayout{
                                                             .page = "Star",
                                                             .prefix = "star",
                                                             .countName = "NPoints",
                                                             .countAction = &starNPointsTextFieldAction,
                                                             .stepperAction = &starNPointsStepperAction,
                                                             .stepperMinimum = 3,
                                                             .insideRadius = true,
                                                         }));
    // Here the count and the method can be edited. The method row has its own handler in the
    // constructor and needs no action in the layout.
    pages.push_back(std::make_unique<RadialPage>(drawer, RadialLayout{
                                                             .page = "CrossStar",
                                                             .prefix = "crossStar",
                                                             .countName = "NPoints",
                                                             .countAction = &crossStarNPointsTextFieldAction,
                                                             .stepperAction = &crossStarNPointsStepperAction,
                                                             .stepperMinimum = 3,
                                                             .crossStarMethod = true,
                                                         }));
    // The count has no action and is shown only. The start angle has no row of its own;
    // loadParameter uses it as the value field's fallback.
    pages.push_back(std::make_unique<RadialPage>(drawer, RadialLayout{
                                                             .page = "Stellate",
                                                             .prefix = "stellate",
                                                             .countName = "NPoints",
                                                             .countAction = nullptr,
                                                             .stepperAction = nullptr,
                                                             .stepperMinimum = 3,
                                                             .insideRadius = true,
                                                             .startAngle = false,
                                                             .parameters = true,
                                                         }));
}

} // namespace velloran
