// Held text turned into graphics: one text area placed so that its first glyph stands where the
// PDF put it, one area per character when the positions scatter, or a rotated-text placeholder;
// with automatic combining, an area that continues the line or the paragraph of the area before
// it is merged into that one.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "formats/pdf/CLVPDFRotatedTextPlaceHolder.h"
#include "formats/pdf/CLVPDFStringCapture.h"
#include "formats/pdf/PdfTextMeasure.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextAreaJoining.h"
#include "text/attributes/TextAttributeRuns.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/editing/EditRichText.h"
#include "text/layout/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <QHash>

namespace velloran {

namespace {

constexpr double kPlacedStrokeWidth = 3.0;
// Scales of x and y closer than this give their mean as the text scale, else the smaller.
constexpr double kTextScaleAgreement = 0.2;
constexpr double kSmallestTextScale = 0.001;
constexpr double kLargestTextScale = 1000.0;
// Fonts smaller than these cut the line fragment padding to at most 1 and 3 points.
constexpr double kTinyFontSize = 3.1;
constexpr double kSmallFontSize = 7.0;
// A box this large lays out one line without wrapping.
constexpr double kUnlimitedExtent = 2000.0;
// Glyph origins this close are on one line (y) or one column (x).
constexpr double kCombineTolerance = 0.05;
// A kern this small is none.
constexpr double kKernTolerance = 0.0005;

void setPlacedBounds(CLVTextArea &area, const Rect &bounds, bool changed)
{
    area.setHiddenBounds(bounds);
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
    if (changed)
        area.didChange();
}

double firstFontSize(const AttributedText &text)
{
    if (text.runs.empty() || !text.runs.front().attributes || !text.runs.front().attributes->font)
        return 12.0;
    return text.runs.front().attributes->font->pointSizeF();
}

// Glyph 0 relative to the area's bounds origin, and the used size of its line.
struct PlacedGlyph {
    Point location;
    Size drawn;
    std::optional<TextAreaImportLayout> layout;
};

} // namespace

// Layouts of texts laid out alone in an open box, relative to the box's origin.
struct PdfTextLayoutCache {
    static constexpr qsizetype kMostLayouts = 4096;
    QHash<QString, PlacedGlyph> layouts;
    // The strings' glyph boxes measured with their fonts.
    PdfTextMeasurer measurer;
};

namespace {

PlacedGlyph placedGlyph(CLVTextArea &area)
{
    std::optional<TextAreaImportLayout> layout = textAreaImportLayout(area);
    if (!layout)
        return {};
    return {layout->glyphOrigin - area.hiddenBounds().origin, layout->firstLineUsed, std::move(layout)};
}

std::optional<Point> placedGlyphOrigin(CLVTextArea &area)
{
    const std::optional<TextAreaImportLayout> layout = textAreaImportLayout(area);
    if (!layout)
        return std::nullopt;
    return layout->glyphOrigin;
}

} // namespace

void CLVPDFCaptureState::strokeString(CLVPDFStringCapture &capture, GraphicList *graphics, CLVDocument *document)
{
    if (!graphics || m_renderingMode == 3)
        return;
    const std::size_t before = graphics->size();
    placeString(capture, graphics, document);
    if (m_renderingMode < 4 || m_renderingMode > 7)
        return;
    // The clipping modes: the placed text's glyph outlines join the text object's clip.
    const auto collect = [this](const CLVGraphic &graphic, const auto &self) -> void {
        if (const auto *bezier = pathGraphicOf(&graphic)) {
            if (const std::optional<BezierPath> path = bezier->bezPath())
                m_textClip.appendPath(*path);
        }
        if (const auto *group = CLVGroup::asGroup(&graphic)) {
            for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
                if (member)
                    self(*member, self);
        }
    };
    for (std::size_t i = before; i < graphics->size(); ++i) {
        auto *area = textAreaGraphicOf((*graphics)[i].get());
        if (!area || !area->acceptsConvertToClass(CLVBezier::staticGraphicClass()))
            continue;
        for (const std::shared_ptr<CLVGraphic> &outline : area->convertToClass(CLVBezier::staticGraphicClass()))
            if (outline)
                collect(*outline, collect);
    }
    // Mode 7 only clips.
    if (m_renderingMode == 7)
        graphics->resize(before);
}

void CLVPDFCaptureState::clipToTextOutlines()
{
    if (m_textClip.isEmpty())
        return;
    BezierPath outlines = std::move(m_textClip);
    m_textClip = BezierPath();
    // The outlines are already on the page: taken into the clip as "W" takes a path there.
    AffineTransform toUser = m_transform;
    if (!toUser.invert())
        return;
    commonLoadClippingPath(toUser.transformPath(outlines), WindingRule::NonZero);
}

void CLVPDFCaptureState::placeString(CLVPDFStringCapture &capture, GraphicList *graphics, CLVDocument *document)
{
    if (capture.captureString().text.isEmpty())
        return;
    AttributedText text = capture.captureString();
    if (m_renderingMode == 1 || m_renderingMode == 5 || m_renderingMode == 2 || m_renderingMode == 6) {
        TextStorage storage(text);
        setStrokeWidthOfText(storage, (m_renderingMode == 1 || m_renderingMode == 5) ? kPlacedStrokeWidth : -kPlacedStrokeWidth);
        text = storage.attributedText();
    }
    // Text space to the document: the text matrix, then the capture transform.
    AffineTransform t = m_textTransform;
    t.append(m_transform);
    const bool spacing = capture.nTextCharSpaces() > 0;
    const bool userTurns = transformHasShearOrRotation(m_transform);

    if (transformScalesUnevenly(t) && !m_autoCombineText) {
        if (!spacing || userTurns)
            strokeRotatedString(text, graphics, document);
        else
            strokeNonRotatedString(std::move(text), graphics, false, {}, document);
        return;
    }

    const double a = std::hypot(t.m11, t.m21);
    const double b = std::hypot(t.m12, t.m22);
    // Kept within what text areas lay out: a matrix of 1e30 makes no font of 1e30 points.
    const double s = std::clamp(std::fabs(a - b) < kTextScaleAgreement ? (a + b) / 2 : std::min(a, b), kSmallestTextScale,
                                kLargestTextScale);
    {
        TextStorage storage(text);
        (void)scaleFontSizeInRange(0, storage.length(), storage, true, s);
        text = storage.attributedText();
    }
    const bool severalPositions = capture.nTextCharPositions() >= 2;

    if (spacing && m_autoCombineText) {
        text = addSpaceAttributes(text, capture);
        Size boxSize;
        if (severalPositions) {
            capture.buildSubstringBoxesWithAttributedString(text, s, layoutCache()->measurer);
            boxSize = capture.captureStringPrepBuild();
        }
        if (userTurns)
            strokeRotatedString(text, graphics, document);
        else
            strokeNonRotatedString(std::move(text), graphics, severalPositions, boxSize, document);
        return;
    }
    if (spacing) {
        if (userTurns)
            strokeRotatedString(text, graphics, document);
        else
            strokeNonRotatedString(std::move(text), graphics, false, {}, document);
        return;
    }
    Size boxSize;
    // Where each position's text starts in the placed copy: the prep build moves the positions in
    // the capture's own text.
    const std::vector<Index> starts = capture.characterIndexesOfPositions();
    if (severalPositions) {
        capture.buildSubstringBoxesWithAttributedString(text, s, layoutCache()->measurer);
        boxSize = capture.captureStringPrepBuild();
    }
    if (transformHasShearOrRotation(t))
        strokeRotatedString(text, graphics, document);
    else if (severalPositions && capture.individualPlacementRequired())
        strokeIndividualPlacementNonRotatedString(text, graphics, capture, starts, document);
    else
        strokeNonRotatedString(std::move(text), graphics, severalPositions, boxSize, document);
}

namespace {

std::shared_ptr<CLVTextArea> newPlacedTextArea(AttributedText text, CLVDocument *document)
{
    auto area = std::make_shared<CLVTextArea>();
    const double size = firstFontSize(text);
    if (size < kTinyFontSize)
        area->setLineFragmentPadding(std::min(area->lineFragmentPadding(), 1.0));
    else if (size < kSmallFontSize)
        area->setLineFragmentPadding(std::min(area->lineFragmentPadding(), 3.0));
    area->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    area->setAllowTextLink(false);
    area->setFlowAround(false);
    if (area->gradientFill())
        area->setGradientFill(CLVGradientFill::sharedDefaultDefault());
    area->setCLVContents(text);
    area->setGraphicDocument(document);
    return area;
}

// The last case of the placement: laid out without limit, as wide as its first line and as high
// as its lines.
// The key of a text laid out alone: one run of one line, by its characters and what of its
// attributes the layout reads; none for other texts.
std::optional<QString> openLayoutKey(const CLVTextArea &area)
{
    const AttributedText &text = area.clvAttributedContents();
    if (text.runs.size() != 1 || !text.runs.front().attributes || text.text.contains(u'\n'))
        return std::nullopt;
    const TextRunAttributes &a = *text.runs.front().attributes;
    const QFont font = a.font.value_or(QFont());
    return text.text + QChar(0x1F) + font.key() + QChar(0x1F) + QString::number(font.pointSizeF(), 'g', 17)
           + QChar(0x1F) + QString::number(a.kern, 'g', 17) + QChar(0x1F) + QString::number(a.strokeWidth, 'g', 17)
           + QChar(0x1F) + QString::number(area.lineFragmentPadding(), 'g', 17);
}

PlacedGlyph sizeOpenTextArea(CLVTextArea &area, Point p, std::int64_t lineCount, PdfTextLayoutCache *cache)
{
    setPlacedBounds(area, Rect(p, Size{kUnlimitedExtent, kUnlimitedExtent}), true);
    // Pages show the same glyphs and words again and again (our own export one glyph at a time):
    // a text laid out alone is laid out once, its layout kept relative to its box.
    const std::optional<QString> key = cache ? openLayoutKey(area) : std::nullopt;
    const PlacedGlyph *known = nullptr;
    if (key) {
        const auto found = cache->layouts.constFind(*key);
        if (found != cache->layouts.constEnd())
            known = &found.value();
    }
    PlacedGlyph g;
    if (known) {
        g = *known;
        if (g.layout) {
            g.layout->glyphOrigin = g.layout->glyphOrigin + p;
            g.layout->lastLineUsed.origin = g.layout->lastLineUsed.origin + p;
        }
    } else {
        g = placedGlyph(area);
        if (key) {
            if (cache->layouts.size() >= PdfTextLayoutCache::kMostLayouts)
                cache->layouts.clear();
            PlacedGlyph relative = g;
            if (relative.layout) {
                relative.layout->glyphOrigin = relative.layout->glyphOrigin - p;
                relative.layout->lastLineUsed.origin = relative.layout->lastLineUsed.origin - p;
            }
            cache->layouts.insert(*key, std::move(relative));
        }
    }
    setPlacedBounds(area, Rect(p, Size{g.drawn.width, double(lineCount + 1) * g.drawn.height}), true);
    return g;
}

// The layout measured with the area's bounds at one origin, moved with the bounds to another.
const TextAreaImportLayout *placedLayout(std::optional<TextAreaImportLayout> &layout, Point measuredAt, Point placedAt)
{
    if (!layout)
        return nullptr;
    const Point by = placedAt - measuredAt;
    layout->glyphOrigin = layout->glyphOrigin + by;
    layout->lastLineUsed.origin = layout->lastLineUsed.origin + by;
    return &*layout;
}

} // namespace

PdfTextLayoutCache *CLVPDFCaptureState::layoutCache() const
{
    if (!m_layoutCache)
        m_layoutCache = std::make_shared<PdfTextLayoutCache>();
    return m_layoutCache.get();
}

void CLVPDFCaptureState::strokeNonRotatedString(AttributedText text, GraphicList *graphics, bool multiplePositions,
                                                Size textBoxSize, CLVDocument *document) const
{
    const bool oneLine = !text.text.contains(u'\n');
    std::shared_ptr<CLVTextArea> area = newPlacedTextArea(std::move(text), document);
    const Point p = m_transform.transformPoint(m_textTransform.transformPoint(m_textBegin));
    Point g;
    // The layout of the open case, which stays true once the area is moved into place when the
    // text is one line (the box is as wide as that line).
    std::optional<TextAreaImportLayout> open;
    if (multiplePositions) {
        setPlacedBounds(*area, Rect(p, textBoxSize), false);
        const Rect r = area->importDetermineBoundsWithPaddingMultiple(3.0);
        setPlacedBounds(*area, Rect(p, r.size), false);
        g = placedGlyph(*area).location;
    } else if (m_widest > 3.0) {
        const double mean = m_advanceCount >= 2 ? m_advanceSum / double(m_advanceCount) : 0;
        const double w = m_advanceCount >= 2 && mean >= 3.0 ? mean : 30.0;
        setPlacedBounds(*area, Rect(p, Size{w * 2.5 + m_widest, kUnlimitedExtent}), true);
        const PlacedGlyph measured = placedGlyph(*area);
        g = measured.location;
        const double h = double(m_lineCount + 1) * measured.drawn.height;
        setPlacedBounds(*area, Rect(p, Size{measured.drawn.width, h}), true);
        const Rect r = area->importDetermineBoundsWithPaddingMultiple(4.0);
        setPlacedBounds(*area, Rect(p, Size{std::max(measured.drawn.width, r.width()), std::max(h, r.height())}), false);
    } else {
        const PlacedGlyph placed = sizeOpenTextArea(*area, p, m_lineCount, layoutCache());
        g = placed.location;
        if (oneLine)
            open = placed.layout;
    }
    Rect bounds = area->hiddenBounds();
    bounds.origin = p - g;
    setPlacedBounds(*area, bounds, false);
    strokeCLVTextArea(std::move(area), graphics, placedLayout(open, p, bounds.origin));
}

void CLVPDFCaptureState::strokeIndividualPlacementNonRotatedString(const AttributedText &text, GraphicList *graphics,
                                                                   const CLVPDFStringCapture &capture,
                                                                   const std::vector<Index> &starts,
                                                                   CLVDocument *document) const
{
    // Each position places the text shown from it up to the next position (one character where
    // the PDF placed every character), so that no text is lost when the positions are lines.
    const Index count = std::min<Index>(capture.nTextCharPositions(), Index(starts.size()));
    const Index length = text.text.size();
    for (Index i = 0; i < count; ++i) {
        Index from = std::clamp<Index>(starts[std::size_t(i)], 0, length);
        Index to = i + 1 < count ? std::clamp<Index>(starts[std::size_t(i + 1)], from, length) : length;
        while (from < to && text.text.at(from) == u'\n')
            ++from;
        while (to > from && text.text.at(to - 1) == u'\n')
            --to;
        if (from >= to)
            continue;
        std::shared_ptr<CLVTextArea> area = newPlacedTextArea(attributedSubstring(text, CLVRange{from, to - from}), document);
        // The position itself, in text space: the boxes are scaled for measuring, and the text
        // matrix scales again.
        const Point p = m_transform.transformPoint(m_textTransform.transformPoint(capture.positionTextCharPosition(i)));
        PlacedGlyph placed = sizeOpenTextArea(*area, p, 0, layoutCache());
        Rect bounds = area->hiddenBounds();
        bounds.origin = p - placed.location;
        setPlacedBounds(*area, bounds, false);
        if (area->clvContents().contains(u'\n'))
            placed.layout.reset();
        strokeCLVTextArea(std::move(area), graphics, placedLayout(placed.layout, p, bounds.origin));
    }
}

void CLVPDFCaptureState::strokeCLVTextArea(std::shared_ptr<CLVTextArea> area, GraphicList *graphics,
                                           const TextAreaImportLayout *placed) const
{
    const auto append = [this, graphics](std::shared_ptr<CLVTextArea> appended, std::optional<Point> glyph) {
        m_lastPlacedArea = appended;
        m_lastPlacedGlyph = glyph.value_or(Point{});
        if (!glyph)
            m_lastPlacedArea.reset();
        graphics->push_back(std::move(appended));
    };
    const bool combines = !graphics->empty() && !m_holdOffTextCombine && m_autoCombineText && graphics->back()
                          && typeid(*graphics->back()) == typeid(CLVTextArea);
    if (!combines) {
        const std::optional<Point> glyph = placed ? std::optional<Point>(placed->glyphOrigin) : std::nullopt;
        append(std::move(area), glyph);
        return;
    }
    auto &last = *textAreaGraphicOf(graphics->back().get());
    // Combining keeps the first glyph of the area it joins in place, so where it stands is known
    // while that area is the last one.
    std::optional<Point> l;
    if (m_lastPlacedArea.lock().get() == &last)
        l = m_lastPlacedGlyph;
    else
        l = placedGlyphOrigin(last);
    const std::optional<Point> n = placed ? std::optional<Point>(placed->glyphOrigin) : placedGlyphOrigin(*area);
    if (!l || !n) {
        append(std::move(area), n);
        return;
    }
    m_lastPlacedArea = graphics->back();
    m_lastPlacedGlyph = *l;
    if (std::fabs(l->y - n->y) < kCombineTolerance && l->x < n->x) {
        if (!mergeTextAreaOnSameLine(last, *area, placed))
            append(std::move(area), n);
        return;
    }
    // A run on another line stays an area of its own: the lines the PDF set apart keep their
    // places, which one flowing text would not (its wrapping is the program's, not the PDF's).
    append(std::move(area), n);
}

AttributedText CLVPDFCaptureState::addSpaceAttributes(const AttributedText &text, const CLVPDFStringCapture &capture) const
{
    if (text.text.isEmpty() || capture.nTextCharSpaces() < 2)
        return text;
    if (!(capture.firstCharacterSpacing() > 0))
        return text;
    TextStorage storage(text);
    {
        TextStorageEditing editing(storage);
        const Index length = storage.length();
        Index index = 0;
        // Each step covers the range the spacing holds over and goes on from its end, so the walk
        // visits every index once and always advances.
        while (index < length) {
            CLVRange range;
            const double c = capture.charSpacingAtIndex(index, &range);
            const Index end = std::min<Index>(length, std::max<Index>(range.end(), index + 1));
            const double k = std::floor(c * m_textTransform.m11);
            if (std::fabs(k) > kKernTolerance) {
                storage.addAttributes(CLVRange{index, end - index}, [k](TextRunAttributes &attributes) {
                    const double kern = attributes.kern + k;
                    if (std::fabs(kern) <= kKernTolerance) {
                        attributes.kern = 0;
                        attributes.hasKern = false;
                    } else {
                        attributes.kern = kern;
                    }
                });
            }
            index = end;
        }
    }
    return storage.attributedText();
}

void CLVPDFCaptureState::strokeRotatedString(const AttributedText &text, GraphicList *graphics, CLVDocument *document) const
{
    // The text starts at the begin position, where the non-rotated path places it too. The state's
    // own text matrix stays as it is: the positions that follow in this text object are already
    // in its space, and a matrix moved by one of them would count it twice.
    AffineTransform textTransform = m_textTransform;
    textTransform.translate(m_textBegin.x, m_textBegin.y);
    if (!graphics->empty()) {
        if (auto *holder = dynamic_cast<CLVPDFRotatedTextPlaceHolder *>(graphics->back().get())) {
            if (holder->acceptAppendWithUserTransform(m_transform, textTransform, text))
                return;
        }
    }
    auto holder = std::make_shared<CLVPDFRotatedTextPlaceHolder>(m_transform, textTransform, text);
    holder->setGraphicDocument(document);
    graphics->push_back(std::move(holder));
}

} // namespace velloran
