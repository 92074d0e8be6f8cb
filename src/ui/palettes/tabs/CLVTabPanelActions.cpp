// The tabs palette's actions: each edits a copy of the shown tab set and hands it to applyTab,
// naming the undo step that the text areas' tab setter records.
#include "ui/palettes/tabs/CLVTabPanel.h"

#include "ui/palettes/paragraph/TextFormAppSettings.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVMutableArrow.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PanelSync.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A weight below this is taken as the thin default of a fifth of a point.
constexpr double kTabLeaderWeightFloor = 0.02;
constexpr double kTabLeaderWeightForTooThin = 0.2;
// Where addTab puts the stop, in points, when the set has none to measure from; later stops are
// spaced by the set's default tab length instead.
constexpr double kTabFirstStopDefault = 36;

// A table cell's text as the number fields read it.
class CellTextEntry final : public NumericEntryControl {
public:
    // Holds its own copy of the cell's text, so whatever the number parsing writes back through
    // setStringValue stays in this object and never reaches the table.
    explicit CellTextEntry(QString text) : text_(std::move(text)) {}
    [[nodiscard]] std::optional<QString> entryText() const override { return text_; }
    [[nodiscard]] bool isTextField() const override { return true; }
    void setStringValue(const QString &text) override { text_ = text; }

private:
    QString text_;
};

// Wraps the text as an entry control so that a typed cell goes through the same
// doubleValueOfControl as a number field. The result is still in the palette's units; callers
// convert it with scaleFromTargetUnits.
double numberOfCellText(const QString &text)
{
    const CellTextEntry entry(text);
    return doubleValueOfControl(&entry);
}

// Every stop from the index on moves by the distance, so the widths after it are kept.
void moveStopsFrom(std::vector<CLVTabStop> &stops, std::size_t from, double distance)
{
    // A from at or past the end moves nothing, and a negative distance moves the stops left.
    // Callers work out the distance from a position already held to the minimum gap, which keeps
    // the stops in ascending order.
    for (std::size_t i = from; i < stops.size(); ++i)
        stops[i].setPositionTabStop(stops[i].positionTabStop() + distance);
}

// A mutable copy of the leader's arrow (or the shared default) with heads at the chosen ends,
// drawn once per leader and with no custom shapes.
std::shared_ptr<const CLVArrow> arrowWithEnds(const CLVTabLeader &leader, bool front, bool back)
{
    // The changes go into a local copy, because the leader's arrow is a shared const object that
    // other leaders may hold, and the default is shared by all. Form and pitch are carried over
    // from the arrow copied.
    CLVMutableArrow arrow(leader.arrowLeader() ? *leader.arrowLeader() : *CLVArrow::sharedDefaultDefault());
    arrow.setArrowAtFrontEnd(front);
    arrow.setArrowAtBackEnd(back);
    arrow.setArrowForEachSegment(false);
    arrow.setAlongArrowShape(std::nullopt);
    arrow.setStartArrowShape(std::nullopt);
    arrow.setEndArrowShape(std::nullopt);
    return std::make_shared<const CLVArrow>(arrow);
}

} // namespace

void CLVTabPanel::nameStep(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

void CLVTabPanel::postColorSpaceChange()
{
    // Posted with the inspected document as its object. Callers that also change tabs post it
    // after the change has been applied, so observers find the new colours in place.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             inspectingDocument().get());
}

void CLVTabPanel::rememberSelection(const CLVTabs &tabs)
{
    // The owner is held weakly, so remembering a selection doesn't keep a deleted text area alive.
    // The stop count is stored beside the rows because row numbers mean nothing once the number of
    // stops differs.
    selectionOwner_ = leadTextArea();
    ownerSelection_ = tabs.selectedTabIndices();
    selectionStopCount_ = tabs.stopsTab() ? tabs.stopsTab()->size() : 0;
}

// Writes the whole set, not just the edited part, so every processed text area ends up with the
// same stops even if they differed before. With no text area the set goes into the default for new
// text.
void CLVTabPanel::applyTab(const CLVTabs &tabs)
{
    const std::vector<std::shared_ptr<CLVTextArea>> areas = tabTextAreasForProcessing();
    if (areas.empty()) {
        copyTabsSettings(userDefaultTabs(), tabs);
    } else {
        // The text area's tab setter records the undo; the palette only says what changed.
        for (const std::shared_ptr<CLVTextArea> &area : areas) {
            // The setter must sit between willChange and didChangeAttribute, and the bounds are
            // invalidated after the new tabs are in, since moved stops can change the extent of
            // the text. Each area gets its own copy of the set.
            area->willChange();
            area->setGraphicTabs(CLVTabs(tabs));
            area->invalidateBounds();
            area->didChangeAttribute();
        }
        panelTarget_ = tabs;
        rememberSelection(tabs);
    }
    // The palette can be driven before its window is loaded; there are no controls to refresh
    // then.
    if (windowHasLoaded())
        requestSync();
}

// The change works on a copy, so panelTarget_ stays as shown until applyTab takes over the result.
// The step is named last, after the text areas' setter has recorded something to name. Callbacks
// may rely on checks made against panelTarget_ just before, because the copy holds the same stops.
void CLVTabPanel::changeTabs(const char *undoName, const std::function<void(CLVTabs &)> &change)
{
    CLVTabs tabs = panelTarget_;
    change(tabs);
    applyTab(tabs);
    nameStep(undoName);
}

void CLVTabPanel::changeLeaders(const char *undoName, bool postColorSpace, const std::function<void(CLVTabLeader &)> &change)
{
    // The rows are read from the table before anything is applied, so a refresh caused by the
    // change can't alter which stops are edited.
    const std::set<Index> rows = selectedRows();
    changeTabs(undoName, [&](CLVTabs &tabs) {
        std::optional<std::vector<CLVTabStop>> &stops = tabs.stopsTab();
        if (!stops)
            return;
        for (Index row : rows) {
            // The rows come from the table and the stops from the set, so a row beyond the set is
            // skipped, not trusted. Stops without a leader are passed over; only
            // leaderTabStopPopupAction creates one.
            if (row >= 0 && std::size_t(row) < stops->size()) {
                if (std::optional<CLVTabLeader> &leader = (*stops)[std::size_t(row)].leaderTabStop())
                    change(*leader);
            }
        }
    });
    if (postColorSpace)
        postColorSpaceChange();
}

// Moves the stop in the row and all stops after it by the same distance. With stops at 36, 72 and
// 108 points, setting row 1 to 80 gives a distance of 8 and leaves 36, 80 and 116.
void CLVTabPanel::updatePosition(const QString &value, int row)
{
    const std::optional<std::vector<CLVTabStop>> &current = panelTarget_.stopsTab();
    if (!current || row < 0 || std::size_t(row) >= current->size())
        return;
    double position = std::max(0.0, scaleFromTargetUnits(numberOfCellText(value)));
    // The first stop must be at least twice the minimum from the start; any other must be the
    // minimum past its predecessor. A negative entry has already become 0, so it beeps and lands
    // on this limit like any value that is too small.
    const double limit = row == 0 ? 2 * CLVTabs::minTabAllowed()
                                  : (*current)[std::size_t(row) - 1].positionTabStop() + CLVTabs::minTabAllowed();
    if (position < limit) {
        beep();
        position = limit;
    }
    changeTabs("Change Tab Length", [row, position](CLVTabs &tabs) {
        std::vector<CLVTabStop> &stops = *tabs.stopsTab();
        moveStopsFrom(stops, std::size_t(row), position - stops[std::size_t(row)].positionTabStop());
    });
}

// A width is the distance from the previous stop, so it is turned into a position and the later
// stops follow. With stops at 36, 72 and 108, a width of 50 in row 1 gives 36, 86 and 122.
void CLVTabPanel::updateWidth(const QString &value, int row)
{
    // The first stop has no predecessor, so its width is its position, with that method's larger
    // limit and undo name. This also makes the row - 1 below valid.
    if (row == 0) {
        updatePosition(value, row);
        return;
    }
    double width = scaleFromTargetUnits(numberOfCellText(value));
    if (width < CLVTabs::minTabAllowed()) {
        beep();
        width = CLVTabs::minTabAllowed();
    }
    const std::optional<std::vector<CLVTabStop>> &current = panelTarget_.stopsTab();
    if (!current || row < 0 || std::size_t(row) >= current->size())
        return;
    changeTabs("Change Tab Width", [row, width](CLVTabs &tabs) {
        std::vector<CLVTabStop> &stops = *tabs.stopsTab();
        const double position = stops[std::size_t(row) - 1].positionTabStop() + width;
        moveStopsFrom(stops, std::size_t(row), position - stops[std::size_t(row)].positionTabStop());
    });
}

void CLVTabPanel::defaultLengthTabAction()
{
    // A minus sign is dropped, so -36 is taken as 36. The stops themselves don't move; the length
    // matters here as the spacing addTab uses.
    const double length = std::fabs(scaleFromTargetUnits(doubleValueOfLineEdit(defaultLengthTabTextField())));
    changeTabs("Change Tabs", [length](CLVTabs &tabs) { tabs.setDefaultLengthTab(length); });
}

void CLVTabPanel::typeTabStopPopupAction()
{
    // The alignment is found from the item's title, not its index, so reordering the items is
    // harmless but their titles must be ones typeTabStopFromString knows.
    const std::uint64_t type = CLVTabStop::typeTabStopFromString(typeTabStopPopUp()->currentText(), true);
    const std::set<Index> rows = selectedRows();
    changeTabs("Change Tab Align", [&](CLVTabs &tabs) {
        if (!tabs.stopsTab())
            return;
        for (Index row : rows) {
            if (row >= 0 && std::size_t(row) < tabs.stopsTab()->size())
                (*tabs.stopsTab())[std::size_t(row)].setTypeTabStop(type);
        }
    });
}

// Uses changeTabs, not changeLeaders, because picking a leader must also create one on stops that
// have none. The none item is told by its index, a named dash by its tag of 0, and any other tag
// is itself the leader type.
void CLVTabPanel::leaderTabStopPopupAction()
{
    QComboBox *popup = leaderTabStopPopUp();
    const int index = popup->currentIndex();
    const int tag = popupItemTag(popup, index);
    std::shared_ptr<const CLVDashPattern> pattern;
    if (index != noneLeaderMenuIndex() && tag == kTabLeaderNamedDashTag) {
        const QString name = popup->itemText(index);
        // Named patterns are matched by title and the first match wins. If no pattern has the
        // name, pattern stays null and the leaders below are left as they are.
        for (const auto &named : namedDashPatterns()) {
            if (named && named->nameDash() == name) {
                pattern = named;
                break;
            }
        }
    }
    const std::set<Index> rows = selectedRows();
    const bool none = index == noneLeaderMenuIndex();
    changeTabs("Change Tab Leader", [&](CLVTabs &tabs) {
        if (!tabs.stopsTab())
            return;
        for (Index row : rows) {
            if (row < 0 || std::size_t(row) >= tabs.stopsTab()->size())
                continue;
            std::optional<CLVTabLeader> &leader = (*tabs.stopsTab())[std::size_t(row)].leaderTabStop();
            if (none) {
                // The leader is switched off but not removed, so its colours, arrow, shift and
                // weight are there again when a leader is next chosen.
                if (leader) {
                    leader->setOnLeader(false);
                    leader->setDashPatternLeader(nullptr);
                }
            } else if (tag != kTabLeaderNamedDashTag) {
                if (!leader)
                    leader = CLVTabLeader();
                leader->setOnLeader(true);
                // A leader draws either by type or by dash pattern, so an earlier named pattern is
                // cleared when a plain type is picked.
                leader->setDashPatternLeader(nullptr);
                leader->setTypeLeader(tag);
            } else if (pattern) {
                if (!leader)
                    leader = CLVTabLeader();
                leader->setOnLeader(true);
                leader->setDashPatternLeader(pattern);
            }
        }
    });
}

// Adds a stop one default length after the last selected stop, or after the final stop when
// nothing or the final row is selected, and leaves the new stop as the only one selected.
void CLVTabPanel::addTab()
{
    const std::set<Index> rows = selectedRows();
    changeTabs("Add Tab", [&rows](CLVTabs &tabs) {
        std::optional<std::vector<CLVTabStop>> &stops = tabs.stopsTab();
        const double length = tabs.defaultLengthTab();
        CLVTabStop stop;
        Index at = 0;
        if (!stops || stops->empty()) {
            stop.setPositionTabStop(kTabFirstStopDefault);
            stops = std::vector<CLVTabStop>{stop};
        } else if (rows.empty() || std::size_t(*rows.rbegin()) + 1 >= stops->size()) {
            stop.setPositionTabStop(stops->back().positionTabStop() + length);
            stops->push_back(stop);
            at = Index(stops->size()) - 1;
        } else {
            const std::size_t last = std::size_t(*rows.rbegin());
            stop.setPositionTabStop((*stops)[last].positionTabStop() + length);
            // The later stops move before the insertion, while last + 1 still means the old next
            // stop, so the new one isn't shifted too. With stops at 36, 72 and 108, a length of 36
            // and row 0 selected, the result is 36, 72, 108 and 144 with row 1 new.
            moveStopsFrom(*stops, last + 1, length);
            stops->insert(stops->begin() + std::ptrdiff_t(last) + 1, stop);
            at = Index(last) + 1;
        }
        tabs.setSelectedTabIndices(std::set<Index>{at});
    });
}

void CLVTabPanel::removeTab()
{
    const std::set<Index> rows = selectedRows();
    const std::optional<std::vector<CLVTabStop>> &current = panelTarget_.stopsTab();
    // A selection that covers every stop is refused, so removal never empties the set.
    if (rows.empty() || !current || rows.size() >= current->size())
        return;
    changeTabs("Remove Tab", [&rows](CLVTabs &tabs) {
        std::vector<CLVTabStop> &stops = *tabs.stopsTab();
        // Erased from the highest row down, because each erase renumbers the stops after it: for
        // rows 0 and 2, erasing 0 first would make 2 mean the old row 3. The stops left keep their
        // positions.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (*row >= 0 && std::size_t(*row) < stops.size())
                stops.erase(stops.begin() + std::ptrdiff_t(*row));
        }
        // The old indices would now point at other stops, so the selection is dropped.
        tabs.setSelectedTabIndices(std::nullopt);
    });
}

void CLVTabPanel::shiftLeaderTabAction(double value)
{
    // The slider works in percent and the leader in fractions: 50 is stored as 0.5.
    changeLeaders("Change Tab Shift", false, [value](CLVTabLeader &leader) { leader.setShiftLeader(value * 0.01); });
    syncManager().flush();
}

void CLVTabPanel::weightLeaderTabAction(double value)
{
    // Hundredths of a point: 100 gives 1 and 2 gives 0.02, which is kept, while 1 gives 0.01 and
    // so becomes 0.2. Zero and negative values also become 0.2.
    double weight = value * 0.01;
    if (weight < kTabLeaderWeightFloor)
        weight = kTabLeaderWeightForTooThin;
    changeLeaders("Change Tab Weight", false, [weight](CLVTabLeader &leader) { leader.setWeightLeader(weight); });
    syncManager().flush();
}

void CLVTabPanel::colorFromTextTabAction()
{
    const bool on = colorFromTextCheckbox()->isChecked();
    const std::optional<Color> well = colorLeaderColorWell()->color();
    changeLeaders("Change Tab Color", true, [on, well](CLVTabLeader &leader) {
        // A leader with no colour of its own takes the well's colour first, so it has one to use
        // when the text's colour is turned off.
        if (!leader.colorLeader())
            leader.setColorLeader(well);
        leader.setColorFromTextLeader(on);
    });
}

void CLVTabPanel::colorLeaderTabAction()
{
    // While sync is held off, a colour arriving in the well is not a user's edit and must not
    // become an undo step.
    if (holdoffSync())
        return;
    const std::optional<Color> well = colorLeaderColorWell()->color();
    changeLeaders("Change Leader Color", true, [well](CLVTabLeader &leader) { leader.setColorLeader(well); });
}

void CLVTabPanel::useAlternateColorTabAction()
{
    const bool on = useAlternateColorCheckbox()->isChecked();
    const std::optional<Color> well = alternateColorColorWell()->color();
    changeLeaders("Change Use Alternate Colors", true, [on, well](CLVTabLeader &leader) {
        // As with the leader colour, a missing alternate colour is filled from the well and an
        // existing one is kept.
        if (!leader.alternateColorLeader())
            leader.setAlternateColorLeader(well);
        leader.setUseAlternateColorLeader(on);
    });
}

void CLVTabPanel::alternateColorTabAction()
{
    if (holdoffSync()) {
        postColorSpaceChange();
        return;
    }
    const std::optional<Color> well = alternateColorColorWell()->color();
    changeLeaders("Change Alternate Color", true, [well](CLVTabLeader &leader) { leader.setAlternateColorLeader(well); });
}

void CLVTabPanel::arrowPopupAction(int index)
{
    QComboBox *popup = arrowTabStopPopUp();
    // Only items that do something carry a kind in this role; the others give an invalid value and
    // are ignored.
    const QVariant kindData = popup->itemData(index, Qt::UserRole + 1);
    if (!kindData.isValid())
        return;
    const ArrowItem kind = ArrowItem(kindData.toInt());
    const bool endsItem = kind == ArrowItem::None || kind == ArrowItem::Start || kind == ArrowItem::End
                          || kind == ArrowItem::Both;
    if (holdoffSync()) {
        if (endsItem)
            postColorSpaceChange();
        return;
    }
    switch (kind) {
    case ArrowItem::None:
        // Puts the shared default in place of the whole arrow, so the form and pitch chosen
        // earlier are lost, whereas the three cases below build on the arrow the leader already
        // has.
        changeLeaders("Change No Tab Arrows", true,
                      [](CLVTabLeader &leader) { leader.setArrowLeader(CLVArrow::sharedDefaultDefault()); });
        break;
    case ArrowItem::Start:
        changeLeaders("Change Tab Start Arrow", true,
                      [](CLVTabLeader &leader) { leader.setArrowLeader(arrowWithEnds(leader, true, false)); });
        break;
    case ArrowItem::End:
        changeLeaders("Change Tab End Arrow", true,
                      [](CLVTabLeader &leader) { leader.setArrowLeader(arrowWithEnds(leader, false, true)); });
        break;
    case ArrowItem::Both:
        changeLeaders("Change Tab Arrows", true,
                      [](CLVTabLeader &leader) { leader.setArrowLeader(arrowWithEnds(leader, true, true)); });
        break;
    case ArrowItem::Form: {
        // An unknown title gives the first form.
        const std::int32_t form = CLVArrow::arrowFormFromString(popup->itemText(index), true);
        changeLeaders("Change Tab Arrow Style", false, [form](CLVTabLeader &leader) {
            std::shared_ptr<const CLVArrow> base =
                leader.arrowLeader() ? leader.arrowLeader() : arrowWithEnds(leader, false, true);
            CLVMutableArrow arrow(*base);
            arrow.setArrowForm(form);
            // An arrow with no heads would hide the newly chosen form, so it gets one at the back
            // end. Heads already present are left where they are.
            if (!arrow.arrowAtFrontEnd() && !arrow.arrowAtBackEnd())
                arrow.setArrowAtBackEnd(true);
            leader.setArrowLeader(std::make_shared<const CLVArrow>(arrow));
        });
        break;
    }
    case ArrowItem::Bigger:
        changeLeaders("Bigger Tab Arrow", false, [](CLVTabLeader &leader) {
            // Closes a fifth of the gap to 1, so 0.5 becomes 0.6 and repeated use never passes 1.
            // Smaller takes a fifth off the value, so it isn't an exact inverse: 0.6 goes to 0.48.
            leader.setArrowHeightFractLeader(1 - 0.8 * (1 - leader.arrowHeightFractLeader()));
        });
        break;
    case ArrowItem::Smaller:
        changeLeaders("Smaller Tab Arrow", false,
                      [](CLVTabLeader &leader) { leader.setArrowHeightFractLeader(0.8 * leader.arrowHeightFractLeader()); });
        break;
    case ArrowItem::Fatter:
    case ArrowItem::Thinner: {
        const bool fatter = kind == ArrowItem::Fatter;
        changeLeaders(fatter ? "Fatter Tab Arrow" : "Thinner Tab Arrow", false, [fatter](CLVTabLeader &leader) {
            CLVMutableArrow arrow(leader.arrowLeader() ? *leader.arrowLeader() : *CLVArrow::sharedDefaultDefault());
            const double pitch = arrow.arrowPitchInDegrees();
            // Fatter moves the pitch 15 percent of the way towards 90 degrees and Thinner the same
            // share towards 180, so neither limit is crossed: 150 becomes 141 or 154.5.
            arrow.setArrowPitchInDegrees(fatter ? 90 + 0.85 * (pitch - 90) : 180 - 0.85 * (180 - pitch));
            leader.setArrowLeader(std::make_shared<const CLVArrow>(arrow));
        });
        break;
    }
    }
}

void CLVTabPanel::tabsOnScreenAction()
{
    const bool on = tabsOnScreenCheckbox()->isChecked();
    const std::vector<std::shared_ptr<CLVTextArea>> areas = tabTextAreasForProcessing();
    TextFormAppSettings &settings = textFormAppSettingsFor(*this);
    if (areas.empty()) {
        settings.setTabsOnScreen(on);
    } else {
        // Showing the markers changes how the text is edited, not the drawing: no undo step.
        for (const std::shared_ptr<CLVTextArea> &area : areas) {
            area->willChange();
            area->setTabsOnScreen(on);
            area->didChangeAttribute();
        }
    }
    // The application's state is recorded in both cases, even when only the selected text areas
    // were switched.
    settings.recordAppStateString(on ? QStringLiteral("YES") : QStringLiteral("NO"),
                                  QString::fromLatin1(kAppTabsOnScreenStateKey));
    requestSync();
}

void CLVTabPanel::changedSelection()
{
    if (holdoffSync())
        return;
    const std::set<Index> rows = selectedRows();
    // No selected rows is stored as no selection at all, not as an empty set.
    std::optional<std::set<Index>> selection = rows.empty() ? std::nullopt : std::optional<std::set<Index>>(rows);
    // Kept in the shown set so that the next edit's copy carries the selection along. Selecting
    // rows changes no text area and makes no undo step.
    panelTarget_.setSelectedTabIndices(selection);
    if (leadTextArea())
        rememberSelection(panelTarget_);
    else
        userDefaultTabs().setSelectedTabIndices(selection);
    requestSync();
}

} // namespace velloran
