/*
 * Looks the drawer's colours up by theme index or by name and turns them into Qt colours, with
 * each named lookup carrying its own fallback for a name the application does not have.
 */
#include "ui/layers/LayersDrawerColors.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

QColor layersNamedColor(const QString &name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(name);
    return color ? toQColor(*color) : fallback;
}

QColor layersThemeColor(const UserInterfaceTheme &theme, std::int64_t index, bool windowIsMain)
{
    return toQColor(theme.color(index, windowIsMain));
}

QColor layersTableTextColor(bool selectedInFocusedTable, int row)
{
    if (selectedInFocusedTable)
        return layersNamedColor(QStringLiteral("CLV_TableView_Text_Selected"), Qt::white);
    return layersNamedColor(row % 2 ? QStringLiteral("CLV_TableView_Text_Odd") : QStringLiteral("CLV_TableView_Text_Even"),
                            Qt::black);
}

QColor layersTableRowColor(int row)
{
    // The fallback alternates with the name, so the stripes stay visible without the named
    // colours: row 0 is white, row 1 the grey 240.
    return layersNamedColor(row % 2 ? QStringLiteral("CLV_TableView_AlternateRow_Odd")
                                    : QStringLiteral("CLV_TableView_AlternateRow_Even"),
                            row % 2 ? QColor(240, 240, 240) : Qt::white);
}

} // namespace velloran
