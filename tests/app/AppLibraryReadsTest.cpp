// A library opened from a window is read in the background: the event loop keeps turning while a
// large one reads, its progress panel shows while the read runs past the delay and goes when it
// ends, and the palette is made once the library is in. Cancel shows nothing of it; a file that
// does not read opens empty and says why; a second open of the file, or the automation's whole
// open, takes the read under way. A revert reads in the background too, and keeps the user's
// library until the file has given one.
#include "AppLibraryReads.h"

#include "application/CLVAppDocController.h"
#include "application/PendingLibraryReads.h"
#include "attributes/CLVGraphicStyle.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/shapes/CLVRectangle.h"
#include "ui/library/LibraryReadProgressPanel.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Enough elements that reading and building them outlasts many turns of the event loop.
constexpr int kLargeLibraryElements = 20000;

struct LibraryReadsRig {
    LibraryReadsRig()
    {
        documents.setLibraryPaletteFactory([this](CLVLibDocument &document) -> std::unique_ptr<LibraryPaletteHost> {
            palettesMade.push_back(&document);
            return nullptr;
        });
        // Any read still running when the reads are first looked in on shows its progress.
        documents.pendingLibraryReads().setProgressDelay(std::chrono::milliseconds(0));
    }

    QString largeLibrary()
    {
        const QString path = folder.filePath(QStringLiteral("large.vlojsonlib"));
        CLVLibDocument made(FileTypeCode::LibraryJSON);
        CLVMutableGraphicStyle style;
        style.setDrawsFill(true);
        const auto shared = std::make_shared<const CLVGraphicStyle>(style);
        for (int i = 0; i < kLargeLibraryElements; ++i) {
            auto box = std::make_shared<CLVRectangle>();
            box->bezCreateWithRect(Rect((i % 100) * 10.0, (i / 100) * 10.0, 8, 6));
            box->setGraphicStyle(shared);
            made.clvLib().libCollectionElement().addLibElement(
                std::make_shared<CLVLibGraphicElement>(box, QStringLiteral("Box %1").arg(i)));
        }
        EXPECT_TRUE(made.saveToURL(path, FileTypeCode::LibraryJSON));
        return path;
    }

    QTemporaryDir folder;
    CLVAppDocController documents;
    QStringList alerts;
    std::vector<CLVLibDocument *> palettesMade;
    AppLibraryReads reads{documents, [this](const QString &message, const QString &) { alerts.append(message); }};
};

TEST(AppLibraryReads, aLargeLibraryReadsWhileTheWindowsAnswerAndShowsItsProgressUntilItIsIn)
{
    LibraryReadsRig rig;
    const QString path = rig.largeLibrary();
    std::shared_ptr<CLVLibDocument> library = rig.documents.beginOpeningLibrary(path, nullptr);
    ASSERT_TRUE(library);
    EXPECT_FALSE(library->readFinished()) << "the open answers before the file is read";
    EXPECT_TRUE(rig.documents.libraryDocuments().empty());
    EXPECT_TRUE(rig.palettesMade.empty());

    // The event loop turns meanwhile: a timer of another window fires, and the panel shows.
    bool otherWindowServed = false;
    QTimer::singleShot(0, [&] { otherWindowServed = library->libraryPalette() == nullptr && !library->readFinished(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.reads.progressPanel(*library) != nullptr; }));
    QPointer<LibraryReadProgressPanel> panel = rig.reads.progressPanel(*library);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(panel->libraryName(), QStringLiteral("large"));
    EXPECT_EQ(panel->objectName(), QLatin1String(LibraryReadProgressPanel::kObjectName));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.documents.libraryDocuments().empty(); }, 60000));
    EXPECT_TRUE(otherWindowServed);
    EXPECT_EQ(rig.documents.libraryDocuments().front(), library);
    EXPECT_EQ(rig.palettesMade, std::vector<CLVLibDocument *>{library.get()});
    EXPECT_EQ(library->clvLib().libCollectionElement().count(), kLargeLibraryElements);
    EXPECT_FALSE(library->readFailed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); })) << "the panel goes with the read";
    EXPECT_TRUE(rig.alerts.isEmpty());
}

TEST(AppLibraryReads, aCancelledReadShowsNothingOfItsLibrary)
{
    LibraryReadsRig rig;
    const QString path = rig.largeLibrary();
    std::weak_ptr<CLVLibDocument> reading = rig.documents.beginOpeningLibrary(path, nullptr);
    ASSERT_FALSE(reading.expired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.reads.progressPanel(*reading.lock()) != nullptr; }));
    QPointer<LibraryReadProgressPanel> panel = rig.reads.progressPanel(*reading.lock());
    QPushButton *cancel = panel->findChild<QPushButton *>();
    ASSERT_TRUE(cancel);
    cancel->click();
    EXPECT_EQ(rig.documents.pendingLibraryReads().pendingCount(), 0);
    // The document goes once its read is done; the panel at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reading.expired() && panel.isNull(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.documents.libraryDocuments().empty());
    EXPECT_TRUE(rig.palettesMade.empty());
    EXPECT_TRUE(rig.alerts.isEmpty());
}

TEST(AppLibraryReads, aLibraryThatDoesNotReadOpensEmptyAndSaysWhy)
{
    LibraryReadsRig rig;
    const QString path = rig.folder.filePath(QStringLiteral("cut.vlojsonlib"));
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write("{\n\t\"LibCollection\" : {\n\t\t\"ClassElement\" : \"CLVLibColl");
    cut.close();
    std::shared_ptr<CLVLibDocument> library = rig.documents.beginOpeningLibrary(path, nullptr);
    ASSERT_TRUE(library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.documents.libraryDocuments().empty(); }));
    EXPECT_TRUE(library->readFailed());
    EXPECT_EQ(library->clvLib().libCollectionElement().count(), 0);
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_TRUE(rig.alerts.front().contains(QStringLiteral("cut.vlojsonlib"))) << rig.alerts.front().toStdString();
    EXPECT_EQ(rig.palettesMade.size(), 1u) << "it opens, empty, and is never written over";
}

TEST(AppLibraryReads, openingTheFileAgainWhileItReadsTakesThatRead)
{
    LibraryReadsRig rig;
    const QString path = rig.largeLibrary();
    std::shared_ptr<CLVLibDocument> library = rig.documents.beginOpeningLibrary(path, nullptr);
    EXPECT_EQ(rig.documents.beginOpeningLibrary(path, nullptr), library);
    EXPECT_EQ(rig.documents.pendingLibraryReads().pendingCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.reads.progressPanel(*library) != nullptr; }));
    QPointer<LibraryReadProgressPanel> panel = rig.reads.progressPanel(*library);

    // The automation interface opens the same file whole: the read under way is finished at once.
    CLVError error;
    EXPECT_EQ(rig.documents.openLibraryDocumentWithContentsOfURL(path, &error), library);
    EXPECT_TRUE(error.isNull());
    ASSERT_EQ(rig.documents.libraryDocuments().size(), 1u);
    EXPECT_EQ(library->clvLib().libCollectionElement().count(), kLargeLibraryElements);
    EXPECT_EQ(rig.documents.pendingLibraryReads().pendingCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }));
    EXPECT_EQ(rig.documents.beginOpeningLibrary(path, nullptr), library) << "now open, it is brought forward";
    EXPECT_EQ(rig.documents.libraryDocuments().size(), 1u);
    EXPECT_EQ(rig.palettesMade.size(), 1u);
}

// The progress panel a read shows, whichever document it reads.
LibraryReadProgressPanel *shownProgressPanel()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *panel = dynamic_cast<LibraryReadProgressPanel *>(window); panel && panel->isVisible())
            return panel;
    return nullptr;
}

// What an open or a revert in the background ended with.
struct ReadEnd {
    bool told = false;
    std::shared_ptr<CLVLibDocument> document;
    CLVError error;

    CLVAppDocController::LibraryReadDone catcher()
    {
        return [this](const std::shared_ptr<CLVLibDocument> &ended, const CLVError &why) {
            told = true;
            document = ended;
            error = why;
        };
    }
};

TEST(AppLibraryReads, revertReadsInTheBackgroundAndKeepsTheLibraryUntilTheFileHasGivenOne)
{
    LibraryReadsRig rig;
    const QString path = rig.largeLibrary();
    std::shared_ptr<CLVLibDocument> library = rig.documents.beginOpeningLibrary(path, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.documents.libraryDocuments().empty(); }, 60000));
    library->clvLib().libCollectionElement().removeAll();
    library->updateChangeCount();

    ReadEnd end;
    rig.documents.revertLibraryDocument(*library, end.catcher());
    EXPECT_FALSE(end.told) << "the revert answers before the file is read";
    EXPECT_EQ(library->clvLib().libCollectionElement().count(), 0) << "the user's library shows meanwhile";
    // The read shows progress as an open does, and the panel goes once it is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownProgressPanel() != nullptr || end.told; }));
    EXPECT_FALSE(end.told);
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.told; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownProgressPanel() == nullptr; }));
    EXPECT_EQ(end.document, library);
    EXPECT_TRUE(end.error.isNull());
    EXPECT_EQ(library->clvLib().libCollectionElement().count(), kLargeLibraryElements);
    EXPECT_FALSE(library->isDocumentEdited());
    EXPECT_FALSE(library->autosavePending());
    EXPECT_EQ(rig.documents.libraryDocuments().size(), 1u) << "opening the file meanwhile is no second library";
    EXPECT_TRUE(rig.alerts.isEmpty());
}

TEST(AppLibraryReads, aRevertThatFailsOrIsCancelledKeepsTheUsersLibrary)
{
    const struct {
        const char *name;
        QByteArray fileBecomes; // empty: the file stays and the read is cancelled
        bool saysWhy;
    } rows[] = {
        {"file cut short", "{\n\t\"LibCollection\" : {", true},
        {"file not a library", "{\"GraphicsList\" : []}", true},
        {"read cancelled", {}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LibraryReadsRig rig;
        const QString path = rig.largeLibrary();
        std::shared_ptr<CLVLibDocument> library = rig.documents.beginOpeningLibrary(path, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.documents.libraryDocuments().empty(); }, 60000));
        library->clvLib().libCollectionElement().removeAll();
        library->clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        library->updateChangeCount();
        if (!row.fileBecomes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(row.fileBecomes);
        }

        ReadEnd end;
        rig.documents.revertLibraryDocument(*library, end.catcher());
        if (row.fileBecomes.isEmpty()) {
            // The user gives the read up with its progress panel's Cancel.
            LibraryReadProgressPanel *panel = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = shownProgressPanel()) != nullptr || end.told; }));
            ASSERT_TRUE(panel);
            QPushButton *cancel = panel->findChild<QPushButton *>();
            ASSERT_TRUE(cancel);
            cancel->click();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return end.told; }, 60000));
        EXPECT_FALSE(end.document);
        EXPECT_EQ(end.error.isNull(), !row.saysWhy);
        EXPECT_EQ(library->clvLib().libCollectionElement().count(), 1) << "the user's library stays";
        EXPECT_TRUE(library->isDocumentEdited());
        EXPECT_FALSE(library->readFailed()) << "it still saves to its file";
    }
}

TEST(AppLibraryReads, theAutomationsOpenReadsInTheBackgroundAndLetsAFileThatDoesNotReadGo)
{
    LibraryReadsRig rig;
    const QString path = rig.largeLibrary();
    ReadEnd end;
    rig.documents.openLibraryInBackground(path, end.catcher());
    EXPECT_FALSE(end.told) << "the main thread is not held while the file is read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return end.told; }, 60000));
    ASSERT_TRUE(end.document);
    EXPECT_EQ(end.document->clvLib().libCollectionElement().count(), kLargeLibraryElements);
    ASSERT_EQ(rig.documents.libraryDocuments().size(), 1u);
    EXPECT_EQ(rig.documents.libraryDocuments().front(), end.document);
    EXPECT_EQ(rig.palettesMade.size(), 1u);

    // A file that does not read is answered with why, and neither opens empty nor alerts.
    const QString cut = rig.folder.filePath(QStringLiteral("cut.vlojsonlib"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\n\t\"LibCollection\" : {");
    file.close();
    ReadEnd failed;
    rig.documents.openLibraryInBackground(cut, failed.catcher());
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.told; }));
    EXPECT_FALSE(failed.document);
    EXPECT_TRUE(failed.error.description().contains(QStringLiteral("cut.vlojsonlib"))) << failed.error.description().toStdString();
    EXPECT_EQ(rig.documents.libraryDocuments().size(), 1u);
    EXPECT_TRUE(rig.alerts.isEmpty());
}

} // namespace
} // namespace velloran
