// The export routes through the real server against a real drawing of two pages: the five
// formats read back by their readers, the resolution, page and background rules, the layer states
// and the selection put back, the window's export settings left as they were, safe download
// names, and every refusal with its status and form.
#include "ApiTestSupport.h"

#include "api/ApiExportRoutes.h"
#include "api/ApiExports.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportCanvas.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"
#include "support/FakeViewHost.h"
#include "support/RecordingDocumentWindows.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace velloran {
namespace {

// Starts a real server for each fixture test, sends it export requests with curl, and checks the
// replies against a drawing held in the same process. The fixture builds the document, then a test
// window, a canvas that reads the window's selection, and an export controller that draws through
// the canvas. The document gets raw pointers to the window and the controller, so tearing down
// stops the server first and then takes those pointers back. After a reply the tests read
// selection, layer states, undo history and export settings directly from the objects. The rule
// tests call the query and file name functions without a server.
const QString kExportToken = QStringLiteral("abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789");
const QString kExportDrawingUUID = QStringLiteral("5E1E0000-0000-4000-8000-000000000001");
const QString kExportPaperUUID = QStringLiteral("5E1E0000-0000-4000-8000-00000000000A");
const QString kExportNotesUUID = QStringLiteral("5E1E0000-0000-4000-8000-00000000000B");

// The window's controller and canvas as an export sees them: the selection, kept in order.
class ExportTestWindow final : public test::FakeDocumentController {
public:
    ExportTestWindow(CLVDocument *document, GraphicViewHost *view) : test::FakeDocumentController(document, view) {}
    // Gives raw pointers in the order of selection, which keeps the ownership: a pointer may
    // dangle once its entry is cleared and nothing else holds the graphic.
    std::vector<CLVGraphic *> orderedSelectedGraphics() const override
    {
        std::vector<CLVGraphic *> graphics;
        for (const auto &graphic : selection)
            graphics.push_back(graphic.get());
        return graphics;
    }
    // As the canvas does, a selection change registers its inverse once the drawing has history.
    void selectGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics) override
    {
        // Adds to the selection and does not replace it: with two graphics selected, selecting a
        // third leaves three. A caller that wants one graphic alone has to call clearSelection
        // first.
        selection.insert(selection.end(), graphics.begin(), graphics.end());
        // With an empty history nothing is registered, so a test that wants to catch stray steps
        // has to put one in beforehand, as the graphic export test does. The inverse itself does
        // nothing; what counts is that the step exists.
        if (document()->undoManager().canUndo())
            document()->undoManager().registerUndo(this, [] {});
    }
    void clearSelection() override { selection.clear(); }

    // Open to the tests so that they can set a selection without selectGraphics, and so without an
    // undo step.
    std::vector<std::shared_ptr<CLVGraphic>> selection;
};

// Keeps a reference to the window, which must therefore outlive it. The fixture declares window
// before canvas, and members are destroyed in reverse order.
class ExportTestCanvas final : public ExportCanvas {
public:
    explicit ExportTestCanvas(const ExportTestWindow &window) : window_(window) {}
    // The two pages, as a window's canvas shows them without a margin.
    Rect canvasBounds() const override { return {0, 0, 400, 300}; }
    // Hands out a copy of the list with shared ownership, so a caller that keeps it still has the
    // old selection after the window's own is cleared.
    std::vector<std::shared_ptr<CLVGraphic>> orderedSelectedGraphics() const override { return window_.selection; }
    bool knobsHidden() const override { return knobs; }
    void setKnobsHidden(bool flag) override { knobs = flag; }
    // True means that the knobs are hidden, the reverse of what the name suggests.
    bool knobs = false;

private:
    const ExportTestWindow &window_;
};

// The name is what a request path gives after "name:", as in name:Far, so a rename here has to be
// followed in the paths and in the expected file names.
std::shared_ptr<CLVRectangle> exportRectangle(const QString &name, const QString &uuid, Rect rect)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(rect);
    rectangle->invalidateBounds();
    rectangle->setNameGraphic(name);
    rectangle->setGraphicUUID(uuid);
    return rectangle;
}

// No format is passed, so the reader recognises PNG or JPEG from the bytes themselves, whatever
// the reply's headers say. Bytes it can't read give a null image, which callers notice by isNull
// or by its size of 0 x 0.
QImage exportImage(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

// Each test gets a new fixture, so layer states, selections and settings changed by one don't
// reach the next. The order of the members matters: log needs folder, windows needs documents, and
// exporter, canvas and window are destroyed before the document that pointed to them.
class ApiExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two pages side by side, each 200 x 300 points without margins; a rectangle on each.
        document = std::make_shared<CLVDocument>();
        document->setDocumentUUID(kExportDrawingUUID);
        // The colon and the line break are there for the download name: each becomes one
        // underscore, which gives "Plan_ Site_2" in the native export's header.
        document->setDisplayName(QStringLiteral("Plan: Site\n2"));
        CLVPrintInfo printInfo = document->clvPrintInfo();
        // Without margins two pages across make 2 x 200 = 400 by 300 points. The canvas bounds and
        // the expected sizes in the tests are written as plain numbers, so they must change
        // together with this size.
        printInfo.setPaperSize({200, 300});
        printInfo.setLeftMargin(0);
        printInfo.setRightMargin(0);
        printInfo.setTopMargin(0);
        printInfo.setBottomMargin(0);
        document->setCLVPrintInfo(printInfo);
        CLVPagesSpec pages = document->pagesSpec();
        pages.setPagesAcross(2);
        pages.setPagesDown(1);
        pages.setCanvasMargin(0);
        document->setPagesSpec(pages);
        paper = std::make_shared<CLVLayer>();
        paper->setLayerName(QStringLiteral("Paper"));
        paper->setLayerUUID(kExportPaperUUID);
        paper->setLayerLoaded(true);
        notes = std::make_shared<CLVLayer>();
        notes->setLayerName(QStringLiteral("Notes"));
        notes->setLayerUUID(kExportNotesUUID);
        notes->setLayerLoaded(true);
        document->addLayer(paper);
        document->addLayer(notes);
        paper->setLayerState(LayerState::Active);
        notes->setLayerState(LayerState::On);
        document->setActiveLayer(paper.get());
        paper->addGraphic(exportRectangle(QStringLiteral("Box: A"), QStringLiteral("5E1E0000-0000-4000-8000-0000000000C1"), Rect(20, 20, 60, 40)));
        // The left edge at 220 is past the first page's 200 points, so this box lies on page 2, 20
        // points in.
        paper->addGraphic(exportRectangle(QStringLiteral("Far"), QStringLiteral("5E1E0000-0000-4000-8000-0000000000C2"), Rect(220, 20, 60, 40)));
        notes->addGraphic(exportRectangle(QStringLiteral("Note"), QStringLiteral("5E1E0000-0000-4000-8000-0000000000C3"), Rect(100, 100, 30, 30)));
        document->setDocLoadPhase(kDocLoadPhaseLoaded);
        window = std::make_unique<ExportTestWindow>(document.get(), &view);
        document->setGraphicController(window.get());
        canvas = std::make_unique<ExportTestCanvas>(*window);
        exporter = std::make_unique<CLVExportController>(FormatServices::none(), CLVExport(), canvas.get());
        document->setDocumentExportWriter(exporter.get());
        documents.addDocument(document);
        windows.showDocumentWindow(document);

        ApiRouter router;
        router.addTableRoutes();
        ApiContext context;
        // The settings are fetched through the fixture at each call and not copied here, so tokens
        // has to live as long as the server.
        context.settings = [this] { return tokens.settings(); };
        context.wireLog = &log;
        context.documents = &documents;
        server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        ApiServerError error;
        // If the server doesn't start, this fatal failure ends SetUp and the test body is not run,
        // so the tests can use server->port() without checking.
        ASSERT_TRUE(server->start(ApiServerOptions{}, &error)) << error.description.toStdString();
        // Drops any steps left by building the drawing, so that a step found later comes from the
        // test or from an export.
        document->undoManager().removeAllActions();
    }
    void TearDown() override
    {
        // Comes first because stopping waits for handlers still running, and those may be using
        // the controller and the window whose pointers are cleared next.
        server->stop();
        document->setDocumentExportWriter(nullptr);
        document->setGraphicController(nullptr);
    }

    // The path goes into the URL as it stands, so callers encode spaces and the like themselves. A
    // test of refused access passes another token.
    test::CurlAnswer get(const QString &path, const QString &token = kExportToken)
    {
        // The path is filled in last: a %20 inside it would otherwise be open to being read as a
        // place marker by a later arg.
        return test::runCurl({QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path), QStringLiteral("-H"),
                              QStringLiteral("Authorization: Bearer ") + token});
    }
    static QString drawingPath(const QString &rest) { return QStringLiteral("/v1/drawings/") + kExportDrawingUUID + rest; }

    test::MemoryTokens tokens{kExportToken};
    QTemporaryDir folder;
    ApiWireLog log{folder.filePath(QStringLiteral("wire.log"))};
    CLVAppDocController documents;
    test::RecordingDocumentWindows windows{documents};
    test::FakeViewHost view;
    std::shared_ptr<CLVDocument> document;
    std::shared_ptr<CLVLayer> paper, notes;
    std::unique_ptr<ExportTestWindow> window;
    std::unique_ptr<ExportTestCanvas> canvas;
    std::unique_ptr<CLVExportController> exporter;
    std::unique_ptr<ApiHttpServer> server;
};

TEST(ApiExportRules, formatsResolutionAndRenderOptionsAreReadAsTheQuerySays)
{
    // The format is found whatever its case, and an unknown or empty one gives an empty optional,
    // which is why only known formats are dereferenced here.
    EXPECT_EQ(apiExportSpecForFormat(QStringLiteral("PNG"))->fileType, FileTypeCode::PNG);
    EXPECT_EQ(apiExportSpecForFormat(QStringLiteral("Native"))->extension, QStringLiteral("vlojson"));
    EXPECT_EQ(apiExportSpecForFormat(QStringLiteral("jpg"))->contentType, QByteArray("image/jpeg"));
    EXPECT_FALSE(apiExportSpecForFormat(QStringLiteral("tiff")));
    EXPECT_FALSE(apiExportSpecForFormat(QString()));

    // Both ends of 36 to 600 are accepted. A value outside is not moved to the nearest end but
    // replaced by the default: 35 gives 144, not 36. "nan" and "inf" need their own rows because
    // Qt's number parsing accepts them, and a NaN fails every comparison with a bound.
    const std::pair<const char *, double> dpis[] = {{"35", 144}, {"36", 36}, {"600", 600}, {"601", 144}, {"72.5", 72.5},
                                                    {"abc", 144}, {"nan", 144}, {"inf", 144}, {"", 144}};
    for (const auto &[text, dpi] : dpis) {
        ApiRequest request;
        request.query.insert(QStringLiteral("dpi"), QString::fromLatin1(text));
        EXPECT_EQ(apiRenderDPIFromRequest(request), dpi) << text;
    }
    ApiRequest request;
    EXPECT_FALSE(apiRenderOptionsFromRequest(request));
    request.query.insert(QStringLiteral("background"), QStringLiteral("WHITE"));
    EXPECT_EQ(apiRenderOptionsFromRequest(request)->background, 2);
    request.query.insert(QStringLiteral("background"), QStringLiteral("transparent"));
    EXPECT_FALSE(apiRenderOptionsFromRequest(request)) << "an unknown value is left out";
    // The background is still the unknown value, so this also shows that one recognised option is
    // enough to get a result.
    request.query.insert(QStringLiteral("alpha"), QStringLiteral("Premultiplied"));
    EXPECT_EQ(apiRenderOptionsFromRequest(request)->alpha, 3);
}

TEST(ApiExportRules, downloadNamesAreSafeInTheHeader)
{
    EXPECT_EQ(apiSafeFilenameComponent(QStringLiteral("Plan: Site 2")), QStringLiteral("Plan_ Site 2"));
    // Characters are replaced one for one and runs are not merged: the six after "c" become six
    // underscores.
    EXPECT_EQ(apiSafeFilenameComponent(QStringLiteral("a/b\\c*?\"<>|")), QStringLiteral("a_b_c______"));
    EXPECT_EQ(apiSafeFilenameComponent(QString()), QStringLiteral("untitled"));
    const ApiResponse response = apiResponseWithExportData("x", "image/png", QStringLiteral("Café:\r\nNext\x7f.png"));
    ASSERT_EQ(response.headers.size(), 1U);
    const QByteArray &header = response.headers[0].second;
    EXPECT_EQ(response.headers[0].first, QByteArray("Content-Disposition"));
    // The plain name has four underscores after "Caf", for é, the colon, CR and LF. The encoded
    // name keeps é as its UTF-8 bytes %C3%A9 and so has three. The control character 7F becomes an
    // underscore in both.
    EXPECT_EQ(header, QByteArray("attachment; filename=\"Caf____Next_.png\"; filename*=UTF-8''Caf%C3%A9___Next_.png"));
    // A line break inside the value would end the header field and turn the rest of the name into
    // a further line of the head.
    EXPECT_FALSE(header.contains('\n') || header.contains('\r'));
}

TEST_F(ApiExports, theFiveFormatsOfTheWholeDrawingReadBack)
{
    const test::CurlAnswer pdf = get(drawingPath(QStringLiteral("/export/PDF")));
    ASSERT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.headers.contains("Content-Type: application/pdf"));
    QTemporaryDir out;
    QFile file(out.filePath(QStringLiteral("drawing.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf.body);
    // Closing writes out what QFile still buffers, before another process opens the file.
    file.close();
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file.fileName()});
    // Also false when pdfinfo can't be started, so this test needs that program on the machine.
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QByteArray info = pdfinfo.readAllStandardOutput();
    // The line end after the 2 keeps counts such as 20 from matching.
    EXPECT_TRUE(QString::fromUtf8(info).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.constData();

    const test::CurlAnswer svg = get(drawingPath(QStringLiteral("/export/svg")));
    ASSERT_EQ(svg.status, 200);
    EXPECT_TRUE(svg.body.contains("<svg"));

    const test::CurlAnswer native = get(drawingPath(QStringLiteral("/export/native")));
    ASSERT_EQ(native.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(native.body).isObject());
    EXPECT_TRUE(native.headers.contains("filename=\"Plan_ Site_2.vlojson\"")) << native.headers.constData();

    const test::CurlAnswer png = get(drawingPath(QStringLiteral("/export/png?dpi=144")));
    ASSERT_EQ(png.status, 200) << png.body.constData();
    const QImage whole = exportImage(png.body);
    EXPECT_FALSE(whole.isNull());
    const test::CurlAnswer jpg = get(drawingPath(QStringLiteral("/export/jpg?background=white")));
    ASSERT_EQ(jpg.status, 200);
    EXPECT_FALSE(exportImage(jpg.body).isNull());

    // What the exports borrowed of the window's settings is theirs again.
    const CLVExport factory;
    // SetUp gave the controller a freshly made CLVExport, so another fresh one holds the values to
    // expect.
    EXPECT_EQ(exporter->clvExport().exportContents(), factory.exportContents());
    EXPECT_EQ(exporter->clvExport().expandFactor(), factory.expandFactor());
    EXPECT_EQ(exporter->clvExport().exportFileType(), factory.exportFileType());
    EXPECT_EQ(exporter->clvExport().exportBackgroundWithType(std::int32_t(FileTypeCode::JPEG)),
              factory.exportBackgroundWithType(std::int32_t(FileTypeCode::JPEG)));
}

// The size in points the SVG's root gives.
QSizeF exportSvgSize(const QByteArray &svg)
{
    const QString text = QString::fromUtf8(svg);
    const qsizetype root = text.indexOf(QStringLiteral("<svg"));
    const auto value = [&](const char *name) {
        // Searches from the root tag on and takes the first match. A missing attribute, or a
        // number with a unit behind it, reads as 0.
        return QRegularExpression(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(QLatin1String(name))).match(text, root).captured(1).toDouble();
    };
    return {value("width"), value("height")};
}

TEST_F(ApiExports, theWholeDrawingsPngShowsTheAreaItsSvgDoesAtTheAskedResolution)
{
    // The drawing's own export contents decide the area; the route gives the resolution alone.
    for (const ExportContents contents : {ExportContents::JustGraphics, ExportContents::FullDrawingArea}) {
        SCOPED_TRACE(int(contents));
        exporter->clvExport().setExportContents(std::int32_t(contents));
        const QSizeF area = exportSvgSize(get(drawingPath(QStringLiteral("/export/svg"))).body);
        // The boxes reach from x = 20 to x = 280, so the graphics alone are about 260 points wide
        // plus their lines, under 300, while the full area is 400.
        if (contents == ExportContents::FullDrawingArea)
            EXPECT_EQ(area, QSizeF(400, 300));
        else
            EXPECT_LT(area.width(), 300) << "the graphics' bounds, not the two pages";
        const QImage at72 = exportImage(get(drawingPath(QStringLiteral("/export/png?dpi=72"))).body);
        // At 72 dpi one point is one pixel; the tolerance covers rounding to whole pixels. Without
        // a dpi the route uses 144, so below both the size and the tolerance double.
        EXPECT_NEAR(at72.width(), area.width(), 1.0);
        EXPECT_NEAR(at72.height(), area.height(), 1.0);
        const QImage at144 = exportImage(get(drawingPath(QStringLiteral("/export/png"))).body);
        EXPECT_NEAR(at144.width(), 2 * area.width(), 2.0);
        EXPECT_NEAR(at144.height(), 2 * area.height(), 2.0);
        EXPECT_EQ(exporter->clvExport().exportContents(), std::int32_t(contents)) << "the drawing's choice is kept";
    }
}

TEST_F(ApiExports, aPageIsDrawnAtTheResolutionOnWhiteForJpegOnly)
{
    const test::CurlAnswer png = get(drawingPath(QStringLiteral("/export/png?dpi=300&page=2")));
    ASSERT_EQ(png.status, 200) << png.body.constData();
    EXPECT_TRUE(png.headers.contains("-page2.png")) << png.headers.constData();
    const QImage page = exportImage(png.body);
    // 300 x 200 / 72 is 833.3, rounded up to 834 pixels; the height comes out at exactly 1250.
    EXPECT_EQ(page.size(), QSize(int(std::ceil(300.0 * 200 / 72)), int(std::ceil(300.0 * 300 / 72))));
    // One pixel in from the last column, which the page covers by only a third. The rectangle on
    // this page ends far from this corner.
    EXPECT_EQ(qAlpha(page.pixel(page.width() - 2, page.height() - 2)), 0) << "transparent where nothing is drawn";
    const QImage jpeg = exportImage(get(drawingPath(QStringLiteral("/export/jpg?page=1&dpi=72"))).body);
    ASSERT_EQ(jpeg.size(), QSize(200, 300));
    // JPEG is lossy, so white is tested as nearly white. The point lies clear of the graphics on
    // page 1, which end at 130, 130.
    EXPECT_GT(qRed(jpeg.pixel(195, 295)), 240);
    EXPECT_GT(qBlue(jpeg.pixel(195, 295)), 240);
    const test::CurlAnswer pdfPage = get(drawingPath(QStringLiteral("/export/pdf?page=2")));
    EXPECT_EQ(pdfPage.status, 200);
    EXPECT_TRUE(pdfPage.body.startsWith("%PDF"));
}

TEST_F(ApiExports, refusalsAnswerTheirStatusInTheirForm)
{
    struct Row {
        QString path;
        int status;
        // A part of the raw body, not of the parsed text: JSON writes a quote as \", so the rows
        // for JSON answers contain the backslash too.
        const char *message;
        bool json;
    };
    const QString unknown = QStringLiteral("/v1/drawings/00000000-0000-4000-8000-000000000000");
    const QString layer = drawingPath(QStringLiteral("/layers/") + kExportPaperUUID);
    // The rows also fix the order of the checks: tiff with page=0 is refused for its format,
    // before the page is looked at. A page that is no number from 1 up gives 400, one past the two
    // pages gives 422, and so does a number too large for 64 bits.
    const Row rows[] = {
        {drawingPath(QStringLiteral("/export/tiff")), 400, "Unsupported export format; expected one of: native, svg, pdf, png, jpg", false},
        {drawingPath(QStringLiteral("/export/tiff?page=0")), 400, "Unsupported export format", false},
        {drawingPath(QStringLiteral("/export/png?page=0")), 400, "\\\"page\\\" must be a page number, 1 or more", true},
        {drawingPath(QStringLiteral("/export/png?page=abc")), 400, "must be a page number", true},
        {drawingPath(QStringLiteral("/export/svg?page=1")), 400, "\\\"page\\\" applies to pdf, png and jpg exports", true},
        {drawingPath(QStringLiteral("/export/pdf?page=3")), 422, "\\\"page\\\" is past the drawing's last page", true},
        {drawingPath(QStringLiteral("/export/pdf?page=99999999999999999999")), 422, "past the drawing's last page", true},
        {unknown + QStringLiteral("/export/pdf"), 404, "Drawing not found, or export failed", false},
        {layer + QStringLiteral("/export/gif"), 400, "Unsupported export format", false},
        {unknown + QStringLiteral("/layers/") + kExportPaperUUID + QStringLiteral("/export/pdf"), 404, "Drawing or layer not found, or export failed", false},
        {layer + QStringLiteral("/graphics/name:Nothing/export/pdf"), 404, "Graphic not found at the given UUID chain", false},
        {layer + QStringLiteral("/graphics/name:Far/export/bmp"), 400, "Unsupported export format", false},
        {QStringLiteral("/v1/libraries/ABC/export/pdf"), 501, "Library export is deferred to a future release", false},
        {QStringLiteral("/v1/libraries/ABC/elements/DEF/export/png"), 501, "Library export is deferred", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const test::CurlAnswer answer = get(row.path);
        EXPECT_EQ(answer.status, row.status);
        EXPECT_TRUE(answer.body.contains(row.message)) << answer.body.constData();
        EXPECT_EQ(QJsonDocument::fromJson(answer.body).isObject(), row.json);
    }
    EXPECT_EQ(get(drawingPath(QStringLiteral("/export/png")), QStringLiteral("wrong")).status, 401);
    // The token is checked before the 501 that the same path gives with the right one.
    EXPECT_EQ(get(QStringLiteral("/v1/libraries/ABC/export/pdf"), QStringLiteral("wrong")).status, 401);
    EXPECT_EQ(document->undoManager().canUndo(), false) << "exports change nothing";
}

TEST_F(ApiExports, aLayerIsExportedAloneAndEveryStateComesBack)
{
    document->setLayerSelect(LayerSelectMode::ShowAll);
    // Starts from a layer that is off, and from ShowAll above, so that a state changed for the
    // export and not put back would show in the checks below.
    notes->setLayerState(LayerState::Off);
    const test::CurlAnswer svg = get(drawingPath(QStringLiteral("/layers/") + kExportNotesUUID + QStringLiteral("/export/svg")));
    ASSERT_EQ(svg.status, 200) << svg.body.constData();
    EXPECT_TRUE(svg.headers.contains("-Notes.svg\""));
    const test::CurlAnswer png = get(drawingPath(QStringLiteral("/layers/") + kExportNotesUUID + QStringLiteral("/export/png?dpi=72")));
    ASSERT_EQ(png.status, 200);
    const QImage notesOnly = exportImage(png.body);
    ASSERT_FALSE(notesOnly.isNull());
    EXPECT_EQ(document->layerSelect(), LayerSelectMode::ShowAll);
    EXPECT_EQ(paper->layerState(), LayerState::Active);
    EXPECT_EQ(notes->layerState(), LayerState::Off);
    // The whole drawing draws the paper's boxes, the layer alone does not.
    const QImage whole = exportImage(get(drawingPath(QStringLiteral("/export/png?dpi=72"))).body);
    EXPECT_NE(whole, notesOnly);
}

TEST_F(ApiExports, aGraphicIsExportedAloneAndTheSelectionComesBack)
{
    window->selection = {paper->graphics()[1], notes->graphics()[0]};
    // One step of history, which the exports' selection changes must not add to.
    document->undoManager().registerUndo(nullptr, [] {});
    document->undoManager().setActionName(QStringLiteral("Edit"));
    // Ends the group so that the step is complete by itself and one undo takes it back; a step
    // added by an export would then still be there.
    document->undoManager().closeEventGroup();
    // The graphic's name has a colon of its own: what follows the first one, "Box: A", is the
    // whole name, with its space encoded.
    const QString graphic = drawingPath(QStringLiteral("/layers/") + kExportPaperUUID + QStringLiteral("/graphics/name:Box:%20A/export/"));
    for (const char *format : {"png", "svg", "pdf", "native", "jpg"}) {
        SCOPED_TRACE(format);
        const test::CurlAnswer answer = get(graphic + QLatin1String(format));
        ASSERT_EQ(answer.status, 200) << answer.body.constData();
        EXPECT_TRUE(answer.headers.contains("-Box_ A.")) << answer.headers.constData();
        // Stops here on a wrong size, since the next lines index the list. They compare by
        // position, so the order has to come back too.
        ASSERT_EQ(window->selection.size(), 2U);
        EXPECT_EQ(window->selection[0], paper->graphics()[1]);
        EXPECT_EQ(window->selection[1], notes->graphics()[0]);
    }
    const QImage alone = exportImage(get(graphic + QStringLiteral("png?dpi=144")).body);
    // The 60 x 40 box at twice its size, with its line, and nothing of the drawing around it.
    EXPECT_GE(alone.width(), 120);
    // 60 points at 144 dpi are 120 pixels, which leaves 10 for the line. With the other graphics
    // in the picture it would be about 520 wide.
    EXPECT_LE(alone.width(), 130);
    EXPECT_GE(alone.height(), 80);
    EXPECT_LE(alone.height(), 90);
    const QJsonObject native = QJsonDocument::fromJson(get(graphic + QStringLiteral("native")).body).object();
    EXPECT_FALSE(native.isEmpty());
    EXPECT_EQ(exporter->clvExport().exportContents(), CLVExport().exportContents());
    // Takes back the one step made at the start. The seven exports in between each had the chance
    // to add another, and any such step would keep canUndo true.
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_FALSE(document->undoManager().canUndo()) << "the selection changes left no step";
}

} // namespace
} // namespace velloran
