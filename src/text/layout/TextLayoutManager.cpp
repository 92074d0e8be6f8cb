#include "text/layout/TextLayoutManager.h"

#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutParagraph_p.h"

#include <QGuiApplication>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// A line taller than proposed is asked for again with its own height this many times at most.
constexpr int kLineHeightRetries = 3;
// No line is laid lower than this step below the last, so that a degenerate font (size 0) cannot
// stall the walk down a container.
constexpr double kMinimumLineAdvance = 1.0;
constexpr double kDefaultFontPointSize = 12.0;
// A container that answers a line lower than proposed is asked again there, at most this often
// for one line.
constexpr int kLineMoveRetries = 100000;

bool isParagraphSeparator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Where a line may run inside its fragment once padding and the paragraph's indents are taken
// off; indents count from the container's left edge, a tail indent of 0 or less from its right.
struct LineSpan {
    double left = 0;
    double width = 0;
};

LineSpan lineSpanInFragment(const Rect &fragment, double padding, double containerWidth, const ParagraphStyle &style,
                            bool firstLine)
{
    const double head = finiteOrZero(firstLine ? style.firstLineHeadIndent : style.headIndent);
    const double tail = finiteOrZero(style.tailIndent);
    const double left = std::max(fragment.minX() + padding, padding + head);
    const double limit = tail > 0 ? padding + tail : containerWidth - padding + tail;
    const double right = std::min(fragment.maxX() - padding, limit);
    return {left, std::max(0.0, right - left)};
}

// A line whose first word is longer than this is measured before it is broken: shorter words
// cost Qt little however it breaks them.
constexpr int kLongWordLength = 64;
// The width a measuring line is given, so that only its count of glyphs ends it.
constexpr double kMeasuringWidth = 1e6;
// Qt's fixed point: 64 units a pixel of the layout.
constexpr double kFixedPointUnits = 64;

// Where each unbreakable run of a paragraph ends. A run is made of letters, digits and marks with
// no line break opportunity inside: Qt may break only at the run's ends or inside it when the run
// is longer than its line. Any other character is a run of its own, so that nothing Qt could
// break at is ever inside a run.
class UnbreakableRuns {
public:
    explicit UnbreakableRuns(const QString &text) : runEnd_(std::size_t(text.size()) + 1)
    {
        const qsizetype length = text.size();
        std::vector<bool> breaksBefore(std::size_t(length) + 1, true);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        const auto wordCharacter = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
        for (qsizetype i = 1; i < length; ++i)
            breaksBefore[std::size_t(i)] = !wordCharacter(text[i]) || !wordCharacter(text[i - 1]);
        for (qsizetype i = finder.toNextBoundary(); i >= 0 && i <= length; i = finder.toNextBoundary())
            breaksBefore[std::size_t(i)] = true;
        runEnd_[std::size_t(length)] = int(length);
        for (qsizetype i = length - 1; i >= 0; --i)
            runEnd_[std::size_t(i)] = breaksBefore[std::size_t(i) + 1] ? int(i + 1) : runEnd_[std::size_t(i) + 1];
    }
    // The end of the run that holds the character (the text's length past its end).
    [[nodiscard]] int endOfRunAt(int position) const
    {
        return runEnd_[std::size_t(std::clamp<int>(position, 0, int(runEnd_.size()) - 1))];
    }

private:
    std::vector<int> runEnd_;
};

void setWrapMode(QTextLayout &layout, QTextOption::WrapMode mode)
{
    QTextOption option = layout.textOption();
    option.setWrapMode(mode);
    layout.setTextOption(option);
}

// Sets the line's width. Qt breaks a line at a word boundary if it can and otherwise anywhere,
// but it learns that it cannot only after it has measured the whole of the word that begins the
// line, and then breaks the line again anywhere: a word many lines long costs its length on each
// of its lines. Here a line that begins inside such a word is measured only as far as its width
// needs; when its first word is sure to overflow, it is broken anywhere at once, which is what Qt
// would end with. Answers the characters gone over.
std::int64_t setLineWidthBreakingLongWords(QTextLayout &layout, QTextLine &line, double width, const UnbreakableRuns *runs,
                                           int textLength, double measuringWidth)
{
    const int from = line.textStart();
    const int wordEnd = runs ? runs->endOfRunAt(from) : from;
    const int wordLength = wordEnd - from;
    if (wordLength > kLongWordLength && layout.textOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere) {
        setWrapMode(layout, QTextOption::WrapAnywhere);
        std::int64_t work = 0;
        bool overflows = false;
        // Twice the glyphs each round: the measuring stays in proportion to the line's width.
        for (int glyphs = kLongWordLength;; glyphs *= 2) {
            line.setNumColumns(glyphs, measuringWidth);
            const int covered = line.textLength();
            work += covered;
            if (covered > wordLength)
                break;
            // The advances of a part of the word: the whole word is at least as wide.
            if (line.horizontalAdvance() > width) {
                overflows = true;
                break;
            }
            if (covered == wordLength || glyphs > wordLength)
                break;
        }
        // A measuring line that reached the text's end would be kept as it stands by the next width.
        if (line.textStart() + line.textLength() >= textLength)
            line.setNumColumns(1, measuringWidth);
        if (overflows) {
            line.setLineWidth(width);
            setWrapMode(layout, QTextOption::WrapAtWordBoundaryOrAnywhere);
            return work + line.textLength() + 1;
        }
        setWrapMode(layout, QTextOption::WrapAtWordBoundaryOrAnywhere);
        line.setLineWidth(width);
        return work + std::max(line.textLength(), wordLength) + 1;
    }
    line.setLineWidth(width);
    // Qt went on to the first place after the line where it could break.
    const int end = line.textStart() + line.textLength();
    return (runs ? runs->endOfRunAt(end) : end) - from + 1;
}

} // namespace

TextLayoutManager::TextLayoutManager()
{
    defaultFont_ = QGuiApplication::font();
    defaultFont_.setPointSizeF(kDefaultFontPointSize);
}

TextLayoutManager::~TextLayoutManager()
{
    setTextStorage(nullptr);
    for (const auto &container : containers_)
        container->layoutManager_ = nullptr;
}

void TextLayoutManager::setTextStorage(TextStorage *storage)
{
    if (storage == storage_)
        return;
    if (storage_ != nullptr)
        storage_->removeObserver(this);
    storage_ = storage;
    if (storage_ != nullptr)
        storage_->addObserver(this);
    invalidateLayout();
}

bool TextLayoutManager::addTextContainer(std::shared_ptr<TextContainer> container)
{
    if (!container || (container->layoutManager_ != nullptr && container->layoutManager_ != this))
        return false;
    if (std::find(containers_.begin(), containers_.end(), container) != containers_.end())
        return false;
    container->layoutManager_ = this;
    containers_.push_back(std::move(container));
    invalidateLayout();
    return true;
}

void TextLayoutManager::removeTextContainerAtIndex(Index index)
{
    if (index < 0 || index >= static_cast<Index>(containers_.size()))
        return;
    containers_[static_cast<std::size_t>(index)]->layoutManager_ = nullptr;
    containers_.erase(containers_.begin() + static_cast<std::ptrdiff_t>(index));
    invalidateLayout();
}

void TextLayoutManager::setDefaultFont(const QFont &font)
{
    defaultFont_ = font;
    invalidateLayout();
}

void TextLayoutManager::invalidateLayout()
{
    valid_ = false;
    relayoutFrom_ = 0;
}

void TextLayoutManager::ensureLayout()
{
    if (valid_)
        return;
    layOutText();
    valid_ = true;
}

Index TextLayoutManager::numberOfGlyphs() const
{
    return storage_ != nullptr ? storage_->length() : 0;
}

Index TextLayoutManager::firstUnlaidCharacterIndex()
{
    ensureLayout();
    return firstUnlaid_;
}

std::span<const LineFragment> TextLayoutManager::lineFragments()
{
    ensureLayout();
    return fragments_;
}

void TextLayoutManager::textStorageEdited(TextStorage &, CLVRange edited, Index)
{
    // The paragraphs before the edit keep their lines: only the rest is laid out again.
    // A pass already due starts at the earlier place (0, a whole pass, stays so).
    const Index location = std::max<Index>(edited.location, 0);
    relayoutFrom_ = valid_ ? location : std::min(relayoutFrom_, location);
    valid_ = false;
}

void TextLayoutManager::textStorageWillBeDestroyed(TextStorage &storage)
{
    if (&storage != storage_)
        return;
    storage_->removeObserver(this);
    storage_ = nullptr;
    invalidateLayout();
}

// The walk through the containers: one QTextLayout per paragraph, each line placed where the
// current container answers. The state that crosses paragraphs is the container, the y of the
// next row and whether the text has run out of containers.
// The paragraph where a pass that starts at the character begins: the last one that starts
// before it, so that an edit at a paragraph's end or on its separator lays that paragraph out
// again. None (a whole pass) when that is the first.
std::optional<std::size_t> TextLayoutManager::relayoutParagraph(Index from) const
{
    if (from <= 0)
        return std::nullopt;
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < paragraphs_.size() && paragraphs_[i]->start < from; ++i)
        found = i;
    if (!found || *found == 0)
        return std::nullopt;
    return found;
}

Point TextLayoutManager::Paragraph::lineShift(const QTextLine &line) const
{
    const auto number = static_cast<std::size_t>(line.lineNumber());
    return number < lineShifts.size() ? lineShifts[number] : kZeroPoint;
}

double TextLayoutManager::Paragraph::pointsX(const QTextLine &line, double layoutX) const
{
    if (scale == 1.0)
        return layoutX;
    return layoutX / scale + lineShift(line).x;
}

double TextLayoutManager::Paragraph::layoutX(const QTextLine &line, double pointsX) const
{
    if (scale == 1.0)
        return pointsX;
    return (pointsX - lineShift(line).x) * scale;
}

namespace {

// Where the laying out stands: the container, the top of the row, and whether the containers
// ran out; within a paragraph, the row's height so far and the rest of the row the last line
// left (when onRemaining).
struct TextFlow {
    std::size_t containerIndex = 0;
    double rowTop = 0;
    bool outOfRoom = false;
    double rowHeight = 0;
    Rect remainingOnRow;
    bool onRemaining = false;
};

// What a paragraph's lines are laid out in and recorded into.
struct ParagraphLines {
    const std::vector<std::shared_ptr<TextContainer>> &containers;
    const TextStorage &storage;
    const QFont &defaultFont;
    std::vector<LineFragment> &fragments;
    std::int64_t &lineBreakingWork;
};

// The paragraph of the text from start to end (and its separator): its style, that of its
// first character, and its layout, shaped with the fonts of its runs.
std::unique_ptr<TextLayoutManager::Paragraph> makeParagraph(const TextStorage &storage, const QFont &defaultFont,
                                                            Index start, Index end, Index separator)
{
    const QString &text = storage.string();
    const Index textLength = text.size();
    auto paragraph = std::make_unique<TextLayoutManager::Paragraph>();
    paragraph->start = start;
    paragraph->length = end - start;
    paragraph->separatorLength = separator;
    const auto firstAttributes = storage.attributesAtIndex(std::min(start, textLength - 1));
    if (firstAttributes->paragraphStyle)
        paragraph->style = *firstAttributes->paragraphStyle;
    std::vector<TextLayoutManager::Paragraph::RunFont> &runFonts = paragraph->runFonts;
    // Runs of equal attributes (text a reader pieced together, each piece in attributes of its
    // own that are all alike) share their layout font.
    const TextRunAttributes *lastAttributes = nullptr;
    for (const TextRun &run : storage.runs()) {
        const CLVRange part = rangeIntersection({run.location, run.length}, {start, end - start});
        if (part.length == 0)
            continue;
        if (!runFonts.empty() && (run.attributes.get() == lastAttributes || *run.attributes == *lastAttributes))
            runFonts.push_back({part, runFonts.back().font, std::nullopt});
        else
            runFonts.push_back({part, textRunLayoutFont(*run.attributes, defaultFont), std::nullopt});
        lastAttributes = run.attributes.get();
    }
    // The first run holds the first character, whose font the layout is given.
    const QFont paragraphFont =
        runFonts.empty() ? textRunLayoutFont(*firstAttributes, defaultFont) : runFonts.front().font;
    std::vector<double> sizes{paragraphFont.pointSizeF()};
    for (const auto &run : runFonts)
        sizes.push_back(run.font.pointSizeF());
    const double scale = textLayoutScale(sizes);
    paragraph->scale = scale;

    // A paragraph of one run is all in the layout's own font: it needs no formats, which cost
    // Qt a dozen allocations a paragraph. Qt still splits the text into items at every range,
    // so each run is shaped as before; runs of equal fonts share one format, which is made once
    // and compared at once when Qt indexes the formats (a format is a dozen properties set one
    // by one).
    QList<QTextLayout::FormatRange> formats;
    if (runFonts.size() > 1) {
        formats.reserve(qsizetype(runFonts.size()));
        const QFont *formatFont = nullptr;
        QTextCharFormat format;
        for (const auto &run : runFonts) {
            if (!formatFont || run.font != *formatFont) {
                format = textRunShapingFormat(run.font, scale);
                formatFont = &run.font;
            }
            formats.append({static_cast<int>(run.part.location - start), static_cast<int>(run.part.length), format});
        }
    }
    // No device: the fonts carry their own resolution (textRunShapingFont). A layout of formats
    // takes its first format's font, which the first run's is.
    const QFont layoutFont =
        formats.isEmpty() ? textRunShapingFont(paragraphFont, scale) : textLayoutFontOfFormat(formats.front().format);
    paragraph->layout = std::make_unique<QTextLayout>(text.mid(start, end - start), layoutFont);
    QTextLayout &layout = *paragraph->layout;
    layout.setTextOption(paragraphTextOption(paragraph->style, scale));
    layout.setCacheEnabled(true);
    if (!formats.isEmpty())
        layout.setFormats(formats);
    return paragraph;
}

// The line spacing of the font of the run that holds the character, at the paragraph's scale,
// measured once a run; none when no run of the paragraph holds it (an empty paragraph).
std::optional<double> runLineSpacing(const TextLayoutManager::Paragraph &paragraph, Index character)
{
    for (const auto &run : paragraph.runFonts) {
        if (!run.part.containsIndex(character))
            continue;
        if (!run.lineSpacing)
            run.lineSpacing = textLineSpacing(TextLayoutManager::layoutFont(run.font), paragraph.scale);
        return run.lineSpacing;
    }
    return std::nullopt;
}

// The share of its fonts' height a line of the paragraph takes: its style's multiple where that
// is a usable one, else the whole.
double paragraphLineHeightMultiple(const ParagraphStyle &style)
{
    return usableLineHeightMultiple(style).value_or(1.0);
}

// Places one line of the paragraph where the flow stands: in the rest of the row, else on a new
// row, else in the next container; asked again where a container moves it down or where it
// shapes taller than proposed. Records its fragment; false when the containers ran out.
bool placeLine(ParagraphLines &lines, TextFlow &flow, TextLayoutManager::Paragraph &paragraph, QTextLine &line,
               Index paragraphIndex, int lineNumber, double lineSpacing, const UnbreakableRuns *runs)
{
    QTextLayout &layout = *paragraph.layout;
    const Index start = paragraph.start;
    const Index textLength = lines.storage.string().size();
    // The layout's lengths are the paragraph's scale times its points (TextLayoutParagraph_p.h).
    const double scale = paragraph.scale;
    std::optional<double> lineFontSpacing = runLineSpacing(paragraph, start + line.textStart());
    if (!lineFontSpacing) {
        const QFont lineFont = textRunLayoutFont(
            *lines.storage.attributesAtIndex(std::min(start + line.textStart(), textLength - 1)), lines.defaultFont);
        lineFontSpacing = textLineSpacing(TextLayoutManager::layoutFont(lineFont), scale);
    }
    // A line asks for its font's own height, however small: its used rectangle is that tall, and
    // a container sized to the used rectangle of lines under the least advance (a drawing's note
    // fitted far below its size, under a point) has to hold its last line.
    // A paragraph's line height multiple sets its lines that much closer or further apart, their
    // glyphs standing on their baselines at the top of the line as ever.
    const double multiple = paragraphLineHeightMultiple(paragraph.style);
    const double ownSpacing = *lineFontSpacing * multiple;
    double proposedHeight = ownSpacing > 0 && std::isfinite(ownSpacing) ? ownSpacing : kMinimumLineAdvance;
    int retries = 0;
    int moves = 0;
    for (;;) {
        TextContainer *container = lines.containers[flow.containerIndex].get();
        const Size size = container->containerSize();
        const Rect proposal = flow.onRemaining ? Rect(flow.remainingOnRow.minX(), flow.remainingOnRow.minY(),
                                                      flow.remainingOnRow.width(), proposedHeight)
                                               : Rect(0, flow.rowTop, size.width, proposedHeight);
        Rect remaining;
        const Rect fragment = container->lineFragmentRectForProposedRect(proposal, &remaining);
        if (!(fragment.width() > 0) || !(fragment.height() > 0) || !isFinitePoint(fragment.origin)) {
            if (flow.onRemaining) {
                // The rest of this row holds nothing more: go on below it.
                flow.onRemaining = false;
                flow.rowTop += std::max(kMinimumLineAdvance, flow.rowHeight) + lineSpacing;
                flow.rowHeight = 0;
                continue;
            }
            // Nothing more fits in this container: on to the next one.
            ++flow.containerIndex;
            flow.rowTop = 0;
            flow.rowHeight = 0;
            retries = 0;
            if (flow.containerIndex >= lines.containers.size()) {
                flow.outOfRoom = true;
                return false;
            }
            continue;
        }
        if (!flow.onRemaining && fragment.minY() > proposal.minY() && moves < kLineMoveRetries) {
            // The line was moved down past a closed stretch: the new place is asked again, so
            // that the line is shaped where it will stand.
            flow.rowTop = fragment.minY();
            ++moves;
            continue;
        }
        const LineSpan span = lineSpanInFragment(fragment, container->lineFragmentPadding(), size.width, paragraph.style,
                                                 lineNumber == 0);
        line.setLeadingIncluded(true);
        // Qt keeps a line's width in 64ths of the layout's units and cuts off what is below: a
        // scaled paragraph's width, scaled back in from what a layout of it measured, can come
        // out a hair short and break the line it was measured from. Its width is rounded to the
        // nearest 64th instead.
        const double width =
            scale == 1.0 ? span.width : std::round(span.width * scale * kFixedPointUnits) / kFixedPointUnits;
        lines.lineBreakingWork += setLineWidthBreakingLongWords(layout, line, width, runs, int(layout.text().size()),
                                                                kMeasuringWidth * scale);
        // A scaled paragraph's lines stand at 0 down its layout and are moved to their place
        // by their shifts (TextLayoutParagraph_p.h).
        line.setPosition(QPointF(span.left * scale, scale == 1.0 ? fragment.minY() : 0.0));
        if (scale != 1.0) {
            const auto number = static_cast<std::size_t>(line.lineNumber());
            if (paragraph.lineShifts.size() <= number)
                paragraph.lineShifts.resize(number + 1);
            paragraph.lineShifts[number] = {span.left - line.x() / scale, fragment.minY()};
        }
        const double lineHeight = textLineHeight(line) / scale * multiple;
        if (lineHeight > proposedHeight + 1e-6 && retries < kLineHeightRetries) {
            proposedHeight = lineHeight;
            ++retries;
            continue;
        }
        LineFragment record;
        record.containerIndex = static_cast<Index>(flow.containerIndex);
        record.rect = fragment;
        const double padding = container->lineFragmentPadding();
        record.usedRect = Rect(paragraph.pointsX(line, line.naturalTextRect().x()) - padding, fragment.minY(),
                               line.naturalTextWidth() / scale + 2 * padding, lineHeight);
        record.characterRange = {start + line.textStart(), line.textLength()};
        record.baseline = fragment.minY() + line.ascent() / scale;
        record.paragraphIndex = paragraphIndex;
        record.lineNumber = line.lineNumber();
        lines.fragments.push_back(record);
        flow.rowTop = std::max(flow.rowTop, fragment.minY());
        flow.rowHeight = std::max(flow.rowHeight, lineHeight);
        if (!remaining.isEmpty()) {
            flow.remainingOnRow = Rect(remaining.minX(), fragment.minY(), remaining.width(), fragment.height());
            flow.onRemaining = true;
        } else {
            flow.onRemaining = false;
            flow.rowTop = fragment.minY() + std::max(kMinimumLineAdvance, flow.rowHeight) + lineSpacing;
            flow.rowHeight = 0;
        }
        return true;
    }
}

// The paragraph's lines, one after the other from where the flow stands, with the spacing
// before and after the paragraph; stops where the containers run out.
void layOutParagraphLines(ParagraphLines &lines, TextFlow &flow, TextLayoutManager::Paragraph &paragraph,
                          Index paragraphIndex)
{
    QTextLayout &layout = *paragraph.layout;
    // Only a paragraph that can hold a long word needs to know where its words end.
    std::optional<UnbreakableRuns> runs;
    if (paragraph.length > kLongWordLength)
        runs.emplace(layout.text());
    const double lineSpacing = std::max(0.0, finiteOrZero(paragraph.style.lineSpacing));
    if (paragraphIndex > 0)
        flow.rowTop += std::max(0.0, finiteOrZero(paragraph.style.paragraphSpacingBefore));

    // The rest of the current row, where the next line goes when the last answer left one.
    flow.remainingOnRow = Rect();
    flow.onRemaining = false;
    flow.rowHeight = 0;
    layout.beginLayout();
    for (int lineNumber = 0;; ++lineNumber) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (!placeLine(lines, flow, paragraph, line, paragraphIndex, lineNumber, lineSpacing, runs ? &*runs : nullptr))
            break;
    }
    layout.endLayout();
    if (flow.onRemaining)
        flow.rowTop += std::max(kMinimumLineAdvance, flow.rowHeight) + lineSpacing;
    flow.rowTop += std::max(0.0, finiteOrZero(paragraph.style.paragraphSpacing));
}

} // namespace

void TextLayoutManager::layOutText()
{
    TextFlow flow;
    Index start = 0;
    const std::optional<std::size_t> kept = relayoutParagraph(relayoutFrom_);
    relayoutFrom_ = 0;
    if (kept) {
        const Paragraph &first = *paragraphs_[*kept];
        flow.containerIndex = first.startContainerIndex;
        flow.rowTop = first.startRowTop;
        start = first.start;
        fragments_.resize(first.firstFragment);
        paragraphs_.resize(*kept);
    } else {
        paragraphs_.clear();
        fragments_.clear();
    }
    firstUnlaid_ = start;
    if (storage_ == nullptr)
        return;
    const QString &text = storage_->string();
    const Index textLength = text.size();
    flow.outOfRoom = containers_.empty() || flow.containerIndex >= containers_.size();
    ParagraphLines lines{containers_, *storage_, defaultFont_, fragments_, lineBreakingWork_};

    while (start <= textLength && !flow.outOfRoom) {
        Index end = start;
        while (end < textLength && !isParagraphSeparator(text[end]))
            ++end;
        Index separator = end < textLength ? 1 : 0;
        if (end + 1 < textLength && text[end] == u'\r' && text[end + 1] == u'\n')
            separator = 2;

        std::unique_ptr<Paragraph> paragraph = makeParagraph(*storage_, defaultFont_, start, end, separator);
        paragraph->startContainerIndex = flow.containerIndex;
        paragraph->startRowTop = flow.rowTop;
        paragraph->firstFragment = fragments_.size();
        const Index paragraphIndex = static_cast<Index>(paragraphs_.size());
        layOutParagraphLines(lines, flow, *paragraph, paragraphIndex);

        // The paragraph's separator belongs to its last line.
        if (!fragments_.empty() && fragments_.back().paragraphIndex == paragraphIndex && !flow.outOfRoom)
            fragments_.back().characterRange.length += separator;
        paragraphs_.push_back(std::move(paragraph));
        if (flow.outOfRoom)
            break;
        firstUnlaid_ = end + separator;
        if (separator == 0)
            break;
        start = end + separator;
    }
    if (flow.outOfRoom)
        firstUnlaid_ = fragments_.empty() ? 0 : fragments_.back().characterRange.end();
    firstUnlaid_ = std::min(firstUnlaid_, textLength);
}

Index TextLayoutManager::containerIndexOf(const TextContainer &container) const
{
    for (std::size_t i = 0; i < containers_.size(); ++i)
        if (containers_[i].get() == &container)
            return static_cast<Index>(i);
    return kNotFound;
}

const TextLayoutManager::Paragraph &TextLayoutManager::paragraphOf(const LineFragment &fragment) const
{
    return *paragraphs_[static_cast<std::size_t>(fragment.paragraphIndex)];
}

} // namespace velloran
