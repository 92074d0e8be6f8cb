// Centred text in a shape: its bounds from the shape and its laid-out text, the empty text's
// height, the cache moving with it, the text centred when editing starts, the editor's box
// following the typed text, what it refuses, and the announcement of a change by the window's
// hold-off.
#include "TextEditingFixtures.h"

#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CenterTextLayout.h"

#include "support/FakeViewHost.h"
#include "support/PathFixtures.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace velloran {
namespace {

// One run covers the whole text and carries a font but no paragraph style, so the text has made no
// choice of alignment. The editing test below depends on that.
AttributedText centerTestText(const QString &text, double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = test::dejaVuSans(size);
    return {text, {{0, text.size(), attributes}}};
}

// The shape is a rectangle from x 10 to 210 with its top at y 20. Its middle therefore lies at 20
// + height / 2: y 120 for a height of 200, y 70 for 100. The expected midY values in the tests
// come from this.
struct CenteredInShape {
    explicit CenteredInShape(double height)
    {
        shape = test::pathGraphicWith<CLVBezier>(
            test::polylinePath({{10, 20}, {210, 20}, {210, 20 + height}, {10, 20 + height}}, true));
        // The link is made from both ends: the text is told its shape, and the shape registers its
        // connection to the text. The text already exists here because its member initializer runs
        // before the constructor's body.
        text->setContainingGraphicO(shape);
        shape->registerConnectionFromGraphic(text);
    }
    std::shared_ptr<CLVBezier> shape;
    std::shared_ptr<CLVCenterText> text = std::make_shared<CLVCenterText>();
};

TEST(CenterText, spansTheShapeAndCentresItsTextVertically)
{
    CenteredInShape one(200);
    one.text->setCLVContents(centerTestText(QStringLiteral("One line"), 12));
    // The text is measured at the shape's width of 200, so this is the height the bounds must take
    // when the text fits.
    const double used = one.text->requiredSize(200).height;
    const Rect bounds = one.text->hiddenBounds();
    EXPECT_DOUBLE_EQ(bounds.minX(), 10);
    EXPECT_DOUBLE_EQ(bounds.width(), 200);
    EXPECT_DOUBLE_EQ(bounds.height(), used);
    EXPECT_DOUBLE_EQ(bounds.midY(), 120);

    // Text taller than its shape takes the shape's bounds exactly.
    CenteredInShape low(10);
    // A 24 point line cannot fit in a height of 10, so centring it would push it past both edges.
    low.text->setCLVContents(centerTestText(QStringLiteral("Taller than its shape"), 24));
    EXPECT_EQ(low.text->hiddenBounds(), low.shape->hiddenBounds());

    // Moving it moves its cached bounds too.
    one.text->moveBoundsWithVector(5, 7);
    // The stored rectangle is read before hiddenBounds() is asked again, because that call
    // replaces it. After the move it starts at x 15, while the shape, which did not move, still
    // starts at x 10.
    EXPECT_EQ(one.text->storedHiddenBounds(), rectOffset(bounds, 5, 7));
    // Bounds that no longer fit the shape are made again from it.
    EXPECT_EQ(one.text->hiddenBounds(), bounds);
}

TEST(CenterText, anEmptyTextIsTheDefaultFontSizeAndFourHigh)
{
    CenteredInShape empty(100);
    const std::shared_ptr<const TextRunAttributes> defaults = CLVTextArea::defaultTextAttributesForDocument(nullptr);
    ASSERT_TRUE(defaults && defaults->font);
    // With no characters to measure, the height comes from the default font's point size plus a
    // constant, and it is still centred, at 20 + 100 / 2 = 70.
    const double expected = defaults->font->pointSizeF() + kCenterTextEmptyExtra;
    const Rect bounds = empty.text->hiddenBounds();
    EXPECT_DOUBLE_EQ(bounds.height(), expected);
    EXPECT_DOUBLE_EQ(bounds.midY(), 70);
    EXPECT_DOUBLE_EQ(centerTextFontSize(*empty.text), 12);

    // The ascender in points: a font of 20 points is 20 pixels to the em at 72 dots per inch,
    // not the 26.7 pixels a screen's 96 gives it.
    empty.text->setCLVContents(centerTestText(QStringLiteral("A"), 20));
    QFont twentyPixels = test::dejaVuSans(20);
    // Setting a pixel size replaces the point size given when the font was made, so these metrics
    // do not depend on the screen's resolution. Scaling by 96 / 72 would make the ascent a third
    // larger, well outside the tolerance of 0.5.
    twentyPixels.setPixelSize(20);
    EXPECT_NEAR(centerTextFontSize(*empty.text), QFontMetricsF(twentyPixels).ascent(), 0.5);
    EXPECT_EQ(empty.text->graphicClass().typeNameForMenu(), QStringLiteral("Centered Text"));
}

TEST(CenterText, editingStartsCentredUnlessTheTextChoseAnAlignment)
{
    CenteredInShape empty(100);
    centerTextForEditing(*empty.text);
    // An empty text has no run to hold the alignment, so it is kept in the attributes set aside
    // for empty text.
    ASSERT_TRUE(empty.text->emptyTextAttributes() && empty.text->emptyTextAttributes()->paragraphStyle);
    EXPECT_EQ(empty.text->emptyTextAttributes()->paragraphStyle->alignment, kTextAlignmentCenter);

    // This text has a run without a paragraph style, so centring has to add one to the run itself.
    CenteredInShape natural(100);
    natural.text->setCLVContents(centerTestText(QStringLiteral("Natural"), 12));
    centerTextForEditing(*natural.text);
    ASSERT_TRUE(natural.text->clvAttributedContents().runs.front().attributes->paragraphStyle);
    EXPECT_EQ(natural.text->clvAttributedContents().runs.front().attributes->paragraphStyle->alignment,
              kTextAlignmentCenter);

    CenteredInShape right(100);
    AttributedText rightText = centerTestText(QStringLiteral("Right"), 12);
    // The run's attributes are copied, changed and put back in place of the old ones, which keeps
    // the font and adds an explicit alignment.
    auto rightAttributes = std::make_shared<TextRunAttributes>(*rightText.runs.front().attributes);
    ParagraphStyle paragraph;
    paragraph.alignment = kTextAlignmentRight;
    rightAttributes->paragraphStyle = paragraph;
    rightText.runs.front().attributes = rightAttributes;
    right.text->setCLVContents(rightText);
    centerTextForEditing(*right.text);
    // An alignment already present in the run survives the start of editing; the centring fills in
    // a missing choice and does not override one.
    EXPECT_EQ(right.text->clvAttributedContents().runs.front().attributes->paragraphStyle->alignment,
              kTextAlignmentRight);
}

TEST(CenterText, theEditorBoxFollowsTheTypedTextAboutTheShapesMiddle)
{
    test::EditingSessionFixture session(QString(), {{0, 0}, {10, 10}});
    CenteredInShape pair(200);
    // The session was built around an area of its own with an empty text; the centred text takes
    // its place before editing starts.
    session.area = pair.text;
    pair.text->setCLVContents(test::dejaVuText(QStringLiteral("One"), 12, Color::gray(0)));
    // The text is given the session's controller before editing begins, so the edit runs against
    // the same fixture that the keys are sent to.
    pair.text->copyControllerTriad(&session.controller, nullptr);
    pair.text->startEditingAtPoint(std::nullopt, &session.view);
    const Rect oneLine = pair.text->hiddenBounds();
    // The editor's frame is compared with the layout bounds, not with the hidden bounds, at one
    // line, at two lines and after deleting.
    EXPECT_EQ(session.view.editor.frame(), pair.text->layoutBounds());

    session.key(0xF703); // right arrow: the caret after the text
    session.view.editor.insertNewline();
    session.type(QStringLiteral("Two"));
    const Rect twoLines = pair.text->hiddenBounds();
    // A second line should come close to doubling the height. The factor 1.5 leaves room for
    // spacing while still failing if the box did not grow.
    EXPECT_GT(twoLines.height(), oneLine.height() * 1.5);
    EXPECT_DOUBLE_EQ(twoLines.minX(), 10);
    EXPECT_DOUBLE_EQ(twoLines.width(), 200);
    EXPECT_NEAR(twoLines.midY(), 120, 1e-9);
    EXPECT_EQ(session.view.editor.frame(), pair.text->layoutBounds());

    // Taking the line back shrinks the box about the middle again.
    for (int i = 0; i < 4; ++i)
        session.key(127);
    // Four deletes remove the three letters of the second line and then the line break, which
    // leaves the first line alone. The small tolerance allows for rounding in the repeated
    // centring.
    EXPECT_NEAR(pair.text->hiddenBounds().height(), oneLine.height(), 1e-9);
    EXPECT_NEAR(pair.text->hiddenBounds().midY(), 120, 1e-9);
    EXPECT_EQ(session.view.editor.frame(), pair.text->layoutBounds());
    // Editing is ended while the view and the text both still exist, since they are locals of this
    // test.
    pair.text->endEditingInView(&session.view);
}

TEST(CenterText, refusesHatchesAndParagraphSettings)
{
    CenteredInShape pair(100);
    EXPECT_FALSE(pair.text->acceptsHatch());
    EXPECT_FALSE(pair.text->acceptsParagraph());
    // A free text takes both.
    const CLVTextArea free;
    EXPECT_TRUE(free.acceptsHatch());
    EXPECT_TRUE(free.acceptsParagraph());
}

// Two independent flags give four cases. Holding the size back drops the first notification,
// holding the attributes back drops the second, and with neither held both arrive in the listed
// order.
TEST(CenterText, aChangeIsAnnouncedAsTheHoldOffAllows)
{
    struct Case {
        bool sizeHeld, attributesHeld;
        QStringList posted;
    };
    const std::vector<Case> cases{
        {false, false, {"GraphicDidChange", "GraphicAttributeDidChange"}},
        {false, true, {"GraphicDidChange"}},
        {true, false, {"GraphicAttributeDidChange"}},
        {true, true, {}},
    };
    for (const Case &c : cases) {
        CLVDocument document;
        auto layer = std::make_shared<CLVLayer>();
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        test::FakeViewHost view;
        test::FakeDocumentController controller(&document, &view);
        controller.sizeHoldOff = c.sizeHeld;
        controller.attributesHoldOff = c.attributesHeld;
        document.setGraphicController(&controller);
        CenteredInShape pair(100);
        layer->insertGraphic(pair.shape, 0);
        layer->insertGraphic(pair.text, 1);
        pair.text->setGraphicDocument(&document);

        QStringList posted;
        NotificationCenter &center = NotificationCenter::defaultCenter();
        // The observer is added after the layer has been filled and the text attached, so whatever
        // that setup posts is not counted.
        const ObserverToken token = center.addObserver(
            [&posted](const Notification &n) {
                // Other notifications about the document are ignored, which lets the whole list be
                // compared with the expected one, order included.
                if (n.name == QLatin1String("GraphicDidChange") || n.name == QLatin1String("GraphicAttributeDidChange"))
                    posted.append(n.name);
            },
            {}, &document);
        pair.text->typingUpdate();
        // The handler refers to the local list, and the default centre outlives this loop, so the
        // observer must be gone before the list is destroyed.
        center.removeObserver(token);
        EXPECT_EQ(posted, c.posted) << c.sizeHeld << c.attributesHeld;
        // The controller was declared after the document and is destroyed before it, so the
        // document's pointer to it is cleared first.
        document.setGraphicController(nullptr);
    }
}

} // namespace
} // namespace velloran
