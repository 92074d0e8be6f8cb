// Drawings made outside the program (by the script beside them in data/stored-drawings), so a
// mistake that our writer and reader share cannot hide: an older drawing whose colours, gradient
// stops, shadow colour and pattern tile are legacy archives, as an XML and as a binary property
// list, and a drawing in the current form as JSON.
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/CLVDocument.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velloran {
namespace {

QString storedDrawingPath(const char *fileName)
{
    return (velloran::test::testDataPath(QStringLiteral("stored-drawings")) + QLatin1Char('/')) + QString::fromLatin1(fileName);
}

// A failed opening is reported with the document's own error text but does not stop the test,
// since a fatal assertion cannot be used in a function that returns a value. The result may be
// null, and callers must assert it before use.
std::shared_ptr<CLVDocument> openStoredDrawing(const char *fileName, FileTypeCode type)
{
    const QString path = storedDrawingPath(fileName);
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString() << " " << error.failureReason().toStdString();
    return document;
}

// Takes the first layer with the name, whatever its place in the drawing. A missing name is
// recorded as a failure and answered with null, so the caller has to check before dereferencing.
std::shared_ptr<CLVLayer> storedLayerNamed(const CLVDocument &document, const char *name)
{
    for (const auto &layer : document.layers()) {
        if (layer->layerName() == QLatin1String(name))
            return layer;
    }
    ADD_FAILURE() << "no layer " << name;
    return nullptr;
}

// Expected tags are written as text and go through the program's own conversion, so they can be
// compared with the number a graphic holds.
std::uint32_t storedTag(const char *text)
{
    return graphicTagFromString(QString::fromLatin1(text));
}

} // namespace

// Both files are held to one set of expected values, so the XML and binary forms must read alike.
// The colour parts are fractions such as 0.25 and 0.0625, which binary numbers hold exactly, so
// plain equality works.
TEST(StoredDrawings, OlderDrawingKeepsItsArchivedColoursAndTile)
{
    const struct {
        const char *fileName;
        FileTypeCode type;
    } forms[] = {
        {"older-form.xml.plist", FileTypeCode::NativeXML},
        {"older-form.binary.plist", FileTypeCode::NativeBinary},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.fileName);
        const std::shared_ptr<CLVDocument> document = openStoredDrawing(form.fileName, form.type);
        ASSERT_TRUE(document);
        // The page tiling belongs to the window's properties, which a windowless document skips.
        QFile file(storedDrawingPath(form.fileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is parsed a second time, apart from the opened document, to get at the stored
        // dictionary itself.
        const std::optional<PlistDictionary> stored = parseNativeDictionary(form.type, file.readAll(), nullptr);
        ASSERT_TRUE(stored);
        // Starts from the default specification and loads the stored entry over it.
        CLVPagesSpec pages = CLVPagesSpec::makeDefaultDefault();
        pages.loadPropertyListRepresentation(stored->value(u"CLVPagesSpec").toDictionary());
        EXPECT_EQ(pages.backgroundNSColor(), Color::gray(0.875, 1));
        // A drawing's lone layer keeps its name on opening, whichever route opens it.
        ASSERT_EQ(document->layers().size(), 1u);
        const std::shared_ptr<CLVLayer> plan = document->layers().front();
        EXPECT_NE(plan->layerName(), QStringLiteral("Paper"));
        ASSERT_EQ(plan->graphics().size(), 2u);

        // These references point into the document's graphics and are good only while the document
        // of this pass of the loop is alive.
        const CLVGraphic &first = *plan->graphics()[0];
        EXPECT_EQ(first.graphicTag(), storedTag("10000000"));
        // Across the two graphics the expected colours cover RGB, gray and CMYK, each written in
        // its own colour space rather than as a converted RGB value.
        EXPECT_EQ(first.graphicStyle()->fillColor(), Color::srgb(0.25, 0.5, 0.75, 1));
        EXPECT_EQ(first.graphicStyle()->lineColor(), Color::gray(0.5, 1));
        EXPECT_EQ(first.graphicStyle()->lineWidth(), 2.0);
        const CLVGradientFill &gradient = *first.gradientFill();
        EXPECT_EQ(gradient.gradientFillType(), GradientFillType::Vertical);
        EXPECT_EQ(gradient.startGradientColor(), Color::srgb(1, 0.5, 0, 1));
        EXPECT_EQ(gradient.endGradientColor(), Color::cmyk(0, 0.25, 0.5, 0.75, 1));
        // Exactly one stop is expected between the two ends, and its alpha of 0.5 has to survive
        // as well as its gray.
        EXPECT_EQ(gradient.intermediateColors(), std::vector<Color>{Color::gray(0.75, 0.5)});
        EXPECT_EQ(first.graphicShadow()->shadowColor(), Color::gray(0.25, 0.75)) << "the older entry wins";
        const CLVPattern &pattern = *first.graphicPattern();
        EXPECT_TRUE(pattern.patternFill());
        EXPECT_EQ(pattern.imageSizePattern(), (Size{3, 2}));
        // The tile is 3 wide and 2 high. One sample is in the top row and one in the bottom row,
        // at different columns, so rows or columns read in the wrong order would show. The
        // expected values are opaque, so a lost alpha fails too.
        EXPECT_EQ(pattern.imagePattern().image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(pattern.imagePattern().image.pixel(0, 1), qRgb(255, 255, 255));

        const CLVGraphic &second = *plan->graphics()[1];
        EXPECT_EQ(second.graphicTag(), storedTag("20000000"));
        EXPECT_EQ(second.graphicStyle()->fillColor(), Color::cmyk(0.125, 0.25, 0.5, 0.0625, 1));
        EXPECT_EQ(second.graphicStyle()->lineColor(), Color::srgb(1, 0, 0, 0.5));
        // This is the other half of the rule tested on the first graphic: the older entry is
        // preferred only when it can be read as a colour.
        EXPECT_EQ(second.graphicShadow()->shadowColor(), Color::srgb(0, 0, 1, 0.5))
            << "an older entry that is no colour gives way to the current one";
    }
}

TEST(StoredDrawings, CurrentJsonDrawingWithLayersGroupSharedStyleAndTags)
{
    const std::shared_ptr<CLVDocument> document = openStoredDrawing("current-form.json", FileTypeCode::NativeJSON);
    ASSERT_TRUE(document);
    // Layers are looked up by name, so this test does not depend on their order. Both are asserted
    // before anything in them is reached.
    const std::shared_ptr<CLVLayer> plan = storedLayerNamed(*document, "Plan");
    const std::shared_ptr<CLVLayer> notes = storedLayerNamed(*document, "Notes");
    ASSERT_TRUE(plan && notes);
    ASSERT_EQ(plan->graphics().size(), 2u);
    ASSERT_EQ(notes->graphics().size(), 1u);

    const CLVGraphic &single = *plan->graphics()[0];
    // The conversion answers null for a graphic that is not a group, so it is checked before the
    // members are counted, and the members are counted before they are indexed.
    CLVGroup *group = CLVGroup::asGroup(plan->graphics()[1].get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->groupArray().size(), 2u);
    const CLVGraphic &member = *group->groupArray()[0];
    const CLVGraphic &ownStyled = *group->groupArray()[1];
    const CLVGraphic &noted = *notes->graphics()[0];

    EXPECT_EQ(single.graphicTag(), storedTag("10000000"));
    // The group has a tag of its own, distinct from those of its members, and all of them must
    // come back unchanged.
    EXPECT_EQ(group->graphicTag(), storedTag("30000000"));
    EXPECT_EQ(member.graphicTag(), storedTag("40000000"));
    EXPECT_EQ(ownStyled.graphicTag(), storedTag("50000000"));
    EXPECT_EQ(noted.graphicTag(), storedTag("60000000"));

    // One stored style, shared by graphics of both layers and of the group.
    const std::shared_ptr<const CLVGraphicStyle> shared = single.graphicStyle();
    // These compare pointers, not values: two equal styles read as separate objects would fail.
    // Sharing has to hold inside a group and across layers, not only among neighbours in one
    // layer.
    EXPECT_EQ(member.graphicStyle(), shared);
    EXPECT_EQ(noted.graphicStyle(), shared);
    EXPECT_EQ(shared->fillColor(), Color::srgb(0.25, 0.5, 0.75, 1));
    EXPECT_EQ(shared->lineColor(), Color::cmyk(0.5, 0, 1, 0.25, 1));
    EXPECT_EQ(shared->lineWidth(), 3.0);
    // The second member has its own style beside a sibling that uses the shared one: a line of 0.5
    // against 3, and no fill. This shows that sharing does not spread to every graphic of the
    // group.
    EXPECT_EQ(ownStyled.graphicStyle()->lineColor(), Color::gray(0.5, 1));
    EXPECT_EQ(ownStyled.graphicStyle()->lineWidth(), 0.5);
    EXPECT_FALSE(ownStyled.graphicStyle()->drawsFill());

    // The gradient and shadow are read from the graphic in the second layer, so attributes other
    // than the style are checked outside the first layer as well.
    EXPECT_EQ(noted.gradientFill()->gradientFillType(), GradientFillType::Horizontal);
    EXPECT_EQ(noted.gradientFill()->startGradientColor(), Color::srgb(1, 0.5, 0, 1));
    EXPECT_EQ(noted.gradientFill()->endGradientColor(), Color::srgb(0, 0, 1, 1));
    EXPECT_EQ(noted.graphicShadow()->shadowMethod(), ShadowMethod::Bitmap);
    EXPECT_EQ(noted.graphicShadow()->shadowBlurRadius(), 4.0);
    EXPECT_EQ(noted.graphicShadow()->shadowColor(), Color::srgb(0, 0.5, 0, 0.5));
}

} // namespace velloran
