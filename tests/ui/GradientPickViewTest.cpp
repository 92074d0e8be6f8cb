// The gradient specifier algebra, the toolbar gradients drawing, and the gradient pick palette.
#include "ui/toolbar/picks/CLVGradientPickView.h"

#include "ColorPickTestSupport.h"
#include "attributes/CLVGradientFill.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "platform/Bundle.h"
#include "ui/toolbar/picks/CLVGradientPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/toolbar/picks/ToolbarGradients.h"
#include "support/FreshColorListsOfTheRun.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using View = CLVGradientPickToolbarView;

// The angle is what tells apart fills of the same type. The dictionary also carries the
// kGradientFillClassKey entry that the verification insists on.
PlistDictionary gradientDictionaryOfKind(GradientFillType type, double angle = 0)
{
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(type);
    gradient.setGradientAngle(angle);
    return gradient.propertyListRepresentation();
}

// Position gives an element its meaning: the gradient dictionary first, then the start key and the
// end key, and the none marker last. Nothing is checked here, so a test can build invalid
// specifiers too.
GradientSpecifier gradientSpecifierOf(std::initializer_list<PlistValue> elements)
{
    GradientSpecifier specifier;
    for (const PlistValue &element : elements)
        specifier.append(element);
    return specifier;
}

PlistValue gradientTestKey(const char *key)
{
    return PlistValue::string(QString::fromLatin1(key));
}

// Returns empty data if the resource cannot be opened, so a caller should assert that it is not
// empty before drawing conclusions from the gradients read.
QByteArray shippedToolbarGradientsDrawing()
{
    QFile file(Bundle::main().pathForResource(QString::fromLatin1(kToolbarGradientsResourceName),
                                              QString::fromLatin1(kToolbarGradientsResourceType)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GradientPickTest : public ::testing::Test {
protected:
    test::FreshColorListsOfTheRun colorLists;
    void SetUp() override
    {
        // The setting is taken for a null host because the palettes below are also made with a
        // null host. It is set before the list is fetched.
        toolbarColorListSettingOf(nullptr).setToolbarColorList(QStringLiteral("Velloran"));
        hsb = velloranHSBToolbarColorList();
        // Eight gradients of one type with angles from 0 to 1.75 in steps of 0.25. As no two are
        // equal, a lookup by dictionary has exactly one match. Eight also fills one row of six and
        // leaves a second row with two.
        for (int i = 0; i < 8; ++i)
            gradients.push_back(gradientDictionaryOfKind(GradientFillType::Shade, 0.25 * i));
        linear = PlistValue(gradients[0]);
    }
    void TearDown() override
    {
    }

    std::shared_ptr<const CLVColorList> hsb;
    std::vector<PlistDictionary> gradients;
    PlistValue linear;
    // The marker is built from a constant, so it needs nothing from SetUp and can be a const
    // member.
    const PlistValue nothing = gradientTestKey(kNothingColorMarker);
};

TEST_F(GradientPickTest, VerifyAcceptsTheFourFormsOnly)
{
    // Indices 40 and 90 are just two different keys that the list holds. The names help to tell
    // start from end and say nothing about the colours.
    const PlistValue red = PlistValue::string(hsb->allKeys()[40]);
    const PlistValue blue = PlistValue::string(hsb->allKeys()[90]);
    PlistDictionary noClass = gradients[0];
    noClass.remove(QString::fromLatin1(kGradientFillClassKey));
    struct Case {
        const char *name;
        GradientSpecifier specifier;
        bool valid;
    };
    // The length decides what may follow the dictionary: nothing for one element, the marker for
    // two, two known keys for three, and two keys with the marker for four. The rejected rows each
    // break one of these rules, such as a key in the marker's place.
    const Case cases[] = {
        {"the dictionary alone", gradientSpecifierOf({linear}), true},
        {"dictionary and marker", gradientSpecifierOf({linear, nothing}), true},
        {"dictionary and two keys", gradientSpecifierOf({linear, red, blue}), true},
        {"two keys and the marker", gradientSpecifierOf({linear, red, blue, nothing}), true},
        {"empty", {}, false},
        {"two elements, the second a key", gradientSpecifierOf({linear, red}), false},
        {"a key without a colour", gradientSpecifierOf({linear, red, gradientTestKey("HSB_XYZ")}), false},
        {"four with a last key", gradientSpecifierOf({linear, red, blue, red}), false},
        {"five elements", gradientSpecifierOf({linear, red, blue, nothing, nothing}), false},
        {"no GradientFillClass", gradientSpecifierOf({PlistValue(noClass), red, blue}), false},
        {"a string first", gradientSpecifierOf({red, red, blue}), false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Rejection is reported as an empty specifier and acceptance as the unchanged input. That
        // makes an empty result unambiguous, because an empty specifier is itself invalid.
        EXPECT_EQ(View::verifyGradientSpecifier(row.specifier, hsb->name()).isEmpty(), !row.valid);
        if (row.valid)
            EXPECT_EQ(View::verifyGradientSpecifier(row.specifier, hsb->name()), row.specifier);
    }
}

TEST_F(GradientPickTest, KeysFallBackToTheListAndUpdatesDropTheMarker)
{
    const GradientSpecifier single = gradientSpecifierOf({linear});
    // With no keys in the specifier, the start falls back to the second key of the list and the
    // end to the first.
    EXPECT_EQ(View::startColorKeyWithSpecifierArray(single, hsb->name()), hsb->allKeys()[1]);
    EXPECT_EQ(View::endColorKeyWithSpecifierArray(single, hsb->name()), hsb->allKeys()[0]);
    EXPECT_EQ(View::defaultGradientSpecifier(gradients), single);
    // The dictionary alone yields no fill, so a caller has to handle null, as the toolbar button
    // does by showing its default gradient.
    EXPECT_EQ(View::gradientFillFromSpecifierArray(single, hsb->name()), nullptr);

    const PlistValue red = PlistValue::string(hsb->allKeys()[40]);
    const PlistValue blue = PlistValue::string(hsb->allKeys()[90]);
    const GradientSpecifier off = gradientSpecifierOf({linear, red, blue, nothing});
    EXPECT_TRUE(View::nothingPick(off));
    const PlistValue other(gradients[5]);
    // Each update starts from the switched-off form with four elements and gives three: the named
    // part is replaced, the other two stay and the marker is dropped, so choosing something also
    // switches the gradient on.
    EXPECT_EQ(View::updateGradientSpecifierWithGradientDictionary(off, gradients[5], hsb->name()), gradientSpecifierOf({other, red, blue}));
    EXPECT_EQ(View::updateGradientSpecifierWithStartColorKey(off, hsb->allKeys()[7], hsb->name()),
              gradientSpecifierOf({linear, PlistValue::string(hsb->allKeys()[7]), blue}));
    EXPECT_EQ(View::updateGradientSpecifierWithEndColorKey(off, hsb->allKeys()[7], hsb->name()),
              gradientSpecifierOf({linear, red, PlistValue::string(hsb->allKeys()[7])}));
    // Setting the marker appends it and keeps both keys, so the colours are still there when the
    // gradient is switched on again.
    EXPECT_EQ(View::updateGradientSpecifierWithNothingPick(gradientSpecifierOf({linear, red, blue}), true, hsb->name()), off);
    // A missing key ends the array there: never a hole.
    EXPECT_EQ(View::updateGradientSpecifierWithStartColorKey(off, QString(), hsb->name()), gradientSpecifierOf({linear}));

    const std::shared_ptr<const CLVGradientFill> fill = View::gradientFillFromSpecifierArray(gradientSpecifierOf({linear, red, blue}), hsb->name());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->gradientFillType(), GradientFillType::Shade);
    EXPECT_EQ(fill->startGradientColor(), hsb->colorWithKey(red.toString()));
    EXPECT_EQ(fill->endGradientColor(), hsb->colorWithKey(blue.toString()));
    // Keys the list does not hold leave black and white.
    const auto plain = View::gradientFillFromSpecifierArray(gradientSpecifierOf({linear, nothing}), hsb->name());
    // Unlike the dictionary alone, the pair of dictionary and marker does produce a fill. The
    // marker sits where the start key would be and is not a key of the list, so the start colour
    // stays black.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->startGradientColor(), Color::srgb(0, 0, 0));

    // The recorded choice is strings, and reads back as the same specifier.
    EXPECT_EQ(View::specifierFromRecordedSelection(View::recordedSelectionFromSpecifier(off), hsb->name()), off);
    // Text that does not parse gives an empty specifier, the same answer as for an invalid one, so
    // the reader of a recorded choice has one failure to check.
    EXPECT_TRUE(View::specifierFromRecordedSelection({QStringLiteral("not a property list")}, hsb->name()).isEmpty());
}

TEST_F(GradientPickTest, ShippedDrawingCarriesTheToolbarGradientsAndAGraphicWithoutOneAddsNothing)
{
    const QByteArray drawing = shippedToolbarGradientsDrawing();
    ASSERT_FALSE(drawing.isEmpty());
    // Starts as Xml so that the Binary expected below can only come from the parser having written
    // it.
    PlistFormat format = PlistFormat::Xml;
    const PlistValue root = plistFromData(drawing, &format);
    EXPECT_EQ(format, PlistFormat::Binary);
    const ToolbarGradientsRead read = toolbarGradientsFromDrawing(drawing);
    EXPECT_TRUE(read.graphicsFound);
    // The palette lays gradients out six to a row, so 24 of them make the four full rows that the
    // geometry test counts on.
    ASSERT_EQ(read.gradients.size(), 24u);
    for (const PlistDictionary &gradient : read.gradients)
        EXPECT_TRUE(CLVGradientFill(gradient).gradientFillIsOn());

    // One more graphic, without a gradient, at the front of the first layer.
    PlistDictionary document = root.toDictionary();
    PlistArray layers = document.value(QStringLiteral("CLVLayersList")).toArray();
    PlistDictionary first = layers.at(0).toDictionary();
    PlistArray graphics = first.value(QStringLiteral("GraphicsList")).toArray();
    PlistDictionary bare;
    bare.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVRectangle")));
    graphics.insert(0, PlistValue(bare));
    first.insert(QStringLiteral("GraphicsList"), PlistValue(graphics));
    layers.replace(0, PlistValue(first));
    document.insert(QStringLiteral("CLVLayersList"), PlistValue(layers));
    const ToolbarGradientsRead grown = toolbarGradientsFromDrawing(plistToData(PlistValue(document), PlistFormat::Binary));
    // The bare rectangle goes in at the front, so a reader that added an empty entry for it would
    // shift the whole list and fail here.
    EXPECT_EQ(grown.gradients, read.gradients);

    // The data begins like a binary property list but breaks off, so it gets past a check of the
    // header alone. The result is an empty list with graphicsFound false, not a crash.
    const ToolbarGradientsRead garbage = toolbarGradientsFromDrawing(QByteArray("bplist00 truncated"));
    EXPECT_FALSE(garbage.graphicsFound);
    EXPECT_TRUE(garbage.gradients.empty());
}

TEST_F(GradientPickTest, PaletteGeometryFollowsTheListAndTheGradients)
{
    // 24 gradients (four rows) and the 256 keys of the HSB list (sixteen rows).
    const std::vector<PlistDictionary> shipped = toolbarGradientsFromDrawing(shippedToolbarGradientsDrawing()).gradients;
    CLVGradientPickView palette(QPointF(100, 100), nullptr, hsb->name(), View::defaultGradientSpecifier(shipped), shipped);
    EXPECT_EQ(palette.viewWithShadowSize(), (Size{330, 389}));
    // 256 keys make a square of 16 by 16 cells, and at 8 points each that gives 128 by 128 for
    // each of the two colour grids.
    EXPECT_EQ(palette.startColorRect(), Rect(26, 28, 128, 128));
    EXPECT_EQ(palette.endColorRect(), Rect(176, 28, 128, 128));
    EXPECT_EQ(palette.currentSelectedGradientDrawPoint(), (Point{101, 188}));
    EXPECT_EQ(palette.nothingPickRect(), Rect(70, 218, 15, 15));
    // Six columns of 44 points give the width of 264, and four rows of 28 points give the height
    // of 112. The height therefore changes with the number of gradients.
    EXPECT_EQ(palette.gradientRect(), Rect(26, 257, 264, 112));
    EXPECT_EQ(palette.pickPaletteButtonRect().origin, (Point{252, 200}));
    EXPECT_EQ(CLVGradientPickView::gradientImages(shipped).size(), 24u);
}

TEST_F(GradientPickTest, PaletteClicksChangeOnePartOfTheSpecifier)
{
    // Eight gradients: the second row holds two, then empty cells.
    const PlistValue red = PlistValue::string(hsb->allKeys()[40]);
    const PlistValue blue = PlistValue::string(hsb->allKeys()[90]);
    CLVGradientPickView palette(QPointF(0, 0), nullptr, hsb->name(), gradientSpecifierOf({linear, red, blue}), gradients);
    const Rect grid = palette.gradientRect();
    // The y axis points up, so the top row lies at the upper edge of the rectangle. The point sits
    // 2 inside the corner; adding 44 moves one column right and subtracting 28 moves one row down.
    const Point topLeftCell{grid.origin.x + 2, grid.origin.y + grid.size.height - 2};

    // An unmatched gradient outlines the first cell.
    CLVGradientPickView unmatched(QPointF(0, 0), nullptr, hsb->name(),
                                  gradientSpecifierOf({PlistValue(gradientDictionaryOfKind(GradientFillType::Egg))}), gradients);
    // Egg does not occur among the eight Shade gradients, so no entry matches and the index falls
    // back to 0.
    EXPECT_EQ(unmatched.selectedGradientIndex(), 0);

    // Below the last gradient of the partly filled row: nothing.
    EXPECT_FALSE(palette.updateGradientPickWithEvent(test::pickMouseDown({topLeftCell.x + 44 * 3, topLeftCell.y - 28})));
    EXPECT_TRUE(palette.currentGradientSpecifier().isEmpty());

    // The nothing box twice: no marker, but a current specifier all the same.
    const Point box{palette.nothingPickRect().origin.x + 5, palette.nothingPickRect().origin.y + 5};
    palette.updateGradientPickWithEvent(test::pickMouseDown(box));
    EXPECT_TRUE(palette.nothingPick());
    // The first click that counts fills the current specifier from the one the palette was opened
    // with, then adds the marker. Before that click it was empty.
    EXPECT_EQ(palette.currentGradientSpecifier(), gradientSpecifierOf({linear, red, blue, nothing}));
    palette.updateGradientPickWithEvent(test::pickMouseDown(box));
    EXPECT_FALSE(palette.nothingPick());
    // The second click removes the marker but does not empty the specifier again. It equals the
    // starting one, yet it still counts as a pick.
    EXPECT_EQ(palette.currentGradientSpecifier(), gradientSpecifierOf({linear, red, blue}));

    // A gradient after the nothing box: the marker goes, the keys stay.
    palette.updateGradientPickWithEvent(test::pickMouseDown(box));
    palette.updateGradientPickWithEvent(test::pickMouseDown({topLeftCell.x + 44, topLeftCell.y - 28}));
    // Column 1 of row 1 is index 6 + 1 = 7, the last gradient, so this is the neighbour of the
    // empty cells tested above.
    EXPECT_EQ(palette.currentGradientSpecifier(), gradientSpecifierOf({PlistValue(gradients[7]), red, blue}));
    EXPECT_FALSE(palette.nothingPick());
    EXPECT_EQ(palette.selectedGradientIndex(), 7);

    // Start and end colours from their grids (key 17: row 1, column 1).
    const Rect start = palette.startColorRect();
    // With cells of 8 points, 12 from the left is column 1 and 12 down from the top is row 1, so
    // the key is 16 + 1 = 17.
    palette.updateGradientPickWithEvent(test::pickMouseDown({start.origin.x + 12, start.origin.y + start.size.height - 12}));
    EXPECT_EQ(View::startColorKeyWithSpecifierArray(palette.currentGradientSpecifier(), hsb->name()), hsb->allKeys()[17]);
    const Rect end = palette.endColorRect();
    // 4 points in from the left and the top is the middle of the first cell, key 0.
    palette.updateGradientPickWithEvent(test::pickMouseDown({end.origin.x + 4, end.origin.y + end.size.height - 4}));
    EXPECT_EQ(View::endColorKeyWithSpecifierArray(palette.currentGradientSpecifier(), hsb->name()), hsb->allKeys()[0]);

    // Closing: a double click, a click outside, the pointer 31 above or 7 beside.
    const Rect active = palette.activeRect();
    // The result true means that the palette should close. The double click lies on the none box,
    // inside the palette, so here the click count closes it and not the position.
    EXPECT_TRUE(palette.updateGradientPickWithEvent(test::pickMouseDown(box, 2)));
    EXPECT_TRUE(palette.updateGradientPickWithEvent(test::pickMouseDown({1, 1})));
    // The pair of 29 and 31 points above the active area brackets the distance at which a moving
    // pointer closes the palette. At 29 it stays open.
    EXPECT_FALSE(palette.updateGradientPickWithEvent(test::pickMouseMoved({active.origin.x + 10, active.maxY() + 29})));
    EXPECT_TRUE(palette.updateGradientPickWithEvent(test::pickMouseMoved({active.origin.x + 10, active.maxY() + 31})));
    EXPECT_TRUE(palette.updateGradientPickWithEvent(test::pickMouseMoved({active.maxX() + 7, active.origin.y + 10})));
}

TEST_F(GradientPickTest, PaletteDrawsTheSwatchAndTheCheckerWhenSwitchedOff)
{
    const PlistValue red = PlistValue::string(QStringLiteral("HSB_F0FFFF"));
    const PlistValue blue = PlistValue::string(QStringLiteral("HSB_A0FFFF"));
    // Both keys are asserted first, since a key unknown to the list would leave the fill's own
    // black or white and the colour checks below would fail for a misleading reason.
    ASSERT_TRUE(hsb->colorWithKey(red.toString()));
    ASSERT_TRUE(hsb->colorWithKey(blue.toString()));
    // A horizontal gradient: the swatch's left end shows the start colour, its right end the end.
    PlistDictionary across = gradientDictionaryOfKind(GradientFillType::Horizontal);
    CLVGradientPickView palette(QPointF(0, 0), nullptr, hsb->name(), gradientSpecifierOf({PlistValue(across), red, blue}), gradients);
    const Point swatch = palette.currentSelectedGradientDrawPoint();
    QImage image = test::grabPickView(palette);
    // The samples lie 6 and 116 points from the swatch's left edge at the same height, close to
    // its two ends. The limits of 200 and 80 leave room for the blending that a gradient has near
    // its ends.
    const QColor left = test::pickImageColorAt(image, {swatch.x + 6, swatch.y + 22});
    const QColor right = test::pickImageColorAt(image, {swatch.x + 116, swatch.y + 22});
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 80);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 80);

    palette.updateGradientPickWithEvent(test::pickMouseDown({palette.nothingPickRect().origin.x + 5, palette.nothingPickRect().origin.y + 5}));
    // A grabbed image is a snapshot, so it has to be taken again after the click for the checker
    // to appear in it.
    image = test::grabPickView(palette);
    // Neighbouring checker cells differ; neither shows the gradient's red.
    const QColor a = test::pickImageColorAt(image, {swatch.x + 10, swatch.y + 3});
    // Same x as the sample before but 7 points higher, which is enough to reach the neighbouring
    // checker cell.
    const QColor b = test::pickImageColorAt(image, {swatch.x + 10, swatch.y + 10});
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.red() > 200 && a.blue() < 80);
}

} // namespace
} // namespace velloran
