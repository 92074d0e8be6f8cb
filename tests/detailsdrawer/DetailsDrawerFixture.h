// A drawing window (DocumentWindowFixture) with its details drawer, real rectangles added as a
// stored drawing holds them, and the user's ways of typing into the drawer's fields.
#pragma once

#include "attributes/CLVLock.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "ui/DocumentWindowFixture.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsDrawerPage.h"
#include "ui/window/CLVDocumentWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace velloran::test {

struct DetailsDrawerFixture : DocumentWindowFixture {
    using DocumentWindowFixture::DocumentWindowFixture;

    [[nodiscard]] CLVGDetailsDrawer &drawer() const { return window->graphicDetailsDrawer(); }

    std::shared_ptr<CLVRectangle> addRectangle(Rect bounds)
    {
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->bezCreateWithRect(bounds);
        addQuietly(rectangle);
        return rectangle;
    }
    void addQuietly(const std::shared_ptr<CLVGraphic> &graphic)
    {
        document->undoManager().disableUndoRegistration();
        document->addGraphic(graphic);
        document->undoManager().enableUndoRegistration();
    }
    void openDrawer(DrawerEdge edge = DrawerEdge::Right)
    {
        drawer().clvOpenDrawerOnEdge(edge);
        QApplication::processEvents();
    }
    void select(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
    {
        // One change of selection, as a click makes it: the empty selection between the two
        // would bring up the display settings page first.
        controller->pushHoldOffSync(HoldOffLevel::Size);
        view->selection().clearSelection();
        view->selection().selectGraphics(graphics);
        controller->popHoldOffSync();
        // The selection is a step of its own, as a click before the typing is.
        document->undoManager().closeEventGroup();
        drawer().syncGDetailsDrawer();
    }
    [[nodiscard]] QLineEdit *field(const char *name) const
    {
        return drawer().detailsTabView()->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    // Selects the field's text, types over it and presses Return, as the user does.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Ends the event's undo group, as the event loop does, then undoes it.
    void undo()
    {
        document->undoManager().closeEventGroup();
        document->undoManager().undo();
    }
    static void setPin(CLVGraphic &graphic, GridRefPosition pin, bool centerLock = false)
    {
        CLVMutableLock lock;
        lock.setNumericPin(pin);
        lock.setCenterLock(centerLock);
        graphic.setCLVLock(std::make_shared<const CLVLock>(lock));
    }
};

} // namespace velloran::test
