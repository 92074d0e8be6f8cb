// Text laid along a path: where the blocks sit for each format, the straight extensions and the
// wrap, baselines of mixed sizes, dragging the text along its path, and the drawing of the laid
// glyphs (cache, strokes, highlights, vector and blurred shadows, shadow only) and their
// conversion to outlines.
#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathTextDrop.h"
#include "platform/GraphicsContext.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/layout/TextLayoutManager.h"

#include "support/FakeUserInterfaceTheme.h"
#include "support/FakeViewHost.h"
#include "support/TestFonts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// The tests hang an annotation on a path, have it laid out into blocks, and check the blocks'
// containers, the pixels of a drawing or the glyph outlines. AnnoLaidPath joins path, annotation
// and layout; its constructor lays nothing out, so a test can set position, shift, shadow or
// highlights first and then call layOut() or block(). Drawings go to a white image whose pixels
// are counted by colour or compared with a second drawing, so no reference pictures are needed.
// Path coordinates serve directly as pixel positions when the zoom is 1.
std::shared_ptr<const TextRunAttributes> annoFontAttributes(double size, double strokeWidth = 0, std::int64_t underline = 0)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    attributes->strokeWidth = strokeWidth;
    attributes->underline = underline;
    return attributes;
}

AttributedText annoTextIn(const QString &text, double size = 12)
{
    return {text, {{0, text.size(), annoFontAttributes(size)}}};
}

// The path owns the annotation and the plain pointer only borrows it, so it is good for as long as
// the path keeps this annotation.
struct AnnoLaidPath {
    std::shared_ptr<CLVBezier> path = std::make_shared<CLVBezier>();
    CLVAnnotation *annotation = nullptr;

    AnnoLaidPath(const BezierPath &geometry, const AttributedText &text, std::int32_t format)
    {
        // The text layout is installed before the annotation is made; layOut() and block() cast
        // the annotation's layout to AnnotationTextLayout without a check and rely on it.
        installAnnotationTextLayout();
        path->setBezPath(geometry);
        auto made = std::make_unique<CLVAnnotation>();
        made->setAnnotateText(text);
        made->setAnnotationShowMode(kAnnotationShowShow);
        made->setAnnotationFormat(format);
        // The pointer is taken before the move, which leaves `made` empty.
        annotation = made.get();
        path->setAnnotation(std::move(made));
    }
    // Builds again on every call, unlike block(), so it is the one to use after a change to an
    // annotation that is already laid out.
    AnnotationTextLayout &layOut()
    {
        annotation->buildAnnotationForPath(*path, nullptr);
        return *static_cast<AnnotationTextLayout *>(annotation->annotationLayout());
    }
    // A block of the current layout, laid out first when nothing is.
    const CLVAnnoContainer &block(Index i)
    {
        auto *layout = static_cast<AnnotationTextLayout *>(annotation->annotationLayout());
        if (!layout->hasStores())
            layout = &layOut();
        // at() throws for an index past the last block, so a layout with too few blocks fails the
        // test instead of reading beyond the vector.
        return *layout->blocks().at(std::size_t(i))->container;
    }
};

BezierPath annoLine(Point a, Point b)
{
    BezierPath path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

BezierPath annoSquare(double side)
{
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({side, 0});
    path.lineTo({side, side});
    path.lineTo({0, side});
    path.closePath();
    return path;
}

// The position is a percentage of the path's length: 50 on a line of 200 puts the box's corner at
// x = 100. Slide adds along the path (10 gives 110) and shift adds across it (5 gives y = 5).
TEST(AnnotationLayout, boxFormatsSitAtThePositionMovedBySlideAndShift)
{
    struct Row {
        const char *name;
        std::int32_t format;
        double slide, shift;
        Point corner;
    };
    for (const Row &row : {Row{"plain", kAnnotationFormatTextBox, 0, 0, {100, 0}},
                           Row{"slide", kAnnotationFormatTextBox, 10, 0, {110, 0}},
                           Row{"shift", kAnnotationFormatTextBox, 0, 5, {100, 5}},
                           Row{"along slides too", kAnnotationFormatAlong, 10, 0, {110, 0}}}) {
        SCOPED_TRACE(row.name);
        AnnoLaidPath fixture(annoLine({0, 0}, {200, 0}), annoTextIn(QStringLiteral("Box")), row.format);
        fixture.annotation->setAnnotatePosition(50);
        fixture.annotation->setAnnotateSlide(row.slide);
        fixture.annotation->setAnnotateShift(row.shift);
        const CLVAnnoContainer &box = fixture.block(0);
        EXPECT_NEAR(box.containerRect.minX(), row.corner.x, 1e-9);
        EXPECT_NEAR(box.containerRect.minY(), row.corner.y, 1e-9);
        // No width is set in this test, so 100 is the width an annotation starts with.
        EXPECT_EQ(box.containerRect.width(), 100);
    }
}

TEST(AnnotationLayout, dimensionTextIsCentredAtItsOwnWidth)
{
    AnnoLaidPath fixture(annoLine({0, 0}, {200, 0}), annoTextIn(QStringLiteral("12.5 mm")), kAnnotationFormatDimension);
    fixture.annotation->setAnnotatePosition(50);
    // A width of 300 is asked for and must be ignored: the box stays narrower than that and is
    // centred on the middle of the line, at (100, 0).
    fixture.annotation->setAnnotateWidth(300);
    const Rect box = fixture.block(0).containerRect;
    EXPECT_NEAR(box.midX(), 100, 1e-9);
    EXPECT_NEAR(box.midY(), 0, 1e-9);
    // The lower bound keeps an empty box, which would be centred just as well, from passing.
    EXPECT_GT(box.width(), 10);
    EXPECT_LT(box.width(), 300);
}

TEST(AnnotationLayout, contourTextRunsOffAnOpenPathStraightAndWrapsOnAClosedOne)
{
    // Contour text gets one block per character, hence eight. At 12 points eight M's are far
    // longer than the line of 20, so the last one has to lie on the line's straight extension.
    AnnoLaidPath open(annoLine({0, 0}, {20, 0}), annoTextIn(QStringLiteral("MMMMMMMM")), kAnnotationFormatContour);
    AnnotationTextLayout &laid = open.layOut();
    ASSERT_EQ(laid.blocks().size(), 8u);
    const CLVAnnoContainer &last = *laid.blocks().back()->container;
    EXPECT_GT(last.pathTagPoint.x, 20);
    EXPECT_NEAR(last.pathTagPoint.y, 0, 1e-9);

    AnnoLaidPath closed(annoSquare(50), annoTextIn(QStringLiteral("MMMMMMMM")), kAnnotationFormatContour);
    // The square's outline is 200 long, so 95 percent starts the text at 190, at (0, 10) on the
    // last side, 10 short of the closing corner. The third M is then already past the corner.
    closed.annotation->setAnnotatePosition(95);
    for (const std::unique_ptr<AnnotationTextLayout::Block> &block : closed.layOut().blocks()) {
        const Point p = block->container->pathTagPoint;
        // Every glyph stays on the square: on one of its sides.
        const bool onSide = std::fabs(p.x) < 1e-6 || std::fabs(p.y) < 1e-6 || std::fabs(p.x - 50) < 1e-6 ||
                            std::fabs(p.y - 50) < 1e-6;
        EXPECT_TRUE(onSide) << p.x << "," << p.y;
    }
    // Past the end the text goes on along the first side.
    EXPECT_GT(closed.block(2).pathTagPoint.x, 0);
    EXPECT_NEAR(closed.block(2).pathTagPoint.y, 0, 1e-6);
}

// Both points are (5, 7), so there is no length to take a percentage of and no direction to take a
// tangent from. The layout must fall back to the point itself and an angle of 0, and no division
// by the zero length may leave a NaN or an infinity in the rectangle.
TEST(AnnotationLayout, aPathOfNoLengthPutsTheTextAtItsFirstPoint)
{
    for (bool closedPath : {false, true}) {
        BezierPath degenerate = annoLine({5, 7}, {5, 7});
        if (closedPath)
            degenerate.closePath();
        AnnoLaidPath fixture(degenerate, annoTextIn(QStringLiteral("abc")), kAnnotationFormatContour);
        for (const std::unique_ptr<AnnotationTextLayout::Block> &block : fixture.layOut().blocks()) {
            EXPECT_EQ(block->container->pathTagPoint, (Point{5, 7}));
            EXPECT_EQ(block->container->pathTangentDegrees, 0);
            EXPECT_TRUE(std::isfinite(block->container->containerRect.minX()));
        }
    }
}

// The four formats combine two independent traits, walking backwards and turning the glyphs by 180
// degrees, and each row is one combination. Starting halfway along the line leaves room on both
// sides.
TEST(AnnotationLayout, backwardFormatsWalkBackAndTurnedFormatsTurnHalfATurn)
{
    struct Row {
        std::int32_t format;
        bool backwards;
        double turn;
    };
    for (const Row &row : {Row{kAnnotationFormatContour, false, 0}, Row{kAnnotationFormatMirror, true, 0},
                           Row{kAnnotationFormatFlipped, false, 180}, Row{kAnnotationFormatReverse, true, 180}}) {
        SCOPED_TRACE(CLVAnnotation::annotationFormatName(row.format).toStdString());
        AnnoLaidPath fixture(annoLine({0, 0}, {200, 0}), annoTextIn(QStringLiteral("abc")), row.format);
        fixture.annotation->setAnnotatePosition(50);
        const CLVAnnoContainer &first = fixture.block(0);
        const CLVAnnoContainer &second = fixture.block(1);
        EXPECT_EQ(second.pathTagPoint.x < first.pathTagPoint.x, row.backwards);
        // Folds the angle so that its sign and full turns don't matter: -180 becomes 180 + 360 =
        // 540 and then 180, while 360 becomes 720 and then 0.
        EXPECT_NEAR(std::fmod(std::fabs(first.containerDegrees) + 360, 360), row.turn, 1e-9);
    }
}

TEST(AnnotationLayout, glyphsOfMixedSizesShareOneBaseline)
{
    // The first character is set at 30 points and the two after it at 10.
    AttributedText mixed{QStringLiteral("Aaa"), {{0, 1, annoFontAttributes(30)}, {1, 2, annoFontAttributes(10)}}};
    AnnoLaidPath fixture(annoLine({0, 0}, {200, 0}), mixed, kAnnotationFormatContour);
    AnnotationTextLayout &laid = fixture.layOut();
    std::vector<double> baselines;
    for (const std::unique_ptr<AnnotationTextLayout::Block> &block : laid.blocks()) {
        const CLVAnnoContainer &c = *block->container;
        // The descender is a negative number and y grows downwards, so adding it to the bottom of
        // the requested height goes up from there to the baseline.
        baselines.push_back(c.containerRect.minY() + c.heightRequested + c.decender);
    }
    ASSERT_EQ(baselines.size(), 3u);
    EXPECT_NEAR(baselines[0], baselines[1], 1e-6);
    EXPECT_NEAR(baselines[1], baselines[2], 1e-6);
    // Shows that the blocks really differ in height; with equal blocks the shared baseline would
    // prove nothing.
    EXPECT_GT(laid.blocks()[0]->container->heightRequested, laid.blocks()[1]->container->heightRequested);
}

// Every path here is 200 long, so 2 points of drag are 1 percent. From 10 percent, a drag of (20,
// 7) gives 20 + 20 = 40, which is 20 percent; the 7 across the line has no effect. From 90
// percent, 180 + 80 passes the end and stops at 100. On the square, 95 percent is at 190 on the
// side that runs upwards, so (0, -40) moves forward to 230, which wraps to 30, or 15 percent.
TEST(AnnotationLayout, draggingTheHandleMovesTheTextAlongClampingOrWrapping)
{
    struct Row {
        const char *name;
        bool closedPath;
        double start;
        Point drag;
        double position;
    };
    for (const Row &row : {Row{"along", false, 10, {20, 7}, 20}, Row{"clamped at the end", false, 90, {80, 0}, 100},
                           Row{"clamped at the start", false, 10, {-80, 0}, 0},
                           Row{"wrapped", true, 95, {0, -40}, 15}}) {
        SCOPED_TRACE(row.name);
        const BezierPath geometry = row.closedPath ? annoSquare(50) : annoLine({0, 0}, {200, 0});
        AnnoLaidPath fixture(geometry, annoTextIn(QStringLiteral("ab")), kAnnotationFormatContour);
        fixture.annotation->setAnnotatePosition(row.start);
        fixture.layOut();
        Point vector = row.drag;
        fixture.annotation->resizeByMovingKnob(vector, *fixture.path);
        EXPECT_NEAR(fixture.annotation->annotatePosition(), row.position, 1e-6);
        // The handle has to follow the text: its point is the place of the first block at the new
        // position.
        EXPECT_EQ(fixture.annotation->cursorPointForAnnotate(), fixture.block(0).pathTagPoint);
    }
}

// Stands in for the view a drop arrives at: window points are used unchanged, and both kinds of
// insertion raise one counter, so any text the path adds for itself shows up.
class AnnoDropHost final : public PathTextDropHost {
public:
    [[nodiscard]] Point convertPointFromWindow(Point windowPoint) const override { return windowPoint; }
    void insertCenteredText(const AttributedText &, CLVGraphic &) override { ++inserted; }
    void insertText(const AttributedText &, CLVGraphic &) override { ++inserted; }
    [[nodiscard]] std::shared_ptr<const TextRunAttributes> textStyleForNew() const override { return nullptr; }
    int inserted = 0;
};

TEST(AnnotationLayout, textDroppedOnTheShownTextIsTakenByTheAnnotationNotThePath)
{
    AnnoLaidPath fixture(annoLine({0, 50}, {200, 50}), annoTextIn(QStringLiteral("Label"), 20), kAnnotationFormatContour);
    fixture.layOut();
    // Measured while the text is shown, so the hidden row can drop on the very same point and
    // differ only in the show mode.
    const Rect bounds = fixture.annotation->enclosingRect();
    AnnoDropHost host;
    DroppedText drop;
    drop.plainText = QStringLiteral("dropped");
    struct Row {
        const char *name;
        std::int32_t show;
        Point at;
        bool taken;
    };
    for (const Row &row : {Row{"on the text", kAnnotationShowShow, bounds.center(), true},
                           Row{"beside it", kAnnotationShowShow, {bounds.maxX() + 40, bounds.maxY() + 40}, false},
                           Row{"hidden text", kAnnotationShowHide, bounds.center(), false}}) {
        SCOPED_TRACE(row.name);
        fixture.annotation->setAnnotationShowMode(row.show);
        drop.locationInWindow = row.at;
        EXPECT_EQ(fixture.annotation->dropForPathFromDraggingInfo(drop, host, *fixture.path), row.taken);
        // The drop is then given to the path as a whole, which must report it as taken while the
        // host's counter stays where it was.
        const int before = host.inserted;
        if (row.taken) {
            EXPECT_TRUE(fixture.path->clvDropFromDraggingInfo(drop, host));
            EXPECT_EQ(host.inserted, before) << "the path takes no text of its own";
        }
    }
}

// --- drawing and conversion -------------------------------------------------------------------------

QImage annoDrawn(AnnoLaidPath &fixture, QSize size = {220, 80})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // White is the ground every counter relies on: a pixel that is not white has been drawn on.
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    // The drawing call is passed no context, so the scope makes this one current for as long as
    // the function runs.
    GraphicsContextScope scope(context);
    fixture.annotation->drawAnnotationForPath(*fixture.path, nullptr, 0);
    return image;
}

int annoInkIn(const QImage &image, const Rect &rect, bool (*counts)(QRgb))
{
    // The rectangle is clipped to the image, so one that reaches past an edge is allowed.
    // Coordinates are cut to whole pixels, and the right and bottom edges are not counted.
    int found = 0;
    for (int y = std::max(0, int(rect.minY())); y < std::min(image.height(), int(rect.maxY())); ++y)
        for (int x = std::max(0, int(rect.minX())); x < std::min(image.width(), int(rect.maxX())); ++x)
            found += counts(image.pixel(x, y)) ? 1 : 0;
    return found;
}

bool annoIsDark(QRgb p)
{
    // Mid grey, at about 128, is not dark, so grey shadows can be told from black text; pure blue
    // has a grey value of 39 and does count as dark.
    return qGray(p) < 100;
}

bool annoIsYellow(QRgb p)
{
    // White has red and green as high as yellow has; only the limit on blue tells the two apart.
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 150;
}

TEST(AnnotationDrawing, theGlyphCacheIsRefusedByAnUnderlineAndDroppedWithAChangedCharacter)
{
    // Two runs that differ only in the underline, so the refusal for the second character can come
    // from nothing else.
    AttributedText text{QStringLiteral("ab"), {{0, 1, annoFontAttributes(20)}, {1, 1, annoFontAttributes(20, 0, 1)}}};
    AnnoLaidPath fixture(annoLine({10, 10}, {200, 10}), text, kAnnotationFormatContour);
    // The cached glyphs are looked at only after a drawing has followed the layout, here and again
    // after the rebuild below.
    fixture.layOut();
    (void)annoDrawn(fixture);
    AnnotationTextLayout &laid = *static_cast<AnnotationTextLayout *>(fixture.annotation->annotationLayout());
    EXPECT_TRUE(laid.blocks()[0]->container->cachedGlyph);
    EXPECT_FALSE(laid.blocks()[1]->container->cachedGlyph);
    EXPECT_FALSE(laid.blocks()[1]->container->canCache);

    // Copied by value, because the cache it comes from is replaced before the comparison.
    const Rect oldGlyph = laid.blocks()[0]->container->cachedGlyph->outline.bounds();
    // The runs stay the same objects and only the first character changes, so a cache that watched
    // the attributes alone would still show the "a".
    fixture.annotation->setAnnotateText(AttributedText{QStringLiteral("lb"), text.runs});
    fixture.annotation->rebuildAnnotationForPath(*fixture.path, nullptr);
    (void)annoDrawn(fixture);
    ASSERT_TRUE(laid.blocks()[0]->container->cachedGlyph);
    // An "l" is narrower than an "a": the cache holds the new character.
    EXPECT_LT(laid.blocks()[0]->container->cachedGlyph->outline.bounds().width(), oldGlyph.width());
}

// Contour glyphs at 10.5 points are drawn, set apart and lined up at 1.05 times their size at 10
// (the font engine alone would give 11 points); at 12 they are the engine's.
TEST(AnnotationDrawing, contourTextAtAFractionalSizeIsDrawnAndPlacedAtItsExactSize)
{
    struct Measured {
        double glyphWidth = 0, glyphHeight = 0, advance = 0, descender = 0;
    };
    // Lays out and draws four M's and measures the first glyph; the distance from the first block
    // to the last spans three advances. A failed check returns zeros, since a fatal gtest
    // assertion can't be used in a function that returns a value, and the check for a positive
    // expectation below then stops the test.
    const auto measured = [](double size) {
        AnnoLaidPath fixture(annoLine({10, 40}, {400, 40}), annoTextIn(QStringLiteral("MMMM"), size), kAnnotationFormatContour);
        fixture.layOut();
        (void)annoDrawn(fixture);
        const AnnotationTextLayout &laid = *static_cast<AnnotationTextLayout *>(fixture.annotation->annotationLayout());
        Measured result;
        EXPECT_EQ(laid.blocks().size(), 4u);
        const CLVAnnoContainer &first = *laid.blocks().front()->container;
        if (laid.blocks().size() != 4 || !first.cachedGlyph)
            return result;
        const Rect glyph = first.cachedGlyph->outline.bounds();
        result.glyphWidth = glyph.width();
        result.glyphHeight = glyph.height();
        // A glyph's block is a point wider than the glyph's advance.
        result.advance = (laid.blocks().back()->container->containerRect.minX() - first.containerRect.minX()) / 3 - 1;
        // The container keeps the descender as a negative number; it is turned positive to compare
        // with QFontMetricsF::descent().
        result.descender = -first.decender;
        return result;
    };
    const Measured ten = measured(10), tenAndAHalf = measured(10.5), twelve = measured(12);
    const std::pair<const char *, double Measured::*> rows[] = {{"glyph width", &Measured::glyphWidth},
                                                               {"glyph height", &Measured::glyphHeight},
                                                               {"advance", &Measured::advance},
                                                               {"descender", &Measured::descender}};
    for (const auto &[name, field] : rows) {
        SCOPED_TRACE(name);
        const double expected = 1.05 * ten.*field;
        ASSERT_GT(expected, 0);
        // The tolerance is a tenth of a percent. A font rounded to 11 points would give 1.10 times
        // the measures at 10, nearly 5 percent too much, and fail.
        EXPECT_NEAR(tenAndAHalf.*field, expected, 0.001 * expected);
    }
    QFont unhinted = TextLayoutManager::layoutFont(test::dejaVuSans(12));
    // Hinting fits an outline to the pixel grid and can change its width, so the engine's glyph is
    // taken without it to compare within 1e-9.
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont engine = QRawFont::fromFont(unhinted);
    const QRectF m = engine.pathForGlyph(engine.glyphIndexesForString(QStringLiteral("M")).first()).boundingRect();
    EXPECT_NEAR(twelve.glyphWidth, m.width(), 1e-9);
    EXPECT_EQ(twelve.descender, QFontMetricsF(TextLayoutManager::layoutFont(test::dejaVuSans(12))).descent());
}

QImage annoDrawnAt(AnnoLaidPath &fixture, double zoom)
{
    QImage image(QSize(260, 100), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    GraphicsContext context(image, 1);
    GraphicsContextScope scope(context);
    context.scale(zoom, zoom);
    // Draws through the path rather than straight through the annotation, so what the path keeps
    // between paints takes part. The rectangle is larger than the image at every zoom used, so
    // nothing is left out as being outside it.
    fixture.path->drawWithRect({{0, 0}, {1000, 1000}}, nullptr, 0);
    return image;
}

// The most any channel of two pictures differs by.
int annoLargestDifference(const QImage &a, const QImage &b)
{
    // Both images must have the same size, as the loops follow the first one. The result is the
    // single worst channel of any pixel, so 0 means that no colour differs anywhere.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Only one of the points depends on dy, so annoArc(25) is annoArc(0) reshaped, with the same
// start.
BezierPath annoArc(double dy)
{
    BezierPath path;
    path.moveTo({10, 40});
    path.curveTo({200, 40 + dy}, {60, 0}, {150, 80});
    return path;
}

// Contour text keeps its glyph runs (and their picture on the screen) from one paint to the
// next: whatever changes, the next paint shows what a freshly laid-out copy shows.
TEST(AnnotationDrawing, keptGlyphRunsFollowEveryChangeOfTextPathPlaceAndZoom)
{
    // `change` alters the path that was already painted; finalText, dy and moved describe how to
    // build a fresh path that ends in the same state. The zoom applies to the second paint and to
    // the fresh one, never to the first.
    struct Row {
        const char *name;
        void (*change)(AnnoLaidPath &);
        QString finalText;
        double dy;
        Point moved;
        double zoom;
    };
    // Kept under a name so that the rows which change nothing can be recognised below by comparing
    // function pointers; a lambda without captures converts to one.
    const auto unchanged = [](AnnoLaidPath &) {};
    const Row rows[] = {
        {"redrawn as it was", unchanged, QStringLiteral("Kept runs"), 0, {0, 0}, 1},
        {"a character replaced",
         [](AnnoLaidPath &f) {
             f.annotation->setAnnotateText(annoTextIn(QStringLiteral("Kept rung"), 14));
             f.annotation->buildAnnotationForPath(*f.path, nullptr);
         },
         QStringLiteral("Kept rung"), 0, {0, 0}, 1},
        {"the path reshaped",
         [](AnnoLaidPath &f) {
             f.path->setBezPath(annoArc(25));
             f.path->invalidateBounds();
         },
         QStringLiteral("Kept runs"), 25, {0, 0}, 1},
        {"moved by whole points",
         [](AnnoLaidPath &f) {
             // A move takes two calls with the same vector: the first shifts the geometry, the
             // second tells the path that it was moved.
             f.path->moveBy(7, 3);
             f.path->didMoveWithVector(7, 3);
         },
         QStringLiteral("Kept runs"), 0, {7, 3}, 1},
        {"moved by part of a point",
         [](AnnoLaidPath &f) {
             // A fraction of a point puts the glyph edges elsewhere within their pixels, so a kept
             // picture can't just be shifted by whole pixels to match a fresh drawing.
             f.path->moveBy(0.5, 0.25);
             f.path->didMoveWithVector(0.5, 0.25);
         },
         QStringLiteral("Kept runs"), 0, {0.5, 0.25}, 1},
        {"shown at another zoom", unchanged, QStringLiteral("Kept runs"), 0, {0, 0}, 1.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AnnoLaidPath kept(annoArc(0), annoTextIn(QStringLiteral("Kept runs"), 14), kAnnotationFormatContour);
        kept.layOut();
        // As on a canvas: the path's bounds are known, so a move moves its caches.
        (void)kept.path->visibleBounds();
        // This paint fills whatever is kept; without it the second paint would have nothing stale
        // to show.
        const QImage before = annoDrawnAt(kept, 1);
        row.change(kept);
        const QImage after = annoDrawnAt(kept, row.zoom);

        AnnoLaidPath fresh(annoArc(row.dy), annoTextIn(row.finalText, 14), kAnnotationFormatContour);
        if (row.moved != kZeroPoint)
            fresh.path->moveBy(row.moved.x, row.moved.y);
        fresh.layOut();
        const QImage expected = annoDrawnAt(fresh, row.zoom);
        // Allows for slightly different antialiasing, while a real change has to move some channel
        // by more than 100 below.
        EXPECT_LE(annoLargestDifference(after, expected), 24);
        // Something was drawn, and a change shows.
        EXPECT_GT(annoInkIn(after, {0, 0, 260, 100}, annoIsDark), 50);
        // The row that is only redrawn has nothing to show, so it is left out; the zoom row also
        // has no change function but must look different.
        if (row.change != unchanged || row.zoom != 1)
            EXPECT_GT(annoLargestDifference(before, after), 100);
    }
}

// Paths that show the same characters share their typesetting, and only when nothing that
// typesets or draws them differs: each path still draws in its own colour, a path whose text
// changes leaves the others as they were, and each block hands back its own attributes (the
// stored font names the writers read).
TEST(AnnotationDrawing, pathsShareTheTypesettingOfEqualCharactersAndKeepTheirOwnText)
{
    // Makes a new attributes object on every call, so two results with equal contents are still
    // different objects and sharing can't come from equal pointers.
    const auto coloured = [](const Color &color, std::shared_ptr<const StoredTextFont> stored = nullptr) {
        auto attributes = std::make_shared<TextRunAttributes>(*annoFontAttributes(14));
        attributes->foreColor = color;
        attributes->storedFont = std::move(stored);
        return std::shared_ptr<const TextRunAttributes>(std::move(attributes));
    };
    const QString letters = QStringLiteral("Share");
    const auto stored = std::make_shared<StoredTextFont>();
    const std::shared_ptr<const TextRunAttributes> redAttributes = coloured(Color::srgb(1, 0, 0));
    const std::shared_ptr<const TextRunAttributes> redStored = coloured(Color::srgb(1, 0, 0), stored);
    AnnoLaidPath red(annoArc(0), {letters, {{0, letters.size(), redAttributes}}}, kAnnotationFormatContour);
    AnnoLaidPath redAgain(annoArc(0), {letters, {{0, letters.size(), redStored}}}, kAnnotationFormatContour);
    AnnoLaidPath blue(annoArc(0), {letters, {{0, letters.size(), coloured(Color::srgb(0, 0, 1))}}},
                      kAnnotationFormatContour);
    AnnotationTextLayout &r = red.layOut();
    AnnotationTextLayout &again = redAgain.layOut();
    AnnotationTextLayout &b = blue.layOut();
    ASSERT_EQ(r.blocks().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The two red paths must share although one of them carries a stored font, which has no
        // part in the typesetting; the blue one differs by its colour alone and must not share.
        EXPECT_EQ(r.blocks()[i]->typeset, again.blocks()[i]->typeset);
        EXPECT_NE(r.blocks()[i]->typeset, b.blocks()[i]->typeset);
        // Sharing must not mix up the attributes: each path gives back the very object it was made
        // with, so the stored font of one doesn't turn up in the other or get lost.
        EXPECT_EQ(again.storeTexts()[i].runs.at(0).attributes, redStored);
        EXPECT_EQ(r.storeTexts()[i].runs.at(0).attributes, redAttributes);
    }
    EXPECT_EQ(r.blocks()[0]->container->containerRect, again.blocks()[0]->container->containerRect);

    const auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    const auto isBlue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80; };
    // Drawn before the other path changes, as the picture to compare with afterwards.
    const QImage redBefore = annoDrawnAt(red, 1);
    const QImage blueDrawn = annoDrawnAt(blue, 1);
    EXPECT_GT(annoInkIn(redBefore, {0, 0, 260, 100}, isRed), 50);
    EXPECT_EQ(annoInkIn(redBefore, {0, 0, 260, 100}, isBlue), 0);
    EXPECT_GT(annoInkIn(blueDrawn, {0, 0, 260, 100}, isBlue), 50);
    EXPECT_EQ(annoInkIn(blueDrawn, {0, 0, 260, 100}, isRed), 0);

    // One path's characters replaced: the path it shared them with draws as before.
    redAgain.annotation->setAnnotateText(AttributedText{QStringLiteral("Swirl"), {{0, 5, redStored}}});
    redAgain.annotation->buildAnnotationForPath(*redAgain.path, nullptr);
    EXPECT_NE(annoLargestDifference(annoDrawnAt(redAgain, 1), redBefore), 0);
    EXPECT_EQ(annoLargestDifference(annoDrawnAt(red, 1), redBefore), 0);
    // The second letter of "Share" is still there, where the changed path now has the "w" of
    // "Swirl".
    EXPECT_EQ(r.blocks()[1]->storage().string(), QStringLiteral("h"));
}

// On the screen, for a selected path with adornments on: the hook-up line to shifted text and the
// fill under the text take the theme's colours 54 and 55, of a main window or of another; off
// the screen neither is drawn.
TEST(AnnotationDrawing, theHookupLineAndSelectionFillTakeTheThemesColours)
{
    test::FakeUserInterfaceTheme theme;
    // The four colours are all different, and neither white nor black, so the colour of a pixel
    // tells both which part was drawn and which kind of window it was drawn for.
    theme.colors[kThemeAnnotationHookupColor] = GraphicsColor{0, 1, 0, 1};
    theme.colors[kThemeAnnotationSelectionColor] = GraphicsColor{1, 0, 1, 1};
    theme.inactiveColors[kThemeAnnotationHookupColor] = GraphicsColor{0, 0, 1, 1};
    theme.inactiveColors[kThemeAnnotationSelectionColor] = GraphicsColor{0, 1, 1, 1};
    AnnoLaidPath fixture(annoLine({10, 60}, {210, 60}), annoTextIn(QStringLiteral("MM"), 16), kAnnotationFormatContour);
    // Moves the text away from its path, so that there is a gap for the hook-up line to cross.
    fixture.annotation->setAnnotateShift(-25);
    AnnotationTextLayout &laid = fixture.layOut();
    // Draws through the layout itself, because the facts about screen and window are chosen here.
    // The theme is handed over off the screen too, so its colours are missing there because of the
    // facts and not for want of a theme.
    const auto drawn = [&](bool screen, bool main) {
        QImage image(QSize(220, 100), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        GraphicsContext context(image, 1);
        AnnotationDrawingFacts facts;
        facts.screen = screen;
        facts.adornments = screen;
        facts.windowIsMain = main;
        facts.theme = theme.handle();
        laid.draw(*fixture.annotation, {fixture.path->bezPath(), false, true}, context, facts);
        return image;
    };
    // Pixels of the colour, antialiased edges counted when they lean to it.
    const auto count = [](const QImage &image, QRgb colour) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A channel the colour has at 255 must be above 200 and one it has at 0 must be
                // below 110; white and black pixels match none of the theme's colours.
                const auto near = [](int a, int b) { return b == 255 ? a > 200 : a < 110; };
                found += near(qRed(p), qRed(colour)) && near(qGreen(p), qGreen(colour)) && near(qBlue(p), qBlue(colour));
            }
        return found;
    };
    const QImage main = drawn(true, true);
    EXPECT_GT(count(main, qRgb(0, 255, 0)), 5) << "the hook-up line";
    EXPECT_GT(count(main, qRgb(255, 0, 255)), 50) << "the selection fill";
    const QImage other = drawn(true, false);
    EXPECT_GT(count(other, qRgb(0, 0, 255)), 5);
    EXPECT_GT(count(other, qRgb(0, 255, 255)), 50);
    EXPECT_EQ(count(other, qRgb(255, 0, 255)), 0);
    const QImage printed = drawn(false, true);
    EXPECT_EQ(count(printed, qRgb(0, 255, 0)) + count(printed, qRgb(255, 0, 255)), 0);
}

TEST(AnnotationDrawing, highlightsCoverExactlyTheirCharacters)
{
    AnnoLaidPath fixture(annoLine({5, 20}, {215, 20}), annoTextIn(QStringLiteral("MMMMMMMMMM"), 16), kAnnotationFormatContour);
    CLVRangeArray ranges;
    // A range is a start and a length, so this covers characters 5, 6 and 7.
    ranges.addRange({5, 3});
    fixture.annotation->setHighlightRanges(ranges);
    AnnotationTextLayout &laid = fixture.layOut();
    const QImage image = annoDrawn(fixture);
    for (Index i = 0; i < 10; ++i) {
        // Two points are taken off each side, so yellow that reaches a neighbour's edge isn't
        // counted for the neighbour.
        const Rect box = rectInset(laid.blocks()[std::size_t(i)]->container->enclosingRect, 2, 2);
        EXPECT_EQ(annoInkIn(image, box, annoIsYellow) > 0, i >= 5 && i <= 7) << i;
    }
}

TEST(AnnotationDrawing, shadowOnlyDrawsTheShadowAndNothingWithoutIt)
{
    AnnoLaidPath fixture(annoLine({10, 20}, {200, 20}), annoTextIn(QStringLiteral("MMM"), 20), kAnnotationFormatContour);
    fixture.annotation->setAnnotationShowMode(kAnnotationShowShadowOnly);
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Vector);
    // This grey comes out at about 128, inside the band isGray accepts and too light for
    // annoIsDark, so dark pixels would mean that the text itself was drawn.
    shadow->setShadowColor(Color::gray(0.5));
    fixture.annotation->setAnnotationShadow(shadow);
    fixture.layOut();
    const QImage withShadow = annoDrawn(fixture);
    const Rect all(0, 0, 220, 80);
    const auto isGray = [](QRgb p) { return qGray(p) > 90 && qGray(p) < 170 && qRed(p) == qBlue(p); };
    EXPECT_GT(annoInkIn(withShadow, all, isGray), 20);
    EXPECT_EQ(annoInkIn(withShadow, all, annoIsDark), 0);

    // The annotation is given a changed copy, so the shadow it already holds isn't altered behind
    // its back.
    shadow = std::make_shared<CLVMutableShadow>(*shadow);
    shadow->setShadowOn(false);
    fixture.annotation->setAnnotationShadow(shadow);
    const QImage without = annoDrawn(fixture);
    // Anything noticeably darker than white counts, so even a faint trace of text or shadow fails.
    EXPECT_EQ(annoInkIn(without, all, [](QRgb p) { return qGray(p) < 250; }), 0);
}

// The drop of 0 puts the shadow straight under its glyphs, and a blur of 0 keeps its edges hard; a
// caller that wants it set apart sets the drop afterwards.
std::shared_ptr<CLVMutableShadow> annoShadow(ShadowMethod method, const Color &color, double blur = 0)
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(method);
    shadow->setShadowColor(color);
    shadow->setShadowDrop(0);
    shadow->setShadowBlurRadius(blur);
    return shadow;
}

TEST(AnnotationDrawing, vectorShadowsRepeatEachGlyphInItsStyleUnderTheShadowsMatrix)
{
    const auto isGray = [](QRgb p) { return qGray(p) < 230 && qRed(p) == qBlue(p); };
    const Rect all(0, 0, 400, 200);
    // The shadow alone, in grey, straight under the text of filled squares: filled text gives
    // filled squares, outlined text (a positive stroke width) only their outlines.
    const auto shadowInk = [&](double strokeWidth, const std::optional<AffineTransform> &matrix) {
        // U+25A0 is a solid square, so the ink grows with its area when it is filled and only with
        // its outline when it is stroked.
        AttributedText text{QString(3, QChar(0x25A0)), {{0, 3, annoFontAttributes(30, strokeWidth)}}};
        AnnoLaidPath fixture(annoLine({10, 50}, {300, 50}), text, kAnnotationFormatContour);
        fixture.annotation->setAnnotationShowMode(kAnnotationShowShadowOnly);
        auto shadow = annoShadow(ShadowMethod::Vector, Color::gray(0.5));
        if (matrix) {
            shadow->setShadowAffineMatrixOn(true);
            shadow->setShadowTransformStruct(*matrix);
        }
        fixture.annotation->setAnnotationShadow(shadow);
        fixture.layOut();
        const QImage image = annoDrawn(fixture, {400, 200});
        // What the shadow inks lies within the annotation's bounds.
        const Rect bounds = fixture.annotation->enclosingRect();
        // The count over the whole image equals the count within the bounds widened by one point,
        // so no ink lies outside them; the extra point leaves room for antialiased edges.
        EXPECT_EQ(annoInkIn(image, all, isGray), annoInkIn(image, rectInset(bounds, -1, -1), isGray));
        return annoInkIn(image, all, isGray);
    };
    const int filled = shadowInk(0, std::nullopt);
    const int outlined = shadowInk(3, std::nullopt);
    // Without this lower bound an outlined shadow that wasn't drawn at all would pass the next
    // check.
    EXPECT_GT(outlined, 50);
    EXPECT_LT(outlined, filled / 2);
    // The user matrix acts on each glyph's shadow in the glyph's own frame: doubled, the squares
    // cover well over twice the ink (less than four times, as neighbours overlap).
    EXPECT_GT(shadowInk(0, AffineTransform::scaling(2, 2)), 2 * filled);
}

TEST(AnnotationDrawing, bitmapShadowsAreBlurredShownWithTheTextOrAlone)
{
    // Counts faint blue as well. Black, white and the greys between them have equal blue and red,
    // so the text never counts as tinted.
    const auto tinted = [](QRgb p) { return qBlue(p) - qRed(p) > 20; };
    const auto fullBlue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    const Rect all(0, 0, 220, 80);
    for (const std::int32_t show : {kAnnotationShowShow, kAnnotationShowShadowOnly}) {
        SCOPED_TRACE(show);
        const auto drawn = [&](double blur) {
            AnnoLaidPath fixture(annoLine({10, 50}, {200, 50}), annoTextIn(QStringLiteral("MMM"), 20),
                                 kAnnotationFormatContour);
            fixture.annotation->setAnnotationShowMode(show);
            auto shadow = annoShadow(ShadowMethod::Bitmap, Color::srgb(0, 0, 1), blur);
            // Replaces the drop of 0 from annoShadow(), so the shadow shows beside the text and
            // not only beneath it.
            shadow->setShadowDrop(4);
            fixture.annotation->setAnnotationShadow(shadow);
            fixture.layOut();
            return annoDrawn(fixture);
        };
        const QImage hard = drawn(0);
        const QImage soft = drawn(5);
        // The checks below compare with the hard shadow, so it must have a fair amount of full
        // blue for the ratios to mean anything.
        ASSERT_GT(annoInkIn(hard, all, fullBlue), 50);
        // The blurred edge falls off over several pixels: the tint spreads wider, and little of it
        // keeps the full colour.
        EXPECT_GT(annoInkIn(soft, all, tinted), 3 * annoInkIn(hard, all, tinted) / 2);
        EXPECT_LT(annoInkIn(soft, all, fullBlue), annoInkIn(hard, all, fullBlue) / 2);
        // Only the blurred picture is checked for dark pixels: the full blue of a hard shadow has
        // a grey value of 39 and would pass for text even where the shadow is shown alone.
        EXPECT_EQ(annoInkIn(soft, all, annoIsDark) > 0, show == kAnnotationShowShow);
    }
}

// Collects the errors the document's controller is asked to present, so that the test can count
// them and read their text.
class AnnoNoticedController : public test::FakeDocumentController {
public:
    using FakeDocumentController::FakeDocumentController;
    void presentError(const CLVError &error) override { notices.push_back(error); }
    std::vector<CLVError> notices;
};

TEST(AnnotationLayout, contourTextPastTheLimitIsKeptAndToldOncePerDrawingInItsWindow)
{
    // Seven characters over the limit; the notice must give this number.
    const Index length = kAnnotationContourCharacterLimit + 7;
    const AttributedText text = annoTextIn(QString(length, QLatin1Char('i')), 2);
    auto document = std::make_shared<CLVDocument>();
    AnnoLaidPath first(annoLine({0, 0}, {200, 0}), text, kAnnotationFormatContour);
    AnnoLaidPath second(annoLine({0, 10}, {200, 10}), text, kAnnotationFormatContour);
    first.path->setGraphicTagString(QStringLiteral("first"));
    second.path->setGraphicTagString(QStringLiteral("second"));

    // Without a window (a conversion) nothing is shown; the text is kept whole.
    EXPECT_EQ(first.layOut().blocks().size(), std::size_t(kAnnotationContourCharacterLimit));
    // The limit cuts only the blocks that are laid out; the annotation's own text keeps its full
    // length.
    EXPECT_EQ(first.annotation->annotateText()->text.size(), length);

    test::FakeViewHost view;
    AnnoNoticedController controller{document.get(), &view};
    // The paths join the document only after its controller is set, so the drawings that follow
    // have somewhere to report to.
    document->setGraphicController(&controller);
    for (AnnoLaidPath *path : {&first, &second}) {
        path->path->setGraphicDocument(document.get());
        (void)annoDrawn(*path);
    }
    // Not in the middle of a layout or a drawing: once the event loop runs, in one notice.
    EXPECT_TRUE(controller.notices.empty());
    // Runs the waiting event that presents the notice; both paths were drawn before it, which is
    // why one notice names them both.
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.notices.size(), 1u);
    const QString said = controller.notices[0].failureReason();
    EXPECT_TRUE(said.contains(QStringLiteral("first")) && said.contains(QStringLiteral("second"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("7"))) << said.toStdString();

    first.annotation->rebuildAnnotationForPath(*first.path, nullptr);
    QCoreApplication::processEvents();
    // Laying the same text out again must not repeat the notice, even after the event loop has
    // run.
    EXPECT_EQ(controller.notices.size(), 1u);
    // The controller is destroyed before the document, being declared later, so the document must
    // let go of it first.
    document->setGraphicController(nullptr);
}

TEST(AnnotationConversion, strokedGlyphsAndTurnsCarryIntoTheOutlines)
{
    // The sign of the stroke width picks the style: 3 strokes without filling, -3 fills and
    // strokes, and 0 only fills.
    AttributedText text{QStringLiteral("abc"),
                        {{0, 1, annoFontAttributes(20, 3)}, {1, 1, annoFontAttributes(20, -3)}, {2, 1, annoFontAttributes(20)}}};
    AnnoLaidPath fixture(annoLine({0, 0}, {200, 0}), text, kAnnotationFormatContour);
    fixture.layOut();
    const std::vector<AnnotationLayout::GlyphOutline> outlines = fixture.annotation->annotationLayout()->glyphOutlines(*fixture.annotation);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_FALSE(outlines[0].filled);
    EXPECT_TRUE(outlines[0].stroked);
    // The stroke width is a percentage of the font size: 3 percent of 20 points is 0.6.
    EXPECT_NEAR(outlines[0].lineWidth, 0.6, 1e-9);
    EXPECT_TRUE(outlines[1].filled && outlines[1].stroked);
    EXPECT_TRUE(outlines[2].filled && !outlines[2].stroked);

    // A box turned by a twentieth of a degree converts upright; by ten degrees, turned.
    for (const auto &[angle, turned] : {std::pair{0.05, false}, std::pair{10.0, true}}) {
        AnnoLaidPath box(annoLine({0, 0}, {200, 0}), annoTextIn(QStringLiteral("l"), 40), kAnnotationFormatTextBox);
        box.annotation->setAnnotateAngle(angle);
        box.layOut();
        const std::vector<AnnotationLayout::GlyphOutline> glyph = box.annotation->annotationLayout()->glyphOutlines(*box.annotation);
        ASSERT_EQ(glyph.size(), 1u);
        const Rect bounds = glyph.front().path.bounds();
        // An upright "l" is a tall thin bar; turned, it leans and gets wider.
        EXPECT_EQ(bounds.width() > 8, turned) << angle;
    }
}

} // namespace
} // namespace velloran
