// The arc pages: "Arc" and its twin "Pie" (the size field shows what the application's arc
// report chooses; the orientation only for an elliptical arc) and "Spiral" (turns, stop turn and
// the control parameters). Each reads the focus graphic's ArcDetailsRole, the spiral also its
// SpiralDetailsRole; the edits are the actions of DetailsArcActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "application/AppSettingNames.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/shapes/DetailsArcActions.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/DetailsPageRoles.h"
#include "ui/details/DetailsReports.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <cmath>

namespace velloran {

namespace {

// An axis ratio this close to 1 leaves the arc round.
constexpr double kRoundAxisTolerance = 0.0001;

// The page's own name of a field: its prefix and the name the two twins share.
struct FieldName {
    QByteArray text;
    // The prefix "arc" and the name "ClockwiseCheckbox" give "arcClockwiseCheckbox".
    FieldName(const char *prefix, const char *name) : text(QByteArray(prefix) + name) {}
    // The pointer is good only while this object lives. A temporary passed as an argument lasts
    // until the full expression ends, so a callee must not keep the pointer.
    operator const char *() const { return text.constData(); }
};

// The arc's direction, acting on a click (never on the page's own writing).
QCheckBox *addClockwiseCheckBox(QWidget *parent, QFormLayout &form, const char *name, CLVGDetailsDrawer &drawer)
{
    auto *box = new QCheckBox(clvLocalizedString(QStringLiteral("Clockwise")), parent);
    box->setObjectName(QString::fromLatin1(name));
    form.addRow(box);
    // The box is also the context of the connection, which ends when the box is destroyed. The
    // drawer is held by reference and must outlive the box.
    QObject::connect(box, &QCheckBox::clicked, box, [&drawer](bool on) { arcClockwiseCheckboxAction(drawer, on); });
    return box;
}

// "Arc" and "Pie": the same rows under each page's own field names.
class ArcPage final : public DetailsFormPage {
public:
    // The prefix keeps the object names of the two pages apart. With axesColored the Orientation
    // field takes the lock text color as well, which the arc page asks for and the pie page does
    // not.
    ArcPage(CLVGDetailsDrawer &drawer, const char *identifier, const char *prefix, bool axesColored)
        : DetailsFormPage(drawer, QString::fromLatin1(identifier))
        , axesColored_(axesColored)
    {
        clockwise_ = addClockwiseCheckBox(pageWidget(), *form(), FieldName(prefix, "ClockwiseCheckbox"), drawer);
        report_ = new QComboBox(pageWidget());
        report_->setObjectName(QString::fromLatin1(FieldName(prefix, "ReportPopup").text));
        report_->addItems(arcReportNames());
        form()->addRow(clvLocalizedString(QStringLiteral("Report")), report_);
        // textActivated comes from the user's choice and not from setCurrentIndex, so loading the
        // page does not change the report or register a step.
        QObject::connect(report_, &QComboBox::textActivated, report_,
                         [&drawer](const QString &title) { arcReportPopupAction(drawer, title); });
        size_ = addNumberField(FieldName(prefix, "RadiusTextField"), "Size", &arcRadiusTextFieldAction);
        xCenter_ = addNumberField(FieldName(prefix, "XCenterTextField"), "Center X", &arcXCenterTextFieldAction);
        yCenter_ = addNumberField(FieldName(prefix, "YCenterTextField"), "Center Y", &arcYCenterTextFieldAction);
        start_ = addNumberField(FieldName(prefix, "StartAngleTextField"), "Start Angle", &arcStartAngleTextFieldAction);
        end_ = addNumberField(FieldName(prefix, "EndAngleTextField"), "End Angle", &arcEndAngleTextFieldAction);
        axes_ = addNumberField(FieldName(prefix, "AxesTextField"), "Orientation", &arcAxesTextFieldAction);
        xRatio_ = addNumberField(FieldName(prefix, "XElipticalTextField"), "X Axis", &arcXElipticalTextFieldAction);
        yRatio_ = addNumberField(FieldName(prefix, "YElipticalTextField"), "Y Axis", &arcYElipticalTextFieldAction);
    }
    // Returns false before any widget is touched when the graphic has no arc role or there is no
    // layer to report on.
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *arc = load.graphic ? load.graphic->role<ArcDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        if (!arc || !layer)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        clockwise_->setChecked(arc->clockwiseArc());
        // Read at each load, as the report is the application's setting and not the arc's: the
        // other page or an undo may have changed it since.
        const std::int32_t mode = detailsArcReport(&load.document);
        // A report whose name is not in the list gives index -1, which leaves the pop-up without a
        // choice.
        report_->setCurrentIndex(report_->findText(nameFromArcReport(mode, true)));
        reportSize(*arc, mode, report);
        report.across(*xCenter_, arc->centerArc().x);
        report.down(*yCenter_, arc->centerArc().y);
        report.angle(*start_, arc->startAngleArc());
        report.angle(*end_, arc->endAngleArc());
        const Point axes = arc->axesArc();
        // One ratio away from 1 is enough: x 1 with y 0.5 is elliptical, 1.00005 with 1 is round.
        // A round arc shows orientation 0 in a disabled field, whatever the role holds.
        const bool elliptical =
            std::abs(axes.x - 1) > kRoundAxisTolerance || std::abs(axes.y - 1) > kRoundAxisTolerance;
        axes_->setEnabled(elliptical);
        report.angle(*axes_, elliptical ? arc->orientationArc() : 0);
        report.ratio(*xRatio_, axes.x);
        report.ratio(*yRatio_, axes.y);
        // The two ratio fields are left out and keep their color; the Orientation field follows
        // axesColored_.
        for (QLineEdit *shown : {size_, xCenter_, yCenter_, start_, end_})
            setDetailsFieldTextColor(*shown, load.lockTextColor);
        if (axesColored_)
            setDetailsFieldTextColor(*axes_, load.lockTextColor);
        return true;
    }

private:
    // The format must match the kind sizeFieldEdit reads for the same report: lengths for radius,
    // length and chord, angles for the included and median angles. A report number without a case
    // leaves the field's text as it was.
    void reportSize(const ArcDetailsRole &arc, std::int32_t mode, const DetailsReporter &report)
    {
        switch (CLVArcReport(mode)) {
        case CLVArcReport::Radius:
            report.length(*size_, arc.radiusArc());
            break;
        case CLVArcReport::Length:
            report.length(*size_, arc.arcLength());
            break;
        case CLVArcReport::Angle:
            report.angle(*size_, arcIncludedAngle(arc));
            break;
        case CLVArcReport::Median:
            report.angle(*size_, arc.middleAngleArc());
            break;
        case CLVArcReport::Chord:
            report.length(*size_, arc.chord());
            break;
        }
    }

    bool axesColored_;
    // The check box and the pop-up belong to the page widget, their Qt parent, so the page must
    // not delete them.
    QCheckBox *clockwise_ = nullptr;
    QComboBox *report_ = nullptr;
    QLineEdit *size_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
    QLineEdit *start_ = nullptr;
    QLineEdit *end_ = nullptr;
    QLineEdit *axes_ = nullptr;
    QLineEdit *xRatio_ = nullptr;
    QLineEdit *yRatio_ = nullptr;
};

// A spiral has the arc role as well, so its direction, center and start angle use the same actions
// as the arc page. Turns, stop turn and the one chosen control parameter go through the spiral
// role.
class SpiralPage final : public DetailsFormPage {
public:
    explicit SpiralPage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QStringLiteral("Spiral"))
    {
        clockwise_ = addClockwiseCheckBox(pageWidget(), *form(), "spiralClockwiseCheckbox", drawer);
        xCenter_ = addNumberField("spiralXCenterTextField", "Center X", &arcXCenterTextFieldAction);
        yCenter_ = addNumberField("spiralYCenterTextField", "Center Y", &arcYCenterTextFieldAction);
        start_ = addNumberField("spiralStartAngleTextField", "Start Angle", &arcStartAngleTextFieldAction);
        turns_ = addNumberField("spiralTurnsTextField", "Turns", &spiralTurnsTextFieldAction);
        stop_ = addNumberField("spiralEndTurnTextField", "Stop Turn", &spiralStopTurnTextFieldAction);
        parameter_ = new QComboBox(pageWidget());
        parameter_->setObjectName(QStringLiteral("spiralParameterPopup"));
        parameter_->addItems(spiralControlNameStrings());
        // Starts on the master radius, so that the first load has a parameter to show. The lookup
        // is by localised text, the same text the list was filled with.
        parameter_->setCurrentIndex(
            parameter_->findText(nameFromSpiralControlSelection(kSpiralControlMasterRadius, true)));
        form()->addRow(clvLocalizedString(QStringLiteral("Parameter")), parameter_);
        // Another parameter only shows its value.
        QObject::connect(parameter_, &QComboBox::textActivated, parameter_,
                         [&drawer](const QString &) { drawer.loadTabView(); });
        value_ = new QLineEdit(pageWidget());
        value_->setObjectName(QStringLiteral("spiralParameterValue"));
        form()->addRow(clvLocalizedString(QStringLiteral("Value")), value_);
        QObject::connect(value_, &QLineEdit::editingFinished, value_, [this] {
            // Qt sends editingFinished for the Return key and also when the field loses the focus,
            // so the signal alone does not mean a new entry. Nothing is changed unless
            // takeLineEditEdit returns true.
            if (!takeLineEditEdit(value_))
                return;
            // The input points to this local object, so the entry can be read only during the call
            // below. No model value is given, and the text is therefore read in the chosen
            // parameter's kind.
            const LineEditEntry entry(value_);
            changeSpiralParameter(this->drawer(), spiralControlSelectionFromString(parameter_->currentText(), true),
                                  DetailsFieldInput{static_cast<const NumericEntryControl *>(&entry)});
        });
    }
    bool loadPage(const DetailsPageLoad &load) override
    {
        auto *arc = load.graphic ? load.graphic->role<ArcDetailsRole>() : nullptr;
        auto *spiral = load.graphic ? load.graphic->role<SpiralDetailsRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        // Both roles are needed: the arc role for direction, center and start angle, the spiral
        // role for the rest.
        if (!arc || !spiral || !layer)
            return false;
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        clockwise_->setChecked(arc->clockwiseArc());
        report.across(*xCenter_, arc->centerArc().x);
        report.down(*yCenter_, arc->centerArc().y);
        report.angle(*start_, arc->startAngleArc());
        // Turns are plain counts without a unit, shown with three decimals: 2.5 turns read 2.500.
        turns_->setText(QString::number(spiral->turns(), 'f', 3));
        stop_->setText(QString::number(spiral->stopTurn(), 'f', 3));
        reportParameter(*spiral, report);
        for (QLineEdit *shown : {xCenter_, yCenter_, start_})
            setDetailsFieldTextColor(*shown, load.lockTextColor);
        return true;
    }

private:
    void reportParameter(const SpiralDetailsRole &spiral, const DetailsReporter &report)
    {
        // The choice lives in the pop-up and loadPage never sets it, so it stays when another
        // spiral is loaded. A text that matches no name gives 0, and the value field is left as it
        // is.
        const std::int32_t selection = spiralControlSelectionFromString(parameter_->currentText(), true);
        if (selection < kSpiralControlFirst || selection > kSpiralControlLast)
            return;
        const double value = spiral.valueWithParameter(selection);
        switch (selection) {
        // These groups mirror spiralParameterKind, which decides how the same field is read back.
        // Move a code in both places.
        case 173:
            report.length(*value_, value);
            break;
        case 174:
        case 176:
        case 178:
            report.ratio(*value_, value);
            break;
        case kSpiralControlFlattenAxis:
            // Kept in degrees, shown through the angle format.
            report.angle(*value_, radiansFromDegrees(value));
            break;
        // The two turn counts and the segments, codes 175, 177 and 180.
        default:
            value_->setText(localizeDecimalPoint(QString::number(value, 'f', 3)));
            break;
        }
    }

    QCheckBox *clockwise_ = nullptr;
    QLineEdit *xCenter_ = nullptr;
    QLineEdit *yCenter_ = nullptr;
    QLineEdit *start_ = nullptr;
    QLineEdit *turns_ = nullptr;
    QLineEdit *stop_ = nullptr;
    // Holds the only record of which parameter value_ shows and edits. Both the load and the edit
    // handler derive the selection code from its current text.
    QComboBox *parameter_ = nullptr;
    QLineEdit *value_ = nullptr;
};

} // namespace

// The vector owns the pages. Arc and pie are one class, told apart by identifier, field name
// prefix and the coloring of the Orientation field.
void addArcDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<ArcPage>(drawer, "Arc", "arc", true));
    pages.push_back(std::make_unique<ArcPage>(drawer, "Pie", "pie", false));
    pages.push_back(std::make_unique<SpiralPage>(drawer));
}

} // namespace velloran
