// Stamps in a drawing: the texts they load from a saved, never-saved, autosaved and tiled
// drawing, the first character's look kept, nothing done when the text is unchanged, their
// own formats and dates through the archive, and drawing reloading them.
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "text/stamps/CLVLoadedText.h"

#include "support/FakeDocumentServices.h"
#include "support/FakeViewHost.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace velloran {
namespace {

// Exercises the graphics that write facts about their drawing, such as its file, its dates and its
// page numbers, as text. The fixture builds a document with one loaded layer and a fake view and
// controller; its add method places a stamp, ties it to the document and loads its first text. The
// cases then change the document or the stamp and compare the resulting contents. Where a reload
// could give the same words as before, the text is first overwritten with a marker, so that a
// surviving marker means no reload took place.
struct StampDrawing {
    StampDrawing()
    {
        layer->setLayerLoaded(true);
        document.setLayers({layer});
        document.setGraphicController(&controller);
    }
    // The document holds the controller by plain pointer, and members are destroyed in reverse
    // order, so the controller goes before the document. Clearing the pointer here keeps the
    // document's own teardown from reaching a dead controller.
    ~StampDrawing() { document.setGraphicController(nullptr); }
    template <class Stamp>
    std::shared_ptr<Stamp> add(Point origin = {50, 50})
    {
        auto stamp = std::make_shared<Stamp>();
        // The 10 by 10 box is a placeholder marked valid by hand; loading a new text resizes it
        // and keeps its origin.
        stamp->setHiddenBounds({origin, {10, 10}});
        stamp->setHiddenBoundsValid(true);
        layer->insertGraphic(stamp, Index(layer->graphics().size()));
        // The document must be set before loadText, since the words come from it: its file, dates,
        // tiling or clock.
        stamp->setGraphicDocument(&document);
        stamp->loadText();
        return stamp;
    }
    // Declaration order matters: the document is built on the services, and the controller takes
    // the addresses of the document and the view, so each must exist before the one that refers to
    // it.
    test::FakeDocumentServices services;
    CLVDocument document{services};
    std::shared_ptr<CLVLayer> layer = std::make_shared<CLVLayer>();
    test::FakeViewHost view;
    test::FakeDocumentController controller{&document, &view};
};

const QDateTime kStampDate(QDate(2030, 4, 5), QTime(6, 7, 8), Qt::UTC);

TEST(LoadedTextStamps, pathAndSaveStampsOfASavedAndANeverSavedDrawing)
{
    StampDrawing drawing;
    auto path = drawing.add<CLVPathStamp>();
    auto saved = drawing.add<CLVSaveTimeStamp>();
    EXPECT_EQ(path->clvContents(), QStringLiteral("Path: Document has not been saved."));
    EXPECT_EQ(saved->clvContents(), QStringLiteral("Save Time Stamp: Document has not been saved."));

    // No loadText follows these two setters. The checks after them pass only if the document
    // itself has its stamps load again.
    drawing.document.setFileURL(QStringLiteral("/drawings/plan.vlojson"));
    drawing.document.setSaveTimeStamp(kStampDate);
    EXPECT_EQ(path->clvContents(), QStringLiteral("Path: /drawings/plan.vlojson"));
    // The expected words come from the document's own format, so the check does not depend on how
    // that format spells a date.
    const QString written = drawing.document.clvTimeFormat().formatedTime(kStampDate);
    EXPECT_EQ(saved->clvContents(), QStringLiteral("Save Time Stamp: ") + written);

    drawing.document.setSaveWasAutosave(true);
    // Here the load is asked for, so the check covers the wording of an autosave and not whether
    // setting the flag reloads by itself.
    saved->loadText();
    EXPECT_EQ(saved->clvContents(), QStringLiteral("Save Time Stamp: ") + written + QStringLiteral(" (autosave) "));
    EXPECT_EQ(saved->graphicClass().typeNameForMenu(), QStringLiteral("Save Time Stamp"));
}

TEST(LoadedTextStamps, timeStampsWithoutADateAndWithoutATitle)
{
    StampDrawing drawing;
    // The null date goes in before the stamp is added, so that the stamp's very first load is the
    // one that meets it.
    drawing.document.setCreateTimeStamp(QDateTime());
    auto created = drawing.add<CLVCreateTimeStamp>();
    // No creation date: the title alone, nothing read from a date that is not there.
    EXPECT_EQ(created->clvContents(), QStringLiteral("Create Time Stamp: "));

    // A new creation date (a drawing read over it) shows at once.
    drawing.document.setCreateTimeStamp(kStampDate);
    EXPECT_EQ(created->clvContents(),
              QStringLiteral("Create Time Stamp: ") + drawing.document.clvTimeFormat().formatedTime(kStampDate));
    // This is a copy of the document's format with the title off, and it is given to the one
    // stamp. The document's format stays as it was, and the stamp's own must win: the date alone,
    // without "Create Time Stamp: ".
    CLVTimeFormat untitled = drawing.document.clvTimeFormat();
    untitled.setIncludeTitleTimeFormat(false);
    created->loadTimeFormat(untitled);
    created->loadText();
    EXPECT_EQ(created->clvContents(), untitled.formatedTime(kStampDate));

    // A user stamp read without a date takes its drawing's clock at its first load and keeps it.
    drawing.services.clock = [] { return kStampDate; };
    CLVUserTimeStamp user;
    user.setGraphicDocument(&drawing.document);
    // An empty dictionary holds no date, which leaves the clock as the source.
    user.loadPropertyListRepresentation(PlistDictionary());
    EXPECT_EQ(user.timeStampDate(), kStampDate);
    // With the test clock gone, the same answer can only come from a date the stamp has stored; a
    // stamp asking the clock again would give another one.
    drawing.services.clock = nullptr;
    EXPECT_EQ(user.timeStampDate(), kStampDate);
    user.setGraphicDocument(nullptr);
}

TEST(LoadedTextStamps, pageStampsOfATiledDrawing)
{
    StampDrawing drawing;
    // The spec is a copy, so changes to it reach the drawing only through setPagesSpec.
    CLVPagesSpec pages = drawing.document.pagesSpec();
    pages.setPagesAcross(5);
    pages.setPagesDown(1);
    drawing.document.setPagesSpec(pages);
    // Pages are indexed from 0 here but numbered from 1 in the text: index 1 is page 2, and index
    // 4 is page 5 of a row of five.
    const Rect second = drawing.document.boundsOfPage(1);
    const Rect fifth = drawing.document.boundsOfPage(4);
    ASSERT_EQ(drawing.document.pageNumberOfPoint(second.center()), 2);
    auto stamp = drawing.add<CLVPageNofNStamp>({second.minX() + 10, second.minY() + 10});
    auto last = drawing.add<CLVPageStamp>({fifth.minX() + 10, fifth.minY() + 10});
    stamp->loadText();
    EXPECT_EQ(stamp->clvContents(), QStringLiteral("Page: 2 of 5"));
    EXPECT_EQ(last->clvContents(), QStringLiteral("Page: 5"));

    // Dragged to the first page, it shows its number at once.
    const double back = drawing.document.boundsOfPage(0).minX() - second.minX();
    stamp->didMoveWithVector(back, 0);
    EXPECT_EQ(stamp->clvContents(), QStringLiteral("Page: 1 of 5"));

    // A new tiling has them load their numbers again.
    last->setCLVContentsWithString(QStringLiteral("stale"));
    pages.setPagesAcross(6);
    drawing.document.setPagesSpec(pages);
    EXPECT_EQ(last->clvContents(), QStringLiteral("Page: 5"));
}

// Each change of the drawing reloads the stamps that write it and leaves every other stamp's text.
TEST(LoadedTextStamps, aChangeReloadsOnlyTheStampsShowingIt)
{
    StampDrawing drawing;
    CLVPagesSpec pages = drawing.document.pagesSpec();
    // The order here is the order of the columns in each row of expected reloads below: path,
    // page, page of pages, creation, change, save, user.
    const std::shared_ptr<CLVLoadedText> stamps[] = {drawing.add<CLVPathStamp>(), drawing.add<CLVPageStamp>(),
                                                  drawing.add<CLVPageNofNStamp>(), drawing.add<CLVCreateTimeStamp>(),
                                                  drawing.add<CLVChangeTimeStamp>(), drawing.add<CLVSaveTimeStamp>(),
                                                  drawing.add<CLVUserTimeStamp>()};
    struct Change {
        const char *what;
        std::function<void()> make;
        std::vector<bool> reloaded;
    };
    // The user stamp's column is false in each row, as its date is its own. The tiling row adds a
    // page to the present count, so that the new spec differs from the old one.
    const Change changes[] = {
        {"file", [&] { drawing.document.setFileURL(QStringLiteral("/drawings/plan.vlojson")); },
         {true, false, false, false, false, false, false}},
        {"tiling", [&] { pages.setPagesAcross(pages.pagesAcross() + 1); drawing.document.setPagesSpec(pages); },
         {false, true, true, false, false, false, false}},
        {"creation", [&] { drawing.document.setCreateTimeStamp(kStampDate); }, {false, false, false, true, false, false, false}},
        {"change", [&] { drawing.document.setChangeTimeStamp(kStampDate); }, {false, false, false, false, true, false, false}},
        {"save", [&] { drawing.document.setSaveTimeStamp(kStampDate); }, {false, false, false, false, false, true, false}},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        // The marker is put back before each change, so a reload caused by an earlier row cannot
        // count for a later one.
        for (const std::shared_ptr<CLVLoadedText> &stamp : stamps)
            stamp->setCLVContentsWithString(QStringLiteral("stale"));
        change.make();
        for (std::size_t i = 0; i < std::size(stamps); ++i) {
            const bool stale = stamps[i]->clvContents() == QStringLiteral("stale");
            EXPECT_EQ(!stale, change.reloaded[i]) << stamps[i]->graphicClass().name;
        }
    }
}

TEST(LoadedTextStamps, anUnchangedTextIsLeftAloneAndAStyledOneKeepsItsFirstCharacter)
{
    StampDrawing drawing;
    auto path = drawing.add<CLVPathStamp>();
    const Rect before = path->hiddenBounds();
    // Adding the stamp may already have recorded redraws; they are dropped so that what is found
    // below comes from the second load alone.
    drawing.view.clearRecords();
    path->loadText();
    EXPECT_TRUE(drawing.view.invalidatedGraphics.empty());
    EXPECT_EQ(path->hiddenBounds(), before);

    auto big = std::make_shared<TextRunAttributes>();
    big->font = test::dejaVuSans(30);
    auto small = std::make_shared<TextRunAttributes>();
    small->font = test::dejaVuSans(8);
    const QString old = path->clvContents();
    // Two runs cover the whole text, the first character at 30 points and the rest at 8, so the
    // test can tell which look the new text takes.
    path->setCLVContents({old, {{0, 1, big}, {1, old.size() - 1, small}}});
    drawing.document.setFileURL(QStringLiteral("/a.vlojson"));
    const AttributedText &loaded = path->clvAttributedContents();
    EXPECT_EQ(loaded.text, QStringLiteral("Path: /a.vlojson"));
    ASSERT_EQ(loaded.runs.size(), 1u);
    // Shared pointers compare by address, so the run must carry the very attributes object of the
    // first character, not an equal copy.
    EXPECT_EQ(loaded.runs.front().attributes, std::shared_ptr<const TextRunAttributes>(big));
    // The box keeps its origin and takes the text's one-line size.
    EXPECT_EQ(path->hiddenBounds().origin, before.origin);
    // The width given is far beyond the text's, so nothing wraps and the size is that of one line.
    EXPECT_EQ(path->hiddenBounds().size, path->requiredSize(1000000));
    EXPECT_FALSE(path->isGraphicEditable());
    EXPECT_EQ(path->primaryContentMetric(), 2);
}

TEST(LoadedTextStamps, ownFormatsAndDatesGoThroughTheArchive)
{
    CLVChangeTimeStamp plain;
    // A stamp with no format or date of its own writes neither key.
    EXPECT_FALSE(plain.propertyListRepresentation().contains(QStringLiteral("TimeFormat")));
    EXPECT_FALSE(plain.propertyListRepresentation().contains(QStringLiteral("TimeStampDate")));

    CLVUserTimeStamp stamp;
    CLVTimeFormat format;
    format.setTwelveHourClock(true);
    format.setIncludeTitleTimeFormat(false);
    stamp.loadTimeFormat(format);
    stamp.setTimeStampDate(kStampDate);
    const PlistDictionary stored = stamp.propertyListRepresentation();
    EXPECT_TRUE(stored.value(QStringLiteral("TimeFormat")).isDictionary());
    EXPECT_TRUE(stored.value(QStringLiteral("TimeStampDate")).isString());

    // This stamp never gets a document, so its format and date have to come out of the archive.
    CLVUserTimeStamp read;
    read.loadPropertyListRepresentation(stored);
    ASSERT_TRUE(read.ownTimeFormat());
    EXPECT_TRUE(read.ownTimeFormat()->twelveHourClock());
    EXPECT_EQ(read.timeStampDate(), kStampDate);
    // The copy comes back under a base type; the cast also checks that it is still a user stamp.
    const auto copy = std::dynamic_pointer_cast<CLVUserTimeStamp>(read.copyWithZone());
    ASSERT_TRUE(copy && copy->ownTimeFormat());
    EXPECT_EQ(copy->timeStampDate(), kStampDate);
}

TEST(LoadedTextStamps, drawingReloadsExceptWhatASelectedStampKeeps)
{
    StampDrawing drawing;
    auto page = drawing.add<CLVPageStamp>();
    auto path = drawing.add<CLVPathStamp>();
    page->setCLVContentsWithString(QStringLiteral("stale"));
    path->setCLVContentsWithString(QStringLiteral("stale"));
    page->setSelected(true);
    path->setSelected(true);
    // Both stamps are selected, yet they differ: the page stamp keeps its text while selected, and
    // the path stamp loads again.
    page->drawWithRect({0, 0, 1000, 1000}, nullptr, 0);
    path->drawWithRect({0, 0, 1000, 1000}, nullptr, 0);
    EXPECT_EQ(page->clvContents(), QStringLiteral("stale"));
    EXPECT_EQ(path->clvContents(), QStringLiteral("Path: Document has not been saved."));
    page->setSelected(false);
    page->drawWithRect({0, 0, 1000, 1000}, nullptr, 0);
    EXPECT_EQ(page->clvContents(), QStringLiteral("Page: 1"));
}

} // namespace
} // namespace velloran
