#include "ui/preferences/TxtBubblesPrefView.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/JsonReader.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/graphic/CLVColorModification.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyList.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "ui/preferences/TxtBubblesPrefEditor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <optional>

namespace velloran {

namespace {

constexpr int kTxtBubblesPreviewWidth = 220;
constexpr int kTxtBubblesPreviewHeight = 118;
// Drawn as for the screen.
constexpr int kTxtBubblesPreviewRenderTarget = 0;
constexpr char kTxtBubblesDropGraphicsKey[] = "GraphicsList";
constexpr char kTxtBubblesDropStoreKey[] = "ArchiveMatchStore";

// The dropped dictionary: the binary form first, then the JSON form.
std::optional<PlistDictionary> txtBubblesDropDictionary(const QMimeData &data)
{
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
    setAcceptDrops(true);
}

void TxtBubblesPrefView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    CLVOvalTextBubble *bubble = editor_.preview();
    if (!bubble)
        return;
    GraphicsContext context(painter);
    const GraphicsContextScope scope(context);
    bubble->drawWithRect(Rect{0, 0, double(width()), double(height())}, &CLVColorModification::noColorMod(),
                         kTxtBubblesPreviewRenderTarget);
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
    if (!graphics.isArray() || graphics.toArray().isEmpty() || !graphics.toArray().at(0).isDictionary())
        return false;
    std::optional<CLVArchiveStore> store;
    if (const PlistValue &stored = dictionary->value(QString::fromLatin1(kTxtBubblesDropStoreKey)); stored.isDictionary()) {
        store.emplace();
        store->loadPropertyListRepresentation(stored.toDictionary());
    }
    editor_.loadDefaultTextBubbleWithProperties(graphics.toArray().at(0).toDictionary(), store ? &*store : nullptr);
    if (dropped_)
        dropped_();
    update();
    return true;
}

void TxtBubblesPrefView::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TxtBubblesPrefView::dragMoveEvent(QDragMoveEvent *event)
{
    const bool takes = event->source() != this && event->mimeData() && offersTxtBubblesDrop(*event->mimeData())
                       && (event->possibleActions() & Qt::CopyAction);
    if (takes) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TxtBubblesPrefView::dropEvent(QDropEvent *event)
{
    if (event->source() == this || !event->mimeData() || !concludeDragOperation(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velloran
