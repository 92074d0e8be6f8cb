// A colour pick of the drawing window's toolbar (fill, stroke, text and text highlight colour):
// an item whose view shows its icon badged with the current colour, and whose menu form (for a
// toolbar showing text only) is a menu of colour groups with "None".
//
// The item applies a colour by sending its action to its target (the canvas) with itself as the
// sender; the target reads selectedColorObject(): a colour, or none to turn the attribute off.
#pragma once

#include "attributes/Color.h"
#include "foundation/LiveObjects.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/ToolbarCatalogue.h"
#include "ui/toolbar/ToolbarChoiceHost.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <optional>

class QMenu;

namespace velloran {

class CLVColorPickToolbarView;
class UserInterfaceTheme;

inline constexpr char kLightGrayColorKey[] = "HSB_0000D0";
inline constexpr char kDarkGrayColorKey[] = "HSB_000020";

class CLVColorPickToolbarMenuItem : public CLVToolbarItem {
public:
    // The item with its remembered choice, else the colour key; the no-colour choice allowed.
    static std::unique_ptr<CLVColorPickToolbarMenuItem> make(const QString &identifier, const QString &label, const QString &paletteLabel,
                                                             const QString &toolTip, ToolbarChoiceHost *host, const QString &colorKey);
    // The item of a colour pick row of the catalogue: the fill pick starts light grey, the others
    // dark grey, and the text picks never offer no colour.
    static std::unique_ptr<CLVColorPickToolbarMenuItem> makeForCatalogueKind(const QString &identifier, ToolbarItemKind kind,
                                                                             const QString &label, ToolbarChoiceHost *host);
    // The icon name of the identifier ("Toolbar-FillYes" for the fill item); empty for others.
    [[nodiscard]] static QString colorPickIconName(const QString &identifier);
    // The badged image for an icon: 24 points wider, shifted 12 to the right, with the colour
    // badge, the slash for no colour and the pop-down arrow.
    [[nodiscard]] static QImage buttonImageWithImage(const UserInterfaceTheme &theme, const QImage &icon, const std::optional<Color> &color,
                                                      bool showNothingSlash);

    ~CLVColorPickToolbarMenuItem() override;

    [[nodiscard]] CLVColorPickToolbarView *colorPickToolbarView() const { return view_; }
    // Re-reads the themed icon and shows it badged.
    void loadImage();
    [[nodiscard]] QImage fullyBadgedImage() const;
    [[nodiscard]] QImage buttonImageWithImage(const QImage &icon) const;
    [[nodiscard]] const QImage &masterImage() const { return masterImage_; }

    // Re-badges the view, then sends the action with the object: a colour, or none.
    void colorPickViewSelectedColor(const std::optional<Color> &object);
    // What the last action carried; the target reads it.
    [[nodiscard]] const std::optional<Color> &selectedColorObject() const { return selectedObject_; }
    // Menu actions: the key of the entry (its data; else its tag modulo 1000) becomes the view's
    // key; "None" makes the key the nothing key.
    void trapColorAction(const QAction &entry);
    void trapNothingColorAction();

    // The menu form, built the first time it opens.
    [[nodiscard]] QMenu *menuFormMenu() const;
    void buildMenuFormMenu();
    void selectMenuFormSubmenuItemWithColorKey(const QString &key);
    [[nodiscard]] QAction *noneMenuEntry() const { return noneEntry_; }

    [[nodiscard]] QStringList clvSelectedItemTags() const override;
    [[nodiscard]] bool nothingPick_allow() const { return nothingPickAllow_; }
    // Turning it off while the key carries the nothing marker leaves the plain key.
    void setNothingPick_allow(bool allow);
    [[nodiscard]] bool allowsDuplicatesInToolbar() const override { return true; }
    [[nodiscard]] ToolbarChoiceHost *choiceHost() const { return host_.get(); }

    // The view re-badges when the application's palette changes.
    void rebadge();

private:
    CLVColorPickToolbarMenuItem(const QString &identifier, ToolbarChoiceHost *host);

    CLVColorPickToolbarView *view_ = nullptr;
    GuardedChoiceHost host_;
    QImage masterImage_;
    bool nothingPickAllow_ = true;
    std::optional<Color> selectedObject_;
    QPointer<QAction> noneEntry_;
    LiveObjects<CLVColorPickToolbarMenuItem>::Entry live_{this};
};

} // namespace velloran
