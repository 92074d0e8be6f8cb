// Wrapped MTEXT paragraphs of one drawing written by another program in several units and sizes,
// read fitted to the pages or enlarged on them: laid out in its box as it is drawn (a slack wider than the box),
// each paragraph holds every line, broken where CAD programs break it at its reference width.
#include "formats/dxf/CLVDocDXFOperation.h"
#include "model/archive/FileTypes.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocReaderRegistry.h"
#include "support/TestData.h"
#include "text/TextGraphicClasses.h"
#include "text/area/CLVTextArea.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextContainer.h"
#include "text/layout/TextLayoutManager.h"
#include "text/layout/TextStorage.h"

#include <gtest/gtest.h>

#include <map>

namespace velloran {
namespace {

// The lines the text laid out in its box as drawn holds, each trimmed; a line cut off at the
// box's foot is missing.
QStringList wrappedLinesAsDrawn(CLVTextArea &area)
{
    const Rect layout = area.layoutBounds();
    TextStorage storage(area.clvAttributedContents());
    TextLayoutManager manager;
    manager.setTextStorage(&storage);
    auto container = std::make_shared<TextContainer>(Size{layout.size.width + kTextLayoutWidthSlack, layout.size.height});
    container->setLineFragmentPadding(area.lineFragmentPadding());
    manager.addTextContainer(container);
    (void)manager.usedRectForTextContainer(*container);
    QStringList lines;
    const QString &text = storage.string();
    for (const LineFragment &line : manager.lineFragments())
        lines << text.mid(line.characterRange.location, line.characterRange.length).trimmed();
    manager.setTextStorage(nullptr);
    return lines;
}

TEST(DXFWrappedTextFit, EveryLineOfAWrappedParagraphShowsAtAnyUnitAndDrawingScale)
{
    registerDxfDocReader();
    registerTextGraphicClasses();
    const QStringList paragraph{"Lorem ipsum dolor sit amet", "consectetur adipiscing elit vitae,", "congue mus odio lobortis",
                                "habitasse parturient sem.", "Rutrum volutpat sagittis fringilla", "sollicitudin cum nisl."};
    const QStringList narrow{"Rutrum volutpat", "sagittis fringilla", "sollicitudin cum nisl", "suspendisse non"};
    struct Case {
        const char *file;
        const char *name;
    };
    const Case cases[] = {
        {"dxf/agreement/mtext-wrapped.dxf", "millimetres, on the pages as read"},
        {"dxf/wrapped-metres.dxf", "metres, fitted at 1:1,000"},
        // Texts 40 m tall, past the sizes fonts measure well at: their boxes grew by the fonts'
        // error when fitted, and the paragraphs wrapped wider.
        {"dxf/wrapped-tall.dxf", "metres tall texts, fitted at 1:10,000"},
        // A drawing enlarged tenfold onto the pages: the layout's slack grew with it and the
        // paragraph wrapped a word early.
        {"dxf/wrapped-small.dxf", "a small drawing enlarged"},
        // Notes 100 mm high on a plan that opens at 1:500, their letters under a point: the box,
        // sized to its lines' used height, was lower than the least advance its last line asked
        // for, and lost it.
        {"dxf/wrapped-plan-note.dxf", "a plan's notes under a point tall"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = test::testDataPath(QString::fromLatin1(c.file));
        CLVError error;
        const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
            path, typeNameForFileType(FileTypeCode::DXF), &CLVDocument::readLayersWithDocumentReaders, &error);
        ASSERT_TRUE(opened) << error.description().toStdString();
        std::map<QString, QStringList> shown;
        for (const std::shared_ptr<CLVGraphic> &graphic : opened->graphicsForAllLayersIncludeGuides(false)) {
            if (auto *area = dynamic_cast<CLVTextArea *>(graphic.get()))
                shown[area->clvAttributedContents().text.left(5)] = wrappedLinesAsDrawn(*area);
        }
        EXPECT_EQ(shown[QStringLiteral("Lorem")].join(u'|').toStdString(), paragraph.join(u'|').toStdString());
        EXPECT_EQ(shown[QStringLiteral("Rutru")].join(u'|').toStdString(), narrow.join(u'|').toStdString());
    }
    registerDocReaderFactory(FileTypeCode::DXF, {});
}

} // namespace
} // namespace velloran
