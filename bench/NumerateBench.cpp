// Numbering 5,000 selected graphics, each with a connected text, Across Then Down with page
// sequence on: the gathering, the row sort and the text changes. The row comparisons are not
// transitive, so the sort must stay sound with them; this shows what it costs.
#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/CLVNumerate.h"

#include <benchmark/benchmark.h>

#include <random>

namespace velloran {
namespace {

class BenchNumberedText : public CLVGraphic, public TextContentRole {
public:
    static const CLVGraphicClass &staticGraphicClass()
    {
        static const CLVGraphicClass graphicClass{.name = "CLVTextArea",
                                                  .superclass = &CLVGraphic::staticGraphicClass(),
                                                  .make = makeGraphicOfKind<BenchNumberedText>};
        return graphicClass;
    }
    const CLVGraphicClass &graphicClass() const override { return staticGraphicClass(); }
    Index clvContentsLength() const override { return contents.text.size(); }
    CLVGraphic *preLinkTextConnector() const override { return nullptr; }
    CLVGraphic *postLinkTextConnector() const override { return nullptr; }
    void removeTextLinkedConnectors() override {}
    void clvAttributedContents(AttributedText &text) const override { text = contents; }
    void setClvAttributedContents(const AttributedText &text) override { contents = text; }

    // Public so that benchGraphicAt can fill it directly, without going through the setter.
    AttributedText contents;
};

class BenchSelectionController : public DocumentControllerHost {
public:
    explicit BenchSelectionController(CLVDocument *document) : document_(document) {}
    CLVDocument *document() const override { return document_; }
    GraphicViewHost *graphicView() const override { return nullptr; }
    bool sizeHoldOffSync() const override { return false; }
    bool attributesHoldOffSync() const override { return false; }
    bool attributesBarVisible() const override { return false; }
    bool layersDrawerOpen() const override { return false; }
    bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}
    // Returns a copy in insertion order; since positions are random, that order says nothing about
    // rows or pages.
    std::vector<CLVGraphic *> orderedSelectedGraphics() const override { return selection; }

    std::vector<CLVGraphic *> selection;

private:
    // Not owned, so the document must outlive this controller.
    CLVDocument *document_;
};

// Returns the graphic and hands its text back through the end of texts, where the caller picks it
// up with back().
std::shared_ptr<CLVGraphic> benchGraphicAt(const Rect &bounds, CLVGraphic::GraphicList &texts)
{
    auto graphic = std::make_shared<CLVGraphic>();
    graphic->setHiddenBounds(bounds);
    // The bounds are set by hand and marked valid for both graphics, as neither has a shape to
    // derive them from.
    graphic->setHiddenBoundsValid(true);
    auto text = std::make_shared<BenchNumberedText>();
    text->setHiddenBounds(bounds);
    text->setHiddenBoundsValid(true);
    text->contents.text = QStringLiteral("N_0 pump");
    // One run spans the whole string, here from 0 with length 8.
    text->contents.runs.push_back({0, text->contents.text.size(), std::make_shared<TextRunAttributes>()});
    texts.push_back(text);
    return graphic;
}

void BM_NumberSelectedAcrossThenDown(benchmark::State &state)
{
    const int count = int(state.range(0));
    CLVDocument document;
    CLVPagesSpec pages = document.pagesSpec();
    pages.setPagesAcross(4);
    pages.setPagesDown(4);
    document.setPagesSpec(pages);
    // Read after the new page spec is set, so that the positions spread over all 4 by 4 pages.
    const Rect drawing = document.boundsOfDrawing();
    BenchSelectionController controller(&document);
    document.setGraphicController(&controller);
    document.undoManager().setGroupsByEvent(false);
    document.undoManager().setLevelsOfUndo(1);

    // Graphics scattered over the pages, so that rows and pages both decide.
    std::mt19937 random(47);
    // The margin of 30 keeps a graphic of 24 by 18 inside the drawing.
    std::uniform_real_distribution<double> x(drawing.minX(), drawing.maxX() - 30);
    std::uniform_real_distribution<double> y(drawing.minY(), drawing.maxY() - 30);
    CLVGraphic::GraphicList texts;
    // Building the drawing is no undoable step.
    document.undoManager().disableUndoRegistration();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<CLVGraphic> graphic = benchGraphicAt(Rect(x(random), y(random), 24, 18), texts);
        // Graphic and text alternate: for i = 3 they go in at 6 and 7.
        document.insertGraphic(graphic, Index(i * 2));
        document.insertGraphic(texts.back(), Index(i * 2 + 1));
        graphic->registerConnectionFromGraphic(texts.back());
        controller.selection.push_back(graphic.get());
    }
    document.undoManager().enableUndoRegistration();
    CLVNumerate numerate;
    for (auto _ : state) {
        // Event grouping is off, so each pass opens and closes its own group; with one undo level,
        // earlier passes do not pile up.
        document.undoManager().beginUndoGrouping();
        // The texts are not reset, so each later pass starts from what the previous one left.
        numerate.numerateDocument(document);
        document.undoManager().endUndoGrouping();
    }
    // Counts selected graphics, not their texts: 5000 per pass for the larger argument.
    state.SetItemsProcessed(state.iterations() * count);
    // The controller is destroyed before the document, which was declared first, so it is detached
    // here to leave no dangling pointer.
    document.setGraphicController(nullptr);
}
BENCHMARK(BM_NumberSelectedAcrossThenDown)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velloran
