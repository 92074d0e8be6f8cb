/*
 * Turns control values into edited copies of the host's dash pattern. Most edits run through
 * editDashTarget, which checks for a sync in progress, copies the target, lets a small function
 * change the copy, applies it and then names the undo step. Lengths alternate dash and space, and
 * countDash counts lengths, not pairs, so pair p has its dash at 2p and its space at 2p + 1. The
 * inspected pair is kept outside the pattern, in the host's InspectedDashIndexes; choosing another
 * one syncs the host without applying a pattern.
 */
#include "ui/palettes/dashes/DashEditing.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"

#include <algorithm>
#include <functional>

namespace velloran {

namespace {

void nameDashEditingAction(DashEditingHost &host, const char *name)
{
    if (UndoManager *undo = host.undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// Copies the target, lets the edit change it (answering false for no change), applies the result.
void editDashTarget(DashEditingHost &host, const char *actionName,
                    const std::function<bool(CLVMutableDashPattern &)> &edit)
{
    if (host.holdoffSync())
        return;
    const std::shared_ptr<const CLVDashPattern> target = host.dashPanelTarget();
    if (!target)
        return;
    CLVMutableDashPattern pattern(*target);
    // An edit that answers false leaves no undo step behind and no name is set.
    if (!edit(pattern))
        return;
    host.applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    nameDashEditingAction(host, actionName);
}

void applyDashValueFromControl(DashEditingHost &host, double length, Index offset, const char *actionName)
{
    if (host.holdoffSync())
        return;
    const std::shared_ptr<const CLVDashPattern> target = host.dashPanelTarget();
    if (!target)
        return;
    const Index stored = Index(target->patternDash().size());
    if (stored == 0)
        return;
    // The remembered pair may lie beyond this pattern's lengths, so it is clamped first. Pair 1
    // with offset 1 gives slot 3; with three lengths stored that slot does not exist, and the
    // check below drops the edit.
    const Index inspected = std::clamp<Index>(host.inspectedDashes().indexOf(target.get()), 0, stored - 1);
    const Index at = 2 * inspected + offset;
    if (at >= stored)
        return;
    const double points = host.scaleFromTargetUnits(length);
    editDashTarget(host, actionName, [at, points](CLVMutableDashPattern &pattern) {
        std::vector<double> lengths = pattern.patternDash();
        // Below this a dash could not be drawn; NaN lands here as well.
        lengths[std::size_t(at)] = points >= kDashTypedLengthMinimum ? points : 1;
        pattern.setPatternDash(std::move(lengths));
        // With a changed length the pattern is no longer the named one, so the name is cleared.
        pattern.setNameDash(QString());
        return true;
    });
}

} // namespace

void applyDashStartFromControl(DashEditingHost &host, double percent)
{
    editDashTarget(host, kChangeDashStartActionName, [percent](CLVMutableDashPattern &pattern) {
        const double phase = percent * 0.01;
        // The phase is a fraction from 0 to 1: 25 percent gives 0.25 and 150 gives 1. A negative
        // value or NaN fails the comparison and gives 0.
        pattern.setPhaseDash(phase >= 0 ? std::min(phase, 1.0) : 0.0);
        return true;
    });
}

void applyDashOnFromCheckbox(DashEditingHost &host, bool on)
{
    editDashTarget(host, kChangeDashActionName, [on](CLVMutableDashPattern &pattern) {
        pattern.setDash(on);
        // Turning on without a usable pair resets lengths, count and name together; turning off
        // changes the flag alone.
        if (on && (pattern.countDash() < 2 || pattern.patternDash().empty())) {
            pattern.setPatternDash({kDashFreshLength, kDashFreshLength});
            pattern.setCountDash(2);
            pattern.setNameDash(QString());
        }
        return true;
    });
}

void applyDashCountFromControl(DashEditingHost &host, int pairs)
{
    editDashTarget(host, kChangeNumberDashesActionName, [pairs](CLVMutableDashPattern &pattern) {
        const Index current = pattern.countDash() / 2;
        if (pairs == current)
            return false;
        const Index wanted = pairs >= 2 ? pairs : 1;
        const std::vector<double> &stored = pattern.patternDash();
        // Lengths are added just when too few are stored. Going from two pairs to three, 4 2 8 3
        // becomes 4 2 8 3 8 3, repeating the last whole pair. With fewer than three lengths
        // stored, the list is filled with 10s instead, replacing the existing ones too.
        if (wanted > current && Index(stored.size()) < 2 * wanted) {
            std::vector<double> lengths;
            lengths.reserve(std::size_t(2 * wanted));
            if (stored.size() < 3) {
                lengths.assign(std::size_t(2 * wanted), kDashFreshLength);
            } else {
                // An odd last length has no partner and is dropped, so the copied list ends on a
                // space and the pairs stay aligned.
                const std::size_t whole = stored.size() / 2 * 2;
                lengths.assign(stored.begin(), stored.begin() + std::ptrdiff_t(whole));
                while (Index(lengths.size()) < 2 * wanted) {
                    lengths.push_back(stored[whole - 2]);
                    lengths.push_back(stored[whole - 1]);
                }
            }
            pattern.setPatternDash(std::move(lengths));
        }
        // Lowering keeps the stored lengths, so raising again brings the pairs back.
        pattern.setCountDash(2 * wanted);
        pattern.setNameDash(QString());
        return true;
    });
}

void selectInspectedDashFromControl(DashEditingHost &host, int pair)
{
    if (host.holdoffSync())
        return;
    const std::shared_ptr<const CLVDashPattern> target = host.dashPanelTarget();
    const Index pairs = target ? target->countDash() / 2 : 0;
    // The choice wraps round: with three pairs, 0 selects index 2 and 4 selects index 0. Without a
    // target, pairs is 0 and the index falls back to 0.
    const Index chosen = pair < 1 ? pairs - 1 : Index(pair) - 1;
    const Index index = chosen > 0 && chosen < pairs ? chosen : 0;
    if (index == host.inspectedDashes().indexOf(target.get()))
        return;
    host.inspectedDashes().remember(index, target);
    host.syncPanel();
    // Nothing is registered for a change of the inspected pair, so naming the action here would
    // rename the user's previous step; the name is kept for hosts that record the change.
}

void applyDashLengthFromControl(DashEditingHost &host, double length)
{
    applyDashValueFromControl(host, length, 0, kChangeDashLengthActionName);
}

void applyDashSpaceFromControl(DashEditingHost &host, double length)
{
    applyDashValueFromControl(host, length, 1, kChangeDashSpaceActionName);
}

std::shared_ptr<const CLVDashPattern> dashPatternWithDashesAsSpaces(const CLVDashPattern &pattern)
{
    const std::vector<double> &stored = pattern.patternDash();
    const Index count = std::min<Index>(pattern.countDash(), Index(stored.size()));
    const double total = pattern.totalDashLength();
    if (count < 1 || !(total > kDashMinimumLength))
        return nullptr;
    std::vector<double> lengths = stored;
    // Lengths past the count stay where they are: with a count of 4, a b c d e becomes b c d a e.
    std::rotate(lengths.begin(), lengths.begin() + 1, lengths.begin() + std::ptrdiff_t(count));
    // For lengths 6 and 2 at phase 0, the new pattern 2 6 gets phase 1 - 6/8 = 0.25. It thus
    // starts 2 points in, at the 6 that is now a space, where the dash of 6 was drawn. A phase of
    // 1 or more wraps back by one.
    double phase = 1 - stored.front() / total + pattern.phaseDash();
    if (phase >= 1)
        phase -= 1;
    CLVMutableDashPattern swapped(pattern);
    swapped.setPatternDash(std::move(lengths));
    swapped.setPhaseDash(phase);
    return std::make_shared<const CLVDashPattern>(swapped);
}

} // namespace velloran
