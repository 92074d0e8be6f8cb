// The duplicate-array sheet on a drawing window: what Duplicate makes on each tab from the
// settings as shown, the counts each tab raises, lengths along a y-up scale, the layers tab's
// choices, Repeat with the last duplicate's settings, settings files and the drawing's copy of
// the settings, and the refusal of a duplicate that asks for too many copies.
#include "DocumentWindowFixture.h"

#include "canvas/context/CanvasContext.h"
#include "model/archive/FileTypes.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "foundation/CLVUnits.h"
#include "model/layer/CLVScale.h"
#include "model/page/PaperCatalogue.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "support/ScopedDupArrayDefault.h"
#include "ui/context/DuplicateSheetRoles.h"
#include "ui/context/WindowContext.h"
#include "ui/window/CLVDupArray.h"
#include "ui/window/DupArrayFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace velloran::test {
namespace {

// The application's side as the sheet reaches it through its window: keeps the last duplicate
// that Repeat would perform; no Repeat menu, no settings folder.
struct LastDuplicateKept : DupArrayApplication {
    void offerAdvancedDuplicateRepeat(const QString &) override {}
    [[nodiscard]] std::optional<QString> dupArrayFileDir() const override { return std::nullopt; }
    void setDupArrayFileDir(const QString &) override {}
    void setLastDuplicate(const CLVDupArrayValues *values) override
    {
        // A null pointer empties the slot; otherwise the settings are copied, so later edits in
        // the sheet do not reach what is kept here.
        last = values ? std::optional<CLVDupArrayValues>(*values) : std::nullopt;
    }
    // Empty until the sheet reports a duplicate, which is how the tests tell one that was made
    // from one that was refused.
    std::optional<CLVDupArrayValues> last;
};

// The result holds only the address of kept, so kept must outlive the window that is made with
// these services.
WindowServices servicesKeepingTheLastDuplicate(LastDuplicateKept &kept)
{
    WindowServices services;
    services.dupArrayApplication = &kept;
    return services;
}

// The kept last duplicate comes first, so that the window is made with it.
struct DupArrayFixture : LastDuplicateKept, DocumentWindowFixture {
    // As the first base, LastDuplicateKept is also destroyed last: the address handed to the
    // window stays good until the window is gone. Swapping the two bases would break that at both
    // ends.
    explicit DupArrayFixture(int layers = 2)
        : DocumentWindowFixture({}, layers, {}, servicesKeepingTheLastDuplicate(*this))
    {
        setUsesMetricSystem(false);
        // The stored default has to go before reread(), or the reread would pick up settings left
        // by an earlier run. Both come before the sheet is made, so that it starts from the
        // factory settings.
        UserDefaults::standard().removeValue(QString::fromLatin1(kDupArrayValuesDefaultsKey));
        dupArrayDefault.reread();
        // Lengths are typed in points, whatever the machine's locale makes new drawings use.
        for (const auto &layer : document->layers())
            layer->clvScale().units() = CLVUnits::points();
        // Made only once the units and the default are settled. The window, the document and the
        // canvas context belong to the base fixture, which outlives this member.
        sheet = std::make_unique<CLVDupArray>(controller.get(), document.get(), controller->canvasContext());
        // The box covers x 300 to 320 and y 300 to 310, with its centre at (310, 305). The
        // positions expected in the tests are counted from these numbers.
        box = addStyledRectangle(Rect(300, 300, 20, 10), nullptr);
    }
    ~DupArrayFixture()
    {
        // Runs while the window still exists: this body comes first, then the members go, and the
        // base with its window goes after them.
        sheet->cleanControllerTriad();
        // Takes back the choice of units made in the constructor, so that it does not carry over
        // into the next test.
        setUsesMetricSystem(std::nullopt);
    }
    ScopedDupArrayDefault dupArrayDefault;
    CanvasContext &canvas() { return *controller->canvasContext(); }
    // Clearing first leaves the box as the one source, even when an earlier duplicate has left its
    // copies selected.
    void selectBox() { canvas().clearSelection(); canvas().selectGraphics({box}); }
    void showTab(DupArrayTab tab)
    {
        // The sheet is shown before the tab is chosen. A QTabWidget signals a change only when the
        // index really changes, so asking for the tab that is already current adds nothing to what
        // opening the sheet did.
        sheet->runDupArray();
        sheet->dupArrayTabView()->setCurrentIndex(int(tab));
    }
    void type(QLineEdit *field, const QString &text)
    {
        // QLineEdit::setText clears the modified flag and does not emit editingFinished. Both are
        // supplied by hand, in this order, so that the sheet sees what a user's typing and leaving
        // the field would give it.
        field->setText(text);
        field->setModified(true);
        Q_EMIT field->editingFinished();
    }
    // Counts what the layers list directly, over the whole document, so a copy is counted
    // whichever layer it lands on.
    std::size_t graphicCount() const
    {
        std::size_t count = 0;
        for (const auto &layer : document->layers())
            count += layer->graphics().size();
        return count;
    }
    // The top-left corners of the selection, rounded to a millionth so that floating-point noise
    // does not spoil an exact comparison. Being a set, it folds two copies at the same place into
    // one; where that matters, check the number of graphics as well.
    std::set<std::pair<double, double>> selectedOrigins()
    {
        std::set<std::pair<double, double>> origins;
        for (const auto &graphic : canvas().selectedGraphics())
            origins.insert({std::round(graphic->hiddenBounds().minX() * 1e6) / 1e6, std::round(graphic->hiddenBounds().minY() * 1e6) / 1e6});
        return origins;
    }

    std::unique_ptr<CLVDupArray> sheet;
    std::shared_ptr<CLVRectangle> box;
};

TEST(DupArraySheet, opensOnItsWindowAndTheRectangularTabCopiesAcrossOnly)
{
    DupArrayFixture fixture;
    fixture.selectBox();
    fixture.showTab(DupArrayTab::Rectangular);
    QDialog *dialog = fixture.sheet->sheet();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), fixture.controller->window());
    EXPECT_EQ(dialog->objectName(), QStringLiteral("CLVDupArray"));
    EXPECT_EQ(fixture.sheet->dupArrayTabView()->count(), 5);

    // Both directions off: the next synchronisation turns across back on.
    fixture.sheet->arrayYArrayCheckbox()->click();
    // Down was switched off just before, so this click leaves neither direction on. The sheet
    // settles that within the click itself, which is why the box can be read as checked on the
    // next line.
    fixture.sheet->arrayXArrayCheckbox()->click();
    EXPECT_TRUE(fixture.sheet->arrayXArrayCheckbox()->isChecked());
    EXPECT_FALSE(fixture.sheet->arrayYArrayCheckbox()->isChecked());
    EXPECT_FALSE(fixture.sheet->arrayYCopiesText()->isEnabled());

    // The count includes the original: 5 across makes 4 new graphics, at 310, 320, 330 and 340
    // with a step of 10.
    fixture.sheet->arrayXCopiesText()->setValue(5);
    fixture.type(fixture.sheet->arrayXOffsetText(), QStringLiteral("10"));
    const std::size_t before = fixture.graphicCount();
    fixture.sheet->duplicateDuplicateButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fixture.graphicCount(), before + 4);
    // The origin 300 is absent because the selection moves from the source to its copies.
    const std::set<std::pair<double, double>> expected{{310, 300}, {320, 300}, {330, 300}, {340, 300}};
    EXPECT_EQ(fixture.selectedOrigins(), expected);
    ASSERT_TRUE(fixture.last);
    EXPECT_EQ(fixture.last->dupArrayTab(), 0U);
    EXPECT_EQ(fixture.last->arrayXCopies(), 5U);
}

TEST(DupArraySheet, eachShownTabRaisesItsCountsAndTheManageTabMakesNothing)
{
    DupArrayFixture fixture;
    // A reference to the sheet's own settings, so what the rows set is what the sheet reads, with
    // no field edited in between.
    CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
    struct Row { const char *name; DupArrayTab tab; std::function<void()> set; std::function<std::uint32_t()> count; std::uint32_t shown; };
    // The least count differs by tab. Across counts the original, so 1 would add nothing and
    // becomes 2. Linear counts only the copies, so 1 is valid and stays, while 0 goes to 2 and not
    // to 1.
    const Row rows[] = {
        {"array across 1", DupArrayTab::Rectangular, [&] { values.setArrayXCopies(1); }, [&] { return values.arrayXCopies(); }, 2},
        {"polar 0", DupArrayTab::Polar, [&] { values.setPolarCopies(0); }, [&] { return values.polarCopies(); }, 2},
        {"linear 1 stays", DupArrayTab::Linear, [&] { values.setLinearCopies(1); }, [&] { return values.linearCopies(); }, 1},
        {"linear 0", DupArrayTab::Linear, [&] { values.setLinearCopies(0); }, [&] { return values.linearCopies(); }, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fixture.sheet->runDupArray();
        // Parking on the manage tab makes the later switch a real change of index for each row.
        // Without it a row whose tab was already current would raise nothing, as the two linear
        // rows in succession would show.
        fixture.sheet->dupArrayTabView()->setCurrentIndex(int(DupArrayTab::Manage));
        row.set();
        fixture.sheet->dupArrayTabView()->setCurrentIndex(int(row.tab));
        EXPECT_EQ(row.count(), row.shown);
        // Ends this run of the sheet, so that the next row opens it anew.
        fixture.sheet->cancelDuplicateAction();
    }
    fixture.showTab(DupArrayTab::Manage);
    EXPECT_FALSE(fixture.sheet->duplicateDuplicateButton()->isEnabled());
    // Cancelling makes no duplicate but still records the current tab, which the last check reads
    // as 4, the fifth of the five tabs.
    fixture.sheet->cancelDuplicateAction();
    // The tab the sheet ended on is kept, the manage tab too.
    EXPECT_EQ(values.dupArrayTab(), 4U);
}

TEST(DupArraySheet, lengthsFollowTheFocusLayersAxesAndAreShownAsTyped)
{
    DupArrayFixture fixture;
    CLVScale scale = fixture.document->activeLayer()->clvScale();
    // The axis is turned before the sheet is opened, so that the fields are filled and read with y
    // pointing up from the start.
    scale.setPlusDown(false);
    fixture.document->activeLayer()->clvScale() = scale;
    fixture.selectBox();
    fixture.showTab(DupArrayTab::Rectangular);
    fixture.type(fixture.sheet->arrayYOffsetText(), QStringLiteral("20"));
    // The settings hold canvas lengths, where y grows downwards: 20 typed on a y-up scale is
    // stored as -20 and turned back to 20 for display.
    EXPECT_DOUBLE_EQ(fixture.sheet->dupArrayValues()->arrayYOffset(), -20);
    // Only the beginning is compared, which leaves room for a unit after the number.
    EXPECT_TRUE(fixture.sheet->arrayYOffsetText()->text().startsWith(QStringLiteral("20")))
        << fixture.sheet->arrayYOffsetText()->text().toStdString();
    // The rows go up the canvas.
    fixture.sheet->arrayXArrayCheckbox()->click();
    // With across switched off and 2 rows, the original included, one copy is made. Its origin is
    // 300 - 20 = 280, with x unchanged.
    fixture.sheet->arrayYCopiesText()->setValue(2);
    fixture.sheet->duplicateDuplicateButton()->click();
    EXPECT_EQ(fixture.selectedOrigins(), (std::set<std::pair<double, double>>{{300, 280}}));
}

TEST(DupArraySheet, polarCopiesCircleTheSelectionOrTheScaleOriginAndSpinTurnsThem)
{
    // Two copies at the factory angles: the first straight above the centre, the next 45
    // degrees further counter-clockwise on screen.
    const double arm = 144 * std::sqrt(0.5);
    struct Row { const char *name; bool relative; bool spin; Point centre; };
    for (const Row row : {Row{"relative", true, false, {310, 305}}, Row{"from the origin", false, false, {100, 100}},
                          Row{"spinning", true, true, {310, 305}}}) {
        SCOPED_TRACE(row.name);
        DupArrayFixture fixture;
        CLVScale scale = fixture.document->activeLayer()->clvScale();
        // The origin is moved in the relative rows too, which shows that they take their centre
        // from the selection and disregard the scale.
        scale.setOrigin({100, 100});
        fixture.document->activeLayer()->clvScale() = scale;
        CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
        values.setPolarRelative(row.relative);
        values.setPolarSpin(row.spin);
        values.setPolarCopies(2);
        values.setPolarRadius(144);
        fixture.selectBox();
        fixture.showTab(DupArrayTab::Polar);
        fixture.sheet->duplicateDuplicateButton()->click();
        std::set<std::pair<double, double>> centres;
        double aboveWidth = 0;
        for (const auto &copy : fixture.canvas().selectedGraphics()) {
            const Point c = copy->nativeCenterGraphic();
            centres.insert({std::round(c.x * 1e6) / 1e6, std::round(c.y * 1e6) / 1e6});
            // Picks the copy straight above the centre by its x. Only that one suits the width
            // check, since a quarter turn swaps width and height exactly, while the other copy, 45
            // degrees further on, stands slanted when spun.
            if (std::abs(c.x - row.centre.x) < 1e-6)
                aboveWidth = copy->hiddenBounds().width();
        }
        // The expected points are rounded just as the measured ones are; otherwise the exact
        // comparison of the sets would fail on the digits of the square root.
        const auto at = [](double x, double y) { return std::pair{std::round(x * 1e6) / 1e6, std::round(y * 1e6) / 1e6}; };
        EXPECT_EQ(centres, (std::set{at(row.centre.x, row.centre.y - 144), at(row.centre.x - arm, row.centre.y - arm)}));
        // The 20 x 10 box turned by 270 degrees stands 10 wide; unturned it stays 20 wide.
        EXPECT_NEAR(aboveWidth, row.spin ? 10 : 20, 1e-6);
        // The source is neither moved nor turned, whichever centre is used.
        EXPECT_EQ(fixture.box->hiddenBounds(), Rect(300, 300, 20, 10));
    }
}

TEST(DupArraySheet, linearScaleFloorsAtTheMinimumAndHalvesEachCopy)
{
    // Scaling adds up from copy to copy: at 0.5 the 20 wide box gives 10, 5 and 2.5. At 0 and
    // 0.0005 the copies do not shrink at all, so the smallest is still 20 wide.
    struct Row { const char *name; double scale; double thirdWidth; };  // the third copy is the smallest
    for (const Row row : {Row{"zero", 0, 20}, Row{"tiny", 0.0005, 20}, Row{"half", 0.5, 2.5}}) {
        SCOPED_TRACE(row.name);
        DupArrayFixture fixture;
        CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
        values.setLinearCopies(3);
        values.setLinearScaleFraction(row.scale);
        values.setLinearRotationDegrees(0.4);
        fixture.selectBox();
        fixture.showTab(DupArrayTab::Linear);
        fixture.sheet->duplicateDuplicateButton()->click();
        const auto copies = fixture.canvas().selectedGraphics();
        // Linear counts only the copies, so 3 asked for gives 3 selected, without the original.
        ASSERT_EQ(copies.size(), 3U);
        // Starts above any width that occurs here, so the first copy always replaces it.
        double smallest = 1e9;
        for (const auto &copy : copies) {
            smallest = std::min(smallest, copy->hiddenBounds().width());
            // A 0.4 degree step turns nothing: the copies stay rectangles.
            EXPECT_TRUE(copy->isKindOfClassNamed("CLVRectangle"));
        }
        EXPECT_NEAR(smallest, row.thirdWidth, 1e-6);
    }
}

TEST(DupArraySheet, theLayersTabChoosesItsTargetsByTheLayerCount)
{
    {
        SCOPED_TRACE("one layer");
        DupArrayFixture fixture(1);
        fixture.showTab(DupArrayTab::Layers);
        EXPECT_FALSE(fixture.sheet->duplicateDuplicateButton()->isEnabled());
        EXPECT_EQ(fixture.sheet->layersDupMessage()->text(), QStringLiteral("Can not copy to other layers, there is only one layer."));
    }
    {
        SCOPED_TRACE("two layers");
        DupArrayFixture fixture(2);
        // "Paper" is the active layer itself and cannot be a target. With two layers only one
        // other remains, so the sheet picks "Notes 1" and writes that name over the stored one.
        fixture.sheet->dupArrayValues()->setDupToSelectedLayerName(QStringLiteral("Paper"));
        fixture.selectBox();
        fixture.showTab(DupArrayTab::Layers);
        EXPECT_EQ(fixture.sheet->layerDupPopup()->currentIndex(), 1);
        EXPECT_EQ(fixture.sheet->dupArrayValues()->dupToSelectedLayerName(), QStringLiteral("Notes 1"));
        // With a single other layer, copying to all others would mean the same as copying to the
        // chosen one.
        EXPECT_FALSE(fixture.sheet->allLayersDupButton()->isEnabled());
        EXPECT_TRUE(fixture.sheet->duplicateDuplicateButton()->isEnabled());
        fixture.sheet->duplicateDuplicateButton()->click();
        EXPECT_EQ(fixture.document->layers()[1]->graphics().size(), 1U);
    }
    {
        SCOPED_TRACE("more layers, a stored name no layer has");
        DupArrayFixture fixture(4);
        auto &layers = fixture.document->layers();
        // Set before the sheet is opened, because both the label "(off)" and the first choice in
        // the menu depend on it.
        layers[1]->setLayerState(LayerState::Off);
        fixture.sheet->dupArrayValues()->setDupToSelectedLayerName(QStringLiteral("Gone"));
        fixture.selectBox();
        fixture.showTab(DupArrayTab::Layers);
        QComboBox *menu = fixture.sheet->layerDupPopup();
        EXPECT_EQ(menu->itemText(0), QStringLiteral("Paper (active)"));
        EXPECT_EQ(menu->itemText(1), QStringLiteral("Notes 1 (off)"));
        EXPECT_EQ(menu->itemText(2), QStringLiteral("Notes 2"));
        // The focus layer's item is disabled; the first layer neither Off nor the focus is shown.
        EXPECT_FALSE(qobject_cast<QStandardItemModel *>(menu->model())->item(0)->isEnabled());
        // Item 0 is the active layer and item 1 is off, which leaves item 2, "Notes 2".
        EXPECT_EQ(menu->currentIndex(), 2);
        // Unlike with two layers, the choice shown here is only a stand-by: the stored name stays
        // as it was although no layer bears it.
        EXPECT_EQ(fixture.sheet->dupArrayValues()->dupToSelectedLayerName(), QStringLiteral("Gone"));
        EXPECT_TRUE(fixture.sheet->onLayersDupButton()->isEnabled());

        // Every layer but the active one: the On and the Off layers get a copy.
        fixture.sheet->allLayersDupButton()->click();
        fixture.sheet->duplicateDuplicateButton()->click();
        EXPECT_EQ(layers[1]->graphics().size(), 1U);
        EXPECT_EQ(layers[2]->graphics().size(), 1U);
        EXPECT_EQ(layers[3]->graphics().size(), 1U);
        // The other tabs select the copies after a duplicate; this one leaves the selection on the
        // source.
        EXPECT_EQ(fixture.canvas().selectedGraphics().size(), 1U) << "the sources stay selected";
    }
}

TEST(DupArraySheet, repeatMakesTheLastArrayAgainFromTheCopiesAndKeepsTheSheetsOwnSettings)
{
    DupArrayFixture fixture;
    CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
    values.setArrayXCopies(3);
    values.setArrayYCopies(2);
    values.setArrayXOffset(20);
    values.setArrayYOffset(20);
    fixture.selectBox();
    fixture.showTab(DupArrayTab::Rectangular);
    const std::size_t before = fixture.graphicCount();
    fixture.sheet->duplicateDuplicateButton()->click();
    // A grid of 3 by 2 has 6 places and the original takes one, so 5 graphics are added.
    ASSERT_EQ(fixture.graphicCount(), before + 5);
    ASSERT_TRUE(fixture.last);
    // Copied out, so that the settings passed to the next run do not change if that run reports a
    // new last duplicate.
    const CLVDupArrayValues last = *fixture.last;

    // The sheet's settings change; Repeat still makes the last duplicate's array, of the five
    // copies now selected: five copies each.
    values.setArrayXCopies(9);
    fixture.sheet->performWithDupArrayValues(last);
    EXPECT_EQ(fixture.graphicCount(), before + 5 + 25);
    // The settings given for the run do not replace the sheet's own: the 9 set just before is
    // still there.
    EXPECT_EQ(values.arrayXCopies(), 9U);
    // Again only the new copies are selected; the five they were made from are not.
    EXPECT_EQ(fixture.canvas().selectedGraphics().size(), 25U);
}

TEST(DupArraySheet, settingsFilesRoundTripAndARandomFileIsNotOfferedNorRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DupArrayFixture fixture;
    CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
    values.setPolarCopies(11);
    values.setLinearRotationDegrees(12.5);
    values.setSaveWithDrawing(true);
    fixture.showTab(DupArrayTab::Manage);
    const QString chosen = folder.filePath(QStringLiteral("settings.plist"));
    // The path ends in .plist, but the sheet writes JSON and replaces the extension, so the file
    // is looked for as settings.json and the chosen name must not exist.
    fixture.sheet->saveToFilePath(chosen);
    const QString written = folder.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(chosen));
    const std::optional<PlistDictionary> read = readDupArrayFile(written);
    ASSERT_TRUE(read);
    // Files never keep the manage tab.
    EXPECT_EQ(read->value(u"DupArrayTab").toString(), QStringLiteral("0"));

    // A second sheet on the same window, so that the values checked below have to come from the
    // file and not from the sheet that wrote it.
    CLVDupArray other(fixture.controller.get(), fixture.document.get(), fixture.controller->canvasContext());
    other.readFromFilePath(written);
    EXPECT_EQ(other.dupArrayValues()->polarCopies(), 11U);
    EXPECT_DOUBLE_EQ(other.dupArrayValues()->linearRotationDegrees(), 12.5);
    EXPECT_TRUE(other.dupArrayValues()->saveWithDrawing());

    // Random bytes, and a JSON dictionary without "SaveWithDrawing": neither offered nor read.
    const QString noise = folder.filePath(QStringLiteral("noise.json"));
    QFile file(noise);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // Computed rather than drawn at random, so each run reads the same noise and a failure can be
    // repeated.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919 + 13) % 256));
    file.write(bytes);
    // Closed before it is read, so that the buffered bytes are on disk.
    file.close();
    const QString foreign = folder.filePath(QStringLiteral("foreign.json"));
    QFile other2(foreign);
    ASSERT_TRUE(other2.open(QIODevice::WriteOnly));
    // The file does hold a known key. Had it been read key by key, the 11 polar copies would have
    // become 99 and the comparison with the kept settings would fail.
    other2.write("{\"PolarCopies\": \"99\", \"Something\": \"else\"}");
    other2.close();
    for (const QString &path : {noise, foreign}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CLVFileChecker_DupArray().panelShouldEnableURL(path));
        const CLVDupArrayValues kept = *other.dupArrayValues();
        other.readFromFilePath(path);
        EXPECT_EQ(*other.dupArrayValues(), kept);
    }
    // The fixture's destructor cleans only its own sheet, so this one is cleaned here, while the
    // window still exists.
    other.cleanControllerTriad();
}

TEST(DupArraySheet, theDrawingKeepsTheSettingsOnlyWhileSaveWithDrawingIsOn)
{
    // This test builds its document and window without the fixture, so it has to choose the units
    // itself and take the choice back at the end.
    setUsesMetricSystem(false);
    const ScopedDupArrayDefault dupArrayDefault;
    FakeDocumentServices services;
    auto document = std::make_shared<CLVDocument>(services);
    // A drawing that holds the settings gives them to its window's sheet.
    PlistDictionary stored = CLVDupArrayValues::factoryValues().propertyListRepresentation();
    // The other settings keep their factory values; 6 is what marks these as the drawing's own.
    stored.insert(QStringLiteral("PolarCopies"), PlistValue::string(QStringLiteral("6")));
    // Has to come before the window is made, since the sheet takes over the drawing's settings
    // when it is created.
    document->setStoredDocumentValue(QString::fromLatin1(kDupArrayValuesKey), stored);
    {
        // The window's own sheets, as the program makes them.
        std::unique_ptr<CLVDocumentController> controller = makeDrawingWindow(*document, {});
        WindowContext *window = WindowContext::of(controller.get());
        ASSERT_NE(window, nullptr);
        auto *sheet = triadMemberAs<DupArraySheetRole>(window->triadMember(TriadRole::DuplicateArray));
        ASSERT_NE(sheet, nullptr);
        CLVDupArrayValues &values = *sheet->dupArrayValues();
        EXPECT_EQ(values.polarCopies(), 6U);
        // The factory settings have saving with the drawing off, so the key is left out even
        // though the document was given one.
        EXPECT_FALSE(document->documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::NativeJSON)
                         .contains(QString::fromLatin1(kDupArrayValuesKey)));
        // Nothing is called between this and the next writing: the flag and the settings are taken
        // from the sheet at the moment the dictionary is made.
        values.setSaveWithDrawing(true);
        const PlistDictionary written = document->documentDictionaryForDocumentIncludeLayers(false, FileTypeCode::NativeJSON);
        ASSERT_TRUE(written.value(QString::fromLatin1(kDupArrayValuesKey)).isDictionary());
        EXPECT_EQ(written.value(QString::fromLatin1(kDupArrayValuesKey)).toDictionary().value(u"PolarCopies").toString(),
                  QStringLiteral("6"));
        // The window is taken down step by step before its pointer leaves the block, while the
        // document it refers to is still alive.
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    setUsesMetricSystem(std::nullopt);
}

TEST(DupArraySheet, aDuplicateOfMoreThanAHundredThousandGraphicsIsRefusedWithItsCount)
{
    DupArrayFixture fixture;
    CLVDupArrayValues &values = *fixture.sheet->dupArrayValues();
    // The grid has 1000 × 1000 = 1,000,000 places, less the original, which gives 999,999 new
    // graphics, the number the alert has to name.
    values.setArrayXCopies(1000);
    values.setArrayYCopies(1000);
    fixture.selectBox();
    fixture.showTab(DupArrayTab::Rectangular);
    const std::size_t before = fixture.graphicCount();
    const CLVDupArrayValues kept = values;
    fixture.sheet->duplicateDuplicateButton()->click();
    EXPECT_EQ(fixture.graphicCount(), before);
    // The refusal comes before the drawing is touched, so not even an empty undo step is left
    // behind.
    EXPECT_FALSE(fixture.document->undoManager().canUndo());
    EXPECT_FALSE(fixture.last) << "nothing to repeat";
    // The count asked for stays as entered and is not cut down to one that would be allowed.
    EXPECT_EQ(values.arrayXCopies(), kept.arrayXCopies());
    QMessageBox *alert = nullptr;
    // The alert need not exist yet when the click returns. The macro keeps the event loop running
    // and repeats the search for up to 5 seconds; the assignment inside the condition keeps the
    // pointer for the lines below.
    QTRY_VERIFY_WITH_TIMEOUT((alert = fixture.controller->window()->findChild<QMessageBox *>()) != nullptr, 5000);
    QString text = alert->informativeText();
    // How digits are grouped depends on the locale. With these separators removed, 999,999 and
    // 999.999 both read 999999.
    text.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QChar(0xA0)).remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("999999"))) << alert->informativeText().toStdString();
    // The alert is a descendant of the window. Deleting it here also takes it off its parent, so
    // the window does not delete it a second time.
    delete alert;
}

} // namespace
} // namespace velloran::test
