// The text routes through the real server against real documents: a text box's own text and a
// shape's contained text read and set as one undo step, the checks of a text body, measuring
// free text and the text of an area (which changes nothing), and batches of texts with their
// per-item answers, their limit of 1000 items and their one undo step.
#include "ApiTestSupport.h"

#include "attributes/CLVLock.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "support/RecordingDocumentWindows.h"
#include "support/TestFonts.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/TextLayoutManager.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velloran {
namespace {

// A fixture builds one drawing with a text box, a rectangle with contained text and an empty
// rectangle, then serves it over HTTP. Requests run through curl while the main thread keeps
// handling events, so when one returns a test can compare the answer with the model objects it
// still holds. Edits are checked three ways: by status and JSON answer, by the contents of the
// text areas, and by the undo history, which starts empty so that leftover steps show.
const QString kTextToken = QStringLiteral("77aa1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8");
const QString kTextDrawingUUID = QStringLiteral("7E470000-2345-4678-89AB-CDEF01234567");
const QString kTextLayerUUID = QStringLiteral("7E470000-0000-4000-8000-00000000000A");

// The box is fixed at 200 by 40, which the measuring test relies on: "Hello" fits in it and seven
// lines at 30 points do not.
std::shared_ptr<CLVTextArea> textBox(const QString &name, const QString &text, double y)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setHiddenBounds(Rect(10, y, 200, 40));
    area->setHiddenBoundsValid(true);
    area->setCLVContentsWithString(text);
    area->setNameGraphic(name);
    return area;
}

// Graphics are addressed by name in the URLs, while note and label keep direct hold of the two
// text areas, so a change can be checked without a second request.
class ApiTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Note" (a text box), "Shape" (a rectangle holding "Label"), "Plain" (an empty rectangle).
        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kTextDrawingUUID);
        layer = std::make_shared<CLVLayer>();
        layer->setLayerUUID(kTextLayerUUID);
        layer->setLayerLoaded(true);
        document->addLayer(layer);
        document->setActiveLayer(layer.get());
        note = textBox(QStringLiteral("Note"), QStringLiteral("Hello"), 10);
        layer->addGraphic(note);
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect(Rect(10, 100, 120, 80));
        shape->setNameGraphic(QStringLiteral("Shape"));
        layer->addGraphic(shape);
        label = textBox(QStringLiteral("Label"), QStringLiteral("Inside"), 100);
        label->setGraphicTagString(QStringLiteral("label-tag"));
        // The tag has to be set before the label copies it below, since graphicTagString() is read
        // there once.
        shape->setGraphicTagString(QStringLiteral("shape-tag"));
        // Containment is recorded from both sides: the label holds the shape and its tag, and the
        // shape registers the label as a connection. A request for "Shape" is expected to find the
        // label's text this way.
        label->setContainingGraphicO(shape);
        label->setContainingGraphicTagString(shape->graphicTagString());
        shape->registerConnectionFromGraphic(label);
        layer->addGraphic(label);
        auto plain = std::make_shared<CLVRectangle>();
        plain->bezCreateWithRect(Rect(200, 100, 50, 50));
        plain->setNameGraphic(QStringLiteral("Plain"));
        layer->addGraphic(plain);
        // Runs after the last addGraphic so that it reaches all four graphics, the label included.
        for (const auto &graphic : layer->graphics())
            graphic->setGraphicDocument(document.get());
        // Building the drawing must leave no history, because the tests take canUndo() being false
        // after one undo as proof of a single step.
        document->undoManager().removeAllActions();
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        server = std::make_unique<test::TableRoutesServer>(kTextToken, &log, &documents);
        ASSERT_TRUE(server->started()) << server->error();
    }

    // The default null body sends no body at all, whereas an empty but non-null one is sent as a
    // body of zero bytes.
    test::CurlAnswer request(const char *method, const QString &path, const QByteArray &body = {}) { return server->request(method, path, body); }
    // An answer that is not a JSON object becomes an empty object, whose values read as "", 0 or
    // false.
    static QJsonObject object(const test::CurlAnswer &answer) { return QJsonDocument::fromJson(answer.body).object(); }
    static QString layerPath(const QString &rest) { return QStringLiteral("/v1/drawings/%1/layers/%2%3").arg(kTextDrawingUUID, kTextLayerUUID, rest); }
    // The suffix replaces "/text" as a whole, so it can name a deeper route such as
    // "/text/measure" or carry a query such as "/text?force=true".
    static QString textPath(const QString &name, const QString &suffix = QStringLiteral("/text"))
    {
        return layerPath(QStringLiteral("/graphics/name:") + name + suffix);
    }

    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> layer;
    std::shared_ptr<CLVTextArea> note;
    std::shared_ptr<CLVTextArea> label;
    // Declared last and so destroyed first: the server was given pointers to log and documents,
    // which must outlive it.
    std::unique_ptr<test::TableRoutesServer> server;
};

TEST_F(ApiTexts, aTextBoxAndAShapesTextAreReadAndSetAsOneStep)
{
    const QJsonObject own = object(request("GET", textPath(QStringLiteral("Note"))));
    EXPECT_EQ(own.value(QStringLiteral("textTarget")).toString(), QStringLiteral("text"));
    EXPECT_EQ(own.value(QStringLiteral("text")).toString(), QStringLiteral("Hello"));
    EXPECT_EQ(own.value(QStringLiteral("layout")).toObject().value(QStringLiteral("paragraphCount")).toInt(), 1);
    EXPECT_EQ(own.value(QStringLiteral("flow")).toObject().value(QStringLiteral("chainLength")).toInt(), 1);
    const QJsonObject contained = object(request("GET", textPath(QStringLiteral("Shape"))));
    EXPECT_EQ(contained.value(QStringLiteral("textTarget")).toString(), QStringLiteral("contained-text"));
    EXPECT_EQ(contained.value(QStringLiteral("text")).toString(), QStringLiteral("Inside"));
    const test::CurlAnswer none = request("GET", textPath(QStringLiteral("Plain")));
    EXPECT_EQ(none.status, 422);
    EXPECT_EQ(object(none).value(QStringLiteral("error")).toString(), QStringLiteral("Graphic is not a text area and has no contained text"));

    // In the raw string \r\n stays as JSON escapes, and the server decodes them to a carriage
    // return and a line feed.
    const test::CurlAnswer set = request("PATCH", textPath(QStringLiteral("Shape")), R"({"text": "a\r\nb", "fontSize": 24, "bold": true, "color": "#FF0000"})");
    ASSERT_EQ(set.status, 200) << set.body.constData();
    const QJsonObject answer = object(set);
    EXPECT_EQ(answer.value(QStringLiteral("text")).toString(), QStringLiteral("a\r\nb"));
    // The two characters end a paragraph separately, giving "a", an empty paragraph and "b",
    // although the text itself keeps the pair unchanged.
    EXPECT_EQ(answer.value(QStringLiteral("layout")).toObject().value(QStringLiteral("paragraphCount")).toInt(), 3);
    const QJsonObject base = answer.value(QStringLiteral("base")).toObject();
    EXPECT_EQ(base.value(QStringLiteral("fontSize")).toDouble(), 24);
    EXPECT_EQ(base.value(QStringLiteral("color")).toString(), QStringLiteral("#FF0000"));
    EXPECT_EQ(label->clvContents(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Set Text"));
    document->undoManager().undo();
    EXPECT_EQ(label->clvContents(), QStringLiteral("Inside"));
    // Text, size, weight and colour came in one body, so a single undo must take them all back and
    // empty the history.
    EXPECT_FALSE(document->undoManager().canUndo());

    // Only "autoHeight" is a body; unknown keys alone are not.
    EXPECT_EQ(request("PATCH", textPath(QStringLiteral("Note")), R"({"autoHeight": true})").status, 200);
    // The misspelt "colour" counts as an unknown key, leaving nothing to apply. The row with "" is
    // a non-null QByteArray, so it does send a body, an empty one.
    const struct {
        QByteArray body;
        const char *error;
    } refused[] = {
        {R"({"colour": "red"})", "Provide \"text\", a style override, or \"allowTextLink\""},
        {R"({"text": 5})", "\"text\" must be a string"},
        {R"({"verticalAlignment": "sideways"})", "\"verticalAlignment\" must be \"top\", \"center\" or \"bottom\""},
        {"", "Request body is empty; expected JSON"},
        {"[]", "Request body is not a JSON object"},
    };
    for (const auto &r : refused) {
        const test::CurlAnswer answer = request("PATCH", textPath(QStringLiteral("Note")), r.body);
        EXPECT_EQ(answer.status, 400) << r.body.constData();
        EXPECT_EQ(object(answer).value(QStringLiteral("error")).toString(), QString::fromUtf8(r.error));
    }
}

TEST_F(ApiTexts, aSizeLockBlocksOnlyAResizingChange)
{
    // The lock is set up in its mutable form and then copied into the shared const one the graphic
    // takes.
    CLVMutableLock lock;
    lock.setSizeLock(true);
    note->setCLVLock(std::make_shared<const CLVLock>(lock));
    EXPECT_EQ(request("PATCH", textPath(QStringLiteral("Note")), R"({"text": "Still", "autoHeight": true})").status, 423);
    // The refusal covers the whole body: the text is not applied either, although it would have
    // been allowed alone, as the next request shows.
    EXPECT_EQ(note->clvContents(), QStringLiteral("Hello"));
    EXPECT_EQ(request("PATCH", textPath(QStringLiteral("Note")), R"({"text": "Still"})").status, 200);
    // force=true gets past the size lock for this request, and autoHeight given as the number 1 is
    // not refused.
    EXPECT_EQ(request("PATCH", textPath(QStringLiteral("Note"), QStringLiteral("/text?force=true")), R"({"text": "Forced", "autoHeight": 1})").status,
              200);
    EXPECT_EQ(note->clvContents(), QStringLiteral("Forced"));
}

TEST_F(ApiTexts, measuringLaysTextOutAndChangesNothing)
{
    // Without a width nothing forces a wrap, so the words stay on one line; 60 units at 20 points
    // hold only a fraction of the 27 characters.
    const QJsonObject oneLine = object(request("POST", QStringLiteral("/v1/measure-text"), R"({"text": "one two three four five six", "fontSize": 20})"));
    const QJsonObject wrapped = object(request("POST", QStringLiteral("/v1/measure-text"), R"({"text": "one two three four five six", "fontSize": 20, "width": 60})"));
    EXPECT_EQ(oneLine.value(QStringLiteral("lineCount")).toInt(), 1);
    EXPECT_GT(wrapped.value(QStringLiteral("lineCount")).toInt(), 2);
    EXPECT_GT(wrapped.value(QStringLiteral("requiredSize")).toObject().value(QStringLiteral("height")).toDouble(),
              oneLine.value(QStringLiteral("requiredSize")).toObject().value(QStringLiteral("height")).toDouble());
    const QJsonObject empty = object(request("POST", QStringLiteral("/v1/measure-text"), R"({"text": ""})"));
    EXPECT_EQ(empty.value(QStringLiteral("lineCount")).toInt(), 0);
    // The line count of 0 would also be read from a missing value, so this positive height is what
    // shows that a real measurement came back.
    EXPECT_GT(empty.value(QStringLiteral("lineHeight")).toDouble(), 0) << "the empty text measures as one space";
    EXPECT_EQ(request("POST", QStringLiteral("/v1/measure-text"), R"({"text": "x", "width": -1})").status, 400);
    // A size no text could be laid out at is ignored like a size of the wrong type.
    const QJsonObject huge = object(request("POST", QStringLiteral("/v1/measure-text"), R"({"text": "x", "fontSize": 1e300, "width": 1e300})"));
    EXPECT_LT(huge.value(QStringLiteral("lineHeight")).toDouble(), 100);
    // Free text has no area to fall back on, so "text" is required here.
    EXPECT_EQ(request("POST", QStringLiteral("/v1/measure-text"), R"({"width": 10})").status, 400);

    // No body is sent: the area's own text is measured in its own bounds.
    const test::CurlAnswer current = request("POST", textPath(QStringLiteral("Note"), QStringLiteral("/text/measure")));
    ASSERT_EQ(current.status, 200) << current.body.constData();
    EXPECT_TRUE(object(current).value(QStringLiteral("fits")).toBool());
    // Seven lines at 30 points need roughly 7 x 30 = 210 in height, far more than the box's 40.
    const QJsonObject longer = object(request("POST", textPath(QStringLiteral("Note"), QStringLiteral("/text/measure")),
                                              R"({"text": "a\nb\nc\nd\ne\nf\ng", "fontSize": 30})"));
    EXPECT_FALSE(longer.value(QStringLiteral("fits")).toBool());
    EXPECT_EQ(note->clvContents(), QStringLiteral("Hello"));
    EXPECT_FALSE(document->undoManager().canUndo());
}

// The first line's ascent and descent of a text at 10.5 points are 1.05 times those at 10, as the
// text is laid out and drawn (the font engine alone would measure 11 points); at 12 they are the
// engine's.
TEST_F(ApiTexts, measuringAnAreaAtAFractionalSizeAnswersItsExactMetrics)
{
    // The family must be present, or a substitute font would be measured and the comparison with
    // the engine's DejaVu Sans would mean nothing.
    ASSERT_FALSE(test::dejaVuSansFamily().isEmpty());
    // The size is written in its shortest form, so 10.5 goes into the JSON as 10.5 and 10 as 10.
    const auto measured = [&](double size) {
        const QByteArray body = QStringLiteral(R"({"text": "Hamburgefonstiv", "fontFamily": "%1", "fontSize": %2})")
                                    .arg(test::dejaVuSansFamily())
                                    .arg(size)
                                    .toUtf8();
        const test::CurlAnswer answer = request("POST", textPath(QStringLiteral("Note"), QStringLiteral("/text/measure")), body);
        EXPECT_EQ(answer.status, 200) << answer.body.constData();
        return object(answer);
    };
    const QJsonObject ten = measured(10), tenAndAHalf = measured(10.5), twelve = measured(12);
    const QFontMetricsF engine(TextLayoutManager::layoutFont(test::dejaVuSans(12)));
    for (const char *key : {"ascent", "descent"}) {
        SCOPED_TRACE(key);
        const double expected = 1.05 * ten.value(QLatin1String(key)).toDouble();
        // Missing keys would read as 0 on both sides and compare as equal, so a positive value is
        // demanded first.
        ASSERT_GT(expected, 0);
        // The tolerance is a thousandth of the value. Rounding up to 11 points would give a factor
        // of 1.1 instead of 1.05, nearly 5 percent off, and fail.
        EXPECT_NEAR(tenAndAHalf.value(QLatin1String(key)).toDouble(), expected, 0.001 * expected);
    }
    // At a whole size no scaling is involved, so the values must equal those of the same layout
    // font exactly.
    EXPECT_EQ(twelve.value(QStringLiteral("ascent")).toDouble(), engine.ascent());
    EXPECT_EQ(twelve.value(QStringLiteral("descent")).toDouble(), engine.descent());
    EXPECT_EQ(note->clvContents(), QStringLiteral("Hello"));
}

TEST_F(ApiTexts, batchesAnswerEachItemAndMakeOneStep)
{
    // Items may refer to their graphic by "name" or by "graphic" with a "name:" prefix. Bad items
    // sit between good ones and before the last, to show that a failure does not stop the batch.
    const test::CurlAnswer mixed = request("PATCH", layerPath(QStringLiteral("/texts")), R"({"items": [
        {"name": "Note", "text": "First"},
        {"graphic": "name:Shape", "text": "Second"},
        {"graphic": "name:Plain", "text": "x"},
        {"name": "Nobody", "text": "x"},
        {"text": "x"},
        7,
        {"name": "Note", "fontSize": 0}
    ]})");
    ASSERT_EQ(mixed.status, 200) << mixed.body.constData();
    const QJsonObject answer = object(mixed);
    EXPECT_EQ(answer.value(QStringLiteral("count")).toInt(), 7);
    EXPECT_EQ(answer.value(QStringLiteral("failed")).toInt(), 4);
    const QJsonArray results = answer.value(QStringLiteral("results")).toArray();
    // In order: two texts set; 422 for a rectangle without text; 404 for an unknown name; 400 for
    // an item naming no graphic and for one that is not an object. The last has a font size of 0,
    // which does not make the item fail. That leaves 4 failures.
    const int statuses[] = {200, 200, 422, 404, 400, 400, 200};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(results.at(i).toObject().value(QStringLiteral("status")).toInt(), statuses[i]) << i;
    EXPECT_EQ(results.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Note"));
    EXPECT_EQ(results.at(1).toObject().value(QStringLiteral("graphic")).toString(), QStringLiteral("name:Shape"));
    EXPECT_EQ(note->clvContents(), QStringLiteral("First"));
    EXPECT_EQ(label->clvContents(), QStringLiteral("Second"));
    EXPECT_EQ(document->undoManager().undoActionName(), QStringLiteral("Set Texts"));
    // The applied items share one group, so one undo restores both text areas even though other
    // items failed.
    document->undoManager().undo();
    EXPECT_EQ(note->clvContents(), QStringLiteral("Hello"));
    EXPECT_EQ(label->clvContents(), QStringLiteral("Inside"));
    EXPECT_FALSE(document->undoManager().canUndo());

    // Makes count items that all set the same box; batchOf(2) gives texts "n0" and "n1". The comma
    // goes before every item but the first.
    auto batchOf = [](int count) {
        QByteArray body = R"({"items": [)";
        for (int i = 0; i < count; ++i)
            body += QByteArray(i ? "," : "") + R"({"name": "Note", "text": "n)" + QByteArray::number(i) + R"("})";
        return body + "]}";
    };
    const test::CurlAnswer tooMany = request("PATCH", layerPath(QStringLiteral("/texts")), batchOf(1001));
    EXPECT_EQ(tooMany.status, 400);
    EXPECT_EQ(object(tooMany).value(QStringLiteral("error")).toString(), QStringLiteral("At most 1000 items per call"));
    // The limit is checked before anything is applied: 1001 items leave the text as it was, not
    // cut off after the first 1000.
    EXPECT_EQ(note->clvContents(), QStringLiteral("Hello"));
    const test::CurlAnswer full = request("PATCH", layerPath(QStringLiteral("/texts")), batchOf(1000));
    ASSERT_EQ(full.status, 200);
    EXPECT_EQ(object(full).value(QStringLiteral("failed")).toInt(), 0);
    // Items are applied in order, so with 1000 writes to one box the last, numbered 999, wins.
    EXPECT_EQ(note->clvContents(), QStringLiteral("n999"));

    // Nothing applied: no step.
    document->undoManager().removeAllActions();
    const test::CurlAnswer allFail = request("PATCH", layerPath(QStringLiteral("/texts")), R"({"items": [{"name": "Plain", "text": "x"}]})");
    EXPECT_EQ(object(allFail).value(QStringLiteral("failed")).toInt(), 1);
    // With the history emptied just before, this shows that a batch in which nothing succeeded
    // leaves no empty step behind.
    EXPECT_FALSE(document->undoManager().canUndo());
    EXPECT_EQ(request("PATCH", layerPath(QStringLiteral("/texts")), R"({"items": []})").status, 400);
}

} // namespace
} // namespace velloran
