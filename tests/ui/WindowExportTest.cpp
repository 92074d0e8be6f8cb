// The drawing window's export member: the window's export controller is the drawing's export
// writer, and its options travel in the drawing ("CLVExportDoc") with the settings the window
// keeps for parts still to come.
#include "canvas/CLVDocumentController.h"
#include "formats/export/CLVExport.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowExportMember.h"

#include <gtest/gtest.h>

#include <memory>

namespace velloran {
namespace {

struct ExportWindow {
    explicit ExportWindow(std::shared_ptr<CLVDocument> drawing) : document(std::move(drawing))
    {
        controller = makeDrawingWindow(*document, PlistDictionary());
        window = documentWindowOf(*controller);
        member = dynamic_cast<WindowExportMember *>(window->triadMember(TriadRole::Export));
    }
    ~ExportWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
    WindowExportMember *member = nullptr;
};

TEST(WindowExport, theWindowsOptionsTravelInTheDrawingAndComeBackWithItsWindow)
{
    PlistDictionary saved;
    PlistDictionary ruler;
    ruler.insert(QStringLiteral("RulerUnits"), PlistValue::string(QStringLiteral("Inches")));
    {
        auto document = std::make_shared<CLVDocument>();
        // Kept for a part that is still to come: written back as it was read.
        PlistDictionary stored;
        stored.insert(QString::fromLatin1(kDocumentRulerKey), ruler);
        document->loadControllerProperties(stored);
        ExportWindow fixture(document);
        ASSERT_NE(fixture.member, nullptr);
        EXPECT_EQ(document->documentExportWriter(), &fixture.member->exportController());
        EXPECT_NE(document->documentDictionaryHost(), nullptr);
        CLVExport &options = fixture.member->exportController().clvExport();
        options.setExpandFactor(3);
        options.setImageAlpha(6);
        options.setSVGProfile(8878);
        saved = document->documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
        const PlistDictionary exportDoc = saved.value(QString::fromLatin1(kExportDocKey)).toDictionary();
        EXPECT_EQ(exportDoc, options.propertyListRepresentation());
        EXPECT_EQ(saved.value(QString::fromLatin1(kDocumentRulerKey)).toDictionary(), ruler);
    }
    // Opened again: the drawing keeps the values until its window takes them.
    auto reopened = std::make_shared<CLVDocument>();
    reopened->loadControllerProperties(saved);
    ExportWindow fixture(reopened);
    ASSERT_NE(fixture.member, nullptr);
    const CLVExport &options = fixture.member->exportController().clvExport();
    EXPECT_EQ(options.expandFactor(), 3.0);
    EXPECT_EQ(options.imageAlpha(), 6);
    EXPECT_EQ(options.svgProfile(), 8878);
    const PlistDictionary again = reopened->documentDictionaryForDocumentIncludeLayers(true, FileTypeCode::NativeXML);
    EXPECT_EQ(again.value(QString::fromLatin1(kDocumentRulerKey)).toDictionary(), ruler);
    // The window closes: the drawing writes itself again without it.
    fixture.controller->cleanControllerTriad();
    EXPECT_EQ(reopened->documentExportWriter(), nullptr);
    EXPECT_EQ(reopened->documentDictionaryHost(), nullptr);
}

} // namespace
} // namespace velloran
