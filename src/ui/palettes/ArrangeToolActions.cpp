/*
 * Decides when each arrange tool is available, runs it and packs it for dragging, all keyed by the
 * button tag. A tag is first resolved through the table, and an unknown one is refused everywhere.
 * Availability has two forms: one judges the canvas's selection, the other a given list of
 * graphics, with looser flip rules and fewer tools. Running a tool sends its action name to the
 * window's commands, which act on the canvas; a drop may first have to make a selection for them.
 */
#include "ui/palettes/ArrangeToolActions.h"

#include "canvas/arrange/CanvasOrder.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/PathConversionRole.h"
#include "platform/PropertyList.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"

#include <QBuffer>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// Rows are found by position, tag minus 1000, so they must stay in tag order without gaps. The
// menu item table in ArrangeToolMenuNames.cpp follows the same order and has to change with this
// one.
constexpr std::array<ArrangeTool, 22> kArrangeTools{{
    {1000, "AlignLeft", "Arrange-Align-Left", "alignLeftEdges:", 0},
    {1001, "AlignHorizontalCenter", "Arrange-Align-Center-Horizontal", "alignHorizontalCenters:", 0},
    {1002, "AlignRight", "Arrange-Align-Right", "alignRightEdges:", 0},
    {1003, "AlignTop", "Arrange-Align-Top", "alignTopEdges:", 0},
    {1004, "AlignVertical", "Arrange-Align-Center-Vertical", "alignVerticalCenters:", 0},
    {1005, "AlignBottom", "Arrange-Align-Bottom", "alignBottomEdges:", 0},
    {1006, "DistributLeftEdges", "Arrange-Distribute-Left", "distributeLeftEdges:", 0},
    {1007, "DistributCentersAcross", "Arrange-Distribute-Center-Horizontal", "distributeCentersAcross:", 0},
    {1008, "DistributRightEdges", "Arrange-Distribute-Right", "distributeRightEdges:", 0},
    {1009, "DistributeTops", "Arrange-Distribute-Top", "distributeTops:", 0},
    {1010, "DistributeCentersDown", "Arrange-Distribute-Center-Vertical", "distributeCentersDown:", 0},
    {1011, "DistributeBottoms", "Arrange-Distribute-Bottom", "distributeBottoms:", 0},
    {1012, "FlipHorizontal", "Arrange-Flip-Horizontal", "flipHorizontalMenuAction:", 1},
    {1013, "FlipVertical", "Arrange-Flip-Vertical", "flipVerticalMenuAction:", 2},
    {1014, "FlipMirror", "Arrange-Flip-Mirror", "flipMirrorMenuAction:", 5},
    {1015, "Flip90Clockwise", "Arrange-Flip-90-Clockwise", "flipPlus90MenuAction:", 3},
    {1016, "Flip90CounterClockwise", "Arrange-Flip-90-CounterClockwise", "flipMinus90MenuAction:", 4},
    {1017, "FlipReversePath", "Arrange-Flip-ReversePath", "reversePathMenuAction:", 0},
    {1018, "SendFront", "Arrange-Send-Front", "sendToFront:", 0},
    {1019, "SendBack", "Arrange-Send-Back", "sendToBack:", 0},
    {1020, "SendForward", "Arrange-Send-Forward", "sendForward:", 0},
    {1021, "SendBackward", "Arrange-Send-Backward", "sendBackward:", 0},
}};

// Last tags of consecutive families. The rules test them in rising order, so one upper bound per
// family is enough: 1008 is past 1005 but not past 1011, hence a distribute tool.
constexpr int kLastAlignTag = 1005;
constexpr int kLastDistributeTag = 1011;
constexpr int kLastFlipTag = 1016;
constexpr int kReversePathTag = 1017;
constexpr int kSendFrontTag = 1018;
constexpr int kSendBackTag = 1019;
constexpr int kSendForwardTag = 1020;
// The flip rule looks at this many selected graphics.
constexpr std::size_t kFlipRuleLook = 10;
// With more selected than this, Reverse Path is offered without looking.
constexpr std::size_t kReversePathLook = 200;

// A null graphic, or one without the conversion role, counts as not reversible.
bool reversible(const CLVGraphic *graphic)
{
    const auto *conversion = graphic ? graphic->role<PathConversionRole>() : nullptr;
    return conversion && conversion->acceptsReversePath();
}

// Forward goes where front goes: a graphic can go up one place exactly when it is not topmost.
bool sendRule(int tag, const CanvasContext &canvas, const CanvasArrangeTools::GraphicList &graphics)
{
    // The two remaining send tags, 1019 and 1021, share the back test below.
    if (tag == kSendFrontTag || tag == kSendForwardTag)
        return canSendToFrontWithGraphics(canvas, graphics);
    return canSendToBackWithGraphics(canvas, graphics);
}

} // namespace

const ArrangeTool *arrangeToolWithTag(int tag)
{
    // Must come before the subtraction is used as an index, since a tag below 1000 would turn into
    // a huge unsigned number.
    if (tag < kFirstArrangeToolTag || tag > kLastArrangeToolTag)
        return nullptr;
    return &kArrangeTools[std::size_t(tag - kFirstArrangeToolTag)];
}

bool arrangeReversePathRule(std::span<const std::shared_ptr<CLVGraphic>> selection)
{
    // Needed before front(), which is undefined on an empty span.
    if (selection.empty())
        return false;
    // The cheap tests come first. 201 graphics enable the tool even if none can be reversed, while
    // 200 are still searched.
    if (reversible(selection.front().get()) || selection.size() > kReversePathLook)
        return true;
    return std::any_of(selection.begin(), selection.end(), [](const auto &graphic) { return reversible(graphic.get()); });
}

bool arrangeFlipRule(std::span<const std::shared_ptr<CLVGraphic>> selection, int flipSpec)
{
    const std::size_t looked = std::min(selection.size(), kFlipRuleLook);
    // The count is tested because all_of is true for an empty range. A null graphic counts as a
    // refusal, and an eleventh graphic is not asked: twelve selected with only the last refusing
    // still enable the flip.
    return looked > 0 && std::all_of(selection.begin(), selection.begin() + std::ptrdiff_t(looked), [flipSpec](const auto &graphic) {
               return graphic && graphic->acceptsFlipWithFlipSpec(flipSpec);
           });
}

bool arrangeToolEnabledForSelection(int tag, const CanvasContext &canvas)
{
    const ArrangeTool *tool = arrangeToolWithTag(tag);
    const std::span<const std::shared_ptr<CLVGraphic>> selection = canvas.selectedGraphics();
    // Past this point the tag is known to lie in 1000 to 1021, so the tool can be dereferenced and
    // whatever reaches the last line is a send tool.
    if (!tool || selection.empty())
        return false;
    // Aligning needs a second graphic to align with; distributing, below, needs a third to lie
    // between two others.
    if (tag <= kLastAlignTag)
        return selection.size() >= 2;
    if (tag <= kLastDistributeTag)
        return selection.size() >= 3;
    if (tag <= kLastFlipTag)
        return arrangeFlipRule(selection, tool->flipSpec);
    if (tag == kReversePathTag)
        return arrangeReversePathRule(selection);
    return sendRule(tag, canvas, CanvasArrangeTools::GraphicList(selection.begin(), selection.end()));
}

bool arrangeToolEnabledForGraphics(int tag, const CanvasContext &canvas, const CanvasArrangeTools::GraphicList &graphics)
{
    const ArrangeTool *tool = arrangeToolWithTag(tag);
    if (!tool || graphics.empty())
        return false;
    // One willing graphic is enough here and the whole list is searched, unlike arrangeFlipRule(),
    // which wants all of the first ten.
    if (tag > kLastDistributeTag && tag <= kLastFlipTag)
        return std::any_of(graphics.begin(), graphics.end(),
                           [tool](const auto &graphic) { return graphic && graphic->acceptsFlipWithFlipSpec(tool->flipSpec); });
    if (tag >= kSendFrontTag)
        return sendRule(tag, canvas, graphics);
    // Align, distribute and Reverse Path end here and are not offered for a bare list of graphics.
    return false;
}

// Follows the canvas to its window and on to that window's commands, giving up with false at the
// first missing link. The enabling rules are not consulted, and true means only that the command
// was sent, not that it changed anything.
bool arrangeToolActionWithTag(int tag, CanvasContext &canvas)
{
    const ArrangeTool *tool = arrangeToolWithTag(tag);
    WindowContext *window = tool ? WindowContext::of(canvas.controller()) : nullptr;
    WindowCommands *commands = window ? window->commandsAnsweringKeysOf(canvas) : nullptr;
    if (!commands)
        return false;
    commands->sendCanvasCommand(QString::fromLatin1(tool->action));
    return true;
}

std::optional<QByteArray> toolDataWithButtonTag(int tag, const QImage &icon)
{
    if (!arrangeToolWithTag(tag))
        return std::nullopt;
    PlistDictionary data;
    data.insert(QStringLiteral("ToolTag"), PlistValue::string(QString::number(tag)));
    // The icon is optional: a null image, or one that cannot be written as PNG, leaves the key out
    // and the tag still travels.
    if (!icon.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && icon.save(&buffer, "PNG"))
            data.insert(QStringLiteral("ToolIcon"), PlistValue::data(png));
    }
    const QByteArray bytes = plistToData(PlistValue(data), PlistFormat::Binary);
    // Empty bytes mean the list could not be written, and are reported as no data rather than as
    // an empty payload.
    return bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes);
}

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CanvasContext &canvas)
{
    return arrangeToolEnabledForSelection(tag, canvas);
}

bool ArrangeToolActions::arrangeToolEnableWithTag(int tag, CanvasContext &canvas, const GraphicList &graphics)
{
    return arrangeToolEnabledForGraphics(tag, canvas, graphics);
}

void ArrangeToolActions::dropArrangeToolActionWithTag(int tag, CanvasContext &canvas, Point point)
{
    // Refuses an unknown tag before the selection is touched.
    if (!arrangeToolWithTag(tag))
        return;
    // An existing selection wins and the drop point is then ignored.
    if (canvas.selection().selectedGraphics().empty()) {
        const CanvasContext::GraphicList under = canvas.graphicsUnderPoint(point);
        if (under.empty())
            return;
        canvas.selection().clearSelection();
        // The command takes no list of graphics, so those under the point have to be selected
        // before it is sent. They stay selected afterwards, even if no window commands were found.
        canvas.selection().selectGraphics(under);
    }
    arrangeToolActionWithTag(tag, canvas);
}

} // namespace velloran
