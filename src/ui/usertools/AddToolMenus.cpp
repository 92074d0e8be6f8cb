/*
 * Builds the add-tool menus and turns a chosen tag back into the tool data it stands for. On the
 * way out, fillAddToolMenu gives one submenu to each registered palette and one to the command
 * tools, and each item that can be chosen reports its tag with a flag for palette cells. On the
 * way back, toolDataForAddToolTag needs that same flag, because some tags belong both to a command
 * tool and to a cell. Both directions share kActionToolItems and the arithmetic of addToolTag, so
 * a change to either has to suit both.
 */
#include "ui/usertools/AddToolMenus.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/ControlTouches.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolData.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace velloran {

namespace {

struct ActionToolItem {
    const char *identifier;
    int tag;
    // Called when the tag is resolved, not while the menu is filled.
    std::optional<QByteArray> (*data)();
};

// Menu order: "Unjoin" stands before "Join" although its tag is higher.
const ActionToolItem kActionToolItems[] = {
    {"AbstractFill", 3584, abstractFillUserToolDictionaryData},
    {"ClearColor", 3585, clearColorUserToolDictionaryData},
    {"Numerate", 3586, numerateUserToolDictionaryData},
    {"Union", 3587, unionUserToolDictionaryData},
    {"Difference", 3588, differenceUserToolDictionaryData},
    {"Intersection", 3589, intersectionUserToolDictionaryData},
    {"Fillet", 3590, filletUserToolDictionaryData},
    {"Chamfer", 3591, chamferUserToolDictionaryData},
    {"Weld", 3592, weldUserToolDictionaryData},
    {"Unjoin", 3594, unjoinUserToolDictionaryData},
    {"Join", 3593, joinUserToolDictionaryData},
    {"Filled Shape", 3595, filledShapeUserToolDictionaryData},
    {"Bezier", 3596, bezierUserToolDictionaryData},
};

// An empty chosen makes an item that reports nothing, as the row items use it. The item is also
// the connection's context, so the copied callback goes when the item is deleted.
QAction *addToolItem(QMenu &menu, const QString &title, const QImage &image, int tag, bool paletteCell,
                     const AddToolChosen &chosen)
{
    QAction *item = menu.addAction(title);
    if (!image.isNull())
        setMenuItemImage(item, QIcon(QPixmap::fromImage(image)));
    setMenuItemTag(item, tag);
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, item, [chosen, tag, paletteCell] {
        if (chosen)
            chosen(tag, paletteCell);
    });
    return item;
}

// Tries the class's menu name, then the action tool's name, then the cell's tool tip. An empty
// class name falls through to the next source instead of leaving a blank item.
QString cellTitle(const CLVToolController &palette, const CLVToolMatrix &matrix, int row, int column)
{
    if (const CLVGraphicClass *graphicClass = palette.graphicClassAtRow(row, column)) {
        const QString name = graphicClass->typeNameForMenu();
        if (!name.isEmpty())
            return name;
    }
    const QString identifier = palette.identifierActionToolAtRow(row, column);
    if (!identifier.isEmpty()) {
        if (const std::optional<QString> name = toolNameWithIdentifier(identifier))
            return *name;
    }
    return matrix.toolTipForCell(row, column);
}

} // namespace

void addToolPaletteMenuItems(QMenu &menu, CLVToolController &palette, int paletteIndex, const AddToolChosen &chosen)
{
    // The matrix is made with the palette's window.
    (void)palette.window();
    const CLVToolMatrix *matrix = palette.toolMatrix();
    if (!matrix || matrix->rows() <= 0)
        return;
    // Row and column have 256 values each in a tag. Row 256 of palette 0 would give 65536, which
    // is already row 0, column 0 of palette 1, so larger matrices are cut off here.
    for (int row = 0; row < matrix->rows() && row < 256; ++row) {
        const CLVToolButton *first = matrix->cellAtRow(row, 0);
        QAction *rowItem =
            addToolItem(menu, QString(), first ? first->image() : QImage(), addToolTag(paletteIndex, 0, 0), true, {});
        // QAction::setMenu takes no ownership, so the outer menu is made the parent and deletes
        // this one.
        auto *cells = new QMenu(&menu);
        for (int column = 0; column < matrix->columns() && column < 256; ++column) {
            const CLVToolButton *cell = matrix->cellAtRow(row, column);
            addToolItem(*cells, cellTitle(palette, *matrix, row, column), cell ? cell->image() : QImage(),
                        addToolTag(paletteIndex, row, column), true, chosen);
        }
        rowItem->setMenu(cells);
    }
}

void addActionToolMenuItems(QMenu &menu, const UserInterfaceTheme &theme, const AddToolChosen &chosen)
{
    for (const ActionToolItem &tool : kActionToolItems) {
        const QString identifier = QString::fromLatin1(tool.identifier);
        const QString title = toolNameWithIdentifier(identifier).value_or(QString());
        addToolItem(menu, title, userToolIconImage(theme, QString(), identifier).image, tool.tag, false, chosen);
    }
}

void fillAddToolMenu(QMenu &menu, const MainMenuItems *mainMenu, const UserInterfaceTheme &theme,
                     const AddToolChosen &chosen)
{
    for (int index = 0; index < kToolPaletteCount; ++index) {
        CLVToolController *palette = toolPaletteAtIndex(index);
        if (!palette)
            continue;
        QMenu *submenu = menu.addMenu(toolPaletteMenuTitle(mainMenu, index));
        addToolPaletteMenuItems(*submenu, *palette, index, chosen);
    }
    QMenu *other = menu.addMenu(clvLocalizedString(QStringLiteral("Other")));
    addActionToolMenuItems(*other, theme, chosen);
}

// Decodes what addToolTag encoded: 131844 is palette 2, row 3, column 4, since 2 × 65536 + 3 × 256
// + 4 gives it. Tag 3594 means "Unjoin" without the cell flag, and row 14, column 10 of palette 0
// with it.
std::optional<QByteArray> toolDataForAddToolTag(int tag, bool paletteCell)
{
    if (tag < 0)
        return std::nullopt;
    if (!paletteCell) {
        for (const ActionToolItem &tool : kActionToolItems) {
            if (tool.tag == tag)
                return tool.data();
        }
        // The known command tags have returned by now, so what is left of this range names nothing
        // and must not be read as a cell of row 14. Other tags go on to the cell lookup even
        // without the flag.
        if (tag >= kFirstActionToolTag && tag <= kLastReservedToolTag)
            return std::nullopt;
    }
    CLVToolController *palette = toolPaletteAtIndex(tag / 65536);
    if (!palette)
        return std::nullopt;
    (void)palette->window();
    const CLVToolMatrix *matrix = palette->toolMatrix();
    const int row = (tag / 256) % 256;
    const int column = tag % 256;
    const CLVToolButton *cell = matrix ? matrix->cellAtRow(row, column) : nullptr;
    if (!cell)
        return std::nullopt;
    const QImage icon = cell->image().copy();
    const QString toolTip = matrix->toolTipForCell(row, column);
    // A class comes before an action identifier, in the same order as cellTitle, so the data
    // belongs to the tool that the title named.
    if (const CLVGraphicClass *graphicClass = palette->graphicClassAtRow(row, column))
        return toolDataWithClass(*graphicClass, icon, toolTip);
    const QString identifier = palette->identifierActionToolAtRow(row, column);
    if (identifier.isEmpty())
        return std::nullopt;
    return toolDataWithIdentifier(identifier, icon, toolTip);
}

} // namespace velloran
