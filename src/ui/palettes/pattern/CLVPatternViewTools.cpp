// The pixel editor's tools: the arrow (focus pixel, eyedropper, dragging the pattern out), the
// hand (rolling the tile), the pencil, the fill, the change of every pixel of a colour and the
// rectangle; and the cursors that show the chosen tool while the pointer is over the editor.
//
// A press runs the tool of the palette's chosen cell, with the fill tools in place of the pencil
// and the rectangle while Control, Alt or Meta is held; the tools that follow the mouse act on
// each move into another pixel until the release. Then the arrow is chosen again, unless the
// palette made the tool stick.
#include "ui/palettes/pattern/CLVPatternView.h"

#include "attributes/CLVPattern.h"
#include "attributes/PatternPixelEditing.h"
#include "model/hosts/CursorKind.h"
#include "platform/Bundle.h"
#include "ui/CursorLoader.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/pattern/PatternEditorGeometry.h"
#include "ui/palettes/pattern/PatternTileRolling.h"
#include "ui/palettes/tools/CLVToolPanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace velloran {

namespace {

// An arrow drag farther than this from the press (or out of the editor) drags the pattern out.
constexpr double kPatternArrowDragDistance = 16;

struct PatternToolCursorImage {
    const char *name;
    QPoint hotSpot;
};
constexpr PatternToolCursorImage kPatternPencilCursor{"clvPencilCursor", {3, 21}};
constexpr PatternToolCursorImage kPatternRectangleCursor{"clvPatternRectCursor", {4, 4}};

std::optional<QCursor> patternToolImageCursor(const PatternToolCursorImage &image)
{
    return cursorFromImageNamed(Bundle::main(), QString::fromLatin1(image.name), image.hotSpot);
}

} // namespace

PatternEditorTool patternEditorToolFor(int row, int column, bool modifier)
{
    if (row == 0 && column == 0)
        return PatternEditorTool::Arrow;
    if (row == 0 && column == 1)
        return PatternEditorTool::Hand;
    if (row == 1 && column == 0)
        return modifier ? PatternEditorTool::Fill : PatternEditorTool::Pencil;
    if (row == 1 && column == 1)
        return modifier ? PatternEditorTool::AllColorChange : PatternEditorTool::Rectangle;
    return PatternEditorTool::None;
}

bool patternEditorModifierHeld(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The state of a tool that follows the mouse from its press to its release.
struct CLVPatternView::ToolRun {
    PatternEditorTool tool = PatternEditorTool::None;
    QPointF pressPoint;
    PatternPixel lastPixel;
    // The hand: the tile as it was at the press, and the pixel pressed (not clamped).
    QImage source;
    PatternPixel start;
    // The pencil and the rectangle: the paint; the rectangle's pixels painted in this drag.
    Color paint;
    std::vector<std::uint8_t> painted;
};

// Made and destroyed where the tool run is a complete type, which its unique_ptr needs.
CLVPatternView::CLVPatternView(CLVPatternPanel &panel, QWidget *parent) : QWidget(parent), panel_(panel)
{
    setObjectName(QStringLiteral("patternView"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAcceptDrops(true);
}

CLVPatternView::~CLVPatternView()
{
    stopTrackingPatternView();
}

// --- dispatch -----------------------------------------------------------------------------------------------

void CLVPatternView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    toolRun_.reset();
    const QPointF point = event->position();
    const PatternEditorTool tool = patternEditorToolFor(panel_.patternToolRow(), panel_.patternToolColumn(),
                                                        patternEditorModifierHeld(event->modifiers()));
    bool follows = false;
    switch (tool) {
    case PatternEditorTool::Arrow:
        follows = arrowMouseDown(point, event->modifiers());
        break;
    case PatternEditorTool::Hand:
        follows = handMouseDown(point);
        break;
    case PatternEditorTool::Pencil:
        follows = pencilMouseDown(point);
        break;
    case PatternEditorTool::Fill:
    case PatternEditorTool::AllColorChange:
        fillMouseDown(point, tool == PatternEditorTool::AllColorChange);
        break;
    case PatternEditorTool::Rectangle:
        follows = rectMouseDown(point);
        break;
    case PatternEditorTool::None:
        break;
    }
    if (follows) {
        toolRun_->tool = tool;
        toolRun_->pressPoint = point;
        return;
    }
    finishTool(tool);
}

void CLVPatternView::mouseMoveEvent(QMouseEvent *event)
{
    if (!toolRun_) {
        if (tracking_)
            updateToolCursor(event->modifiers());
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    toolMouseDragged(event->position());
}

void CLVPatternView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!toolRun_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    finishTool(toolRun_->tool);
}

void CLVPatternView::finishTool(PatternEditorTool tool)
{
    endTool();
    // The arrow never sticks.
    if (tool == PatternEditorTool::Arrow)
        panel_.setStickPatternTool(false);
    resetPatternTool();
}

void CLVPatternView::endTool()
{
    toolRun_.reset();
    if (acrossAnchorRectTool_ != -1 || downAnchorRectTool_ != -1) {
        acrossAnchorRectTool_ = -1;
        downAnchorRectTool_ = -1;
        update();
    }
}

void CLVPatternView::resetPatternTool()
{
    if (panel_.stickPatternTool())
        return;
    panel_.selectPatternToolCell(0, 0);
    stopTrackingPatternView();
}

void CLVPatternView::toolMouseDragged(QPointF point)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return;
    ToolRun &run = *toolRun_;
    const Size image = pattern->imageSizePattern();
    const PatternPixel under = patternPixelAtPoint({point.x(), point.y()}, boundsSize(), image);
    switch (run.tool) {
    case PatternEditorTool::Arrow: {
        const double distance = std::hypot(point.x() - run.pressPoint.x(), point.y() - run.pressPoint.y());
        if (rect().contains(point.toPoint()) && distance <= kPatternArrowDragDistance)
            return;
        // The drag runs once the tool has let go of the mouse.
        finishTool(PatternEditorTool::Arrow);
        startPatternDrag();
        return;
    }
    case PatternEditorTool::Hand: {
        const PatternPixel pixel = clampedPatternPixel(under, image, true);
        if (pixel == run.lastPixel)
            return;
        run.lastPixel = pixel;
        // Always from the tile as pressed, so that coming back to the start gives it back.
        loadImage(rolledTileImage(run.source, int(pixel.across - run.start.across), int(pixel.down - run.start.down)));
        return;
    }
    case PatternEditorTool::Pencil:
        pencilPaint(clampedPatternPixel(under, image));
        return;
    case PatternEditorTool::Rectangle: {
        const PatternPixel pixel = clampedPatternPixel(under, image);
        if (pixel == run.lastPixel)
            return;
        run.lastPixel = pixel;
        const auto wide = std::int64_t(std::trunc(image.width - 1)) + 1;
        std::vector<PatternPixel> fresh;
        const auto [left, right] = std::minmax(acrossAnchorRectTool_, pixel.across);
        const auto [top, bottom] = std::minmax(downAnchorRectTool_, pixel.down);
        for (std::int64_t down = top; down <= bottom; ++down) {
            for (std::int64_t across = left; across <= right; ++across) {
                std::uint8_t &flag = run.painted[std::size_t(down * wide + across)];
                if (!flag) {
                    flag = 1;
                    fresh.push_back({across, down});
                }
            }
        }
        // Shrinking the rectangle unpaints nothing; a drag that adds no pixel adds no step.
        if (fresh.empty())
            return;
        CLVMutablePattern copy(*pattern);
        setPixelsColor(copy, run.paint, fresh);
        applyEdited(std::make_shared<const CLVPattern>(copy), "Rectangle Pixel Color");
        return;
    }
    default:
        return;
    }
}

// --- the tools ---------------------------------------------------------------------------------------------

std::optional<Color> CLVPatternView::paintColor()
{
    const std::optional<Color> &well = panel_.paintPatternColorWell()->color();
    // A pattern colour has no one colour to give a pixel.
    if (!well || well->isPattern()) {
        panel_.beep();
        return std::nullopt;
    }
    return well->isCatalog() ? well->componentColor() : *well;
}

bool CLVPatternView::arrowMouseDown(QPointF point, Qt::KeyboardModifiers modifiers)
{
    if (!shownPattern())
        return false;
    setFocusPixelWithPoint(point);
    // With a modifier the arrow is an eyedropper: the paint well takes the pixel's colour.
    if (patternEditorModifierHeld(modifiers)) {
        if (const std::optional<Color> picked = panel_.focusPixelPatternColor())
            panel_.paintPatternColorWell()->setColor(picked);
    }
    toolRun_ = std::make_unique<ToolRun>();
    return true;
}

bool CLVPatternView::handMouseDown(QPointF point)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern || pattern->imagePattern().image.isNull())
        return false;
    const Size image = pattern->imageSizePattern();
    toolRun_ = std::make_unique<ToolRun>();
    // The hand leaves grey and CMYK tiles as they are: a CMYK tile keeps no source to roll, since
    // rolling its drawn image would give an RGB tile.
    if (!pattern->cmykTile())
        toolRun_->source = pattern->imagePattern().image;
    toolRun_->start = patternPixelAtPoint({point.x(), point.y()}, boundsSize(), image);
    toolRun_->lastPixel = clampedPatternPixel(toolRun_->start, image, true);
    return true;
}

bool CLVPatternView::pencilMouseDown(QPointF point)
{
    if (!shownPattern())
        return false;
    const std::optional<Color> paint = paintColor();
    if (!paint)
        return false;
    const PatternPixel pixel = clickedPixel(point);
    toolRun_ = std::make_unique<ToolRun>();
    toolRun_->paint = *paint;
    // Diagonally next to the pressed pixel, so that the press always paints.
    toolRun_->lastPixel = {pixel.across + 1, pixel.down + 1};
    pencilPaint(pixel);
    return true;
}

void CLVPatternView::pencilPaint(PatternPixel pixel)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    ToolRun &run = *toolRun_;
    if (!pattern || pixel == run.lastPixel)
        return;
    const PatternPixel previous = run.lastPixel;
    run.lastPixel = pixel;
    CLVMutablePattern copy(*pattern);
    setFocusPixelColor(copy, run.paint, pixel.across, pixel.down);
    const auto painted = std::make_shared<const CLVPattern>(copy);
    panel_.focusPixels().remember(painted.get(), pixel);
    panel_.applyPattern(painted);
    nameStep("Pencil Pixel Color");
    // Only the two cells concerned, with room for the focus mark round them.
    const QImage &tile = painted->imagePattern().image;
    for (const PatternPixel &cell : {previous, pixel}) {
        const Rect box = patternCellRect(boundsSize(), tile.width(), tile.height(), cell.across, cell.down);
        update(QRectF(box.origin.x - 6, box.origin.y - 6, box.size.width + 12, box.size.height + 12).toAlignedRect() & rect());
    }
}

void CLVPatternView::fillMouseDown(QPointF point, bool everyMatching)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return;
    const std::optional<Color> paint = paintColor();
    if (!paint)
        return;
    const PatternPixel pixel = clickedPixel(point);
    CLVMutablePattern copy(*pattern);
    if (everyMatching)
        changeAllColorsMatchingFocusPixelToColor(copy, *paint, pixel.across, pixel.down);
    else
        changeAllColorsTouchingFocusPixelToColor(copy, *paint, pixel.across, pixel.down);
    applyEdited(std::make_shared<const CLVPattern>(copy), "Focus Pattern Pixel");
}

bool CLVPatternView::rectMouseDown(QPointF point)
{
    const std::shared_ptr<const CLVPattern> pattern = shownPattern();
    if (!pattern)
        return false;
    const std::optional<Color> paint = paintColor();
    if (!paint)
        return false;
    const Size image = pattern->imageSizePattern();
    const PatternPixel anchor = clickedPixel(point);
    acrossAnchorRectTool_ = anchor.across;
    downAnchorRectTool_ = anchor.down;
    toolRun_ = std::make_unique<ToolRun>();
    toolRun_->paint = *paint;
    // No pixel handled yet, so that the first drag paints wherever it goes, the pixel diagonally
    // next to the anchor too; a click without a drag still paints nothing.
    toolRun_->lastPixel = {-1, -1};
    const auto wide = std::size_t(std::trunc(std::max(image.width - 1, 0.0))) + 1;
    const auto high = std::size_t(std::trunc(std::max(image.height - 1, 0.0))) + 1;
    toolRun_->painted.assign(wide * high, 0);
    update();
    return true;
}

// --- cursors -------------------------------------------------------------------------------------------------

std::optional<QCursor> CLVPatternView::toolCursor(bool modifier) const
{
    const PatternEditorTool tool = patternEditorToolFor(panel_.patternToolRow(), panel_.patternToolColumn(), modifier);
    // Made once each; a missing image is looked for again next time.
    std::optional<QCursor> &made = toolCursors_[std::size_t(tool)];
    if (!made)
        made = makeToolCursor(tool);
    return made;
}

std::optional<QCursor> CLVPatternView::makeToolCursor(PatternEditorTool tool)
{
    switch (tool) {
    case PatternEditorTool::Hand:
        return CLVToolPanel::handCursor();
    case PatternEditorTool::Pencil:
        return patternToolImageCursor(kPatternPencilCursor);
    case PatternEditorTool::Rectangle:
        return patternToolImageCursor(kPatternRectangleCursor);
    case PatternEditorTool::Fill:
    case PatternEditorTool::AllColorChange: {
        const CursorImage bucket = cursorImage(CursorKind::PaintBucket);
        return cursorFromImageNamed(Bundle::main(), QString::fromLatin1(bucket.imageName),
                                    QPoint(bucket.hotSpot, bucket.hotSpot));
    }
    default:
        return std::nullopt;
    }
}

void CLVPatternView::updateToolCursor(Qt::KeyboardModifiers modifiers)
{
    modifierFlags_ = modifiers;
    if (const std::optional<QCursor> cursor = toolCursor(patternEditorModifierHeld(modifiers)))
        setCursor(*cursor);
    else
        unsetCursor();
}

void CLVPatternView::beginTrackingPatternView()
{
    if (!tracking_) {
        tracking_ = true;
        setMouseTracking(true);
        // Modifier keys go to whatever has the focus; the editor watches them to switch cursors.
        qApp->installEventFilter(this);
    }
    updateToolCursor(modifierFlags_);
}

void CLVPatternView::stopTrackingPatternView()
{
    if (!tracking_)
        return;
    tracking_ = false;
    if (qApp)
        qApp->removeEventFilter(this);
    setMouseTracking(false);
    unsetCursor();
}

void CLVPatternView::enterEvent(QEnterEvent *event)
{
    if (tracking_)
        updateToolCursor(QGuiApplication::queryKeyboardModifiers());
    QWidget::enterEvent(event);
}

bool CLVPatternView::eventFilter(QObject *watched, QEvent *event)
{
    if (tracking_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifier changed = key->key() == Qt::Key_Control ? Qt::ControlModifier
                                             : key->key() == Qt::Key_Alt   ? Qt::AltModifier
                                             : key->key() == Qt::Key_Meta  ? Qt::MetaModifier
                                                                           : Qt::NoModifier;
        // Whether the key's own flag is already in the event differs between platforms.
        if (changed != Qt::NoModifier)
            updateToolCursor(event->type() == QEvent::KeyPress ? key->modifiers() | changed : key->modifiers() & ~changed);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velloran
