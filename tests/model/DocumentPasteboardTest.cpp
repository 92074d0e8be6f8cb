// Graphics through the pasteboard's graphics dictionary: a round trip with and without the
// archive store, the travelling scale of clipboard copies, and shared data installed once.
#include "GroupTestFixture.h"
#include "ModelTestSupport.h"

#include "model/document/CLVSharedData.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(DocumentPasteboard, graphicsRoundTripWithTheirScaleOnlyForTheClipboard)
{
    test::ShownDocument shown;
    // An easily recognised value, which the travelling scale must bring back after the round trip.
    shown.layer->clvScale().setScaleScale(50);
    auto box = shown.add(test::TestBoxGraphic::make({10, 20, 30, 40}, "box"));
    const CLVDocument::GraphicList graphics{box};

    // The clipboard form attaches the layer's scale to the graphic in the data. The box in the
    // drawing must not gain one, which is checked below.
    const std::optional<QByteArray> copy = shown.document.documentCopeePasteDataForGraphics(graphics);
    ASSERT_TRUE(copy.has_value());
    const std::optional<PlistDictionary> dictionary = shown.document.copeePasteDictionaryFromData(*copy);
    ASSERT_TRUE(dictionary.has_value());
    const CLVDocument::GraphicList pasted = shown.document.graphicsFromDocumentDictionary(*dictionary);
    ASSERT_EQ(pasted.size(), 1u);
    ASSERT_TRUE(pasted.front()->travelingScaleDictionary().has_value());
    CLVScale travelling;
    travelling.loadPropertyListRepresentation(*pasted.front()->travelingScaleDictionary());
    EXPECT_EQ(travelling.scaleScale(), 50);
    EXPECT_FALSE(box->travelingScaleDictionary().has_value());

    // This form goes through the same two reading steps but carries no scale, so the difference
    // lies in how the data is written.
    const std::optional<QByteArray> rows = shown.document.documentDataForGraphics(graphics);
    ASSERT_TRUE(rows.has_value());
    const CLVDocument::GraphicList plain =
        shown.document.graphicsFromDocumentDictionary(*shown.document.copeePasteDictionaryFromData(*rows));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain.front()->travelingScaleDictionary().has_value());

    // Without the store every attribute is read from the dictionaries in place.
    PlistDictionary withoutStore = *dictionary;
    withoutStore.remove(QStringLiteral("ArchiveMatchStore"));
    EXPECT_EQ(shown.document.graphicsFromDocumentDictionary(withoutStore).size(), 1u);

    // Malformed and empty data both give no dictionary, which callers must check before building
    // graphics.
    EXPECT_FALSE(shown.document.copeePasteDictionaryFromData(QByteArray("not a property list")).has_value());
    EXPECT_FALSE(shown.document.copeePasteDictionaryFromData({}).has_value());
}

TEST(DocumentPasteboard, sharedDataIsInstalledOnceAndNeverReplaced)
{
    test::ShownDocument source;
    auto box = source.add(test::TestBoxGraphic::make({10, 20, 30, 40}, "box"));
    source.document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("pdf-1"), QByteArray("first")));
    // No shared data has the tag "missing", so it is skipped without an error and the array holds
    // one entry for the two tags asked for.
    const PlistDictionary dictionary = source.document.addSharedDataWithTags(
        {QStringLiteral("pdf-1"), QStringLiteral("missing")}, source.document.dictionaryForGraphics({box}, false));
    ASSERT_EQ(dictionary.value(QStringLiteral("SharedDataArchiveArray")).toArray().count(), 1);
    const QByteArray data = plistToData(PlistValue(dictionary), PlistFormat::Binary);

    CLVDocument target;
    // An unrelated entry already in the target shows that installing adds to the list: 1 entry
    // before, 2 afterwards.
    target.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("other"), QByteArray("kept")));
    // Reading the data alone brings nothing in; the graphics bring their shared data with them.
    const std::optional<PlistDictionary> read = target.copeePasteDictionaryFromData(data);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(target.sharedDataArray()->size(), 1u);
    // The same dictionary is used twice on purpose. The first call installs the entry tagged pdf-1
    // and the second finds the tag present, so the count ends at 2 and not 3.
    EXPECT_EQ(target.graphicsFromDocumentDictionary(*read).size(), 1u);
    EXPECT_EQ(target.graphicsFromDocumentDictionary(*read).size(), 1u);
    // The array is optional, so its presence is asserted before its size is read.
    ASSERT_TRUE(target.sharedDataArray().has_value());
    EXPECT_EQ(target.sharedDataArray()->size(), 2u);
    // The bytes come from the source document by way of the binary property list, so they must
    // arrive unchanged under the same tag.
    EXPECT_EQ(target.sharedDataDataWithTag(u"pdf-1"), QByteArray("first"));
}

} // namespace
} // namespace velloran
