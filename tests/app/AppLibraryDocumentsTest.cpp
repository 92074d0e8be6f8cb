// The window program's library documents: New Library shows a palette, closing an untitled
// library with elements asks first (Cancel keeps it, Save writes it in the form chosen), a titled
// one closes without asking and saves itself, and while a library palette is the active window
// File > Save acts on its library rather than on the drawing behind it.
#include "AppLibraryDocuments.h"
#include "AppResponders.h"
#include "UnsavedChangesPresenter.h"

#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "application/LibraryFiles.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "foundation/PanelSync.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPalettes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Answers for the user with whatever the test has set and notes each name asked about. The names
// pile up over a whole test, and Cancel is the default, so an unexpected question leaves the
// library open.
struct LibraryAnswers final : UnsavedChangesPresenter {
    UnsavedChangesAnswer answer = UnsavedChangesAnswer::Cancel;
    QStringList asked;
    UnsavedChangesAnswer askToSaveChanges(QWidget *, const QString &name) override
    {
        asked.append(name);
        return answer;
    }
};

// Members are built in the order declared and destroyed in reverse. libraries takes references to
// documents, palettes, delegate and answers, so it has to stay below them.
struct LibraryDocumentsRig {
    LibraryDocumentsRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppLibraryDocuments")).filePath());
        // Must be in place before a library is made: newLibraryWithAnElement() uses the new
        // library's palette without a null check.
        documents.setLibraryPaletteFactory(libraries.paletteFactory({}));
        // Reads chosenPath at the time of the save, so a test changes the answer by assigning the
        // member. The proposed form is ignored; only the path goes back.
        libraries.setSavePathChooser([this](QWidget *, const QString &, FileTypeCode) { return chosenPath; });
    }
    // A new library with one element, its palette shown and active.
    CLVLibDocument &newLibraryWithAnElement()
    {
        EXPECT_TRUE(documents.newVLLibAction());
        // The controller lists a new library last. It owns the document, so the reference returned
        // from here holds only until the library is closed.
        CLVLibDocument &library = *documents.libraryDocuments().back();
        library.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        // The element was put straight into the collection, so the change is counted by hand; the
        // document then stands as edited.
        library.updateChangeCount();
        // static_cast checks nothing here: it relies on the rig's factory having made the palette.
        QWidget *window = static_cast<CLVLibPalette *>(library.libraryPalette())->window();
        window->activateWindow();
        // A window system may grant activation later than it is asked for, and the tests on the
        // active palette need it to have arrived.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return library;
    }

    QTemporaryDir folder;
    // Empty means that the user cancelled the save dialog.
    QString chosenPath;
    QStringList errors;
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppLibraryDocuments")};
    CLVAppDelegate delegate{defaults, scheduler};
    LibraryPalettes palettes;
    CLVAppDocController documents;
    LibraryAnswers answers;
    AppLibraryDocuments libraries{documents, palettes, delegate, answers,
                                  [this](QWidget *, const QString &message, const QString &) { errors.append(message); }};
};

TEST(AppLibraryDocuments, newLibraryShowsItsPaletteAndClosingItClosesTheDocument)
{
    LibraryDocumentsRig rig;
    CLVLibDocument &library = rig.newLibraryWithAnElement();
    ASSERT_EQ(rig.palettes.openLibraryPalettes().size(), 1u);
    EXPECT_EQ(rig.palettes.activePalette(), rig.palettes.openLibraryPalettes().front());
    QWidget *window = rig.palettes.activePalette()->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), library.displayName());
    // The automation interface sees the library as shown in a palette.
    LibraryFileCatalogue catalogue{&rig.documents};
    EXPECT_EQ(catalogue.paletteLibraries().size(), 1u);

    rig.answers.answer = UnsavedChangesAnswer::Cancel;
    // QWidget::close() returns false when the window refuses its close event, which is how Cancel
    // shows here.
    EXPECT_FALSE(window->close());
    // Compares the whole list, so a second question or another name would fail as well.
    EXPECT_EQ(rig.answers.asked, QStringList{library.displayName()});
    EXPECT_EQ(rig.documents.libraryDocuments().size(), 1u);

    rig.answers.answer = UnsavedChangesAnswer::DontSave;
    // The library may be destroyed from here on, so nothing below uses the reference to it.
    EXPECT_TRUE(window->close());
    // The document goes after the close event, its palette with it.
    EXPECT_TRUE(QTest::qWaitFor([&rig] { return rig.documents.libraryDocuments().empty(); }));
    EXPECT_TRUE(rig.palettes.openLibraryPalettes().empty());
    EXPECT_TRUE(catalogue.paletteLibraries().empty());
}

TEST(AppLibraryDocuments, saveAsksForANameInTheFormChosenAndThenWritesInPlace)
{
    LibraryDocumentsRig rig;
    CLVLibDocument &library = rig.newLibraryWithAnElement();
    rig.chosenPath.clear();
    EXPECT_FALSE(rig.libraries.saveLibrary(library, nullptr)) << "a cancelled dialog saves nothing";
    EXPECT_TRUE(library.isUntitled());

    // The chooser gives back a path and no form, so the LibraryText expected below has to come
    // from the name's ending.
    rig.chosenPath = rig.folder.filePath(QStringLiteral("kept.vlodoclib"));
    ASSERT_TRUE(rig.libraries.saveLibrary(library, nullptr));
    EXPECT_EQ(library.fileType(), FileTypeCode::LibraryText);
    EXPECT_FALSE(library.isDocumentEdited());
    QFile written(rig.chosenPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("<?xml"));

    // Titled now: closing asks nothing, and Save writes the file without a dialog.
    rig.chosenPath = rig.folder.filePath(QStringLiteral("elsewhere.vlojsonlib"));
    // Edited again, so that the next save has something to write. The new chosenPath is a trap: a
    // file there would show that the chooser had been asked.
    library.updateChangeCount();
    EXPECT_TRUE(rig.libraries.saveLibrary(library, nullptr));
    EXPECT_FALSE(QFile::exists(rig.chosenPath));
    EXPECT_TRUE(rig.libraries.mayCloseLibrary(library, nullptr));
    EXPECT_TRUE(rig.answers.asked.isEmpty());
}

TEST(AppLibraryDocuments, aTitledLibraryWhoseWriteFailsStaysOpenWithItsChanges)
{
    LibraryDocumentsRig rig;
    CLVLibDocument &library = rig.newLibraryWithAnElement();
    const QString path = rig.folder.filePath(QStringLiteral("taken.vlojsonlib"));
    // Gives the library a path first, since an untitled one would be asked about instead of
    // written.
    ASSERT_TRUE(library.saveToURL(path, FileTypeCode::LibraryJSON));
    // The file's place taken by a folder that holds something: nothing can be put there.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    library.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
    // With a new change the close has to write the file again, and that write is the one meant to
    // fail.
    library.updateChangeCount();
    EXPECT_FALSE(rig.libraries.mayCloseLibrary(library, nullptr));
    // Counted before the quit review below, which may try the same write and report once more.
    EXPECT_EQ(rig.errors.size(), 1);
    EXPECT_TRUE(library.isDocumentEdited());
    EXPECT_FALSE(rig.libraries.reviewUnsavedLibraries()) << "nor does the quit go on";
    EXPECT_TRUE(rig.answers.asked.isEmpty()) << "a titled library is saved, not asked about";
}

// A library that opens in its Button presentation: the palette fits its window to the buttons and
// lays itself out again as it opens, and none of that is a change its file is written for.
TEST(AppLibraryDocuments, openingALibraryAndClosingItLeavesItsFile)
{
    LibraryDocumentsRig rig;
    const QString path = rig.folder.filePath(QStringLiteral("buttons.vlodoclib"));
    {
        // Made outside the rig's controller, so the later open has to read the file and cannot
        // find the library already open.
        CLVLibDocument made(FileTypeCode::LibraryText);
        for (int i = 0; i < 3; ++i)
            made.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        made.clvLib().setPresentationLib(CLVLib::kPresentationButton);
        ASSERT_TRUE(made.saveToURL(path, FileTypeCode::LibraryText));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes as first saved, taken before the library opens, are what the file is compared with
    // at the end.
    const QByteArray written = file.readAll();
    file.close();

    CLVError error;
    std::shared_ptr<CLVLibDocument> library = rig.documents.openLibraryDocumentWithContentsOfURL(path, &error);
    ASSERT_TRUE(library) << error.description().toStdString();
    auto *palette = static_cast<CLVLibPalette *>(library->libraryPalette());
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette->window()));
    // The palette's later layout work must have run before the checks below; asked too early, the
    // document would look unedited simply because nothing had happened yet.
    QCoreApplication::processEvents();
    syncManagerFlush();
    EXPECT_FALSE(library->isDocumentEdited());
    EXPECT_FALSE(library->autosavePending());
    EXPECT_TRUE(palette->window()->close());
    EXPECT_TRUE(QTest::qWaitFor([&rig] { return rig.documents.libraryDocuments().empty(); }));
    // Drops the test's own hold on the document, so that anything done as it goes is over before
    // the file is read again.
    library.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
}

TEST(AppLibraryDocuments, theQuitAsksForEachUntitledLibraryWithElements)
{
    LibraryDocumentsRig rig;
    rig.newLibraryWithAnElement();
    // A second library, left without elements, so the review has one of each kind before it.
    ASSERT_TRUE(rig.documents.newVLLibAction());
    rig.answers.answer = UnsavedChangesAnswer::Cancel;
    EXPECT_FALSE(rig.libraries.reviewUnsavedLibraries());
    EXPECT_EQ(rig.answers.asked.size(), 1) << "the empty library holds nothing to ask about";
    // The names asked are not cleared between the two reviews, which is why they are counted
    // before this one.
    rig.answers.answer = UnsavedChangesAnswer::DontSave;
    EXPECT_TRUE(rig.libraries.reviewUnsavedLibraries());
}

TEST(AppLibraryDocuments, theActiveLibraryTakesFileSaveBeforeTheDrawing)
{
    LibraryDocumentsRig rig;
    ActionTable application;
    // The first argument finds no drawing, so the chain has only the library responder and the
    // application's actions to offer.
    AppResponderChain chain{[] { return nullptr; }, application};
    chain.setLibraryResponder(&rig.libraries, [&rig] { return rig.libraries.hasActiveLibrary(); });
    CLVLibDocument &library = rig.newLibraryWithAnElement();
    // Gathered only after the palette is active, because the library responder was given with
    // hasActiveLibrary() as its condition.
    const std::vector<ActionResponder *> responders = chain.responders();
    ASSERT_FALSE(responders.empty());
    EXPECT_EQ(responders.front(), &rig.libraries);
    rig.chosenPath = rig.folder.filePath(QStringLiteral("saved.vlojsonlib"));
    // Sent by its action name, as the menu sends it. The library is still untitled, so the save
    // takes its path from the chooser.
    rig.libraries.performAction(QStringLiteral("saveDocument:"), nullptr);
    EXPECT_FALSE(library.isUntitled());
    EXPECT_TRUE(QFile::exists(rig.chosenPath));
    EXPECT_TRUE(rig.errors.isEmpty());
}

} // namespace
} // namespace velloran
