// The "Connector" page: for each end, the graphic it is attached to (its index in its layer) and
// the attach point's index; the connection resolution; for a connector of one straight segment,
// its length and direction, which only a connector with a free end may change (otherwise shown in
// the warning colour).
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "platform/BezierPath.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/groups/DetailsConnectorActions.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFormPage.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/DetailsFramePage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace velloran {

namespace {

// The resolution codes that have a name, in code order.
constexpr std::int32_t kFirstResolution = -2;
// connectorPrecisionPopupAction searches the same codes, -2 to 10, for a chosen title; change both
// ranges together.
constexpr std::int32_t kLastResolution = 10;

// Codes without a name are left out, so a position in this list is not a code. The page therefore
// finds entries by their localised title in both directions.
QStringList resolutionNames()
{
    QStringList names;
    for (std::int32_t code = kFirstResolution; code <= kLastResolution; ++code) {
        if (const std::optional<QString> name = CLVConnectorSpec::nameFromConnectorResolution(code, false))
            names << clvLocalizedString(*name);
    }
    return names;
}

// The controls of one end. The constructor fills them by position, so the order of the members
// must match its lists.
struct EndFields {
    QLineEdit *attach = nullptr;
    QSpinBox *attachStepper = nullptr;
    QLineEdit *graphic = nullptr;
    QSpinBox *graphicStepper = nullptr;
};

// Builds its controls once and refills them on each loadPage. The controls call the connector
// actions, which change the drawing and not the page. The drawer is held by reference and must
// outlive the page.
class ConnectorPage final : public DetailsFormPage {
public:
    explicit ConnectorPage(CLVGDetailsDrawer &drawer)
        : DetailsFormPage(drawer, QString::fromLatin1(DetailsPageId::kConnector))
    {
        precision_ = addPopup("connectorPrecisionPopup", "Resolution", resolutionNames(),
                              [&drawer](const QString &title) { connectorPrecisionPopupAction(drawer, title); });
        ends_[0] = {addNumberField("connectorStartAttachIndexTextField", "Start Attach", connectorStartAttachIndexTextFieldAction),
                    addActionStepper("connectorStartAttachIndexStepper", "Start Attach", connectorStartAttachIndexTextFieldAction),
                    addNumberField("connectorStartGraphicIndexTextField", "Start Graphic", connectorStartGraphicIndexTextFieldAction),
                    addActionStepper("connectorStartGraphicIndexStepper", "Start Graphic", connectorStartGraphicIndexTextFieldAction)};
        ends_[1] = {addNumberField("connectorEndAttachIndexTextField", "End Attach", connectorEndAttachIndexTextFieldAction),
                    addActionStepper("connectorEndAttachIndexStepper", "End Attach", connectorEndAttachIndexTextFieldAction),
                    addNumberField("connectorEndGraphicIndexTextField", "End Graphic", connectorEndGraphicIndexTextFieldAction),
                    addActionStepper("connectorEndGraphicIndexStepper", "End Graphic", connectorEndGraphicIndexTextFieldAction)};
        length_ = addNumberField("connectorLengthTextField", "Length", connectorLengthAction);
        angle_ = addNumberField("connectorAngleTextField", "Angle", connectorAngleAction);
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        // The page sets the steppers' values: that is no click.
        const QSignalBlocker quiet[] = {QSignalBlocker(ends_[0].attachStepper), QSignalBlocker(ends_[0].graphicStepper),
                                        QSignalBlocker(ends_[1].attachStepper), QSignalBlocker(ends_[1].graphicStepper)};
        const auto *ends = load.graphic ? load.graphic->role<ConnectionTargetRole>() : nullptr;
        auto *pathRole = load.graphic ? load.graphic->role<PathRole>() : nullptr;
        CLVLayer *layer = detailsReportLayer(load);
        // Leaves before any control is written when the graphic is not a connector with ends and a
        // path, or no layer is found to report in.
        if (!ends || !pathRole || !load.graphic->role<ConnectorRole>() || !layer)
            return false;
        const ConnectionTargetEnds target = ends->connectionTargetEnds();
        setStringValueFittingField(*title(), load.graphic->graphicClass().typeNameForMenu());
        // Localised as resolutionNames does it, or findText would not find the entry. A code
        // without a name leaves the selection as it was.
        if (const std::optional<QString> name = CLVConnectorSpec::nameFromConnectorResolution(target.connectorSpec.connectorResolution(), false))
            precision_->setCurrentIndex(precision_->findText(clvLocalizedString(*name)));
        bool anEndIsFree = false;
        // The |= calls loadEnd for both spots; a short-circuiting || would skip the second after a
        // free start and leave its controls with old values.
        for (Index spot = 0; spot < 2; ++spot)
            anEndIsFree |= !loadEnd(ends_[spot], target, spot);
        const DetailsReporter report(editContextOf(load.document).displayDetails(), *layer);
        CLVBezier &connector = pathRole->pathGraphic();
        const bool oneSegment = connector.numSegments() == 1;
        const BezierPath &path = connector.bezPath();
        // Room for three points per element, as many as a cubic curve holds, since elementAt fills
        // them before the element's type can be compared.
        Point points[2][3];
        if (oneSegment && path.elementCount() >= 2 && path.elementAt(0, points[0]) == PathElement::MoveTo
            && path.elementAt(1, points[1]) == PathElement::LineTo) {
            const Point from = points[0][0];
            const Point to = points[1][0];
            report.length(*length_, pointDistance(from, to));
            report.angle(*angle_, std::atan2(to.y - from.y, to.x - from.x));
        } else {
            const QString notApplicable = clvLocalizedString(QStringLiteral("NA"));
            length_->setText(notApplicable);
            angle_->setText(notApplicable);
        }
        // With both ends attached, their attach points fix the line, so its length and angle are
        // shown but cannot be entered.
        const bool changeable = anEndIsFree && oneSegment;
        for (QLineEdit *field : {length_, angle_}) {
            field->setEnabled(changeable);
            // The fields are reused from one load to the next, so a warning colour set for an
            // earlier connector has to be taken off again.
            if (changeable)
                resetDetailsFieldTextColor(*field);
            else
                setDetailsFieldTextColor(*field, detailsWarningColor(load.windowIsMain));
        }
        return true;
    }

private:
    // A stepper whose click passes its value to the field's action, as the field would.
    QSpinBox *addActionStepper(const char *name, const char *label, DetailsFieldActionFunction action)
    {
        QSpinBox *stepper = addStepper(name, label);
        stepper->setReadOnly(false);
        stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Without this, typing 12 would run the action for 1 and again for 12, giving two changes
        // in place of one.
        stepper->setKeyboardTracking(false);
        // The number goes on unwrapped, so -1 or a value past the end reaches the action, which
        // wraps it. The signal blockers in loadPage must cover every setValue and setRange made
        // there, or showing a connector would change it. With the stepper as context, the
        // connection ends with it.
        QObject::connect(stepper, &QSpinBox::valueChanged, stepper, [this, action](int value) {
            action(drawer(), DetailsFieldInput{double(value), std::nullopt});
        });
        return stepper;
    }
    // False for an end without a target.
    static bool loadEnd(EndFields &fields, const ConnectionTargetEnds &target, Index spot)
    {
        const std::shared_ptr<CLVGraphic> graphic = target.targetGraphicForSpot(spot);
        const Index attach = graphic ? target.targetIndexForSpot(spot) : -1;
        const Index attachMaximum = graphic ? graphic->maxConnectionsForConnectorSpec(target.connectorSpec) + 1 : 1;
        // The steppers' counts fall back to 1 where there is no graphic or layer to ask.
        const Index count = graphic && graphic->graphicLayer() ? Index(graphic->graphicLayer()->graphics().size()) : 1;
        fields.attach->setText(QString::number(attach < 0 ? 0 : attach));
        // Set before the value, because a spin box clamps setValue to its present range. The range
        // goes past both ends so that clicks can wrap: with 4 points, down from 0 gives -1, which
        // becomes 3, and up from 3 gives 4, which becomes 0.
        fields.attachStepper->setRange(-1, int(attachMaximum));
        fields.attachStepper->setValue(int(attach));
        fields.graphicStepper->setRange(-1, int(count));
        // Only the attach controls are disabled for a free end; the graphic controls stay usable,
        // as they are the way to attach it.
        for (QWidget *control : {static_cast<QWidget *>(fields.attach), static_cast<QWidget *>(fields.attachStepper)})
            control->setEnabled(graphic != nullptr);
        if (graphic) {
            fields.graphic->setText(QString::number(graphic->graphicLayerIndex()));
            fields.graphicStepper->setValue(int(graphic->graphicLayerIndex()));
        } else {
            fields.graphic->setText(clvLocalizedString(QStringLiteral("None")));
            // The count is 1 here, so one click down passes 0 to the graphic action, a position in
            // the active layer.
            fields.graphicStepper->setValue(int(count));
            // Replaces the 0 written above, which would look like a real attach point.
            fields.attach->setText(clvLocalizedString(QStringLiteral("NA")));
        }
        for (QLineEdit *field : {fields.attach, fields.graphic})
            resetDetailsFieldTextColor(*field);
        return graphic != nullptr;
    }

    QComboBox *precision_ = nullptr;
    EndFields ends_[2];
    QLineEdit *length_ = nullptr;
    QLineEdit *angle_ = nullptr;
};

} // namespace

// Hands the new page to the list, which owns it from here on.
void addConnectorDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<ConnectorPage>(drawer));
}

} // namespace velloran
