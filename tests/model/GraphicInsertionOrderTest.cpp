// Painting order around shapes and their texts, moves between layers, and the delayed removal
// of texts left empty.
#include "GraphicInsertionFixture.h"

#include "support/RecordingNotificationObserver.h"

#include <QCoreApplication>

namespace velloran {
namespace {

using test::GraphicInsertionFixture;
using test::InsertionTestText;
using test::InsertionTestTraveller;
using test::RecordingNotificationObserver;

class GraphicOrder : public GraphicInsertionFixture {
protected:
    // "a s t b": the shape s holds the text t.
    void fillWithPair()
    {
        // The lone graphics go in without undo, and the pair then enters at index 1, between a and
        // b. The pair call names no layer and uses the active one, so upper has to be active when
        // this helper runs.
        fill(*upper, QStringLiteral("a b"));
        document.insertConnectedGraphicPair(makePair(QStringLiteral("s"), QStringLiteral("t")), 1);
        // Empties the undo record of the pair's insertion, so that the next undo in a test takes
        // back the edit under test and not this set-up.
        document.undoManager().removeAllActions();
    }
};

TEST_F(GraphicOrder, sendKeepsShapesAndTheirTextsTogether)
{
    struct Case {
        const char *name;
        const char *graphic;
        Index toIndex;
        const char *after;
    };
    // Every row starts from "a s t b". The results fit an index counted once the graphic is lifted
    // out: without b the list is "a s t", and index 2 would split s from t, so b lands behind s.
    // Without a it is "s t b", and index 1 would split them again, so a lands in front of t. The
    // side therefore depends on the direction of travel.
    const Case cases[] = {
        {"backward onto a text goes behind its shape", "b", 2, "a b s t"},
        {"forward onto a shape goes in front of its text", "a", 1, "s t a b"},
        {"far past the end is the front", "a", 99, "s t b a"},
        {"negative is the back", "b", -4, "b a s t"},
        {"a shape takes its text to the back", "s", 0, "s t a b"},
        {"a shape takes its text to the front", "s", 3, "a b s t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh layer under the fixture's own member, because fillWithPair and
        // order work on upper. It must be made active before the filling, or the pair would go
        // into the previous row's layer.
        upper = std::make_shared<CLVLayer>();
        document.insertLayer(upper, 0);
        document.setActiveLayer(upper.get());
        fillWithPair();
        const std::string before = order(*upper);
        document.sendGraphic(named(*upper, QString::fromLatin1(c.graphic)), c.toIndex);
        EXPECT_EQ(order(*upper), c.after);
        // No group is opened around the send, so the send has to leave an undoable step by itself,
        // one that brings back shape and text together.
        document.undoManager().undo();
        EXPECT_EQ(order(*upper), before);
    }
}

// Sending many graphics to the front or back of their layers at once ends as sending each in turn
// would (a shape's text going along, each layer on its own), is announced once however many
// move, and is undone and redone as one step that puts each layer's old order back.
TEST_F(GraphicOrder, sendingManyToAnEndMovesThemAtOnce)
{
    struct Case {
        const char *name;
        bool front;
        const char *upperAfter;
        const char *lowerAfter;
    };
    // Both rows start from "a s t b c" and "x y" and move s, c and x. The moved graphics keep
    // their order among themselves at either end: s t c follows "a b" in front and precedes it at
    // the back. In the second row x already stands at the back, so lower stays as it was.
    const Case cases[] = {
        {"to the front", true, "a b s t c", "y x"},
        {"to the back", false, "s t c a b", "x y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two rows share the fixture's layers, which are emptied directly and refilled to the
        // same starting order.
        upper->removeAllGraphics();
        lower->removeAllGraphics();
        fillWithPair();
        fill(*upper, QStringLiteral("c"));
        fill(*lower, QStringLiteral("x y"));
        // The text t is left out of the list on purpose, as it has to follow its shape s unasked.
        // Graphics of both layers are passed in a single call.
        const CLVDocument::GraphicList moving{named(*upper, QStringLiteral("s")), named(*upper, QStringLiteral("c")),
                                              named(*lower, QStringLiteral("x"))};
        // Created after the filling, so that it records the send alone. One record is expected
        // although two layers change.
        RecordingNotificationObserver observer({QStringLiteral("GraphicPaintingOrderDidChange")});
        controller.detailsDrawerSyncs = 0;

        step(QStringLiteral("Send"), [&] { document.sendGraphicsToEnd(moving, c.front); });
        EXPECT_EQ(order(*upper), c.upperAfter);
        EXPECT_EQ(order(*lower), c.lowerAfter);
        EXPECT_EQ(observer.records().size(), 1u);
        EXPECT_EQ(controller.detailsDrawerSyncs, 1);
        document.undoManager().undo();
        EXPECT_EQ(order(*upper), "a s t b c");
        EXPECT_EQ(order(*lower), "x y");
        document.undoManager().redo();
        EXPECT_EQ(order(*upper), c.upperAfter);
        // The redone send is dropped from the record before the next row empties the layers by
        // hand, since it describes an order that will no longer exist.
        document.undoManager().removeAllActions();
    }
}

TEST_F(GraphicOrder, sendAnnouncesAndRedrawsWhereTheGraphicIsDrawn)
{
    fill(*upper, QStringLiteral("a b"));
    fill(*lower, QStringLiteral("x"));
    document.setLayerSelect(LayerSelectMode::ShowAll);
    RecordingNotificationObserver observer({QStringLiteral("GraphicPaintingOrderDidChange")});
    // Forgets what the filling and the change of layer mode may have asked of the view, so the
    // counts below belong to the send.
    view.clearRecords();

    document.sendGraphic(named(*upper, QStringLiteral("a")), 1);
    ASSERT_EQ(observer.records().size(), 1u);
    EXPECT_EQ(observer.records()[0].object, &document);
    // Only where the moved graphic is drawn can the pixels change.
    ASSERT_EQ(view.invalidatedGraphics.size(), 1u);
    EXPECT_EQ(view.invalidatedGraphics[0], named(*upper, QStringLiteral("a")).get());
    EXPECT_EQ(controller.detailsDrawerSyncs, 1);
    EXPECT_EQ(view.onScreenUpdates, 1);
}

TEST_F(GraphicOrder, moveIgnoresWhatItCannotMove)
{
    fill(*upper, QStringLiteral("a"));
    // This layer is not given to the document, which is what makes it an invalid destination. The
    // graphic z is likewise put in no layer.
    auto outside = std::make_shared<CLVLayer>();
    auto loose = make(QStringLiteral("z"));
    struct Case {
        const char *name;
        std::shared_ptr<CLVGraphic> graphic;
        CLVLayer *destination;
    };
    const Case cases[] = {
        {"no destination", named(*upper, QStringLiteral("a")), nullptr},
        {"a layer of no document", named(*upper, QStringLiteral("a")), outside.get()},
        {"its own layer", named(*upper, QStringLiteral("a")), upper.get()},
        {"a graphic in no layer", loose, lower.get()},
        {"no graphic", nullptr, lower.get()},
    };
    // The rows can share one fixture because none may change anything; a row that did move a
    // graphic would also upset the rows after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document.moveGraphic(c.graphic, c.destination, 0);
        EXPECT_EQ(order(*upper), "a");
        EXPECT_EQ(order(*lower), "");
        // The fixture starts with an empty undo record and fill adds nothing to it, so even an
        // empty step registered by a refused move would show here.
        EXPECT_FALSE(document.undoManager().canUndo());
    }
}

TEST_F(GraphicOrder, moveTakesAShapesTextAlongAndRefreshesTheDrawer)
{
    fillWithPair();
    fill(*lower, QStringLiteral("x"));
    // Index 1 is the place after x, and the text follows the shape there, giving "x s t". The
    // drawer is refreshed once for the move, not once for each of the two graphics.
    document.moveGraphic(named(*upper, QStringLiteral("s")), lower.get(), 1);
    EXPECT_EQ(order(*upper), "a b");
    EXPECT_EQ(order(*lower), "x s t");
    EXPECT_EQ(controller.layersDrawerRefreshes, 1);
    EXPECT_EQ(named(*lower, QStringLiteral("s"))->graphicView(), &view);
    document.undoManager().undo();
    EXPECT_EQ(order(*upper), "a s t b");
    EXPECT_EQ(order(*lower), "x");
}

TEST_F(GraphicOrder, independentLayerScalesRescaleTravellingGraphics)
{
    for (const bool independent : {false, true}) {
        SCOPED_TRACE(independent ? "independent scales" : "one scale");
        document.setIndependentLayerScales(independent);
        auto graphic = make<InsertionTestTraveller>(QStringLiteral("v"));
        upper->insertGraphic(graphic, 0);
        // The direct insertion above also hands the graphic its document, so the counter is reset
        // to look at the move alone.
        graphic->scaledArrivals = 0;

        document.moveGraphic(graphic, lower.get(), 0);
        // Compares a yes or no, not a number: with one scale no arrival may carry a travelling
        // scale, with independent scales at least one must.
        EXPECT_EQ(graphic->scaledArrivals > 0, independent) << "the destination sees the source's scale";
        document.placeGraphic(graphic, upper.get(), kNotFound, lower.get());
        EXPECT_FALSE(graphic->travelingScaleDictionary().has_value()) << "cleared once it arrived";
    }
}

TEST_F(GraphicOrder, withoutAWindowMovedGraphicsKeepTheirDocument)
{
    // With no controller there is no view to reach the document through, so the graphics have to
    // get it from the document or the layer.
    document.setGraphicController(nullptr);
    auto graphic = make(QStringLiteral("a"));
    document.insertGraphic(graphic, 0);
    document.moveGraphic(graphic, lower.get(), 0);
    EXPECT_EQ(graphic->graphicDocument(), &document);
    EXPECT_EQ(graphic->graphicLayer(), lower.get());
    document.placeGraphic(make(QStringLiteral("b")), lower.get(), 0, nullptr);
    EXPECT_EQ(named(*lower, QStringLiteral("b"))->graphicDocument(), &document);
}

TEST_F(GraphicOrder, emptyTextCheckRemovesOnlyEmptyUnlinkedTexts)
{
    // Serves only as a non-null link end for two of the rows; it is not put in a layer.
    auto connector = make(QStringLiteral("c"));
    struct Case {
        const char *name;
        const char *contents;
        CLVGraphic *preLink;
        CLVGraphic *postLink;
        bool removed;
    };
    const Case cases[] = {
        {"empty", "", nullptr, nullptr, true},
        {"with text", "Hello", nullptr, nullptr, false},
        {"empty but the target of a link", "", connector.get(), nullptr, false},
        {"empty but linked onward", "", nullptr, connector.get(), false},
    };
    // Filled in the order of the cases, so that texts[i] belongs to cases[i], and keeps the
    // removed text alive for the checks after it has left its layer.
    std::vector<std::shared_ptr<InsertionTestText>> texts;
    for (const Case &c : cases) {
        auto text = make<InsertionTestText>(QString::fromLatin1(c.name));
        text->contents = QString::fromLatin1(c.contents);
        text->preLink = c.preLink;
        text->postLink = c.postLink;
        upper->insertGraphic(text, Index(upper->graphics().size()));
        // Marking does not judge: all four texts go on the list, and whether a text is empty and
        // unlinked is decided when the check runs.
        document.markEmptyTextForRemoval(text);
        texts.push_back(text);
    }
    EXPECT_TRUE(document.emptyTextCheckPending());
    EXPECT_EQ(document.emptyTextCheck().size(), std::size(cases));

    // Run directly instead of waiting for the pending check. It must also clear the pending state
    // and the list, which would otherwise keep naming texts already dealt with.
    document.checkForEmptyText();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(texts[i]->graphicLayer() == nullptr, cases[i].removed);
    }
    EXPECT_FALSE(document.emptyTextCheckPending());
    EXPECT_TRUE(document.emptyTextCheck().empty());
    EXPECT_EQ(document.undoManager().undoActionName().toStdString(), "Delete Empty Text");
    document.undoManager().undo();
    EXPECT_EQ(texts[0]->graphicLayer(), upper.get());
}

TEST_F(GraphicOrder, noEmptyTextCheckWhileShuttingDown)
{
    document.close();
    // Lets the work that closing may have queued run first. The assertion after it makes sure that
    // the document really is shutting down, as the rest would prove nothing otherwise.
    QCoreApplication::processEvents();
    ASSERT_TRUE(document.shuttingDown());
    auto text = make<InsertionTestText>(QStringLiteral("t"));
    document.markEmptyTextForRemoval(text);
    EXPECT_FALSE(document.emptyTextCheckPending());
    EXPECT_TRUE(document.emptyTextCheck().empty());
}

} // namespace
} // namespace velloran
