/*
 * Creates pop-up items with optional tag, picture and handler, finds them again by tag, and
 * renders their pictures into icons. Searches read the pop-up's menu each time, so an index holds
 * only until items are added or removed.
 */
#include "ui/attributebar/AttributeMenuItems.h"

#include "ui/attributebar/CLVPopupButton.h"
#include "ui/context/MenuItemTags.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace velloran {

QAction *addTaggedItem(CLVPopupButton &popup, const QString &title, int tag, const QIcon &picture,
                       std::function<void(QAction &)> handler)
{
    QAction *item = popup.addItemWithTitle(title);
    if (tag != 0)
        setMenuItemTag(item, tag);
    if (!picture.isNull())
        item->setIcon(picture);
    // The item is both sender and context, so the connection ends with it and the captured pointer
    // cannot outlive it.
    if (handler)
        QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] { handler(*item); });
    return item;
}

int indexOfItemWithTag(const CLVPopupButton &popup, int tag)
{
    const QList<QAction *> items = popup.popupMenu()->actions();
    for (int i = 0; i < items.size(); ++i) {
        // Separators never match but still count: in a menu of an item, a separator and the tagged
        // item, the result is 2.
        if (!items.at(i)->isSeparator() && menuItemTag(items.at(i)) == tag)
            return i;
    }
    return -1;
}

QAction *itemWithTag(const CLVPopupButton &popup, int tag)
{
    // A tag that is not found hands -1 on to itemAtIndex.
    return popup.itemAtIndex(indexOfItemWithTag(popup, tag));
}

QIcon drawnMenuPicture(double width, double height, const std::function<void(QPainter &, const QColor &)> &draw)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Rounded up so that a fractional ratio does not cut off the edge: 17 points at 1.5 need 25.5
    // pixels and get 26.
    QImage image(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawings are given with y upwards from the bottom left.
        painter.translate(0, height);
        // After the shift, the flip maps y = 0 to the bottom edge and y = height to the top.
        painter.scale(1, -1);
        draw(painter, QApplication::palette().color(QPalette::ButtonText));
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace velloran
