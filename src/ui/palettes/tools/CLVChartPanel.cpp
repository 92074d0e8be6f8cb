/*
 * Supplies the table-driven tool palette with the chart shapes and resolves toolbar action names
 * to three of them. The grid of tool numbers is written by hand in cell order; two lookup tables
 * from number to row and to column are computed from it at compile time and passed to the base
 * class. A toolbar action name is looked up in a short list and ends in trapChartButton, the same
 * call the named entry points make. The shared instance is made by its accessor, while the
 * visibility query works on the bare pointer.
 */
#include "ui/palettes/tools/CLVChartPanel.h"

#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

namespace velloran {

namespace {

// 15 rows of 4 columns give 60 cells. Both arrays below take this size, so a change in the row
// count has to be matched in each.
constexpr int kChartToolCount = CLVChartPanel::kChartRows * TableToolPalette::kColumns;

// Cell by cell (column + 4 x row): the tool number of each cell, then its tool. The image names
// are "Chart-", the row and column as two digits each, and the shape's name part; the tips stand
// until the class can name itself.
constexpr std::array<int, kChartToolCount> kChartNumbers{
    955, 956, 957, 958, 943, 944, 945, 946, 947, 948, 949, 950, 987, 988, 989, 990, 983, 984, 985, 986,
    991, 992, 993, 994, 935, 936, 937, 938, 939, 940, 941, 942, 951, 952, 953, 954, 971, 972, 973, 974,
    977, 976, 978, 975, 980, 979, 981, 982, 967, 968, 969, 970, 959, 960, 961, 962, 963, 964, 965, 966,
};

// Entry n describes the same cell as entry n of kChartNumbers, so the two must be reordered
// together. Entry 46, for example, is the diamond at row 11, column 2, and kChartNumbers[46] is
// 981, the value of kDiamondTool.
constexpr std::array<TableTool, kChartToolCount> kChartTools{{
    {"Chart-0000-FatArrowRight", "CLVRightFatArrow", "Right Fat Arrow"},
    {"Chart-0001-FatArrowDown", "CLVDownFatArrow", "Down Fat Arrow"},
    {"Chart-0002-FatArrowLeft", "CLVLeftFatArrow", "Left Fat Arrow"},
    {"Chart-0003-FatArrowUp", "CLVUpFatArrow", "Up Fat Arrow"},
    {"Chart-0100-BoxArrowRight", "CLVRightBoxArrow", "Right Box Arrow"},
    {"Chart-0101-BoxArrowDown", "CLVDownBoxArrow", "Down Box Arrow"},
    {"Chart-0102-BoxArrowLeft", "CLVLeftBoxArrow", "Left Box Arrow"},
    {"Chart-0103-BoxArrowUp", "CLVUpBoxArrow", "Up Box Arrow"},
    {"Chart-0200-TearOffRight", "CLVRightTearOff", "Right Tear-Off"},
    {"Chart-0201-TearOffDown", "CLVDownTearOff", "Down Tear-Off"},
    {"Chart-0202-TearOffLeft", "CLVLeftTearOff", "Left Tear-Off"},
    {"Chart-0203-TearOffUp", "CLVUpTearOff", "Up Tear-Off"},
    {"Chart-0300-BraceRight", "CLVRightBrace", "Right Brace"},
    {"Chart-0301-BraceDown", "CLVDownBrace", "Down Brace"},
    {"Chart-0302-BraceLeft", "CLVLeftBrace", "Left Brace"},
    {"Chart-0303-BraceUp", "CLVUpBrace", "Up Brace"},
    {"Chart-0400-DrumRight", "CLVRightDrum", "Right Drum"},
    {"Chart-0401-DrumDown", "CLVDownDrum", "Down Drum"},
    {"Chart-0402-DrumLeft", "CLVLeftDrum", "Left Drum"},
    {"Chart-0403-DrumUp", "CLVUpDrum", "Up Drum"},
    {"Chart-0500-Folder", "CLVFolderChart", "Folder"},
    {"Chart-0501-Paper", "CLVPaperChart", "Paper"},
    {"Chart-0502-Card", "CLVCardChart", "Card"},
    {"Chart-0503-Cloud", "CLVCloud", "Cloud"},
    {"Chart-0600-BilengthOctagon", "CLVBiOctagonRect", "Bi-Length Octagon"},
    {"Chart-0601-CutCornerRect", "CLVCutCornerRect", "Cut Corner Rectangle"},
    {"Chart-0602-UniformNotch", "CLVUniformKnotchRect", "Uniform Notch Rectangle"},
    {"Chart-0603-NotchRect", "CLVKnotchRect", "Notch Rectangle"},
    {"Chart-0700-RoundedRect", "CLVRoundedRectangle", "Rounded Rectangle"},
    {"Chart-0701-RadiusRectangle", "CLVRadiusRectangle", "Radius Rectangle"},
    {"Chart-0702-InvertRoundedRect", "CLVInvRoundedRect", "Inverted Rounded Rectangle"},
    {"Chart-0703-InvertRadiusRect", "CLVInvRadiusRect", "Inverted Radius Rectangle"},
    {"Chart-0800-TriangleRight", "CLVTriangleRight", "Right Pointing Triangle"},
    {"Chart-0801-TriangleDown", "CLVTriangleDown", "Down Triangle"},
    {"Chart-0802-TriangleLeft", "CLVTriangleLeft", "Left Triangle"},
    {"Chart-0803-TriangleUp", "CLVTriangleUp", "Up Triangle"},
    {"Chart-0900-TrapezoidRight", "CLVRightTrapezoid", "Right Trapezoid"},
    {"Chart-0901-TrapezoidDown", "CLVDownTrapezoid", "Down Trapezoid"},
    {"Chart-0902-TrapezoidLeft", "CLVLeftTrapezoid", "Left Trapezoid"},
    {"Chart-0903-TrapezoidUp", "CLVUpTrapezoid", "Up Trapezoid"},
    {"Chart-1000-ParallelogramUp", "CLVUpParallelogram", "Up Parallelogram"},
    {"Chart-1001-ParallelogramDown", "CLVVParallelogram", "Down Parallelogram"},
    {"Chart-1002-ParallelogramBack", "CLVBParallelogram", "Back Parallelogram"},
    {"Chart-1003-ParallelogramOver", "CLVHParallelogram", "Over Parallelogram"},
    {"Chart-1100-FreeParallelogram", "CLVParallelogram", "Parallelogram"},
    {"Chart-1101-Bowtie", "CLVBowTie", "Bow Tie"},
    {"Chart-1102-Diamond", "CLVDiamond", "Diamond"},
    {"Chart-1103-Hexagon", "CLVHexagonChart", "Hexagon"},
    {"Chart-1200-FlameArrowRight", "CLVRightFlameArrow", "Right Flame Arrow"},
    {"Chart-1201-FlameArrowDown", "CLVDownFlameArrow", "Down Flame Arrow"},
    {"Chart-1202-FlameArrowLeft", "CLVLeftFlameArrow", "Left Flame Arrow"},
    {"Chart-1203-FlameArrowUp", "CLVUpFlameArrow", "Up Flame Arrow"},
    {"Chart-1300-NoseRight", "CLVRightNoseRect", "Right Nose Rectangle"},
    {"Chart-1301-NoseDown", "CLVDownNoseRect", "Down Nose Rectangle"},
    {"Chart-1302-NoseLeft", "CLVLeftNoseRect", "Left Nose Rectangle"},
    {"Chart-1303-NoseUp", "CLVUpNoseRect", "Up Nose Rectangle"},
    {"Chart-1400-MushroomRight", "CLVRightMushroom", "Right Mushroom"},
    {"Chart-1401-MushroomDown", "CLVDownMushroom", "Down Mushroom"},
    {"Chart-1402-MushroomLeft", "CLVLeftMushroom", "Left Mushroom"},
    {"Chart-1403-MushroomUp", "CLVUpMushroom", "Up Mushroom"},
}};

// One slot more than there are tools, because index 0 stands for 934, the number for no tool.
constexpr int kChartNumberTableSize = kChartToolCount + 1;

// The row (or column) of each number from 934, -1 for 934, from the grid of numbers.
constexpr std::array<int, kChartNumberTableSize> chartCellTable(bool rows)
{
    // The table starts as zeros, so a number left out of the grid would read as row 0 or column 0,
    // not as -1. If a number stood in the grid twice, the later cell would win. The grid therefore
    // has to hold each number from 935 to 994 exactly once.
    std::array<int, kChartNumberTableSize> table{};
    table[0] = -1;
    for (int cell = 0; cell < kChartToolCount; ++cell) {
        // Inverts the grid: the number becomes the index and the cell becomes the value. Cell 28
        // holds 939, so index 939 - 934 = 5 gets row 28 / 4 = 7 and column 28 % 4 = 0. As the
        // tables are constexpr, a number that led outside the 61 slots would stop the build.
        const int index = kChartNumbers[std::size_t(cell)] - CLVChartPanel::kNoChartTool;
        table[std::size_t(index)] = rows ? cell / TableToolPalette::kColumns : cell % TableToolPalette::kColumns;
    }
    return table;
}

constexpr std::array<int, kChartNumberTableSize> kRowOfChartTool = chartCellTable(true);
constexpr std::array<int, kChartNumberTableSize> kColumnOfChartTool = chartCellTable(false);
constexpr TableToolNumberCells kChartNumberCells{kRowOfChartTool, kColumnOfChartTool};

// Pairs a toolbar action name with the number of the tool it chooses.
struct ChartToolbarEntry {
    const char *action;
    int tool;
};

// The names match the trap...ToolbarItem members of the class, which pass the same constants. A
// new toolbar item needs both a member and a row here to be reachable either way.
constexpr ChartToolbarEntry kChartToolbarEntries[] = {
    {"trapRndRectToolbarItem", CLVChartPanel::kRoundedRectTool},
    {"trapChampherRectToolbarItem", CLVChartPanel::kRadiusRectangleTool},
    {"trapDiamondToolbarItem", CLVChartPanel::kDiamondTool},
};

// Stays null until sharedCLVChartPanel is first called.
CLVChartPanel *gSharedChartPanel = nullptr;

} // namespace

CLVChartPanel &CLVChartPanel::sharedCLVChartPanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedChartPanel)
        gSharedChartPanel = new CLVChartPanel(sharedPaletteServices());
    return *gSharedChartPanel;
}

// Passes the pointer itself instead of calling the accessor, which would create the palette merely
// to ask about it.
bool CLVChartPanel::sharedPanelVisible()
{
    return panelVisible(gSharedChartPanel);
}

// The tool and number tables are handed over by address. They have static storage, so they outlive
// any panel. The explicit row count and number tables are needed because this grid has 15 rows and
// its numbers do not follow cell order.
CLVChartPanel::CLVChartPanel(CLVPanelServices services)
    : TableToolPalette({kFirstChartTool, &kChartTools, "Charting", "CLVChart", kChartToolPaletteIndex, kChartRows,
                        &kChartNumberCells},
                       std::move(services))
{
}

void CLVChartPanel::trapChartButton(int tool)
{
    trapButton(tool, true);
}

std::optional<int> CLVChartPanel::toolbarToolOfAction(const QString &action)
{
    for (const ChartToolbarEntry &entry : kChartToolbarEntries) {
        // The whole name must match, including case.
        if (action == QLatin1String(entry.action))
            return entry.tool;
    }
    return std::nullopt;
}

// The result says only whether the name was known. "trapDiamondToolbarItem" resolves to 981, which
// goes to trapChartButton, and the call returns true; an unknown name leaves the palette untouched
// and returns false.
bool CLVChartPanel::performToolbarEntryPoint(const QString &action)
{
    const std::optional<int> tool = toolbarToolOfAction(action);
    if (tool)
        trapChartButton(*tool);
    return tool.has_value();
}

} // namespace velloran
