/*
 * Holds the fixed table behind the tools palette and answers lookups in two directions: from a
 * tool number to its entry, and from a grid cell back to the tool in it. The number lookup indexes
 * the table directly, while the cell lookup searches it, because the cells follow no formula. The
 * two treat bad input differently: an unknown number falls back to the arrow, an unknown cell
 * gives null. The table is constant and lives as long as the program, so the spans, references and
 * pointers handed out stay valid.
 */
#include "ui/palettes/tools/MainToolTable.h"

#include <array>

namespace velloran {

namespace {

// Each entry must stand at the index equal to its number, since mainToolNumbered never compares
// the number field. Cells must be unique; the 30 entries now fill the 15 by 2 grid exactly. An
// entry left out would still compile, leaving a zeroed last element with null strings that claims
// cell 0, 0.
constexpr std::array<MainTool, kMainToolCount> kMainTools{{
    {0, 0, 0, "Tool-0000-Arrow", "Default selection tool", "ArrowActionTool", nullptr},
    {1, 1, 1, "Tool-0101-Hand", "Move Tool\nOption Key to Pan\nSpace Bar Pans With Arrow", "HandActionTool", nullptr},
    {2, 1, 0, "Tool-0100-Rotate", "Rotate, click on pivot, drag to target, lift and rotate", "RotateActionTool", nullptr},
    {3, 0, 1, "Tool-0001-TapeMeasure",
     "Adds live cursor readout,\nwith info for selected\ngraphics, or hold down\nOption key - click and\ndrag for tape measure",
     "TapeActionTool", nullptr},
    {4, 2, 0, "Tool-0200-Knife", "Knife, cut - remove vertex:\nCMD, suppress intersections,\nOPT, suppress vertices",
     "KnifeActionTool", nullptr},
    {5, 2, 1, "Tool-0201-Insert", "Insert a vertex with control handles", "InsertActionTool", nullptr},
    {6, 3, 1, "Tool-0301-NodeEdit", "Node Edit Tool, select and edit individual Bezier nodes (or vertices)",
     "NodeEditActionTool", nullptr},
    {7, 4, 0, "Tool-0400-Square", "Square", nullptr, "CLVSquare"},
    {8, 4, 1, "Tool-0401-Rectangle", "Rectangle", nullptr, "CLVRectangle"},
    {9, 14, 0, "Tool-1300-EquilateralPolygon",
     "Equilateral Polygon, type a number while creating to change number of sides", nullptr, "CLVEquilateralPolygon"},
    {10, 14, 1, "Tool-1301-Polygon", "Closed Polygon", nullptr, "CLVPolygon"},
    {11, 5, 0, "Tool-0500-Circle", "Circle", nullptr, "CLVCircle"},
    {12, 5, 1, "Tool-0501-Oval", "Oval - Ellipse", nullptr, "CLVOval"},
    {13, 6, 0, "Tool-0600-Arc", "Arc of a circle", nullptr, "CLVArc"},
    {14, 6, 1, "Tool-0601-Pie", "Pie Shape - closed arc", nullptr, "CLVPie"},
    {15, 7, 0, "Tool-0700-Line", "Line", nullptr, "CLVLine"},
    {16, 7, 1, "Tool-0701-Path", "Path, lines joined with multiple vertices", nullptr, "CLVPath"},
    {17, 8, 0, "Tool-1400-Bezier-Quad", "Quadratic Bezier Curve, discontinuous vertices", nullptr, "CLVQuadraticBezier"},
    {18, 8, 1, "Tool-1401-Quad-Cont-Bezier", "Smooth Quadratic Bezier Curve, continuous vertices", nullptr,
     "CLVQuadContinuousBezier"},
    {19, 9, 0, "Tool-0800-Bezier", "Free Bezier Curve, discontinuous vertices", nullptr, "CLVBezier"},
    {20, 9, 1, "Tool-0801-ContinuousBezier", "Smooth Bezier Curve, continuous vertices", nullptr, "CLVContinuousBezier"},
    {21, 13, 1, "Tool-1201-RotatedRectangle", "Rotatable Rectangle", nullptr, "CLVRotatedRect"},
    {22, 10, 1, "Tool-0901-Brush", "Brush Path, free hand smooth path", nullptr, "CLVBrushBez"},
    {23, 10, 0, "Tool-0900-Pencil", "Pencil Path, free hand drawing", nullptr, "CLVPencilBez"},
    {24, 13, 0, "Tool-1200-RotatedOval", "Rotatable Oval", nullptr, "CLVRotatedOval"},
    {25, 3, 0, "Tool-0300-Text", "Text, drag out boundary then enter text", nullptr, "CLVTextArea"},
    {26, 12, 1, "Tool-1101-RadiusRectangle", "Radius Rectangle", nullptr, "CLVRadiusRectangle"},
    {27, 11, 1, "Tool-1001-Silhouette", "Silhouette", nullptr, "CLVSilhouette"},
    {28, 11, 0, "Tool-1000-Spiral", "Spiral, type a number while drawing to set number of turns", nullptr, "CLVSpiral"},
    {29, 12, 0, "Tool-1100-Corner", "Corner - alternate Arc tool", nullptr, "CLVCorner"},
}};

} // namespace

std::span<const MainTool> mainTools()
{
    return kMainTools;
}

const MainTool &mainToolNumbered(int number)
{
    // The range test comes before the cast because -1 would turn into a huge index, and the
    // array's operator[] does not have to check it. So 29 gives the corner tool, while -1 and 30
    // give the arrow.
    return number >= 0 && number < kMainToolCount ? kMainTools[std::size_t(number)] : kMainTools[0];
}

const MainTool *mainToolAtCell(int row, int column)
{
    for (const MainTool &tool : kMainTools) {
        // Cell 3, 0 matches tool 25 and cell 3, 1 tool 6. If two entries shared a cell, the lower
        // number would win.
        if (tool.row == row && tool.column == column)
            return &tool;
    }
    // Reached only for cells outside the grid, such as row 15 or column -1, as long as the table
    // fills every cell.
    return nullptr;
}

} // namespace velloran
