// The font panel's attribute changes over every run of a text area (each run's font kept, one
// named undo step), and character shadows scaled while a bitmap is drawn at a scale, then put
// back, checked by where the shadow lands in the pixels.
#include "TextAttributeFixtures.h"
#include "TextDrawingFixtures.h"
#include "TextEditingFixtures.h"

#include "attributes/CLVShadow.h"
#include "platform/GraphicsContext.h"
#include "text/attributes/TextAttributeRuns.h"

#include <cmath>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TextRunAttributes underlineOn(const TextRunAttributes &old)
{
    TextRunAttributes changed = old;
    changed.underline = 1;
    return changed;
}

TEST(CLVTextAreaAttributeChanges, everyRunIsConvertedKeepingItsFontInOneNamedStep)
{
    EditingSessionFixture fixture(QString(), {{100, 50}, {300, 60}});
    fixture.area->setCLVContents(dejaVuRuns({{"Red", 12, [](TextRunAttributes &a) { a.foreColor = Color::srgb(1, 0, 0); }},
                                             {"Big", 20, {}},
                                             {"Struck", 9, [](TextRunAttributes &a) { a.strike = 1; }}}));
    fixture.document.undoManager().closeEventGroup();

    fixture.area->changeTextAttributes(underlineOn);
    const AttributedText &changed = fixture.area->clvAttributedContents();
    ASSERT_EQ(changed.runs.size(), 3U);
    const double sizes[] = {12, 20, 9};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changed.runs[i].attributes->underline, 1);
        EXPECT_DOUBLE_EQ(changed.runs[i].attributes->font->pointSizeF(), sizes[i]);
    }
    EXPECT_EQ(changed.runs[0].attributes->foreColor, Color::srgb(1, 0, 0));
    EXPECT_EQ(changed.runs[2].attributes->strike, 1);

    fixture.document.undoManager().closeEventGroup();
    EXPECT_EQ(fixture.document.undoManager().undoActionName(), QStringLiteral("Change Text"));
    fixture.document.undoManager().undo();
    for (const TextRun &run : fixture.area->clvAttributedContents().runs)
        EXPECT_EQ(run.attributes->underline, 0);
    EXPECT_FALSE(fixture.document.undoManager().canUndo());

    // An empty text takes nothing and makes no step.
    fixture.area->setCLVContents({});
    fixture.area->changeTextAttributes(underlineOn);
    fixture.document.undoManager().closeEventGroup();
    EXPECT_FALSE(fixture.document.undoManager().canUndo());
}

std::shared_ptr<const CLVShadow> redCharacterShadow()
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(ShadowMethod::Bitmap);
    shadow->setShadowColor(Color::srgb(1, 0, 0));
    shadow->setShadowDrop(12);
    shadow->setShadowAngleDegrees(0); // straight right
    shadow->setShadowBlurRadius(0);
    return shadow;
}

// The rightmost column holding red ink; -1 for none.
int lastRedColumn(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        if (countPixelsOfChannel(image, QRect(x, 0, 1, image.height()), 'r') > 0)
            return x;
    }
    return -1;
}

int lastBlueColumn(const QImage &image)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        if (countPixelsOfChannel(image, QRect(x, 0, 1, image.height()), 'b') > 0)
            return x;
    }
    return -1;
}

QImage drawnAtScale(CLVTextArea &area, double scale)
{
    QImage image(int(200 * scale), int(60 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    GraphicsContext context(image, scale);
    GraphicsContextScope scope(context);
    area.drawWithRect({{0, 0}, {200, 60}}, nullptr, 1);
    return image;
}

TEST(CLVTextAreaAttributeChanges, characterShadowsAreScaledForABitmapAndPutBack)
{
    AttributedText text = dejaVuText(QStringLiteral("MM"), 20, Color::srgb(0, 0, 1));
    auto attributes = std::make_shared<TextRunAttributes>(*text.runs.front().attributes);
    attributes->shadow = redCharacterShadow();
    text.runs.front().attributes = attributes;
    DrawnTextAreaFixture fixture(text, {{10, 10}, {150, 40}});
    EXPECT_TRUE(fixture.area->anyBitmapShadows());

    // At scale 1 the shadow reaches 12 pixels past the ink.
    const QImage plain = drawnAtScale(*fixture.area, 1);
    ASSERT_GT(lastBlueColumn(plain), 0);
    EXPECT_NEAR(lastRedColumn(plain) - lastBlueColumn(plain), 12, 1.5);

    // While scaled for a bitmap at twice the size, the text draws its scaled copy: the shadow
    // twice as far from the ink, the blur by 2^0.8; a second scaling does not compound.
    fixture.area->scaleBitmapShadow(2, 0);
    fixture.area->scaleBitmapShadow(2, 0);
    const auto &scaledShadow = fixture.area->clvAttributedContents().runs.front().attributes->shadow;
    ASSERT_TRUE(scaledShadow);
    EXPECT_NEAR(scaledShadow->shadowShift().x, 24, 1e-9);
    const QImage scaled = drawnAtScale(*fixture.area, 1);
    fixture.area->restoreBitmapShadow(2);
    EXPECT_NEAR(lastRedColumn(scaled) - lastBlueColumn(scaled), 24, 1.5);
    EXPECT_EQ(lastBlueColumn(scaled), lastBlueColumn(plain));

    // A flipped bitmap turns the vertical offsets round.
    CLVMutableShadow down(*redCharacterShadow());
    down.setShadowAngleDegrees(270); // straight down on the canvas
    AttributedText downText = dejaVuText(QStringLiteral("MM"), 20, Color::srgb(0, 0, 1));
    auto downAttributes = std::make_shared<TextRunAttributes>(*downText.runs.front().attributes);
    downAttributes->shadow = std::make_shared<const CLVShadow>(down);
    downText.runs.front().attributes = downAttributes;
    DrawnTextAreaFixture flipped(downText, {{10, 10}, {150, 40}});
    const double shiftY = down.shadowShift().y;
    ASSERT_GT(std::fabs(shiftY), 1);
    flipped.area->scaleBitmapShadow(3, int(kShadowRenderFlipped));
    EXPECT_NEAR(flipped.area->clvAttributedContents().runs.front().attributes->shadow->shadowShift().y, -3 * shiftY, 1e-6);
    flipped.area->restoreBitmapShadow(3);
    EXPECT_NEAR(flipped.area->clvAttributedContents().runs.front().attributes->shadow->shadowShift().y, shiftY, 1e-9);

    // The contents come back as they were.
    const AttributedText &back = fixture.area->clvAttributedContents();
    ASSERT_EQ(back.runs.size(), 1U);
    EXPECT_EQ(back.runs.front().attributes->shadow, attributes->shadow);
    EXPECT_NEAR(back.runs.front().attributes->shadow->shadowShift().x, 12, 1e-9);

    // Without any shadow there is nothing to scale, and the text is left alone.
    DrawnTextAreaFixture bare(dejaVuText(QStringLiteral("MM"), 20, Color::srgb(0, 0, 1)), {{10, 10}, {150, 40}});
    EXPECT_FALSE(bare.area->anyBitmapShadows());
    const auto before = bare.area->clvAttributedContents().runs.front().attributes;
    bare.area->scaleBitmapShadow(2, 0);
    EXPECT_EQ(bare.area->clvAttributedContents().runs.front().attributes, before);
    bare.area->restoreBitmapShadow(2);
}

} // namespace
} // namespace velloran::test
