// The strip of tab markers above a text area being edited: one pointed marker per stop of the
// current tab record. A drag moves a stop (Option: the stop and all after it), Shift snaps it,
// Command removes a marker's stop or adds one where no marker lies, and a contextual click on a
// marker offers its alignment and leader.
#include "model/hosts/DocumentServices.h"
#include "text/area/CLVTextAreaTabMarkers.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/BezierPath.h"
#include "platform/ModifierFlags.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/CLVEditTextView.h"
#include "text/tabs/CLVTabStop.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

constexpr double kTabMarkerHeightFactor = 3.2;
// This and the shoulder are shares of the marker's height, not of the half handle: a half handle
// of 5 gives a marker 16 tall that reaches 5.6 to each side of its tip.
constexpr double kTabMarkerHalfWidth = 0.35;
constexpr double kTabMarkerShoulder = 0.4;
constexpr double kTabMarkerLineFactor = 0.25;
// Strip ends and the last stop's limit keep this far inside the box.
constexpr double kTabStripInset = 5;
// A movement of this much or less changes nothing.
constexpr double kTabDragDeadZone = 1;
constexpr Index kTabMarkerColor = 38;
constexpr Index kTabStripEnabledColor = 39;
constexpr Index kTabStripDisabledColor = 40;

} // namespace

double tabMarkerHeightForHalfHandle(double halfHandleWidth)
{
    return kTabMarkerHeightFactor * halfHandleWidth;
}

Rect tabMarkersRectForBox(const Rect &box, double markerHeight)
{
    return {box.origin.x, box.origin.y - markerHeight, box.size.width, markerHeight};
}

// The whole rectangle round the marker counts, the corners beside its tip included. At a height of
// 16 it is 11.2 wide, so stops 5 apart overlap, and the callers take the first one hit.
Rect tabMarkerHitRect(const Rect &box, double position, double markerHeight)
{
    return {box.origin.x + position - kTabMarkerHalfWidth * markerHeight, box.origin.y - markerHeight,
            2 * kTabMarkerHalfWidth * markerHeight, markerHeight};
}

BezierPath tabMarkerPath(Point tip, double markerHeight)
{
    const double half = kTabMarkerHalfWidth * markerHeight;
    BezierPath path;
    path.moveTo(tip);
    path.lineTo({tip.x + half, tip.y - kTabMarkerShoulder * markerHeight});
    path.lineTo({tip.x + half, tip.y - markerHeight});
    path.lineTo({tip.x - half, tip.y - markerHeight});
    path.lineTo({tip.x - half, tip.y - kTabMarkerShoulder * markerHeight});
    path.closePath();
    return path;
}

// Without `option`, dragging the middle of 50, 100, 150 to 148 with a minimum gap of 5 ends at
// 145. With it, in a box 300 wide, the shift of 48 is within the limit of 145 and gives 50, 148,
// 198.
std::vector<double> tabPositionsAfterDrag(std::vector<double> positions, std::size_t index, double to, bool option,
                                          double boxWidth)
{
    if (index >= positions.size())
        return positions;
    const double minimum = CLVTabs::minTabAllowed();
    const bool last = index + 1 == positions.size();
    if (!option || last) {
        const double low = index == 0 ? minimum : positions[index - 1] + minimum;
        const double high = last ? boxWidth - kTabStripInset : positions[index + 1] - minimum;
        // std::clamp is undefined when its low bound exceeds its high one, so the high bound is
        // raised if needed. A last stop behind one at 98 in a box 100 wide has bounds 103 and 95
        // and goes to 103.
        positions[index] = std::clamp(to, low, std::max(low, high));
        return positions;
    }
    // The stop and every stop after it move together, as far as the neighbours allow.
    double delta = to - positions[index];
    if (delta < 0) {
        const double low = index == 0 ? minimum : positions[index - 1] + minimum;
        delta = std::max(delta, low - positions[index]);
    } else {
        // Going right, the last stop meets the limit first: dragging 100 of 50, 100, 150 to 170 in
        // a box 200 wide is cut from 70 to 45 and leaves 50, 145, 195.
        delta = std::min(delta, boxWidth - kTabStripInset - positions.back());
    }
    for (std::size_t i = index; i < positions.size(); ++i)
        positions[i] += delta;
    return positions;
}

// --- the area's side --------------------------------------------------------------------------------

double CLVTextArea::tabMarkerHeight() const
{
    return tabMarkerHeightForHalfHandle(halfHandleWidth());
}

Rect CLVTextArea::tabMarkersRect()
{
    return tabMarkersRectForBox(hiddenBounds(), tabMarkerHeight());
}

void CLVTextArea::drawTabMarkerAtPosition(Point tip, double markerHeight, bool enabled)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    const DocumentControllerHost *controller = graphicController();
    const bool main = !controller || controller->windowIsMain();
    BezierPath marker = tabMarkerPath(tip, markerHeight);
    const GraphicsColor color = documentServices().theme.color(kTabMarkerColor, main);
    if (enabled) {
        context->setFillColor(color);
        context->fillPath(marker);
    } else {
        marker.setLineWidth(kTabMarkerLineFactor * halfHandleWidth());
        context->setStrokeColor(color);
        context->strokePath(marker);
    }
}

// Decides both the look of the strip and whether checkTabAdjustAtPoint acts on a click. A range of
// exactly 1, or no active field editor, leaves the markers disabled.
bool CLVTextArea::tabMarkersEnabled() const
{
    const CLVEditTextView *editor = activeFieldEditor();
    return editor && editor->selectRangeWithLimit(contents_.text.size()).length > 1;
}

// Needs an active field editor, and a window that its controller, if any, calls main. The strip is
// painted before the markers, as its fill would cover them.
void CLVTextArea::drawTabs()
{
    GraphicsContext *context = GraphicsContext::current();
    const DocumentControllerHost *controller = graphicController();
    CLVEditTextView *editor = activeFieldEditor();
    if (!context || !editor || (controller && !controller->windowIsMain()))
        return;
    const bool enabled = tabMarkersEnabled();
    const Rect box = hiddenBounds();
    const double a = halfHandleWidth();
    const double markerHeight = tabMarkerHeight();
    const double top = box.origin.y - markerHeight;
    const double bottom = box.origin.y - kTabMarkerLineFactor * a;
    // The width is held at 0 for a box narrower than the two insets together, 10.
    BezierPath strip = BezierPath::withRect(
        {box.origin.x + kTabStripInset, top, std::max(0.0, box.size.width - 2 * kTabStripInset), bottom - top});
    context->setFillColor(documentServices().theme.color(enabled ? kTabStripEnabledColor : kTabStripDisabledColor, true));
    context->fillPath(strip);
    strip.setLineWidth(kTabMarkerLineFactor * a);
    context->setStrokeColor(editor->borderColor());
    context->strokePath(strip);
    const std::optional<CLVTabs> tabs = graphicTabs();
    if (!tabs || !tabs->stopsTab())
        return;
    // Ending the loop at the first stop past the edge relies on the stops being in ascending
    // order.
    for (const CLVTabStop &stop : *tabs->stopsTab()) {
        const Point tip{box.origin.x + stop.positionTabStop(), box.origin.y};
        // Stops past the box's right edge are not drawn, nor any after them.
        if (tip.x >= box.maxX())
            break;
        drawTabMarkerAtPosition(tip, markerHeight, enabled);
    }
}

// Answers true when the click is used up here: it changed the stops, hit a marker or fell on a
// disabled strip. False leaves it to the caller: the point is outside the strip or between markers
// without Command, or there is no record. A drag can start only from a filled `grab`, not from
// true alone.
bool CLVTextArea::checkTabAdjustAtPoint(Point point, std::uint64_t modifierFlags, bool mouseUp,
                                        std::optional<TabMarkerGrab> *grab)
{
    // Cleared before any return, so that a grab from an earlier click cannot survive this one.
    if (grab)
        grab->reset();
    if (!rectContainsPoint(tabMarkersRect(), point))
        return false;
    if (!tabMarkersEnabled())
        return true;
    std::optional<CLVTabs> tabs = graphicTabs();
    if (!tabs)
        return false;
    const Rect box = hiddenBounds();
    const double markerHeight = tabMarkerHeight();
    // A record without a list counts as having no stops, so a Command click can add its first one.
    // These are copies: an edit reaches the area through setGraphicTabs below.
    std::vector<CLVTabStop> stops = tabs->stopsTab().value_or(std::vector<CLVTabStop>{});
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!rectContainsPoint(tabMarkerHitRect(box, stops[i].positionTabStop(), markerHeight), point))
            continue;
        if (modifierFlags & kCommandKeyModifierFlag) {
            stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
            tabs->setStopsTab(stops);
            setGraphicTabs(*tabs);
            return true;
        }
        // The grab keeps the stop's index and position and the box as they are now, for
        // dragTabStop. A mouse-up on a marker still answers true but hands out no grab.
        if (!mouseUp && grab)
            *grab = TabMarkerGrab{i, stops[i].positionTabStop(), box};
        return true;
    }
    if (!(modifierFlags & kCommandKeyModifierFlag))
        return false;
    // A new stop where no marker lies, a copy of the next stop to its right (or the last one).
    const double v = point.x - box.origin.x;
    // With stops at 50 and 100, a click at 70 finds the one at 100; its copy gets position 70 and
    // goes in before it, which keeps the list ascending. Past the last stop `next` is the end, so
    // the new stop is appended.
    auto next = std::find_if(stops.begin(), stops.end(), [v](const CLVTabStop &stop) { return stop.positionTabStop() > v; });
    CLVTabStop added = next != stops.end() ? *next : (stops.empty() ? CLVTabStop() : stops.back());
    added.setPositionTabStop(v);
    stops.insert(next, added);
    tabs->setStopsTab(stops);
    setGraphicTabs(*tabs);
    return true;
}

// `x` is measured from the box's left edge, as the positions are. The grab starts with the stop's
// own position as `last`, so from 100 a first drag to 101 does nothing, while one to 101.5 counts.
bool CLVTextArea::dragTabStop(TabMarkerGrab &grab, double x, bool moveLater)
{
    if (std::fabs(x - grab.last) <= kTabDragDeadZone)
        return false;
    std::optional<CLVTabs> tabs = graphicTabs();
    if (!tabs || !tabs->stopsTab() || grab.stop >= tabs->stopsTab()->size())
        return false;
    std::vector<CLVTabStop> stops = *tabs->stopsTab();
    std::vector<double> positions;
    for (const CLVTabStop &stop : stops)
        positions.push_back(stop.positionTabStop());
    positions = tabPositionsAfterDrag(positions, grab.stop, x, moveLater, grab.box.size.width);
    for (std::size_t k = 0; k < stops.size(); ++k)
        stops[k].setPositionTabStop(positions[k]);
    tabs->setStopsTab(stops);
    setGraphicTabs(*tabs);
    // This keeps the pointer's place, not the limited position: with the stop held at 145 and the
    // pointer at 160, the next step must leave 160 by more than 1 to count.
    grab.last = x;
    return true;
}

namespace {

// Applies a change to a copy of the stop at the index of the area's current record; nothing when
// the index lies outside the stops.
void changeTabStopOfArea(CLVTextArea &area, std::size_t stopIndex, const std::function<void(CLVTabStop &)> &change)
{
    std::optional<CLVTabs> current = area.graphicTabs();
    if (!current || !current->stopsTab() || stopIndex >= current->stopsTab()->size())
        return;
    change((*current->stopsTab())[stopIndex]);
    // Runs even when `change` altered nothing, as when None is chosen for a stop without a leader.
    area.setGraphicTabs(*current);
}

// A menu item whose action reaches the area, if it still exists.
EditTextMenuItem tabMarkerMenuItem(const std::weak_ptr<CLVGraphic> &weak, const QString &title, bool checked,
                             std::function<void(CLVTextArea &)> action)
{
    EditTextMenuItem item{title, [weak, action = std::move(action)] {
                              // The item holds only a weak reference, so it does not prolong the
                              // area's life; the locked pointer keeps the area alive until the
                              // action has returned.
                              const std::shared_ptr<CLVGraphic> graphic = weak.lock();
                              if (auto *area = graphicOfKind<CLVTextArea>(graphic.get()))
                                  action(*area);
                          }};
    item.checked = checked;
    return item;
}

} // namespace

// Builds the menu for the first marker under the point, the same one checkTabAdjustAtPoint would
// pick, and answers an empty list when there is none.
std::vector<EditTextMenuItem> CLVTextArea::tabsContextualMenu(Point point,
                                                            const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashes)
{
    std::vector<EditTextMenuItem> items;
    const std::optional<CLVTabs> tabs = graphicTabs();
    if (!tabs || !tabs->stopsTab())
        return items;
    const Rect box = hiddenBounds();
    const double markerHeight = tabMarkerHeight();
    const std::vector<CLVTabStop> &stops = *tabs->stopsTab();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!rectContainsPoint(tabMarkerHitRect(box, stops[i].positionTabStop(), markerHeight), point))
            continue;
        const std::weak_ptr<CLVGraphic> weak = weak_from_this();
        for (const QString &name : CLVTabStop::typeTabStopNameStrings()) {
            const std::uint64_t type = CLVTabStop::typeTabStopFromString(name, true);
            items.push_back(tabMarkerMenuItem(weak, name, type == stops[i].typeTabStop(), [i, type](CLVTextArea &area) {
                // The action captures the index, not the stop, and changeTabStopOfArea looks it up
                // in the record current when the item is chosen.
                changeTabStopOfArea(area, i, [type](CLVTabStop &stop) { stop.setTypeTabStop(type); });
            }));
        }
        items.push_back(EditTextMenuItem::makeSeparator());
        EditTextMenuItem leader{clvLocalizedString(QStringLiteral("Leader")), {}};
        leader.submenu = namedLeaderMenu(stops[i].leaderTabStop(), i, namedDashes);
        items.push_back(std::move(leader));
        break;
    }
    return items;
}

std::vector<EditTextMenuItem> CLVTextArea::namedLeaderMenu(const std::optional<CLVTabLeader> &leader, std::size_t stopIndex,
                                                          const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashes)
{
    const std::weak_ptr<CLVGraphic> weak = weak_from_this();
    // The checks of the three groups exclude each other: None needs this false, a plain type needs
    // it true and no dash pattern, a named dash needs it true and a pattern. Testing it first also
    // keeps an empty `leader` from being dereferenced.
    const bool on = leader && leader->onLeader();
    const auto plainOfType = [&](std::int32_t type) { return on && leader->typeLeader() == type && !leader->dashPatternLeader(); };
    std::vector<EditTextMenuItem> items;
    items.push_back(tabMarkerMenuItem(weak, clvLocalizedString(QStringLiteral("None")), !on,
                                [stopIndex](CLVTextArea &area) { area.tabNoneLeaderAction(stopIndex); }));
    items.push_back(EditTextMenuItem::makeSeparator());
    for (const std::int32_t type : {std::int32_t(kTabLeaderSolid), std::int32_t(kTabLeaderDots)}) {
        items.push_back(tabMarkerMenuItem(weak, CLVTabLeader::nameFromTypeLeader(type), plainOfType(type),
                                    [stopIndex, type](CLVTextArea &area) { area.tabTypeLeaderAction(stopIndex, type); }));
    }
    items.push_back(EditTextMenuItem::makeSeparator());
    // Every picture is drawn at one scale, so that the longest pattern fills one picture width.
    double longestPattern = 0;
    for (const std::shared_ptr<const CLVDashPattern> &pattern : namedDashes) {
        if (pattern && !pattern->nameDash().isEmpty())
            longestPattern = std::max(longestPattern, pattern->totalDashLength());
    }
    // If the picture width were 60 and the longest pattern 30, the factor would be 2 and lengths
    // 4, 2 would be drawn as 8, 4. The fallback of 1 avoids dividing by zero.
    const double pictureScale = longestPattern > 0 ? double(kLeaderDashPictureWidth) / longestPattern : 1;
    for (const std::shared_ptr<const CLVDashPattern> &pattern : namedDashes) {
        if (!pattern || pattern->nameDash().isEmpty())
            continue;
        // The conditional yields a temporary pointer, whose life the const reference extends to
        // the end of this pass.
        const std::shared_ptr<const CLVDashPattern> &current = leader ? leader->dashPatternLeader() : nullptr;
        const bool checked = on && leader->typeLeader() == kTabLeaderSolid && current && current->nameDash() == pattern->nameDash();
        EditTextMenuItem item = tabMarkerMenuItem(weak, pattern->nameDash(), checked,
                                    [stopIndex, pattern](CLVTextArea &area) { area.tabDashLeaderAction(stopIndex, pattern); });
        std::vector<double> lengths;
        if (pattern->dash() && pattern->totalDashLength() > 0) {
            const std::vector<double> &all = pattern->patternDash();
            // A negative count becomes 0 before the cast, which would otherwise make it huge, and
            // a count past the list is cut to its size: -1 gives 0, and 6 for 4 lengths gives 4.
            const std::size_t counted = std::min(all.size(), std::size_t(std::max<Index>(pattern->countDash(), 0)));
            lengths.reserve(counted);
            for (std::size_t i = 0; i < counted; ++i)
                lengths.push_back(all[i] * pictureScale);
        }
        item.dashPicture = std::move(lengths);
        items.push_back(std::move(item));
    }
    return items;
}

// The leader's type is left as it was, and a stop without a leader is not given one.
void CLVTextArea::tabNoneLeaderAction(std::size_t stopIndex)
{
    changeTabStopOfArea(*this, stopIndex, [](CLVTabStop &stop) {
        if (std::optional<CLVTabLeader> &leader = stop.leaderTabStop()) {
            leader->setOnLeader(false);
            leader->setDashPatternLeader(nullptr);
        }
    });
}

void CLVTextArea::tabTypeLeaderAction(std::size_t stopIndex, std::int32_t leaderType)
{
    changeTabStopOfArea(*this, stopIndex, [leaderType](CLVTabStop &stop) {
        std::optional<CLVTabLeader> &leader = stop.leaderTabStop();
        if (!leader)
            leader.emplace();
        leader->setTypeLeader(leaderType);
        leader->setOnLeader(true);
        // A pattern left here would keep the plain item unchecked in namedLeaderMenu.
        leader->setDashPatternLeader(nullptr);
    });
}

void CLVTextArea::tabDashLeaderAction(std::size_t stopIndex, std::shared_ptr<const CLVDashPattern> pattern)
{
    // Without a pattern the steps below would turn on a plain solid leader.
    if (!pattern)
        return;
    // Capturing by reference holds because changeTabStopOfArea calls the change before it returns.
    changeTabStopOfArea(*this, stopIndex, [&pattern](CLVTabStop &stop) {
        std::optional<CLVTabLeader> &leader = stop.leaderTabStop();
        if (!leader)
            leader.emplace();
        leader->setTypeLeader(kTabLeaderSolid);
        leader->setOnLeader(true);
        leader->setDashPatternLeader(pattern);
    });
}

} // namespace velloran
