// What import, dimensions, resizing and the automation interface measure of a text area's laid
// out text: where its first glyph lies, the size of that glyph, its last line and the metrics of
// its first line. Each is one pass on the view's shared layout, and without one answers nothing;
// only the reference point lays the text out on its own.
#include "text/area/CLVTextArea.h"

#include "text/area/CLVTextContainer.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

namespace velloran {

namespace {

// A first glyph at least this part of the layout width is no glyph one can size text by.
constexpr double kFirstGlyphWidthShare = 0.8;
// Stands in for the width when the first glyph after leading blanks is too wide: a layout 100 wide
// gives 10.
constexpr double kFirstGlyphFallbackShare = 0.1;
// The share is used only above this layout width; at exactly 20 or below, the fixed narrow width
// applies.
constexpr double kFirstGlyphNarrowLayout = 20;
constexpr double kFirstGlyphNarrowWidth = 2;
// Tall enough that the container's height no longer cuts lines off when they are counted.
constexpr double kMeasureTallHeight = 1000000;

bool measureIsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

// Without combined transforms the factor is 1, so callers multiply by it unconditionally.
double CLVTextArea::textXStretch() const
{
    return combinedTransforms_ ? combinedTransforms_->m11 : 1;
}

double CLVTextArea::textYStretch() const
{
    return combinedTransforms_ ? combinedTransforms_->m22 : 1;
}

// Either pointer may be null, and whatever is passed is written only when the answer is true. The
// size comes out multiplied by the stretch factors, while the padding stays in the layout's own
// units.
bool CLVTextArea::firstGlyphSize(Size *size, double *padding)
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return false;
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, layout.size);
    TextLayoutManager &manager = pass.layoutManager();
    // Needed even when the text starts with a blank, because an all-blank text takes its height
    // from here.
    const Rect first = manager.boundingRectForGlyphRange({0, 1}, pass.container());
    // The caller's incoming size is the fallback: it stands when the first glyph is not blank but
    // reaches the width limit.
    Size measured = size ? *size : Size{};
    const QString &text = contents_.text;
    if (measureIsBlank(text.front())) {
        // Leading blanks say nothing of the text's size: the first glyph that is not one does.
        Index index = 0;
        while (index < text.size() && measureIsBlank(text[index]))
            ++index;
        if (index < text.size()) {
            const Rect glyph = manager.boundingRectForGlyphRange({index, 1}, pass.container());
            // With a layout 100 wide the limit is 80: a glyph 12 wide is taken as it is, one 85
            // wide counts as 10, and in a layout 15 wide a glyph of 13 counts as 2. The height is
            // the glyph's own in each case.
            measured = glyph.size.width < kFirstGlyphWidthShare * layout.size.width
                           ? glyph.size
                           : Size{layout.size.width > kFirstGlyphNarrowLayout ? kFirstGlyphFallbackShare * layout.size.width
                                                                              : kFirstGlyphNarrowWidth,
                                  glyph.size.height};
        } else {
            measured = {kFirstGlyphNarrowWidth, first.size.height};
        }
    } else if (first.size.width < kFirstGlyphWidthShare * layout.size.width) {
        measured = first.size;
    }
    if (size)
        *size = {measured.width * textXStretch(), measured.height * textYStretch()};
    if (padding)
        *padding = pass.container().lineFragmentPadding();
    return true;
}

// Heights, baseline, ascent and descent are multiplied by the vertical stretch; the line count is
// not. The baseline is measured from the top of the hidden bounds.
std::optional<TextFirstLineMetrics> CLVTextArea::firstLineMetrics()
{
    CLVDrawTextView *view = drawTextView();
    if (!view)
        return std::nullopt;
    const Rect hidden = hiddenBounds();
    const Rect layout = layoutBounds();
    const bool empty = contents_.text.isEmpty();
    // A copy, so the placeholder for an empty area never reaches the contents.
    AttributedText measured = contents_;
    if (empty) {
        // An empty area measures one space in the attributes new text would take.
        const std::shared_ptr<const TextRunAttributes> attributes = baseTextAttributes();
        measured = {QStringLiteral(" "), {TextRun{0, 1, attributes ? attributes : emptyTextRunAttributes()}}};
    }
    TextStorage storage(measured);
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    TextLayoutManager &manager = pass.layoutManager();
    // Not even one glyph fits the container, so there is no first line to measure.
    if (manager.glyphRangeForTextContainer(pass.container()).length == 0)
        return std::nullopt;
    // Must be taken while the container still has the area's real height, since the alignment
    // offset depends on it.
    const double offset = verticalAlignmentOffsetInLayoutManager(manager, pass.container(), layout.size.height);
    const LineFragment *fragment = manager.lineFragmentForGlyphAtIndex(0);
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    if (!fragment || !location)
        return std::nullopt;
    // Read from the storage and not from the contents, so that an empty area finds the attributes
    // of its placeholder space.
    const std::shared_ptr<const TextRunAttributes> attributes = storage.attributesAtIndex(0);
    const QFont font = TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font
                                                                                    : manager.defaultFont());
    const ExactFontMetrics metrics(font);
    const double y = textYStretch();
    // With a location y of 12, an offset of 4, a layout origin 2 below the hidden one and a
    // stretch of 2, the baseline is (12 + 4 + 2) * 2 = 36.
    TextFirstLineMetrics result;
    result.lineHeight = fragment->rect.size.height * y;
    // The location's y is already the baseline within the container.
    result.firstBaseline = (location->y + offset + (layout.origin.y - hidden.origin.y)) * y;
    result.ascent = metrics.ascent() * y;
    result.descent = metrics.descent() * y;
    // Comes last, because the figures above belong to the real height. The width keeps the same
    // slack, so lines break where they did before and only those below the area's bottom are
    // added.
    pass.setContainerSize({layout.size.width + kTextLayoutWidthSlack, kMeasureTallHeight});
    // The placeholder space has a line of its own, which must not count as text.
    result.lineCount = empty ? 0 : static_cast<Index>(manager.lineFragments().size());
    return result;
}

std::optional<Point> CLVTextArea::glyphOrigin()
{
    const std::optional<TextGlyphOrigin> placed = glyphOriginAndLines();
    return placed ? std::optional<Point>(placed->origin) : std::nullopt;
}

// Gives the first glyph's location moved by the hidden bounds' origin and the vertical alignment
// offset, without the stretch factors.
std::optional<TextGlyphOrigin> CLVTextArea::glyphOriginAndLines()
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return std::nullopt;
    const Rect hidden = hiddenBounds();
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, layout.size);
    TextLayoutManager &manager = pass.layoutManager();
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    if (!location)
        return std::nullopt;
    const double offset = verticalAlignmentOffsetInLayoutManager(manager, pass.container(), layout.size.height);
    TextGlyphOrigin placed;
    placed.origin = Point{location->x + hidden.origin.x, location->y + hidden.origin.y + offset};
    // One line fragment alone is not enough: a second line that found no room in the container
    // leaves one fragment too. The first unlaid index must also have reached the end of the text.
    placed.wholeOnOneLine = manager.lineFragments().size() == 1 && manager.firstUnlaidCharacterIndex() == manager.numberOfGlyphs();
    return placed;
}

// An empty rectangle means there is nothing to measure. Otherwise the size comes from the line and
// the origin from the layout bounds, so the result does not tell how far down the line lies.
Rect CLVTextArea::lastGlyphLineFragment()
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return {};
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, layout.size);
    TextLayoutManager &manager = pass.layoutManager();
    const CLVRange glyphs = manager.glyphRangeForTextContainer(pass.container());
    if (glyphs.length <= 0)
        return {};
    // The last glyph that fits the container, which is not the text's last one when the text
    // overflows. The length check above keeps the index from falling below zero.
    Rect line = manager.lineFragmentUsedRectForGlyphAtIndex(glyphs.end() - 1);
    line.origin = layout.origin;
    // The used rectangle counts the padding at both ends; the text's own width is without it.
    const double padding = pass.container().lineFragmentPadding();
    // A used width of 100 with padding 5 becomes 90, starting 5 further right. A width of 8 loses
    // the padding once and stays at 3, so the width never drops to zero or below.
    if (padding > 0 && padding < line.size.width) {
        line.origin.x += padding;
        line.size.width -= padding;
        if (line.size.width > padding)
            line.size.width -= padding;
    }
    return line;
}

std::optional<TextFirstGlyphLocation> CLVTextArea::firstGlyphLocation()
{
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty())
        return std::nullopt;
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, layout.size);
    TextLayoutManager &manager = pass.layoutManager();
    const LineFragment *fragment = manager.lineFragmentForGlyphAtIndex(0);
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    if (!fragment || !location)
        return std::nullopt;
    TextFirstGlyphLocation result;
    // Relative to the line fragment: a glyph at y 32 in a line starting at y 20 gives 12.
    result.location = {location->x - fragment->rect.origin.x, location->y - fragment->rect.origin.y};
    // This width still includes the line padding, which is why the padding is reported beside it.
    result.drawnSize = fragment->usedRect.size;
    result.padding = pass.container().lineFragmentPadding();
    return result;
}

// Works without a draw view. The container takes the size of the hidden bounds, and no vertical
// alignment offset is added, unlike in glyphOriginAndLines.
std::optional<Point> CLVTextArea::textReferencePoint()
{
    if (contents_.text.isEmpty())
        return std::nullopt;
    // A layout of its own: the canvas's shared one may be missing or in use by a pass.
    const Rect hidden = hiddenBounds();
    TextLayoutManager manager;
    auto container = std::make_shared<TextContainer>(hidden.size);
    manager.addTextContainer(container);
    TextStorage storage(contents_);
    manager.setTextStorage(&storage);
    const std::optional<Point> location = manager.locationForGlyphAtIndex(0);
    // The storage is declared after the manager and so is destroyed first; detaching it keeps the
    // manager from holding a dangling pointer. It happens before the early return so that both
    // ways out are covered.
    manager.setTextStorage(nullptr);
    if (!location)
        return std::nullopt;
    return Point{location->x + hidden.origin.x, location->y + hidden.origin.y};
}

} // namespace velloran
