// The inspector record of a graphic, renaming, the record pictures checked by their pixels and
// the fill-only backing state of the SVG writer.
#include "ModelTestSupport.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "foundation/LocalizedStrings.h"
#include "platform/GraphicsContext.h"
#include "support/PlistTestValues.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::key;

using test::graphicWithBounds;
using test::ShownDocument;

// Checks what a graphic tells an inspector about itself, how it draws its small record pictures
// and how its attributes are swapped around an SVG backing pass. Tests that need services put the
// graphic into a ShownDocument first; the others use a loose graphic and expect placeholders or
// nothing. For pictures, a graphic that paints two colour bands is drawn into an image through the
// current GraphicsContext, and single pixels are then read back. The backing tests combine
// pattern, style and gradient, then check the decision and that the swap can be undone.
TEST(GraphicInspector, PropertiesStopAtTheFirstMissingValue)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    PlistDictionary properties = graphic->gProperties();
    // A graphic without a name still gets a name entry, filled with a prompt, but the record ends
    // there: neither tag nor position follows.
    EXPECT_EQ(properties.value(key(CLVGraphic::kGPropertyNameKey)).toString(), clvLocalizedString(QStringLiteral("Enter Name")));
    EXPECT_FALSE(properties.contains(key(CLVGraphic::kGPropertyTagKey)));
    EXPECT_FALSE(properties.contains(key(CLVGraphic::kGPropertyPositionKey)));

    graphic->setNameGraphic(QStringLiteral("Door"));
    graphic->setGraphicUUID(QStringLiteral("U-1"));
    // With both name and UUID set, the record runs on to the type and the position.
    properties = graphic->gProperties();
    EXPECT_EQ(properties.value(key(CLVGraphic::kGPropertyNameKey)).toString(), QStringLiteral("Door"));
    EXPECT_EQ(properties.value(key(CLVGraphic::kGPropertyTagKey)).toString(), QStringLiteral("U-1"));
    EXPECT_TRUE(properties.contains(key(CLVGraphic::kGPropertyTypeKey)));
    // The graphic is in no drawing, so the position entry is present but holds only the dashes.
    EXPECT_EQ(properties.value(key(CLVGraphic::kGPropertyPositionKey)).toString(), QStringLiteral(" -- "));
}

TEST(GraphicInspector, PositionTextUsesTheCentreOfTheVisibleBounds)
{
    ShownDocument shown;
    auto graphic = shown.add(graphicWithBounds({10, 20, 40, 60}));
    Point asked;
    // The texts of the graphic's drawing, as its services give them.
    shown.services.positionTexts = [&](const CLVGraphic &, Point centre) {
        // Keeps the point the graphic asked about, so that the test can check the question as well
        // as the formatted answer.
        asked = centre;
        return std::optional<std::pair<QString, QString>>({QStringLiteral("1 in"), QStringLiteral("2 in")});
    };
    EXPECT_EQ(graphic->gPositionText(), QStringLiteral("C:(1 in, 2 in)"));
    // The expected centre comes from visibleBounds and not from the rectangle given above, so the
    // check also holds where the two differ.
    const Rect visible = graphic->visibleBounds();
    EXPECT_EQ(asked, (Point{visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2}));
    // Out of the drawing there is no program to ask.
    shown.layer->removeGraphic(*graphic);
    EXPECT_EQ(graphic->gPositionText(), QStringLiteral(" -- "));
}

TEST(GraphicInspector, PropertyForKey)
{
    auto loose = graphicWithBounds({0, 0, 10, 10});
    // The single lookup uses another placeholder than gProperties does: "Name Here" instead of
    // "Enter Name".
    EXPECT_EQ(loose->gPropertyForKey(key(CLVGraphic::kGPropertyNameKey)), clvLocalizedString(QStringLiteral("Name Here")));
    EXPECT_FALSE(loose->gPropertyForKey(key(CLVGraphic::kGPropertyTagKey)));
    EXPECT_FALSE(loose->gPropertyForKey(QStringLiteral("Other")));
    // The draw-graphic key is answered with the same value as the type key.
    EXPECT_EQ(loose->gPropertyForKey(key(CLVGraphic::kGPropertyDrawGraphicKey)),
              loose->gPropertyForKey(key(CLVGraphic::kGPropertyTypeKey)));

    ShownDocument shown;
    auto placed = shown.add(graphicWithBounds({0, 0, 10, 10}));
    // Cleared by hand, so the result does not depend on whether adding the graphic gave it a UUID.
    // A placed graphic then answers the localized "not available" text, where the loose one above
    // answers nothing.
    placed->setGraphicUUID(std::nullopt);
    EXPECT_EQ(placed->gPropertyForKey(key(CLVGraphic::kGPropertyTagKey)), localizedNAString());
}

TEST(GraphicInspector, RenamingRefusesBadNamesAndNumbersDuplicates)
{
    ShownDocument shown;
    auto first = shown.add(graphicWithBounds({0, 0, 10, 10}));
    auto second = shown.add(graphicWithBounds({0, 0, 10, 10}));
    EXPECT_TRUE(first->nameChangeAllowed());
    EXPECT_FALSE(first->property2ChangeAllowed());

    EXPECT_TRUE(first->changeName(QStringLiteral("Wall")));
    EXPECT_EQ(first->nameGraphic(), QStringLiteral("Wall"));
    EXPECT_TRUE(first->changeName(QStringLiteral("Wall"))) << "its own name is no duplicate";
    EXPECT_EQ(first->nameGraphic(), QStringLiteral("Wall"));

    // A taken name is not refused but numbered, and the call still returns true. A caller that
    // needs the final name must read it back: "Wall" became "Wall_01".
    EXPECT_TRUE(second->changeName(QStringLiteral("Wall")));
    EXPECT_EQ(second->nameGraphic(), QStringLiteral("Wall_01"));

    // An empty name, a leading space and a line break are each refused with an error text, and the
    // name held before stays.
    for (const QString &bad : {QString(), QStringLiteral(" Wall"), QStringLiteral("Wa\nll")}) {
        QString error;
        EXPECT_FALSE(second->changeName(bad, &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(second->nameGraphic(), QStringLiteral("Wall_01"));
    }

    EXPECT_TRUE(second->changeUUID(QStringLiteral("U-2")));
    EXPECT_EQ(second->graphicUUID(), QStringLiteral("U-2"));
    QString error;
    // Unlike a name, a duplicate UUID is refused and not altered, so the caller has to offer
    // another one.
    EXPECT_FALSE(first->changeUUID(QStringLiteral("U-2"), &error)) << "a UUID is never held twice";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(first->graphicUUID(), QStringLiteral("U-2"));
    EXPECT_TRUE(second->changeUUID(QStringLiteral("U-2"))) << "its own UUID is no duplicate";
}

TEST(GraphicInspector, BuildItemTagTree)
{
    auto graphic = graphicWithBounds({0, 0, 10, 10});
    graphic->setGraphicTagString(QStringLiteral("0A000000"));
    std::vector<QString> chain;
    // A tag that does not match must leave the chain untouched; only the match below appends the
    // graphic's own tag.
    EXPECT_FALSE(graphic->buildItemTagTree(chain, QStringLiteral("0B000000")));
    EXPECT_TRUE(chain.empty());
    EXPECT_TRUE(graphic->buildItemTagTree(chain, QStringLiteral("0A000000")));
    EXPECT_EQ(chain, (std::vector<QString>{QStringLiteral("0A000000")}));
}

// Paints its visible bounds: red in the top half, blue in the bottom half (y grows downwards).
class RecordGraphic : public CLVGraphic {
public:
    // Ignores the rectangle passed in and paints in the graphic's own coordinates. Scale and
    // position in the image therefore come only from what the record methods set up on the current
    // context.
    void drawWithRect(const Rect &, const CLVColorModification *, int renderTarget) override
    {
        target = renderTarget;
        GraphicsContext *context = GraphicsContext::current();
        const Rect r = visibleBounds();
        context->setFillColor({1, 0, 0, 1});
        context->fillRect({r.origin.x, r.origin.y, r.size.width, r.size.height / 2});
        context->setFillColor({0, 0, 1, 1});
        context->fillRect({r.origin.x, r.origin.y + r.size.height / 2, r.size.width, r.size.height / 2});
    }
    // The render target of the last drawing. Zero means never drawn, which can be told apart
    // because the record pictures pass 1.
    int target = 0;
};

// Runs the drawing with a context over a 100 × 100 image as the current one. The inner block ends
// the scope before the context is finished and the image is returned.
QImage drawRecord(const std::function<void()> &drawing)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this fill the checks for untouched, transparent
    // pixels would mean nothing.
    image.fill(Qt::transparent);
    GraphicsContext context(image, 1);
    {
        GraphicsContextScope scope(context);
        drawing();
    }
    context.finish();
    return image;
}

// Compares exactly, alpha included, since qRgb gives full opacity. Sample points must therefore
// keep clear of edges where colours are blended.
bool isColour(const QImage &image, int x, int y, QRgb colour)
{
    return image.pixel(x, y) == colour;
}

TEST(GraphicInspector, RecordPicturesAreScaledCentredAndUpright)
{
    // The graphic lies wholly outside the 100 × 100 image, so without the move into the record
    // rectangle no pixel would be painted.
    auto graphic = graphicWithBounds<RecordGraphic>({300, 400, 200, 100});
    const Rect visible = graphic->visibleBounds();
    ASSERT_NEAR(visible.size.width, 200, 1);
    // Library: scale 0.25 -> 50 × 25 centred in (25, 25, 50, 50): rows 37.5 to 62.5.
    const QImage library = drawRecord([&] { graphic->drawLibRecordInRect({25, 25, 50, 50}); });
    const double w = visible.size.width * 0.25;
    const double h = visible.size.height * 0.25;
    // With h at 25 these are rows 37 and 62. Sampling two pixels inside or outside them avoids the
    // half-covered edge rows.
    const int top = int(50 - h / 2), bottom = int(50 + h / 2);
    EXPECT_TRUE(isColour(library, 50, top + 2, qRgb(255, 0, 0))) << "the top of the graphic at the top";
    EXPECT_TRUE(isColour(library, 50, bottom - 2, qRgb(0, 0, 255)));
    // With w at 50 the left edge is at 25: column 26 is painted and column 23 is not. Row 45 lies
    // above the middle at 50, hence red.
    EXPECT_TRUE(isColour(library, int(50 - w / 2) + 1, 45, qRgb(255, 0, 0)));
    EXPECT_EQ(qAlpha(library.pixel(int(50 - w / 2) - 2, 45)), 0);
    EXPECT_EQ(qAlpha(library.pixel(50, top - 2)), 0);
    EXPECT_EQ(graphic->target, 1);

    // Inspector: 0.225 -> 45 wide, a margin on each side.
    const QImage inspector = drawRecord([&] { graphic->drawGRecordInRect({25, 25, 50, 50}); });
    const double wi = visible.size.width * 0.225;
    EXPECT_TRUE(isColour(inspector, int(50 - wi / 2) + 1, 45, qRgb(255, 0, 0)));
    // Column 26, painted in the library picture, is empty here because the narrower picture starts
    // at 27.5.
    EXPECT_EQ(qAlpha(inspector.pixel(int(50 - w / 2) + 1, 45)), 0);
}

TEST(GraphicInspector, FlatGraphicsDrawNoRecord)
{
    auto flat = graphicWithBounds<RecordGraphic>({0, 0, 200, 0});
    // A height just above zero shows that the refusal uses a threshold and not only a test for
    // exactly zero.
    flat->setVisibleBounds({0, 0, 200, 0.004});
    flat->setVisibleBoundsValid(true);
    const QImage image = drawRecord([&] {
        flat->drawLibRecordInRect({25, 25, 50, 50});
        flat->drawGRecordInRect({25, 25, 50, 50});
    });
    // Still zero, so neither of the two calls reached drawWithRect.
    EXPECT_EQ(flat->target, 0);

    // The inspector form refuses a rectangle too small to hold a picture.
    auto graphic = graphicWithBounds<RecordGraphic>({0, 0, 20, 20});
    const QImage none = drawRecord([&] { graphic->drawGRecordInRect({25, 25, 50, 0.004}); });
    EXPECT_EQ(graphic->target, 0);
}

// Copies the mutable pattern into a plain constant one, so the shared object is no longer of the
// mutable type and cannot be changed through it.
std::shared_ptr<const CLVPattern> overlayPattern()
{
    CLVMutablePattern pattern;
    pattern.setPatternOverlay(true);
    return std::make_shared<const CLVPattern>(static_cast<const CLVPattern &>(pattern));
}

// Builds a constant style in the same way, with fill and line switched separately because the
// backing decision depends on the fill.
std::shared_ptr<const CLVGraphicStyle> style(bool fill, bool line)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    style.setDrawsLine(line);
    return std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style));
}

class PatternGraphic : public CLVGraphic {
public:
    // The backing tests need a graphic on which a pattern takes effect; patternIsOn is asserted
    // before the decision is checked.
    bool acceptsPattern() const override { return true; }
};

TEST(GraphicInspector, SvgBackingPrepareAndRestore)
{
    auto graphic = graphicWithBounds<PatternGraphic>({0, 0, 10, 10});
    const auto pattern = overlayPattern();
    const auto filled = style(true, true);
    graphic->setGraphicPattern(pattern);
    graphic->setGraphicStyle(filled);
    ASSERT_TRUE(graphic->patternIsOn());
    EXPECT_TRUE(graphic->svgNeedsBacking(nullptr));
    CLVGraphic::GraphicList needing;
    graphic->svgFlatLoadGraphicsThatNeedBacking(needing, nullptr);
    ASSERT_EQ(needing.size(), 1U);
    EXPECT_EQ(needing[0].get(), graphic.get());

    // This state was never filled by a prepare call. Restoring from it must change nothing, or a
    // skipped graphic would lose its pattern and style.
    CLVGraphic::SvgBackingState skipped;
    graphic->restoreFromSVGBackingCall(skipped);
    EXPECT_EQ(graphic->graphicPattern(), pattern);
    EXPECT_EQ(graphic->graphicStyle(), filled);

    CLVGraphic::SvgBackingState saved;
    // For the backing pass the pattern is taken off and the style replaced by one that fills but
    // draws no line; the previous objects are kept in the state.
    graphic->prepareForSVGBackingCall(saved);
    EXPECT_EQ(graphic->graphicPattern(), nullptr);
    ASSERT_TRUE(graphic->graphicStyle());
    EXPECT_TRUE(graphic->graphicStyle()->drawsFill());
    EXPECT_FALSE(graphic->graphicStyle()->drawsLine());
    // The comparisons below are between pointers, so the very same objects must come back, not
    // equal copies.
    graphic->restoreFromSVGBackingCall(saved);
    EXPECT_EQ(graphic->graphicPattern(), pattern);
    EXPECT_EQ(graphic->graphicStyle(), filled);

    graphic->setGraphicStyle(style(false, true));
    EXPECT_FALSE(graphic->svgNeedsBacking(nullptr)) << "no fill under the overlay";
}

TEST(GraphicInspector, GradientWithoutSvgFormNeedsNoBacking)
{
    auto graphic = graphicWithBounds<PatternGraphic>({0, 0, 10, 10});
    graphic->setGraphicPattern(overlayPattern());
    graphic->setGraphicStyle(style(true, false));
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(GradientFillType::Vertical);
    graphic->setGradientFill(std::make_shared<const CLVGradientFill>(static_cast<const CLVGradientFill &>(gradient)));
    ASSERT_TRUE(graphic->gradientFillIsOn());
    // The callback decides whether the gradient can be written as SVG. The same graphic needs no
    // backing when it answers false, and needs it when it answers true.
    EXPECT_FALSE(graphic->svgNeedsBacking([](const CLVGradientFill &, CLVGraphic *) { return false; }));
    EXPECT_TRUE(graphic->svgNeedsBacking([](const CLVGradientFill &, CLVGraphic *) { return true; }));
}

} // namespace
} // namespace velloran
