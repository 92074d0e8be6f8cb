/*
 * Sets an annotation's text on a path. Box formats typeset the whole text in one block; the other
 * formats give each UTF-16 unit its own block, which shares its typesetting through a per-thread
 * table and owns only its placement. layOut builds and places the blocks, position places existing
 * ones again, and both then compute the bounds. draw paints underlays first, then glyphs: box text
 * through the layout manager, contour text from cached outlines grouped by style and sometimes
 * kept as a picture. Those groups point into the blocks, so they must be dropped before blocks
 * change.
 */
#include "text/annotation/AnnotationTextLayout.h"

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "foundation/Angles.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/CLVBezSegment.h"
#include "geometry/SegmentLengths.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "model/hosts/TextShadowHosts.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/TextShadowDrawing.h"
#include "platform/AffineTransform.h"
#include "platform/BandedImage.h"
#include "platform/GraphicsContext.h"
#include "text/attributes/TextFontManager.h"
#include "text/fonts/ExactFontMetrics.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace velloran {

namespace {

// A contour block's container first gets this size, so that the typesetter sets its one glyph
// whatever the font.
constexpr double kAnnoInitialContainerExtent = 1000000;
// Below these the shift and slide count as none.
constexpr double kAnnoShiftTolerance = 0.001;
// The straight extensions off the ends of an open path follow the end segments' tangents here.
constexpr double kAnnoEndTangentFraction = 0.98;
constexpr double kAnnoStartTangentFraction = 0.02;
// Stroke widths of text are percentages of the font size.
constexpr double kAnnoStrokePercent = 0.01;
// Turns below this convert to upright outlines.
constexpr double kAnnoConversionTurnTolerance = 0.1;
constexpr GraphicsColor kAnnoHighlightColor{1.0, 0.93, 0.35, 1};
constexpr GraphicsColor kAnnoSelectionFillColor{0.71, 0.84, 1.0, 0.5};
constexpr GraphicsColor kAnnoHookupColor{0.2, 0.45, 0.95, 1};

// A theme host, when there is one, decides alone. Without it a window that is not main first tries
// the name with "_Not_Main" added, then the plain name, then the fallback, so a missing inactive
// variant shows the active colour.
GraphicsColor annoThemeColor(const UserInterfaceTheme &theme, Index index, const char *name, const GraphicsColor &fallback,
                             bool windowIsMain)
{
    if (const UserInterfaceThemeHost *given = theme.host())
        return given->uiColor(index, windowIsMain);
    const QString named = QString::fromLatin1(name);
    if (!windowIsMain)
        if (const std::optional<GraphicsColor> inactive = appNamedColor(named + QStringLiteral("_Not_Main")))
            return *inactive;
    return appNamedColor(named).value_or(fallback);
}

// Decides how the text is cut into blocks: true means one block for all of it. annoBlockAngle asks
// boxStyleFormat alone to choose the turn, so the two tests cannot be swapped for each other.
bool annoIsBoxLayout(const CLVAnnotation &annotation)
{
    return annotation.boxStyleFormat() || annotation.annotationFormat() == kAnnotationFormatAlong;
}

// For these formats placeBlocks lets the running length fall from block to block, so the text runs
// against the path's direction.
bool annoBackwards(std::int32_t format)
{
    return format == kAnnotationFormatMirror || format == kAnnotationFormatReverse;
}

Point annoFirstPathPoint(const BezierPath &path)
{
    if (path.isEmpty())
        return kZeroPoint;
    const std::span<const Point> points = path.elementPoints(0);
    return points.empty() ? kZeroPoint : points.back();
}

// The answer is in radians. A straight segment has one direction throughout, so the fraction
// matters only for a curved one.
double annoSegmentDirection(const CLVBezSegment &segment, double fraction)
{
    if (segment.curved()) {
        double tangent = 0;
        return segment.tangentAtFractionAlong(fraction, &tangent);
    }
    return angleBetweenPoints(segment.start(), segment.end());
}

Point annoDirection(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

// The block's turn: the annotation's own angle for the box styles, else the path's direction
// (half a turn more for Flipped and Reverse).
double annoBlockAngle(const CLVAnnotation &annotation, const CLVAnnoContainer &container)
{
    if (annotation.boxStyleFormat())
        return annotation.annotateAngle();
    const double a = container.pathTangentDegrees;
    const std::int32_t format = annotation.annotationFormat();
    // Both branches make half a turn and differ only by a full one: 30 becomes -150, and 200
    // becomes 380, which points the same way as 20. The result is not brought back into one turn.
    if (format == kAnnotationFormatFlipped || format == kAnnotationFormatReverse)
        return a > 180 ? a + 180 : a - 180;
    return a;
}

// Takes container coordinates to the drawing: a turn about the container's own origin, then a move
// to containerRect's origin. The container's x axis then points along annoDirection of
// containerDegrees, which lastBlockEnd counts on too. With turned false only the move is left.
AffineTransform annoContainerTransform(const CLVAnnoContainer &container, bool turned = true)
{
    const double theta = turned ? radiansFromDegrees(container.containerDegrees) : 0.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return AffineTransform{c, s, -s, c, container.containerRect.origin.x, container.containerRect.origin.y};
}

// A run covers its location up to, but not including, its end. Null means that no run covers the
// index.
const TextRun *annoRunAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return &run;
    }
    return nullptr;
}

// Null can mean that no run covers the index or that the covering run has no attributes. Callers
// treat both as plain text, so neither may be dereferenced unchecked.
const TextRunAttributes *annoAttributesAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return run.attributes.get();
    }
    return nullptr;
}

QFont annoFontOf(const TextRunAttributes *attributes)
{
    return attributes && attributes->font ? *attributes->font : QFont();
}

// The unhinted raw font of a text font as the layout measures it, at its exact size, made once
// per font: contour text asks it for every glyph.
const ExactRawFont &annoRawFont(const QFont &font)
{
    static QHash<QString, ExactRawFont> fonts;
    const QString key = font.key();
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.insert(key, ExactRawFont(font));
    // The reference points into the hash, whose values can move when another font is inserted.
    // Finish with it before asking for the next font.
    return *found;
}

// The glyph's outline at its place in the container (y down, baseline at the glyph's location).
BezierPath annoGlyphOutline(TextLayoutManager &manager, const TextStorage &storage, Index index)
{
    const QString &text = storage.string();
    // A surrogate pair gets its whole outline at its high half, so the low half answers empty;
    // otherwise a loop over the characters would add the same glyph twice.
    if (index >= text.size() || text[index].isLowSurrogate())
        return {};
    const std::optional<Point> location = manager.locationForGlyphAtIndex(index);
    if (!location)
        return {};
    const ExactRawFont &raw = annoRawFont(annoFontOf(annoAttributesAt(storage.attributedText(), index)));
    if (!raw.isValid())
        return {};
    const Index characters = text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text.mid(index, characters));
    QPainterPath outline;
    for (quint32 glyph : glyphs)
        outline.addPath(raw.pathForGlyph(glyph));
    if (outline.isEmpty())
        return {};
    // The raw font gives outlines relative to the glyph's origin on the baseline, so they are
    // moved to where the layout manager put the glyph.
    return BezierPath::fromQPainterPath(outline.translated(location->x, location->y));
}

// Lists what a plain filled and stroked outline does not show. A block with one of these
// attributes is left to the layout manager; null attributes refuse nothing.
bool annoGlyphCacheRefused(const TextRunAttributes *attributes)
{
    return attributes && (attributes->underline != 0 || attributes->superscript != 0 || attributes->baseline != 0 ||
                          attributes->strike != 0 || attributes->shadow || attributes->obliqueness != 0);
}

// Overwrites all three results. The sign of the stroke width picks the style: at 24 points, -3
// gives a stroke 0.72 wide over the fill, while 3 gives the same stroke with no fill. Zero and
// non-finite widths mean fill only. A missing text colour counts as black, and a missing stroke
// colour takes the text colour.
void annoStyleFor(const TextRunAttributes *attributes, std::optional<GraphicsColor> &fill,
                  std::optional<GraphicsColor> &stroke, double &lineWidth)
{
    const GraphicsColor fore =
        attributes && attributes->foreColor ? graphicsColorFromColor(*attributes->foreColor) : kBlackGraphicsColor;
    fill = fore;
    stroke.reset();
    lineWidth = 0;
    const double sw = attributes && std::isfinite(attributes->strokeWidth) ? attributes->strokeWidth : 0.0;
    if (sw != 0) {
        stroke = attributes->strokeColor ? graphicsColorFromColor(*attributes->strokeColor) : fore;
        lineWidth = std::fabs(sw) * kAnnoStrokePercent * annoFontOf(attributes).pointSizeF();
        if (sw > 0)
            fill.reset();
    }
}

// Each call of the returned function makes a new layout, owned by whoever called it.
AnnotationLayoutFactory annotationTextLayoutFactory()
{
    return [] { return std::unique_ptr<AnnotationLayout>(std::make_unique<AnnotationTextLayout>()); };
}

} // namespace

void installAnnotationTextLayout()
{
    setAnnotationLayoutFactory(annotationTextLayoutFactory());
}

// The glyphs of one block in the shadow's colour. A block drawn from its glyph cache fills and
// strokes its glyph as the cache does; any other block takes the shadow's colour where the
// shadow asked for it (its text, its strokes or both), each glyph otherwise in its own style.
struct AnnotationTextLayout::ShadowBlock final : TextShadowContainer, TextShadowStorage {
    // Holds references only, so it must not outlive the layout or the block. draw and
    // computeEnclosingRectangles make one on the stack for each block.
    ShadowBlock(AnnotationTextLayout &layout, Block &block) : layout_(layout), block_(block) {}

    [[nodiscard]] Rect containerRect() const override { return block_.container->containerRect; }
    [[nodiscard]] double containerDegrees() const override { return block_.container->containerDegrees; }
    // More than a question: cacheBlockGlyph also fills the block's cached glyph, which drawGlyphs
    // then uses.
    [[nodiscard]] bool canCache() const override { return layout_.cacheBlockGlyph(block_); }
    void drawGlyphs(GraphicsContext &context, Point at, TextShadowStorage &storage, const GraphicsColor &shadowColor) override
    {
        (void)storage;
        context.saveGraphicsState();
        // Only the offset is applied here. The block's turn is not, so the context must already be
        // in the turned frame.
        context.translate(at.x, at.y);
        if (layout_.cacheBlockGlyph(block_)) {
            const CLVAnnoContainer::GlyphCache &cache = *block_.container->cachedGlyph;
            // The cached style decides whether there is a fill and a stroke; its colours are
            // ignored, and both take the shadow's colour.
            paint(context, cache.outline, cache.fill ? std::optional(shadowColor) : std::nullopt,
                  cache.stroke ? std::optional(shadowColor) : std::nullopt, cache.lineWidth);
        } else {
            const AttributedText &text = block_.storage().attributedText();
            for (Index i = 0; i < block_.storage().length(); ++i) {
                const BezierPath outline = annoGlyphOutline(block_.manager(), block_.storage(), i);
                if (outline.isEmpty())
                    continue;
                std::optional<GraphicsColor> fill, stroke;
                double lineWidth = 0;
                annoStyleFor(annoAttributesAt(text, i), fill, stroke, lineWidth);
                // Fill and stroke change colour separately, as setShadowColors asked. A glyph
                // whose style lacks one of them does not gain it here.
                if (fill && shadowForeground_)
                    fill = shadowColor;
                if (stroke && shadowStroke_)
                    stroke = shadowColor;
                paint(context, outline, fill, stroke, lineWidth);
            }
        }
        context.restoreGraphicsState();
    }

    // Null stands for no text at all, while 0 stands for text whose first character has no font.
    [[nodiscard]] std::optional<double> firstFontPointSize() const override
    {
        if (block_.storage().length() == 0)
            return std::nullopt;
        const TextRunAttributes *attributes = annoAttributesAt(block_.storage().attributedText(), 0);
        return attributes && attributes->font ? attributes->font->pointSizeF() : 0.0;
    }
    // Empty text, a zero width and a non-finite width all answer null. The sign is passed on,
    // since a negative width means that the glyph is filled as well.
    [[nodiscard]] std::optional<double> firstStrokeWidth() const override
    {
        const TextRunAttributes *attributes =
            block_.storage().length() == 0 ? nullptr : annoAttributesAt(block_.storage().attributedText(), 0);
        if (!attributes || !std::isfinite(attributes->strokeWidth) || attributes->strokeWidth == 0)
            return std::nullopt;
        return attributes->strokeWidth;
    }
    // The block keeps its own text: the shadow's colours are held here for the one drawing, and
    // handing the text back only lets go of them.
    [[nodiscard]] AttributedText storageText() const override { return block_.text(); }
    // Compares characters only. Handing back the same string with other attributes clears the two
    // flags and changes nothing else, which keeps the block's typesetting and cached glyph.
    void setStorageText(const AttributedText &text) override
    {
        shadowForeground_ = shadowStroke_ = false;
        if (text.text != block_.storage().string())
            block_.setText(text);
    }
    void setShadowColors(const GraphicsColor &color, bool foreground, bool stroke) override
    {
        (void)color;
        // The colour need not be kept, because drawGlyphs is given it again as an argument.
        shadowForeground_ = foreground;
        shadowStroke_ = stroke;
    }

private:
    static void paint(GraphicsContext &context, const BezierPath &outline, const std::optional<GraphicsColor> &fill,
                      const std::optional<GraphicsColor> &stroke, double lineWidth)
    {
        if (outline.isEmpty())
            return;
        if (fill) {
            context.setFillColor(*fill);
            context.fillPath(outline);
        }
        if (stroke) {
            // The given outline may be the cached one that all blocks of the character share, so
            // the line width is set on a copy. The stroke follows the fill so that it lies on top.
            BezierPath stroked = outline;
            stroked.setLineWidth(lineWidth);
            context.setStrokeColor(*stroke);
            context.strokePath(stroked);
        }
    }

    AnnotationTextLayout &layout_;
    Block &block_;
    bool shadowForeground_ = false;
    bool shadowStroke_ = false;
};

// The path's segments and length, measured once for a placement pass.
struct AnnotationPathMeasure {
    // Keeps a reference to the path, which must outlive the measure. The members are initialised
    // in the order they are declared, and total reads segments, so segments has to stay declared
    // before it.
    explicit AnnotationPathMeasure(const BezierPath &path)
        : path(path), segments(bezSegmentsOfPath(path)), total(segments ? totalSegmentLength(*segments) : 0.0)
    {
    }
    // Guards the divisions by total and the front and back segments used below. It is false for a
    // path that gave no segments and for one whose points all coincide.
    [[nodiscard]] bool hasLength() const { return segments && !segments->empty() && total > 0; }
    const BezierPath &path;
    std::optional<CLVBezSegmentList> segments;
    double total;
};

// position is a percentage of the path's length and runningLength a distance added to it: on a
// path 200 long, position 50 and a running length of 30 give d = 130. Outside the path a closed
// one wraps round, while an open one goes on in a straight line from the nearer end. The direction
// is in radians.
AnnotationPathPoint annotationPointOnMeasuredPath(const AnnotationPathMeasure &measure, bool closed, double position,
                                                  double runningLength)
{
    // A path of no length has no direction to follow: the text sits at its first point.
    if (!measure.hasLength())
        return {annoFirstPathPoint(measure.path), 0};
    const CLVBezSegmentList &segments = *measure.segments;
    const double total = measure.total;
    const double d = position * total / 100 + runningLength;
    AnnotationPathPoint answer;
    if (d >= 0 && d <= total) {
        answer.point = pointAtLengthAlongSegments(segments, &answer.direction, d);
    } else if (closed) {
        // With a length of 200, d = 250 wraps to 50 and d = -50 to 150. d = -200 gives the full
        // length, which on a closed path is the starting point again.
        const double f = d > 0 ? std::fmod(d / total, 1.0) : 1 - std::fmod(-d / total, 1.0);
        answer.point = pointAtLengthAlongSegments(segments, &answer.direction, f * total);
    } else if (d > total) {
        const CLVBezSegment &last = *segments.back();
        answer.direction = annoSegmentDirection(last, kAnnoEndTangentFraction);
        // Only the excess counts here: d = 230 on a path 200 long lies 30 beyond the end.
        answer.point = last.end() + annoDirection(answer.direction) * (d - total);
    } else {
        const CLVBezSegment &first = *segments.front();
        answer.direction = annoSegmentDirection(first, kAnnoStartTangentFraction);
        // d is negative in this branch, so adding the direction times d steps backwards from the
        // start.
        answer.point = first.start() + annoDirection(answer.direction) * d;
    }
    return answer;
}

AnnotationPathPoint annotationPointOnPath(const BezierPath &path, bool closed, double position, double runningLength)
{
    return annotationPointOnMeasuredPath(AnnotationPathMeasure(path), closed, position, runningLength);
}

namespace {

// The block's point on the path for the running length, its tag points and tangent recorded in
// the container; the slide applied for the box formats.
Point annoPointOnCurve(const CLVAnnotation &annotation, const AnnotationPathMeasure &measure, bool closed,
                       CLVAnnoContainer &container, double runningLength)
{
    AnnotationPathPoint at = annotationPointOnMeasuredPath(measure, closed, annotation.annotatePosition(), runningLength);
    const std::int32_t format = annotation.annotationFormat();
    const double total = measure.total;
    const double d = annotation.annotatePosition() * total / 100 + runningLength;
    // The character takes its direction from under its middle rather than its edge, so that it
    // leans evenly on a curve. With d = 130 and a width of 10 that is 135 for Contour and 125 for
    // the backwards formats, whose text extends the other way. The point itself stays at d. Off
    // the path the direction found above is kept.
    if (measure.hasLength() && d >= 0 && d <= total && (format == kAnnotationFormatContour || annoBackwards(format))) {
        const double w = container.containerSize().width;
        const double along = format == kAnnotationFormatContour ? d + w / 2 : d - w / 2;
        (void)pointAtLengthAlongSegments(*measure.segments, &at.direction, along);
    }
    // Kept in degrees with the sign reversed. The layouts reverse it once more for
    // containerDegrees, so an unflipped contour block ends up turned by the path's own direction.
    container.pathTangentDegrees = -degreesFromRadians(at.direction);
    container.pathTagPoint = at.point;
    Point q = at.point;
    double t = at.direction;
    if (std::fabs(annotation.annotateShift()) > kAnnoShiftTolerance) {
        // The shift is at right angles to the path: where the path heads along +x, a positive
        // shift moves the text along +y.
        const double n = normalizeAngle(t + kPi / 2);
        q = q + annoDirection(n) * annotation.annotateShift();
        t = normalizeAngle(n - kPi / 2);
        // Written only when there is a shift that counts. Readers must make the same tolerance
        // test first, as draw and computeEnclosingRectangles do, or they get a point from an
        // earlier placement.
        container.containerTagPoint = q;
    }
    // The slide moves text along the path's direction in a straight line, without following a
    // curve. Contour text ignores it.
    if (annoIsBoxLayout(annotation) && std::fabs(annotation.annotateSlide()) > kAnnoShiftTolerance)
        return q + annoDirection(t) * annotation.annotateSlide();
    return q;
}

} // namespace

AnnotationTextLayout::Typeset::Typeset(const AttributedText &text)
    : storage(std::make_unique<TextStorage>(text)), manager(std::make_unique<TextLayoutManager>()),
      container(std::make_shared<CLVAnnoContainer>())
{
    // The manager gets a bare pointer to the storage, so the two must live and die together. Both
    // are on the heap, which keeps that address steady.
    manager->setTextStorage(storage.get());
    manager->addTextContainer(container);
}

void AnnotationTextLayout::Typeset::typesetCharacter()
{
    // Set in a container too large to stop it, measured, then laid again in its own width (which
    // places a centred or right-aligned glyph as the path shows it); the height never limits a
    // single line.
    container->setContainerSize({kAnnoInitialContainerExtent, kAnnoInitialContainerExtent});
    container->dropCache();
    // This call does the layout, so heightRequested is read only after it. The second call below
    // is made for the same effect and its answer dropped.
    const CLVRange glyphs = container->glyphRangeForTextContainer(*manager);
    heightRequested = container->heightRequested;
    // Only the first glyph is measured, and the minimum copes with a range of none. The extra 1
    // becomes part of the block's advance along the path: a glyph 7.4 wide takes up 8.4.
    width = manager->boundingRectForGlyphRange({glyphs.location, std::min<Index>(glyphs.length, 1)}, *container).width() + 1;
    container->setContainerSize({width, kAnnoInitialContainerExtent});
    container->dropCache();
    (void)container->glyphRangeForTextContainer(*manager);
    // Kept as a negative number: a descent of 5 is stored as -5. It stays 0 for empty text and for
    // a character without a font.
    decender = 0;
    if (storage->length() > 0) {
        const TextRunAttributes *attributes = annoAttributesAt(storage->attributedText(), 0);
        if (attributes && attributes->font)
            decender = -ExactFontMetrics(TextLayoutManager::layoutFont(*attributes->font)).descent();
    }
}

namespace {

// Whether two runs' attributes typeset and draw a character alike (the stored font names, which
// only writing reads, aside).
bool annoSameTypesetting(const TextRunAttributes *a, const TextRunAttributes *b)
{
    // Covers the same object on both sides and also two nulls. A null against real attributes
    // counts as different.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // Separate attribute objects may hold equal values, so the fields are compared one by one. An
    // attribute added later that changes how a glyph looks must be added here too, or characters
    // that differ only in it would share one typesetting.
    return a->font == b->font && a->paragraphStyle == b->paragraphStyle && a->shadow == b->shadow &&
           a->foreColor == b->foreColor && a->backColor == b->backColor && a->strokeColor == b->strokeColor &&
           a->underlineColor == b->underlineColor && a->strikeColor == b->strikeColor && a->underline == b->underline &&
           a->superscript == b->superscript && a->strike == b->strike && a->ligature == b->ligature &&
           a->baseline == b->baseline && a->kern == b->kern && a->strokeWidth == b->strokeWidth &&
           a->obliqueness == b->obliqueness && a->expansion == b->expansion && a->hasKern == b->hasKern;
}

// Contour characters typeset once per thread (layout managers belong to one thread) and shared.
// The table lets go of everything once it holds this many; blocks keep what they use.
constexpr std::size_t kAnnoSharedTypesetLimit = 4096;

// Under each character the list holds one typesetting for each distinct set of attributes. count
// is the sum over all lists, not the number of keys.
struct AnnoTypesetTable {
    QHash<QString, std::vector<std::shared_ptr<AnnotationTextLayout::Typeset>>> byCharacter;
    std::size_t count = 0;
};

std::shared_ptr<AnnotationTextLayout::Typeset> annoSharedTypeset(const AttributedText &piece)
{
    thread_local AnnoTypesetTable table;
    const TextRunAttributes *attributes = piece.runs.empty() ? nullptr : piece.runs.front().attributes.get();
    std::vector<std::shared_ptr<AnnotationTextLayout::Typeset>> &kept = table.byCharacter[piece.text];
    for (const std::shared_ptr<AnnotationTextLayout::Typeset> &typeset : kept) {
        const AttributedText &held = typeset->storage->attributedText();
        if (annoSameTypesetting(held.runs.empty() ? nullptr : held.runs.front().attributes.get(), attributes))
            return typeset;
    }
    auto typeset = std::make_shared<AnnotationTextLayout::Typeset>(piece);
    typeset->typesetCharacter();
    // With 4096 held, the next new typesetting empties the table and becomes its single entry.
    if (table.count >= kAnnoSharedTypesetLimit) {
        table.byCharacter.clear();
        table.count = 0;
    }
    // The list is looked up again because clearing the table destroys the one that kept refers to.
    table.byCharacter[piece.text].push_back(typeset);
    ++table.count;
    return typeset;
}

} // namespace

// A block for a whole text: nobody else uses its typesetting, and its container is the one the
// text is laid out in, so placing and typesetting work on the same object.
AnnotationTextLayout::Block::Block(const AttributedText &text)
    : typeset(std::make_shared<Typeset>(text)), container(typeset->container.get())
{
}

// A contour block: many blocks share the typesetting but each sits elsewhere, so each has a
// container for its own place and turn. The character and its attributes are kept beside it for
// text().
AnnotationTextLayout::Block::Block(std::shared_ptr<Typeset> shared, const AttributedText &text)
    : typeset(std::move(shared)), character(text.text.isEmpty() ? QChar() : text.text.front()),
      attributes(text.runs.empty() ? nullptr : text.runs.front().attributes)
{
    // container now points into this very object, so a block must stay at its address. blocks_
    // holds blocks by unique_ptr, and growing the list does not move them.
    container = &placement_.emplace();
}

// A shared typesetting may come from another attributes object that only looks the same and can
// differ in its stored font names. A contour block therefore answers from what it was given, not
// from the shared storage.
AttributedText AnnotationTextLayout::Block::text() const
{
    if (ownsTypesetting())
        return typeset->storage->attributedText();
    AttributedText answer;
    answer.text = QString(character);
    answer.runs.push_back({0, 1, attributes});
    return answer;
}

void AnnotationTextLayout::Block::setText(const AttributedText &text)
{
    // The old text's glyph and range must not outlive it.
    container->dropCache();
    sized = false;
    // A typesetting of its own is changed in place, and the glyph attempt is reset so that
    // cacheBlockGlyph tries again with the new text.
    if (ownsTypesetting()) {
        typeset->storage->setAttributedText(text);
        typeset->glyph.reset();
        typeset->glyphTried = false;
        typeset->canCache = true;
        return;
    }
    // A shared typesetting is never altered, since other blocks still show it. The block switches
    // to the one that fits its new text.
    typeset = annoSharedTypeset(text);
    character = text.text.isEmpty() ? QChar() : text.text.front();
    attributes = text.runs.empty() ? nullptr : text.runs.front().attributes;
}

void AnnotationTextLayout::layOut(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    // The runs keep pointers to the blocks' containers, and the layouts below may destroy those
    // blocks.
    dropGlyphRuns();
    if (annoIsBoxLayout(annotation))
        boxLayout(annotation, host);
    else
        contourLayout(annotation, host);
}

void AnnotationTextLayout::boxLayout(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    const AttributedText text = annotation.annotateText().value_or(AttributedText());
    // The old block is reused only when it is a single block with its own typesetting, the same
    // characters and as many runs. Even then its text is set again, because the attributes may
    // have changed.
    if (blocks_.size() != 1 || !blocks_.front()->ownsTypesetting() || blocks_.front()->storage().string() != text.text ||
        blocks_.front()->storage().runs().size() != text.runs.size())
        blocks_.clear();
    if (blocks_.empty())
        blocks_.push_back(std::make_unique<Block>(text));
    else
        blocks_.front()->setText(text);
    leftOut_ = 0;
    Block &block = *blocks_.front();
    if (block.storage().length() == 0)
        return;
    CLVAnnoContainer &container = *block.container;
    // Besides giving the position, this records the path's tangent in the container, which
    // annoBlockAngle reads for the turn further down.
    const Point q = annoPointOnCurve(annotation, AnnotationPathMeasure(host.path), host.closed, container, 0);
    // The width wraps the lines; the height is left practically unlimited so that the text's real
    // height can be measured.
    container.setContainerSize({annotation.annotateWidth(), kAnnoInitialContainerExtent});
    container.dropCache();
    const CLVRange glyphs = container.glyphRangeForTextContainer(block.manager());
    const double h = block.manager().boundingRectForGlyphRange(glyphs, container).height();
    container.containerRect = Rect(q, {annotation.annotateWidth(), h});
    // Dimension text ignores the set width and is centred on its point: text 40 by 12 at (100, 50)
    // gets its origin at (80, 44).
    if (annotation.annotationFormat() == kAnnotationFormatDimension) {
        const double w = block.manager().boundingRectForGlyphRange({0, block.storage().length()}, container).width();
        container.containerRect = Rect(q - Point{w / 2, h / 2}, {w, h});
    }
    container.containerDegrees = -annoBlockAngle(annotation, container);
    computeEnclosingRectangles(annotation, host);
}

// Brings the list to one block for each UTF-16 unit, up to the limit, and keeps in leftOut_ how
// many units did not fit. Blocks already there are compared by position, so changing one letter in
// place sets the text of that block only.
void AnnotationTextLayout::prepTextStores(const AttributedText &text)
{
    const Index count = std::min<Index>(text.text.size(), kAnnotationContourCharacterLimit);
    leftOut_ = text.text.size() - count;
    // A box block is typeset as a whole: contour blocks share the typesetting of their character.
    if (!blocks_.empty() && blocks_.front()->ownsTypesetting())
        blocks_.clear();
    std::size_t runIndex = 0;
    for (Index i = 0; i < count; ++i) {
        AttributedText piece;
        piece.text = text.text.mid(i, 1);
        while (runIndex < text.runs.size() && i >= text.runs[runIndex].location + text.runs[runIndex].length)
            ++runIndex;
        // The cursor only moves forward, since i does too, so ordered runs are walked once: with
        // runs of 3 and 2 characters it steps to the second at i = 3. When the cursor's run does
        // not cover i, the whole list is searched, and a character outside all runs gets null
        // attributes.
        const TextRun *run = runIndex < text.runs.size() && i >= text.runs[runIndex].location ? &text.runs[runIndex] : nullptr;
        if (!run)
            run = annoRunAt(text, i);
        piece.runs.push_back({0, 1, run ? run->attributes : nullptr});
        if (std::size_t(i) < blocks_.size()) {
            Block &block = *blocks_[std::size_t(i)];
            // A block that would look the same keeps its typesetting and takes over only the new
            // attributes object, so that text() returns what was last given.
            const bool same = block.character == piece.text.front() &&
                              annoSameTypesetting(block.attributes.get(), piece.runs.front().attributes.get());
            if (!same)
                block.setText(piece);
            else
                block.attributes = piece.runs.front().attributes;
        } else {
            blocks_.push_back(std::make_unique<Block>(annoSharedTypeset(piece), piece));
        }
    }
    // Shorter text than before leaves surplus blocks at the end, which would otherwise still be
    // placed and drawn.
    if (blocks_.size() > std::size_t(count))
        blocks_.resize(std::size_t(count));
}

void AnnotationTextLayout::contourLayout(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    prepTextStores(annotation.annotateText().value_or(AttributedText()));
    // Each character was typeset once, when first met: the blocks only take its measures.
    double tallest = 0;
    // The tallest height has to be known before a block is sized, hence two loops.
    for (const std::unique_ptr<Block> &block : blocks_) {
        block->container->heightRequested = block->typeset->heightRequested;
        tallest = std::max(tallest, block->typeset->heightRequested);
    }
    for (const std::unique_ptr<Block> &block : blocks_) {
        CLVAnnoContainer &container = *block->container;
        // All containers get the same height, one more than the tallest block asked for.
        // placeBlocks takes that 1 off again when it lines up the baselines.
        const Size size{block->typeset->width, tallest + 1};
        if (container.containerSize() != size)
            container.setContainerSize(size);
        container.containerRect = Rect(container.containerRect.origin, size);
        block->sized = true;
    }
    position(annotation, host);
}

// Places the existing blocks again without looking at the text, so a changed text needs layOut
// instead. contourLayout ends here as well.
void AnnotationTextLayout::position(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    dropGlyphRuns();
    if (blocks_.empty())
        return;
    for (const std::unique_ptr<Block> &block : blocks_) {
        CLVAnnoContainer &container = *block->container;
        // A contour block copies the value measured with its shared typesetting; a box block is
        // measured here, from the font of its first character.
        if (!block->ownsTypesetting()) {
            container.decender = block->typeset->decender;
            continue;
        }
        container.decender = 0;
        if (block->storage().length() == 0)
            continue;
        const TextRunAttributes *attributes = annoAttributesAt(block->storage().attributedText(), 0);
        if (attributes && attributes->font)
            container.decender = -ExactFontMetrics(TextLayoutManager::layoutFont(*attributes->font)).descent();
    }
    placeBlocks(annotation, host);
    computeEnclosingRectangles(annotation, host);
}

// Walks the blocks in text order and carries the distance used so far, which annoPointOnCurve
// turns into a place on the path. Box text runs the same loop once.
void AnnotationTextLayout::placeBlocks(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    double deepest = 0;
    // The values are zero or negative, so the smallest is the deepest descent. Starting from 0
    // covers blocks without a font.
    for (const std::unique_ptr<Block> &block : blocks_)
        deepest = std::min(deepest, block->container->decender);
    const std::int32_t format = annotation.annotationFormat();
    const AnnotationPathMeasure measure(host.path);
    double running = 0;
    for (const std::unique_ptr<Block> &block : blocks_) {
        CLVAnnoContainer &container = *block->container;
        const Point q = annoPointOnCurve(annotation, measure, host.closed, container, running);
        // Must follow annoPointOnCurve, which has just stored this block's tangent in the
        // container.
        const double angle = annoBlockAngle(annotation, container);
        container.containerDegrees = -angle;
        double advance = 0;
        if (annoIsBoxLayout(annotation)) {
            const Rect used = block->manager().usedRectForTextContainer(container);
            double width = annotation.annotateWidth();
            Point origin = q;
            if (format == kAnnotationFormatDimension) {
                width = block->manager().boundingRectForGlyphRange({0, block->storage().length()}, container).width();
                origin = q - Point{width / 2, used.height() / 2};
            }
            container.containerRect = Rect(origin, {width, used.height()});
            advance = width;
        } else {
            const Size size = container.containerSize();
            advance = size.width;
            // Lowers shorter characters until the baselines agree. With a container height of 21,
            // a block asking for 15 with a descent of 3 beside a tallest of 20 with a descent of 5
            // gives (21 - 1 - 15) + (-5 + 3) = 3: its baseline at 12 comes down to 15, the same as
            // the tall one's.
            const double drop = (size.height - 1 - container.heightRequested) + (deepest - container.decender);
            // The direction in which the block's own height runs; with an angle of 0 it points
            // along +y.
            const double n = normalizeAngle(radiansFromDegrees(90 - angle));
            // The height shrinks by as much as the origin moves down, so the lower edges of the
            // blocks stay in line.
            container.containerRect = Rect(q + annoDirection(n) * drop, {size.width, size.height - drop});
        }
        // Widths of 8.4 and 6 with a spacing of 1 put the blocks at 0, 9.4 and 16.4, or at 0, -9.4
        // and -16.4 for the backwards formats.
        running += annoBackwards(format) ? -(advance + annotation.annotateSpacing()) : advance + annotation.annotateSpacing();
    }
}

// Rebuilds both rectangles from the blocks' present places, so it has to run after every
// placement. The order matters: blocks first, then the exact size, and the shadow last, since it
// widens what the others produced.
void AnnotationTextLayout::computeEnclosingRectangles(CLVAnnotation &annotation, const AnnotationHostPath &host)
{
    enclosing_ = kZeroRect;
    exact_ = kZeroRect;
    bool first = true;
    for (const std::unique_ptr<Block> &block : blocks_) {
        CLVAnnoContainer &container = *block->container;
        container.computeEnclosingRectangles();
        // The first block replaces the zero rectangle. Joining with it would stretch the bounds to
        // the drawing's origin.
        enclosing_ = first ? container.enclosingRect : unionRectWithLines(enclosing_, container.enclosingRect);
        // While selected, shifted text shows a line back to the path, so small squares round both
        // of its tag points are included. The first block alone carries that line.
        if (first && host.selected && std::fabs(annotation.annotateShift()) > kAnnoShiftTolerance &&
            annotation.annotationFormat() != kAnnotationFormatDimension) {
            enclosing_ = unionRectWithLines(enclosing_, Rect(container.containerTagPoint - Point{1, 1}, {2, 2}));
            enclosing_ = unionRectWithLines(enclosing_, Rect(container.pathTagPoint - Point{1, 1}, {2, 2}));
        }
        first = false;
    }
    if (blocks_.size() == 1) {
        Block &block = *blocks_.front();
        const Rect glyphs = block.manager().boundingRectForGlyphRange({0, block.storage().length()}, block.typesetContainer());
        // The size of the glyphs before any turn, set at the corner of the turned bounds. It
        // applies to box text; a single contour character is put back to zero just below.
        exact_ = Rect(enclosing_.origin, glyphs.size);
        if (!annoIsBoxLayout(annotation))
            exact_ = kZeroRect;
    }
    if (annotation.shadowIsOn()) {
        const CLVShadow &shadow = *annotation.annotationShadow();
        if (shadow.shadowMethod() == ShadowMethod::Vector) {
            // Each block's shadow in its own turned frame, with room for stroked glyphs.
            for (const std::unique_ptr<Block> &block : blocks_) {
                ShadowBlock shadowed(*this, *block);
                const Rect covered = boundsRectForTextContainer(shadow, shadowed, shadowed);
                if (!covered.isEmpty())
                    enclosing_ = unionRectWithLines(enclosing_, rectInset(covered, -2, -2));
            }
        } else {
            const Point shift = shadow.shadowShift();
            const double blur = shadow.shadowBlurRadius();
            // The shifted copy grows by the blur on each side before it is joined. Bounds from (0,
            // 0) to (100, 20) with a shift of (3, 3) and a blur of 5 become (-2, -2) to (108, 28).
            enclosing_ = unionRectWithLines(enclosing_, rectInset(rectOffset(enclosing_, shift.x, shift.y), -blur, -blur));
        }
    }
    // Set last, when enclosing_ and exact_ are final.
    annotation.setBoundsValid(true);
}

// Shifts all stored places by one vector and typesets nothing. Anything new that keeps drawing
// coordinates must be moved here too.
void AnnotationTextLayout::move(Point vector)
{
    for (const std::unique_ptr<Block> &block : blocks_)
        block->container->moveContainer(vector);
    // The kept runs move with the text: their glyphs are placed by the containers just moved.
    runBounds_.origin = runBounds_.origin + vector;
    if (silhouette_)
        for (QPainterPath &glyph : *silhouette_)
            glyph.translate(vector.x, vector.y);
    // The origin gets the same vector as runBounds_, so the two still compare equal and a move by
    // whole pixels keeps the picture. At a scale of 2, moving by 0.5 is one pixel and the picture
    // stays good; moving by 0.25 changes the pixel fraction, and paintGlyphRuns drops it.
    if (picture_)
        picture_->documentOrigin = picture_->documentOrigin + vector;
    if (unpicturedPlace_)
        unpicturedPlace_->documentOrigin = unpicturedPlace_->documentOrigin + vector;
    enclosing_.origin = enclosing_.origin + vector;
    exact_.origin = exact_.origin + vector;
}

std::optional<Point> AnnotationTextLayout::firstPathPoint() const
{
    if (blocks_.empty())
        return std::nullopt;
    return blocks_.front()->container->pathTagPoint;
}

// Measured from the block's point on the path, not from the shifted text, by the container's width
// in the direction it is turned.
std::optional<Point> AnnotationTextLayout::lastBlockEnd() const
{
    if (blocks_.empty())
        return std::nullopt;
    const CLVAnnoContainer &last = *blocks_.back()->container;
    const double theta = radiansFromDegrees(last.containerDegrees);
    return last.pathTagPoint + annoDirection(theta) * last.containerSize().width;
}

// globalLocation is the index of the block's first character in the whole text, because highlights
// are counted over all blocks. Everything is drawn in the block's turned frame.
void AnnotationTextLayout::drawBlockUnderlay(CLVAnnotation &annotation, Block &block, Index globalLocation,
                                             GraphicsContext &context, const std::optional<GraphicsColor> &selectionFill)
{
    const std::optional<CLVRangeArray> &ranges = annotation.highlightRanges();
    const bool highlighted = ranges && ranges->count() > 0;
    if (!selectionFill && !highlighted)
        return;
    CLVAnnoContainer &container = *block.container;
    context.saveGraphicsState();
    context.concatTransform(annoContainerTransform(container));
    if (selectionFill) {
        context.setFillColor(*selectionFill);
        context.fillRect(Rect(kZeroPoint, container.containerRect.size));
    }
    if (highlighted) {
        for (const CLVHighlightRange &range : ranges->rangeArray()) {
            // The highlight is cut to this block and then counted from its start: one of 5
            // characters from 3, met by a one-character block at 5, gives 5 to 6 and so the local
            // range 0 with length 1.
            const Index from = std::max(range.range.location, globalLocation);
            const Index to = std::min(range.range.location + range.range.length, globalLocation + block.storage().length());
            if (to <= from)
                continue;
            context.setFillColor(range.highlightColor ? graphicsColorFromColor(*range.highlightColor) : kAnnoHighlightColor);
            for (const Rect &rect : block.manager().rectsForCharacterRange({from - globalLocation, to - from}, block.typesetContainer()))
                context.fillRect(rect);
        }
    }
    context.restoreGraphicsState();
}

// Two containers are at work: the glyphs are laid out in the typesetting's container, while the
// place and turn come from the block's own. For a box block they are the same object.
void AnnotationTextLayout::drawBlockGlyphs(Block &block, GraphicsContext &context)
{
    CLVAnnoContainer &laid = block.typesetContainer();
    const CLVRange glyphs = laid.glyphRangeForTextContainer(block.manager());
    context.saveGraphicsState();
    context.concatTransform(annoContainerTransform(*block.container));
    block.manager().drawGlyphsForGlyphRange(context, glyphs, laid, kZeroPoint);
    context.restoreGraphicsState();
}

// Returns true only when cachedGlyph is set, so callers may dereference it at once. Text of more
// than one character is never cached.
bool AnnotationTextLayout::cacheBlockGlyph(Block &block)
{
    CLVAnnoContainer &container = *block.container;
    if (!container.canCache || block.storage().length() != 1)
        return false;
    if (container.cachedGlyph)
        return true;
    // The glyph is made once for its typesetting, which every block of the character shares.
    Typeset &typeset = *block.typeset;
    if (!typeset.glyphTried) {
        // Marked as tried and refused before the work starts, so a failed attempt is remembered
        // for all blocks that share the typesetting. Success overturns it below.
        typeset.glyphTried = true;
        typeset.canCache = false;
        const TextRunAttributes *attributes = annoAttributesAt(typeset.storage->attributedText(), 0);
        const CLVRange glyphs = typeset.container->glyphRangeForTextContainer(*typeset.manager);
        BezierPath outline;
        if (glyphs.location == 0 && glyphs.length == 1 && !annoGlyphCacheRefused(attributes))
            outline = annoGlyphOutline(*typeset.manager, *typeset.storage, 0);
        // A space has no outline and needs none; any other glyph without one (a bitmap glyph) is
        // left to the layout manager, which can draw it.
        if (glyphs.location == 0 && glyphs.length == 1 && !annoGlyphCacheRefused(attributes) &&
            (!outline.isEmpty() || typeset.storage->string().front().isSpace())) {
            auto cache = std::make_shared<CLVAnnoContainer::GlyphCache>();
            cache->painted = outline.toQPainterPath();
            // With the winding rule, overlapping strokes of one glyph stay solid instead of
            // leaving holes where they cross.
            cache->painted.setFillRule(Qt::WindingFill);
            cache->outline = std::move(outline);
            annoStyleFor(attributes, cache->fill, cache->stroke, cache->lineWidth);
            typeset.glyph = std::move(cache);
            typeset.canCache = true;
        }
    }
    if (!typeset.canCache) {
        // Noted in the block as well, so later calls stop at the first test.
        container.canCache = false;
        return false;
    }
    container.cachedGlyph = typeset.glyph;
    return true;
}

void AnnotationTextLayout::makeGlyphRuns()
{
    // Set even when no glyph follows, so that draw does not start over each time for text made
    // only of spaces.
    runs_.emplace();
    managerDrawnBlocks_.clear();
    runBounds_ = kZeroRect;
    bool first = true;
    std::vector<GlyphRun> &runs = *runs_;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        Block &block = *blocks_[i];
        if (!cacheBlockGlyph(block)) {
            // Recorded by index; draw has the layout manager paint these blocks after the runs.
            managerDrawnBlocks_.push_back(i);
            continue;
        }
        const CLVAnnoContainer::GlyphCache &cache = *block.container->cachedGlyph;
        if (cache.outline.isEmpty())
            continue;
        // Glyphs are grouped by style, not by neighbourhood: red, black and red letters give two
        // runs. Painting order therefore follows the first appearance of each style rather than
        // the text.
        auto run = std::find_if(runs.begin(), runs.end(), [&](const GlyphRun &r) {
            return r.fill == cache.fill && r.stroke == cache.stroke && r.lineWidth == cache.lineWidth;
        });
        if (run == runs.end()) {
            runs.push_back({{}, cache.fill, cache.stroke, cache.lineWidth});
            run = runs.end() - 1;
        }
        // Qt lets copies of a path share their data, so many equal letters cost little. The
        // container is held by pointer, and so the glyph follows move without being touched.
        PlacedGlyph placed{cache.painted, block.container};
        const QTransform place = toQTransform(annoContainerTransform(*block.container));
        // Half the line width covers the stroke outside the outline, and 1 more leaves room at the
        // edge: a stroke 4 wide reaches 3. The control points enclose the curve, so their
        // rectangle is large enough.
        const double reach = cache.stroke ? cache.lineWidth / 2 + 1 : 1;
        const Rect glyphBounds = rectInset(fromQRectF(place.mapRect(cache.painted.controlPointRect())), -reach, -reach);
        runBounds_ = first ? glyphBounds : unionRectWithLines(runBounds_, glyphBounds);
        first = false;
        run->glyphs.push_back(std::move(placed));
    }
    // Kept while the text stays where it is: no spare room for every drawing of the program.
    for (GlyphRun &run : runs)
        run.glyphs.shrink_to_fit();
    managerDrawnBlocks_.shrink_to_fit();
}

// Made at the first request and then kept. These paths are already in drawing coordinates, unlike
// the runs, so move has to shift each of them.
const std::vector<QPainterPath> &AnnotationTextLayout::silhouette()
{
    if (!silhouette_) {
        silhouette_.emplace();
        for (const std::unique_ptr<Block> &block : blocks_) {
            const QTransform place = toQTransform(annoContainerTransform(*block->container));
            for (Index i = 0; i < block->storage().length(); ++i) {
                const BezierPath outline = annoGlyphOutline(block->manager(), block->storage(), i);
                if (outline.isEmpty())
                    continue;
                QPainterPath placed = place.map(outline.toQPainterPath());
                placed.setFillRule(Qt::WindingFill);
                silhouette_->push_back(std::move(placed));
            }
        }
    }
    return *silhouette_;
}

namespace {

// The bytes all annotations' run pictures hold together, and the most they may.
std::atomic<std::size_t> gAnnoRunPictureBytes{0};
// 64 MiB. The largest single picture, 1,048,576 pixels of four bytes, takes 4 MiB, so sixteen of
// those fill the budget.
constexpr std::size_t kAnnoRunPictureBudget = std::size_t(64) << 20;
// A single picture larger than this (in pixels) is not kept: at a high zoom the glyphs are
// filled each time.
constexpr double kAnnoRunPictureMaxPixels = 1 << 20;
// Fractions of a pixel closer than this count as the same place.
constexpr double kAnnoPixelFractionTolerance = 1.0 / 256;

void annoFillGlyphs(QPainter &painter, const std::vector<QPainterPath> &glyphs, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QPainterPath &glyph : glyphs)
        painter.drawPath(glyph);
}

// Each glyph's shared outline under its own place, then the painter's transform.
void annoFillPlacedGlyphs(QPainter &painter, const std::vector<AnnotationTextLayout::PlacedGlyph> &glyphs, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QTransform base = painter.transform();
    for (const AnnotationTextLayout::PlacedGlyph &glyph : glyphs) {
        painter.setTransform(toQTransform(annoContainerTransform(*glyph.container)) * base);
        painter.drawPath(glyph.outline);
    }
    // The next run reads the painter's transform as its base, so it must be put back as it was
    // found.
    painter.setTransform(base);
}

Rect annoGlyphsBounds(const std::vector<QPainterPath> &glyphs)
{
    // Starts as a null rectangle, which adds nothing when joined with the first glyph's bounds.
    QRectF bounds;
    for (const QPainterPath &glyph : glyphs)
        bounds = bounds.united(glyph.controlPointRect());
    return rectInset(fromQRectF(bounds), -1, -1);
}

} // namespace

AnnotationTextLayout::RunPicture::~RunPicture()
{
    // Gives back what was added when the picture was made. Both sides ask the image for its size,
    // so the image must not be exchanged while the picture lives.
    gAnnoRunPictureBytes -= std::size_t(image.sizeInBytes());
}

// Needs runs_ to be filled, which draw sees to. Stroked runs are painted at once, while plain
// filled ones are collected so that they can go through one picture, which means they come after
// the stroked ones.
void AnnotationTextLayout::paintGlyphRuns(GraphicsContext &context)
{
    std::vector<const GlyphRun *> filled;
    for (const GlyphRun &run : *runs_) {
        if (run.stroke) {
            // Stroked text keeps the context's own strokes, whose joins and caps the paths use.
            BezierPath settings;
            // An empty path that serves only to carry the line width.
            settings.setLineWidth(run.lineWidth);
            context.setStrokeColor(*run.stroke);
            if (run.fill)
                context.setFillColor(*run.fill);
            for (const PlacedGlyph &glyph : run.glyphs) {
                const QPainterPath placed = toQTransform(annoContainerTransform(*glyph.container)).map(glyph.outline);
                if (run.fill)
                    context.fillAndStrokeOutline(placed, settings);
                else
                    context.strokeOutline(placed, settings);
            }
        } else if (run.fill) {
            filled.push_back(&run);
        }
    }
    if (filled.empty())
        return;
    // Used both on the drawing's own painter and on the picture's, so the two show the same
    // glyphs.
    const auto fillRuns = [&filled](QPainter &painter) {
        for (const GlyphRun *run : filled)
            annoFillPlacedGlyphs(painter, run->glyphs, toQColor(*run->fill));
    };
    // A shadow is cast from what the drawing paints, so it gets the glyphs themselves.
    const bool mayUsePicture = !context.shadow();
    context.drawWithPainter(runBounds_, [&](QPainter &painter) {
        const QTransform device = painter.transform();
        // A finished picture can stand in for the glyphs only under a shift and a positive scale.
        // Turned or mirrored drawing, and painters that do not paint raster pixels, get the
        // outlines.
        const bool scaledOnly = device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
        if (!mayUsePicture || !scaledOnly || !paintsRasterPixels(painter)) {
            fillRuns(painter);
            return;
        }
        const Rect &r = runBounds_;
        const double left = r.minX() * device.m11() + device.dx();
        const double top = r.minY() * device.m22() + device.dy();
        // The place is split into whole pixels and a rest: 10.3 becomes 10 and 0.3. The rest is
        // drawn into the picture and the whole part says where to put it, so edges are smoothed as
        // if the glyphs were filled directly.
        const Point whole{std::floor(left), std::floor(top)};
        const Point fraction{left - whole.x, top - whole.y};
        const auto matches = [&](const RunPicture &picture) {
            return picture.scaleX == device.m11() && picture.scaleY == device.m22() &&
                   picture.documentOrigin == r.origin &&
                   std::fabs(picture.pixelFraction.x - fraction.x) < kAnnoPixelFractionTolerance &&
                   std::fabs(picture.pixelFraction.y - fraction.y) < kAnnoPixelFractionTolerance;
        };
        if (!picture_ || !matches(*picture_)) {
            // Dropped before the new one is weighed, so that its bytes no longer count against the
            // budget.
            picture_.reset();
            const PicturePlace place{r.origin, device.m11(), device.m22(), fraction};
            // The first paint at a scale and place only remembers it; a picture is made at the
            // second. Views passed through once, as while zooming, therefore make none.
            const bool secondPaint = unpicturedPlace_ && unpicturedPlace_->scaleX == place.scaleX &&
                                     unpicturedPlace_->scaleY == place.scaleY &&
                                     unpicturedPlace_->documentOrigin == place.documentOrigin &&
                                     std::fabs(unpicturedPlace_->pixelFraction.x - fraction.x) < kAnnoPixelFractionTolerance &&
                                     std::fabs(unpicturedPlace_->pixelFraction.y - fraction.y) < kAnnoPixelFractionTolerance;
            if (!secondPaint) {
                unpicturedPlace_ = place;
                fillRuns(painter);
                return;
            }
            unpicturedPlace_.reset();
            // Rounded up with the pixel rest included, plus one pixel to spare: 50.2 wide at a
            // scale of 2 with a rest of 0.3 is 100.7, which gives 102.
            const double width = std::ceil(r.width() * device.m11() + fraction.x) + 1;
            const double height = std::ceil(r.height() * device.m22() + fraction.y) + 1;
            const std::size_t bytes = std::size_t(width * height * 4);
            // When refused, the remembered place is already cleared, so the next paint notes it
            // anew and the one after that tries again.
            if (width * height > kAnnoRunPictureMaxPixels || gAnnoRunPictureBytes + bytes > kAnnoRunPictureBudget) {
                fillRuns(painter);
                return;
            }
            auto picture = std::make_unique<RunPicture>();
            picture->image = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
            picture->image.fill(Qt::transparent);
            gAnnoRunPictureBytes += std::size_t(picture->image.sizeInBytes());
            {
                // The inner block ends this painter before the image is stored and drawn.
                QPainter offscreen(&picture->image);
                offscreen.setRenderHints(painter.renderHints());
                // Takes the corner of runBounds_ to the pixel rest, so the text starts inside the
                // picture's first pixel.
                offscreen.setTransform(QTransform(device.m11(), 0, 0, device.m22(), fraction.x - r.minX() * device.m11(),
                                                  fraction.y - r.minY() * device.m22()));
                fillRuns(offscreen);
            }
            picture->documentOrigin = r.origin;
            picture->scaleX = device.m11();
            picture->scaleY = device.m22();
            picture->pixelFraction = fraction;
            picture_ = std::move(picture);
        }
        // The picture is already in device pixels. Without the reset it would be scaled and
        // shifted a second time.
        painter.resetTransform();
        painter.drawImage(QPointF(whole.x, whole.y), picture_->image);
    });
}

// Paints from back to front: hook-up line, shadow, underlays, glyphs. It expects layOut to have
// run, and with no blocks it draws nothing.
void AnnotationTextLayout::draw(CLVAnnotation &annotation, const AnnotationHostPath &host, GraphicsContext &context,
                                const AnnotationDrawingFacts &facts)
{
    if (blocks_.empty())
        return;
    const bool onScreen = facts.screen && facts.adornments && host.selected;
    // The hook-up line from the path to shifted text, and the handle at the path point.
    if (onScreen) {
        const CLVAnnoContainer &first = *blocks_.front()->container;
        if (std::fabs(annotation.annotateShift()) > kAnnoShiftTolerance) {
            BezierPath hookup;
            hookup.moveTo(first.pathTagPoint);
            hookup.lineTo(first.containerTagPoint);
            // The line of dimension text stops at the shifted point, since its block is centred
            // there; for other formats it goes on to the block's corner.
            if (annotation.annotationFormat() != kAnnotationFormatDimension)
                hookup.lineTo(first.containerRect.origin);
            hookup.setLineWidth(facts.handleHalfWidth / 2);
            hookup.setLineCapStyle(LineCap::Butt);
            context.setStrokeColor(
                annoThemeColor(facts.theme, kThemeAnnotationHookupColor, "CLV_Annotation_Hookup", kAnnoHookupColor, facts.windowIsMain));
            context.strokePath(hookup);
        }
        // A square round the path point, 6 wide for a half width of 3. It is updated only while
        // selected text is drawn on screen, with or without a shift.
        annotation.setHookupHandleRect(Rect(first.pathTagPoint - Point{facts.handleHalfWidth, facts.handleHalfWidth},
                                            {2 * facts.handleHalfWidth, 2 * facts.handleHalfWidth}));
    }
    const bool shadowOnly = annotation.annotationShowMode() == kAnnotationShowShadowOnly;
    if (facts.shadow) {
        const CLVShadow &shadow = *facts.shadow;
        if (shadow.shadowMethod() == ShadowMethod::Vector) {
            // Every block's glyphs again in the shadow's colour, placed by the shadow's transform
            // in the block's own turned frame.
            const GraphicsContextScope current(context);
            for (const std::unique_ptr<Block> &block : blocks_) {
                ShadowBlock shadowed(*this, *block);
                applyShadowToTextStorage(shadow, shadowed, shadowed);
            }
        } else if (shadowOnly) {
            // A bitmap shadow is cast by the drawing it goes with, blurred; shown alone, it is
            // cast by the glyphs without the glyphs themselves.
            const Point shift = shadow.shadowShift();
            const GraphicsColor color =
                graphicsColorFromColor(shadow.shadowColor().value_or(CLVShadow::defaultShadowColor()));
            const std::vector<QPainterPath> &glyphs = silhouette();
            context.saveGraphicsState();
            context.setShadow(GraphicsShadow{Size{shift.x, shift.y}, shadow.shadowBlurRadius(), color});
            context.drawShadowOnly(annoGlyphsBounds(glyphs),
                                   [&](QPainter &painter) { annoFillGlyphs(painter, glyphs, Qt::black); });
            context.restoreGraphicsState();
        }
        // Otherwise the bitmap shadow lives in the text's own shadow attributes and is cast as
        // the glyphs are drawn.
    }
    if (shadowOnly)
        return;
    std::optional<GraphicsColor> selectionFill;
    if (onScreen && annotation.annotationFormat() != kAnnotationFormatDimension)
        selectionFill = annoThemeColor(facts.theme, kThemeAnnotationSelectionColor, "CLV_Annotation_Selection", kAnnoSelectionFillColor,
                                       facts.windowIsMain);
    Index global = 0;
    // All underlays come before the first glyph. Drawn block by block with the glyphs, a later
    // background could cover the edge of the letter before it.
    for (const std::unique_ptr<Block> &block : blocks_) {
        drawBlockUnderlay(annotation, *block, global, context, selectionFill);
        global += block->storage().length();
    }
    if (annoIsBoxLayout(annotation)) {
        for (const std::unique_ptr<Block> &block : blocks_)
            drawBlockGlyphs(*block, context);
        return;
    }
    // The runs last from one drawing to the next until dropGlyphRuns discards them.
    if (!runs_)
        makeGlyphRuns();
    paintGlyphRuns(context);
    for (std::size_t i : managerDrawnBlocks_)
        drawBlockGlyphs(*blocks_[i], context);
}

// Gives each visible glyph as a path in drawing coordinates with its style, for turning the text
// into shapes. It leaves the glyph cache aside and works for box and contour text alike.
std::vector<AnnotationLayout::GlyphOutline> AnnotationTextLayout::glyphOutlines(CLVAnnotation &annotation)
{
    (void)annotation;
    std::vector<GlyphOutline> outlines;
    Index global = 0;
    for (const std::unique_ptr<Block> &block : blocks_) {
        CLVAnnoContainer &container = *block->container;
        const CLVRange glyphs = block->typesetContainer().glyphRangeForTextContainer(block->manager());
        // A turn below a tenth of a degree is left out, so text at 0.05 degrees converts to
        // upright outlines. Its position is kept.
        const bool turned = std::fabs(container.containerDegrees) >= kAnnoConversionTurnTolerance;
        const AffineTransform place = annoContainerTransform(container, turned);
        for (Index g = glyphs.location; g < glyphs.location + glyphs.length; ++g) {
            BezierPath outline = annoGlyphOutline(block->manager(), block->storage(), g);
            // Leaves out spaces and other glyphs without a real outline. They still count in
            // characterIndex.
            if (outline.elementCount() < 2)
                continue;
            const TextRunAttributes *attributes = annoAttributesAt(block->storage().attributedText(), g);
            std::optional<GraphicsColor> fill, stroke;
            double lineWidth = 0;
            annoStyleFor(attributes, fill, stroke, lineWidth);
            GlyphOutline glyph;
            glyph.path = place.transformPath(outline);
            glyph.filled = fill.has_value();
            glyph.stroked = stroke.has_value();
            glyph.lineWidth = lineWidth;
            glyph.characterIndex = global + g;
            const Color fore = attributes && attributes->foreColor ? *attributes->foreColor : Color::gray(0);
            if (glyph.filled)
                glyph.fillColor = fore;
            // attributes cannot be null here, because annoStyleFor sets a stroke only when they
            // carry a stroke width.
            if (glyph.stroked)
                glyph.strokeColor = attributes->strokeColor.value_or(fore);
            outlines.push_back(std::move(glyph));
        }
        global += block->storage().length();
    }
    return outlines;
}

// One entry for each block: the characters of contour text, or a single entry for a whole box.
std::vector<SvgAnnotationCharacter> AnnotationTextLayout::characters()
{
    std::vector<SvgAnnotationCharacter> answer;
    for (const std::unique_ptr<Block> &block : blocks_)
        answer.push_back({block->container->containerRect, block->container->containerDegrees});
    return answer;
}

// Answers only for a single block. The rectangles and baselines are moved to the container's
// origin but not turned, so the caller has to apply containerDegrees itself.
std::vector<SvgAnnotationLine> AnnotationTextLayout::lines()
{
    std::vector<SvgAnnotationLine> answer;
    if (blocks_.size() != 1)
        return answer;
    Block &block = *blocks_.front();
    const Point origin = block.container->containerRect.origin;
    for (const LineFragment &fragment : block.manager().lineFragments()) {
        SvgAnnotationLine line;
        line.range = fragment.characterRange;
        line.rect = rectOffset(fragment.usedRect, origin.x, origin.y);
        line.baselineStart = origin + Point{fragment.usedRect.minX(), fragment.baseline};
        answer.push_back(line);
    }
    return answer;
}

// Speaks for the first block only, which in contour text is the first character.
Rect AnnotationTextLayout::containerRect() const
{
    return blocks_.empty() ? kZeroRect : blocks_.front()->container->containerRect;
}

double AnnotationTextLayout::containerDegrees() const
{
    return blocks_.empty() ? 0 : blocks_.front()->container->containerDegrees;
}

std::vector<AttributedText> AnnotationTextLayout::storeTexts() const
{
    std::vector<AttributedText> answer;
    for (const std::unique_ptr<Block> &block : blocks_)
        answer.push_back(block->text());
    return answer;
}

double AnnotationTextLayout::firstPathTangentDegrees() const
{
    return blocks_.empty() ? 0 : blocks_.front()->container->pathTangentDegrees;
}

// Typesets into a scratch object, so the annotation's own blocks stay as they are. The point is in
// the container's coordinates, before any place or turn on the path.
std::optional<Point> AnnotationTextLayout::firstGlyphLocationForWidth(const AttributedText &text, double width)
{
    if (text.text.isEmpty())
        return std::nullopt;
    Typeset scratch(text);
    scratch.container->setContainerSize({width, kAnnoInitialContainerExtent});
    return scratch.manager->locationForGlyphAtIndex(0);
}

std::optional<QFont> AnnotationTextLayout::copiedFont() const
{
    return copiedTextFont();
}

// The copied font is not held by this layout, so one copied from an annotation can be picked up
// through another.
void AnnotationTextLayout::copyFont(const QFont &font)
{
    setCopiedTextFont(font);
}

std::optional<QFont> AnnotationTextLayout::fontOfOtherWeight(const QFont &font, bool heavier) const
{
    return convertWeightOfFont(font, heavier);
}

} // namespace velloran
