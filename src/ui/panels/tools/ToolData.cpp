/*
 * Writes a tool as a binary property list and answers the name and icon that belong to a tool's
 * identifier. The two public data functions put in the class, or the name and action, and then
 * share one helper that adds icon and tool tip and does the writing. Icon questions go to the
 * palettes first, through the main palette's role, and turn to the constant tables here when no
 * palette holds the tool. Nothing is cached, so each call works its answer out anew.
 */
#include "ui/panels/tools/ToolData.h"

#include "foundation/LocalizedStrings.h"
#include "model/archive/ArchivedData.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/PropertyList.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/panels/tools/CLVToolButton.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/CLVToolMatrix.h"
#include "ui/panels/tools/ToolIconImages.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

namespace velloran {

namespace {

// Says which loader a row's iconName belongs to: Theme names go through themeToolIcon, Image names
// through toolbarResourceImage. None goes with a null iconName.
enum class ToolIconSource { None, Theme, Image };

struct ActionToolName {
    // Compared whole and case-sensitively, and also written out as ToolAction, so changing one
    // cuts off data already stored under it.
    const char *identifier;
    const char *displayName;
    const char *iconName;
    ToolIconSource iconSource;
};

// Searched from the top with the first match winning, so identifiers must stay unique.
const ActionToolName kActionToolNames[] = {
    {"ArrowActionTool", "Arrow", nullptr, ToolIconSource::None},
    {"HandActionTool", "Hand", nullptr, ToolIconSource::None},
    {"RotateActionTool", "Rotate", nullptr, ToolIconSource::None},
    {"TapeActionTool", "Tape", nullptr, ToolIconSource::None},
    {"KnifeActionTool", "Knife", nullptr, ToolIconSource::None},
    {"InsertActionTool", "Insert", nullptr, ToolIconSource::None},
    {"ArrowIncludeActionTool", "Arrow Include", nullptr, ToolIconSource::None},
    {"NodeEditActionTool", "Node Edit", nullptr, ToolIconSource::None},
    {"ZoomDragActionTool", "Zoom Drag", nullptr, ToolIconSource::None},
    {"ZoomSelectActionTool", "Zoom Selection", nullptr, ToolIconSource::None},
    {"ZoomInActionTool", "Zoom In", nullptr, ToolIconSource::None},
    {"ZoomOutActionTool", "Zoom Out", nullptr, ToolIconSource::None},
    {"ZoomDocActionTool", "Zoom Drawing", nullptr, ToolIconSource::None},
    {"Zoom100ActionTool", "Zoom 100%", nullptr, ToolIconSource::None},
    {"ZoomCalibrateActionTool", "Zoom Calibrate", nullptr, ToolIconSource::None},
    {"ZoomInteractiveActionTool", "Zoom Interactive", nullptr, ToolIconSource::None},
    {"RectangleTouchActionTool", "Rectangle Touch Select", nullptr, ToolIconSource::None},
    {"RectangleIncludeActionTool", "Rectangle Include Select", nullptr, ToolIconSource::None},
    {"FreeTouchActionTool", "Free Touch Select", nullptr, ToolIconSource::None},
    {"FreeIncludeActionTool", "Free Include Select", nullptr, ToolIconSource::None},
    {"BottomPickActionTool", "Bottom Pick Select", nullptr, ToolIconSource::None},
    {"TopPickActionTool", "Top Pick Select", nullptr, ToolIconSource::None},
    {"AbstractFill", "Abstract Fill", "Toolbar-PaintBucket", ToolIconSource::Theme},
    {"ClearColor", "Clear Color", "CLVInstantAlpha", ToolIconSource::Image},
    {"Numerate", "Numerate", "CLVNumerateButton", ToolIconSource::Image},
    {"Union", "Union", "Toolbar-Combine-Union", ToolIconSource::Theme},
    {"Difference", "Difference", "Toolbar-Combine-Difference", ToolIconSource::Theme},
    {"Intersection", "Intersection", "Toolbar-Combine-Intersection", ToolIconSource::Theme},
    {"Fillet", "Fillet", "Toolbar-Combine-Fillet", ToolIconSource::Theme},
    {"Chamfer", "Chamfer", "Toolbar-Combine-Chamfer", ToolIconSource::Theme},
    {"Weld", "Weld", "CLVConvert-WeldedBezierButton", ToolIconSource::Image},
    {"Join", "Join", "CLVConvert-JoinedBezierButton", ToolIconSource::Image},
    {"Unjoin", "Unjoin", "CLVConvert-UnJoinedBezierButton", ToolIconSource::Image},
    {"Filled Shape", "Filled Shape", "CLVConvert-FilledShapeButton", ToolIconSource::Image},
    {"Bezier", "Bezier", "CLVConvert-BezierButton", ToolIconSource::Image},
};

// The arrange tools have no display name; their icons fall back to the arrange images.
struct ArrangeToolIcon {
    // The spelling is the key: "DistributLeftEdges" finds its icon, while "DistributeLeftEdges"
    // finds nothing.
    const char *identifier;
    const char *iconName;
};

const ArrangeToolIcon kArrangeToolIcons[] = {
    {"AlignLeft", "Arrange-Align-Left"},
    {"AlignHorizontalCenter", "Arrange-Align-Center-Horizontal"},
    {"AlignRight", "Arrange-Align-Right"},
    {"AlignTop", "Arrange-Align-Top"},
    {"AlignVertical", "Arrange-Align-Center-Vertical"},
    {"AlignBottom", "Arrange-Align-Bottom"},
    {"DistributCentersAcross", "Arrange-Distribute-Center-Horizontal"},
    {"DistributLeftEdges", "Arrange-Distribute-Left"},
    {"DistributRightEdges", "Arrange-Distribute-Right"},
    {"DistributeTops", "Arrange-Distribute-Top"},
    {"DistributeCentersDown", "Arrange-Distribute-Center-Vertical"},
    {"DistributeBottoms", "Arrange-Distribute-Bottom"},
    {"FlipHorizontal", "Arrange-Flip-Horizontal"},
    {"FlipVertical", "Arrange-Flip-Vertical"},
    {"FlipMirror", "Arrange-Flip-Mirror"},
    {"Flip90Clockwise", "Arrange-Flip-90-Clockwise"},
    {"Flip90CounterClockwise", "Arrange-Flip-90-CounterClockwise"},
    {"FlipReversePath", "Arrange-Flip-ReversePath"},
    {"SendFront", "Arrange-Send-Front"},
    {"SendBack", "Arrange-Send-Back"},
    {"SendForward", "Arrange-Send-Forward"},
    {"SendBackward", "Arrange-Send-Backward"},
};

// Answers a pointer into the constant table, which callers must not free. Null for an unknown or
// empty identifier, as no row has an empty one.
const ActionToolName *actionToolNamed(QStringView identifier)
{
    for (const ActionToolName &entry : kActionToolNames) {
        if (identifier == QLatin1String(entry.identifier))
            return &entry;
    }
    return nullptr;
}

const char *arrangeToolIconName(QStringView identifier)
{
    for (const ArrangeToolIcon &entry : kArrangeToolIcons) {
        if (identifier == QLatin1String(entry.identifier))
            return entry.iconName;
    }
    return nullptr;
}

// Takes the dictionary by value so that callers can move theirs in and the keys added here touch
// nothing they keep.
std::optional<QByteArray> toolDataOfDictionary(PlistDictionary dictionary, const QImage &icon, const QString &toolTip)
{
    const QByteArray iconData = pngDataOfImage(icon);
    if (!iconData.isEmpty())
        dictionary.insert(QString::fromLatin1(kToolDataIconKey), PlistValue::data(iconData));
    if (!toolTip.isEmpty())
        dictionary.insert(QString::fromLatin1(kToolDataToolTipKey), PlistValue::string(toolTip));
    QString error;
    QByteArray bytes = plistToData(PlistValue(std::move(dictionary)), PlistFormat::Binary, &error);
    // No bytes counts as a failed write and becomes nullopt, so callers never receive an empty
    // array as tool data.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// A null imageName skips the icon. A name that toolbarResourceImage cannot find ends the same way,
// with a null image and the rest of the data still written. The picture passes through QPixmap, so
// the GUI application must be running.
std::optional<QByteArray> commandToolData(const char *identifier, const char *imageName, const char *toolTip)
{
    QImage icon;
    if (imageName) {
        // Takes the first size the icon lists, or 32 by 32 when it lists none: with sizes 24 and
        // 48 in that order, the picture is asked for at 24.
        if (const std::optional<QIcon> image = toolbarResourceImage(QString::fromLatin1(imageName)))
            icon = image->pixmap(image->availableSizes().value(0, QSize(32, 32))).toImage();
    }
    return toolDataWithIdentifier(QString::fromLatin1(identifier), icon, clvLocalizedString(QString::fromLatin1(toolTip)));
}

// The palette and cell holding the tool; none when no palette holds it.
CLVToolButton *cellHoldingTool(const QString &className, const QString &identifier, bool *held)
{
    *held = false;
    // Asking for the role can create the main palette, since the roster runs its maker.
    MainToolPaletteRole *main = mainToolPaletteRole();
    if (!main)
        return nullptr;
    // An empty class name becomes a null class, which leaves the identifier to search by.
    const CLVGraphicClass *graphicClass = className.isEmpty() ? nullptr : graphicClassNamed(className);
    int row = -1;
    int column = -1;
    CLVToolController *palette = main->toolControllerForClass(graphicClass, identifier, &row, &column);
    if (!palette)
        return nullptr;
    *held = true;
    (void)palette->window();
    // The held flag is already true here, so a missing matrix or cell gives null with the flag
    // set. Callers need that pair to tell a tool without a cell from a tool that no palette holds.
    const CLVToolMatrix *matrix = palette->toolMatrix();
    return matrix ? matrix->cellAtRow(row, column) : nullptr;
}

} // namespace

std::optional<QByteArray> toolDataWithClass(const CLVGraphicClass &graphicClass, const QImage &icon,
                                            const QString &toolTip)
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kToolDataClassKey), PlistValue::string(graphicClass.className()));
    return toolDataOfDictionary(std::move(dictionary), icon, toolTip);
}

// An identifier outside kActionToolNames still gets its ToolAction, just no Name: "AlignLeft"
// gives the action alone, while "KnifeActionTool" gives both. An empty identifier gives neither.
std::optional<QByteArray> toolDataWithIdentifier(const QString &identifier, const QImage &icon, const QString &toolTip)
{
    PlistDictionary dictionary;
    // The name is localised as the data is written and stays in that language; ToolAction is the
    // part that does not vary.
    if (std::optional<QString> name = toolNameWithIdentifier(identifier))
        dictionary.insert(QString::fromLatin1(kToolDataNameKey), PlistValue::string(*name));
    if (!identifier.isEmpty())
        dictionary.insert(QString::fromLatin1(kToolDataActionKey), PlistValue::string(identifier));
    return toolDataOfDictionary(std::move(dictionary), icon, toolTip);
}

std::optional<QString> toolNameWithIdentifier(QStringView identifier)
{
    const ActionToolName *entry = actionToolNamed(identifier);
    if (!entry)
        return std::nullopt;
    return clvLocalizedString(QString::fromLatin1(entry->displayName));
}

// Gives no image name, so the data has no ToolIcon key. userToolIconImage can still find a
// picture, from the palette cell or from the theme name in the "AbstractFill" row. The same holds
// for the other command tools written with a null image name.
std::optional<QByteArray> abstractFillUserToolDictionaryData()
{
    return commandToolData("AbstractFill", nullptr, "Bucket-Fill, construct and color an abstract interior.");
}

// The image name repeats the iconName of the "ClearColor" row as a separate literal, so change
// both together.
std::optional<QByteArray> clearColorUserToolDictionaryData()
{
    return commandToolData("ClearColor", "CLVInstantAlpha", "Remove image background");
}

std::optional<QByteArray> numerateUserToolDictionaryData()
{
    return commandToolData("Numerate", "CLVNumerateButton", "Automatic sequential numbering.");
}

std::optional<QByteArray> unionUserToolDictionaryData()
{
    return commandToolData("Union", nullptr, "Union of two paths.");
}

std::optional<QByteArray> differenceUserToolDictionaryData()
{
    return commandToolData("Difference", nullptr, "Difference of two paths.");
}

std::optional<QByteArray> intersectionUserToolDictionaryData()
{
    return commandToolData("Intersection", nullptr, "Intersection of two paths.");
}

std::optional<QByteArray> filletUserToolDictionaryData()
{
    return commandToolData("Fillet", nullptr, "Fillet an intersection.");
}

std::optional<QByteArray> chamferUserToolDictionaryData()
{
    return commandToolData("Chamfer", nullptr, "Chamfer an intersection.");
}

std::optional<QByteArray> weldUserToolDictionaryData()
{
    return commandToolData("Weld", "CLVConvert-WeldedBezierButton", "Weld two Beziers.");
}

std::optional<QByteArray> joinUserToolDictionaryData()
{
    return commandToolData("Join", "CLVConvert-JoinedBezierButton", "Join two Bezier.");
}

std::optional<QByteArray> unjoinUserToolDictionaryData()
{
    return commandToolData("Unjoin", "CLVConvert-UnJoinedBezierButton", "Separate joined Bezier.");
}

// The identifier contains a space, and both the table lookup and ToolAction use it exactly so.
std::optional<QByteArray> filledShapeUserToolDictionaryData()
{
    return commandToolData("Filled Shape", "CLVConvert-FilledShapeButton", "Convert to filled shapes.");
}

std::optional<QByteArray> bezierUserToolDictionaryData()
{
    return commandToolData("Bezier", "CLVConvert-BezierButton", "Convert to Bezier.");
}

// Tries the holding cell, then the action table, then the arrange table. The fallbacks load no
// picture, so a name is no proof that its image exists.
QString userToolIconName(const QString &className, const QString &identifier)
{
    bool held = false;
    if (const CLVToolButton *cell = cellHoldingTool(className, identifier, &held))
        return cell->imageName();
    // A palette holds the tool but gave no cell, so the answer is empty and the tables are not
    // consulted.
    if (held)
        return {};
    // A row without an icon falls through: "HandActionTool" then misses the arrange table too and
    // ends empty.
    if (const ActionToolName *entry = actionToolNamed(identifier); entry && entry->iconName)
        return QString::fromLatin1(entry->iconName);
    if (const char *arrange = arrangeToolIconName(identifier))
        return QString::fromLatin1(arrange);
    return {};
}

// A cell's image is used as it stands; the theme matters just for fallback rows marked Theme.
ToolIconImage userToolIconImage(const UserInterfaceTheme &theme, const QString &className, const QString &identifier)
{
    bool held = false;
    if (const CLVToolButton *cell = cellHoldingTool(className, identifier, &held))
        return {cell->image(), cell->pictureName()};
    if (held)
        return {};
    const ActionToolName *entry = actionToolNamed(identifier);
    if (!entry || !entry->iconName)
        return {};
    const QString name = QString::fromLatin1(entry->iconName);
    // State 0 asks for the off look, and scale 1 leaves the icon at its own size.
    if (entry->iconSource == ToolIconSource::Theme)
        return {themeToolIcon(theme, name, 0, 1), name};
    // A missing resource gives a null image but keeps the name, so test the image, not the name,
    // to learn whether there is a picture.
    const std::optional<QIcon> image = toolbarResourceImage(name);
    return {image ? image->pixmap(image->availableSizes().value(0, QSize(32, 32))).toImage() : QImage(), name};
}

} // namespace velloran
