// The details drawer in a drawing window with text areas and speech bubbles added as a drawing
// holds them, and the text page's controls found by name.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

namespace velloran::test {

// Adds text areas to the drawing and finds the text page's controls by object name. Undo queries
// and redo close the open event group first, so they see the latest edit as a finished step.
struct DetailsTextFixture : DetailsPolygonFixture {
    template <class Kind = CLVTextArea>
    std::shared_ptr<Kind> addText(const QString &text, Rect box, const QFont &font = dejaVuSans(12))
    {
        auto area = std::make_shared<Kind>();
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = font;
        // A single run covers the whole text; an empty text gets a run of length 0.
        area->setCLVContents({text, {TextRun{0, text.size(), attributes}}});
        area->setHiddenBounds(box);
        // Set after the box itself, so that the given bounds count as current.
        area->setHiddenBoundsValid(true);
        addQuietly(area);
        return area;
    }
    [[nodiscard]] QTabWidget &textTabs() const
    {
        auto *tabs = drawer().detailsTabView()->findChild<QTabWidget *>(QStringLiteral("textFontTabView"));
        EXPECT_NE(tabs, nullptr);
        return *tabs;
    }
    void showTextTab(const char *identifier)
    {
        QWidget *tab = textTabs().findChild<QWidget *>(QString::fromLatin1(identifier));
        ASSERT_NE(tab, nullptr) << identifier;
        textTabs().setCurrentWidget(tab);
        // Lets the events queued by the tab change run before a test reads the controls.
        QApplication::processEvents();
    }
    // Returns null when no combo box has that name, so callers that dereference it need an
    // existing one.
    [[nodiscard]] QComboBox *popup(const char *name) const
    {
        return drawer().detailsTabView()->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QString lastStep() const
    {
        document->undoManager().closeEventGroup();
        return document->undoManager().undoActionName();
    }
    [[nodiscard]] bool canUndo() const
    {
        document->undoManager().closeEventGroup();
        return document->undoManager().canUndo();
    }
    void redo()
    {
        document->undoManager().closeEventGroup();
        document->undoManager().redo();
    }
};

} // namespace velloran::test
