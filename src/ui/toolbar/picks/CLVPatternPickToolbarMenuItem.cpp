/*
 * Builds the toolbar item for picking a pattern and its text-mode menu, and turns menu choices
 * into new specifiers. The current choice lives in the view, not here: a colour entry or "None"
 * computes a specifier from the view's and passes old and new to replaceSelectedPatternSpecifier.
 * That call comes back through patternPickViewSelectedPattern, which sends the action, and
 * updateMenuformPatternImage, which moves the check marks. The constructor leaves the view and
 * menu form unset, so setUpItem has to run before the item is of use, as make arranges.
 */
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"

#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/PatternTileDrawing.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kPatternColorGroupSize = 16;
constexpr int kPatternColorGroupTitleOffset = 8;
constexpr int kPatternGroupSize = 8;
// Splits a colour tag into marker and index: 4037 gives index 37 and marker 4000. It only works
// while the index stays below 1000.
constexpr int kPatternMenuTagModulo = 1000;
constexpr char kPatternMenuPlaceholderTitle[] = "hold";
constexpr char kPatternGroupTitle[] = " ";
// Which replacement a colour entry stands for, kept beside its tag.
constexpr char kPatternColorMarkerProperty[] = "clvPatternColorMarker";
constexpr QSize kPatternMenuImageSize(64, 24);
// The same 54 by 32 at which the view paints its button image; change the two together.
constexpr QSize kPatternButtonViewSize(54, 32);

QIcon patternMenuIcon(const QImage &image)
{
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

QImage CLVPatternPickToolbarMenuItem::menuPatternImage(const QImage &tile)
{
    return patternMenuImage(tile, kPatternMenuImageSize);
}

CLVPatternPickToolbarMenuItem::CLVPatternPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host)
    : CLVToolbarItem(identifier), host_(host)
{
}

CLVPatternPickToolbarMenuItem::~CLVPatternPickToolbarMenuItem() = default;

// A remembered specifier that no longer verifies comes back empty, and the view's constructor then
// puts the default pattern in its place.
std::unique_ptr<CLVPatternPickToolbarMenuItem> CLVPatternPickToolbarMenuItem::make(const QString &identifier, const QString &label,
                                                                                   const QString &paletteLabel, const QString &toolTip,
                                                                                   ToolbarChoiceHost *host)
{
    // Plain new, because std::make_unique cannot reach a protected constructor.
    std::unique_ptr<CLVPatternPickToolbarMenuItem> item(new CLVPatternPickToolbarMenuItem(identifier, host));
    const QStringList remembered = host ? host->initialSelectedToolBarIdentifiersForToolBarItem(identifier) : QStringList();
    const QStringList specifier = CLVPatternPickToolbarView::verifyPatternSpecifier(remembered, CLVPatternPickToolbarView::colorListNameForPatternPick(host));
    // The view takes the item as its master, so the item has to exist before the view is made.
    item->setUpItem(new CLVPatternPickToolbarView(kPatternButtonViewSize, item.get(), host, specifier), label, paletteLabel, toolTip);
    return item;
}

void CLVPatternPickToolbarMenuItem::setUpItem(CLVPatternPickToolbarView *view, const QString &label, const QString &paletteLabel,
                                              const QString &toolTip)
{
    view_ = view;
    setLabel(label);
    setPaletteLabel(paletteLabel);
    setToolTip(toolTip);
    // An item without a tool tip still shows its label as the tip on the button.
    view_->setToolTip(toolTip.isEmpty() ? label : toolTip);
    view_->setLabel(label);
    setTag(kToolbarMenuItemTag);
    view_->rebuildButtonImage();
    setView(view_);

    // The menu form: the label over a placeholder, filled the first time it opens.
    auto *menuForm = new QAction(label, this);
    // A QAction cannot be a QMenu's parent and setMenu takes no ownership, so the menu is tied to
    // its action by the destroyed signal below. The submenus further down are handled the same
    // way.
    auto *menu = new QMenu;
    QObject::connect(menuForm, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->addAction(QString::fromLatin1(kPatternMenuPlaceholderTitle));
    menuForm->setMenu(menu);
    // The item is the connection's context, so the lambda is not called once the item is gone. The
    // update runs after the build because it needs the entries to put check marks on.
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] {
        if (!menuFormBuilt_)
            buildMenuFormMenu();
        updateMenuformPatternImage();
    });
    setMenuFormRepresentation(menuForm);
}

void CLVPatternPickToolbarMenuItem::patternPickViewSelectedPattern(const QStringList &specifier)
{
    // Stored before the action goes out, since the target reads selectedPatternObject() while
    // handling it.
    selectedObject_ = specifier;
    performItemAction();
}

QStringList CLVPatternPickToolbarMenuItem::clvSelectedItemTags() const
{
    return view_ ? view_->selectedPatternSpecifier() : QStringList();
}

QMenu *CLVPatternPickToolbarMenuItem::menuFormMenu() const
{
    QAction *menuForm = menuFormRepresentation();
    return menuForm ? menuForm->menu() : nullptr;
}

// Builds one replacement colour's entry: a submenu of groups, each with its own submenu of up to
// 16 colours. Without a saved colour list the submenu stays empty.
QAction *CLVPatternPickToolbarMenuItem::patternColorsMenuItem(const QString &title, int tagMarker, QMenu &menu)
{
    auto *item = new QAction(title, &menu);
    auto *submenu = new QMenu;
    QObject::connect(item, &QObject::destroyed, submenu, &QObject::deleteLater);
    item->setMenu(submenu);
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(CLVPatternPickToolbarView::colorListNameForPatternPick(host_.get()));
    const int count = list ? int(list->count()) : 0;
    for (int first = 0; first < count; first += kPatternColorGroupSize) {
        // A group is named and coloured after its ninth key, or the list's last key when the group
        // is shorter. With 20 colours the groups start at 0 and 16, and the second takes key
        // min(24, 19) = 19.
        const QString &titleKey = list->allKeys()[std::min(first + kPatternColorGroupTitleOffset, count - 1)];
        QAction *group = colorPickColorsMenuItem(*list, tagMarker, first, kPatternColorGroupSize, submenu);
        group->setText(titleKey);
        group->setData(titleKey);
        group->setIcon(patternMenuIcon(menuSwatchWithColor(*list->colorWithKey(titleKey))));
        for (QAction *entry : group->menu()->actions()) {
            // The tag alone becomes ambiguous in long lists: black at index 1003 has tag 5003,
            // which reads as white at index 3. The property keeps the marker apart from the index.
            entry->setProperty(kPatternColorMarkerProperty, tagMarker);
            // Capturing the entry's pointer works because the entry is also the sender: once it is
            // destroyed the signal cannot fire.
            QObject::connect(entry, &QAction::triggered, this, [this, entry] { trapPatternColorAction(*entry); });
        }
        submenu->addAction(group);
    }
    return item;
}

void CLVPatternPickToolbarMenuItem::buildMenuFormMenu()
{
    QMenu *menu = menuFormMenu();
    if (!menu || !view_)
        return;
    // Taken before anything is added, while the placeholder is still the first action.
    QAction *placeholder = menu->actions().value(0);
    // Set only past the guard above, so a call that finds no menu or view leaves the build to be
    // tried again at the next opening.
    menuFormBuilt_ = true;
    blackEntry_ = patternColorsMenuItem(clvLocalizedString(QStringLiteral("Black Color")), kPatternBlackColorTagMarker, *menu);
    menu->addAction(blackEntry_);
    whiteEntry_ = patternColorsMenuItem(clvLocalizedString(QStringLiteral("White Color")), kPatternWhiteColorTagMarker, *menu);
    menu->addAction(whiteEntry_);
    const std::shared_ptr<const CLVColorList> patterns = nuPatternToolbarColorList();
    const int count = int(patterns->count());
    // Patterns go in runs of 8, the last one possibly shorter: 20 patterns give groups starting at
    // 0, 8 and 16, the last holding 4.
    for (int first = 0; first < count; first += kPatternGroupSize) {
        auto *group = new QAction(QString::fromLatin1(kPatternGroupTitle), menu);
        auto *submenu = new QMenu;
        QObject::connect(group, &QObject::destroyed, submenu, &QObject::deleteLater);
        group->setMenu(submenu);
        group->setCheckable(true);
        // The group's title is blank, so its first pattern's tile is what identifies it; the tag
        // is that pattern's index.
        setColorMenuEntryTag(*group, first);
        group->setIcon(patternMenuIcon(menuPatternImage(*patterns->patternImageWithKey(patterns->allKeys()[first]))));
        for (int index = first; index < std::min(first + kPatternGroupSize, count); ++index) {
            const QString &key = patterns->allKeys()[index];
            QAction *entry = submenu->addAction(key);
            entry->setCheckable(true);
            entry->setData(key);
            setColorMenuEntryTag(*entry, index);
            entry->setIcon(patternMenuIcon(menuPatternImage(*patterns->patternImageWithKey(key))));
            QObject::connect(entry, &QAction::triggered, this, [this, entry] {
                if (view_)
                    view_->trapPatternMenuFormAction(*entry);
            });
        }
        menu->addAction(group);
    }
    menu->addSeparator();
    noneEntry_ = menu->addAction(clvLocalizedString(QStringLiteral("None")));
    noneEntry_->setCheckable(true);
    QObject::connect(noneEntry_, &QAction::triggered, this, [this] { trapNothingPatternAction(); });
    // Removed last, so that the menu is not empty at any point while it is being filled.
    if (placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
}

// Runs at each opening and after each change of the choice, so it may come before the menu is
// built. The entry pointers are then null and the placeholder has no submenu, and only the menu
// form's icon changes.
void CLVPatternPickToolbarMenuItem::updateMenuformPatternImage()
{
    if (!view_)
        return;
    const QStringList &selected = view_->selectedPatternSpecifier();
    const std::shared_ptr<const CLVColorList> colors = savedColorListNamed(CLVPatternPickToolbarView::colorListNameForPatternPick(host_.get()));
    // The key helpers fall back to the list's own black and white, so a specifier of one key still
    // marks a colour in both submenus.
    if (colors && blackEntry_)
        selectMenuWithColorKey(*colors, *blackEntry_, CLVPatternPickToolbarView::blackColorKeyWithSpecifierArray(selected, colors->name()));
    if (colors && whiteEntry_)
        selectMenuWithColorKey(*colors, *whiteEntry_, CLVPatternPickToolbarView::whiteColorKeyWithSpecifierArray(selected, colors->name()));
    const std::shared_ptr<const CLVColorList> patterns = nuPatternToolbarColorList();
    const QString key = CLVPatternPickToolbarView::patternColorKeyWithSpecifierArray(selected);
    // A pattern key the list does not hold leaves the icon and the pattern check marks as they
    // were.
    const Index index = patterns->indexOfKey(key);
    if (QAction *menuForm = menuFormRepresentation(); menuForm && index != kNotFound)
        menuForm->setIcon(patternMenuIcon(menuPatternImage(*patterns->patternImageWithKey(key))));
    QMenu *menu = menuFormMenu();
    if (menu && index != kNotFound) {
        for (QAction *group : menu->actions()) {
            // Passes over the separator, "None" and the placeholder, which have no submenu, and
            // the two colour entries, which were dealt with above.
            if (!group->menu() || group == blackEntry_ || group == whiteEntry_)
                continue;
            bool holdsPattern = false;
            for (QAction *entry : group->menu()->actions()) {
                const bool on = colorMenuEntryKey(*entry) == key;
                entry->setChecked(on);
                holdsPattern = holdsPattern || on;
            }
            group->setChecked(holdsPattern);
        }
    }
    // Independent of the pattern marks: a specifier that ends in the nothing marker keeps its
    // keys, so its pattern and "None" are both checked.
    if (noneEntry_)
        noneEntry_->setChecked(CLVPatternPickToolbarView::nothingPick(selected));
}

void CLVPatternPickToolbarMenuItem::trapPatternColorAction(const QAction &entry)
{
    if (!view_)
        return;
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(CLVPatternPickToolbarView::colorListNameForPatternPick(host_.get()));
    if (!list)
        return;
    const int tag = colorMenuEntryTag(entry);
    QString key = colorMenuEntryKey(entry);
    // An entry without a key is resolved by its tag: 5012 gives index 12 of the colour list.
    if (key.isEmpty()) {
        const int index = tag % kPatternMenuTagModulo;
        if (index < 0 || index >= list->count())
            return;
        key = list->allKeys()[index];
    }
    // The menu is built once but the list is looked up afresh here, so a key may have left it
    // since.
    if (list->indexOfKey(key) == kNotFound)
        return;
    const QVariant marked = entry.property(kPatternColorMarkerProperty);
    // Without the property the marker is the tag less its index: 4037 - 37 = 4000. Any marker
    // other than black's is treated as white.
    const int marker = marked.isValid() ? marked.toInt() : tag - tag % kPatternMenuTagModulo;
    const QStringList &old = view_->selectedPatternSpecifier();
    const QString colorList = CLVPatternPickToolbarView::colorListNameForPatternPick(host_.get());
    const QStringList picked = marker == kPatternBlackColorTagMarker
                                   ? CLVPatternPickToolbarView::updatePatternSpecifierWithBlackColorKey(old, key, colorList)
                                   : CLVPatternPickToolbarView::updatePatternSpecifierWithWhiteColorKey(old, key, colorList);
    // old refers to the view's own specifier, which this call overwrites. The parameters are taken
    // by value, so the previous choice survives for undo.
    view_->replaceSelectedPatternSpecifier(old, picked);
}

void CLVPatternPickToolbarMenuItem::trapNothingPatternAction()
{
    if (!view_)
        return;
    const QStringList &old = view_->selectedPatternSpecifier();
    // Works as a toggle: from [P] it goes to [P, B, W] plus the marker, and from there to [P, B,
    // W].
    view_->replaceSelectedPatternSpecifier(
        old, CLVPatternPickToolbarView::updatePatternSpecifierWithNothingPick(
                 old, !CLVPatternPickToolbarView::nothingPick(old), CLVPatternPickToolbarView::colorListNameForPatternPick(host_.get())));
}

} // namespace velloran
