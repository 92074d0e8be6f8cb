// The details drawer's character tab: the first fill of its three character pop-ups for a
// family (every character DejaVu Sans draws, each pop-up a model built once; goal under 100 ms),
// and the load for another character of the same family, which moves the pop-ups' selection
// without refilling them (the counter "refills" stays 0).
#include "DetailsDrawerBenchDrawing.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/CLVTextArea.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/window/CLVDocumentWindow.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

namespace velloran {
namespace {

// DejaVu Sans (fonts-dejavu-core) registered from its file, so that the family measured does not
// depend on the fonts fontconfig would choose.
QFont dejaVuSans()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return QFont(families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first(), 12);
}

std::shared_ptr<CLVTextArea> benchText(const QString &text, const QFont &font, Rect box)
{
    auto area = std::make_shared<CLVTextArea>();
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = font;
    area->setCLVContents({text, {TextRun{0, text.size(), attributes}}});
    area->setHiddenBounds(box);
    area->setHiddenBoundsValid(true);
    return area;
}

struct CharacterTabDrawing {
    CharacterTabDrawing()
    {
        document->undoManager().disableUndoRegistration();
        // A family other than the measured one fills the pop-ups first.
        document->addGraphic(other);
        document->addGraphic(text);
        controller = openDetailsDrawerWindow(*document);
        window = documentWindowOf(*controller);
        select(other);
        auto *tabs = drawer().detailsTabView()->findChild<QTabWidget *>(QStringLiteral("textFontTabView"));
        tabs->setCurrentWidget(tabs->findChild<QWidget *>(QStringLiteral("charTextTab")));
        letters = drawer().detailsTabView()->findChild<QComboBox *>(QStringLiteral("textBaseCharactersPopUpButton"));
    }
    ~CharacterTabDrawing() { closeBenchDrawingWindow(*controller); }
    [[nodiscard]] CLVGDetailsDrawer &drawer() const { return window->graphicDetailsDrawer(); }
    void select(const std::shared_ptr<CLVGraphic> &graphic) const
    {
        controller->documentView()->selection().clearSelection();
        controller->documentView()->selection().selectGraphic(graphic);
        drawer().syncGDetailsDrawer();
    }

    std::shared_ptr<CLVDocument> document = makeCanvasBenchDocument({612, 792}, 4, 4);
    std::shared_ptr<CLVTextArea> other = benchText(QStringLiteral("x"), QFont(QStringLiteral("Monospace"), 12), {{50, 50}, {60, 30}});
    std::shared_ptr<CLVTextArea> text = benchText(QStringLiteral("abcdef"), dejaVuSans(), {{100, 100}, {200, 40}});
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
    QComboBox *letters = nullptr;
};

// Once: the family's character lists are found and kept for the run, so only the first fill
// measures the search of the font's characters.
void BM_FirstCharacterPopupFill(benchmark::State &state)
{
    CharacterTabDrawing drawing;
    for (auto _ : state)
        drawing.select(drawing.text);
    state.counters["letters"] = double(drawing.letters->count());
}
BENCHMARK(BM_FirstCharacterPopupFill)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NextCharacterOfTheFamily(benchmark::State &state)
{
    CharacterTabDrawing drawing;
    drawing.select(drawing.text);
    const QAbstractItemModel *filled = drawing.letters->model();
    int refills = 0;
    Index index = 0;
    for (auto _ : state) {
        index = (index + 1) % drawing.text->clvContentsLength();
        drawing.text->setInspectingCharIndex(index);
        drawing.drawer().syncGDetailsDrawer();
        refills += drawing.letters->model() != filled ? 1 : 0;
        filled = drawing.letters->model();
    }
    state.counters["refills"] = double(refills);
}
BENCHMARK(BM_NextCharacterOfTheFamily)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velloran

int main(int argc, char **argv)
{
    return velloran::runCanvasBenchmarks(argc, argv);
}
