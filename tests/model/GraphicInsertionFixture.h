// A shown document of two layers above its paper layer (the upper one active) whose canvas, window controller and grid
// pair record what the insertion primitives asked of them, and graphics
// named by one letter so that a layer's painting order reads as a short text.
#pragma once

#include "model/roles/ConnectionAttachingRole.h"
#include "ModelTestSupport.h"
#include "TestGraphicKinds.h"

#include "model/graphic/GraphicTag.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GridPairHost.h"
#include "support/RoleAnswers.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace velloran::test {

inline constexpr char kTestGuideLineClassName[] = "CLVGuideLine";

class InsertionTestGuideLine : public CLVGraphic {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = kTestGuideLineClassName,
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<InsertionTestGuideLine>, .kindFacts = kindFacts(KindFact::GuideLine)};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
};

// A text area that answers for its contents and links.
class InsertionTestText : public TestTextArea, public TextContentRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<TextContentRole>(this, role, TestTextArea::roleFor(role)); }
    Index clvContentsLength() const override { return contents.size(); }
    CLVGraphic *preLinkTextConnector() const override { return preLink; }
    CLVGraphic *postLinkTextConnector() const override { return postLink; }
    void removeTextLinkedConnectors() override { ++linkRemovals; }

    QString contents;
    CLVGraphic *preLink = nullptr;
    CLVGraphic *postLink = nullptr;
    int linkRemovals = 0;
};

// Counts the connections the graphics it is attached to establish and remove.
class InsertionTestConnector : public CLVGraphic, public ConnectionAttachingRole {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        return test::answerRoles<ConnectionAttachingRole>(this, role, CLVGraphic::roleFor(role));
    }
    void registerConnectionToGraphic(CLVGraphic &) override { ++registrations; }
    void unRegisterConnectionToGraphic(CLVGraphic &) override { ++unregistrations; }
    int registrations = 0;
    int unregistrations = 0;
};

// Records the travelling scale that the graphic carries when a layer takes it.
class InsertionTestTraveller : public CLVGraphic {
public:
    void setGraphicDocument(CLVDocument *document) override
    {
        if (document && travelingScaleDictionary())
            ++scaledArrivals;
        CLVGraphic::setGraphicDocument(document);
    }
    int scaledArrivals = 0;
};

class InsertionTestView : public FakeViewHost, public InsertionViewRole {
public:
    InsertionViewRole *asInsertionViewRole() override { return this; }
    void addOnScreenGraphic(CLVGraphic &graphic) override { onScreen.push_back(&graphic); }
    void deselectGraphic(CLVGraphic &graphic) override
    {
        graphic.setSelected(false);
        deselected.push_back(&graphic);
    }
    void deselectLeavingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override
    {
        ++leavingDeselections;
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            deselectGraphic(*graphic);
    }
    std::vector<const CLVGraphic *> onScreen;
    int leavingDeselections = 0;
    std::vector<const CLVGraphic *> deselected;
};

class InsertionTestController : public FakeDocumentController, public InsertionControllerRole {
public:
    InsertionControllerRole *asInsertionControllerRole() override { return this; }
    using FakeDocumentController::FakeDocumentController;
    void syncLayersDrawer() override { ++layersDrawerSyncs; }
    void queueRefreshLayersDrawer() override { ++layersDrawerRefreshes; }
    void queueSyncGridPalette() override { ++gridPaletteSyncs; }
    int layersDrawerSyncs = 0;
    int layersDrawerRefreshes = 0;
    int gridPaletteSyncs = 0;
};

// The grid pair as the window's snapping and as the document's guide switches.
class InsertionTestGrid : public GridPairHost, public DocumentGridPair {
public:
    GridPairHost *gridPairHost() override { return this; }
    void snapVectorPointer(Point *, Point, CLVGraphic &, std::uint64_t) override {}
    bool snapsToGrid() const override { return false; }
    bool snappingGuidesLayer() const override { return guidesLayerOn; }
    bool snappingEnds() const override { return false; }
    bool snappingGuidelines() const override { return snapGuidelines; }
    bool guidesLayer() const override { return guidesLayerOn; }
    void setSnapGuidelines(bool snap) override { snapGuidelines = snap; }
    void setGuidesLayer(bool on) override { guidesLayerOn = on; }
    bool snapGuidelines = false;
    bool guidesLayerOn = false;
};

class GraphicInsertionFixture : public ::testing::Test {
protected:
    GraphicInsertionFixture()
    {
        // Above the paper layer that every document starts with.
        document.insertLayer(upper, 0);
        document.insertLayer(lower, 1);
        document.setActiveLayer(upper.get());
        document.undoManager().removeAllActions();
        document.setGraphicController(&controller);
        document.setDocLoadPhase(kDocLoadPhaseLoaded);
        document.setGridPair(&grid);
        controller.grid = &grid;
    }

    // A graphic named by its letter, with a tag of its own, as graphics that connect need.
    template <class Kind = CLVGraphic>
    std::shared_ptr<Kind> make(const QString &name)
    {
        auto graphic = graphicWithBounds<Kind>(Rect(0, 0, 10, 10));
        graphic->setNameGraphic(name);
        std::uint32_t tag = 0;
        graphic->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
        graphic->setGraphicTag(tag);
        return graphic;
    }
    // Each letter a graphic appended to the layer, without undo.
    void fill(CLVLayer &layer, const QString &letters)
    {
        for (const QString &name : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            layer.insertGraphic(make(name), Index(layer.graphics().size()));
    }
    // A shape connected to the text it contains, neither in a layer.
    CLVDocument::ConnectedGraphicPair makePair(const QString &shapeName, const QString &textName)
    {
        auto shape = make(shapeName);
        auto text = make<InsertionTestText>(textName);
        shape->registerConnectionFromGraphic(text);
        return {shape, text};
    }
    [[nodiscard]] static std::shared_ptr<CLVGraphic> named(const CLVLayer &layer, const QString &name)
    {
        for (const auto &graphic : layer.graphics()) {
            if (graphic->nameGraphic() == name)
                return graphic;
        }
        return nullptr;
    }
    // The layer's names in painting order; a graphic whose layer or index disagrees with its
    // position shows as "!name".
    [[nodiscard]] static std::string order(const CLVLayer &layer)
    {
        QStringList names;
        for (std::size_t i = 0; i < layer.graphics().size(); ++i) {
            const auto &graphic = layer.graphics()[i];
            const bool numbered = graphic->graphicLayer() == &layer && graphic->graphicLayerIndex() == Index(i);
            names << (numbered ? QString() : QStringLiteral("!")) + graphic->nameGraphic().value_or(QStringLiteral("?"));
        }
        return names.join(QLatin1Char(' ')).toStdString();
    }
    // Runs the edit as one named undo step.
    template <class Edit>
    void step(const QString &actionName, Edit edit)
    {
        UndoManager &undo = document.undoManager();
        undo.closeEventGroup();
        undo.beginUndoGrouping();
        edit();
        undo.setActionName(actionName);
        undo.endUndoGrouping();
    }

    InsertionTestView view;
    InsertionTestGrid grid;
    CLVDocument document;
    InsertionTestController controller{&document, &view};
    std::shared_ptr<CLVLayer> upper = std::make_shared<CLVLayer>();
    std::shared_ptr<CLVLayer> lower = std::make_shared<CLVLayer>();
};

} // namespace velloran::test
