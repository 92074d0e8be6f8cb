// The hatch palette's family dashes: the host of the dash editing and the dash editor, the two
// dash pop-ups and their actions, and saving or removing named dash patterns.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dashes/DashNamePopup.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/hatch/HatchPopupItems.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QPalette>

#include <cmath>

namespace velloran {

namespace {

// What a dash pop-up item does, kept as the item's data.
enum class HatchDashItem { None = 1, InHatch, Named, Save, Remove };
constexpr int kHatchDashItemRole = Qt::UserRole + 1;
constexpr int kHatchDashTagRole = Qt::UserRole + 2;
// A chosen pattern keeps the inspected phase when the two differ by more than this.
constexpr double kHatchDashPhaseKept = 0.0001;
// Named-pattern menu items of other menus carry this plus the pattern's index.
constexpr Index kHatchNamedDashTagBase = 1000;

// The new row is at count() - 1 because addItem appends. The role tells dashItemAction what to do
// and the tag says which list entry to use; items that need no entry keep kNotFound.
void addHatchDashItem(QComboBox *popup, const QString &title, HatchDashItem role, Index tag = kNotFound,
                      const QIcon &icon = {})
{
    popup->addItem(icon, title);
    popup->setItemData(popup->count() - 1, int(role), kHatchDashItemRole);
    popup->setItemData(popup->count() - 1, qlonglong(tag), kHatchDashTagRole);
}

} // namespace

// Gives the dash pattern of the inspected family in the shown hatch, or null when the hatch is off
// or has no families. Callers must take null as nothing to edit.
std::shared_ptr<const CLVDashPattern> CLVHatchPanel::dashPanelTarget() const
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    if (!hatch->onHatch() || hatch->pathsHatch().empty())
        return nullptr;
    // The inspected family is remembered per hatch object. A negative answer, or an index past the
    // last family, falls back to the first: index 5 in a hatch of 3 families becomes 0. syncPanel
    // applies the same rule, so display and editing agree on the family.
    Index inspected = inspectedPaths_.indexOf(hatch.get());
    if (inspected < 0 || inspected >= Index(hatch->pathsHatch().size()))
        inspected = 0;
    return hatch->pathsHatch()[std::size_t(inspected)]->dashPatternHatchPath();
}

// The undo name is given only when changeInspectedPath reports a change. Actions that want a
// different name call nameHatchAction again afterwards, so that call must stay after this one.
void CLVHatchPanel::applyDashPattern(const std::shared_ptr<const CLVDashPattern> &pattern)
{
    if (!pattern)
        return;
    if (changeInspectedPath([&pattern](CLVMutableHatchPath &path) { path.setDashPatternHatchPath(pattern); }))
        nameHatchAction("Drop Hatch Dash");
}

void CLVHatchPanel::pasteDashesDict(const PlistDictionary &dictionary)
{
    applyDashPattern(std::make_shared<const CLVDashPattern>(dictionary));
}

QString CLVHatchPanel::stringDashes(const CLVDashPattern &pattern) const
{
    return hatchDashValueText(pattern, [this](double points) { return formattedTargetLength(points); });
}

// --- the pop-ups ---------------------------------------------------------------------------------------------

void CLVHatchPanel::addNamedDashesToPopup(QComboBox *popup)
{
    const DashPatternList &named = namedDashPatterns();
    if (named.empty())
        return;
    // The samples share the longest pattern's length as their reference, so this loop has to
    // finish before the first image is made.
    double longest = 0;
    for (const auto &pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    const QColor ink = QApplication::palette().color(QPalette::Text);
    for (std::size_t i = 0; i < named.size(); ++i) {
        const QImage sample = dashPatternSampleImage(*named[i], longest, ink);
        // A pattern without its own name takes the one at the same index in namedDashNames().
        // value() yields an empty string, not a failure, when that list is shorter.
        const QString name = clvLocalizedString(named[i]->nameDash().isEmpty() ? namedDashNames().value(qsizetype(i)) : named[i]->nameDash());
        addHatchDashItem(popup, name, HatchDashItem::Named, Index(i), sample.isNull() ? QIcon() : QIcon(QPixmap::fromImage(sample)));
        // The pattern that already matches the inspected family cannot be chosen again. Both
        // builders therefore set matchingInspectingDashNameIndex_ before they call this method.
        enableHatchPopupItem(popup, popup->count() - 1, Index(i) != matchingInspectingDashNameIndex_);
    }
}

void CLVHatchPanel::buildDashNameDashPopup(const HatchPaths &paths, Index inspected)
{
    // The named list must be loaded before the entries are built, since the inspected dash is
    // matched against it.
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    const HatchDashPopupEntries built = hatchDashTabEntries(paths, inspected, namedDashPatterns());
    dashPatternsInHatch_ = built.entries;
    matchingInspectingDashNameIndex_ = built.matchingNamedIndex;
    // Clearing, adding and selecting rows would otherwise emit index changes as if somebody had
    // made a choice.
    const QSignalBlocker blocker(dashNamePopup_);
    dashNamePopup_->clear();
    addHatchDashItem(dashNamePopup_, clvLocalizedString(QStringLiteral("None")), HatchDashItem::None);
    dashNamePopup_->insertSeparator(dashNamePopup_->count());
    int selected = -1;
    for (std::size_t e = 0; e < dashPatternsInHatch_.size(); ++e) {
        // Unnamed dashes get no row, but the tag stays the index into dashPatternsInHatch_ and not
        // the row order. With entries A, unnamed, B the rows carry tags 0 and 2.
        if (dashPatternsInHatch_[e]->nameDash().isEmpty())
            continue;
        addHatchDashItem(dashNamePopup_, dashPatternsInHatch_[e]->nameDash(), HatchDashItem::InHatch, Index(e));
        if (Index(e) == built.selectedEntry)
            selected = dashNamePopup_->count() - 1;
    }
    if (!dashPatternsInHatch_.empty())
        dashNamePopup_->insertSeparator(dashNamePopup_->count());
    addNamedDashesToPopup(dashNamePopup_);
    dashNamePopup_->insertSeparator(dashNamePopup_->count());
    addHatchDashItem(dashNamePopup_, clvLocalizedString(QStringLiteral("Save")), HatchDashItem::Save);
    // Save and Remove exclude each other: a dash already in the named list can only be removed,
    // one that is not there can only be saved.
    enableHatchPopupItem(dashNamePopup_, dashNamePopup_->count() - 1, matchingInspectingDashNameIndex_ == kNotFound);
    addHatchDashItem(dashNamePopup_, clvLocalizedString(QStringLiteral("Remove")), HatchDashItem::Remove);
    enableHatchPopupItem(dashNamePopup_, dashNamePopup_->count() - 1, matchingInspectingDashNameIndex_ != kNotFound);
    // With no selected entry, row 0 is shown, which is "None".
    dashNamePopup_->setCurrentIndex(selected >= 0 ? selected : 0);
    dashNamePopup_->setEnabled(true);
}

void CLVHatchPanel::buildPathsNameDashPopup(const HatchPaths &paths, Index inspected)
{
    if (!namedDashPatternsLoaded())
        loadNamedDashPatterns();
    const HatchDashPopupEntries built = hatchPathsTabEntries(
        paths, inspected, namedDashPatterns(), [this](const CLVDashPattern &pattern) { return stringDashes(pattern); });
    // Both dash pop-ups share this list and the match index, so tags belong to the pop-up built
    // last. syncPanel builds only the one on the front tab.
    dashPatternsInHatch_ = built.entries;
    matchingInspectingDashNameIndex_ = built.matchingNamedIndex;
    const QSignalBlocker blocker(pathsDashPopup_);
    pathsDashPopup_->clear();
    const QString none = clvLocalizedString(QStringLiteral("None"));
    addHatchDashItem(pathsDashPopup_, none, HatchDashItem::None);
    pathsDashPopup_->insertSeparator(pathsDashPopup_->count());
    // Solid families come first, one "None" each.
    for (Index i = 0; i < built.solidFamilies; ++i)
        addHatchDashItem(pathsDashPopup_, none, HatchDashItem::None);
    int selected = -1;
    for (std::size_t e = 0; e < dashPatternsInHatch_.size(); ++e) {
        // Every entry gets a row here, even one with an empty name, whereas the dash tab skips
        // those.
        addHatchDashItem(pathsDashPopup_, dashPatternsInHatch_[e]->nameDash(), HatchDashItem::InHatch, Index(e));
        if (Index(e) == built.selectedEntry)
            selected = pathsDashPopup_->count() - 1;
    }
    if (!dashPatternsInHatch_.empty())
        pathsDashPopup_->insertSeparator(pathsDashPopup_->count());
    addNamedDashesToPopup(pathsDashPopup_);
    pathsDashPopup_->setCurrentIndex(selected >= 0 ? selected : 0);
    pathsDashPopup_->setEnabled(true);
}

// --- actions -----------------------------------------------------------------------------------------------------

void CLVHatchPanel::dashPopupAction(int item)
{
    dashItemAction(dashNamePopup_, item);
}

void CLVHatchPanel::pathsDashPopupAction(int item)
{
    // The paths tab offers no Save or Remove.
    dashItemAction(pathsDashPopup_, item);
}

// A separator or an invalid row has no role data, so toInt() gives 0. The enumerators start at 1,
// so 0 matches no case and nothing happens.
void CLVHatchPanel::dashItemAction(QComboBox *popup, int item)
{
    const Index tag = popup->itemData(item, kHatchDashTagRole).toLongLong();
    switch (HatchDashItem(popup->itemData(item, kHatchDashItemRole).toInt())) {
    case HatchDashItem::None:
        noneDashHatchAction();
        break;
    case HatchDashItem::InHatch:
        inHatchDashHatchAction(tag);
        break;
    case HatchDashItem::Named:
        namedDashHatchAction(tag);
        break;
    case HatchDashItem::Save:
        saveDashHatchAction();
        break;
    case HatchDashItem::Remove:
        removeDashHatchAction();
        break;
    }
}

void CLVHatchPanel::noneDashHatchAction()
{
    // While syncPanel is filling the controls, changes to them are not edits and must not reach
    // the hatch.
    if (CLVPanel::holdoffSync())
        return;
    const std::shared_ptr<const CLVDashPattern> target = dashPanelTarget();
    if (!target)
        return;
    // Only the on flag is cleared in a copy, so the family keeps its lengths and phase for when
    // dashes are turned on again.
    CLVMutableDashPattern off(*target);
    off.setDash(false);
    applyDashPattern(std::make_shared<const CLVDashPattern>(off));
    nameHatchAction("Hatch Dash Off");
}

void CLVHatchPanel::applyDashFromList(const DashPatternList &list, Index tag)
{
    if (tag < 0 || tag >= Index(list.size()))
        return;
    std::shared_ptr<const CLVDashPattern> chosen = list[std::size_t(tag)];
    // The family keeps where its dashes start.
    if (const std::shared_ptr<const CLVDashPattern> target = dashPanelTarget();
        target && std::fabs(target->phaseDash() - chosen->phaseDash()) > kHatchDashPhaseKept) {
        // The chosen pattern may belong to a shared list, so the phase is changed in a copy. With
        // a family phase of 0.25 and a chosen phase of 0 the copy starts at 0.25; with a
        // difference of 0.00005 the listed object itself is applied.
        CLVMutableDashPattern phased(*chosen);
        phased.setPhaseDash(target->phaseDash());
        chosen = std::make_shared<const CLVDashPattern>(phased);
    }
    applyDashPattern(chosen);
    nameHatchAction(kChangeDashActionName);
}

void CLVHatchPanel::inHatchDashHatchAction(Index tag)
{
    // The temporary copy of the list lives until the call returns, so a rebuild of
    // dashPatternsInHatch_ during the change cannot disturb it.
    applyDashFromList(DashPatternList(dashPatternsInHatch_), tag);
}

void CLVHatchPanel::namedDashHatchAction(Index tag)
{
    applyDashFromList(namedDashPatterns(), tag);
}

void CLVHatchPanel::dashNamedHatchAction(Index tag)
{
    const DashPatternList &named = namedDashPatterns();
    // Tag 1002 means index 2. Tags below the base turn negative and are refused with those past
    // the end.
    const Index index = tag - kHatchNamedDashTagBase;
    if (index < 0 || index >= Index(named.size()))
        return;
    const std::shared_ptr<const CLVDashPattern> pattern = named[std::size_t(index)];
    if (changeInspectedPath([&pattern](CLVMutableHatchPath &path) { path.setDashPatternHatchPath(pattern); }))
        nameHatchAction("Change Dash Path Hatch");
}

void CLVHatchPanel::saveDashHatchAction()
{
    // One sheet, created on first use, serves both named dashes and named hatches.
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    // Must be set before the sheet runs: currentArrowNames and addCurrentArrowShapeWithName read
    // it to tell which list the sheet is working for.
    saveCall_ = HatchSaveCall::NamedDash;
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Dash Name:")));
}

void CLVHatchPanel::removeDashHatchAction()
{
    const Index match = matchingInspectingDashNameIndex_;
    // The match was found at the last sync, so it is checked against the present length of the
    // list before it is used.
    if (match != kNotFound && match >= 0 && match < Index(namedDashNames().size())) {
        (void)removeNamedDashPattern(namedDashNames().at(qsizetype(match)));
        rebuildDashesPalette();
    }
    syncPanel();
}

void CLVHatchPanel::rebuildDashesPalette()
{
    // The dashes palette shares the named list; its menu follows at once when it is open.
    CLVDashesPanel &dashes = CLVDashesPanel::sharedPanelController();
    if (!dashes.windowHasLoaded())
        return;
    dashes.buildNamedDashes();
    if (dashes.isPanelVisible())
        dashes.syncPanel();
}

} // namespace velloran
