/*
 * Paints the settings preview and turns dropped drawing data into a new preview bubble. Painting
 * asks the editor for its bubble, draws an emptied copy of it and writes a short label over that
 * in the style of the first character. A drop is decoded into a dictionary, checked for a first
 * graphic and passed to the editor, after which the callback runs and a repaint is requested. The
 * bubble itself belongs to the editor, which therefore has to outlive the view.
 */
#include "ui/preferences/TxtBubblesPrefView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/JsonReader.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyList.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/preferences/TxtBubblesPrefEditor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QPen>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

constexpr int kTxtBubblesPreviewWidth = 220;
constexpr int kTxtBubblesPreviewHeight = 118;
// Drawn as for the screen.
constexpr int kTxtBubblesPreviewRenderTarget = 0;
// How far the drawn preview keeps below the view's top edge.
constexpr double kTxtBubblesPreviewTopGap = 3;
// Room the label's rectangle gets below its line.
constexpr double kTxtBubblesLabelExtraHeight = 10;
constexpr char kTxtBubblesDropGraphicsKey[] = "GraphicsList";
constexpr char kTxtBubblesDropStoreKey[] = "ArchiveMatchStore";

// The dropped dictionary: the binary form first, then the JSON form.
std::optional<PlistDictionary> txtBubblesDropDictionary(const QMimeData &data)
{
    // The binary form decides alone once it is present: if it does not decode to a dictionary the
    // drop fails, and the JSON form is not tried.
    if (hasPasteboardData(data, kCopyPasteboardType)) {
        const PlistValue value = plistFromData(pasteboardData(data, kCopyPasteboardType));
        return value.isDictionary() ? std::optional(value.toDictionary()) : std::nullopt;
    }
    if (hasPasteboardData(data, kCopyJSONPasteboardType)) {
        PlistDictionary dictionary;
        if (jsonDictionaryWithData(pasteboardData(data, kCopyJSONPasteboardType), dictionary))
            return dictionary;
    }
    return std::nullopt;
}

} // namespace

TxtBubblesPrefView::TxtBubblesPrefView(TxtBubblesPrefEditor &editor, QWidget *parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("TxtBubblesPrefView"));
    setFixedSize(kTxtBubblesPreviewWidth, kTxtBubblesPreviewHeight);
    // Without this Qt delivers no drag or drop events to the widget.
    setAcceptDrops(true);
}

void TxtBubblesPrefView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The system's control face and selection colours, so a theme change redraws in the new ones.
    painter.fillRect(event->rect(), palette().color(QPalette::Button));
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // The inset leaves one pixel free on each side: at a width of 220 the one-pixel outline runs
    // from column 1 to column 218. Antialiasing is switched on after this, so the frame stays
    // sharp.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setRenderHint(QPainter::Antialiasing);
    drawMasterDefaultTextBubble(painter);
}

QString TxtBubblesPrefView::txtBubblesPreviewLabel(const QFont &font, double bubbleWidth)
{
    const QString label = tr("Text Bubble");
    // A label exactly as wide as the bubble still fits and stays long. The font must already have
    // its final size and letter spacing, as both change the measured width.
    return QFontMetricsF(font).horizontalAdvance(label) > bubbleWidth ? tr("Text") : label;
}

void TxtBubblesPrefView::drawMasterDefaultTextBubble(QPainter &painter)
{
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble || bubble->clvAttributedContents().text.isEmpty())
        return;
    // This moves the editor's own bubble, so it has to come before the copy is made and the bounds
    // are read. Otherwise the outline and the label could be placed from different positions.
    editor_.nudgePreviewBelowTop(kTxtBubblesPreviewTopGap);
    // The bubble is drawn without its own text: the label shows how the text looks, and the two
    // written over each other would read as neither.
    const auto frame = std::dynamic_pointer_cast<CLVOvalTextBubble>(bubble->copyWithZone());
    // The text is cleared on the copy, which leaves the editor's bubble with its contents. If no
    // copy of the right kind comes back, the label is still drawn.
    if (frame) {
        frame->setCLVContents(AttributedText{});
        GraphicsContext context(painter);
        const GraphicsContextScope scope(context);
        frame->drawWithRect(Rect{0, 0, double(width()), double(height())}, &CLVColorModification::noColorMod(),
                            kTxtBubblesPreviewRenderTarget);
    }

    // The label in the first character's font, size (points, as the bubble's text is drawn),
    // colour, underline and kerning.
    const TextRunAttributes attributes = editor_.firstTextAttributes();
    QFont font = attributes.font.value_or(QFont());
    // A font sized in pixels reports no positive point size, so 12 stands in for it.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    // Scales the font so that one point covers one view unit, the unit the bubble is drawn in. At
    // 96 dpi, 12 points become 9, which Qt renders 12 pixels high. The lower bound of 1 keeps the
    // division from failing on a zero dpi.
    font.setPointSizeF(points * 72.0 / std::max(1, logicalDpiY()));
    font.setUnderline(attributes.underline != 0);
    if (attributes.kern != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, attributes.kern);
    const Rect bounds = bubble->hiddenBounds();
    const QString label = txtBubblesPreviewLabel(font, bounds.width());
    const QFontMetricsF metrics(font);
    // Centres the label on the bubble: with a middle at x = 110 and a label 60 wide, the text
    // starts at 80.
    const QPointF origin(bounds.midX() - metrics.horizontalAdvance(label) / 2, bounds.midY() - metrics.height() / 2);
    painter.setFont(font);
    painter.setPen(attributes.foreColor ? pickQColor(attributes.foreColor) : QColor(Qt::black));
    // The rectangle starts at the centred origin and reaches to the bubble's right edge, so the
    // text is aligned left and top. Centring it again inside this rectangle would push it to the
    // right.
    painter.drawText(QRectF(origin.x(), origin.y(), bounds.maxX() - origin.x(), metrics.height() + kTxtBubblesLabelExtraHeight),
                     Qt::AlignLeft | Qt::AlignTop, label);
}

bool TxtBubblesPrefView::offersTxtBubblesDrop(const QMimeData &data)
{
    return hasPasteboardData(data, kCopyPasteboardType) || hasPasteboardData(data, kCopyJSONPasteboardType);
}

bool TxtBubblesPrefView::concludeDragOperation(const QMimeData &data)
{
    const std::optional<PlistDictionary> dictionary = txtBubblesDropDictionary(data);
    if (!dictionary)
        return false;
    const PlistValue &graphics = dictionary->value(QString::fromLatin1(kTxtBubblesDropGraphicsKey));
    // The checks all come before the editor is touched, so a refused drop leaves the preview as it
    // was. Graphics after the first are ignored.
    if (!graphics.isArray() || graphics.toArray().isEmpty() || !graphics.toArray().at(0).isDictionary())
        return false;
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = dictionary->value(QString::fromLatin1(kTxtBubblesDropStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    // The store is a local and the editor gets a plain pointer to it, valid only during this call.
    // It is null when the drop carries no store dictionary.
    editor_.loadDefaultTextBubbleWithProperties(graphics.toArray().at(0).toDictionary(), store ? &*store : nullptr);
    // Runs after the editor has loaded the graphic, so the callback sees the new preview.
    if (dropped_)
        dropped_();
    update();
    return true;
}

void TxtBubblesPrefView::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering uses the same test as moving. Qt sends no move or drop events to a widget that did
    // not accept the enter event.
    dragMoveEvent(event);
}

void TxtBubblesPrefView::dragMoveEvent(QDragMoveEvent *event)
{
    // The source must allow copying; a drag that offers only a move is refused.
    const bool takes = event->source() != this && event->mimeData() && offersTxtBubblesDrop(*event->mimeData())
                       && (event->possibleActions() & Qt::CopyAction);
    if (takes) {
        // The action is set explicitly because the proposed one may be a move, and a source told
        // that its data was moved might delete the original.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TxtBubblesPrefView::dropEvent(QDropEvent *event)
{
    // The order matters: reading the data has side effects on the editor, so it runs last, once
    // the source and the data pointer have passed. An unreadable drop is ignored, which tells the
    // source that nothing was taken.
    if (event->source() == this || !event->mimeData() || !concludeDragOperation(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velloran
