// The arrows palette's two pop-ups over the named set (NamedArrows.h): the form pop-up (named
// whole arrows with previews, "None", the 35 standard forms with previews, "Custom" with a
// submenu of every entry, tagged by its index) and the name pop-up of the custom-shape pages
// ("Standard", "None", "Custom", the entries, "Save", "Remove").
//
// Both menus are built once, at the first opening of either pop-up or the first sync that needs
// their items; Save and Remove rebuild them (the form pop-up only when whole arrows change).
// Previews and menu images are drawn when a menu first shows them, at the screen's pixel ratio.
//
// It is the save-name sheet's host for the palette: the sheet asks it for the names in use and
// hands it the accepted name. Main thread only.
#pragma once

#include "attributes/CLVArrow.h"
#include "platform/Types.h"
#include "ui/palettes/named/CLVSaveNamedAttribute.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>

class QAction;
class QMenu;

namespace velloran {

class ArrowMenuButton;
class CLVArrowPanel;
class CLVArrowShape;
class CLVGraphic;
class NamedArrows;

// Preview images of the form pop-up, in points; menu images of shapes, in points.
inline constexpr int kArrowPreviewWidth = 42;
inline constexpr int kArrowPreviewHeight = 12;
inline constexpr int kArrowMenuImageSide = 10;
// A named shape put on the along page without a repeat interval repeats at this, in points.
inline constexpr double kNamedAlongShapeInterval = 45;

// The preview of a form (or of a named whole arrow when named is given): a copy of base with
// only the back end on, in Relief, fraction 0.5 and size 9, on the stroke (40, 6)-(8, 6) of width
// 1.2 in the colour; y upwards, at the pixel ratio.
[[nodiscard]] QImage arrowFormPreviewImage(const CLVArrow &base, std::int32_t form, const CLVArrow *named,
                                           const QColor &color, qreal pixelRatio);
// A shape's menu image: its outline fitted into 10 x 10, right-aligned and centred vertically,
// filled dark grey; a null image for a shape without a path or with fewer than 3 elements.
[[nodiscard]] QImage menuImageWithArrowShape(const CLVArrowShape &shape, qreal pixelRatio);

class NamedArrowMenus : public SaveNamedAttributeHost {
public:
    NamedArrowMenus(CLVArrowPanel &palette, NamedArrows &set, ArrowMenuButton &formPopup, ArrowMenuButton &namePopup);
    ~NamedArrowMenus() override;

    // Reads the set and builds both menus, once.
    void buildArrowMenus();
    [[nodiscard]] bool arrowMenusBuilt() const { return built_; }
    void constructNamedCustomArrowsMenu();
    void buildArrowFormPopup();

    // The palette's sync: the form pop-up for the lead graphic (or none) and the shown arrow, and
    // the name pop-up for the shape page (0-3).
    void syncArrowFormPopupWithLeadGraphic(const CLVGraphic *lead, const CLVArrow &arrow);
    void syncArrowCustomShapeNamePopUpWithArrow(const CLVArrow &arrow, int shapeIndex);

    // The choices: a named whole arrow at the top of the form pop-up (by its title), an entry of
    // the "Custom" submenu (by its tag), an item of the name pop-up (by its index).
    void arrowFormCustomArrowAction(const QString &title);
    void customNameFromArrowFormPopup(Index tag);
    void arrowCustomShapeNameAction(int itemIndex);
    // The entry of that name on the selected page: a shape goes to the start, along or end page
    // (switched on), or only to the working page's outline; a whole arrow replaces the arrow.
    // Beeps when no entry of the name applies.
    void setNamedCustomShape(const QString &name);
    // Draws the images of the menu's items that have none yet (as the menu shows).
    void drawPendingImages(QMenu &menu);

    // Save runs the save-name sheet; Remove drops the matching entry.
    void callSaveCustomShape();
    void callRemoveCustomShape();

    [[nodiscard]] Index arrowShapeMatchIndex() const { return matchIndex_; }
    [[nodiscard]] int standardNameMenuIndex() const { return standardIndex_; }
    [[nodiscard]] int noneNameMenuIndex() const { return noneIndex_; }
    [[nodiscard]] int customNameMenuIndex() const { return customIndex_; }
    [[nodiscard]] int saveNameMenuIndex() const { return saveIndex_; }
    [[nodiscard]] int removeNameMenuIndex() const { return removeIndex_; }
    // The "Custom" submenu of the form pop-up; null before it is built.
    [[nodiscard]] QMenu *customSubmenu() const { return customSubmenu_; }
    [[nodiscard]] CLVSaveNamedAttribute *saveNamedAttributePanel() const { return saveSheet_.data(); }

    // SaveNamedAttributeHost: a shape with the page's outline, or the whole arrow, under the name.
    [[nodiscard]] QStringList currentArrowNames() const override;
    void addCurrentArrowShapeWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override;

private:
    void validateNameMenu();
    void clearMenu(QMenu &menu);
    void addImageWhenShown(QAction &item, std::function<QImage(qreal)> draw);
    // An entry's item: its (localised) name, its index as data, a shape's image.
    void addEntryItem(QMenu &menu, Index index);
    void formItemChosen(QAction &item);
    // The name pop-up's None: the along shape kept with all its settings, but off.
    void switchAlongShapeOff();

    CLVArrowPanel &palette_;
    NamedArrows &set_;
    ArrowMenuButton &formPopup_;
    ArrowMenuButton &namePopup_;
    QMenu *customSubmenu_ = nullptr;
    // Made on first use; its parent, the palette's window, owns it.
    QPointer<CLVSaveNamedAttribute> saveSheet_;
    std::unordered_map<QAction *, std::function<QImage(qreal)>> pendingImages_;
    bool built_ = false;
    Index matchIndex_ = -1;
    int standardIndex_ = -1;
    int noneIndex_ = -1;
    int customIndex_ = -1;
    int saveIndex_ = -1;
    int removeIndex_ = -1;
};

} // namespace velloran
