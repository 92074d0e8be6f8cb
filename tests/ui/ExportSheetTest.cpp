// The export sheet on a real drawing window, driven as the user drives it: each file type's page,
// the rules of its fields, the recording of the options, and exports run through its save panel.
#include "canvas/CLVDocumentController.h"
#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/ExportRun.h"
#include "foundation/ErrorCatalogue.h"
#include "model/colorlists/CLVColorList.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "support/FakeFormatServices.h"
#include "support/TestData.h"
#include "ui/export/CLVExportSheet.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/window/WindowExportMember.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace velloran {
namespace {

// Runs the export sheet on drawing windows and compares three states: the sheet's controls, the
// window's own CLVExport options, and the application's options with the records made of them. A
// test makes an ApplicationOptions first, then a SheetWindow that uses its services, so the
// services outlive the window. It then calls the sheet's action methods or confirms the save
// panel, and reads the states back. Drawings come from test data through the document readers,
// chosen by file extension, and a second layer is added where the rules depend on the number of
// visible layers.
std::shared_ptr<CLVDocument> openSheetFixture(const char *name)
{
    const QString path = test::testDataPath(QString::fromLatin1(name));
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(fileTypeForExtension(QFileInfo(path).suffix())), &CLVDocument::readLayersWithDocumentReaders,
        &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

// The application-wide options and the format services that record them, as the window program
// makes them.
struct ApplicationOptions {
    // The services keep the address of this object's options. An ApplicationOptions must therefore
    // stay where it was made; a copy would still point at the first one's options.
    ApplicationOptions() { formats.services.applicationExportOptions = &options; }
    [[nodiscard]] int records() const { return int(formats.recorded.size()); }
    // Gives an empty dictionary when nothing was recorded, since back() on an empty list is
    // undefined.
    [[nodiscard]] PlistDictionary last() const { return formats.recorded.empty() ? PlistDictionary() : formats.recorded.back(); }
    CLVExport options;
    test::FakeFormatServices formats;
};

// Owns a drawing and its window, and borrows the sheet and export controller from the window's
// export member. Both borrowed pointers are good only while the controller lives, and the format
// services passed in must outlive the window.
struct SheetWindow {
    // The window's export member is handed the format services, as the program's windows are.
    SheetWindow(std::shared_ptr<CLVDocument> drawing, const FormatServices &formats) : document(std::move(drawing))
    {
        // The drawing parameter has already been moved into the document member, so from here on
        // only the member may be used.
        controller = makeDrawingWindow(*document, PlistDictionary(), nullptr,
                                       [&formats](TriadRole role, CLVDocumentController *c, CLVDocument *d,
                                                  CanvasContext *v) -> std::unique_ptr<ControllerTriadMember> {
                                           if (role == TriadRole::Export)
                                               return std::make_unique<WindowExportMember>(c, d, v, formats);
                                           return makeStandInTriadMember(role, c, d, v);
                                       });
        // If the cast fails, both pointers stay null. That is why the tests assert the sheet
        // before they call options(), which dereferences the controller without a check.
        auto *member = dynamic_cast<WindowExportMember *>(documentWindowOf(*controller)->triadMember(TriadRole::Export));
        sheet = member ? member->exportSheet() : nullptr;
        exportController = member ? &member->exportController() : nullptr;
    }
    ~SheetWindow()
    {
        // The window is shut down, its triad cleaned and the document's end announced while
        // controller and document both still exist. The members are destroyed only after this
        // body.
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // These are the window's own options, not the application's. Setting a value here directly
    // makes no record and does not refresh the sheet's controls.
    CLVExport &options() { return exportController->clvExport(); }
    template <class Widget>
    Widget *control(const char *name)
    {
        // Finds the widget by object name and type together, so a wrong name or a wrong widget
        // class both give null.
        return sheet->findChild<Widget *>(QString::fromLatin1(name));
    }
    bool itemEnabled(const char *popup, const QString &title)
    {
        auto *box = control<QComboBox>(popup);
        // QComboBox has no enabled flag for a single item, so the state is read from its item
        // model. The title must be present: findText() gives -1 otherwise, and there is no item to
        // ask.
        auto *model = qobject_cast<QStandardItemModel *>(box->model());
        return model->item(box->findText(title))->isEnabled();
    }
    // Types a file name into the save panel and confirms it.
    void confirm(const QString &path)
    {
        // The directory is set first, because the bare file name selected next is taken relative
        // to it.
        sheet->savePanel()->setDirectory(QFileInfo(path).path());
        sheet->savePanel()->selectFile(QFileInfo(path).fileName());
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        // Processing events afterwards lets anything it posted run before the test looks at the
        // result.
        QMetaObject::invokeMethod(sheet->savePanel(), "accept");
        QApplication::processEvents();
    }
    // Declared before the controller so that it is destroyed after it: the window was built on a
    // reference to this document.
    std::shared_ptr<CLVDocument> document;
    std::unique_ptr<CLVDocumentController> controller;
    CLVExportSheet *sheet = nullptr;
    CLVExportController *exportController = nullptr;
};

// Makes a drawing with two visible layers, for the rules that ask for more than one.
std::shared_ptr<CLVDocument> twoLayerDrawing(const QString &top, const QString &bottom)
{
    auto document = openSheetFixture("red-rectangle.vlojson");
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerName(top);
    // Inserting at index 0 moves the layer with the red rectangle to index 1, where the next line
    // renames it. The new top layer is empty.
    document->insertLayer(layer, 0);
    document->layers().at(1)->setLayerName(bottom);
    // Both layers have to be visible, because the sheet's rules count visible layers and not all
    // layers.
    document->setLayerSelect(LayerSelectMode::ShowAll);
    return document;
}

QString contentsTitle(ExportContents contents)
{
    // The sheet's content action takes the title shown in the pop-up, not the code, so tests build
    // titles with the same function instead of spelling them out.
    return CLVExport::exportContentNameFromType(std::int32_t(contents), true);
}

TEST(ExportSheet, everyFileTypeShowsItsOwnPageAndTheOptionsTakeTheType)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    auto *pages = window.sheet->findChild<QStackedWidget *>();
    // Maps each type to the object name of its page. at() throws for a missing key, so a type
    // added to exportSheetFileTypes() needs an entry here too.
    const std::map<FileTypeCode, const char *> names{
        {FileTypeCode::PDF, "pdfAccyView"}, {FileTypeCode::TIFF, "tifAccyView"}, {FileTypeCode::JPEG, "jpeAccyView"},
        {FileTypeCode::PNG, "pngAccyView"}, {FileTypeCode::GIF, "gifAccyView"},  {FileTypeCode::BMP, "bmpAccyView"},
        {FileTypeCode::SVG, "svgAccyView"}, {FileTypeCode::DXF, "dxfAccyView"},  {FileTypeCode::CSV, "csvAccyView"},
        {FileTypeCode::Keynote, "keyAccyView"}};
    for (const FileTypeCode type : exportSheetFileTypes()) {
        SCOPED_TRACE(int(type));
        window.sheet->fileTypeAction(type);
        EXPECT_EQ(window.options().exportFileType(), std::int32_t(type));
        EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(names.at(type)));
        // value(0) gives an empty string when there is no filter, so a missing filter fails the
        // check instead of crashing. The first filter is the one that must carry the type's
        // extension.
        EXPECT_TRUE(window.sheet->savePanel()->nameFilters().value(0).contains(QStringLiteral("*.") + extensionForFileType(type)));
    }
    // Compressed SVG shares the SVG page; the panel offers ".svgz" first while compression is on.
    window.sheet->fileTypeAction(FileTypeCode::SVG);
    window.sheet->svgCompressAction();
    EXPECT_EQ(window.options().exportFileType(), std::int32_t(FileTypeCode::CompressedSVG));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("svgAccyView"));
    EXPECT_TRUE(window.sheet->savePanel()->nameFilters().value(0).contains(QStringLiteral("*.svgz")));
    // The action flips the compression each time it is called, so this second call turns it off
    // again.
    window.sheet->svgCompressAction();
    // The closing bracket is part of the test: "*.svg" alone would also be found in "*.svgz".
    EXPECT_TRUE(window.sheet->savePanel()->nameFilters().value(0).contains(QStringLiteral("*.svg)")));
}

TEST(ExportSheet, typedResolutionsAndCompressionFollowTheFieldRules)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.sheet->fileTypeAction(FileTypeCode::TIFF);
    auto *tiff = window.control<QLineEdit>("tifExpandTextField");
    // Typed values are pixels per inch held to 10 to 3000, and the stored factor is that value
    // over 72. So 5 becomes 10 / 72, 5000 becomes 3000 / 72, and 144 is stored as 2.
    const struct {
        const char *typed;
        double pixelsPerInch;
    } cases[] = {{"5", 10}, {"5000", 3000}, {"144", 144}};
    for (const auto &row : cases) {
        tiff->setText(QString::fromLatin1(row.typed));
        window.sheet->expandAction(tiff);
        EXPECT_DOUBLE_EQ(window.options().expandFactor(), row.pixelsPerInch / 72) << row.typed;
        // Every resolution field shows the stored value.
        EXPECT_EQ(window.control<QLineEdit>("gifExpandTextField")->text(), QString::number(row.pixelsPerInch));
    }
    // The count is taken here because the cases above may have made records already; only a
    // further one would be wrong.
    const int records = application.records();
    tiff->setText(QStringLiteral("144.04"));
    window.sheet->expandAction(tiff);
    EXPECT_EQ(application.records(), records) << "a change within 0.05 is no change";

    window.sheet->fileTypeAction(FileTypeCode::JPEG);
    window.sheet->compressionAction(0.30);
    // The stored factor is the complement of the value shown: 1 - 0.30 = 0.7.
    EXPECT_NEAR(window.options().compressionFactor(), 0.7, 1e-12);
    EXPECT_EQ(window.control<QLineEdit>("jpgCompressionTextField")->text(), QStringLiteral("0.30"));
    // Taken as typed, this would store 0.6996, far outside the tolerance of 1e-12. A difference
    // that two decimals cannot show must leave the factor alone.
    window.sheet->compressionAction(0.3004);
    EXPECT_NEAR(window.options().compressionFactor(), 0.7, 1e-12);
    // A value above the range is held to 1, which stores 1 - 1 = 0.
    window.sheet->compressionAction(3);
    EXPECT_DOUBLE_EQ(window.options().compressionFactor(), 0);
}

TEST(ExportSheet, pagePopUpsEnableWhatTheDrawingAllows)
{
    ApplicationOptions application;
    SheetWindow window(twoLayerDrawing(QStringLiteral("Top"), QStringLiteral("Bottom")), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.sheet->fileTypeAction(FileTypeCode::PDF);
    // Pagination needs the full drawing area as well as more than one visible layer, so the
    // contents are set before the pop-up is checked.
    window.sheet->exportContentAction(contentsTitle(ExportContents::FullDrawingArea));
    EXPECT_TRUE(window.control<QComboBox>("pdfPaginationPopUp")->isEnabled()) << "two visible layers";
    // Pagination 9984 is one that makes the master layer pop-up usable.
    window.sheet->pdfPaginationAction(CLVExport::nameFromPDFPagination(9984, true));
    EXPECT_TRUE(window.control<QComboBox>("pdfMasterLayerPopup")->isEnabled());
    // Changing the contents must do more than grey out the pop-up: the stored pagination also goes
    // back from 9984 to 9982, so that a choice no longer allowed cannot reach the export.
    window.sheet->exportContentAction(contentsTitle(ExportContents::JustGraphics));
    EXPECT_FALSE(window.control<QComboBox>("pdfPaginationPopUp")->isEnabled());
    EXPECT_EQ(window.control<QComboBox>("pdfPaginationPopUp")->currentText(), CLVExport::nameFromPDFPagination(9982, true));
    EXPECT_EQ(window.options().pdfPagination(), 9982);

    // "Individual Layers" only in the SVG view, and only with two visible layers.
    const QString individual = contentsTitle(ExportContents::IndividualLayers);
    window.sheet->fileTypeAction(FileTypeCode::SVG);
    EXPECT_TRUE(window.itemEnabled("svgExportContentPopUp", individual));
    window.sheet->fileTypeAction(FileTypeCode::PNG);
    EXPECT_FALSE(window.itemEnabled("pngExportContentPopUp", individual));
    // "Selected Graphics" waits for a selection.
    EXPECT_FALSE(window.itemEnabled("pngExportContentPopUp", contentsTitle(ExportContents::SelectedGraphics)));

    // The glyph sets belong to the SVG text mode.
    window.sheet->fileTypeAction(FileTypeCode::SVG);
    // With font mode 7390 the glyph pop-up is disabled and shows set 77321.
    window.sheet->svgFontAction(svgFontModeString(7390, true));
    EXPECT_FALSE(window.control<QComboBox>("svgGlyphsPopup")->isEnabled());
    EXPECT_EQ(window.control<QComboBox>("svgGlyphsPopup")->currentText(), svgGlyphSetString(77321, true));
}

TEST(ExportSheet, theGifTransparentColourOffersTheTablesColoursWithTheirSwatches)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.sheet->fileTypeAction(FileTypeCode::GIF);
    auto *popup = window.control<QComboBox>("gifTransparentColorPopUp");
    ASSERT_NE(popup, nullptr);
    // The 16 Windows colours: the two fixed titles, then one swatched item per colour.
    window.sheet->exportColorTableAction(CLVExport::nameFromExportColorTable(10, true));
    ASSERT_EQ(popup->count(), 2 + 16);
    EXPECT_TRUE(popup->itemIcon(2).isNull() == false);
    EXPECT_TRUE(popup->itemIcon(0).isNull());
    // After the list is rebuilt, the selected item must still agree with the stored transparent
    // colour.
    EXPECT_EQ(popup->currentText(), CLVExport::nameFromExportTransparentColor(window.options().exportTransparentColor(), true));
    // A colour of the list: its index, less the fixed titles.
    popup->setCurrentIndex(5);
    // QComboBox emits activated() only for a user's own pick, so the test calls the action itself
    // after moving the index.
    window.sheet->exportTransparentIndexAction(popup->currentText());
    EXPECT_EQ(window.options().exportTransparentColor(), std::int32_t(ExportTransparentColor::List));
    // Item 5 less the two fixed titles is colour 3 of the table.
    EXPECT_EQ(window.options().indexTransparentColor(), 3);
    EXPECT_EQ(popup->currentIndex(), 5);
    // A fixed title clears the index.
    popup->setCurrentIndex(0);
    window.sheet->exportTransparentIndexAction(popup->currentText());
    EXPECT_EQ(window.options().indexTransparentColor(), -1);
    EXPECT_EQ(window.options().exportTransparentColor(), std::int32_t(ExportTransparentColor::DontUse));
    // An index past a shorter table selects the first colour.
    window.options().setExportTransparentColor(std::int32_t(ExportTransparentColor::List));
    // Colour 40 would be item 42, but the pop-up has only 18 items. Rebuilding the list must then
    // select item 2, the first colour after the fixed titles.
    window.options().setIndexTansparentColor(40);
    window.sheet->exportColorTableAction(CLVExport::nameFromExportColorTable(10, true));
    EXPECT_EQ(popup->currentIndex(), 2);
}

TEST(ExportSheet, theBmpColourListsFollowTheDepthAndShowTheChosenListsColours)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.sheet->fileTypeAction(FileTypeCode::BMP);
    auto *lists = window.control<QComboBox>("bmpExportColorTablePopUp");
    auto *colors = window.control<QComboBox>("bmpShowColorsPopUp");
    ASSERT_TRUE(lists && colors);
    // The model is fetched on each call, so the answer holds even if a depth change gives the
    // pop-up another one.
    const auto enabled = [lists](int index) {
        return qobject_cast<QStandardItemModel *>(lists->model())->item(index)->isEnabled();
    };
    // 16 colours: the Windows list and "16 Best" only; the picture's own colours are chosen and
    // have no list to view.
    window.sheet->bmpExportColorDepthPopUpAction(CLVWinImageSpec::nameFromColorDepthWIS(WinImageColorDepth::Colors16, true));
    // The four fixed entries must exist before they are asked: 0 is the Windows list, 1 the
    // web-safe list, 2 "16 Best" and 3 "256 Best". item() gives null past the end.
    ASSERT_GE(lists->count(), 4);
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_TRUE(enabled(2));
    EXPECT_FALSE(enabled(3));
    EXPECT_EQ(lists->currentIndex(), 2);
    EXPECT_FALSE(colors->isEnabled());
    // Only the title is left, as there are no colours to show.
    EXPECT_EQ(colors->count(), 1);
    // The Windows list: its 16 colours to view after the title.
    window.sheet->bmpExportColorTablePopUpAction(lists->itemText(0));
    // The spec remembers the list by its title, so the title is what is compared.
    EXPECT_EQ(window.options().bmpSpec().colorListNameWIS(), lists->itemText(0));
    EXPECT_EQ(lists->currentIndex(), 0);
    EXPECT_TRUE(colors->isEnabled());
    EXPECT_EQ(colors->count(), 1 + 16);
    EXPECT_FALSE(colors->itemIcon(1).isNull());
    // 256 colours: the web-safe list and "256 Best" instead; the 256-colour HSB list suits it.
    window.sheet->bmpExportColorDepthPopUpAction(CLVWinImageSpec::nameFromColorDepthWIS(WinImageColorDepth::Colors256, true));
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(1));
    EXPECT_TRUE(enabled(3));
    // The Windows list chosen before is not allowed at this depth, so the selection has to move to
    // item 3.
    EXPECT_EQ(lists->currentIndex(), 3);
    const int hsb = lists->findText(QString::fromLatin1(kDefaultToolbarColorListName));
    // Named colour lists come after the four fixed entries, so an index below 4, or -1 for not
    // found, is an error.
    ASSERT_GE(hsb, 4);
    EXPECT_TRUE(enabled(hsb));
    // Millions: one title, and nothing to choose.
    window.sheet->bmpExportColorDepthPopUpAction(CLVWinImageSpec::nameFromColorDepthWIS(WinImageColorDepth::Millions, true));
    EXPECT_EQ(lists->count(), 1);
    EXPECT_FALSE(lists->isEnabled());
}

TEST(ExportSheet, oneLayerOneDrawingOffersOnlyOneKeynoteSlide)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    // Mapping 1 is put straight into the options before the Keynote page is shown. Showing the
    // page must bring it back to 0, since disabling the titles alone would leave the stored value
    // in place.
    window.options().setKeynoteExportMapping(1);
    window.options().setExportContents(2);
    window.sheet->fileTypeAction(FileTypeCode::Keynote);
    EXPECT_EQ(window.options().keynoteExportMapping(), 0);
    EXPECT_FALSE(window.itemEnabled("keynoteMappingPopUp", CLVExport::nameFromKeynoteExportMapping(1, true)));
    EXPECT_FALSE(window.itemEnabled("keynoteMappingPopUp", CLVExport::nameFromKeynoteExportMapping(2, true)));
}

TEST(ExportSheet, theTiffEstimateFollowsContentsAntialiasAndResolution)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    // The options are set before the page is shown, because showing it works out the first
    // estimate from them: 100 by 50 points at factor 2 is 200 by 100 pixels, and three bytes each
    // give 60000.
    window.options().setExportContents(1);
    window.options().setTIFFColorSpace(1);
    window.options().setExpandFactor(2);
    window.options().setAntialias(false);
    window.sheet->fileTypeAction(FileTypeCode::TIFF);
    // The rectangle is 100 by 50 points: 100 rows of 200 RGB pixels.
    EXPECT_EQ(window.sheet->tiffFileSizeText(), QStringLiteral("60000"));
    // Antialiasing grows the picture before scaling: 104 by 54 points at factor 2 make 208 by 108
    // pixels.
    window.sheet->antialiasAction(true);
    // Two points more on every side: 108 rows of 208 pixels.
    EXPECT_EQ(window.sheet->tiffFileSizeText(), QString::number(108 * 208 * 3));
    // Colour space 5 counts one byte a pixel instead of three, so the estimate falls to 22464.
    window.sheet->tiffColorSpaceAction(CLVExport::nameFromExportColorSpace(5, true));
    EXPECT_EQ(window.sheet->tiffFileSizeText(), QString::number(108 * 208));
}

TEST(ExportSheet, recordedOptionsBecomeTheApplicationsAndTheNextWindowCopiesThem)
{
    ApplicationOptions application;
    auto drawing = openSheetFixture("red-rectangle.vlojson");
    SheetWindow window(drawing, application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    // Changes without a record stay the window's own.
    window.sheet->fileTypeAction(FileTypeCode::SVG);
    window.sheet->svgTidyFormattingAction();
    // Tidy formatting starts switched on. The action has flipped the window's copy, and the
    // application's value must not follow until something is recorded.
    EXPECT_TRUE(application.options.tidyFormatting());
    EXPECT_EQ(application.records(), 0);
    EXPECT_FALSE(drawing->isDocumentEdited());
    window.sheet->fileTypeAction(FileTypeCode::PNG);
    // This action does record. It carries the earlier tidy formatting change along, and it marks
    // the drawing as edited, which the SVG change did not.
    window.sheet->pngInterlaceAction(true);
    EXPECT_EQ(application.records(), 1);
    EXPECT_TRUE(application.options.pngInterlace());
    EXPECT_FALSE(application.options.tidyFormatting()) << "the whole options go with the record";
    EXPECT_EQ(application.last(), window.options().propertyListRepresentation());
    EXPECT_TRUE(drawing->isDocumentEdited());

    SheetWindow next(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    // A new window starts from a copy of the application's options, so it sees the interlace
    // setting recorded by the first.
    EXPECT_TRUE(next.options().pngInterlace());
    // The copies are apart: the first window's later changes do not reach the second.
    window.sheet->pngInterlaceAction(false);
    EXPECT_TRUE(next.options().pngInterlace());
}

TEST(ExportSheet, aConfirmedExportWritesTheFileAndRecordsItsFolder)
{
    ApplicationOptions application;
    QTemporaryDir folder;
    auto drawing = openSheetFixture("red-rectangle.vlojson");
    SheetWindow window(drawing, application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    application.options.setExportPath(folder.path());
    // The same folder is put into both sets of options, so the check below can tell that neither
    // of them decides where the first export starts.
    window.options().setExportPath(folder.path());
    window.sheet->runExportDocumentWithFileType(FileTypeCode::PNG);
    EXPECT_TRUE(window.sheet->isVisible());
    // The first export of a saved drawing starts in the drawing's folder, not the last one used.
    EXPECT_EQ(window.sheet->savePanel()->directory().absolutePath(),
              QFileInfo(drawing->fileURL()).absoluteDir().absolutePath());
    // The drawing's name without its extension.
    auto *name = window.sheet->savePanel()->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // Qt gives the line edit of its own file dialog this object name; a native panel would have no
    // such child to find.
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("red-rectangle"));
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    window.confirm(path);
    EXPECT_FALSE(window.sheet->isVisible());
    const QImage written(path);
    // A QImage is null when the file is missing or cannot be decoded, so this proves both that it
    // was written and that it is a picture.
    EXPECT_FALSE(written.isNull());
    EXPECT_EQ(application.records(), 1);
    // Only the folder is kept for the next export, not the file name.
    EXPECT_EQ(application.options.exportPath(), QFileInfo(path).path());
    EXPECT_EQ(drawing->fileURL(), test::testDataPath(QStringLiteral("red-rectangle.vlojson"))) << "an export is no save";
    // The next export of this window starts where the last one went.
    window.sheet->runExportDocumentWithFileType(FileTypeCode::PNG);
    EXPECT_EQ(window.sheet->savePanel()->directory().absolutePath(), QDir(folder.path()).absolutePath());
    // Ends the second export without a file, so no panel is left open when the window is torn
    // down.
    window.sheet->savePanel()->reject();
}

TEST(ExportSheet, compressedSvgTakesTheSvgzExtensionWhateverTheNameTyped)
{
    ApplicationOptions application;
    QTemporaryDir folder;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.options().setSVGCompress(true);
    window.sheet->runExportDocumentWithFileType(FileTypeCode::SVG);
    // The type asked for is plain SVG; the compression option alone turns the suffix into svgz.
    EXPECT_EQ(window.sheet->savePanel()->defaultSuffix(), QStringLiteral("svgz"));
    // A foreign extension is replaced, not added to: the result is drawing.svgz and not
    // drawing.png.svgz.
    window.confirm(folder.filePath(QStringLiteral("drawing.png")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("drawing.svgz"))));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("drawing.png"))));
    QFile written(folder.filePath(QStringLiteral("drawing.svgz")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A gzip stream starts with these two bytes, so the content is really compressed and not just
    // named so.
    EXPECT_TRUE(written.read(2).startsWith("\x1f\x8b")) << "gzip data";
}

TEST(ExportSheet, individualLayersGoOneFilePerLayerWithTheActiveLayerRestored)
{
    ApplicationOptions application;
    QTemporaryDir folder;
    {
        // Puts a file in the way of the Bottom layer. The inner scope closes it, so its content is
        // on disk before the export looks at the folder.
        QFile present(folder.filePath(QStringLiteral("Bottom.svg")));
        ASSERT_TRUE(present.open(QIODevice::WriteOnly));
        present.write("<svg/>");
    }
    auto drawing = twoLayerDrawing(QStringLiteral("Top"), QStringLiteral("Bottom"));
    // Kept in the folder: the sheet opens there.
    drawing->setFileURL(folder.filePath(QStringLiteral("drawing.vlojson")));
    SheetWindow window(drawing, application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    // Remembered because the export goes through the layers one at a time, and the user's active
    // layer must be the same afterwards.
    CLVLayer *active = drawing->activeLayer();
    window.options().setExportContents(3);
    window.options().setSVGCompress(false);
    window.options().setExportPath(folder.path());
    window.sheet->runExportDocumentWithFileType(FileTypeCode::SVG);
    // The first visible layer with a file in the folder is proposed.
    auto *name = window.sheet->savePanel()->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // Top comes first but has no file in the folder, so the proposal passes over it to Bottom.
    EXPECT_EQ(name->text(), QStringLiteral("Bottom.svg"));
    // Only the folder of the name confirmed counts (a new name: the panel would ask to replace).
    window.confirm(folder.filePath(QStringLiteral("layers.svg")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Top.svg"))));
    // The name Bottom.svg is taken, so the layer goes to the next free name with a number added,
    // while Top.svg is free and used as it is.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Bottom_01.svg"))));
    QFile kept(folder.filePath(QStringLiteral("Bottom.svg")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier file must keep its bytes, which shows that it was stepped around and not
    // overwritten.
    EXPECT_EQ(kept.readAll(), QByteArray("<svg/>"));
    EXPECT_EQ(drawing->activeLayer(), active);
    EXPECT_EQ(window.sheet->findChild<QMessageBox *>(QStringLiteral("ExportErrorAlert")), nullptr);
}

TEST(ExportSheet, individualLayersIntoAMissingFolderAlertAndWriteNothing)
{
    ApplicationOptions application;
    QTemporaryDir folder;
    auto drawing = twoLayerDrawing(QStringLiteral("Top"), QStringLiteral("Bottom"));
    SheetWindow window(drawing, application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.options().setExportContents(3);
    window.options().setSVGCompress(false);
    const QString gone = folder.filePath(QStringLiteral("gone"));
    // The folder has to exist at first, so that the panel can be pointed at it.
    ASSERT_TRUE(QDir().mkpath(gone));
    window.sheet->runExportDocumentWithFileType(FileTypeCode::SVG);
    window.sheet->savePanel()->setDirectory(gone);
    window.sheet->savePanel()->selectFile(QStringLiteral("Top.svg"));
    // The folder goes while the panel is open.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    // Accepts directly instead of through confirm(), which would set the directory again after it
    // has been removed.
    QMetaObject::invokeMethod(window.sheet->savePanel(), "accept");
    QApplication::processEvents();
    // The alert belongs to the drawing window and not to the sheet, so the search starts from the
    // window.
    auto *alert = window.controller->window()->findChild<QMessageBox *>(QStringLiteral("ExportErrorAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), fileSaveError().description());
    // The export must not create the missing folder again, nor fall back to its parent, which is
    // checked next.
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "nothing written elsewhere";
    alert->close();
}

TEST(ExportSheet, aFailedDXFExportAlertsWithTheReasonAndWritesNothing)
{
    ApplicationOptions application;
    QTemporaryDir folder;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    // An export already running on this thread: the second one cannot wait for it.
    const DXFExportContext running(kDXFRevision2010, nullptr);
    // Makes sure the first context really took hold; without it the export below could succeed and
    // the test would prove nothing. The local object keeps it held until the test ends.
    ASSERT_TRUE(running.isActive());
    window.sheet->runExportDocumentWithFileType(FileTypeCode::DXF);
    const QString path = folder.filePath(QStringLiteral("plan.dxf"));
    window.confirm(path);
    auto *alert = window.controller->window()->findChild<QMessageBox *>(QStringLiteral("ExportErrorAlert"));
    ASSERT_NE(alert, nullptr);
    // The alert says what failed in its main text and why in the informative text, so both are
    // checked.
    EXPECT_EQ(alert->text(), QStringLiteral("The DXF file could not be made."));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Another DXF export is still running."));
    EXPECT_FALSE(QFileInfo::exists(path));
    alert->close();
}

TEST(ExportSheet, cancellingCommitsATypedResolutionAndRecordsNothing)
{
    ApplicationOptions application;
    SheetWindow window(openSheetFixture("red-rectangle.vlojson"), application.formats.services);
    ASSERT_NE(window.sheet, nullptr);
    window.sheet->runExportDocumentWithFileType(FileTypeCode::TIFF);
    // The text is set without calling expandAction(), which leaves the value typed but not yet
    // taken over.
    window.control<QLineEdit>("tifExpandTextField")->setText(QStringLiteral("144"));
    window.sheet->savePanel()->reject();
    QApplication::processEvents();
    EXPECT_FALSE(window.sheet->isVisible());
    // 144 / 72 = 2 has reached the window's options although the panel was cancelled. With no
    // record made, the application's factor stays at 1.
    EXPECT_DOUBLE_EQ(window.options().expandFactor(), 2);
    EXPECT_EQ(application.records(), 0);
    EXPECT_DOUBLE_EQ(application.options.expandFactor(), 1);
}

} // namespace
} // namespace velloran
