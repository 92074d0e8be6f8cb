// The dashes palette's commands, named patterns and defaults.
#include "ui/palettes/dashes/CLVDashesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>

namespace velloran {

// Call this after applyDashPattern: the name goes to the latest undo step, so naming first would
// rename the user's previous one.
void CLVDashesPanel::nameDashesAction(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// --- commands -------------------------------------------------------------------------------------------

void CLVDashesPanel::turnOffDashAction()
{
    // Just the dash flag changes here, so the lengths, count and name stay in the pattern for when
    // dashing is turned on again.
    const std::shared_ptr<const CLVDashPattern> target = panelTarget_ ? panelTarget_ : userDefaultDashPattern();
    CLVMutableDashPattern pattern(*target);
    pattern.setDash(false);
    applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    nameDashesAction("No Dash");
}

void CLVDashesPanel::turnOnDashAction()
{
    const std::shared_ptr<const CLVDashPattern> target = panelTarget_ ? panelTarget_ : CLVDashPattern::sharedDefaultDefault();
    CLVMutableDashPattern pattern(*target);
    pattern.setDash(true);
    // Count and lengths are completed separately: a count of 0 with stored lengths 4 and 2 becomes
    // 2 and keeps both lengths, while a single stored length is replaced by the fresh pair 10 and
    // 10.
    if (pattern.countDash() <= 1)
        pattern.setCountDash(2);
    if (pattern.patternDash().size() < 2)
        pattern.setPatternDash({kDashFreshLength, kDashFreshLength});
    applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    nameDashesAction("Dash");
}

// Works from the lead graphic's own pattern, not panelTarget_, so without a lead graphic nothing
// changes, not even the default for new graphics.
void CLVDashesPanel::dashesToSpaces()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    if (!lead || !lead->dashPattern() || lead->dashPattern()->patternDash().empty())
        return;
    // None for a pattern whose lengths sum to nothing: its phase would divide by 0.
    const std::shared_ptr<const CLVDashPattern> swapped = dashPatternWithDashesAsSpaces(*lead->dashPattern());
    if (!swapped)
        return;
    applyDashPattern(swapped);
    nameDashesAction("Dashes to Spaces");
}

void CLVDashesPanel::spaceColorAction()
{
    // While a sync loads the well, holdoffSync keeps the loaded colour from coming back as an
    // edit.
    if (!panelTarget_ || holdoffSync())
        return;
    CLVMutableDashPattern pattern(*panelTarget_);
    pattern.setColorSpaceDash(spaceColorWell_->color());
    applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    nameDashesAction(kChangeDashActionName);
}

void CLVDashesPanel::useSpaceColorAction()
{
    if (!panelTarget_ || holdoffSync())
        return;
    CLVMutableDashPattern pattern(*panelTarget_);
    const bool on = useSpaceColorCheckbox_->isChecked();
    pattern.setUseColorSpaceDash(on);
    // The default fills in just for a missing colour; turning the option off keeps the stored one,
    // so turning it on again brings it back.
    if (on && !pattern.colorSpaceDash())
        pattern.setColorSpaceDash(CLVDashPattern::defaultDashSpaceColor());
    applyDashPattern(std::make_shared<const CLVDashPattern>(pattern));
    nameDashesAction(kChangeDashActionName);
}

// --- named patterns -------------------------------------------------------------------------------------------

void CLVDashesPanel::buildNamedDashes()
{
    // Read once per palette; a missing file is replaced by the factory set here.
    loadNamedDashPatterns();
    namedPopup_->construct(namedDashPatterns());
    namedDashesBuilt_ = true;
}

// Shows the list as it now stands in memory, without loading it again as buildNamedDashes does.
// construct forgets the matched pattern, hence the sync.
void CLVDashesPanel::rebuildNamedDashes()
{
    namedPopup_->construct(namedDashPatterns());
    namedDashesBuilt_ = true;
    requestSync();
}

void CLVDashesPanel::dashNamePopupAction(int item)
{
    switch (namedPopup_->roleAt(item)) {
    case DashNamePopup::Role::Save:
        callSaveNamedPattern();
        break;
    case DashNamePopup::Role::Remove:
        callRemoveNamedPattern();
        break;
    case DashNamePopup::Role::Named:
        // The row may show a translated title, so its text goes through dashNamedListName before
        // setNamedPattern looks it up.
        setNamedPattern(CLVDashPattern::dashNamedListName(dashNamePopup_->itemText(item)));
        break;
    case DashNamePopup::Role::None:
        turnOffDashAction();
        break;
    case DashNamePopup::Role::Custom:
        turnOnDashAction();
        break;
    }
    // Save and Remove are commands, yet picking one makes its row current in the combo box, so a
    // sync is requested whatever the role.
    requestSync();
}

void CLVDashesPanel::setNamedPattern(const QString &name)
{
    // The names and the patterns must stay in the same order, since the position found in one
    // indexes the other. Of duplicate names, the first is applied.
    const QStringList &names = namedDashNames();
    const qsizetype at = names.indexOf(name);
    if (at < 0) {
        beep();
        requestSync();
        return;
    }
    applyDashPattern(namedDashPatterns()[std::size_t(at)]);
    nameDashesAction("Set Named Dash");
}

bool CLVDashesPanel::setNamedPatternAtIndex(Index index)
{
    const auto &patterns = namedDashPatterns();
    if (index < 0 || index >= Index(patterns.size()))
        return false;
    applyDashPattern(patterns[std::size_t(index)]);
    nameDashesAction("Set Named Dash");
    return true;
}

void CLVDashesPanel::callSaveNamedPattern()
{
    // The sheet is made on first use and then reused. The QPointer turns null if the sheet is
    // destroyed, and the next call makes a new one.
    if (!saveNamedDashPanel_) {
        saveNamedDashPanel_ = new CLVDashSaveNamed(window());
        saveNamedDashPanel_->setHostDashesPanel(this);
    }
    saveNamedDashPanel_->runSaveNamedDash();
}

void CLVDashesPanel::addCurrentDashWithName(const QString &name)
{
    if (panelTarget_)
        addNamedDashPattern(*panelTarget_, name);
    rebuildNamedDashes();
}

void CLVDashesPanel::callRemoveNamedPattern()
{
    // Removes the pattern matched at the popup's last sync, not one picked by row. The index
    // counts into the popup's own list, so it is checked against the current names before use.
    const Index match = namedPopup_->dashMatchIndex();
    if (match >= 0 && match < Index(namedDashNames().size())) {
        removeNamedDashPattern(namedDashNames()[match]);
        rebuildNamedDashes();
    }
    requestSync();
}

// --- colour well -----------------------------------------------------------------------------------------------

void CLVDashesPanel::deactivateAllColorWells()
{
    if (spaceColorWell_)
        spaceColorWell_->deactivate();
}

CLVColorWell *CLVDashesPanel::activeColorWell() const
{
    return isPanelVisible() && spaceColorWell_->isActive() ? spaceColorWell_ : nullptr;
}

} // namespace velloran
