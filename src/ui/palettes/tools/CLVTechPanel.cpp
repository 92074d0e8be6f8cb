/*
 * Supplies the table of technical tools to TableToolPalette and turns toolbar action names into
 * choices of those tools. A tool's number is its position in the table plus kFirstTechTool, and
 * the base receives the table, the names and the roster index on construction. A toolbar call runs
 * through performToolbarEntryPoint, which looks the name up with toolbarToolOfAction and passes
 * the number to trapTechButton. The order of the table, the toolbar numbers and kFirstFixedTipTool
 * depend on one another and must change together.
 */
#include "ui/palettes/tools/CLVTechPanel.h"

#include "foundation/LocalizedStrings.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QString>

namespace velloran {

namespace {

// Row by row, from tool 3013 at row 0, column 0.
constexpr std::array<TableTool, TableToolPalette::kToolCount> kTechTools{{
    {"Tech-0000-OrthPath", "CLVOrthogonalPath", "Orthogonal Path"},
    {"Tech-0001-OrthRadiusPath", "CLVOrthRadiusPath", "Orthogonal Radius Path"},
    {"Tech-0002-Connector", "CLVConnector", "Connector"},
    {"Tech-0003-OrthConnector", "CLVOrthConnector", "Orthogonal Connector"},
    {"Tech-0100-AutoLine", "CLVAutoLine", "Auto Line"},
    {"Tech-0101-AutoConnector", "CLVAutoConnector", "Auto Connector"},
    {"Tech-0102-FullDim", "CLVFullDimension", "Full Dimension"},
    {"Tech-0103-ExtDim", "CLVExternalDimension", "External Dimension"},
    {"Tech-0200-LeftDim", "CLVLeftDimension", "Left Dimension"},
    {"Tech-0201-UpDim", "CLVTopDimension", "Top Dimension"},
    {"Tech-0202-DownDim", "CLVBottomDimension", "Bottom Dimension"},
    {"Tech-0203-RightDim", "CLVRightDimension", "Right Dimension"},
    {"Tech-0300-LeftExtDim", "CLVLeftExternalDim", "Left External Dimension"},
    {"Tech-0301-UpExtDim", "CLVTopExternalDim", "Top External Dimension"},
    {"Tech-0302-DownExtDim", "CLVBottomExternalDim", "Bottom External Dimension"},
    {"Tech-0303-RightExtDim", "CLVRightExternalDim", "Right External Dimension"},
    {"Tech-0400-ReportDim", "CLVReportDimension", "Report Dimension"},
    {"Tech-0401-CenterDim", "CLVCenterDimension", "Center Dimension"},
    {"Tech-0402-DiameterDim", "CLVDiameterDimension", "Diameter Dimension"},
    {"Tech-0403-AngleDim", "CLVAngleDimension", "Angle Dimension"},
    {"Tech-0500-RndTxtBubble", "CLVRoundedTextBubble", "Rounded Text Bubble"},
    {"Tech-0501-OvalTxtBubble", "CLVOvalTextBubble", "Oval Text Bubble"},
    {"Tech-0502-CloudTxtBubble", "CLVCloudTextBubble", "Cloud Text Bubble"},
    {"Tech-0503-ShoutTxtBubble", "CLVShoutTextBubble", "Shout Text Bubble"},
    {"Tech-0600-Wall", "CLVWallLine", "Wall"},
    {"Tech-0601-Window", "CLVFreeWindow", "Window"},
    {"Tech-0602-Door", "CLVFreeDoor", "Door"},
    {"Tech-0603-BayWindow", "CLVFreeBayWindow", "Bay Window"},
    {"Tech-0700-FreeWall", "CLVWallFreePath", "Free Wall"},
    {"Tech-0701-PathPath", "CLVPathPath", "Double Path"},
    {"Tech-0702-BezWall", "CLVBezWall", "Bezier Wall"},
    {"Tech-0703-SmoothWall", "CLVSmoothWall", "Smooth Wall"},
    {"Tech-0800-Cog", "CLVCogCircle", "Cog"},
    {"Tech-0801-Key", "CLVKeyCircle", "Key"},
    {"Tech-0802-FlatCircle", "CLVFlatCircle", "Flat Circle"},
    {"Tech-0803-DoubleFlatCircle", "CLVDoubleFlatCircle", "Slice Circle"},
    {"Tech-0900-Tick", "CLVPatternTicker", "Tick Marks"},
    {"Tech-0901-Label", "CLVLabelText", "Labels"},
    {"Tech-0902-Grid", "CLVGridRect", "Grid"},
    {"Tech-0903-HexGrid", "CLVHexGrid", "Hex Grid"},
}};

// The last eight tools keep these tips after every reload of the images.
constexpr int kFirstFixedTipTool = 3045;

// Ties the selector name a toolbar item sends to a tool number in the table above.
struct TechToolbarEntry {
    const char *action;
    int tool;
};

// The numbers follow from table positions: the connector is at index 2, so 3013 + 2 = 3015, and
// the cog is at index 32, so 3045. A tool inserted ahead of them shifts these numbers.
constexpr TechToolbarEntry kTechToolbarEntries[] = {
    {"trapConnectorToolToolbarItem", 3015},
    {"trapRoundTextBubbleToolToolbarItem", 3033},
    {"trapOvalTextBubbleToolToolbarItem", 3034},
    {"trapCloudTextBubbleToolToolbarItem", 3035},
    {"trapShoutTextBubbleToolToolbarItem", 3036},
    {"trapCogToolbarItem", 3045},
    {"trapKeyToolbarItem", 3046},
    {"trapFlatCircleToolbarItem", 3047},
    {"trapDoubleFlatCircleToolbarItem", 3048},
};

// Null until sharedCLVTechPanel is first called; sharedPanelVisible reads it as it is, so that
// asking does not create the palette.
CLVTechPanel *gSharedTechPanel = nullptr;

} // namespace

CLVTechPanel &CLVTechPanel::sharedCLVTechPanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedTechPanel)
        gSharedTechPanel = new CLVTechPanel(sharedPaletteServices());
    return *gSharedTechPanel;
}

bool CLVTechPanel::sharedPanelVisible()
{
    return panelVisible(gSharedTechPanel);
}

// The base gets the address of kTechTools, not a copy; the table has static storage and so
// outlasts every palette built on it.
CLVTechPanel::CLVTechPanel(CLVPanelServices services)
    : TableToolPalette({kFirstTechTool, &kTechTools, "Technical", "CLVTechnical", kTechnicalToolPaletteIndex}, std::move(services))
{
}

void CLVTechPanel::loadFixedToolTips()
{
    // There are no cells to give tips to before the window is made.
    CLVToolMatrix *matrix = toolMatrix();
    if (!matrix)
        return;
    // Runs from 3045 up to 3013 + 40 - 1 = 3052, which are table entries 32 to 39: the cog through
    // the hex grid.
    for (int tool = kFirstFixedTipTool; tool < kFirstTechTool + kToolCount; ++tool) {
        const TableTool &entry = kTechTools[std::size_t(tool - kFirstTechTool)];
        // The table holds the plain English tip; it is looked up for the user's language each time
        // this runs, and so follows a reload.
        matrix->setToolTipForCell(rowOfTool(tool), columnOfTool(tool), clvLocalizedString(QString::fromLatin1(entry.toolTip)));
    }
}

// These nine methods pass their own names on, so a direct call and a call by name share one path
// and the numbers stand in one table. The name must match its table entry exactly: the answer of
// performToolbarEntryPoint is dropped here, and a mismatch would choose nothing.
void CLVTechPanel::trapConnectorToolToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapConnectorToolToolbarItem")); }
void CLVTechPanel::trapRoundTextBubbleToolToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapRoundTextBubbleToolToolbarItem")); }
void CLVTechPanel::trapOvalTextBubbleToolToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapOvalTextBubbleToolToolbarItem")); }
void CLVTechPanel::trapCloudTextBubbleToolToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapCloudTextBubbleToolToolbarItem")); }
void CLVTechPanel::trapShoutTextBubbleToolToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapShoutTextBubbleToolToolbarItem")); }
void CLVTechPanel::trapCogToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapCogToolbarItem")); }
void CLVTechPanel::trapKeyToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapKeyToolbarItem")); }
void CLVTechPanel::trapFlatCircleToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapFlatCircleToolbarItem")); }
void CLVTechPanel::trapDoubleFlatCircleToolbarItem() { performToolbarEntryPoint(QStringLiteral("trapDoubleFlatCircleToolbarItem")); }

std::optional<int> CLVTechPanel::toolbarToolOfAction(const QString &action)
{
    for (const TechToolbarEntry &entry : kTechToolbarEntries) {
        // The whole name must match, case included: "trapCogToolbarItem" gives 3045, while
        // "trapCogToolbarItem:" gives none.
        if (action == QLatin1String(entry.action))
            return entry.tool;
    }
    return std::nullopt;
}

bool CLVTechPanel::performToolbarEntryPoint(const QString &action)
{
    // The lookup comes first, so an unknown name leaves the current tool and the window untouched.
    const std::optional<int> tool = toolbarToolOfAction(action);
    if (tool)
        trapTechButton(*tool);
    // Tells the caller whether the name was known, not whether the tool could be selected.
    return tool.has_value();
}

} // namespace velloran
