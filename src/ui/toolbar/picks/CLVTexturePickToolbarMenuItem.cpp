/*
 * Builds the texture pick's toolbar item and keeps its menu form in step with the chosen texture.
 * The remembered specifier is verified first and the view is created from it; only then is the
 * menu filled and the current entry marked, because both menu steps return early without a view. A
 * click on a menu entry goes to the view, which changes the selection.
 */
#include "ui/toolbar/picks/CLVTexturePickToolbarMenuItem.h"

#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace velloran {

namespace {

constexpr QSize kTextureButtonViewSize(54, 32);

} // namespace

std::unique_ptr<CLVTexturePickToolbarMenuItem> CLVTexturePickToolbarMenuItem::make(const QString &identifier, const QString &label,
                                                                                   const QString &paletteLabel, const QString &toolTip,
                                                                                   ToolbarChoiceHost *host)
{
    std::unique_ptr<CLVTexturePickToolbarMenuItem> item(new CLVTexturePickToolbarMenuItem(identifier, host));
    // Without a host the list is empty and verifies as empty; the view's constructor supplies the
    // default texture beside it.
    const QStringList remembered = host ? host->initialSelectedToolBarIdentifiersForToolBarItem(identifier) : QStringList();
    const QStringList specifier = CLVTexturePickToolbarView::verifyTextureSpecifier(remembered);
    item->setUpItem(new CLVTexturePickToolbarView(kTextureButtonViewSize, item.get(), host, specifier), label, paletteLabel, toolTip);
    item->buildMenuFormMenu();
    item->updateMenuformPatternImage();
    return item;
}

void CLVTexturePickToolbarMenuItem::buildMenuFormMenu()
{
    QMenu *menu = menuFormMenu();
    if (!menu || !view_)
        return;
    // The old entries are noted before new ones are added, so the loop at the end removes just
    // those. A second call therefore replaces the texture entries of the first instead of doubling
    // them.
    const QList<QAction *> placeholders = menu->actions();
    menuFormBuilt_ = true;
    const std::shared_ptr<const CLVColorList> textures = nuTextureToolbarColorList();
    for (int index = 0; index < textures->count(); ++index) {
        const QString &key = textures->allKeys()[index];
        QAction *entry = menu->addAction(key);
        entry->setCheckable(true);
        entry->setData(key);
        setColorMenuEntryTag(*entry, index);
        entry->setIcon(QIcon(QPixmap::fromImage(menuPatternImage(*textures->patternImageWithKey(key)))));
        // The item is the connection's context, so Qt drops the connection when the item is
        // destroyed. The view is tested again at the click.
        QObject::connect(entry, &QAction::triggered, this, [this, entry] {
            if (view_)
                view_->trapPatternMenuFormAction(*entry);
        });
    }
    for (QAction *placeholder : placeholders) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
}

void CLVTexturePickToolbarMenuItem::updateMenuformPatternImage()
{
    if (!view_)
        return;
    const QString key = CLVPatternPickToolbarView::patternColorKeyWithSpecifierArray(view_->selectedPatternSpecifier());
    const std::optional<QImage> tile = nuTextureToolbarColorList()->patternImageWithKey(key);
    if (QAction *menuForm = menuFormRepresentation(); menuForm && tile)
        menuForm->setIcon(QIcon(QPixmap::fromImage(menuPatternImage(*tile))));
    if (QMenu *menu = menuFormMenu()) {
        // setChecked does not emit triggered, so marking entries here does not run the choice
        // handler. A key that no entry carries leaves them all unchecked.
        for (QAction *entry : menu->actions())
            entry->setChecked(colorMenuEntryKey(*entry) == key);
    }
}

} // namespace velloran
