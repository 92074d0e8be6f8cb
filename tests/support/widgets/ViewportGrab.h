// What a window's canvas shows, as an image: on a real display the screen itself is grabbed,
// after activating the window and letting it repaint; elsewhere the viewport renders itself.
// With VELLORAN_GRAB_DIR set and a name given, the image is kept there for a person to look at.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

namespace velloran::test {

// Notes the widget's paint events.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

inline QImage grabViewportOfWindow(QWidget &viewport, QWidget &window, const QString &name = {})
{
    QImage image;
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        // The repaint asked for, then waited for: the window's backing store goes to the screen
        // as soon as its paint events are done.
        PaintWatch watch;
        viewport.installEventFilter(&watch);
        viewport.update();
        (void)QTest::qWaitFor([&watch] { return watch.painted; }, 10000);
        viewport.removeEventFilter(&watch);
        QCoreApplication::processEvents();
        const QPoint topLeft = viewport.mapTo(&window, QPoint(0, 0));
        image = window.screen()->grabWindow(window.winId(), topLeft.x(), topLeft.y(), viewport.width(),
                                            viewport.height()).toImage();
    } else {
        image = viewport.grab().toImage();
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!name.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace velloran::test
