// The hatch palette's named hatches: the name pop-up, choosing, saving and removing.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UndoManager.h"
#include "ui/palettes/dashes/NamedDashPatterns.h"
#include "ui/palettes/hatch/HatchPopupItems.h"

#include <QComboBox>

namespace velloran {

namespace {

// What a name pop-up item does, kept as the item's data.
enum class HatchNameItem { None = 1, Other, Named, Save, Remove };
constexpr int kHatchNameItemRole = Qt::UserRole + 1;
constexpr int kHatchNameTagRole = Qt::UserRole + 2;

// The tag is the index of a named hatch. syncNamedHatchesMenu looks rows up by it, and
// nameHatchPopupAction passes it on when the row is chosen.
void addHatchNameItem(QComboBox *popup, const QString &title, HatchNameItem role, Index tag = kNotFound)
{
    popup->addItem(title);
    popup->setItemData(popup->count() - 1, int(role), kHatchNameItemRole);
    popup->setItemData(popup->count() - 1, qlonglong(tag), kHatchNameTagRole);
}

} // namespace

void CLVHatchPanel::buildNamedHatches()
{
    namedHatches_.readNamedHatches();
    constructNamedHatchesMenu();
}

void CLVHatchPanel::constructNamedHatchesMenu()
{
    // The row positions and the match are dropped before the early return, so none of them can
    // point into an old menu. The match stays -1 until the next sync finds it again.
    noneNameHatchMenuIndex_ = saveNameHatchMenuIndex_ = removeNameHatchMenuIndex_ = -1;
    namedHatchMatchIndex_ = -1;
    if (!namePopup_)
        return;
    const QSignalBlocker blocker(namePopup_);
    namePopup_->clear();
    addHatchNameItem(namePopup_, clvLocalizedString(QStringLiteral("None")), HatchNameItem::None);
    addHatchNameItem(namePopup_, clvLocalizedString(QStringLiteral("Other")), HatchNameItem::Other);
    // Despite its name this is the row of "Other", shown for a hatch that is on but matches no
    // named one. "None" is row 0.
    noneNameHatchMenuIndex_ = namePopup_->count() - 1;
    namePopup_->insertSeparator(namePopup_->count());
    for (Index i = 0; i < namedHatches_.count(); ++i) {
        const PlistValue &entry = namedHatches_.entries().at(i);
        const PlistValue &name = entry.isDictionary() ? entry.toDictionary().value(QString::fromLatin1(kNamedHatchNameKey)) : PlistValue();
        // An entry that is no dictionary, or has no string as its name, gets no row, but the tags
        // of later rows still count it. Rows and tags must therefore not be converted by a fixed
        // offset.
        if (name.isString())
            addHatchNameItem(namePopup_, clvLocalizedString(name.toString()), HatchNameItem::Named, i);
    }
    namePopup_->insertSeparator(namePopup_->count());
    addHatchNameItem(namePopup_, clvLocalizedString(QStringLiteral("Save")), HatchNameItem::Save);
    saveNameHatchMenuIndex_ = namePopup_->count() - 1;
    addHatchNameItem(namePopup_, clvLocalizedString(QStringLiteral("Remove")), HatchNameItem::Remove);
    removeNameHatchMenuIndex_ = namePopup_->count() - 1;
}

void CLVHatchPanel::syncNamedHatchesMenu(const CLVHatch &hatch)
{
    if (!namePopup_)
        return;
    // A hatch that is off shows "None", whatever its other settings might match.
    if (!hatch.onHatch()) {
        namePopup_->setCurrentIndex(0);
        return;
    }
    if (namedHatches_.count() == 0)
        return;
    namedHatchMatchIndex_ = namedHatches_.indexOfHatchMatching(hatch);
    if (namedHatchMatchIndex_ >= 0) {
        enableHatchPopupItem(namePopup_, saveNameHatchMenuIndex_, false);
        // The last remaining named hatch cannot be removed. removeNamedHatchAction also refuses
        // index 0.
        enableHatchPopupItem(namePopup_, removeNameHatchMenuIndex_, namedHatches_.count() > 1);
        // Looks the row up by tag because "None", "Other" and a separator come first: tag 0
        // normally sits in row 3. If the matching entry has no row, findData gives -1 and the
        // pop-up shows no selection.
        namePopup_->setCurrentIndex(namePopup_->findData(qlonglong(namedHatchMatchIndex_), kHatchNameTagRole));
    } else {
        namePopup_->setCurrentIndex(noneNameHatchMenuIndex_);
        enableHatchPopupItem(namePopup_, saveNameHatchMenuIndex_, true);
        enableHatchPopupItem(namePopup_, removeNameHatchMenuIndex_, false);
    }
}

void CLVHatchPanel::nameHatchPopupAction(int item)
{
    switch (HatchNameItem(namePopup_->itemData(item, kHatchNameItemRole).toInt())) {
    case HatchNameItem::None:
        noneNamedHatchAction();
        break;
    case HatchNameItem::Other:
        // "Other" only describes a state, so choosing it leaves the hatch alone and asks for a
        // sync to show the real match again.
        requestSync();
        break;
    case HatchNameItem::Named:
        namedHatchAction(namePopup_->itemData(item, kHatchNameTagRole).toLongLong());
        break;
    case HatchNameItem::Save:
        saveNamedHatchAction();
        break;
    case HatchNameItem::Remove:
        removeNamedHatchAction();
        break;
    }
}

void CLVHatchPanel::noneNamedHatchAction()
{
    applyHatch(CLVHatch::sharedDefaultDefault());
    nameHatchAction("None - Hatch");
}

void CLVHatchPanel::namedHatchAction(Index tag)
{
    // The tag was counted over entries() but indexes hatches() here, so the two lists must stay in
    // step.
    if (tag < 0 || tag >= Index(namedHatches_.hatches().size()))
        return;
    applyHatch(namedHatches_.hatches()[std::size_t(tag)]);
}

void CLVHatchPanel::saveNamedHatchAction()
{
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    // Set before the sheet runs, because the sheet's later calls to this panel depend on it.
    saveCall_ = HatchSaveCall::NamedHatch;
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Hatch Name:")));
}

void CLVHatchPanel::removeNamedHatchAction()
{
    if (namedHatchMatchIndex_ < 0) {
        beep();
        return;
    }
    // The first entry is never removed, so the list never empties.
    if (namedHatchMatchIndex_ == 0 || namedHatchMatchIndex_ >= namedHatches_.count())
        return;
    // A failed write is shown by the Application Support writer; the list keeps the change.
    (void)namedHatches_.removeHatchAt(namedHatchMatchIndex_);
    // Rebuilding renumbers the tags after the removed entry and clears the match; the sync that
    // follows finds the match and selection anew.
    constructNamedHatchesMenu();
    requestSync();
}

// Gives the sheet the names already taken in the list being saved to, or none when no save is
// under way.
QStringList CLVHatchPanel::currentArrowNames() const
{
    switch (saveCall_) {
    case HatchSaveCall::NamedHatch:
        return namedHatches_.currentArrowNames();
    case HatchSaveCall::NamedDash:
        return namedDashNames();
    default:
        return {};
    }
}

// Receives the name from the save sheet and stores the hatch or the dash, depending on saveCall_.
// An empty name stores nothing, but the panel is synced in every case.
void CLVHatchPanel::addCurrentArrowShapeWithName(const QString &name)
{
    if (saveCall_ == HatchSaveCall::NamedHatch) {
        const std::shared_ptr<CLVGraphic> lead = leadGraphic();
        if (!name.isEmpty() && lead && lead->graphicHatch() && lead->graphicHatch()->onHatch()) {
            // The name goes on a copy, so the graphic's own hatch is not renamed by saving it.
            CLVMutableHatch named(*lead->graphicHatch());
            named.setNameHatch(name);
            (void)namedHatches_.addHatchWithName(CLVHatch(named), name);
            constructNamedHatchesMenu();
        }
    } else if (saveCall_ == HatchSaveCall::NamedDash) {
        const std::shared_ptr<CLVGraphic> lead = leadGraphic();
        // Without a lead graphic that has a hatch, the dash comes from the default hatch. Named
        // hatches have no such fallback and need a lead graphic whose hatch is on.
        const std::shared_ptr<const CLVHatch> hatch = lead && lead->graphicHatch() ? lead->graphicHatch() : defaultHatch();
        const Index inspected = inspectedPaths_.indexOf(hatch.get());
        // There is no fallback to the first family here: an index outside the hatch saves nothing.
        // syncPanel has remembered a valid one for a shown hatch with families.
        if (!name.isEmpty() && inspected >= 0 && inspected < Index(hatch->pathsHatch().size())) {
            const std::shared_ptr<const CLVDashPattern> &dash = hatch->pathsHatch()[std::size_t(inspected)]->dashPatternHatchPath();
            // A solid family has nothing to save, so only a pattern that is switched on is stored.
            if (dash && dash->dash()) {
                CLVMutableDashPattern named(*dash);
                named.setNameDash(name);
                (void)addNamedDashPattern(named, name);
                rebuildDashesPalette();
            }
        }
    }
    syncPanel();
}

} // namespace velloran
