// The Save As dialog's forms: the three native forms offered by name and extension, JSON first,
// and the form of the save following the typed extension, else the chosen filter.
#include "ui/window/DrawingSaveForms.h"

#include "platform/UserDefaults.h"
#include "ui/SaveDialogFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QTemporaryDir>

namespace velloran {
namespace {

const QString &filterOf(FileTypeCode form)
{
    static const QStringList filters = drawingSaveNameFilters();
    static const QString none;
    for (const QString &filter : filters) {
        if (drawingSaveFormForNameFilter(filter) == form)
            return filter;
    }
    return none;
}

TEST(DrawingSaveForms, TheThreeNativeFormsByNameAndExtensionJSONFirst)
{
    const QStringList filters = drawingSaveNameFilters();
    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters.at(0), QStringLiteral("Velloran JSON Format (*.vlojson)"));
    EXPECT_EQ(filters.at(1), QStringLiteral("Velloran Graphic Format (*.vlodoc)"));
    EXPECT_EQ(filters.at(2), QStringLiteral("Velloran Binary Format (*.vlodata)"));
    EXPECT_EQ(drawingSaveFormForNameFilter(filters.at(1)), FileTypeCode::NativeXML);
    EXPECT_EQ(drawingSaveFormForNameFilter(filters.at(2)), FileTypeCode::NativeBinary);
    EXPECT_EQ(drawingSaveFormForNameFilter(QStringLiteral("All Files (*)")), FileTypeCode::NativeJSON);
}

TEST(DrawingSaveForms, TheTypedExtensionElseTheFilterDecidesTheForm)
{
    const struct {
        const char *typed;
        FileTypeCode filter;
        const char *path;
    } rows[] = {
        {"/d/plan", FileTypeCode::NativeJSON, "/d/plan.vlojson"},
        {"/d/plan", FileTypeCode::NativeXML, "/d/plan.vlodoc"},
        {"/d/plan", FileTypeCode::NativeBinary, "/d/plan.vlodata"},
        {"/d/plan.vlodoc", FileTypeCode::NativeJSON, "/d/plan.vlodoc"},
        {"/d/plan.vlodata", FileTypeCode::NativeXML, "/d/plan.vlodata"},
        {"/d/plan.v2", FileTypeCode::NativeXML, "/d/plan.v2.vlodoc"},
        {"/d/plan.pdf", FileTypeCode::NativeBinary, "/d/plan.pdf.vlodata"},
        {"/d/.vlodoc", FileTypeCode::NativeJSON, "/d/.vlodoc.vlojson"},
        {"/d.vlodoc/plan", FileTypeCode::NativeBinary, "/d.vlodoc/plan.vlodata"},
        {"", FileTypeCode::NativeXML, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(drawingSavePathForChoice(QString::fromUtf8(row.typed), filterOf(row.filter)), QString::fromUtf8(row.path));
    }
}

// The dialog opens on the drawing's own form with its name bare; the filter the user picks
// then gives the extension.
TEST(DrawingSaveForms, TheDialogOffersTheFormsAndTheChosenFilterGivesTheExtension)
{
    QTemporaryDir folder;
    QFileDialog dialog;
    prepareDrawingSaveDialog(dialog, folder.filePath(QStringLiteral("plan.vlodata")), FileTypeCode::NativeBinary);
    EXPECT_EQ(dialog.nameFilters(), drawingSaveNameFilters());
    EXPECT_EQ(dialog.selectedNameFilter(), filterOf(FileTypeCode::NativeBinary));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);

    dialog.selectNameFilter(filterOf(FileTypeCode::NativeXML));
    dialog.open();
    static_cast<QDialog &>(dialog).accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.selectedFiles().size(), 1);
    EXPECT_EQ(drawingSavePathForChoice(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()),
              folder.filePath(QStringLiteral("plan.vlodoc")));

    // A drawing in another form (an import) starts on JSON, under its name as a drawing: saving
    // it never offers to replace the file it was read from.
    QFile(folder.filePath(QStringLiteral("plan.svg"))).open(QIODevice::WriteOnly);
    QFileDialog imported;
    prepareDrawingSaveDialog(imported, folder.filePath(QStringLiteral("plan.svg")), FileTypeCode::SVG);
    EXPECT_EQ(imported.selectedNameFilter(), filterOf(FileTypeCode::NativeJSON));
    imported.open();
    static_cast<QDialog &>(imported).accept();
    ASSERT_EQ(imported.selectedFiles().size(), 1);
    EXPECT_EQ(drawingSavePathForChoice(imported.selectedFiles().constFirst(), imported.selectedNameFilter()),
              folder.filePath(QStringLiteral("plan.vlojson")));
}

TEST(DrawingSaveForms, TheSuggestionTakesTheFormsExtension)
{
    const struct {
        const char *suggested;
        FileTypeCode form;
        const char *offered;
    } rows[] = {
        {"/d/mine2.svg", FileTypeCode::SVG, "/d/mine2.vlojson"},
        {"/d/mine2.svgz", FileTypeCode::CompressedSVG, "/d/mine2.vlojson"},
        {"/d/plan.v2.pdf", FileTypeCode::PDF, "/d/plan.v2.vlojson"},
        {"/d/plan.vlodata", FileTypeCode::NativeBinary, "/d/plan.vlodata"},
        {"/d/plan.vlodoc", FileTypeCode::NativeXML, "/d/plan.vlodoc"},
        {"Untitled", FileTypeCode::Unrecognized, "Untitled.vlojson"},
        {"Release 1.2 plan", FileTypeCode::Unrecognized, "Release 1.2 plan.vlojson"},
        {"/d/.svg", FileTypeCode::SVG, "/d/.svg.vlojson"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.suggested);
        EXPECT_EQ(drawingSaveSuggestion(QString::fromUtf8(row.suggested), row.form), QString::fromUtf8(row.offered));
    }
}

// A new drawing's dialog opens in the folder last saved to, never in the folder the program was
// started from; a drawing saved before opens in its own folder.
TEST(DrawingSaveForms, ANewDrawingsDialogOpensInTheFolderLastUsed)
{
    QTemporaryDir started;
    QTemporaryDir last;
    QTemporaryDir own;
    const QString startedFrom = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    UserDefaults::standard().removeValue(QString::fromLatin1(kLastSaveFolderKey));
    const auto openedIn = [](const QString &suggested) {
        QFileDialog dialog;
        prepareDrawingSaveDialog(dialog, suggested, FileTypeCode::NativeJSON);
        return QFileInfo(dialog.directory().absolutePath()).canonicalFilePath();
    };
    const QString canonicalStarted = QFileInfo(started.path()).canonicalFilePath();

    EXPECT_NE(openedIn(QStringLiteral("Untitled")), canonicalStarted) << "nothing saved yet: the started folder";
    noteSaveDialogChoice(QDir(last.path()).filePath(QStringLiteral("plan.vlojson")));
    EXPECT_EQ(openedIn(QStringLiteral("Untitled")), QFileInfo(last.path()).canonicalFilePath());
    EXPECT_EQ(openedIn(QDir(own.path()).filePath(QStringLiteral("room.vlojson"))), QFileInfo(own.path()).canonicalFilePath());
    // The folder last used gone, the dialog no longer opens there, nor in the started folder.
    const QString gone = last.path();
    last.remove();
    EXPECT_NE(openedIn(QStringLiteral("Untitled")), gone);
    EXPECT_NE(openedIn(QStringLiteral("Untitled")), canonicalStarted);
    QDir::setCurrent(startedFrom);
}

} // namespace
} // namespace velloran
