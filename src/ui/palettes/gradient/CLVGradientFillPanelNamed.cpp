// The gradient palette's named gradients: the pop-up of the user's list (None, Other, one item per
// entry with its swatch, Save, Remove), matching the shown fill, choosing, saving and removing.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "foundation/CLVError.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "ui/palettes/hatch/HatchPopupItems.h"
#include "ui/palettes/named/CLVSaveNamedAttribute.h"
#include "ui/panels/picks/GradientSwatchDrawing.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPainter>

namespace velloran {

namespace {

// What a pop-up item does, kept as the item's data.
enum class GradientNameItem { None = 1, Other, Named, Save, Remove };
// Two roles beside Qt::UserRole: the first holds what the item does, the second the entry's index
// in namedGradients_, or kNotFound for items that stand for no entry. Lookups must name the role,
// since QComboBox searches Qt::UserRole by default.
constexpr int kGradientNameItemRole = Qt::UserRole + 1;
constexpr int kGradientNameTagRole = Qt::UserRole + 2;
// The swatch of a menu item, in points.
constexpr int kNamedGradientSwatchWidth = 24;
constexpr int kNamedGradientSwatchHeight = 12;

// Appends one item with its action and tag. The item is last right after addItem, so count() - 1
// addresses it. A null image gives an item without an icon.
void addGradientNameItem(QComboBox *popup, const QString &title, GradientNameItem role, Index tag = kNotFound,
                         const QImage &image = QImage())
{
    popup->addItem(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)), title);
    popup->setItemData(popup->count() - 1, int(role), kGradientNameItemRole);
    // The tag is stored as qlonglong, the same type with which syncNamedGradientsMenu searches for
    // it.
    popup->setItemData(popup->count() - 1, qlonglong(tag), kGradientNameTagRole);
}

void presentNamedGradientsError(const CLVError &error)
{
    postApplicationSupportFailure(error);
}

} // namespace

// Draws the swatch at two pixels per point: 24 by 12 points make an image of 48 by 24 pixels. The
// device pixel ratio is set before painting, so the drawing below is in points.
QImage CLVGradientFillPanel::menuImageWithGradient(const CLVGradientFill &fill)
{
    QImage image(kNamedGradientSwatchWidth * 2, kNamedGradientSwatchHeight * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawGradientSwatch(painter, QRectF(0, 0, kNamedGradientSwatchWidth, kNamedGradientSwatchHeight), fill);
    painter.setPen(Qt::black);
    // The outline is inset by a quarter point on each side, which makes it 23.5 by 11.5 points.
    painter.drawRect(QRectF(0.25, 0.25, kNamedGradientSwatchWidth - 0.5, kNamedGradientSwatchHeight - 0.5));
    return image;
}

// Reads the user's list and fills the pop-up, once per panel. A read error is reported, but the
// menu is still built from whatever the list holds.
void CLVGradientFillPanel::buildNamedGradients()
{
    if (namedGradientsBuilt_)
        return;
    CLVError error;
    namedGradients_.readNamedGradients(&error);
    if (error.code() != CLVErrorCode::None)
        presentNamedGradientsError(error);
    constructNamedGradientsMenu();
    // Must be set before syncPanel, because syncNamedGradientsMenu does nothing until the menu
    // counts as built.
    namedGradientsBuilt_ = true;
    namedGradientPopup_->setEnabled(true);
    if (showsAllControls() || panelTabSelection() == ColorsTab)
        syncPanel();
}

// Rebuilds the whole menu. The match is forgotten here and found again at the next sync, which is
// why saving and removing ask for one afterwards.
void CLVGradientFillPanel::constructNamedGradientsMenu()
{
    noneNameMenuIndex_ = saveNameMenuIndex_ = removeNameMenuIndex_ = -1;
    namedGradientMatchIndex_ = -1;
    // Holds back the pop-up's signals until the end of the method, so that clearing and refilling
    // it does not look like a choice.
    const QSignalBlocker blocker(namedGradientPopup_);
    namedGradientPopup_->clear();
    addGradientNameItem(namedGradientPopup_, clvLocalizedString(QStringLiteral("None")), GradientNameItem::None);
    addGradientNameItem(namedGradientPopup_, otherItemForNamedGradientMenu(), GradientNameItem::Other);
    // Despite its name, this is the index of the Other item, the one shown when no entry matches
    // the fill.
    noneNameMenuIndex_ = namedGradientPopup_->count() - 1;
    namedGradientPopup_->insertSeparator(namedGradientPopup_->count());
    // Separators count as items. None is 0, Other 1 and the separator 2, so two entries stand at 3
    // and 4, with Save at 6 and Remove at 7. An entry's place in the pop-up thus differs from its
    // index in the list, and the tag carries the latter.
    for (Index i = 0; i < namedGradients_.count(); ++i) {
        addGradientNameItem(namedGradientPopup_, clvLocalizedString(namedGradients_.nameAt(i)), GradientNameItem::Named, i,
                            menuImageWithGradient(*namedGradients_.gradients()[std::size_t(i)]));
    }
    namedGradientPopup_->insertSeparator(namedGradientPopup_->count());
    addGradientNameItem(namedGradientPopup_, clvLocalizedString(QStringLiteral("Save")), GradientNameItem::Save);
    saveNameMenuIndex_ = namedGradientPopup_->count() - 1;
    addGradientNameItem(namedGradientPopup_, clvLocalizedString(QStringLiteral("Remove")), GradientNameItem::Remove);
    removeNameMenuIndex_ = namedGradientPopup_->count() - 1;
}

QString CLVGradientFillPanel::otherItemForNamedGradientMenu()
{
    return clvLocalizedString(QStringLiteral("Other"));
}

// Selects the item that fits the fill: None when the gradient is off, the matching entry, or
// Other. The match found here is what removeNamedGradientAction later removes.
void CLVGradientFillPanel::syncNamedGradientsMenu(const CLVGradientFill &fill)
{
    if (!namedGradientsBuilt_)
        return;
    if (!fill.gradientFillIsOn()) {
        namedGradientPopup_->setCurrentIndex(0);
        return;
    }
    if (namedGradients_.count() == 0)
        return;
    namedGradientMatchIndex_ = namedGradients_.indexOfGradientMatching(fill);
    if (namedGradientMatchIndex_ >= 0) {
        // A fill that is already in the list need not be saved again, and Remove needs more than
        // one entry.
        enableHatchPopupItem(namedGradientPopup_, saveNameMenuIndex_, false);
        enableHatchPopupItem(namedGradientPopup_, removeNameMenuIndex_, namedGradients_.count() > 1);
        // Looks the item up by its tag, because the entries come after the fixed items and a
        // separator.
        namedGradientPopup_->setCurrentIndex(namedGradientPopup_->findData(qlonglong(namedGradientMatchIndex_), kGradientNameTagRole));
    } else {
        namedGradientPopup_->setCurrentIndex(noneNameMenuIndex_);
        enableHatchPopupItem(namedGradientPopup_, saveNameMenuIndex_, true);
        enableHatchPopupItem(namedGradientPopup_, removeNameMenuIndex_, false);
    }
}

// Carries out the chosen item. An item without data, such as a separator, reads as 0, and since
// the enumerators start at 1 it matches no case.
void CLVGradientFillPanel::namedGradientPopupItemAction(int item)
{
    switch (GradientNameItem(namedGradientPopup_->itemData(item, kGradientNameItemRole).toInt())) {
    case GradientNameItem::None:
        noneNamedGradientAction();
        break;
    case GradientNameItem::Other:
        otherNamedGradientAction();
        break;
    case GradientNameItem::Named:
        namedGradientAction(namedGradientPopup_->itemData(item, kGradientNameTagRole).toLongLong());
        break;
    case GradientNameItem::Save:
        saveNamedGradientAction();
        break;
    case GradientNameItem::Remove:
        removeNamedGradientAction();
        break;
    }
}

void CLVGradientFillPanel::noneNamedGradientAction()
{
    applyGradientFill(CLVGradientFill::sharedDefaultDefault());
    nameAction("None - Gradient Fill");
}

// Other describes a fill that matches no entry and applies nothing. The sync puts the pop-up back
// on the item that fits the shown fill.
void CLVGradientFillPanel::otherNamedGradientAction()
{
    requestSync();
}

void CLVGradientFillPanel::namedGradientAction(Index tag)
{
    if (tag < 0 || tag >= Index(namedGradients_.gradients().size()))
        return;
    // A fill of its own, so that the inspected intermediate colour is remembered per use.
    applyGradientFill(std::make_shared<const CLVGradientFill>(*namedGradients_.gradients()[std::size_t(tag)]));
}

// The sheet is made at the first save and kept for later ones. It gets this panel as its host; the
// methods below with arrow in their names work on the gradient list here.
void CLVGradientFillPanel::saveNamedGradientAction()
{
    if (!saveSheet_) {
        saveSheet_ = new CLVSaveNamedAttribute(window());
        saveSheet_->setHostArrowPanel(this);
    }
    saveSheet_->runSaveNamedArrowWithTitle(clvLocalizedString(QStringLiteral("Gradient Name:")));
}

void CLVGradientFillPanel::removeNamedGradientAction()
{
    // With no matching entry there is nothing to remove: beep and let the sync correct the pop-up.
    if (namedGradientMatchIndex_ < 0) {
        beep();
        requestSync();
        return;
    }
    // The first entry is never removed, so the list never empties.
    if (namedGradientMatchIndex_ >= 1 && namedGradientMatchIndex_ < namedGradients_.count()) {
        // A failed write is shown by the Application Support writer; the list keeps the change.
        (void)namedGradients_.removeGradientAt(namedGradientMatchIndex_);
        // Entries after the removed one move down by one, so the old tags no longer fit: when
        // entry 1 goes, the former entry 2 becomes 1.
        constructNamedGradientsMenu();
    }
    requestSync();
}

QStringList CLVGradientFillPanel::currentArrowNames() const
{
    return namedGradients_.currentArrowNames();
}

// Adds the shown fill under the given name. The menu is rebuilt before the sync, so that the sync
// can find and select the new entry.
void CLVGradientFillPanel::addCurrentArrowShapeWithName(const QString &name)
{
    (void)namedGradients_.addGradientWithName(*shownFill(), name);
    constructNamedGradientsMenu();
    requestSync();
}

QWidget *CLVGradientFillPanel::saveNamedAttributeWindow() const
{
    return windowHasLoaded() ? const_cast<CLVGradientFillPanel *>(this)->window() : nullptr;
}

} // namespace velloran
