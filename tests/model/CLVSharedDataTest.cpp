// Shared data: the record's subscriber list (duplicates, unsubscribing, clearing), its stored
// form, the document's subscribe and unsubscribe calls, the list written with the drawing, and a
// PDF page that names the shared data carried with it into a second drawing.
#include "model/document/CLVDocument.h"
#include "model/document/CLVSharedData.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/image/CLVPDFImage.h"
#include "platform/GraphicsContext.h"
#include "support/HandWrittenPdf.h"

#include "ModelTestSupport.h"

#include <QColor>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using Subscribers = CLVSharedData::Subscribers;

// Tags are kept in the order they were subscribed, with no check for repeats. One unsubscribe
// takes out each equal entry, so g1, g2, g1 becomes g2 alone, and the record clears itself only
// once the list has run empty.
TEST(CLVSharedData, aTagSubscribedTwiceIsListedTwiceAndOneUnsubscribeRemovesBoth)
{
    CLVSharedData shared(QStringLiteral("pdf"), QByteArray("bytes"));
    shared.subscribeGraphicWithTagString(QStringLiteral("g1"));
    shared.subscribeGraphicWithTagString(QStringLiteral("g2"));
    shared.subscribeGraphicWithTagString(QStringLiteral("g1"));
    // The getter returns an optional. Comparing it with a plain list passes only when a list is
    // present and equal, order and duplicates included.
    EXPECT_EQ(shared.subscriberTagStrings(), (Subscribers{"g1", "g2", "g1"}));

    shared.unsubscribeGraphicWithTagString(QStringLiteral("g1"));
    EXPECT_EQ(shared.subscriberTagStrings(), (Subscribers{"g2"}));
    shared.unsubscribeGraphicWithTagString(QStringLiteral("nobody"));
    EXPECT_EQ(shared.subscriberTagStrings(), (Subscribers{"g2"})) << "a tag not listed changes nothing";
    // Still uncleared, because g2 remains listed after both unsubscribe calls.
    EXPECT_FALSE(shared.sharedDataClear());

    shared.unsubscribeGraphicWithTagString(QStringLiteral("g2"));
    EXPECT_TRUE(shared.sharedDataClear()) << "the last subscriber takes the data with it";
    // This tests for presence, not length: an empty list inside the optional would fail here.
    // Clearing has to leave no list at all.
    EXPECT_FALSE(shared.subscriberTagStrings());
    const PlistDictionary written = shared.propertyListRepresentation();
    // A count of one, together with the tag, shows that neither the bytes nor the subscriber list
    // is written after clearing. The tag outlives both.
    EXPECT_EQ(written.count(), 1);
    EXPECT_TRUE(written.contains(QStringLiteral("SharedDataTag")));
}

TEST(CLVSharedData, recordsWithoutAListClearOnUnsubscribeAndStartOneOnSubscribe)
{
    // Neither case has a g1 to remove, yet both must clear. What decides is that nobody is left
    // after the call, not that a tag was found; above, "nobody" changed nothing because g2 was
    // still listed.
    for (const bool emptyList : {false, true}) {
        SCOPED_TRACE(emptyList ? "empty list" : "no list");
        CLVSharedData shared(QByteArray("bytes"), QStringLiteral("pdf"),
                             emptyList ? std::optional<Subscribers>(Subscribers{}) : std::nullopt);
        shared.unsubscribeGraphicWithTagString(QStringLiteral("g1"));
        EXPECT_TRUE(shared.sharedDataClear());
    }

    // Read from a dictionary whose "Subscribers" is no array: no list until a subscriber comes.
    PlistDictionary stored;
    stored.insert(QStringLiteral("SharedData"), PlistValue::data("pdf bytes"));
    stored.insert(QStringLiteral("SharedDataTag"), PlistValue::string(QStringLiteral("T")));
    // The string holds a plausible tag on purpose: it must not be taken for a list of one. After
    // g9 subscribes, the list is g9 alone, with no trace of g1.
    stored.insert(QStringLiteral("Subscribers"), PlistValue::string(QStringLiteral("g1")));
    CLVSharedData read;
    read.loadPropertyListRepresentation(stored);
    EXPECT_EQ(read.sharedData(), QByteArray("pdf bytes"));
    EXPECT_EQ(read.sharedDataTagString(), QStringLiteral("T"));
    EXPECT_FALSE(read.subscriberTagStrings());
    read.subscribeGraphicWithTagString(QStringLiteral("g9"));
    EXPECT_EQ(read.subscriberTagStrings(), (Subscribers{"g9"}));

    const PlistDictionary written = read.propertyListRepresentation();
    EXPECT_EQ(written.value(QStringLiteral("SharedData")).toData(), QByteArray("pdf bytes"));
    EXPECT_EQ(written.value(QStringLiteral("SharedDataTag")).toString(), QStringLiteral("T"));
    // Fatal on failure, since the next line reads element 0 of the array.
    ASSERT_TRUE(written.value(QStringLiteral("Subscribers")).isArray());
    EXPECT_EQ(written.value(QStringLiteral("Subscribers")).toArray().at(0).toString(), QStringLiteral("g9"));
    CLVSharedData again;
    again.loadPropertyListRepresentation(written);
    EXPECT_EQ(again.propertyListRepresentation(), written);
}

TEST(CLVSharedData, theDocumentSubscribesUnsubscribesAndFindsNothingByANullTag)
{
    CLVDocument document;
    document.subscribeGraphicWithTag(QStringLiteral("g1"), QStringLiteral("pdf"), QByteArray("bytes"));
    // The tag alone decides which record is joined. The bytes passed with a second subscriber are
    // dropped, so the record keeps "bytes".
    document.subscribeGraphicWithTag(QStringLiteral("g2"), QStringLiteral("pdf"), QByteArray("ignored"));
    ASSERT_TRUE(document.sharedDataArray());
    ASSERT_EQ(document.sharedDataArray()->size(), 1u) << "the second subscriber joins the first record";
    EXPECT_EQ(document.sharedDataDataWithTag(u"pdf"), QByteArray("bytes"));
    EXPECT_EQ(document.sharedDataWithTag(u"pdf")->subscriberTagStrings(), (Subscribers{"g1", "g2"}));

    // A record without a tag is written without one and found by no lookup.
    document.addSharedData(std::make_shared<CLVSharedData>(QByteArray("untagged"), QString(), std::nullopt));
    // Qt compares a null string equal to an empty one, so a lookup by plain comparison would
    // return the untagged record for either. Both spellings must find nothing.
    EXPECT_FALSE(document.sharedDataWithTag(QString()));
    EXPECT_FALSE(document.sharedDataDataWithTag(u""));
    const std::optional<PlistArray> stored = document.sharedDataArchiveArray();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->count(), 2);
    EXPECT_FALSE(stored->at(1).toDictionary().contains(QStringLiteral("SharedDataTag")));

    // Read back into another drawing, the list is the same.
    CLVDocument read;
    read.loadSharedDataFromArchiveArray(*stored);
    EXPECT_EQ(read.sharedDataArchiveArray(), stored);

    document.unsubscribeGraphicWithTag(QStringLiteral("g1"), QStringLiteral("pdf"));
    // The two are the "pdf" record, which still has g2, and the untagged one.
    EXPECT_EQ(document.sharedDataArray()->size(), 2u);
    document.unsubscribeGraphicWithTag(QStringLiteral("g2"), QStringLiteral("pdf"));
    EXPECT_FALSE(document.sharedDataWithTag(u"pdf")) << "a cleared record leaves the list";
    // The untagged record stays although it has no subscribers: unsubscribing touches only the
    // record whose tag was given.
    EXPECT_EQ(document.sharedDataArray()->size(), 1u);
    document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("last"), QByteArray("x")));
    document.sharedDataWithTag(u"last")->subscribeGraphicWithTagString(QStringLiteral("g3"));
    // This leaves "last" as the sole record by dropping the untagged one. Otherwise the list could
    // not run empty when g3 leaves.
    document.setSharedDataArray(CLVDocument::SharedDataList{document.sharedDataWithTag(u"last")});
    document.unsubscribeGraphicWithTag(QStringLiteral("g3"), QStringLiteral("last"));
    EXPECT_FALSE(document.sharedDataArray()) << "an emptied list is dropped";
}

TEST(CLVSharedData, aPageNamingTheSharedDataTakesItIntoASecondDrawing)
{
    registerGraphicClass(CLVPDFImage::staticGraphicClass());
    // The builder is static, so one setting serves both source and target. It is set before any
    // build call and taken off again at the end of the test.
    CLVDocument::setSharedPDFImageBuilder(&CLVPDFImage::buildSharedDataImage);
    test::ShownDocument source;
    source.document.addSharedData(std::make_shared<CLVSharedData>(QStringLiteral("T1"), test::handWrittenTwoPagePdf()));
    PlistDictionary stored;
    stored.insert(QStringLiteral("Class"), PlistValue::string(QStringLiteral("CLVPDFImage")));
    // Page numbers are stored as strings and count from zero: "1" is the second page, the blue one
    // checked at the end.
    stored.insert(QStringLiteral("PageNumber"), PlistValue::string(QStringLiteral("1")));
    // The dictionary holds no image bytes, only this tag, so the page depends on the document's T1
    // record until it is built.
    stored.insert(QStringLiteral("SharedDataTag"), PlistValue::string(QStringLiteral("T1")));
    auto page = std::make_shared<CLVPDFImage>();
    page->loadPropertyListRepresentation(stored);
    source.document.addGraphic(page);

    // Copied before it has been built: the copy takes the shared data along.
    const PlistDictionary copied = source.document.dictionaryForGraphics({page}, false);
    ASSERT_EQ(copied.value(QStringLiteral("SharedDataArchiveArray")).toArray().count(), 1);
    CLVDocument target;
    const CLVGraphic::GraphicList pasted = target.graphicsFromDocumentDictionary(copied);
    ASSERT_EQ(pasted.size(), 1u);
    // Reading the copy has already put the T1 record into the target, before the pasted page is
    // added.
    EXPECT_EQ(target.sharedDataDataWithTag(u"T1"), test::handWrittenTwoPagePdf());
    target.addGraphic(pasted.front());
    // The call names no graphic, so the page is added to the document first.
    target.buildPDFSharedDataImages();
    const auto *shown = graphicOfKind<CLVPDFImage>(pasted.front().get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pageCount(), 2);
    EXPECT_EQ(shown->imageData(), test::handWrittenTwoPagePdf());
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({200, 100}, 1);
    {
        // The inner block ends this scope before the context is finished and its image taken.
        const GraphicsContextScope scope(*context);
        pasted.front()->drawWithRect({0, 0, 200, 100}, nullptr, 0);
    }
    context->finish();
    EXPECT_EQ(context->takeImage().pixelColor(5, 5), QColor(Qt::blue)) << "its page 2, blue all over";

    // Built, it holds the bytes: later copies carry them and no shared data.
    const PlistDictionary again = target.dictionaryForGraphics(pasted, false);
    EXPECT_FALSE(again.contains(QStringLiteral("SharedDataArchiveArray")));
    CLVDocument::setSharedPDFImageBuilder(nullptr);
}

} // namespace
} // namespace velloran
