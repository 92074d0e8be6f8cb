// The main tools palette's 30 tools by number: the cell each occupies, its icon name, tool tip
// and either its action identifier (tools 0-6) or the stored name of the class it creates.
// The digits inside an icon name belong to the name; they do not give the cell.
#pragma once

#include <QString>

#include <span>

namespace velloran {

inline constexpr int kMainToolRows = 15;
inline constexpr int kMainToolColumns = 2;
inline constexpr int kMainToolCount = 30;

struct MainTool {
    int number;
    int row;
    int column;
    const char *imageName;
    const char *toolTip;
    // Tools 0-6 carry an action identifier, the others a class name; the other is null.
    const char *identifier;
    const char *className;
};

[[nodiscard]] std::span<const MainTool> mainTools();
// The tool of the number; the arrow for a number outside 0-29.
[[nodiscard]] const MainTool &mainToolNumbered(int number);
// The tool at the cell; none for an empty cell or one outside the grid.
[[nodiscard]] const MainTool *mainToolAtCell(int row, int column);
// The arrow's image while a rubber band selects what it encloses.
inline constexpr char kArrowEncloseImageName[] = "Tool-0000-ArrowEnclose";

} // namespace velloran
