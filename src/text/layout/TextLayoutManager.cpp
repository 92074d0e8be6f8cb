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
                                           int textLength)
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
            line.setNumColumns(glyphs, kMeasuringWidth);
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
            line.setNumColumns(1, kMeasuringWidth);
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

void TextLayoutManager::layOutText()
{
    std::size_t containerIndex = 0;
    double rowTop = 0;
    Index start = 0;
    const std::optional<std::size_t> kept = relayoutParagraph(relayoutFrom_);
    relayoutFrom_ = 0;
    if (kept) {
        const Paragraph &first = *paragraphs_[*kept];
        containerIndex = first.startContainerIndex;
        rowTop = first.startRowTop;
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
    bool outOfRoom = containers_.empty() || containerIndex >= containers_.size();

    while (start <= textLength && !outOfRoom) {
        Index end = start;
        while (end < textLength && !isParagraphSeparator(text[end]))
            ++end;
        Index separator = end < textLength ? 1 : 0;
        if (end + 1 < textLength && text[end] == u'\r' && text[end + 1] == u'\n')
            separator = 2;

        auto paragraph = std::make_unique<Paragraph>();
        paragraph->startContainerIndex = containerIndex;
        paragraph->startRowTop = rowTop;
        paragraph->firstFragment = fragments_.size();
        paragraph->start = start;
        paragraph->length = end - start;
        paragraph->separatorLength = separator;
        const auto firstAttributes = storage_->attributesAtIndex(std::min(start, textLength - 1));
        if (firstAttributes->paragraphStyle)
            paragraph->style = *firstAttributes->paragraphStyle;
        const QFont paragraphFont = textRunLayoutFont(*firstAttributes, defaultFont_);

        // No device: the fonts carry their own resolution (textRunShapingFont).
        paragraph->layout = std::make_unique<QTextLayout>(text.mid(start, end - start),
                                                         textRunShapingFont(paragraphFont));
        QTextLayout &layout = *paragraph->layout;
        layout.setTextOption(paragraphTextOption(paragraph->style));
        layout.setCacheEnabled(true);
        QList<QTextLayout::FormatRange> formats;
        for (const TextRun &run : storage_->runs()) {
            const CLVRange part = rangeIntersection({run.location, run.length}, {start, end - start});
            if (part.length == 0)
                continue;
            QTextCharFormat format;
            format.setFont(textRunShapingFont(textRunLayoutFont(*run.attributes, defaultFont_)),
                           QTextCharFormat::FontPropertiesAll);
            formats.append({static_cast<int>(part.location - start), static_cast<int>(part.length), format});
        }
        layout.setFormats(formats);
        // Only a paragraph that can hold a long word needs to know where its words end.
        std::optional<UnbreakableRuns> runs;
        if (end - start > kLongWordLength)
            runs.emplace(layout.text());

        const Index paragraphIndex = static_cast<Index>(paragraphs_.size());
        const double lineSpacing = std::max(0.0, finiteOrZero(paragraph->style.lineSpacing));
        if (paragraphIndex > 0)
            rowTop += std::max(0.0, finiteOrZero(paragraph->style.paragraphSpacingBefore));

        // The rest of the current row, where the next line goes when the last answer left one.
        Rect remainingOnRow;
        bool onRemaining = false;
        double rowHeight = 0;
        layout.beginLayout();
        int lineNumber = 0;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            TextContainer *container = containers_[containerIndex].get();
            const QFont lineFont = textRunLayoutFont(
                *storage_->attributesAtIndex(std::min(start + line.textStart(), textLength - 1)), defaultFont_);
            double proposedHeight = std::max(kMinimumLineAdvance, defaultLineHeightForFont(lineFont));
            int retries = 0;
            int moves = 0;
            bool placed = false;
            Rect fragment;
            while (!placed) {
                container = containers_[containerIndex].get();
                const Size size = container->containerSize();
                const Rect proposal = onRemaining ? Rect(remainingOnRow.minX(), remainingOnRow.minY(),
                                                         remainingOnRow.width(), proposedHeight)
                                                  : Rect(0, rowTop, size.width, proposedHeight);
                Rect remaining;
                fragment = container->lineFragmentRectForProposedRect(proposal, &remaining);
                if (!(fragment.width() > 0) || !(fragment.height() > 0) || !isFinitePoint(fragment.origin)) {
                    if (onRemaining) {
                        // The rest of this row holds nothing more: go on below it.
                        onRemaining = false;
                        rowTop += std::max(kMinimumLineAdvance, rowHeight) + lineSpacing;
                        rowHeight = 0;
                        continue;
                    }
                    // Nothing more fits in this container: on to the next one.
                    ++containerIndex;
                    rowTop = 0;
                    rowHeight = 0;
                    retries = 0;
                    if (containerIndex >= containers_.size()) {
                        outOfRoom = true;
                        break;
                    }
                    continue;
                }
                if (!onRemaining && fragment.minY() > proposal.minY() && moves < kLineMoveRetries) {
                    // The line was moved down past a closed stretch: the new place is asked
                    // again, so that the line is shaped where it will stand.
                    rowTop = fragment.minY();
                    ++moves;
                    continue;
                }
                const LineSpan span = lineSpanInFragment(fragment, container->lineFragmentPadding(), size.width,
                                                         paragraph->style, lineNumber == 0);
                line.setLeadingIncluded(true);
                lineBreakingWork_ += setLineWidthBreakingLongWords(layout, line, span.width, runs ? &*runs : nullptr,
                                                                   int(layout.text().size()));
                line.setPosition(QPointF(span.left, fragment.minY()));
                if (textLineHeight(line) > proposedHeight + 1e-6 && retries < kLineHeightRetries) {
                    proposedHeight = textLineHeight(line);
                    ++retries;
                    continue;
                }
                placed = true;
                LineFragment record;
                record.containerIndex = static_cast<Index>(containerIndex);
                record.rect = fragment;
                const double padding = container->lineFragmentPadding();
                record.usedRect = Rect(line.naturalTextRect().x() - padding, fragment.minY(),
                                       line.naturalTextWidth() + 2 * padding, textLineHeight(line));
                record.characterRange = {start + line.textStart(), line.textLength()};
                record.baseline = fragment.minY() + line.ascent();
                record.paragraphIndex = paragraphIndex;
                record.lineNumber = line.lineNumber();
                fragments_.push_back(record);
                rowTop = std::max(rowTop, fragment.minY());
                rowHeight = std::max(rowHeight, textLineHeight(line));
                if (!remaining.isEmpty()) {
                    remainingOnRow = Rect(remaining.minX(), fragment.minY(), remaining.width(), fragment.height());
                    onRemaining = true;
                } else {
                    onRemaining = false;
                    rowTop = fragment.minY() + std::max(kMinimumLineAdvance, rowHeight) + lineSpacing;
                    rowHeight = 0;
                }
            }
            if (!placed)
                break;
            ++lineNumber;
        }
        layout.endLayout();
        if (onRemaining)
            rowTop += std::max(kMinimumLineAdvance, rowHeight) + lineSpacing;
        rowTop += std::max(0.0, finiteOrZero(paragraph->style.paragraphSpacing));

        // The paragraph's separator belongs to its last line.
        if (!fragments_.empty() && fragments_.back().paragraphIndex == paragraphIndex && !outOfRoom)
            fragments_.back().characterRange.length += separator;
        paragraphs_.push_back(std::move(paragraph));
        if (outOfRoom)
            break;
        firstUnlaid_ = end + separator;
        if (separator == 0)
            break;
        start = end + separator;
    }
    if (outOfRoom)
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
