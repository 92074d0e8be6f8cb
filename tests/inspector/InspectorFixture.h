// A drawing window (DocumentWindowFixture's: three rectangles on the active first layer) whose
// drawing the shared graphic inspector shows: the inspector handed to the drawing as its graphics' inspector,
// its window shown offscreen, the drawing window main. Rows are reached through the outline's
// model, as the outline reaches them.
#pragma once

#include "../ui/DocumentWindowFixture.h"

#include "foundation/PanelSync.h"
#include "model/hosts/DocumentServices.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicInspectorHost.h"
#include "ui/layers/inspector/CLVDataSourceGInspector.h"
#include "ui/layers/inspector/CLVGInspectorOutlineView.h"
#include "ui/layers/inspector/CLVGInspectorPanel.h"
#include "ui/layers/inspector/CLVGRecord.h"
#include "ui/window/MainWindowTracker.h"

#include <QApplication>
#include <QItemSelectionModel>

namespace velloran::test {

struct InspectorFixture {
    // The window's drawing gives its graphics' positions with these texts (none by default).
    explicit InspectorFixture(int layerCount = 2, DocumentServices::PositionTexts positionTexts = {})
        : window({}, layerCount)
    {
        window.documentServices.positionTexts = std::move(positionTexts);
        window.documentServices.graphicInspector = &panel;
        MainWindowTracker::shared().drawingWindowActivated(*window.controller);
        panel.window()->show();
        settle();
    }
    ~InspectorFixture()
    {
        panel.window()->hide();
        panel.inspectTopWindowAction();
        panel.closingDocument(window.document.get());
        settle();
    }

    void settle() const
    {
        syncManagerFlush();
        QApplication::processEvents();
    }
    [[nodiscard]] CLVDocument &document() const { return *window.document; }
    [[nodiscard]] CLVLayer &layer(int i) const { return *document().layers()[std::size_t(i)]; }
    [[nodiscard]] CLVDataSourceGInspector &source() const { return *panel.dataSource(); }
    [[nodiscard]] CLVGInspectorOutlineView &outline() const { return *panel.giOutlineView(); }
    [[nodiscard]] QModelIndex row(int r, const QModelIndex &parent = {}) const { return source().index(r, 0, parent); }
    [[nodiscard]] CLVGRecord *record(const QModelIndex &index) const { return source().recordOfIndex(index); }
    // The rows, replacing the selection.
    void select(const std::vector<QModelIndex> &rows) const
    {
        outline().selectionModel()->clearSelection();
        for (const QModelIndex &index : rows)
            outline().selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A group of two new rectangles at the front of the active layer, added without undo.
    std::shared_ptr<CLVGroup> addGroup(Rect first, Rect second)
    {
        auto group = std::make_shared<CLVGroup>();
        CLVGraphic::GraphicList members;
        for (const Rect &bounds : {first, second}) {
            auto rect = std::make_shared<WindowTestRect>();
            rect->setHiddenBounds(bounds);
            members.push_back(rect);
        }
        group->groupAddGraphics(members);
        document().undoManager().disableUndoRegistration();
        document().addGraphic(group);
        document().undoManager().enableUndoRegistration();
        settle();
        return group;
    }
    // The tags of a layer's graphics, back to front.
    [[nodiscard]] QStringList tags(const CLVLayer &layer) const
    {
        QStringList list;
        for (const auto &graphic : layer.graphics())
            list << graphic->graphicTagString();
        return list;
    }
    // Closes the step the drop or command opened, then undoes it.
    void undoStep() const
    {
        document().undoManager().closeEventGroup();
        document().undoManager().undo();
        settle();
    }

    DocumentWindowFixture window;
    CLVGInspectorPanel &panel = CLVGInspectorPanel::sharedPanelController();
};

} // namespace velloran::test
