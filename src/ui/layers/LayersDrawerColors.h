// The colours the layers drawer paints with: theme colours 2 (the backdrop) and 60 (the separator
// toward the canvas and the table's outline), through the theme of the drawer's window (the
// factory theme answers its named colours); and the named colours of the table.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace velloran {

class UserInterfaceTheme;

// Theme colour 2 or 60 for the window's main state.
[[nodiscard]] QColor layersThemeColor(const UserInterfaceTheme &theme, std::int64_t index, bool windowIsMain);
// A named colour of the application; the fallback when it has none.
[[nodiscard]] QColor layersNamedColor(const QString &name, const QColor &fallback);
// The name column's text: "CLV_TableView_Text_Selected" for a selected row of the focused table,
// else "CLV_TableView_Text_Odd" or "CLV_TableView_Text_Even" (row 0 is even).
[[nodiscard]] QColor layersTableTextColor(bool selectedInFocusedTable, int row);
// The rows' fills: "CLV_TableView_AlternateRow_Odd" and "CLV_TableView_AlternateRow_Even".
[[nodiscard]] QColor layersTableRowColor(int row);

} // namespace velloran
