/*
 * Finds the image for a toolbar item from its identifier and sets it on the item. A fixed table
 * turns the identifier into an icon name, and the theme decides whether that name is looked up
 * among the theme's own icons or in the application bundle. A miss at any step ends the path
 * quietly and leaves the item's image as it was. The pass over a whole toolbar reads the theme
 * once and sends the toolbar's items down the same path. The only state kept between calls is a
 * hash made from the table on first use.
 */
#include "ui/panels/toolbar/ToolbarImages.h"

#include "foundation/LiveObjects.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/Bundle.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"

#include <QHash>

namespace velloran {

namespace {

// One row of the table below. Both members point to string literals, which live as long as the
// program, so the rows own nothing and the table can be a compile-time constant.
struct ToolbarIconPair {
    const char *identifier;
    const char *iconName;
};

// The identifiers are lookup keys, compared exactly and with case, so their spellings matter as
// they stand: "CitToolbarItemIdentifier" leads to "Toolbar-Cut", and "CutToolbarItemIdentifier"
// would find nothing. Changing a key here without the same change where its item is made leaves
// that item without an image from this table. The icon names carry neither folder nor file type,
// because a theme may answer them with icons of its own. Row order has no effect on the lookup as
// long as no identifier appears twice.
constexpr ToolbarIconPair kToolbarIconPairs[] = {
    {"CLVArrowToolToolbarItemIdentifier", "Tool-0000-Arrow"},
    {"CLVRotateToolbarItemIdentifier", "Tool-0100-Rotate"},
    {"CLHandToolbarItemIdentifier", "Tool-0101-Hand"},
    {"CLVKnifeToolbarItemIdentifier", "Tool-0200-Knife"},
    {"CLVInsertToolbarItemIdentifier", "Tool-0201-Insert"},
    {"CLVTextToolbarItemIdentifier", "Tool-0300-Text"},
    {"CLNodeEditToolbarItemIdentifier", "Tool-0301-NodeEdit"},
    {"SquareToolbarItemIdentifier", "Tool-0400-Square"},
    {"RectangleToolbarItemIdentifier", "Tool-0401-Rectangle"},
    {"CircleToolbarItemIdentifier", "Tool-0500-Circle"},
    {"OvalToolbarItemIdentifier", "Tool-0501-Oval"},
    {"ArcToolbarItemIdentifier", "Tool-0600-Arc"},
    {"PieToolbarItemIdentifier", "Tool-0601-Pie"},
    {"LineToolbarItemIdentifier", "Tool-0700-Line"},
    {"PathToolbarItemIdentifier", "Tool-0701-Path"},
    {"BezierToolbarItemIdentifier", "Tool-0800-Bezier"},
    {"ContinousBezierToolbarItemIdentifier", "Tool-0801-ContinuousBezier"},
    {"CLPencilToolbarItemIdentifier", "Tool-0900-Pencil"},
    {"CLBrushToolbarItemIdentifier", "Tool-0901-Brush"},
    {"SpiralToolbarItemIdentifier", "Tool-1000-Spiral"},
    {"CornerToolbarItemIdentifier", "Tool-1100-Corner"},
    {"ChmRectToolbarItemIdentifier", "Tool-1101-RadiusRectangle"},
    {"RotatedOvalToolbarItemIdentifier", "Tool-1200-RotatedOval"},
    {"RotatedRectangleToolbarItemIdentifier", "Tool-1201-RotatedRectangle"},
    {"EquilateralPolygonToolItemIdentifier", "Tool-1300-EquilateralPolygon"},
    {"PolygonToolbarItemIdentifier", "Tool-1301-Polygon"},
    {"CLVRectLassoTouchToolbarItemIdentifier", "Select-0000-RectLassoTouch"},
    {"CLVRectLassoIncludeToolbarItemIdentifier", "Select-0001-RectLassoInclude"},
    {"CLVFreeLassoTouchToolbarItemIdentifier", "Select-0100-FreeLassoTouch"},
    {"CLVFreeLassoIncludeToolbarItemIdentifier", "Select-0101-FreeLassoInclude"},
    {"CLVBottomPickToolbarItemIdentifier", "Select-0200-PickBottom"},
    {"CLVTopPickToolbarItemIdentifier", "Select-0201-PickTop"},
    {"CLVZoomDragToolbarItemIdentifier", "Zoom-0000-Drag"},
    {"CLVZoomSelectionToolbarItemIdentifier", "Zoom-0001-Select"},
    {"CLVZoomInToolbarItemIdentifier", "Zoom-0100-In"},
    {"CLVZoomOutToolbarItemIdentifier", "Zoom-0101-Out"},
    {"CLVZoomDocToolbarItemIdentifier", "Zoom-0200-Doc"},
    {"CLVZoom100ToolbarItemIdentifier", "Zoom-0201-100"},
    {"CLVZoomCalibrateToolbarItemIdentifier", "Zoom-0300-Calibrated"},
    {"CLVZoomInteractiveToolbarItemIdentifier", "Zoom-0301-Interactive"},
    {"RndRectToolbarItemIdentifier", "Chart-0700-RoundedRect"},
    {"DiamondToolbarItemIdentifier", "Chart-1102-Diamond"},
    {"CrossStarToolbarItemIdentifier", "Stellate-0200-CrossStar"},
    {"StarToolbarItemIdentifier", "Stellate-0300-Star"},
    {"ConnectorToolToolbarItemIdentifier", "Tech-0002-Connector"},
    {"CLVRoundTextBubbleToolbarItemIdentifier", "Tech-0500-RndTxtBubble"},
    {"CLVOvalTextBubbleToolbarItemIdentifier", "Tech-0501-OvalTxtBubble"},
    {"CLVCloudTextBubbleToolbarItemIdentifier", "Tech-0502-CloudTxtBubble"},
    {"CLVShoutTextBubbleToolbarItemIdentifier", "Tech-0503-ShoutTxtBubble"},
    {"CogToolbarItemIdentifier", "Tech-0800-Cog"},
    {"KeyToolbarItemIdentifier", "Tech-0801-Key"},
    {"FlatCircleToolbarItemIdentifier", "Tech-0802-FlatCircle"},
    {"DoubleFlatCircleToolbarItemIdentifier", "Tech-0803-DoubleFlatCircle"},
    {"CLVAlignBottomToolbarItemIdentifier", "Arrange-Align-Bottom"},
    {"CLVAlignCenterToolbarItemIdentifier", "Arrange-Align-Center"},
    {"CLVAlignHCenterToolbarItemIdentifier", "Arrange-Align-Center-Horizontal"},
    {"CLVAlignVCenterToolbarItemIdentifier", "Arrange-Align-Center-Vertical"},
    {"CLVAlignLeftToolbarItemIdentifier", "Arrange-Align-Left"},
    {"CLVAlignRightToolbarItemIdentifier", "Arrange-Align-Right"},
    {"CLVAlignTopToolbarItemIdentifier", "Arrange-Align-Top"},
    {"FlipRotate90CWToolbarIdentifier", "Arrange-Flip-90-Clockwise"},
    {"FlipRotate90CCWToolbarIdentifier", "Arrange-Flip-90-CounterClockwise"},
    {"FlipHorizontalToolbarIdentifier", "Arrange-Flip-Horizontal"},
    {"FlipMirrorToolbarIdentifier", "Arrange-Flip-Mirror"},
    {"FlipReversePathToolbarIdentifier", "Arrange-Flip-ReversePath"},
    {"FlipVerticalToolbarIdentifier", "Arrange-Flip-Vertical"},
    {"SendBackToolbarIdentifier", "Arrange-Send-Back"},
    {"SendBackwardToolbarIdentifier", "Arrange-Send-Backward"},
    {"SendForwardToolbarIdentifier", "Arrange-Send-Forward"},
    {"SendFrontToolbarIdentifier", "Arrange-Send-Front"},
    {"AnnotationDocToolbarIdentifier", "Toolbar-Annotation"},
    {"ArrowDocToolbarIdentifier", "Toolbar-Arrow"},
    {"CLVArrow0BothToolbarItemIdentifier", "Toolbar-Arrow_0_Both"},
    {"CLVArrow0EndToolbarItemIdentifier", "Toolbar-Arrow_0_End"},
    {"CLVArrow0StartToolbarItemIdentifier", "Toolbar-Arrow_0_Start"},
    {"CLVArrow1BothToolbarItemIdentifier", "Toolbar-Arrow_1_Both"},
    {"CLVArrow1EndToolbarItemIdentifier", "Toolbar-Arrow_1_End"},
    {"CLVArrow1StartToolbarItemIdentifier", "Toolbar-Arrow_1_Start"},
    {"CLVArrow2BothToolbarItemIdentifier", "Toolbar-Arrow_2_Both"},
    {"CLVArrow2EndToolbarItemIdentifier", "Toolbar-Arrow_2_End"},
    {"CLVArrow2StartToolbarItemIdentifier", "Toolbar-Arrow_2_Start"},
    {"CLVArrowNoneToolbarItemIdentifier", "Toolbar-Arrow_None"},
    {"BlendDocToolbarIdentifier", "Toolbar-Blend"},
    {"BrushDocToolbarIdentifier", "Toolbar-BrushPalette"},
    {"ChartDocToolbarIdentifier", "Toolbar-Chart"},
    {"ChamferToolbarIdentifier", "Toolbar-Combine-Chamfer"},
    {"DifferenceToolbarIdentifier", "Toolbar-Combine-Difference"},
    {"FilletToolbarIdentifier", "Toolbar-Combine-Fillet"},
    {"IntersectionToolbarIdentifier", "Toolbar-Combine-Intersection"},
    {"UnionToolbarIdentifier", "Toolbar-Combine-Union"},
    {"ConnectorPanelDocToolbarIdentifier", "Toolbar-Connector"},
    {"CLVConvertBezierToolbarItemIdentifier", "Toolbar-Convert-Bezier"},
    {"CLVConvertFilledShapeToolbarItemIdentifier", "Toolbar-Convert-FilledShape"},
    {"CLVConvertJoinedBezierToolbarItemIdentifier", "Toolbar-Convert-JoinedBezier"},
    {"CLVConvertUnjoinedBezierToolbarItemIdentifier", "Toolbar-Convert-UnJoinedBezier"},
    {"CLVConvertWeldedBezierToolbarItemIdentifier", "Toolbar-Convert-WeldedBezier"},
    {"CopyToolbarItemIdentifier", "Toolbar-Copy"},
    {"CrossOverDocToolbarIdentifier", "Toolbar-CrossOver"},
    {"CLVCustomizeToolbarItemIdentifier", "Toolbar-Customize"},
    {"CitToolbarItemIdentifier", "Toolbar-Cut"},
    {"DashDocToolbarIdentifier", "Toolbar-Dash"},
    {"Dash0ToolbarIdentifier", "Toolbar-Dash_00"},
    {"Dash1ToolbarIdentifier", "Toolbar-Dash_01"},
    {"Dash2ToolbarIdentifier", "Toolbar-Dash_02"},
    {"Dash3ToolbarIdentifier", "Toolbar-Dash_03"},
    {"Dash4ToolbarIdentifier", "Toolbar-Dash_04"},
    {"Dash5ToolbarIdentifier", "Toolbar-Dash_05"},
    {"Dash6ToolbarIdentifier", "Toolbar-Dash_06"},
    {"Dash7ToolbarIdentifier", "Toolbar-Dash_07"},
    {"DeleteToolbarItemIdentifier", "Toolbar-Delete"},
    {"DimensionDocToolbarIdentifier", "Toolbar-Dimension"},
    {"DuplicateToolbarIdentifier", "Toolbar-Duplicate"},
    {"FillNoToolbarIdentifier", "Toolbar-FillNo"},
    {"FillYesToolbarIdentifier", "Toolbar-FillYes"},
    {"GraphicDetailsToolbarIdentifier", "Toolbar-GDetails"},
    {"GradientFillDocToolbarIdentifier", "Toolbar-Gradient"},
    {"GridDocToolbarIdentifier", "Toolbar-Grid"},
    {"GridAlignDocToolbarIdentifier", "Toolbar-GridAlign"},
    {"GroupBlendToolbarIdentifier", "Toolbar-GroupBlend"},
    {"GroupCropToolbarIdentifier", "Toolbar-GroupCrop"},
    {"GroupFrameToolbarIdentifier", "Toolbar-GroupFrame"},
    {"GroupToolbarIdentifier", "Toolbar-GroupGroup"},
    {"GroupJoinToolbarIdentifier", "Toolbar-GroupJoin"},
    {"UngroupToolbarIdentifier", "Toolbar-GroupUngroup"},
    {"GroupWeldToolbarIdentifier", "Toolbar-GroupWeld"},
    {"HatchDocToolbarIdentifier", "Toolbar-Hatch"},
    {"CLVInstantAlplayToolbarItemIdentifier", "Toolbar-InstantAlpha"},
    {"LayersToolbarIdentifier", "Toolbar-Layer"},
    {"CLVLineThickness0ToolbarItemIdentifier", "Toolbar-LineThick0"},
    {"CLVLineThickness1ToolbarItemIdentifier", "Toolbar-LineThick1"},
    {"CLVLineThickness2ToolbarItemIdentifier", "Toolbar-LineThick2"},
    {"CLVLineThickness3ToolbarItemIdentifier", "Toolbar-LineThick3"},
    {"CLVLineThickerToolbarItemIdentifier", "Toolbar-LineThicker"},
    {"CLVLineThinnerToolbarItemIdentifier", "Toolbar-LineThinner"},
    {"MathDocToolbarIdentifier", "Toolbar-Math"},
    {"MorphToolbarIdentifier", "Toolbar-Morph"},
    {"CLvNumerateToolbarItemIdentifier", "Toolbar-Numerate"},
    {"OutlineToolbarIdentifier", "Toolbar-Outline"},
    {"LayoutDocToolbarIdentifier", "Toolbar-PageLayout"},
    {"PageSetupDocToolbarIdentifier", "Toolbar-PageSetup"},
    {"CLVAbstractFillToolbarItemIdentifier", "Toolbar-PaintBucket"},
    {"ParagraphDocToolbarIdentifier", "Toolbar-Paragraph"},
    {"PasteToolbarItemIdentifier", "Toolbar-Paste"},
    {"PatternDocToolbarIdentifier", "Toolbar-Pattern"},
    {"RedoToolbarIdentifier", "Toolbar-Redo"},
    {"RulerDocToolbarIdentifier", "Toolbar-Ruler"},
    {"ScaleDocToolbarIdentifier", "Toolbar-Scale"},
    {"ShadowDocToolbarIdentifier", "Toolbar-Shadow"},
    {"CLVSpaceToolbarItemIdentifier", "Toolbar-SpaceTool"},
    {"StellateDocToolbarIdentifier", "Toolbar-Stellate"},
    {"StrokeNoToolbarIdentifier", "Toolbar-StrokeNo"},
    {"StrokeYesToolbarIdentifier", "Toolbar-StrokeYes"},
    {"StyleDocToolbarIdentifier", "Toolbar-Style"},
    {"TabletDocToolbarIdentifier", "Toolbar-Tablet"},
    {"TabDocToolbarIdentifier", "Toolbar-Tabs"},
    {"TechDocToolbarIdentifier", "Toolbar-Tech"},
    {"CLVTextBiggerToolbarItemIdentifier", "Toolbar-TextBigger"},
    {"CLVTextBoldToolbarItemIdentifier", "Toolbar-TextBold"},
    {"CLVTextCenterToolbarItemIdentifier", "Toolbar-TextCenter"},
    {"CLVFitTextToolbarItemIdentifier", "Toolbar-TextFit"},
    {"CLVTextFlowToolbarItemIdentifier", "Toolbar-TextFlow"},
    {"FontPanelDocToolbarIdentifier", "Toolbar-TextFont"},
    {"ColorTextBackgroundToolbarItemIdentifier", "Toolbar-TextHighlight"},
    {"CLVTextItalicToolbarItemIdentifier", "Toolbar-TextItalic"},
    {"CLVTextJustifyToolbarItemIdentifier", "Toolbar-TextJustify"},
    {"CLVTextLeftToolbarItemIdentifier", "Toolbar-TextLeft"},
    {"CLVTextLoosenToolbarItemIdentifier", "Toolbar-TextLoosen"},
    {"CLVTextOverlineToolbarItemIdentifier", "Toolbar-TextOverline"},
    {"CLVTextRightToolbarItemIdentifier", "Toolbar-TextRight"},
    {"CLVSmallerToolbarItemIdentifier", "Toolbar-TextSmaller"},
    {"CLVSpellCheckToolbarItemIdentifier", "Toolbar-TextSpellCheck"},
    {"CLVTextSubscriptToolbarItemIdentifier", "Toolbar-TextSubscript"},
    {"CLVTextSuperscriptToolbarItemIdentifier", "Toolbar-TextSuperscript"},
    {"CLVTextTightenToolbarItemIdentifier", "Toolbar-TextTighten"},
    {"CLVTextUnderlineToolbarItemIdentifier", "Toolbar-TextUnderline"},
    {"UndoToolbarIdentifier", "Toolbar-Undo"},
    {"WallPaletteDocToolbarIdentifier", "Toolbar-Wall"},
};

// Hands out a reference to the one shared hash, so a lookup neither copies it nor walks the table.
const QHash<QString, QString> &toolbarIconNames()
{
    // The lambda runs on the first call only, and the language guarantees that just one thread
    // runs it. After that the hash is const and is only read.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byIdentifier;
        // QHash::insert replaces the value of a key it already holds, so of two rows with the same
        // identifier the later one would win without notice.
        for (const ToolbarIconPair &pair : kToolbarIconPairs)
            byIdentifier.insert(QString::fromLatin1(pair.identifier), QString::fromLatin1(pair.iconName));
        return byIdentifier;
    }();
    return names;
}

} // namespace

// Gives a value only for an icon that is not null, so a caller needs to test just the optional. It
// knows nothing of themes or identifiers: the name must already be an icon name from the
// right-hand column of the table.
std::optional<QIcon> toolbarResourceImage(const QString &name)
{
    // The folder is put before the name and the type is passed apart from it: "Zoom-0100-In" is
    // asked for as "icons/Zoom-0100-In" of type "png". A name that already ended in ".png" would
    // therefore be asked for with the ending in its name.
    const QString path = Bundle::main().pathForResource(QStringLiteral("icons/") + name, QStringLiteral("png"));
    if (path.isEmpty())
        return std::nullopt;
    QIcon icon(path);
    // Having a path does not yet mean having an icon, so a null one is reported in the same way as
    // a missing file. Passing it on would let the caller replace an item's present image with
    // nothing.
    if (icon.isNull())
        return std::nullopt;
    return icon;
}

// Chooses the source of the icon by theme. The button state matters only to a theme that is not
// the factory one; with the factory theme every state gets the same bundled image.
std::optional<QIcon> toolbarIconNamed(const UserInterfaceTheme &theme, const QString &name, int toolButtonState)
{
    // The theme's answer is final here, even when it is none: the bundle is not tried afterwards,
    // so a factory image is not mixed in by this function.
    if (!theme.isFactory())
        return theme.ownToolbarIcon(name, toolButtonState);
    return toolbarResourceImage(name);
}

// An identifier without a row gives an empty string, which is how a caller tells that the table
// has no icon for it. The lookup does not add the unknown key to the hash.
QString toolbarIconName(const QString &identifier)
{
    return toolbarIconNames().value(identifier);
}

// Counts the rows of the table, not the keys of the hash or the images that can be loaded. The two
// counts agree only while the identifiers are unique, so a repeated one shows up as a difference
// between them.
int toolbarIconCount()
{
    return int(std::size(kToolbarIconPairs));
}

// Goes from identifier to name to icon, then sets the item's image. For
// "CLVZoomInToolbarItemIdentifier" the name is "Zoom-0100-In", which the theme or the bundle then
// resolves. Setting the image changes the action's icon, and the action's changed signal makes a
// plain item's button copy it, so no button has to be updated here. The call can be repeated, for
// instance with another theme.
void loadToolbarImage(CLVToolbarItem &item, const UserInterfaceTheme &theme)
{
    const QString name = toolbarIconName(item.itemIdentifier());
    // Items without a row keep the image their builder gave them, and neither the theme nor the
    // bundle is asked for an empty name.
    if (name.isEmpty())
        return;
    // The toolbar always asks for the plain button state. The text highlight pick would badge
    // its own image here; until the pick items exist it takes the icon as every item does.
    if (std::optional<QIcon> icon = toolbarIconNamed(theme, name, 0))
        item.setImage(*icon);
}

// Covers the items that are on the toolbar at the time of the call. An item added later needs a
// pass of its own or a direct call to loadToolbarImage. The toolbar is const because its list of
// actions stays the same; the items themselves are changed.
void loadToolImages(const CLVToolbar &toolbar)
{
    // Read once before the loop, so that all items of one pass take their images from the same
    // theme.
    const UserInterfaceTheme theme = widgetTheme(&toolbar);
    for (QAction *action : toolbar.actions()) {
        // A toolbar can also hold actions that are not toolbar items, such as separators, and
        // these are passed over. The lookup goes through the register of live items because
        // CLVToolbarItem declares no meta-object of its own, which qobject_cast would need to
        // recognise it.
        if (CLVToolbarItem *item = LiveObjects<CLVToolbarItem>::find(action))
            loadToolbarImage(*item, theme);
    }
}

} // namespace velloran
