// The Scale palette's scale menu: the built-in scales, the user's saved scales, and saving and
// removing one.
#include "ui/scale/CLVScalePanel.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "model/layer/NamedScales.h"
#include "ui/ControlTouches.h"
#include "ui/scale/SaveNameSheet.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include "ui/context/MenuItemFields.h"

namespace velloran {

namespace {

// The "From Known Length" item: no bit that disables or checks it.
constexpr int kScaleMenuFromKnownLengthTag = 1;

// Used both to build the "Remove" item and to measure the prefix that removeNamedScale cuts off,
// so the two must keep sharing this one string.
QString scaleMenuRemoveTitle()
{
    return clvLocalizedString(QStringLiteral("Remove"));
}

// The title passes through menuTitleText here; code that needs the name again reads it with
// menuItemTitle and not from the action's text.
QAction *addScaleMenuItem(QMenu *menu, const QString &title, int tag)
{
    QAction *item = menu->addAction(menuTitleText(title));
    item->setData(tag);
    return item;
}

// Items without a tag (the built-in scales) carry -1.
int scaleMenuTag(const QAction *item)
{
    return item->data().isValid() ? item->data().toInt() : -1;
}

} // namespace

// Reads the saved names once and keeps them until buildScaleMenu resets the list, so the menu and
// the save sheet work from the same names.
QStringList CLVScalePanel::currentDashNames()
{
    if (!currentNamedScales_)
        currentNamedScales_ = namedScaleNames();
    return *currentNamedScales_;
}

// Builds the menu anew for the given scale: built-in scales, then saved ones, then Save and
// Remove. The cached names and the current saved name are dropped first, so that a saved or
// removed scale shows up.
void CLVScalePanel::buildScaleMenu(const CLVScale &scale)
{
    // QMenu::clear deletes the actions the menu owns, so an item pointer kept from an earlier
    // build must not be used after this.
    scaleMenu_->clear();
    currentNamedScales_.reset();
    currentSavedName_.clear();
    for (const QString &name : CLVScale::namesOfAllScales())
        addScaleMenuItem(scaleMenu_, name, -1);
    // "From Known Length" follows "Other"; its sheet belongs to the drawing's window.
    const QList<QAction *> items = scaleMenu_->actions();
    // Works on a copy of the action list, so inserting does not disturb the loop. Both insertions
    // go before the item after "Other", giving "Other", "From Known Length", separator, next item;
    // if "Other" came last, nothing would be inserted.
    for (qsizetype at = 0; at + 1 < items.size(); ++at) {
        if (menuItemTitle(items[at]) != CLVScale::nameForUnnamedScale())
            continue;
        auto *known = new QAction(clvLocalizedString(QStringLiteral("From Known Length")), scaleMenu_);
        known->setData(kScaleMenuFromKnownLengthTag);
        scaleMenu_->insertAction(items[at + 1], known);
        scaleMenu_->insertSeparator(items[at + 1]);
        break;
    }
    const QStringList saved = currentDashNames();
    if (!saved.isEmpty()) {
        // An empty name stands for "this scale is not saved", and the Save and Remove items below
        // depend on that.
        currentSavedName_ = namedScaleMatching(scale).value_or(QString());
        scaleMenu_->addSeparator();
        for (const QString &name : saved) {
            const bool current = name == currentSavedName_;
            QAction *item = addScaleMenuItem(scaleMenu_, name,
                                             current ? kScaleMenuCurrentSavedScaleTag : kScaleMenuSavedScaleTag);
            item->setCheckable(true);
            item->setChecked(current);
        }
    }
    scaleMenu_->addSeparator();
    // Save and Remove exclude each other. For a scale saved as "Site", Save is tagged disabled and
    // the other item reads "Remove Site"; for an unsaved scale Save is available and a bare
    // "Remove" is tagged disabled.
    const bool isSaved = !currentSavedName_.isEmpty();
    addScaleMenuItem(scaleMenu_, clvLocalizedString(QStringLiteral("Save")),
                     isSaved ? kScaleMenuSaveDisabledTag : kScaleMenuSaveTag);
    addScaleMenuItem(scaleMenu_,
                     isSaved ? QStringLiteral("%1 %2").arg(scaleMenuRemoveTitle(), currentSavedName_)
                             : scaleMenuRemoveTitle(),
                     isSaved ? kScaleMenuRemoveCurrentTag : kScaleMenuRemoveDisabledTag);
    validateScaleMenu();
}

void CLVScalePanel::validateScaleMenu()
{
    for (QAction *item : scaleMenu_->actions()) {
        const int tag = scaleMenuTag(item);
        // The test for a negative tag is needed: -1 has all its bits set, the disabling bit
        // included, so without it the built-in scales would be greyed out.
        if (!item->isSeparator() && tag >= 0)
            item->setEnabled((tag & kScaleMenuDisabledBit) == 0);
    }
}

void CLVScalePanel::scaleMenuAction(QAction *item)
{
    switch (scaleMenuTag(item)) {
    case kScaleMenuSavedScaleTag:
    case kScaleMenuCurrentSavedScaleTag:
        chooseNamedScale(menuItemTitle(item));
        return;
    case kScaleMenuSaveTag:
        saveNamedScaleAction();
        return;
    case kScaleMenuRemoveCurrentTag:
        removeNamedScale(menuItemTitle(item));
        return;
    case kScaleMenuFromKnownLengthTag:
        fromKnowLengthAction();
        return;
    // Listed so that these items do not reach the default case, which would take their titles for
    // names of built-in scales.
    case kScaleMenuSaveDisabledTag:
    case kScaleMenuRemoveDisabledTag:
        return;
    default:
        scalePopUpAction(menuItemTitle(item));
        return;
    }
}

void CLVScalePanel::showNamedScalesError(const CLVError &error)
{
    AlertQuestion alert;
    alert.style = AlertQuestion::Style::Warning;
    alert.message = error.description();
    alert.informativeText = error.failureReason();
    alert.buttons = {clvLocalizedString(QStringLiteral("OK"))};
    askQuestionThrough(panelServices().questions, window(), alert);
}

void CLVScalePanel::saveNamedScaleAction()
{
    // The sheet is made at the first use and kept; the names in use are handed over at each run
    // because they may have changed since.
    if (!saveNameSheet_)
        saveNameSheet_ = new SaveNameSheet(window(), [this](const QString &name) { addCurrentDashWithName(name); });
    saveNameSheet_->run(currentDashNames());
}

// Stores the palette's target scale under the name. An empty name stores nothing, and the palette
// is synced in each case, also after an error.
void CLVScalePanel::addCurrentDashWithName(const QString &name)
{
    if (!name.isEmpty()) {
        CLVError error;
        if (!saveNamedScale(targetScale(), name, &error))
            showNamedScalesError(error);
    }
    syncPanel();
}

// Gets the whole menu title and cuts off "Remove" and the space: with 6 + 1 = 7 characters
// skipped, "Remove Site" gives "Site". A bare "Remove" is too short and returns at once.
void CLVScalePanel::removeNamedScale(const QString &menuTitle)
{
    const qsizetype skip = scaleMenuRemoveTitle().size() + 1;
    if (menuTitle.size() <= skip)
        return;
    CLVError error;
    // The qualifier is needed because this method hides the free function of the same name.
    if (!velloran::removeNamedScale(menuTitle.mid(skip), &error)) {
        // Nothing removed and nothing reported: the catalogue's error, which it gives once a run.
        if (error.isNull())
            error = applicationSupportFileError().value_or(CLVError());
        if (!error.isNull())
            showNamedScalesError(error);
    }
    syncPanel();
}

void CLVScalePanel::chooseNamedScale(const QString &name)
{
    const std::optional<CLVScale> saved = namedScale(name);
    if (!saved)
        return;
    // Clears bits 0 and 1, the marks of a unit chosen by the user and of a known length, since the
    // saved scale replaces both.
    scalePanelFlags_ &= ~3u;
    applyScale(*saved, QStringLiteral("Change Scale"));
}

} // namespace velloran
