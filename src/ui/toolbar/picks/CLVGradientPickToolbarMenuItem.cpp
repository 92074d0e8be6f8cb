/*
 * Builds a toolbar item that offers gradients both through a button view and through a menu with
 * two colour submenus, an entry per gradient and None. The view holds the current specifier; the
 * menu reads it for its ticks and icon and sends changes back through the view. The item keeps the
 * specifier it was last given and performs its action with it. The menu starts with one
 * placeholder and is filled when it first opens, from the colour list and the gradients found for
 * the host.
 */
#include "ui/toolbar/picks/CLVGradientPickToolbarMenuItem.h"

#include "attributes/CLVGradientFill.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/GradientSwatchDrawing.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/picks/CLVGradientPickView.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kGradientColorGroupSize = 16;
constexpr int kGradientColorGroupTitleOffset = 8;
constexpr int kGradientColorTagModulo = 1000;
constexpr char kGradientMenuFormPlaceholderTitle[] = "hold";
constexpr int kGradientMenuImageWidth = 40;
constexpr int kGradientMenuImageHeight = 28;

// Looked up by name on each call instead of being kept, so a change of list is noticed. The result
// can be null, and the callers test for that.
std::shared_ptr<const CLVColorList> gradientMenuColorList(const ToolbarChoiceHost *host)
{
    return savedColorListNamed(CLVGradientPickToolbarView::colorListNameForGradientPick(host));
}

} // namespace

CLVGradientPickToolbarMenuItem::CLVGradientPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host)
    : CLVToolbarItem(identifier), host_(host)
{
}

CLVGradientPickToolbarMenuItem::~CLVGradientPickToolbarMenuItem() = default;

std::unique_ptr<CLVGradientPickToolbarMenuItem> CLVGradientPickToolbarMenuItem::make(const QString &identifier, QSize imageSize,
                                                                                     const QString &label, const QString &paletteLabel,
                                                                                     const QString &toolTip, ToolbarChoiceHost *host)
{
    std::unique_ptr<CLVGradientPickToolbarMenuItem> item(new CLVGradientPickToolbarMenuItem(identifier, host));
    // Stays default-constructed without a host, so the view then starts with no remembered choice.
    GradientSpecifier remembered;
    if (host)
        remembered = CLVGradientPickToolbarView::specifierFromRecordedSelection(
            host->initialSelectedToolBarIdentifiersForToolBarItem(identifier), CLVGradientPickToolbarView::colorListNameForGradientPick(host));
    item->view_ = new CLVGradientPickToolbarView(imageSize, item.get(), host, remembered);
    item->setLabel(label);
    item->setPaletteLabel(paletteLabel);
    item->setToolTip(toolTip);
    item->view_->setToolTip(toolTip.isEmpty() ? label : toolTip);
    item->view_->setLabel(label);
    item->setTag(kToolbarMenuItemTag);
    item->setView(item->view_);

    // The menu form: the label over a placeholder, filled the first time it opens.
    auto *menuForm = new QAction(label, item.get());
    // A QMenu accepts only a widget as parent and QAction::setMenu takes no ownership, so the menu
    // is tied to the action's life through the destroyed signal.
    auto *menu = new QMenu;
    QObject::connect(menuForm, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->addAction(QString::fromLatin1(kGradientMenuFormPlaceholderTitle));
    menuForm->setMenu(menu);
    CLVGradientPickToolbarMenuItem *raw = item.get();
    // A single action means that the menu still holds just the placeholder. A filled menu has at
    // least four, the two submenus, the separator and None, so opening it again does not build it
    // twice.
    QObject::connect(menu, &QMenu::aboutToShow, item.get(), [raw] {
        if (raw->menuFormMenu() && raw->menuFormMenu()->actions().size() == 1)
            raw->buildMenuFormMenu();
    });
    item->setMenuFormRepresentation(menuForm);
    return item;
}

void CLVGradientPickToolbarMenuItem::gradientPickViewSelectedGradient(const GradientSpecifier &specifier)
{
    // Stored before the action is performed, so that whatever the action reaches finds the new
    // specifier in the item.
    selectedSpecifier_ = specifier;
    performItemAction();
}

void CLVGradientPickToolbarMenuItem::trapGradientPickViewSelectedGradient()
{
    if (view_)
        gradientPickViewSelectedGradient(view_->selectedGradientSpecifier());
}

QString CLVGradientPickToolbarMenuItem::gradientStartColorTitle()
{
    return clvLocalizedString(QStringLiteral("Black Color"));
}

QString CLVGradientPickToolbarMenuItem::gradientEndColorTitle()
{
    return clvLocalizedString(QStringLiteral("White Color"));
}

QMenu *CLVGradientPickToolbarMenuItem::menuFormMenu() const
{
    QAction *menuForm = menuFormRepresentation();
    return menuForm ? menuForm->menu() : nullptr;
}

// Makes one colour submenu, split into groups of 16 keys. The marker is worked into the tags and
// tells which end of the gradient an entry sets, so trapGradientColorAction can serve both
// submenus. Without a list the submenu stays empty.
QAction *CLVGradientPickToolbarMenuItem::gradientColorsMenuItemWithTagMarker(int tagMarker, QMenu *menu)
{
    auto *item = new QAction(menu);
    auto *submenu = new QMenu;
    QObject::connect(item, &QObject::destroyed, submenu, &QObject::deleteLater);
    item->setMenu(submenu);
    setColorMenuEntryTag(*item, tagMarker);
    const std::shared_ptr<const CLVColorList> list = gradientMenuColorList(host_.get());
    const int count = list ? int(list->count()) : 0;
    for (int first = 0; first < count; first += kGradientColorGroupSize) {
        // A group is titled with its ninth key, or with the list's last key when the group is too
        // short. With 20 keys the first group takes index 8 and the second, which starts at 16,
        // takes min(24, 19) = 19.
        const QString &titleKey = list->allKeys()[std::min(first + kGradientColorGroupTitleOffset, count - 1)];
        QAction *group = colorPickColorsMenuItem(*list, tagMarker, first, kGradientColorGroupSize, submenu);
        group->setText(titleKey);
        setColorMenuEntryTag(*group, first + kGradientColorGroupTitleOffset + tagMarker);
        group->setIcon(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list->colorWithKey(titleKey)))));
        // With the item as context the connection ends when the item goes. The captured entry is
        // the sender itself, so it exists whenever the signal fires.
        for (QAction *entry : group->menu()->actions())
            QObject::connect(entry, &QAction::triggered, this, [this, entry] { trapGradientColorAction(*entry); });
        submenu->addAction(group);
    }
    return item;
}

void CLVGradientPickToolbarMenuItem::buildMenuFormMenu()
{
    QMenu *menu = menuFormMenu();
    if (!menu)
        return;
    // Taken while it is still the first action. The method appends its entries and then deletes
    // this one, so it expects a menu with nothing but the placeholder; on a filled menu it would
    // drop the start colour submenu and add every entry again.
    QAction *placeholder = menu->actions().value(0);
    startEntry_ = gradientColorsMenuItemWithTagMarker(kGradientStartColorTagMarker, menu);
    startEntry_->setText(gradientStartColorTitle());
    menu->addAction(startEntry_);
    endEntry_ = gradientColorsMenuItemWithTagMarker(kGradientEndColorTagMarker, menu);
    endEntry_->setText(gradientEndColorTitle());
    menu->addAction(endEntry_);

    gradientEntries_.clear();
    const std::vector<QImage> &images = CLVGradientPickView::gradientImages(gradientsForGradientPick(host_.get()));
    // The index ties image, entry and gradient together: the view receives it when the entry is
    // chosen, and updateMenuformGradientImage compares entry i with gradient i. Images, entries
    // and gradients must therefore keep the same order.
    for (std::size_t i = 0; i < images.size(); ++i) {
        QAction *entry = menu->addAction(QIcon(QPixmap::fromImage(images[i])), QString());
        entry->setCheckable(true);
        setColorMenuEntryTag(*entry, int(i));
        const int index = int(i);
        QObject::connect(entry, &QAction::triggered, this, [this, index] {
            if (view_)
                view_->trapGradientMenuFormAction(index);
        });
        gradientEntries_.emplace_back(entry);
    }
    menu->addSeparator();
    noneEntry_ = menu->addAction(clvLocalizedString(QStringLiteral("None")));
    noneEntry_->setCheckable(true);
    QObject::connect(noneEntry_, &QAction::triggered, this, [this] { trapNothingGradientAction(); });
    if (placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
    // The new entries have no ticks yet; this sets them from the view's specifier.
    updateMenuformGradientImage();
}

// The tests on the entries let this run before the menu is filled: ticks are then skipped, and the
// icon is drawn all the same.
void CLVGradientPickToolbarMenuItem::updateMenuformGradientImage()
{
    if (!view_)
        return;
    const GradientSpecifier &specifier = view_->selectedGradientSpecifier();
    if (const std::shared_ptr<const CLVColorList> list = gradientMenuColorList(host_.get())) {
        if (startEntry_)
            selectMenuWithColorKey(*list, *startEntry_, CLVGradientPickToolbarView::startColorKeyWithSpecifierArray(specifier, list->name()));
        if (endEntry_)
            selectMenuWithColorKey(*list, *endEntry_, CLVGradientPickToolbarView::endColorKeyWithSpecifierArray(specifier, list->name()));
    }
    if (QAction *menuForm = menuFormRepresentation()) {
        QImage image(kGradientMenuImageWidth, kGradientMenuImageHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Turns the y axis over for a drawing whose y runs upwards: y = 0 lands on 28, the bottom
        // edge of the image, and y = 28 on 0, the top.
        painter.translate(0, kGradientMenuImageHeight);
        painter.scale(1, -1);
        view_->drawCurrentGradient(painter);
        painter.end();
        menuForm->setIcon(QIcon(QPixmap::fromImage(image)));
    }
    const std::optional<PlistDictionary> dictionary = CLVGradientPickToolbarView::gradientDictionaryWithSpecifierArray(specifier);
    const QString kind = dictionary ? dictionary->value(QString::fromLatin1(kGradientFillClassKey)).toString() : QString();
    const std::vector<PlistDictionary> &gradients = gradientsForGradientPick(host_.get());
    // Gradients are compared by their class key alone and only the first match is ticked: if
    // entries 1 and 3 both have the current class, 1 gets the tick and 3 is cleared. Without a
    // dictionary no gradient entry is ticked.
    bool found = false;
    for (std::size_t i = 0; i < gradientEntries_.size(); ++i) {
        if (!gradientEntries_[i])
            continue;
        const bool same = !found && dictionary && i < gradients.size()
            && gradients[i].value(QString::fromLatin1(kGradientFillClassKey)).toString() == kind;
        found = found || same;
        gradientEntries_[i]->setChecked(same);
    }
    if (noneEntry_)
        noneEntry_->setChecked(CLVGradientPickToolbarView::nothingPick(specifier));
}

void CLVGradientPickToolbarMenuItem::trapGradientColorAction(const QAction &entry)
{
    if (!view_)
        return;
    const std::shared_ptr<const CLVColorList> list = gradientMenuColorList(host_.get());
    if (!list)
        return;
    const int tag = colorMenuEntryTag(entry);
    // Splits the tag into position and marker: for a marker M that is a multiple of 1000, tag M +
    // 37 gives index 37 and marker M. A position of 1000 or more would spill into the marker, so
    // the split needs shorter lists. The key carried by the entry takes precedence over the index.
    const int index = tag % kGradientColorTagModulo;
    const int marker = tag - index;
    QString key = colorMenuEntryKey(entry);
    if (key.isEmpty()) {
        if (index < 0 || index >= list->count())
            return;
        key = list->allKeys()[index];
    }
    // The list can change after the menu was built; a key that the present list lacks changes
    // nothing.
    if (list->indexOfKey(key) == kNotFound)
        return;
    const GradientSpecifier &current = view_->selectedGradientSpecifier();
    // Any marker other than the start one is taken as the end colour.
    const GradientSpecifier next = marker == kGradientStartColorTagMarker
        ? CLVGradientPickToolbarView::updateGradientSpecifierWithStartColorKey(current, key, list->name())
        : CLVGradientPickToolbarView::updateGradientSpecifierWithEndColorKey(current, key, list->name());
    view_->replaceSelectedGradientSpecifier(current, next);
}

void CLVGradientPickToolbarMenuItem::trapNothingGradientAction()
{
    if (!view_)
        return;
    const GradientSpecifier current = view_->selectedGradientSpecifier();
    // None works as a switch: chosen while nothing is already picked, it takes that state off
    // again. The change goes through the view like any other choice.
    view_->replaceSelectedGradientSpecifier(
        current, CLVGradientPickToolbarView::updateGradientSpecifierWithNothingPick(
                     current, !CLVGradientPickToolbarView::nothingPick(current),
                     CLVGradientPickToolbarView::colorListNameForGradientPick(host_.get())));
}

// Gives the view's specifier in its recorded form, the counterpart of
// specifierFromRecordedSelection, which make uses to restore a choice.
QStringList CLVGradientPickToolbarMenuItem::clvSelectedItemTags() const
{
    return view_ ? CLVGradientPickToolbarView::recordedSelectionFromSpecifier(view_->selectedGradientSpecifier()) : QStringList();
}

} // namespace velloran
