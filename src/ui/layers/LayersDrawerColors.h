// The colours the layers drawer paints with. Theme colours come from the installed interface
// theme; without one (until the themes are built) from the application's named colours, which
// give each a form for windows that are not main under the name with "_Not_Main".
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace velloran {

// Theme colour 2, "CLV_Layers_Background": the drawer's backdrop.
inline constexpr std::int64_t kThemeLayersBackgroundColor = 2;
inline constexpr char kLayersBackgroundColorName[] = "CLV_Layers_Background";
// Theme colour 60, "CLV_Separator_Color": the line toward the canvas and the table's outline.
inline constexpr std::int64_t kThemeLayersSeparatorColor = 60;
inline constexpr char kLayersSeparatorColorName[] = "CLV_Separator_Color";

[[nodiscard]] QColor layersThemeColor(std::int64_t index, const char *name, bool windowIsMain);
// A named colour of the application; the fallback when it has none.
[[nodiscard]] QColor layersNamedColor(const QString &name, const QColor &fallback);
// The name column's text: "CLV_TableView_Text_Selected" for a selected row of the focused table,
// else "CLV_TableView_Text_Odd" or "CLV_TableView_Text_Even" (row 0 is even).
[[nodiscard]] QColor layersTableTextColor(bool selectedInFocusedTable, int row);
// The rows' fills: "CLV_TableView_AlternateRow_Odd" and "CLV_TableView_AlternateRow_Even".
[[nodiscard]] QColor layersTableRowColor(int row);

} // namespace velloran
