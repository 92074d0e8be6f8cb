/*
 * Paints one library element into a rectangle and, for a palette, the framed cell around it. The
 * cell function draws frame and fill first, then passes the smaller rectangle inside to the
 * element function. That one picks a single picture in a fixed order: the element's icon, then a
 * graphic element's own graphic, then the tool background with an image or a caption. Each
 * function that changes the painter saves it first and restores it on the way out, so the caller's
 * pen, brush, font and clip survive.
 */
#include "ui/library/LibElementDrawing.h"

#include "library/CLVLibElement.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContext.h"
#include "platform/GraphicsContextColor.h"
#include "ui/panels/tools/ToolData.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

constexpr double kLibCellInnerInset = 5;
constexpr double kLibToolCornerFraction = 0.15;

// A name the application has no colour for gives the fallback, so drawing goes on with a usable
// colour.
QColor libNamedColor(const char *name, const QColor &fallback)
{
    const std::optional<GraphicsColor> color = appNamedColor(QString::fromLatin1(name));
    return color ? toQColor(*color) : fallback;
}

// The kind's name where an element has no picture of its own: tools and collections.
QString libElementCaption(const CLVLibElement &element)
{
    switch (element.elementClass()) {
    case LibElementClass::CreateTool: {
        const auto &tool = static_cast<const CLVLibCreateToolElement &>(element);
        // The class's menu name comes first. With no class string, or one that names no known
        // class, the element's own name is used, and an unnamed element gets an empty caption.
        if (const CLVGraphicClass *graphicClass =
                tool.classStringLibCreateToolElement() ? graphicClassNamed(*tool.classStringLibCreateToolElement()) : nullptr)
            return graphicClass->typeNameForMenu();
        return element.nameElement().value_or(QString());
    }
    case LibElementClass::ArrangeTool:
    case LibElementClass::Collection:
    case LibElementClass::Base:
    case LibElementClass::Graphic:
        break;
    }
    return element.nameElement().value_or(QString());
}

// The creation tool's image in its tool palette; none for other elements or a class no palette holds.
QImage libElementToolImage(const CLVLibElement &element, const UserInterfaceTheme &theme)
{
    if (element.elementClass() != LibElementClass::CreateTool)
        return {};
    const auto &tool = static_cast<const CLVLibCreateToolElement &>(element);
    return tool.classStringLibCreateToolElement()
        ? userToolIconImage(theme, *tool.classStringLibCreateToolElement(), QString()).image
        : QImage();
}

void drawLibToolBackground(QPainter &painter, const QRectF &rect, const QString &caption, const QImage &image)
{
    // Half the 1.5 wide stroke falls outside the box it follows, so the inset keeps the outline
    // within the rectangle.
    const QRectF box = rect.adjusted(1.5, 1.5, -1.5, -1.5);
    const double radius = kLibToolCornerFraction * rect.width();
    painter.save();
    painter.setBrush(libNamedColor("CLV_Lib_Tool_Background", QColor(235, 240, 248)));
    QPen stroke(libNamedColor("CLV_Lib_Tool_Stroke", QColor(120, 130, 150)), 1.5);
    // Qt counts dash lengths in pen widths; dividing by the width of 1.5 makes dashes 5 long and
    // gaps 4.
    stroke.setDashPattern({5 / 1.5, 4 / 1.5});
    painter.setPen(stroke);
    painter.drawRoundedRect(box, radius, radius);
    if (!image.isNull()) {
        // The tool's image at its own size, smaller where the cell is smaller, centred.
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size().boundedTo(QSizeF(image.size())), Qt::KeepAspectRatio);
        // A 32 by 32 image in a 20 by 30 box comes out 20 by 20; in a 60 by 60 box it stays 32 by
        // 32.
        painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
        painter.restore();
        return;
    }
    painter.setPen(Qt::black);
    QFont font = painter.font();
    // A cell 60 high gets 10 point text; below 36 the size stays at 6.
    font.setPointSizeF(std::max(6.0, rect.height() / 6));
    painter.setFont(font);
    painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
    painter.restore();
}

} // namespace

void drawLibElementInRect(QPainter &painter, CLVLibElement &element, const QRectF &rect, const UserInterfaceTheme &theme)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    // Intersecting keeps the clip the caller already set, where replacing it would let the element
    // paint outside that.
    painter.setClipRect(rect, Qt::IntersectClip);
    const Rect cell = fromQRectF(rect);
    // The icon is asked for before the class, so a tool or collection that has one never reaches
    // the tool background.
    if (const std::shared_ptr<CLVGraphic> &icon = element.iconLibElement()) {
        element.fitIconIntoRect(cell);
        GraphicsContext context(painter);
        const GraphicsContextScope scope(context);
        icon->drawWithRect(cell, nullptr, 0);
    } else if (element.elementClass() == LibElementClass::Graphic) {
        const auto &graphicElement = static_cast<const CLVLibGraphicElement &>(element);
        // The icon image stands in for the graphic where there is one. With neither, the cell
        // stays blank and gets no caption.
        const std::shared_ptr<CLVGraphic> picture =
            graphicElement.graphicIconImage() ? graphicElement.graphicIconImage() : graphicElement.graphicElement();
        if (picture) {
            GraphicsContext context(painter);
            const GraphicsContextScope scope(context);
            picture->drawLibRecordInRect(cell);
        }
    } else {
        drawLibToolBackground(painter, rect, libElementCaption(element), libElementToolImage(element, theme));
    }
    painter.restore();
}

void drawLibElementCell(QPainter &painter, CLVLibElement &element, const QRectF &cell, const QColor &frameColor,
                        bool selected, const QColor &selectedFill, const UserInterfaceTheme &theme)
{
    const double frameWidth = selected ? 3 : 2;
    // Selected, the inset is 2.5 and half the stroke 1.5, so the frame's outer edge lies 1 inside
    // the cell; unselected, 1.5 less 1 leaves 0.5.
    const double inset = frameWidth - 0.5;
    const QRectF frame = cell.adjusted(inset, inset, -inset, -inset);
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    const bool attributesOnly = element.propertiesOnlyTransfer();
    painter.save();
    // The dashed pen is 1.5 wide whether selected or not, while the inset above still follows the
    // selection.
    QPen pen(frameColor, attributesOnly ? 1.5 : frameWidth);
    if (attributesOnly)
        pen.setDashPattern({4 / 1.5, 3 / 1.5});
    // Selection is tested first, so a selected attribute-only cell shows the selection's fill and
    // not its tint.
    if (selected)
        painter.setBrush(selectedFill);
    else if (attributesOnly)
        painter.setBrush(frameColor.lighter(130));
    else
        painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawRect(frame);
    painter.restore();
    // An unselected cell 50 wide has a frame of 47 and leaves 37 for the element. Where nothing is
    // left, the call returns early and only the frame shows.
    drawLibElementInRect(painter, element,
                         frame.adjusted(kLibCellInnerInset, kLibCellInnerInset, -kLibCellInnerInset, -kLibCellInnerInset),
                         theme);
}

} // namespace velloran
