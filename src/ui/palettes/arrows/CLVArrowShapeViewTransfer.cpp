// The editor view's outline exchange: drops, Copy and Paste, the drag image, and the context menu.
#include "ui/WidgetTheme.h"
#include "ui/palettes/arrows/CLVArrowShapeView.h"

#include "attributes/CLVArrow.h"
#include "foundation/LocalizedStrings.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/arrows/ArrowShapeOutlineData.h"
#include "ui/palettes/arrows/ArrowShapeViewDrawing.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace velloran {

namespace {

QString arrowShapeViewWord(const char *word)
{
    // The words are read as UTF-8 because not all are ASCII: "Transform…" ends in an ellipsis
    // character.
    return clvLocalizedString(QString::fromUtf8(word));
}

bool clipboardOffersArrowShapeOutline()
{
    // Only the offered type is checked, nothing is decoded. Paste can therefore be enabled for
    // data that callPasteArrowShape then finds it cannot read.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && offersArrowShapeOutline(*data);
}

} // namespace

// --- drops ----------------------------------------------------------------------------------------

bool CLVArrowShapeView::acceptsDrop(const QMimeData *data, const QObject *source, Qt::DropActions actions) const
{
    // The cheap tests come first, so that only a possible drop is decoded. A drag from another
    // application has a null source and passes the test against this view.
    if (!data || source == this || !(actions & Qt::CopyAction) || !offersArrowShapeOutline(*data))
        return false;
    return arrowShapeOutlineFromData(arrowShapeOutlineDataOf(*data)).has_value();
}

void CLVArrowShapeView::dragEnterEvent(QDragEnterEvent *event)
{
    // Decoded once per drag: a large outline is not read again at every mouse move.
    dropAccepted_ = acceptsDrop(event->mimeData(), event->source(), event->possibleActions());
    // The enter event is answered as the first move, so the flag has to be set before this call.
    dragMoveEvent(event);
}

void CLVArrowShapeView::dragMoveEvent(QDragMoveEvent *event)
{
    // The stored flag covers the data and the source; the actions are asked for again at each
    // move.
    if (dropAccepted_ && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CLVArrowShapeView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The full test runs again on the data actually dropped, without relying on the stored flag.
    if (!data || !acceptsDrop(data, event->source(), event->possibleActions())) {
        event->ignore();
        if (panel_)
            panel_->requestSync();
        return;
    }
    // Reporting a copy tells the source to keep its own outline.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    concludeDrop(*data);
}

void CLVArrowShapeView::concludeDrop(const QMimeData &data)
{
    if (!panel_)
        return;
    // Whichever view takes it, a dropped outline goes to the working page, which is then shown.
    if (const std::optional<BezierPath> path = arrowShapeOutlineFromData(arrowShapeOutlineDataOf(data))) {
        // The path is set before the tab is switched, so the working page comes up with the new
        // outline in place.
        panel_->setCustomPath(droppedArrowShapeOutline(*path), true);
        panel_->selectShapeViewTab(kArrowShapePageWorking);
    }
    panel_->requestSync();
}

// --- Copy and Paste -------------------------------------------------------------------------------

void CLVArrowShapeView::callCopyArrowShape()
{
    QMimeData *data = nullptr;
    // A page without an outline and an outline that yields no data both leave the pointer null,
    // and both take the branch below.
    if (const std::optional<BezierPath> outline = ourShapePath())
        data = newArrowShapeOutlineMimeData(*outline);
    if (!data) {
        // The type is declared with nothing under it, as for an outline of one element.
        data = new QMimeData;
        data->setData(arrowShapeOutlineMimeType(), QByteArray());
    }
    // The clipboard takes ownership of the data. Its former contents are replaced even when there
    // was no outline to copy.
    QGuiApplication::clipboard()->setMimeData(data);
}

void CLVArrowShapeView::callPasteArrowShape()
{
    if (!panel_)
        return;
    // This data belongs to the clipboard and must not be deleted or kept.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && offersArrowShapeOutline(*data)) {
        // Unlike a drop, a paste does not switch to the working page. Data that cannot be decoded
        // leaves the arrow alone, and the sync is still requested.
        if (const std::optional<BezierPath> path = arrowShapeOutlineFromData(arrowShapeOutlineDataOf(*data)))
            panel_->applyArrowShapePath(pastedArrowShapeOutline(*path));
    }
    panel_->requestSync();
}

void CLVArrowShapeView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return callCopyArrowShape();
    if (event->matches(QKeySequence::Paste))
        return callPasteArrowShape();
    QWidget::keyPressEvent(event);
}

// --- drag out -------------------------------------------------------------------------------------

QMimeData *CLVArrowShapeView::outlineDragMimeData() const
{
    // The caller owns the returned data until it hands it to a drag.
    const std::optional<BezierPath> outline = ourShapePath();
    return outline ? newArrowShapeOutlineMimeData(*outline) : nullptr;
}

QImage CLVArrowShapeView::arrowShapeDragImage() const
{
    const std::optional<BezierPath> outline = ourShapePath();
    if (!outline)
        return {};
    // At ratio 2 the image has 100 by 120 pixels for its 50 by 60 points.
    const double ratio = devicePixelRatioF();
    // The outline fitted into the image as the view fits it, then laid on a clear image faded.
    QImage shape(int(kDragImageWidth * ratio), int(kDragImageHeight * ratio), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        GraphicsContext context(shape, ratio);
        const Rect box(0, 0, kDragImageWidth, kDragImageHeight);
        // The translation is computed from the bounds of the scaled path, so the scaling has to
        // come first. A curve stays within the hull of its control points, so fitting their bounds
        // fits the whole curve.
        BezierPath fitted = arrowShapeFitScale(outline->controlPointBounds(), box).transformPath(*outline);
        fitted.transform(arrowShapeFitTranslation(fitted.controlPointBounds(), box));
        // The image's rows run downwards; the outline's y runs upwards.
        context.translate(0, kDragImageHeight);
        // With the translation before it, y 0 lands on the bottom row, at 60, and y 60 on the top
        // one, at 0.
        context.scale(1, -1);
        fitted.setLineDash({}, 0);
        fitted.setLineWidth(kShapeLineWidth);
        const ArrowShapeViewColors colors = arrowShapeViewColors(palette(), widgetTheme(this));
        context.setFillColor(colors.shapeFill);
        context.fillPath(fitted);
        context.setStrokeColor(colors.shapeStroke);
        context.strokePath(fitted);
        context.finish();
    }
    QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
    // The finished picture is faded as a whole. Fading the fill and the stroke one by one would
    // let the fill show through the inner half of the line.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(kDragImageOpacity);
    painter.drawImage(0, 0, shape);
    painter.end();
    // Set after the painting, so that the painter above worked in plain pixels.
    image.setDevicePixelRatio(ratio);
    return image;
}

// --- the context menu -----------------------------------------------------------------------------

void CLVArrowShapeView::contextMenuEvent(QContextMenuEvent *event)
{
    // exec returns only when the menu has closed, so the menu lives long enough and is deleted on
    // return.
    const std::unique_ptr<QMenu> menu = menuForEvent();
    menu->exec(event->globalPos());
}

std::unique_ptr<QMenu> CLVArrowShapeView::menuForEvent()
{
    // The menu has both a parent and an owning pointer; deleting it through the pointer also takes
    // it off the parent's list of children.
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(arrowShapeViewWord("Copy"), this, [this] { callCopyArrowShape(); });
    QAction *paste = menu->addAction(arrowShapeViewWord("Paste"), this, [this] { callPasteArrowShape(); });
    // Read once, when the menu is made; a new menu for each request keeps it current.
    paste->setEnabled(clipboardOffersArrowShapeOutline());
    menu->addSeparator();
    addTransformsArrowShapeToContextualMenu(*menu);
    for (const QString &form : CLVArrow::arrowFormNameStrings()) {
        // The name is captured by value because the loop variable is gone when the action runs.
        // The same string is the menu title and the key given to the palette.
        menu->addAction(form, this, [this, form] {
            if (panel_)
                panel_->customArrowWithStandardArrow(form);
        });
    }
    return menu;
}

void CLVArrowShapeView::addTransformsArrowShapeToContextualMenu(QMenu &menu)
{
    // The outer lambda only builds an action for an angle; nothing turns until the item is chosen,
    // and the panel is tested at that moment.
    const auto flip = [this](double degrees) {
        return [this, degrees] {
            if (panel_)
                panel_->flipCustomArrowShapeByDegrees(degrees);
        };
    };
    menu.addAction(arrowShapeViewWord("Flip"), this, flip(180));
    menu.addAction(arrowShapeViewWord("90 deg CW"), this, flip(90));
    // A quarter turn counterclockwise is given as three quarters clockwise, 360 - 90 = 270.
    menu.addAction(arrowShapeViewWord("90 deg CCW"), this, flip(270));
    // The transform sheet on the page's shape, which changes it by number.
    menu.addAction(arrowShapeViewWord("Transform…"), this, [this] {
        if (panel_)
            panel_->transformCustomAction();
    });
    // Divides the transforms from the standard heads that menuForEvent adds next.
    menu.addSeparator();
}

} // namespace velloran
