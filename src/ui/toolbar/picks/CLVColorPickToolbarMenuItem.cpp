/*
 * Draws and drives a toolbar item that picks a color. The item keeps the bare icon in masterImage_
 * and its view holds the current color key; rebadge combines the two into the image shown, so it
 * has to run after either changes. The item also carries a menu form, filled from the saved color
 * list when first opened, whose entries pass their choice to the view through trapColorAction and
 * trapNothingColorAction. Most methods tolerate a missing view, but make creates it before loading
 * the image.
 */
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/ColorListMenus.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kColorGroupSize = 16;
// A group of 16 colors takes its title and swatch from its ninth color.
constexpr int kColorGroupTitleOffset = 8;
constexpr int kColorMenuTagModulo = 1000;
// The only entry of a menu form that has not been built yet; buildMenuFormMenu removes it.
constexpr char kMenuFormPlaceholderTitle[] = "hold";
constexpr char kViewSizeIconName[] = "Tool-0300-Text";
constexpr int kFallbackIconSide = 32;

// Gives a null image for an empty name or an icon the theme lacks. Otherwise the icon is rendered
// at the first size it lists, or at 32 by 32 when it lists none.
QImage colorPickIconImage(const UserInterfaceTheme &theme, const QString &name)
{
    if (name.isEmpty())
        return {};
    const std::optional<QIcon> icon = toolbarIconNamed(theme, name, 0);
    if (!icon || icon->isNull())
        return {};
    const QList<QSize> sizes = icon->availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(kFallbackIconSide, kFallbackIconSide) : sizes.constFirst();
    return icon->pixmap(size).toImage();
}

// Every item's view is measured from this one icon, whatever icon the item itself shows, so the
// items of a theme come out the same size.
QSize colorPickViewIconSize(const UserInterfaceTheme &theme)
{
    const QImage icon = colorPickIconImage(theme, QString::fromLatin1(kViewSizeIconName));
    return icon.isNull() ? QSize(kFallbackIconSide, kFallbackIconSide) : icon.size();
}

// Callers stroke the same points twice, first at width 4 and then at width 2, which leaves the
// first color as a border 1 wide on each side of the line.
void strokeBadgePolyline(QPainter &painter, const QPointF *points, int count, const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(points, count);
}

} // namespace

// An identifier not listed gives an empty name; masterImage_ is then null and the badge is drawn
// without an icon.
QString CLVColorPickToolbarMenuItem::colorPickIconName(const QString &identifier)
{
    if (identifier == QLatin1String("ColorFillToolbarItemIdentifier"))
        return QStringLiteral("Toolbar-FillYes");
    if (identifier == QLatin1String("ColorStrokeToolbarItemIdentifier"))
        return QStringLiteral("Toolbar-StrokeYes");
    if (identifier == QLatin1String("ColorTextToolbarItemIdentifier"))
        return QStringLiteral("Tool-0300-Text");
    if (identifier == QLatin1String("ColorTextBackgroundToolbarItemIdentifier"))
        return QStringLiteral("Toolbar-TextHighlight");
    return {};
}

// The image is 24 wider than the icon, 12 on each side, so a 32 by 32 icon gives 56 by 32. A null
// icon is measured as 32 by 32 and simply not drawn.
QImage CLVColorPickToolbarMenuItem::buttonImageWithImage(const UserInterfaceTheme &theme, const QImage &icon,
                                                         const std::optional<Color> &color, bool showNothingSlash)
{
    const int iconWidth = icon.isNull() ? kFallbackIconSide : icon.width();
    const int iconHeight = icon.isNull() ? kFallbackIconSide : icon.height();
    const int width = std::max(4, iconWidth) + 24;
    const int height = std::max(4, iconHeight);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn before the axes are flipped, as the flip would turn the icon upside down.
    if (!icon.isNull())
        painter.drawImage(QPointF(12, height - iconHeight), icon);
    // The badge is laid out with y growing upwards, shifted 12 points to the right.
    painter.translate(12, height);
    // From here on, the point (1.5, 1.5) lies 13.5 from the image's left edge and 1.5 above its
    // bottom.
    painter.scale(1, -1);
    const QColor darkGray = pickNamedColor(theme, "CLV_Icon_DarkGray", QColor(64, 64, 64));
    const QColor white = pickNamedColor(theme, "CLV_Icon_White", Qt::white);
    const QRectF badge(1.5, 1.5, 12, 12);
    painter.fillRect(badge, pickQColor(color));
    // The white line, 1 wide, runs along the middle of this dark one, 3 wide, so the frame has
    // dark edges on both sides and stands out from light and dark colors. The painter has no
    // brush, so drawRect leaves the fill as it is.
    QPen outer(darkGray, 3);
    outer.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outer);
    painter.drawRect(badge);
    painter.setPen(QPen(white, 1));
    painter.drawRect(badge);
    if (showNothingSlash) {
        const QPointF slash[] = {{4, 27}, {25, 6}};
        strokeBadgePolyline(painter, slash, 2, darkGray, 4);
        strokeBadgePolyline(painter, slash, 2, white, 2);
    }
    const QPointF arrow[] = {{28.5, 6.5}, {24.75, 2}, {21, 6.5}};
    // The window color goes underneath so that the arrow keeps a gap around it where it crosses
    // the icon or the end of the slash.
    strokeBadgePolyline(painter, arrow, 3, QApplication::palette().color(QPalette::Window), 4);
    strokeBadgePolyline(painter, arrow, 3, pickAccentColor(theme), 2);
    return image;
}

CLVColorPickToolbarMenuItem::CLVColorPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host)
    : CLVToolbarItem(identifier), host_(host)
{
}

CLVColorPickToolbarMenuItem::~CLVColorPickToolbarMenuItem() = default;

std::unique_ptr<CLVColorPickToolbarMenuItem> CLVColorPickToolbarMenuItem::make(const QString &identifier, const QString &label,
                                                                               const QString &paletteLabel, const QString &toolTip,
                                                                               ToolbarChoiceHost *host, const QString &colorKey)
{
    std::unique_ptr<CLVColorPickToolbarMenuItem> item(new CLVColorPickToolbarMenuItem(identifier, host));
    QString key = colorKey;
    if (host) {
        // A selection remembered by the host wins over colorKey, but only when
        // verifyColorSpecifier returns something for it.
        const QString remembered = CLVColorPickToolbarView::verifyColorSpecifier(host->initialSelectedToolBarIdentifiersForToolBarItem(identifier));
        if (!remembered.isEmpty())
            key = remembered;
    }
    // The 24 added to the width must match what buttonImageWithImage adds, or the view and its
    // image differ in size.
    const QSize iconSize = colorPickViewIconSize(toolbarThemeOf(host));
    item->view_ = new CLVColorPickToolbarView(QSize(iconSize.width() + 24, iconSize.height()), item.get(), host, key);
    item->setLabel(label);
    item->setPaletteLabel(paletteLabel);
    item->setToolTip(toolTip);
    item->view_->setToolTip(toolTip.isEmpty() ? label : toolTip);
    item->view_->setLabel(label);
    item->setTag(kToolbarMenuItemTag);
    // Needs view_ to be set already: rebadge reads the color from the view and hands the finished
    // image to it.
    item->loadImage();
    item->setView(item->view_);

    // The menu form: the label over a placeholder, filled the first time it opens.
    auto *menuForm = new QAction(label, item.get());
    // QAction::setMenu does not take ownership, and a QAction is no widget that could be the
    // menu's parent, so the menu is deleted when the action is destroyed.
    auto *menu = new QMenu;
    QObject::connect(menuForm, &QObject::destroyed, menu, &QObject::deleteLater);
    menu->addAction(QString::fromLatin1(kMenuFormPlaceholderTitle));
    menuForm->setMenu(menu);
    // The lambda holds a plain pointer because the unique_ptr is handed to the caller. The item is
    // also the connection's context object, so the connection ends when the item is destroyed.
    CLVColorPickToolbarMenuItem *raw = item.get();
    QObject::connect(menu, &QMenu::aboutToShow, item.get(), [raw] {
        // A single action is taken to be the placeholder. If no color list is found the
        // placeholder stays, and the next opening tries again.
        if (raw->menuFormMenu() && raw->menuFormMenu()->actions().size() == 1)
            raw->buildMenuFormMenu();
    });
    item->setMenuFormRepresentation(menuForm);
    return item;
}

// Kinds other than ColorPickLight start from dark gray. Nothing is forbidden only after make, so
// that a marker in a remembered key is stripped as well.
std::unique_ptr<CLVColorPickToolbarMenuItem> CLVColorPickToolbarMenuItem::makeForCatalogueKind(const QString &identifier, ToolbarItemKind kind,
                                                                                               const QString &label, ToolbarChoiceHost *host)
{
    const char *key = kind == ToolbarItemKind::ColorPickLight ? kLightGrayColorKey : kDarkGrayColorKey;
    std::unique_ptr<CLVColorPickToolbarMenuItem> item = make(identifier, label, label, QString(), host, QString::fromLatin1(key));
    if (kind == ToolbarItemKind::ColorPickDarkNoNothing)
        item->setNothingPick_allow(false);
    return item;
}

void CLVColorPickToolbarMenuItem::loadImage()
{
    masterImage_ = colorPickIconImage(toolbarThemeOf(host_.get()), colorPickIconName(itemIdentifier()));
    rebadge();
}

void CLVColorPickToolbarMenuItem::rebadge()
{
    if (view_)
        view_->setImage(buttonImageWithImage(masterImage_));
}

QImage CLVColorPickToolbarMenuItem::buttonImageWithImage(const QImage &icon) const
{
    // keyWithoutNothingMarker serves as a test throughout: a non-empty answer means the key
    // carries the marker for nothing, an empty one that it does not.
    const bool slash = view_ && nothingPickAllow_ && !keyWithoutNothingMarker(view_->colorPickKey()).isEmpty();
    return buttonImageWithImage(toolbarThemeOf(host_.get()), icon, view_ ? view_->currentPickColor() : std::nullopt, slash);
}

QImage CLVColorPickToolbarMenuItem::fullyBadgedImage() const
{
    return view_ ? view_->image() : masterImage_;
}

// The image and selectedObject_ are brought up to date before the action is performed, so whatever
// it triggers finds the new color in place.
void CLVColorPickToolbarMenuItem::colorPickViewSelectedColor(const std::optional<Color> &object)
{
    rebadge();
    selectedObject_ = object;
    performItemAction();
}

QMenu *CLVColorPickToolbarMenuItem::menuFormMenu() const
{
    QAction *menuForm = menuFormRepresentation();
    return menuForm ? menuForm->menu() : nullptr;
}

void CLVColorPickToolbarMenuItem::buildMenuFormMenu()
{
    QMenu *menu = menuFormMenu();
    const std::shared_ptr<const CLVColorList> list = view_ ? savedColorListNamed(view_->colorPickList()) : nullptr;
    if (!menu || !list)
        return;
    // Fetched while it is still the first action, and deleted once the new entries are in.
    QAction *placeholder = menu->actions().value(0);
    const int count = int(list->count());
    for (int first = 0; first < count; first += kColorGroupSize) {
        // With 40 colors the groups start at 0, 16 and 32 and are titled by colors 8, 24 and 39;
        // for the last one 32 + 8 is past the end and is held to the final index.
        const QString &titleKey = list->allKeys()[std::min(first + kColorGroupTitleOffset, count - 1)];
        QAction *group = colorPickColorsMenuItem(*list, 0, first, kColorGroupSize, menu);
        group->setText(titleKey);
        setColorMenuEntryTag(*group, first + kColorGroupTitleOffset);
        group->setIcon(QIcon(QPixmap::fromImage(menuSwatchWithColor(*list->colorWithKey(titleKey)))));
        for (QAction *entry : group->menu()->actions()) {
            // The captured entry is also the signal's sender, so it exists whenever the lambda
            // runs.
            QObject::connect(entry, &QAction::triggered, this, [this, entry] { trapColorAction(*entry); });
        }
        menu->addAction(group);
    }
    if (nothingPickAllow_) {
        menu->addSeparator();
        noneEntry_ = menu->addAction(clvLocalizedString(QStringLiteral("None")));
        noneEntry_->setCheckable(true);
        noneEntry_->setChecked(view_ && !keyWithoutNothingMarker(view_->colorPickKey()).isEmpty());
        QObject::connect(noneEntry_, &QAction::triggered, this, [this] { trapNothingColorAction(); });
    }
    if (placeholder) {
        menu->removeAction(placeholder);
        delete placeholder;
    }
    // Comes last because the entries it selects among exist only now.
    if (view_)
        selectMenuFormSubmenuItemWithColorKey(view_->colorPickKey());
}

void CLVColorPickToolbarMenuItem::selectMenuFormSubmenuItemWithColorKey(const QString &key)
{
    QAction *menuForm = menuFormRepresentation();
    const std::shared_ptr<const CLVColorList> list = view_ ? savedColorListNamed(view_->colorPickList()) : nullptr;
    if (menuForm && list)
        selectMenuWithColorKey(*list, *menuForm, key);
}

void CLVColorPickToolbarMenuItem::trapColorAction(const QAction &entry)
{
    if (!view_)
        return;
    // The list is looked up from the host's setting at the time of the click, not from when the
    // menu was built, which is why the index and the key are both checked against it below.
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(
        CLVColorPickToolbarView::colorListNameForColorPick(toolbarColorListSettingFor(choiceHost())));
    if (!list)
        return;
    QString key = colorMenuEntryKey(entry);
    if (key.isEmpty()) {
        // Used only for an entry without a key. The remainder is the index, so tags 24 and 2024
        // both name color 24.
        const int index = colorMenuEntryTag(entry) % kColorMenuTagModulo;
        if (index < 0 || index >= list->count())
            return;
        key = list->allKeys()[index];
    }
    if (list->indexOfKey(key) == kNotFound)
        return;
    view_->replaceSelectedColorKey(view_->colorPickKey(), key);
}

// This is no toggle: a key that already carries the marker is replaced by itself, so choosing None
// twice leaves None selected.
void CLVColorPickToolbarMenuItem::trapNothingColorAction()
{
    if (!view_)
        return;
    const QString key = view_->colorPickKey();
    const bool carriesMarker = !keyWithoutNothingMarker(key).isEmpty();
    view_->replaceSelectedColorKey(key, carriesMarker ? key : nothingColorKey(key));
}

QStringList CLVColorPickToolbarMenuItem::clvSelectedItemTags() const
{
    if (!view_ || view_->colorPickKey().isEmpty())
        return {};
    return {view_->colorPickKey()};
}

// Forbidding nothing also strips the marker from the current key and redraws the badge; allowing
// it leaves the key alone. buildMenuFormMenu reads the flag when it builds the menu, so set it
// before the menu form first opens.
void CLVColorPickToolbarMenuItem::setNothingPick_allow(bool allow)
{
    nothingPickAllow_ = allow;
    if (!allow && view_) {
        const QString plain = keyWithoutNothingMarker(view_->colorPickKey());
        if (!plain.isEmpty()) {
            view_->setColorPickKey(plain);
            rebadge();
        }
    }
}

} // namespace velloran
