// The canvas as a service's requestor: the kinds a text area and an equation picture send, and
// what a returned PDF, picture or text does to the selection, each as one step "Paste"; data that
// does not decode and a PDF nobody places change nothing.
#include "CanvasTestFixture.h"

#include "canvas/clipboard/CanvasServicesRequestor.h"
#include "canvas/context/CanvasBeep.h"
#include "model/hosts/PdfImageServicesRole.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "platform/UndoManager.h"
#include "text/area/CLVTextArea.h"
#include "text/layout/RtfReader.h"
#include "support/FakeCanvasServices.h"
#include "support/RoleAnswers.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The requestor is asked in pasteboard type names and answers in MIME formats: these three come
// out as text/plain, application/pdf and text/rtf.
constexpr char kServicesTestPlain[] = "public.utf8-plain-text";
constexpr char kServicesTestPdf[] = "com.adobe.pdf";
constexpr char kServicesTestRtf[] = "NeXT Rich Text Format v1.0 pasteboard type";

// A placed PDF picture as the placed-PDF kind will be: its data and, optionally, an equation
// whose annotated PDF it makes from the data it is handed.
class ServicesTestPicture : public CLVBezier, public PdfImageServicesRole {
public:
    GraphicRole *roleFor(RoleId role) override { return test::answerRoles<PdfImageServicesRole>(this, role, CLVBezier::roleFor(role)); }
    [[nodiscard]] QByteArray pdfImageData() const override { return data; }
    [[nodiscard]] std::optional<QString> latexEquationSourceText() const override { return source; }
    [[nodiscard]] QByteArray latexEquationAnnotatedPDFData() const override { return annotated; }
    // The prefix shows which bytes the annotated data was made from: handed "%PDF-1.4 picture", it
    // gives "annotated %PDF-1.4 picture".
    void setLatexEquationPDFData(const QByteArray &pdf) override { annotated = "annotated " + pdf; }

    QByteArray data = "%PDF-1.4 picture";
    // Without a value this is a plain PDF picture; a test that wants an equation sets the source
    // after addPicture().
    std::optional<QString> source;
    QByteArray annotated;
};

// Adds to the canvas fixture what is needed to measure a test's changes: beeps are counted, the
// undo stack starts empty, and graphics are counted from those the fixture already holds.
struct ServicesTestDrawing : CanvasFixture {
    explicit ServicesTestDrawing(CanvasServices services = {}) : CanvasFixture(std::move(services))
    {
        previousBeeper = setCanvasBeeper([this] { ++beeps; });
        document->undoManager().removeAllActions();
        fixtureGraphics = document->activeLayer()->graphics().size();
    }
    ~ServicesTestDrawing()
    {
        // The beeper is shared beyond this object and the installed one captures this, so the
        // earlier one has to be put back before beeps is destroyed.
        setCanvasBeeper(previousBeeper);
    }
    std::shared_ptr<CLVTextArea> addText(const QString &text, const Rect &bounds)
    {
        auto area = std::make_shared<CLVTextArea>();
        area->setHiddenBounds(bounds);
        area->setHiddenBoundsValid(true);
        area->setCLVContentsWithString(text);
        // Adding the graphic is not recorded, so that the paste under test is the one step on the
        // stack and undoing it leaves the graphic in the drawing.
        document->undoManager().disableUndoRegistration();
        document->addGraphic(area);
        document->undoManager().enableUndoRegistration();
        return area;
    }
    std::shared_ptr<ServicesTestPicture> addPicture(const Rect &bounds)
    {
        auto picture = std::make_shared<ServicesTestPicture>();
        BezierPath path;
        path.appendRect(bounds);
        picture->setBezPath(path);
        picture->invalidateBounds();
        document->undoManager().disableUndoRegistration();
        document->addGraphic(picture);
        document->undoManager().enableUndoRegistration();
        return picture;
    }
    void select(const std::shared_ptr<CLVGraphic> &graphic)
    {
        view->selection().clearSelection();
        view->selection().selectGraphic(graphic);
    }
    bool read(const QMimeData &data)
    {
        const bool taken = CanvasServicesRequestor(*view).readSelectionFromPasteboard(data);
        // Closes the step the read may have opened, so that the undo a test calls next takes back
        // this read alone and two reads in a row do not merge.
        document->undoManager().closeEventGroup();
        return taken;
    }
    // The graphics added by the test, beside the fixture's own.
    [[nodiscard]] std::size_t paperCount() const { return document->activeLayer()->graphics().size() - fixtureGraphics; }
    // Needs a layer that is not empty, as back() on an empty list is undefined; the callers assert
    // paperCount() first.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastGraphic() const { return document->activeLayer()->graphics().back(); }

    std::function<void()> previousBeeper;
    int beeps = 0;
    // Taken at the end of the constructor, before a test adds graphics. paperCount() subtracts it
    // unsigned, so the result would wrap if the layer held fewer than these.
    std::size_t fixtureGraphics = 0;
};

QByteArray servicesTestPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG header that claims 60,000 pixels square, with no pixel data after it.
QByteArray servicesTestHugePng()
{
    // CRC-32 as PNG defines it: it starts from all ones, takes each byte lowest bit first and
    // inverts the result. The checksums have to be right, so that a reader gets to the claimed
    // size instead of stopping at a damaged header.
    const auto crc = [](const QByteArray &bytes) {
        quint32 value = 0xffffffffu;
        for (const char byte : bytes) {
            // Through quint8, since char may be signed: 60,000 contains the byte 0xEA, which would
            // otherwise widen to 0xFFFFFFEA and upset the upper bits.
            value ^= quint8(byte);
            // 0u - (value & 1u) is all ones when the lowest bit is set and zero when it is not, so
            // the polynomial is mixed in for a set bit alone, without a branch.
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xedb88320u & (0u - (value & 1u)));
        }
        return ~value;
    };
    // PNG stores its integers highest byte first, whatever the host does: 60000 becomes 00 00 EA
    // 60.
    const auto bigEndian = [](quint32 value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    // Length, kind, data, checksum. The length counts the data alone, while the checksum covers
    // kind and data: the empty IEND has length 0 but still a checksum over its four letters.
    const auto chunk = [&](const QByteArray &kind, const QByteArray &data) {
        return bigEndian(quint32(data.size())) + kind + data + bigEndian(crc(kind + data));
    };
    // Thirteen bytes: two sizes of four and five more. The length 5 is given because the literal
    // holds zero bytes, and a plain C string would end at the first. At four bytes a pixel the
    // claimed picture would need 60,000 x 60,000 x 4, or 14.4 billion bytes.
    const QByteArray header = bigEndian(60000) + bigEndian(60000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IEND", {});
}

TEST(CanvasServicesRequestor, aTextAreaSendsItsTextAlonePlainOrWholeAsRichText)
{
    ServicesTestDrawing drawing;
    // Made before anything is selected and used again after select(): it goes by the selection at
    // each call, not by the one it was constructed with.
    CanvasServicesRequestor requestor(*drawing.view);
    QMimeData none;
    EXPECT_FALSE(requestor.writeSelectionToPasteboard(none, {QString::fromLatin1(kServicesTestPlain)}));
    EXPECT_TRUE(none.formats().isEmpty()) << "nothing selected, nothing sent";

    drawing.select(drawing.addText(QStringLiteral("x^2 + y^2\nz"), {50, 50, 120, 60}));
    EXPECT_TRUE(requestor.validRequestorForSendType(QString::fromLatin1(kServicesTestPlain), {}));
    EXPECT_FALSE(requestor.validRequestorForSendType(QString::fromLatin1(kServicesTestPdf), {})) << "no picture";
    // An empty type means that nothing is asked in that direction. The two checks above are about
    // sending, these two about taking something back: a TIFF would be taken, HTML not.
    EXPECT_TRUE(requestor.validRequestorForSendType({}, QStringLiteral("public.tiff")));
    EXPECT_FALSE(requestor.validRequestorForSendType({}, QStringLiteral("public.html")));

    QMimeData plain;
    ASSERT_TRUE(requestor.writeSelectionToPasteboard(
        plain, {QString::fromLatin1(kServicesTestPdf), QString::fromLatin1(kServicesTestPlain)}));
    EXPECT_EQ(plain.formats(), QStringList{QStringLiteral("text/plain")}) << "plain text alone";
    EXPECT_EQ(QString::fromUtf8(plain.data(QStringLiteral("text/plain"))), QStringLiteral("x^2 + y^2\nz"));

    QMimeData rich;
    ASSERT_TRUE(requestor.writeSelectionToPasteboard(rich, {QString::fromLatin1(kServicesTestRtf)}));
    EXPECT_EQ(rich.formats(), QStringList{QStringLiteral("text/rtf")});
    const std::optional<RtfDocument> read = rtfDocumentFromData(rich.data(QStringLiteral("text/rtf")));
    ASSERT_TRUE(read);
    // trimmed() allows for white space at the ends of what was read; the line break before z still
    // has to be there.
    EXPECT_EQ(read->text.text.trimmed(), QStringLiteral("x^2 + y^2\nz")) << "the whole text, not an empty document";

    QMimeData attachments;
    EXPECT_FALSE(requestor.writeSelectionToPasteboard(attachments, {QStringLiteral("NeXT RTFD pasteboard type")}));
}

TEST(CanvasServicesRequestor, anEquationPictureSendsItsSourceOrItsAnnotatedPdf)
{
    ServicesTestDrawing drawing;
    auto equation = drawing.addPicture({100, 100, 80, 40});
    equation->source = QStringLiteral("E = mc^2");
    drawing.select(equation);
    CanvasServicesRequestor requestor(*drawing.view);

    QMimeData source;
    ASSERT_TRUE(requestor.writeSelectionToPasteboard(source, {QString::fromLatin1(kServicesTestPlain)}));
    EXPECT_EQ(QString::fromUtf8(source.data(QStringLiteral("text/plain"))), QStringLiteral("E = mc^2"));

    // Without stored annotated data the equation makes it from the picture's own PDF.
    QMimeData pdf;
    ASSERT_TRUE(requestor.writeSelectionToPasteboard(pdf, {QString::fromLatin1(kServicesTestPdf)}));
    EXPECT_EQ(pdf.data(QStringLiteral("application/pdf")), QByteArray("annotated %PDF-1.4 picture"));

    // A plain PDF picture sends its data; asked for text, it has none to give.
    auto plainPicture = drawing.addPicture({300, 100, 80, 40});
    drawing.select(plainPicture);
    QMimeData plainPdf;
    // Text is asked for first, but the picture has none: a type that cannot be supplied is
    // skipped, and the PDF asked for after it is still sent.
    ASSERT_TRUE(requestor.writeSelectionToPasteboard(
        plainPdf, {QString::fromLatin1(kServicesTestPlain), QString::fromLatin1(kServicesTestPdf)}));
    EXPECT_EQ(plainPdf.formats(), QStringList{QStringLiteral("application/pdf")});
    EXPECT_EQ(plainPdf.data(QStringLiteral("application/pdf")), plainPicture->data);
    QMimeData noText;
    EXPECT_FALSE(requestor.writeSelectionToPasteboard(noText, {QString::fromLatin1(kServicesTestPlain)}));
}

TEST(CanvasServicesRequestor, returnedTextReplacesAPictureByATextAreaOfItsWidthCentredOnIt)
{
    ServicesTestDrawing drawing;
    auto picture = drawing.addPicture({100, 100, 200, 80});
    picture->source = QStringLiteral("\\alpha");
    drawing.select(picture);
    QMimeData returned;
    // The length 7 is spelled out because the literal contains a NUL, where a QByteArray made
    // without a length would stop after "a".
    returned.setData(QStringLiteral("text/plain"), QByteArray("a\0b + c", 7));
    ASSERT_TRUE(drawing.read(returned));
    ASSERT_EQ(drawing.view->selection().selectedGraphics().size(), 1u);
    auto area = std::dynamic_pointer_cast<CLVTextArea>(drawing.view->selection().selectedGraphics().front());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->clvContents(), QStringLiteral("ab + c")) << "NUL characters removed";
    const Rect bounds = area->hiddenBounds();
    EXPECT_DOUBLE_EQ(bounds.origin.x, 100);
    EXPECT_DOUBLE_EQ(bounds.size.width, 200);
    // The picture began at y 100 and was 80 high, so its centre is 100 + 80 / 2 = 140. The text
    // area's height is left open, which is why the centre is compared and not the origin.
    EXPECT_NEAR(bounds.center().y, 140, 1e-9);
    EXPECT_EQ(drawing.paperCount(), 1u);
    EXPECT_EQ(drawing.document->undoManager().undoActionName(), QStringLiteral("Paste"));
    ASSERT_TRUE(drawing.document->undoManager().undo());
    ASSERT_EQ(drawing.paperCount(), 1u);
    EXPECT_EQ(drawing.lastGraphic(), picture);
}

TEST(CanvasServicesRequestor, aReturnedPdfOrPictureTakesTheTextAreasPlaceAtItsCentre)
{
    // Declared before the drawing, so that the recorder outlives the canvas that was given its
    // services.
    FakeCanvasServices fakes;
    ServicesTestDrawing drawing(fakes.services());
    RecordingPdfPlacement &placement = fakes.pdfPlacement;
    const Rect textBounds{200, 100, 100, 40};
    auto text = drawing.addText(QStringLiteral("\\int x"), textBounds);

    struct Row {
        const char *name;
        QByteArray pdf;
        const char *how;
    };
    for (const Row &row : {Row{"a LaTeX-marked PDF becomes one equation picture", "%PDF /Preamble (ESannop x)", "equation"},
                           Row{"any other PDF is placed page by page", "%PDF-1.4 pages", "pages"}}) {
        SCOPED_TRACE(row.name);
        placement.placed.clear();
        drawing.select(text);
        QMimeData returned;
        returned.setData(QStringLiteral("application/pdf"), row.pdf);
        ASSERT_TRUE(drawing.read(returned));
        ASSERT_EQ(placement.placed.size(), 1u);
        EXPECT_EQ(placement.placed.front().how, QString::fromLatin1(row.how));
        EXPECT_EQ(placement.placed.front().point, textBounds.center());
        // Zero, as the recording placement notes the call but adds no graphic; what remains
        // visible is that the text area was taken out. The undo below puts it back for the next
        // turn.
        EXPECT_EQ(drawing.paperCount(), 0u) << "the text area is gone";
        ASSERT_TRUE(drawing.document->undoManager().undo());
        ASSERT_EQ(drawing.paperCount(), 1u);
    }

    // A picture goes in centred where the text area was.
    drawing.select(text);
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), servicesTestPng({30, 20}));
    ASSERT_TRUE(drawing.read(picture));
    ASSERT_EQ(drawing.paperCount(), 1u);
    auto image = std::dynamic_pointer_cast<CLVImage>(drawing.lastGraphic());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hiddenBounds().center(), textBounds.center());
}

TEST(CanvasServicesRequestor, returnedDataThatCannotBeUsedBeepsAndChangesNothing)
{
    ServicesTestDrawing drawing;
    auto text = drawing.addText(QStringLiteral("keep me"), {200, 100, 100, 40});
    drawing.select(text);
    for (const auto &[name, format, bytes] :
         {std::tuple{"undecodable picture", "image/tiff", QByteArray("II*\0 broken", 11)},
          std::tuple{"a PNG claiming 60,000 pixels square and holding none", "image/png", servicesTestHugePng()},
          std::tuple{"a PDF nobody places", "application/pdf", QByteArray("%PDF-1.4")},
          std::tuple{"rich text only", "text/rtf", QByteArray("{\\rtf1 new}")}}) {
        SCOPED_TRACE(name);
        // The count runs on across the rows, so each row is measured from where it starts: one
        // beep for each refusal.
        const int beeps = drawing.beeps;
        QMimeData returned;
        returned.setData(QString::fromLatin1(format), bytes);
        EXPECT_FALSE(drawing.read(returned));
        EXPECT_EQ(drawing.beeps, beeps + 1);
        EXPECT_EQ(drawing.paperCount(), 1u);
        EXPECT_EQ(text->clvContents(), QStringLiteral("keep me"));
        EXPECT_FALSE(drawing.document->undoManager().canUndo());
    }

    // Plain text replaces the text area's text, in its attributes, as one step.
    const auto attributes = text->clvAttributedContents().runs.front().attributes;
    QMimeData plain;
    plain.setData(QStringLiteral("text/plain"), "\\sum_i x_i");
    ASSERT_TRUE(drawing.read(plain));
    EXPECT_EQ(text->clvContents(), QStringLiteral("\\sum_i x_i"));
    ASSERT_FALSE(text->clvAttributedContents().runs.empty());
    EXPECT_EQ(text->clvAttributedContents().runs.front().attributes, attributes);
    ASSERT_TRUE(drawing.document->undoManager().undo());
    EXPECT_EQ(text->clvContents(), QStringLiteral("keep me"));

    // Nothing selected: returned text has nothing to replace.
    drawing.view->selection().clearSelection();
    // The same data was taken a moment ago, so the refusal comes from the empty selection, not
    // from the format.
    EXPECT_FALSE(drawing.read(plain));
}

} // namespace
} // namespace velloran::test
