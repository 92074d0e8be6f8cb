// Checks of a palette or sheet as it shows: every control lies inside the window and no two
// controls overlap, and the grab kept as test output ($VELLORAN_GRAB_DIR when set).
#pragma once

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran::test {

// The controls a user can act on or read, each visible.
inline QList<QWidget *> panelLayoutControls(QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(child) || qobject_cast<QComboBox *>(child) ||
                             qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSlider *>(child) ||
                             qobject_cast<QAbstractSpinBox *>(child) || qobject_cast<QLabel *>(child);
        // A spin box's own line edit lies inside it.
        if (control && child->isVisibleTo(&window) && !qobject_cast<QAbstractSpinBox *>(child->parentWidget()) &&
            !qobject_cast<QComboBox *>(child->parentWidget()))
            controls.append(child);
    }
    return controls;
}

inline void expectPanelLayoutSound(QWidget &window)
{
    const QRect inside = window.rect();
    const QList<QWidget *> controls = panelLayoutControls(window);
    EXPECT_FALSE(controls.isEmpty());
    QList<QRect> places;
    for (QWidget *control : controls) {
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(inside.contains(place)) << control->metaObject()->className() << " "
                                            << control->objectName().toStdString() << " lies outside";
        places.append(place);
    }
    for (qsizetype i = 0; i < places.size(); ++i) {
        for (qsizetype j = i + 1; j < places.size(); ++j) {
            // Nested controls (a button inside a group) are not side by side.
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            EXPECT_FALSE(places[i].intersects(places[j]))
                << controls[i]->metaObject()->className() << " overlaps " << controls[j]->metaObject()->className();
        }
    }
}

// The window grabbed, saved under the name when $VELLORAN_GRAB_DIR is set.
inline QImage grabPanelWindow(QWidget &window, const QString &name)
{
    QApplication::processEvents();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString folder = qEnvironmentVariable("VELLORAN_GRAB_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

} // namespace velloran::test
