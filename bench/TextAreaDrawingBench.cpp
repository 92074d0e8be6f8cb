// Text areas on the canvas: a full redraw of 2,000 areas of 200 characters each at 100 %, all
// laid out through one shared layout; and typing one character into an area of 5,000
// characters, with the relayout and the check whether the box must grow: on a bare storage, and
// through the field editor of a running session.
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/GraphicsContext.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextContainer.h"
#include "text/area/TextEditingHost.h"
#include "text/editing/CLVEditTextView.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/drawing/TextDrawingHost.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include "TextBenchMain.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace velloran {
namespace {

// Times text areas inside the least surroundings they accept: a view and a controller that answer
// with constants and ignore requests to repaint. Each area gets the controller through
// copyControllerTriad before it is drawn or edited, and finds the view through it. The redraw
// benchmark paints into an image, the bare typing benchmark edits a storage attached to a layout
// pass, and the last two drive a field editor. Those two must start a session before they place
// the caret, and end it while the view still exists.
class BenchTextView : public GraphicViewHost, public TextDrawingHost {
public:
    void invalidateGraphic(CLVGraphic &) override {}
    void setNeedsDisplayInRect(const Rect &) override {}
    // Everything counts as visible, so no area can be skipped for lying off screen.
    [[nodiscard]] bool rectVisible(const Rect &) const override { return true; }
    void queueUpdateOnScreenGraphics() override {}
    [[nodiscard]] bool shouldCheckRuler() const override { return false; }
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> selectedGraphics() const override { return {}; }
    // No graphic on screen pushes text aside, so the lines depend on the box alone.
    [[nodiscard]] std::span<const std::shared_ptr<CLVGraphic>> onScreenFlowAroundText() override { return {}; }
    [[nodiscard]] std::span<const CLVNode> selectedNodes() const override { return {}; }
    CLVDrawTextView *drawTextView() override { return &layout; }
    [[nodiscard]] Rect textCanvasBounds() const override { return {{0, 0}, {4000, 4000}}; }
    [[nodiscard]] const CLVGraphic *creatingTextGraphic() const override { return nullptr; }
    // Owned by the view and lent out as a pointer, so it must outlive every layout pass made on
    // it.
    CLVDrawTextView layout;
};

// Keeps a plain pointer to the view without owning it. The benchmarks declare the view first, so
// it is destroyed after the controller.
class BenchTextController final : public DocumentControllerHost {
public:
    explicit BenchTextController(GraphicViewHost *view) : view_(view) {}
    [[nodiscard]] CLVDocument *document() const override { return nullptr; }
    [[nodiscard]] GraphicViewHost *graphicView() const override { return view_; }
    [[nodiscard]] bool sizeHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesHoldOffSync() const override { return false; }
    [[nodiscard]] bool attributesBarVisible() const override { return false; }
    [[nodiscard]] bool layersDrawerOpen() const override { return false; }
    [[nodiscard]] bool graphicDetailsDrawerOpen() const override { return false; }
    void syncGDetailsDrawer() override {}

private:
    GraphicViewHost *view_;
};

// Repeats a phrase of 39 characters until the length is reached, then cuts: 200 characters take 6
// repeats, 234 cut to 200. The single run must have exactly the cut length.
AttributedText benchText(Index length)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"));
    attributes->font->setPointSizeF(12);
    attributes->foreColor = Color::srgb(0, 0, 0);
    QString text;
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ");
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return {text, {TextRun{0, length, attributes}}};
}

void BM_RedrawTwoThousandTextAreas(benchmark::State &state)
{
    BenchTextView view;
    BenchTextController controller(&view);
    std::vector<std::shared_ptr<CLVTextArea>> areas;
    const AttributedText text = benchText(200);
    // 40 columns at steps of 50 and 50 rows at steps of 40 put the last area at (1950, 1960). The
    // boxes are 200 by 80, so neighbours overlap, and those at the right and bottom reach past the
    // image.
    for (int i = 0; i < 2000; ++i) {
        auto area = std::make_shared<CLVTextArea>();
        area->setCLVContents(text);
        area->setHiddenBounds({{double(i % 40) * 50, double(i / 40) * 40}, {200, 80}});
        area->copyControllerTriad(&controller, nullptr);
        areas.push_back(area);
    }
    QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
    // The context and its scope are made anew for each redraw and end with it, the scope first.
    // The next fill therefore never meets a context still open on the image.
    for (auto _ : state) {
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        GraphicsContextScope scope(context);
        for (const auto &area : areas)
            area->drawWithRect({{0, 0}, {2000, 2000}}, nullptr, 1);
    }
}
BENCHMARK(BM_RedrawTwoThousandTextAreas)->Unit(benchmark::kMillisecond);

void BM_TypeOneCharacterIntoFiveThousand(benchmark::State &state)
{
    BenchTextView view;
    BenchTextController controller(&view);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(benchText(5000));
    area->setHiddenBounds({{0, 0}, {400, 2000}});
    area->copyControllerTriad(&controller, nullptr);
    // The field editor's storage stays attached while the session runs, as the edited text does.
    TextStorage storage(area->clvAttributedContents());
    // The container is 1,000,000 high, so the text is not cut off at the box and its used height
    // can show that the box has become too small.
    TextAreaLayoutPass pass(view.layout, *area, storage, {400.3, 1000000});
    TextLayoutManager &manager = pass.layoutManager();
    // Lays out the whole text once before timing, so that the first measured keystroke does not
    // pay for it.
    benchmark::DoNotOptimize(manager.usedRectForTextContainer(pass.container()));
    // Starts in the middle, at 2,500. As the position moves on by one after each letter, the
    // letters follow one another as in real typing. Nothing is deleted, so after 1,000 rounds the
    // text has 6,000 characters.
    Index at = storage.length() / 2;
    for (auto _ : state) {
        storage.replaceCharacters({at, 0}, QStringLiteral("x"));
        const Rect used = manager.usedRectForTextContainer(pass.container());
        // The growth check only compares; the box is not resized, so every round measures against
        // the same stored height of 2,000.
        benchmark::DoNotOptimize(used.size.height > area->storedHiddenBounds().size.height);
        ++at;
    }
}
BENCHMARK(BM_TypeOneCharacterIntoFiveThousand)->Unit(benchmark::kMicrosecond);

// The same keystroke through the field editor of a running session: the area's tab hooks, the
// contents swap, the editor's relayout and the area's growth check.
class BenchSessionView final : public BenchTextView, public TextEditingHost {
public:
    // Null when no session runs or the graphic is gone. The pointer does not keep the graphic
    // alive; the benchmark's own shared pointer does that.
    [[nodiscard]] const CLVGraphic *textEditingGraphic() const override { return editing.lock().get(); }
    [[nodiscard]] CLVRange fieldEditorSelection() const override { return editor.selectedRange(); }
    void setFieldEditorText(const AttributedText &text, CLVRange selection) override
    {
        // Text and selection are replaced in one call, so the editor is never left with a
        // selection that belongs to the old text.
        editor.replaceAllText(text, selection);
    }
    [[nodiscard]] bool typographyPaletteVisible() const override { return false; }
    void updateTypographyPaletteWithSelectedGraphics() override {}
    CLVEditTextView *fieldEditor() override { return &editor; }
    // The same editor serves whichever area asks, so this view can hold only one session at a
    // time.
    CLVEditTextView *editTextViewForTextArea(CLVTextArea &) override { return &editor; }
    void setTextEditingGraphic(const std::shared_ptr<CLVGraphic> &graphic) override { editing = graphic; }

    CLVEditTextView editor;
    // A weak reference, so the view does not prolong the life of the area being edited.
    std::weak_ptr<CLVGraphic> editing;
};

void BM_TypeOneCharacterThroughTheFieldEditor(benchmark::State &state)
{
    BenchSessionView view;
    BenchTextController controller(&view);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(benchText(5000));
    area->setHiddenBounds({{0, 0}, {400, 2000}});
    // Must come before the session starts, since the area reaches its view through the controller.
    area->copyControllerTriad(&controller, nullptr);
    area->startEditingAtPoint(std::nullopt, &view);
    // The session starts without a click position, so the caret is placed explicitly. The range is
    // empty, which makes typing insert at 2,500 rather than replace text.
    view.editor.setSelectedRange({2500, 0});
    for (auto _ : state)
        view.editor.insertText(QStringLiteral("x"));
    // Ends the session outside the timed loop, while area, controller and view are all still
    // alive.
    area->killEditingInView(&view);
}
BENCHMARK(BM_TypeOneCharacterThroughTheFieldEditor)->Unit(benchmark::kMicrosecond);

// Return and Backspace through the field editor: the deletion procedure measures the text's
// height before and after each change to grow the box by a new line.
void BM_ReturnAndBackspaceThroughTheFieldEditor(benchmark::State &state)
{
    BenchSessionView view;
    BenchTextController controller(&view);
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(benchText(5000));
    area->setHiddenBounds({{0, 0}, {400, 2000}});
    area->copyControllerTriad(&controller, nullptr);
    area->startEditingAtPoint(std::nullopt, &view);
    view.editor.setSelectedRange({2500, 0});
    // One round is a pair: Backspace removes the break that Return has just made, so the text does
    // not grow from round to round. The reported time covers both keys.
    for (auto _ : state) {
        view.editor.insertParagraphSeparator();
        view.editor.deleteBackward();
    }
    area->killEditingInView(&view);
}
BENCHMARK(BM_ReturnAndBackspaceThroughTheFieldEditor)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

// The runner receives the command line, and its result becomes the exit status.
int main(int argc, char **argv)
{
    return velloran::runTextBenchmarks(argc, argv);
}
