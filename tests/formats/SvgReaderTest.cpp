// The SVG reader's driver on small files: where the drawing starts, the second pass, generator
// codes, tags and names from ids, unbalanced files, and hostile input that must fail quickly with
// a clear error. Shapes and definitions come through element rows of the test's own.
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgImport.h"
#include "foundation/DocumentDictionaryKeys.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/Gzip.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVRectangle.h"
#include "model/layer/CLVLayer.h"

#include "SvgTestSupport.h"
#include "support/TestData.h"

#include <QFile>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::svgErrorCode;

QByteArray fixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("svg/") + QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// What the test rows saw of each rect: its fill colour as the style stack gave it.
std::vector<Color> &seenFills()
{
    static std::vector<Color> fills;
    return fills;
}

// The drawing's rects of the first pass, and how many of them were still held when the second
// pass made its first rect.
struct PassesSeen {
    std::vector<std::weak_ptr<CLVGraphic>> firstPassRects;
    std::optional<std::size_t> heldInSecondPass;
};
PassesSeen &passesSeen()
{
    static PassesSeen seen;
    return seen;
}

// A rect ends as a graphic of the drawing, or of the definitions inside defs, tagged from its id.
bool endTestRect(CLVXMLParserDelegate &reader)
{
    if (reader.doingSecondPass() && !passesSeen().heldInSecondPass) {
        const auto &rects = passesSeen().firstPassRects;
        passesSeen().heldInSecondPass = std::size_t(std::count_if(rects.begin(), rects.end(), [](const auto &rect) { return !rect.expired(); }));
    }
    auto graphic = std::make_shared<CLVRectangle>();
    reader.loadGraphicTag(*graphic, reader.attributesStack().back());
    if (const auto style = reader.styleStack().svgGraphicStyleWithTransform(reader.currentTransform()))
        seenFills().push_back(*style->fillColor());
    if (reader.buildingDefs() > 0) {
        if (!reader.doingSecondPass())
            reader.definitions().push_back({graphic, nullptr});
    } else if (auto *graphics = reader.drawingGraphics()) {
        graphics->push_back(graphic);
        if (!reader.doingSecondPass())
            passesSeen().firstPassRects.push_back(graphic);
    }
    return reader.popAttributesStack();
}

bool startTestDefs(CLVXMLParserDelegate &reader, SvgAttributes &)
{
    reader.setBuildingDefs(reader.buildingDefs() + 1);
    return true;
}

bool endTestDefs(CLVXMLParserDelegate &reader)
{
    reader.setBuildingDefs(reader.buildingDefs() - 1);
    return true;
}

const std::vector<SvgElementRow> &testRows()
{
    static const std::vector<SvgElementRow> rows = [] {
        std::vector<SvgElementRow> made = svgElementRows();
        for (SvgElementRow &row : made) {
            if (row.name == "rect")
                row.end = &endTestRect;
            if (row.name == "defs") {
                row.start = &startTestDefs;
                row.end = &endTestDefs;
            }
        }
        return made;
    }();
    return rows;
}

SvgImportOutcome import(const QByteArray &data, bool testShapes = true, std::uint32_t nextTag = 0x100)
{
    seenFills().clear();
    passesSeen() = PassesSeen();
    SvgImportSettings settings;
    settings.pointsPerPixel = 1;
    settings.nextGraphicTag = nextTag;
    settings.rows = testShapes ? &testRows() : nullptr;
    return importSvgDrawing(data, settings);
}

std::vector<std::shared_ptr<CLVGraphic>> graphicsOf(const SvgImportOutcome &outcome)
{
    EXPECT_EQ(outcome.layers.size(), 1u);
    return outcome.layers.empty() ? std::vector<std::shared_ptr<CLVGraphic>>{} : outcome.layers.front()->graphics();
}

TEST(SvgReader, theRootSetsTheDrawingSizeAndTheDocumentItsPage)
{
    const SvgImportOutcome outcome = import(fixture("a4.svg"), false);
    ASSERT_TRUE(outcome.ok) << outcome.error.description().toStdString();
    EXPECT_NEAR(outcome.drawingSize.width, 595.27566, 1e-9);
    EXPECT_NEAR(outcome.drawingSize.height, 841.889862, 1e-9);
    ASSERT_EQ(outcome.layers.size(), 1u);
    EXPECT_EQ(outcome.layers.front()->layerName(), QStringLiteral("Paper"));
    EXPECT_EQ(outcome.layers.front()->layerState(), LayerState::Active);
    const PlistDictionary &document = outcome.documentDictionary;
    EXPECT_EQ(document.value(QString::fromLatin1(kLayersListKey)).toArray().count(), 1);
    const PlistDictionary printInfo = document.value(QStringLiteral("CLVPrintInfo")).toDictionary();
    EXPECT_NEAR(printInfo.value(QStringLiteral("PaperSizeWidth")).toReal(), 595.27566, 1e-9);
    EXPECT_EQ(printInfo.value(QStringLiteral("LeftMargin")).toReal(), 0);
}

TEST(SvgReader, elementsBeforeTheRootAreIgnoredAndTheWrappedRootIsFound)
{
    const SvgImportOutcome outcome = import(fixture("wrapped-root.svg"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.drawingSize, (Size{300, 200}));
    EXPECT_EQ(graphicsOf(outcome).size(), 1u);
    // The comment before the root names CorelDRAW; the one inside the drawing is not looked at.
    EXPECT_EQ(outcome.generatorCode, 2);
}

TEST(SvgReader, generatorCodesComeFromTheFirstCommentThatNamesAProgram)
{
    EXPECT_EQ(import(fixture("illustrator.svg")).generatorCode, 1);
    struct Case {
        const char *comment;
        int code;
    } cases[] = {{"made by velloran 2", 4}, {"INTAGLIO file", 8}, {"Apple Inc.", 16}, {"short", 0}, {"nothing known", 0}};
    for (const Case &row : cases) {
        const QByteArray data = QByteArray("<!--") + row.comment + "--><svg width=\"1\" height=\"1\"/>";
        EXPECT_EQ(import(data).generatorCode, row.code) << row.comment;
    }
}

TEST(SvgReader, definitionsAfterTheirUsersAndLateCssTakeASecondPass)
{
    const SvgImportOutcome defsAfter = import(fixture("defs-after.svg"));
    ASSERT_TRUE(defsAfter.ok);
    EXPECT_TRUE(defsAfter.secondPass);
    // The second pass reads the drawing again from the start: one graphic, not two; and the
    // first pass's drawing is gone before the second makes its own.
    EXPECT_EQ(graphicsOf(defsAfter).size(), 1u);
    EXPECT_EQ(passesSeen().firstPassRects.size(), 1u);
    EXPECT_EQ(passesSeen().heldInSecondPass, std::optional<std::size_t>(0));

    const SvgImportOutcome cssAfter = import(fixture("css-after.svg"));
    ASSERT_TRUE(cssAfter.ok);
    EXPECT_TRUE(cssAfter.secondPass);
    // The rect was styled without the rule in the first pass and with it in the second.
    ASSERT_EQ(seenFills().size(), 2u);
    EXPECT_EQ(seenFills().front(), Color::srgb(0, 0, 0, 1));
    EXPECT_EQ(seenFills().back(), Color::srgb(0, 1, 0, 1));

    const SvgImportOutcome cssBefore = import(fixture("css-before.svg"));
    ASSERT_TRUE(cssBefore.ok);
    EXPECT_FALSE(cssBefore.secondPass);
    ASSERT_EQ(seenFills().size(), 1u);
    EXPECT_EQ(seenFills().front(), Color::srgb(0, 1, 0, 1)) << "text/css in capitals is CSS";

    ASSERT_TRUE(import(fixture("css-other-type.svg")).ok);
    ASSERT_EQ(seenFills().size(), 1u);
    EXPECT_EQ(seenFills().front(), Color::srgb(0, 0, 0, 1)) << "another content type is not read as CSS";
}

TEST(SvgReader, idsBecomeTagStringsOrNamesWithNewTags)
{
    const SvgImportOutcome outcome = import(fixture("ids.svg"), true, 0x100);
    ASSERT_TRUE(outcome.ok);
    const auto graphics = graphicsOf(outcome);
    ASSERT_EQ(graphics.size(), 4u);
    EXPECT_EQ(graphics[0]->graphicTagString(), QStringLiteral("0aB1c2D3"));
    EXPECT_EQ(graphics[0]->graphicTag(), graphicTagFromString(u"0aB1c2D3"));
    EXPECT_FALSE(graphics[0]->nameGraphic());
    EXPECT_EQ(graphics[1]->nameGraphic(), std::optional<QString>(QStringLiteral("a b")));
    EXPECT_EQ(graphics[1]->graphicTag(), 0x101u);
    EXPECT_EQ(graphics[2]->nameGraphic(), std::optional<QString>(QStringLiteral("0aB1c2DX")));
    EXPECT_EQ(graphics[2]->graphicTag(), 0x102u);
    EXPECT_EQ(graphics[3]->graphicTag(), 0x103u);
    EXPECT_EQ(outcome.nextGraphicTag, 0x103u);
}

TEST(SvgReader, aCounterNearTheTopClearsBit26BeforeCounting)
{
    SvgImportContext context;
    CLVXMLParserDelegate reader(QString(), context);
    reader.setNextGraphicTag(0xFF000000u);
    EXPECT_EQ(reader.makeNewGraphicTag(), 0xFB000001u);
    reader.setNextGraphicTag(0xFFFFFFFFu);
    EXPECT_EQ(reader.makeNewGraphicTag(), 0xFC000000u);
}

TEST(SvgReader, anUnbalancedFileIsTheParseErrorWithItsLine)
{
    const SvgImportOutcome outcome = import(fixture("unbalanced.svg"));
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(svgErrorCode(outcome.error), 25);
    EXPECT_EQ(outcome.lineNumber, 5);
    const CLVError reported = svgImportFailureWithLine(outcome.error, outcome.lineNumber);
    EXPECT_TRUE(reported.recoverySuggestion().endsWith(QStringLiteral("(at line number: 5)")))
        << reported.recoverySuggestion().toStdString();
    EXPECT_EQ(reported.code(), outcome.error.code());
}

TEST(SvgReader, dataWithoutARootIsNoDrawing)
{
    EXPECT_EQ(svgErrorCode(import("<html><body/></html>").error), 25);
}

TEST(SvgReader, hostileInputFailsQuicklyWithAClearError)
{
    struct Case {
        const char *file;
        int code;
    } cases[] = {
        {"billion-laughs.svg", 25}, {"external-entity.svg", 25}, {"deep-nesting.svg", 25},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.file);
        const SvgImportOutcome outcome = import(fixture(row.file));
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(svgErrorCode(outcome.error), row.code);
        EXPECT_GT(outcome.lineNumber, 0);
    }
    // Values that do not read are not given: these drawings open, the property noted.
    const struct {
        const char *file;
        const char *noted;
    } opened[] = {{"huge-number.svg", "stroke-width"}, {"unterminated-url.svg", "style"}};
    for (const auto &row : opened) {
        SCOPED_TRACE(row.file);
        const SvgImportOutcome outcome = import(fixture(row.file));
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.droppedFeatures, std::vector<std::string>{row.noted});
    }
    // Entities are refused at their declaration, before expat's own amplification limits could
    // be reached.
    EXPECT_TRUE(import(fixture("billion-laughs.svg")).error.failureReason().contains(QStringLiteral("entity declarations")));
    // Nothing of the local file the external entity names is read.
    const SvgImportOutcome external = import(fixture("external-entity.svg"));
    EXPECT_FALSE(external.error.failureReason().contains(QStringLiteral("TOPSECRET")));
}

TEST(SvgReader, aStyleOfVeryManyDeclarationsIsReadInOnePass)
{
    // Each declaration is set by name: 200,000 of them, half repeating a name, must not cost a
    // scan of all the others each.
    QByteArray style;
    style.reserve(4 * 1024 * 1024);
    for (int i = 0; i < 200000; ++i)
        style += " p" + QByteArray::number(i % 100000) + ":" + QByteArray::number(i) + ";";
    const QByteArray data = "<svg width=\"1\" height=\"1\"><g style=\"" + style + "fill:red\"><rect width=\"1\" height=\"1\"/></g></svg>";
    ASSERT_TRUE(import(data).ok);
    ASSERT_EQ(seenFills().size(), 1u);
    EXPECT_EQ(seenFills().front(), Color::srgb(1, 0, 0, 1));
}

TEST(SvgReader, nestingUpToTheLimitIsReadAndBeyondItRefused)
{
    const auto nested = [](int depth) {
        QByteArray data = "<svg width=\"1\" height=\"1\">";
        for (int i = 0; i < depth; ++i)
            data += "<g>";
        data += "<rect width=\"1\" height=\"1\"/>";
        for (int i = 0; i < depth; ++i)
            data += "</g>";
        return data + "</svg>";
    };
    // The root, the groups and the rect inside them.
    EXPECT_TRUE(import(nested(int(kSvgMaximumElementDepth) - 2)).ok);
    EXPECT_EQ(svgErrorCode(import(nested(int(kSvgMaximumElementDepth) - 1)).error), 25);
}

TEST(SvgReader, characterDataSplitByTheParserReachesTheStyleSheetWhole)
{
    // Entities and a long rule make expat hand the text over in pieces.
    QByteArray css = ".a {fill: #00ff00; stroke: &#x72;ed";
    css += QByteArray(20000, ' ');
    css += "}";
    const QByteArray data = "<svg width=\"1\" height=\"1\"><style>" + css + "</style><rect class=\"a\" width=\"1\" height=\"1\"/></svg>";
    ASSERT_TRUE(import(data).ok);
    ASSERT_EQ(seenFills().size(), 1u);
    EXPECT_EQ(seenFills().front(), Color::srgb(0, 1, 0, 1));
}

TEST(SvgDocumentReader, readsCompressedSvgWithinTheInflationLimit)
{
    qputenv("CLV_DOC_MEMORY_LIMIT_MB", "30");
    DocReaderRequest request;
    request.fileType = FileTypeCode::CompressedSVG;
    request.fileURL = test::testDataPath(QStringLiteral("svg/gzip-bomb.svgz"));
    request.fileWrapper = DocFileWrapper::withPath(request.fileURL, 1 << 30);
    CLVDocSVGOperation bomb(request, SvgImportSettings{});
    bomb.start();
    EXPECT_FALSE(bomb.docDict());
    EXPECT_FALSE(bomb.docDictionaryError().isNull());

    // A small compressed drawing reads.
    request.fileWrapper = DocFileWrapper::withContents(gzipData(fixture("a4.svg")));
    request.fileURL = QStringLiteral("/nowhere/a4.svgz");
    CLVDocSVGOperation small(request, SvgImportSettings{});
    small.start();
    qunsetenv("CLV_DOC_MEMORY_LIMIT_MB");
    ASSERT_TRUE(small.docDict()) << small.docDictionaryError().description().toStdString();
    EXPECT_TRUE(small.docDict()->contains(QString::fromLatin1(kLayersListKey)));
}

// The environment's memory limit for one scope: the read budget's own input, so that a bomb
// shows its refusal in a few megabytes.
struct ScopedMemoryLimit {
    explicit ScopedMemoryLimit(const char *megabytes) { qputenv(kDocMemoryLimitVariable, megabytes); }
    ~ScopedMemoryLimit() { qunsetenv(kDocMemoryLimitVariable); }
};

// Lines of the same element after an svg root, and its end.
QByteArray svgOfLines(const QByteArray &line, int count)
{
    QByteArray data = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n";
    data.reserve(data.size() + line.size() * count + 8);
    for (int i = 0; i < count; ++i)
        data += line;
    return data + "</svg>\n";
}

TEST(SvgDocumentReader, compressedSvgInflatesNoFurtherThanTheBudgetOfItsCompressedSize)
{
    {
        // Proportional to the compressed size, with the fixed ceiling, within a file's share of
        // memory.
        ScopedMemoryLimit limit("30000");
        EXPECT_EQ(svgInflateLimitBytes(1000), DrawingReadBudget::kFloorBytes + 64000);
        EXPECT_EQ(svgInflateLimitBytes(std::uint64_t(10) << 20), DrawingReadBudget::kFloorBytes + (std::uint64_t(640) << 20));
        EXPECT_EQ(svgInflateLimitBytes(std::uint64_t(100) << 20), kMaximumDrawingTextBytes);
    }
    {
        ScopedMemoryLimit limit("300");
        EXPECT_EQ(svgInflateLimitBytes(1000), std::uint64_t(100) << 20);
    }
    // 12 MB of blanks in a few kB of gzip, under a limit whose third is 10 MB: refused for its
    // inflated size, in the window's reader as in the converter's.
    ScopedMemoryLimit limit("30");
    const QByteArray bomb = gzipData("<svg xmlns=\"http://www.w3.org/2000/svg\">" + QByteArray(12 << 20, ' ') + "</svg>");
    CLVError error;
    EXPECT_FALSE(inflateCompressedSvg(bomb, &error));
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_TRUE(error.failureReason().contains(QLatin1String("inflates to more than 10.5 MB"))) << error.failureReason().toStdString();

    DocReaderRequest request;
    request.fileType = FileTypeCode::CompressedSVG;
    request.fileURL = QStringLiteral("/nowhere/bomb.svgz");
    request.fileWrapper = DocFileWrapper::withContents(bomb);
    CLVDocSVGOperation reader(request, SvgImportSettings{});
    reader.start();
    EXPECT_FALSE(reader.docDict());
    EXPECT_EQ(reader.docDictionaryError().failureReason(), error.failureReason());

    // Damage is a read error, not a size.
    CLVError damaged;
    EXPECT_FALSE(inflateCompressedSvg(bomb.left(bomb.size() / 2), &damaged));
    EXPECT_EQ(damaged.code(), CLVErrorCode::FileRead);
}

TEST(SvgReader, elementsAndGraphicsAreChargedToTheReadBudget)
{
    // The budget here is half of 64 MB: 20,000 one-point rectangles ask for more than that.
    {
        ScopedMemoryLimit limit("64");
        const SvgImportOutcome rectangles = import(svgOfLines("<rect width=\"1\" height=\"1\"/>\n", 20000), false);
        EXPECT_FALSE(rectangles.ok);
        EXPECT_EQ(rectangles.error.code(), CLVErrorCode::DrawingTooLarge);
        EXPECT_TRUE(rectangles.error.failureReason().contains(QLatin1String("far more elements and graphics")))
            << rectangles.error.failureReason().toStdString();
        EXPECT_LT(rectangles.lineNumber, 20000);

        // Empty elements make nothing, yet each is read: 100,000 of them are refused too.
        const SvgImportOutcome empty = import(svgOfLines("<rect/>\n", 100000), false);
        EXPECT_FALSE(empty.ok);
        EXPECT_EQ(empty.error.code(), CLVErrorCode::DrawingTooLarge);
        EXPECT_LT(empty.lineNumber, 40000);

        // A drawing of the same rectangles at a tenth of that number reads.
        const SvgImportOutcome drawing = import(svgOfLines("<rect width=\"1\" height=\"1\"/>\n", 2000), false);
        ASSERT_TRUE(drawing.ok) << drawing.error.failureReason().toStdString();
        EXPECT_EQ(graphicsOf(drawing).size(), 2000u);
    }
    // Without a low limit, a file of empty elements is stopped at the share of what it has read
    // so far (about 2 MB of it), long before the budget of its whole size would be spent.
    const SvgImportOutcome paced = import(svgOfLines("<rect/>\n", 600000), false);
    EXPECT_FALSE(paced.ok);
    EXPECT_EQ(paced.error.code(), CLVErrorCode::DrawingTooLarge);
    EXPECT_LT(paced.lineNumber, 300000);
    EXPECT_GT(paced.lineNumber, 200000);
}

TEST(SvgDocumentReader, handsOverItsBuiltLayersOrTheSameDictionaryAsTheImport)
{
    DocReaderRequest request;
    request.fileType = FileTypeCode::SVG;
    request.fileURL = test::testDataPath(QStringLiteral("svg/layers.svg"));
    request.nextGraphicTag = 40;
    const QByteArray data = fixture("layers.svg");
    SvgImportSettings settings;
    settings.fileURL = request.fileURL;
    settings.nextGraphicTag = request.nextGraphicTag;
    const PlistDictionary imported = importSvgDrawing(data, settings).documentDictionary;
    const QString listKey = QString::fromLatin1(kLayersListKey);
    ASSERT_GE(imported.value(listKey).toArray().count(), 2);

    // A windowless read takes the layers themselves and the settings without a list, once.
    request.fileWrapper = DocFileWrapper::withContents(data);
    CLVDocSVGOperation taken(request, SvgImportSettings{});
    taken.start();
    std::optional<CLVDocDictOperation::BuiltDrawing> built = taken.takeBuiltDrawing();
    ASSERT_TRUE(built) << taken.docDictionaryError().description().toStdString();
    EXPECT_FALSE(built->settings.contains(listKey));
    PlistArray builtList;
    for (const std::shared_ptr<CLVLayer> &layer : built->layers)
        builtList.append(PlistValue(layer->propertyListRepresentation()));
    PlistDictionary whole = built->settings;
    whole.insert(listKey, builtList);
    EXPECT_EQ(whole, imported);
    EXPECT_FALSE(taken.takeBuiltDrawing());

    // Readers of the dictionary get what the import writes, list and all, as often as they ask.
    request.fileWrapper = DocFileWrapper::withContents(data);
    CLVDocSVGOperation asked(request, SvgImportSettings{});
    asked.start();
    ASSERT_TRUE(asked.docDict());
    EXPECT_EQ(*asked.docDict(), imported);
    EXPECT_EQ(*asked.docDict(), imported);
    EXPECT_FALSE(asked.takeBuiltDrawing());
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// The graphics' dictionaries are made on several threads; the tree must be the one a single
// thread makes from the same layers, styles shared among graphics and layers included.
TEST(SvgReader, theDocumentDictionaryIsTheOneOneThreadMakes)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">"
                     "<style>.a{fill:#336699;stroke:red} .b{fill:none;stroke-width:3}</style>";
    for (int layer = 0; layer < 3; ++layer) {
        svg += QStringLiteral("<g id=\"layer%1\">").arg(layer).toUtf8();
        for (int i = 0; i < 200; ++i) {
            const QByteArray n = QByteArray::number(layer * 200 + i);
            if (i % 10 == 0)
                svg += "<g class=\"a\"><rect x=\"" + n + "\" y=\"1\" width=\"4\" height=\"5\"/><circle cx=\"3\" cy=\"" + n + "\" r=\"2\"/></g>";
            else if (i % 3 == 0)
                svg += "<path class=\"b\" d=\"M0 0L" + n + " 7L9 " + n + "Z\"/>";
            else
                svg += "<rect id=\"r" + n + "\" class=\"" + (i % 2 ? "a" : "b") + "\" x=\"" + n + "\" y=\"2\" width=\"3\" height=\"4\" transform=\"rotate(" + n + ")\"/>";
        }
        svg += "</g>";
    }
    svg += "</svg>";
    SvgImportOutcome outcome = importSvgDrawing(svg, SvgImportSettings{});
    ASSERT_TRUE(outcome.ok) << outcome.error.description().toStdString();
    PlistArray serial;
    std::size_t graphics = 0;
    for (const std::shared_ptr<CLVLayer> &layer : outcome.layers) {
        graphics += layer->graphics().size();
        serial.append(PlistValue(layer->propertyListRepresentation()));
    }
    ASSERT_GE(graphics, 600u);
    EXPECT_EQ(outcome.documentDictionary.value(QString::fromLatin1(kLayersListKey)).toArray(), serial);
    EXPECT_EQ(plistToData(PlistValue(outcome.documentDictionary), PlistFormat::Xml),
              plistToData(PlistValue(svgDocumentDictionary(outcome.layers, outcome.drawingSize, outcome.pagesAcross,
                                                           outcome.pagesDown, outcome.backgroundColor, outcome.rulers)),
                          PlistFormat::Xml));
}

} // namespace
} // namespace velloran
