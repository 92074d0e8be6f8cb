// The pages of groups, interactive groups and pivots. A group's page shows its edit mode (the
// modes the drawing's group-edit limit does not allow in the warning colour), its size through
// the graphic it sizes by, and the member last touched on the canvas; an interactive group's its
// sizing graphic, a freeze group's size refused; a pivot's its pivot point, angle and fractions.
// The group page's size fields, edit mode and member controls, and the interactive group's size
// fields, act through DetailsGroupActions.h.
#include "ui/details/DetailsDrawerPages.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/InteractiveModeRole.h"
#include "model/graphic/GestureParameterRoles.h"
#include "model/group/PivotPlacementRole.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldColors.h"
#include "ui/details/DetailsFramePage.h"
#include "ui/details/groups/DetailsGroupActions.h"
#include "ui/details/DetailsPageChoice.h"
#include "ui/details/DetailsReports.h"
#include "ui/details/paths/DetailsShapeRoleActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <numbers>

namespace velloran {

namespace {

// The colour comes from the application's named colours; blue or red stands in when the name is
// not defined there.
QColor groupEditColor(bool allowed)
{
    const char *name = allowed ? "CLV_Graphic_Details_Yes_Allowed" : "CLV_Graphic_Details_Yes_Not_Allowed";
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : QColor(allowed ? Qt::blue : Qt::red);
}

// The edit modes the drawing's limit allows draw in the allowed colour: the limit and those
// above it (Solid always). The colours are set again only when the limit changed.
void colourGroupEditPopup(QComboBox &popup, std::int32_t limit, std::int32_t &cachedLimit)
{
    // An undetermined limit is treated as Solid, which leaves Solid alone in the allowed colour.
    // It also keeps the undetermined value out of the cache, where it means that nothing has been
    // coloured yet.
    if (limit == kGroupEditUndetermined)
        limit = kGroupEditSolid;
    if (cachedLimit != kGroupEditUndetermined && cachedLimit == limit)
        return;
    // The modes are walked as consecutive numbers from Free up to Solid, and each item is found by
    // its localised name, so the popup has to be filled with the same names. A mode with no name
    // or no item is passed over. With the limit one above Free, Free alone gets the colour for
    // modes not allowed.
    for (std::int32_t mode = kGroupEditFree; mode <= kGroupEditSolid; ++mode) {
        const std::optional<QString> name = CLVGroup::groupEditName(mode, true);
        const int index = name ? popup.findText(*name) : -1;
        if (index >= 0)
            popup.setItemData(index, groupEditColor(mode >= limit || mode == kGroupEditSolid), Qt::ForegroundRole);
    }
    cachedLimit = limit;
}

// The constructor builds the controls once and ties them to the actions, and loadPage fills them
// for each graphic shown. No group is remembered between the two: the actions get the drawer and
// find the focus group themselves.
class GroupPage final : public DetailsFramePage {
public:
    explicit GroupPage(CLVGDetailsDrawer &drawer)
        : DetailsFramePage(drawer, DetailsPageId::kGroup,
                           {.prefix = "group",
                            .size = DetailsFrameLayout::Size::Typed,
                            .widthAction = groupWidthTextFieldAction,
                            .heightAction = groupHeightTextFieldAction})
    {
        // The popup lists localised names and passes the chosen title on, which loadGroupEdit
        // turns back into a mode.
        edit_ = addPopup("groupEditPopupButton", "Edit", CLVGroup::groupEditNameStrings(),
                         [&drawer](const QString &title) { loadGroupEdit(drawer, title); });
        member_ = addValueLabel("groupMemberClassNameTextField", "Member");
        position_ = addNumberField("groupMemberPositionTextField", "Position", groupMemberPositionTextFieldAction);
        stepper_ = addStepper("groupMemberPositionStepper", "Position");
        // The stepper writes its value into the position field and chooses that member; its
        // range reaches one past each end, so stepping past the last or first member wraps.
        stepper_->setReadOnly(false);
        stepper_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Without this the spin box would report each keystroke, and typing 12 would choose member
        // 1 on the way.
        stepper_->setKeyboardTracking(false);
        // The stepper takes the same route as a typed position. With 4 members, stepping down from
        // 1 sends 0, which chooses member 4, and stepping up from 4 sends 5, which chooses member
        // 1. The next load then sets the stepper to the member's real position.
        QObject::connect(stepper_, &QSpinBox::valueChanged, stepper_, [this](int value) {
            position_->setText(QString::number(value));
            groupMemberPositionTextFieldAction(this->drawer(), DetailsFieldInput{double(value), std::nullopt});
        });
        // These buttons act on the member last touched, the same one the position field shows;
        // loadPage decides which of them are enabled for it.
        removeFrom_ = addButton("groupRemoveFromButton", "Remove From Group", groupRemoveFromButtonAction);
        sendToFront_ = addButton("groupSendToFrontButton", "Send to Front", groupSendToFrontButtonAction);
        sendForward_ = addButton("groupSendForwardButton", "Send Forward", groupSendForwardButtonAction);
        sendBackward_ = addButton("groupSendBackwardButton", "Send Backward", groupSendBackwardButtonAction);
        sendToBack_ = addButton("groupSendToBackButton", "Send to Back", groupSendToBackButtonAction);
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        CLVGroup *group = CLVGroup::asGroup(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        if (!group || !layer)
            return false;
        const auto &members = group->groupArray();
        const Index tickled = group->lastTickledMember();
        // Also turns away an empty group, as no index is below a size of 0. It comes before any
        // control is changed and makes the cast to an unsigned index further down valid.
        if (tickled < 0 || tickled >= Index(members.size()))
            return false;
        // Done on every load because the limit belongs to the document and may differ from the
        // last one; the cached limit keeps repeated loads cheap.
        colourGroupEditPopup(*edit_, load.document.groupEdit(), cachedLimit_);
        if (const std::optional<QString> name = CLVGroup::groupEditName(group->groupEdit(), true))
            edit_->setCurrentIndex(edit_->findText(*name));
        setStringValueFittingField(*title(), group->graphicClass().typeNameForMenu());
        const DetailsReporter report(load.document.displayDetails(), *layer);
        // The size fields show the bounds of the graphic that the size actions measure, so an
        // entry is compared with the number the user sees. A group without one shows its own
        // bounds.
        CLVGraphic *sizing = group->graphicToSize();
        loadFrame(load, report, group->hiddenBounds(), (sizing ? sizing : group)->hiddenBounds());
        setStringValueFittingField(*member_, members[std::size_t(tickled)]->graphicClass().typeNameForMenu());
        position_->setText(QString::number(tickled + 1));
        setDetailsFieldTextColor(*position_, load.lockTextColor);
        {
            // Changing the range can clamp the old value and setValue can change it, and either
            // would emit valueChanged. The handler would then choose a member while the page is
            // still loading. A stepper left at 9 by a larger group, for example, would be clamped
            // when a group of 4 is loaded.
            const QSignalBlocker quiet(stepper_);
            stepper_->setRange(0, int(members.size()) + 2);
            stepper_->setSingleStep(1);
            // The spin box does not wrap by itself. The wrap comes from
            // groupMemberIndexForPosition, which needs to receive the value past the end.
            stepper_->setWrapping(false);
            // Members count from 0 and the stepper from 1, as the position field does.
            stepper_->setValue(int(tickled) + 1);
        }
        const Index count = Index(members.size());
        removeFrom_->setEnabled(groupCanDropMember(*group));
        // Members are ordered from back to front, so the last index has nothing ahead of it and
        // index 0 nothing behind it. With 4 members, index 3 turns off forward, and index 0 turns
        // off backward and to back.
        sendForward_->setEnabled(tickled < count - 1);
        sendBackward_->setEnabled(tickled != 0);
        sendToBack_->setEnabled(tickled != 0);
        sendToFront_->setEnabled(true);
        // A size can be shown without being editable: both fields stay disabled when the group has
        // no sizing graphic or that graphic does not accept scaling.
        const bool sizable = sizing && sizing->acceptsScalingTransform();
        width_->setEnabled(sizable);
        height_->setEnabled(sizable);
        return true;
    }

private:
    QComboBox *edit_ = nullptr;
    QLabel *member_ = nullptr;
    QLineEdit *position_ = nullptr;
    QSpinBox *stepper_ = nullptr;
    QPushButton *removeFrom_ = nullptr;
    QPushButton *sendToFront_ = nullptr;
    QPushButton *sendForward_ = nullptr;
    QPushButton *sendBackward_ = nullptr;
    QPushButton *sendToBack_ = nullptr;
    // Describes the colours now in this page's own popup, so it has to stay with the page. The
    // undetermined start makes the first load colour the items.
    std::int32_t cachedLimit_ = kGroupEditUndetermined;
};

// The pin and the opposite point in the group's own bounds, the size of the graphic it sizes by.
class InteractivePage final : public DetailsFramePage {
public:
    // The prefix and the opposite-point option set up the frame fields; only width and height are
    // given actions here.
    explicit InteractivePage(CLVGDetailsDrawer &drawer)
        : DetailsFramePage(drawer, DetailsPageId::kInteractive,
                           {.prefix = "interactive",
                            .opposite = true,
                            .size = DetailsFrameLayout::Size::Typed,
                            .widthAction = interactiveWidthTextFieldAction,
                            .heightAction = interactiveHeightTextFieldAction})
    {
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        const CLVInteractive *interactive = CLVInteractive::asInteractive(load.graphic);
        CLVGroup *group = CLVGroup::asGroup(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        // The details name comes from the interactive side and the bounds from the group side of
        // the same graphic, so both views of it are required.
        if (!interactive || !group || !layer)
            return false;
        title()->setText(interactive->graphicDetailsName());
        const DetailsReporter report(load.document.displayDetails(), *layer);
        CLVGraphic *sizing = group->graphicToSize();
        loadFrame(load, report, group->hiddenBounds(), (sizing ? sizing : group)->hiddenBounds(), false);
        // The position fields follow the lock colour, while width and height are coloured by the
        // group's mode below.
        for (QLineEdit *field : {x_, y_, oppositeX_, oppositeY_})
            setDetailsFieldTextColor(*field, load.lockTextColor);
        // A freeze group keeps its size.
        const auto *mode = roleOf<InteractiveModeRole>(load.graphic);
        // A graphic without the role counts as not frozen and keeps its size fields enabled.
        const bool frozen = mode && mode->interactiveMode() == InteractiveGroupMode::Freeze;
        // Both branches set the enabled state and the colour, because the same fields serve the
        // next graphic. Without the reset, a group shown after a freeze group would keep the
        // warning colour.
        for (QLineEdit *field : {width_, height_}) {
            field->setEnabled(!frozen);
            if (frozen)
                setDetailsFieldTextColor(*field, detailsWarningColor(load.windowIsMain));
            else
                resetDetailsFieldTextColor(*field);
        }
        return true;
    }
};

// Two different points appear here: the frame's x and y fields come from the bounds of the graphic
// the pivot sizes by, while the pivot fields come from its placement role. The frame has no size
// fields.
class PivotPage final : public DetailsFramePage {
public:
    explicit PivotPage(CLVGDetailsDrawer &drawer)
        : DetailsFramePage(drawer, DetailsPageId::kPivot,
                           {.prefix = "pivotCenter",
                            .size = DetailsFrameLayout::Size::None,
                            .xAction = pivotCenterXTextFieldAction,
                            .yAction = pivotCenterYTextFieldAction})
    {
        nesting_ = addShownCheckBox("pivotNestingButton", "Nesting");
        nesting_->setEnabled(true);
        // A click, not the page's own setting, changes the nesting.
        QObject::connect(nesting_, &QCheckBox::clicked, nesting_, [&drawer](bool on) { pivotNestingAction(drawer, on); });
        // The pivot point can be edited in two forms, as a position through these two fields or as
        // fractions through the across and down fields.
        pivotX_ = addNumberField("pivotXTextField", "Pivot X", pivotXTextFieldAction);
        pivotY_ = addNumberField("pivotYTextField", "Pivot Y", pivotYTextFieldAction);
        angle_ = addNumberField("pivotAngleTextField", "Angle", pivotAngleTextFieldAction);
        across_ = addNumberField("pivotAcrossPctTextField", "Across", pivotPctAcrossTextFieldAction);
        down_ = addNumberField("pivotDownPctTextField", "Down", pivotPctDownTextFieldAction);
    }

    bool loadPage(const DetailsPageLoad &load) override
    {
        const CLVInteractive *interactive = CLVInteractive::asInteractive(load.graphic);
        CLVGroup *pivot = CLVGroup::asGroup(load.graphic);
        auto *angle = roleOf<PivotAngleRole>(load.graphic);
        auto *placement = roleOf<PivotPlacementRole>(load.graphic);
        CLVLayer *layer = detailsReportLayer(load);
        // Angle and placement are separate roles, and the page needs both. A graphic that lacks
        // either is refused before any field is touched.
        if (!interactive || !pivot || !angle || !placement || !layer)
            return false;
        title()->setText(interactive->graphicDetailsName());
        // Nesting is not stored on its own but read from the edit mode: Solid shows it unchecked,
        // any other mode checked.
        nesting_->setChecked(pivot->groupEdit() != kGroupEditSolid);
        const DetailsReporter report(load.document.displayDetails(), *layer);
        CLVGraphic *sizing = pivot->graphicToSize();
        const Rect bounds = (sizing ? sizing : pivot)->hiddenBounds();
        // The same bounds are passed twice, unlike on the group page, where the position comes
        // from the group's bounds and the size from those of its sizing graphic.
        loadFrame(load, report, bounds, bounds, false);
        const Point point = placement->pivotPoint();
        // The reporter was built from the document's display details and the layer, so the point
        // is written in the units shown to the user and not as raw model numbers. The angle is
        // handed over in radians.
        report.across(*pivotX_, point.x);
        report.down(*pivotY_, point.y);
        report.angle(*angle_, angle->rotationRadians());
        report.ratio(*across_, placement->pivotRefAcrossFract());
        report.ratio(*down_, placement->pivotRefDownFract());
        return true;
    }

private:
    QCheckBox *nesting_ = nullptr;
    QLineEdit *pivotX_ = nullptr;
    QLineEdit *pivotY_ = nullptr;
    QLineEdit *angle_ = nullptr;
    QLineEdit *across_ = nullptr;
    QLineEdit *down_ = nullptr;
};

} // namespace

// The vector owns the pages. They and their signal handlers keep a reference to the drawer, which
// therefore has to outlive them.
void addGroupDetailsPages(CLVGDetailsDrawer &drawer, std::vector<std::unique_ptr<DetailsDrawerPage>> &pages)
{
    pages.push_back(std::make_unique<GroupPage>(drawer));
    pages.push_back(std::make_unique<InteractivePage>(drawer));
    pages.push_back(std::make_unique<PivotPage>(drawer));
}

} // namespace velloran
