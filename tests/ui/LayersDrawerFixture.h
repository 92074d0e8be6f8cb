// A drawing window whose layers drawer a test opens and drives: DocumentWindowFixture's window
// over layers named as the test asks (the first of them active), three rectangles on the first,
// the drawer's pieces at hand, and the window's questions answered as the test sets.
#pragma once

#include "DocumentWindowFixture.h"

#include "foundation/PanelSync.h"
#include "model/document/DrawerEdgePreference.h"
#include "ui/ControlTouches.h"
#include "ui/layers/CLVLayersDataSource.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/layers/CLVLayersTableView.h"

#include <QApplication>

#include <optional>

namespace velloran::test {

struct LayersDrawerFixture {
    // The layers in order (row 0 first); "Paper" is an ordinary name here, as in a drawing. The
    // window draws with the theme given.
    explicit LayersDrawerFixture(const QStringList &names = {QStringLiteral("Paper"), QStringLiteral("Notes 1")},
                                 DrawerEdge edge = DrawerEdge::Left, UserInterfaceTheme theme = {})
        : window({}, int(names.size()), {}, layerQuestions(theme))
    {
        for (int i = 0; i < names.size(); ++i)
            document().layers()[std::size_t(i)]->setLayerName(names[i]);
        document().setLayersDrawerEdgePreference(edge == DrawerEdge::Left ? kDrawerEdgeLeft : kDrawerEdgeRight);
        window.window->openLayersDrawer();
        settle();
    }
    // The window's layers drawer asks here, answering as the test chose.
    WindowServices layerQuestions(UserInterfaceTheme theme)
    {
        WindowServices services;
        services.theme = theme;
        services.layerQuestions = [this](QWidget *, const AlertQuestion &question, AlertAnswer answer) {
            questions.push_back(question);
            if (answer && answerWith)
                answer(*answerWith);
        };
        return services;
    }

    [[nodiscard]] CLVDocument &document() const { return *window.document; }
    [[nodiscard]] CLVLayersDrawer &drawer() const { return window.window->layersDrawer(); }
    [[nodiscard]] CLVLayersTableView &table() const { return *drawer().layersTableView(); }
    [[nodiscard]] CLVLayersDataSource &source() const { return *drawer().layersDataSource(); }
    [[nodiscard]] CLVLayer &layer(int row) const { return *document().layers()[std::size_t(row)]; }
    [[nodiscard]] QStringList layerNames() const
    {
        QStringList names;
        for (const auto &layer : document().layers())
            names << layer->layerName();
        return names;
    }
    // The deferred syncs run, and the events they posted.
    void settle() const
    {
        syncManagerFlush();
        QApplication::processEvents();
    }
    // Closes the open undo step, as the event loop does after a command.
    void endStep() const { document().undoManager().closeEventGroup(); }

    DocumentWindowFixture window;
    std::vector<AlertQuestion> questions;
    // The button the window's questions are answered with; none leaves them unanswered.
    std::optional<int> answerWith = 0;
};

} // namespace velloran::test
