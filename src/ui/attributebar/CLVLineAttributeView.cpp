/*
 * Adapts the Bezier attribute view to a line: three pins for length, center and angle take the
 * interaction slot, and the snap menu offers just the start, center and end of the line. One table
 * ties each snap code to its name and grid reference position. The menu is filled from the
 * localized names, its check mark is found by comparing them, and a chosen title is turned back
 * into a code and then a position for the grid reference palette. Names must therefore be
 * localized the same way in both directions.
 */
#include "ui/attributebar/CLVLineAttributeView.h"

#include "attributes/CLVLock.h"
#include "canvas/context/CanvasContext.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGridRef.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"
#include "ui/attributebar/GridReferencePalette.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace velloran {

namespace {

// Both name lookups and the snap action search this table, so a new point needs a row here. The
// menu list and the check mark switch name the points themselves and need the same addition.
constexpr struct {
    int code;
    const char *name;
    GridRefPosition position;
} kSnapLinePoints[] = {{kSnapLineStart, "Start", GridRefPosition::FirstPoint},
                       {kSnapLineCenter, "Center", GridRefPosition::Center},
                       {kSnapLineEnd, "End", GridRefPosition::LastPoint}};

QString snapLinePointName(const char *name, bool localize)
{
    const QString plain = QString::fromLatin1(name);
    return localize ? clvLocalizedString(plain) : plain;
}

} // namespace

// An unknown code gives an empty string.
QString CLVLineAttributeView::nameFromSnapLinePosition(int code, bool localize)
{
    for (const auto &point : kSnapLinePoints) {
        if (point.code == code)
            return snapLinePointName(point.name, localize);
    }
    return {};
}

int CLVLineAttributeView::snapLinePositionFromName(const QString &name, bool localize)
{
    for (const auto &point : kSnapLinePoints) {
        if (snapLinePointName(point.name, localize) == name)
            return point.code;
    }
    // A name that matches no row counts as the center, so a caller that must tell the two apart
    // has to compare the name again, as snapAVBezierAction does.
    return kSnapLineCenter;
}

const QStringList &CLVLineAttributeView::snapLinePositionsAttributeView()
{
    // Built on the first call and reused, so the names keep the localization in force at that
    // moment. The order is the order of the menu.
    static const QStringList names{nameFromSnapLinePosition(kSnapLineStart, true),
                                   nameFromSnapLinePosition(kSnapLineCenter, true),
                                   nameFromSnapLinePosition(kSnapLineEnd, true)};
    return names;
}

std::optional<AttributeGroups> CLVLineAttributeView::buildAttributeGroupViews()
{
    AttributeBarRow row(height());
    // Placing goes from left to right, so the pins have to be made and placed between the leading
    // and the trailing items.
    installLeadingItems(row, AttributeBarRow::kTightGap);
    interactionControl_ = makeImageControl({{"CLVAttributesLinePinLength", "lockLengthGraphicAction:"},
                                            {"CLVAttributesLinePinCenter", "lockCenterGraphicAction:"},
                                            {"CLVAttributesLinePinAngle", "lockAngleGraphicAction:"}});
    row.place(*interactionControl_);
    installTrailingItems(row);
    return AttributeGroups{groupOf({strokeButton_}),
                           groupOf({arrowButton_}),
                           groupOf({lineWeightButton_}),
                           groupOf({lockSpaceBar_, lockTitle_, lockControl_, interactionControl_}),
                           groupOf({sendSpaceBar_, sendControl_}),
                           groupOf({flipSpaceBar_, flipControl_, orientButton_}),
                           groupOf({convertSpaceBar_, convertButton_}),
                           groupOf({snapSpaceBar_, snapButton_})};
}

// The orient button comes before the separator because it belongs to the flips group, while that
// separator opens the convert group.
void CLVLineAttributeView::installConvertAndSnap(AttributeBarRow &row)
{
    row.place(*orientButton_);
    row.place(*convertSpaceBar_);
    row.place(*convertButton_);
    row.place(*snapSpaceBar_);
    row.place(*snapButton_);
}

void CLVLineAttributeView::loadInteractionLevel()
{
    if (!interactionControl_)
        return;
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const CLVLock *lock = focus ? focus->clvLock().get() : nullptr;
    // The order must match the segments made in buildAttributeGroupViews: length, center, angle.
    // Without a focus graphic or a lock all three are false.
    const bool pins[] = {lock && lock->lengthLock(), lock && lock->centerLock(), lock && lock->angleLock()};
    for (int segment = 0; segment < 3; ++segment)
        interactionControl_->setSelectedForSegment(pins[segment], segment);
    interactionControl_->update();
}

void CLVLineAttributeView::buildSnapBezActionMenu()
{
    CLVPopupButton &popup = *snapButton_;
    popup.removeAllItems();
    // Every entry gets tag 0, so tags cannot tell them apart; the action goes by index and title.
    // The title is at 0, the separator at 1 and the points at 2 to 4.
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Snap")), 0);
    popup.addSeparator();
    for (const QString &name : snapLinePositionsAttributeView())
        addTaggedItem(popup, name, 0);
}

void CLVLineAttributeView::snapMenuPoppingUp()
{
    // The base class runs first, so the check marks set below are the ones that remain.
    CLVBezierAttributeView::snapMenuPoppingUp();
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    const std::shared_ptr<const CLVGridRef> gridRef = focus ? focus->gridRef() : nullptr;
    QString lineName;
    switch (gridRef ? gridRef->gridRefPosition() : GridRefPosition::None) {
    case GridRefPosition::Center: lineName = nameFromSnapLinePosition(kSnapLineCenter, true); break;
    case GridRefPosition::FirstPoint: lineName = nameFromSnapLinePosition(kSnapLineStart, true); break;
    case GridRefPosition::LastPoint: lineName = nameFromSnapLinePosition(kSnapLineEnd, true); break;
    // Any other position, such as TopLeft, has no entry in this menu. The name stays empty and no
    // item is checked.
    default: break;
    }
    for (QAction *item : snapButton_->popupMenu()->actions()) {
        if (item->isSeparator())
            continue;
        item->setCheckable(true);
        item->setChecked(!lineName.isEmpty() && item->text() == lineName);
    }
}

void CLVLineAttributeView::snapAVBezierAction(const QAction &item)
{
    CanvasContext *context = canvas();
    // Anything below 2 is the title, the separator or, at -1, an item that is not in this menu.
    if (snapButton_->popupMenu()->actions().indexOf(&item) < 2 || item.isSeparator() || !context)
        return;
    GridRefPosition position = GridRefPosition::FirstPoint;
    const int code = snapLinePositionFromName(item.text(), true);
    for (const auto &point : kSnapLinePoints) {
        // The second test catches the center fallback of the name lookup. "End" gives the end
        // code, whose name matches, so LastPoint is used; an unknown title gives the center code,
        // whose name differs, so FirstPoint stays.
        if (point.code == code && nameFromSnapLinePosition(code, true) == item.text())
            position = point.position;
    }
    // The new reference is applied once, in the palette's step; the line is then snapped by it.
    const std::shared_ptr<CLVGraphic> focus = focusGraphic();
    GridReferencePalette &palette = gridReferencePalette();
    palette.setPanelTarget(focus ? focus->gridRef() : nullptr);
    palette.gridRefPositionAction(*context, position);
    requestSync();
}

} // namespace velloran
