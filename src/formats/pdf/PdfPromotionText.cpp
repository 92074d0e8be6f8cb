// Runs of single-character text areas merged into one text area per line.
#include "formats/pdf/PdfPromotion.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "text/area/CLVTextArea.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <cmath>

namespace velloran {

namespace {

// A merged area is measured as one line in this width.
constexpr double kPdfMergedLineWidth = 1000000;
// Five spaces are measured, and a fifth of them is one space, so that rounding in the font's
// metrics does not decide the count; a width not above this gives no spaces.
constexpr double kPdfFiveSpacesMinimumWidth = 1.0;

CLVTextArea *runExactTextArea(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic || &graphic->graphicClass() != &CLVTextArea::staticGraphicClass())
        return nullptr;
    return textAreaGraphicOf(graphic.get());
}

double runBottomOf(CLVGraphic &graphic)
{
    const Rect bounds = graphic.hiddenBounds();
    return bounds.origin.y + bounds.size.height;
}

bool isSingleCharacterArea(const std::shared_ptr<CLVGraphic> &graphic)
{
    const CLVTextArea *area = runExactTextArea(graphic);
    return area && area->clvContentsLength() == 1;
}

bool runOnLineOf(CLVGraphic &first, const std::shared_ptr<CLVGraphic> &other)
{
    return std::fabs(runBottomOf(*other) - runBottomOf(first)) < kPdfTextRunBottomTolerance;
}

std::shared_ptr<const TextRunAttributes> runFirstAttributes(const AttributedText &text)
{
    return text.runs.empty() ? nullptr : text.runs.front().attributes;
}

double runSpaceWidth(const std::shared_ptr<const TextRunAttributes> &attributes)
{
    // In points, as the runs' gaps are: the font alone would measure at the screen's resolution.
    const QFont font = TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : QFont());
    const double five = ExactFontMetrics(font).horizontalAdvance(QStringLiteral("     "));
    return five > kPdfFiveSpacesMinimumWidth ? five / 5 : 0;
}

void runAppendCharacters(AttributedText &text, const QString &characters, std::shared_ptr<const TextRunAttributes> attributes)
{
    if (characters.isEmpty())
        return;
    text.runs.push_back(TextRun{text.text.size(), characters.size(), std::move(attributes)});
    text.text += characters;
}

void runAppendText(AttributedText &text, const AttributedText &more)
{
    const Index offset = text.text.size();
    text.text += more.text;
    for (TextRun run : more.runs) {
        run.location += offset;
        text.runs.push_back(std::move(run));
    }
}

} // namespace

std::shared_ptr<CLVGraphic> combineTextWithGraphics(const CLVGraphic::GraphicList &graphics, Index begin, Index end)
{
    if (begin < 0 || begin >= end || end > Index(graphics.size()))
        return nullptr;
    CLVTextArea *first = runExactTextArea(graphics[std::size_t(begin)]);
    if (!first)
        return graphics[std::size_t(begin)];
    AttributedText merged = first->clvAttributedContents();
    CLVTextArea *previous = first;
    for (Index i = begin + 1; i < end; ++i) {
        CLVTextArea *current = runExactTextArea(graphics[std::size_t(i)]);
        if (!current)
            continue;
        const AttributedText &text = current->clvAttributedContents();
        const Rect before = previous->lastGlyphLineFragment();
        const double gap = current->lastGlyphLineFragment().origin.x - (before.origin.x + before.size.width);
        Index spaces = 0;
        const std::shared_ptr<const TextRunAttributes> attributes = runFirstAttributes(text);
        if (gap > 0 && !text.text.isEmpty()) {
            const double space = runSpaceWidth(attributes);
            if (space > 0)
                spaces = Index((gap + space / 2) / space);
        }
        if (spaces > 0)
            runAppendCharacters(merged, QString(qsizetype(spaces), QLatin1Char(' ')) + text.text, attributes);
        else
            runAppendText(merged, text);
        previous = current;
    }
    first->setCLVContentsWithAttributedString(merged);
    const Rect bounds = first->hiddenBounds();
    const Size required = first->requiredSize(kPdfMergedLineWidth);
    first->setHiddenBounds({bounds.origin.x, bounds.origin.y, required.width, required.height});
    first->setHiddenBoundsValid(true);
    first->setVisibleBoundsValid(false);
    first->setSelectedBoundsValid(false);
    return graphics[std::size_t(begin)];
}

// One walk over the list: a run found at k is merged with the areas on its line that follow, and
// the walk goes on after them, with the same rule of four graphics left from each start.
CLVGraphic::GraphicList checkForSingleCharTextRuns(CLVGraphic::GraphicList graphics)
{
    const std::size_t n = graphics.size();
    CLVGraphic::GraphicList out;
    out.reserve(n);
    std::size_t k = 0;
    auto keep = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(std::move(graphics[k + i]));
        k += count;
    };
    while (k + 3 < n) {
        if (!isSingleCharacterArea(graphics[k])) {
            keep(1);
            continue;
        }
        CLVGraphic &first = *graphics[k];
        if (!isSingleCharacterArea(graphics[k + 1]) || !runOnLineOf(first, graphics[k + 1])) {
            keep(2);
            continue;
        }
        if (!isSingleCharacterArea(graphics[k + 2]) || !runOnLineOf(first, graphics[k + 2])) {
            keep(3);
            continue;
        }
        std::size_t end = k + 1;
        while (end < n && runExactTextArea(graphics[end]) && runOnLineOf(first, graphics[end]))
            ++end;
        out.push_back(combineTextWithGraphics(graphics, Index(k), Index(end)));
        k = end;
    }
    while (k < n)
        out.push_back(std::move(graphics[k++]));
    return out;
}

} // namespace velloran
