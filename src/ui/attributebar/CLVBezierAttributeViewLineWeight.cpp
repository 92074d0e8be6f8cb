// The line-weight menu: standard widths in the style palette's units, "Other" for any width they
// do not match, the three units, and the style palette's own item.
#include "ui/attributebar/CLVBezierAttributeView.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/CLVUnits.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/attributebar/AttributeMenuItems.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/palettes/style/LineWeightTitles.h"

#include <QAction>

#include <cmath>

namespace velloran {

namespace {

// A width matches a weight item within this many points.
constexpr double kLineWeightMatchTolerance = 0.003;

// Shared by loadLineWeightAttrBar and moreLineWeightsAction, so both give the item the same
// wording for the same palette state.
QString moreLineWeightsTitle(bool styleShowing)
{
    return styleShowing ? clvLocalizedString(QStringLiteral("Close"))
                        : clvLocalizedString(QStringLiteral("More")) + QStringLiteral(" ...");
}

} // namespace

void CLVBezierAttributeView::buildLineWeightActionMenu()
{
    CLVPopupButton &popup = *lineWeightButton_;
    popup.removeAllItems();
    const CLVUnits units = CLVStylePanel::sharedPanelController().fineScale().unitsFineScale();
    const QStringList &titles = lineWeightMenuTitles(units);
    // The title does double duty: its tag carries the index into the titles, which
    // loadLineWeightAttrBar recovers by subtraction, and its text is the number that
    // lineWeightAction parses. A title must therefore read as a plain number in the current units.
    for (int i = 0; i < titles.size(); ++i)
        addTaggedItem(popup, titles.at(i), kLineWeightFirstTag + i, {}, [this](QAction &item) { lineWeightAction(item); });
    // Shows a width that no item matches; choosing it does nothing.
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Other")), kLineWeightOtherTag);
    popup.addSeparator();
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Inches")), kLineWeightInchesTag, {},
                  [this](QAction &) { unitsLineWeightAction(CLVUnits::inches()); });
    addTaggedItem(popup, QStringLiteral("mm"), kLineWeightMillimetresTag, {},
                  [this](QAction &) { unitsLineWeightAction(CLVUnits::mm()); });
    addTaggedItem(popup, clvLocalizedString(QStringLiteral("Points")), kLineWeightPointsTag, {},
                  [this](QAction &) { unitsLineWeightAction(CLVUnits::points()); });
    popup.addSeparator();
    // A first title; loadLineWeightAttrBar replaces it according to whether the palette is
    // showing.
    addTaggedItem(popup, QStringLiteral("more..."), kLineWeightMoreTag, {},
                  [this](QAction &item) { moreLineWeightsAction(item); });
    // Remembered so that loadLineWeightAttrBar rebuilds the menu when the palette's units have
    // changed since.
    menuBuiltWithUnits_ = units.units();
}

void CLVBezierAttributeView::loadLineWeightAttrBar(const CLVGraphic &graphic)
{
    CLVStylePanel &stylePanel = CLVStylePanel::sharedPanelController();
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // A graphic without a style counts as width 0.
    const double width = style ? style->lineWidth() : 0;
    const CLVUnits units = stylePanel.fineScale().unitsFineScale();
    // Must come before the items are read, since the old titles are numbers in the old units.
    if (units.units() != menuBuiltWithUnits_)
        buildLineWeightActionMenu();
    CLVPopupButton &popup = *lineWeightButton_;
    const QStringList &titles = lineWeightMenuTitles(units);
    const int count = int(titles.size());

    // Stays -1 when no title matches. If several lie within the tolerance, the last one wins.
    int remembered = -1;
    for (int i = 0; i < count; ++i) {
        const QAction *item = popup.itemAtIndex(i);
        const int index = item ? menuItemTag(item) - kLineWeightFirstTag : -1;
        // Skips a missing item and one whose tag is not a weight's, so the index is valid for
        // titles below.
        if (index < 0 || index >= count)
            continue;
        // Titles are compared in points, the unit of the stored width. A title of 0.01 in inches
        // becomes 0.72 points: a width of 0.721 matches it, one of 0.725 does not.
        const double points = units.convertDoubleToUnits(titles.at(index).toDouble(), CLVUnits::points());
        if (std::fabs(points - width) < kLineWeightMatchTolerance)
            remembered = i;
    }
    QAction *other = itemWithTag(popup, kLineWeightOtherTag);
    if (remembered >= 0) {
        // An earlier call may have left a number as this item's text, so the word is put back.
        if (other)
            other->setText(clvLocalizedString(QStringLiteral("Other")));
        popup.selectItemAtIndex(remembered);
    } else {
        // The unmatched width is shown in the menu's units. A width of 1 point reads 0.35 in
        // millimetres, 0.014 in inches and 1.00 in points; inches get a third decimal because the
        // unit is coarser.
        QString shown;
        if (units.units() == kUnitsMillimeters)
            shown = QString::asprintf("%4.2f", CLVUnits::points().convertDoubleToUnits(width, CLVUnits::mm()));
        else if (units.units() == kUnitsInches)
            shown = QString::asprintf("%5.3f", CLVUnits::points().convertDoubleToUnits(width, CLVUnits::inches()));
        else
            shown = QString::asprintf("%4.2f", width);
        if (other)
            other->setText(shown.trimmed());
        popup.selectItemAtIndex(indexOfItemWithTag(popup, kLineWeightOtherTag));
    }
    // The units' marks, set after the selection, which clears every other mark.
    const struct {
        int tag;
        int units;
    } marks[] = {{kLineWeightPointsTag, kUnitsPoints}, {kLineWeightInchesTag, kUnitsInches},
                 {kLineWeightMillimetresTag, kUnitsMillimeters}};
    // With units other than these three, the marks are not touched.
    const bool known = units.units() == kUnitsPoints || units.units() == kUnitsInches || units.units() == kUnitsMillimeters;
    for (const auto &mark : marks) {
        if (QAction *item = itemWithTag(popup, mark.tag); item && known) {
            item->setCheckable(true);
            item->setChecked(mark.units == units.units());
        }
    }
    // Refreshed at each load, since the palette can be opened or closed without this menu.
    if (QAction *more = itemWithTag(popup, kLineWeightMoreTag))
        more->setText(moreLineWeightsTitle(stylePanel.isPanelVisible()));
}

// Takes the width from the item's text; text that is not a number changes nothing. The style
// palette is primed before the width is set through it.
void CLVBezierAttributeView::lineWeightAction(const QAction &item)
{
    bool ok = false;
    const double value = item.text().toDouble(&ok);
    if (!ok)
        return;
    primeStylePanel();
    CLVStylePanel &stylePanel = CLVStylePanel::sharedPanelController();
    stylePanel.setLineWidthWithNumber(stylePanel.scaleFromTargetUnits(value));
    syncManagerFlush();
}

// Changes the units of the shared style palette and sets no line width. The menu is not rebuilt
// here: loadLineWeightAttrBar does that when it finds units that differ from menuBuiltWithUnits_.
void CLVBezierAttributeView::unitsLineWeightAction(const CLVUnits &units)
{
    CLVStylePanel &stylePanel = CLVStylePanel::sharedPanelController();
    stylePanel.fineScale().changeUnitsFineScale(units);
    if (units.units() == kUnitsMillimeters && stylePanel.isPanelVisible())
        stylePanel.requestSync();
    stylePanel.invalidateFineScaleView();
    requestSync();
}

void CLVBezierAttributeView::moreLineWeightsAction(QAction &item)
{
    CLVStylePanel &stylePanel = CLVStylePanel::sharedPanelController();
    if (stylePanel.isPanelVisible()) {
        stylePanel.window()->close();
    } else {
        stylePanel.showWindow(true);
    }
    // Visibility is asked again, not assumed from the branch taken, so the title follows the state
    // the palette is really in.
    item.setText(moreLineWeightsTitle(stylePanel.isPanelVisible()));
    requestSync();
}

} // namespace velloran
