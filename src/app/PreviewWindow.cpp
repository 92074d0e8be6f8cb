/*
 * Shows one preview page in a plain raster window, scaled to fit and redrawn at each paint. The
 * page is held by the window and drawn from its own coordinates, so resizing needs no extra state.
 */
#include "PreviewWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace velloran {

PreviewWindow::PreviewWindow(const PreviewPage &page) : page_(page)
{
    const QSizeF size = page.pageSize();
    QSizeF shown = size;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() * 0.9;
        // The page is shrunk to nine tenths of the free screen but never enlarged: 2000 x 1000 on
        // 1600 x 1000 gives min(1, 0.72, 0.9), so 1440 x 720.
        const double scale = std::min({1.0, room.width() / size.width(), room.height() / size.height()});
        shown = size * scale;
    }
    resize(std::max(1, qRound(shown.width())), std::max(1, qRound(shown.height())));
    setMinimumSize(QSize(100, 100));
}

void PreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF page = page_.pageSize();
    // Unlike the opening size, this scale may exceed 1. The page starts at the top left, and
    // leftover space stays white.
    const double scale = std::min(width() / page.width(), height() / page.height());
    painter.scale(scale, scale);
    page_.draw(painter);
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close) ||
        (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
        close();
        return;
    }
    QRasterWindow::keyPressEvent(event);
}

} // namespace velloran
