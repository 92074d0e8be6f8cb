// The application's document controller: new drawings, opening files, the open panel, and the
// quit records, with the windows replaced by a recording double.
#include "application/ApplicationStatics.h"
#include "application/CLVAppDocController.h"
#include "library/CLVLibDocument.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentLoadPhases.h"
#include "model/hosts/DocumentServices.h"
#include "model/archive/FileTypes.h"
#include "model/layer/CLVLayer.h"

#include "support/RecordingDocumentWindows.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QString appDocFixturePath()
{
    return test::testDataPath(QStringLiteral("drawing-with-text-area.vlojson"));
}

using test::RecordingDocumentWindows;

// The windows double is built from the controller, so the controller has to be declared first. The
// constructor's body runs after both members are built and before the test itself.
struct AppDocControllerFixture : ::testing::Test {
    AppDocControllerFixture() { initApplicationStatics(); }
    CLVAppDocController controller;
    RecordingDocumentWindows windows{controller};
};

TEST_F(AppDocControllerFixture, aNewDrawingIsAnUntitledNativeJsonDrawingWithItsPaperLayer)
{
    EXPECT_EQ(CLVAppDocController::defaultType(), QStringLiteral("com.calvorn.velloran.json"));
    EXPECT_EQ(CLVAppDocController::displayNameForType(CLVAppDocController::defaultType()),
              displayNameForFileType(FileTypeCode::NativeJSON));
    CLVError error;
    // The new document is returned, listed by the controller and shown once; the checks below
    // compare pointers, so all three must be the same object.
    const std::shared_ptr<CLVDocument> document = controller.openUntitledDocumentAndDisplay(true, &error);
    ASSERT_TRUE(document);
    EXPECT_TRUE(error.isNull());
    EXPECT_EQ(document->fileType(), QStringLiteral("com.calvorn.velloran.json"));
    EXPECT_TRUE(document->fileURL().isEmpty());
    EXPECT_EQ(document->docLoadPhase(), kDocLoadPhaseLoaded);
    ASSERT_EQ(document->layers().size(), 1u);
    EXPECT_EQ(document->layers().front()->layerName(), QStringLiteral("Paper"));
    EXPECT_EQ(controller.documents(), CLVAppDocController::DocumentList{document});
    EXPECT_EQ(windows.shown, std::vector<CLVDocument *>{document.get()});
}

// Library files open as library documents beside the drawings, whichever way they are opened.
TEST_F(AppDocControllerFixture, libraryFilesOpenAsLibraryDocumentsBesideTheDrawings)
{
    CLVError error;
    // The general call for untitled documents refuses the library type, while newVLLibAction
    // creates a library.
    EXPECT_FALSE(controller.makeUntitledDocumentOfType(typeNameForFileType(FileTypeCode::LibraryJSON), &error));
    EXPECT_TRUE(controller.newVLLibAction());
    ASSERT_EQ(controller.libraryDocuments().size(), 1u);
    EXPECT_TRUE(controller.libraryDocuments()[0]->isUntitled());
    EXPECT_EQ(controller.libraryDocuments()[0]->fileType(), FileTypeCode::LibraryJSON);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shapes.vlojsonlib"));
    // The library is saved and closed first, so that the next open really has to read the file.
    ASSERT_TRUE(controller.libraryDocuments()[0]->saveToURL(path, FileTypeCode::LibraryJSON));
    controller.closeLibraryDocument(controller.libraryDocuments()[0].get());
    EXPECT_TRUE(controller.libraryDocuments().empty());

    // The refused call above may have left an error behind, which would spoil the check below.
    error = CLVError();
    // A library opened this way gives no drawing back even on success. The empty error and the
    // longer library list are what tell success from failure.
    EXPECT_FALSE(controller.openDocumentWithContentsOfURL(path, true, &error));
    EXPECT_TRUE(error.isNull()) << error.description().toStdString();
    ASSERT_EQ(controller.libraryDocuments().size(), 1u);
    // Opening the same path again returns the library that is already open and adds no second one.
    EXPECT_EQ(controller.openLibraryDocumentWithContentsOfURL(path, nullptr), controller.libraryDocuments()[0]);
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_TRUE(windows.shown.empty());

    // A truncated library opens with why, empty, and its file stays as it was.
    const QString broken = folder.filePath(QStringLiteral("broken.vlojsonlib"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text stops inside an object. The block's end closes the file, so these bytes are on
        // file before the controller reads it.
        file.write("{\n\t\"LibCollection\":\t{");
    }
    // The result is empty here too, but now the error names the file, and a library is still added
    // to the list.
    EXPECT_FALSE(controller.openDocumentWithContentsOfURL(broken, true, &error));
    EXPECT_TRUE(error.description().contains(QStringLiteral("broken.vlojsonlib")));
    ASSERT_EQ(controller.libraryDocuments().size(), 2u);
    // Called before closing so that the comparison below also covers a library that was touched
    // while open: closing must not write over the damaged file.
    controller.libraryDocuments()[1]->updateChangeCount();
    controller.closeLibraryDocument(controller.libraryDocuments()[1].get());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\n\t\"LibCollection\":\t{"));
}

// The launch's load check as a test sets it.
struct LaunchingLoads final : DocumentLoadHost {
    // Both answers come from plain members, so a test can change them while the controller is in
    // use.
    [[nodiscard]] bool launchLoadCheckActive() const override { return launching; }
    [[nodiscard]] bool shiftKeyHeld() const override { return shift; }
    bool launching = true;
    bool shift = true;
};

TEST(AppDocControllerLibraries, shiftHeldWhileLaunchingKeepsLibrariesFromOpening)
{
    initApplicationStatics();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.vlojsonlib"));
    ASSERT_TRUE(CLVLibDocument().saveToURL(path, FileTypeCode::LibraryJSON));
    LaunchingLoads loads;
    DocumentServices services;
    // Only the address is handed over, so loads must outlive the controller, and later changes to
    // its members are seen.
    services.loads = &loads;
    CLVAppDocController controller{services};
    CLVError error;
    // Nothing is opened and no error is set, so a caller cannot learn from the error that the
    // library was held back.
    EXPECT_FALSE(controller.openLibraryDocumentWithContentsOfURL(path, &error));
    EXPECT_TRUE(error.isNull()) << "the refusal says nothing";
    EXPECT_TRUE(controller.libraryDocuments().empty());
    // Once launching has finished, Shift has no effect.
    loads.launching = false;
    // Shift still reads as held; only the launch check has changed. The same file now opens, which
    // shows that the refusal needs both.
    EXPECT_TRUE(controller.openLibraryDocumentWithContentsOfURL(path, &error));
    EXPECT_EQ(controller.libraryDocuments().size(), 1u);
}

TEST_F(AppDocControllerFixture, aFileOpenedTwiceIsReadOnceAndBroughtToTheFront)
{
    CLVError error;
    const std::shared_ptr<CLVDocument> first = controller.openDocumentWithContentsOfURL(appDocFixturePath(), true, &error);
    ASSERT_TRUE(first) << error.description().toStdString();
    EXPECT_EQ(first->layers().front()->graphics().size(), 2u);
    EXPECT_EQ(first->fileType(), typeNameForFileType(FileTypeCode::NativeJSON));
    // The same file by another name: through a folder and back.
    const QString roundabout = test::testDataPath(QStringLiteral("../data/drawing-with-text-area.vlojson"));
    // The path differs as text but leads to the same file, so comparing the strings alone would
    // read it a second time.
    const std::shared_ptr<CLVDocument> second = controller.openDocumentWithContentsOfURL(roundabout, true, &error);
    EXPECT_EQ(second, first);
    EXPECT_EQ(controller.documents().size(), 1u);
    // The window is asked for at each open, although the list holds one document.
    EXPECT_EQ(windows.shown.size(), 2u);
}

// A failed open must leave no trace: no document in the list and no window shown.
TEST_F(AppDocControllerFixture, filesThatCannotBeReadGiveAnErrorAndOpenNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile truncated(folder.filePath(QStringLiteral("truncated.vlojson")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    truncated.write("{\"CLVLayersList\": [{\"LayerName\": ");
    // Closing writes out the buffered text, so the controller meets JSON that is cut off rather
    // than an empty file.
    truncated.close();
    // Three kinds of failure: a file that does not exist, one that ends in the middle of its JSON,
    // and a folder.
    for (const QString &path : {folder.filePath(QStringLiteral("missing.vlojson")), truncated.fileName(),
                                folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        CLVError error;
        EXPECT_FALSE(controller.openDocumentWithContentsOfURL(path, true, &error));
        EXPECT_FALSE(error.isNull());
    }
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_TRUE(windows.shown.empty());
}

TEST_F(AppDocControllerFixture, theOpenPanelOpensEachChosenFileAndSkipsTheOnesThatFail)
{
    // The failing file comes first, to show that it does not keep the second from opening.
    windows.panelChoice = {QStringLiteral("/nonexistent/drawing.vlojson"), appDocFixturePath()};
    CLVError error;
    const CLVAppDocController::DocumentList opened = controller.openDocument(&error);
    ASSERT_EQ(opened.size(), 1u);
    // The error of the skipped file is still reported although another one opened, so a set error
    // does not mean an empty result.
    EXPECT_FALSE(error.isNull());
    EXPECT_EQ(controller.documents(), opened);
    // Cancelled: nothing.
    windows.panelChoice.clear();
    EXPECT_TRUE(controller.openDocument().empty());
    // The cancelled panel counts as well, which makes two.
    EXPECT_EQ(windows.openPanels, 2);
}

TEST_F(AppDocControllerFixture, reopeningClosesTheWindowAndReadsTheFileAfresh)
{
    const std::shared_ptr<CLVDocument> before = controller.openDocumentWithContentsOfURL(appDocFixturePath(), true, nullptr);
    ASSERT_TRUE(before);
    windows.panelChoice = {appDocFixturePath()};
    const CLVAppDocController::DocumentList reopened = controller.reOpenDoc(before.get());
    EXPECT_EQ(windows.closed, std::vector<CLVDocument *>{before.get()});
    ASSERT_EQ(reopened.size(), 1u);
    // The test still holds the old document, so its address cannot be reused and a different
    // pointer proves a new object.
    EXPECT_NE(reopened.front(), before);
    EXPECT_EQ(controller.documents(), reopened);
    // A cancelled panel keeps the drawing: closing it first would leave the user nothing.
    windows.panelChoice.clear();
    // An empty choice must be noticed before the window is closed; the count of closed windows
    // below stays at one.
    EXPECT_TRUE(controller.reOpenDoc(reopened.front().get()).empty());
    EXPECT_EQ(controller.documents(), reopened);
    EXPECT_EQ(windows.closed.size(), 1u);
}

// Of three drawings, the middle one has no configuration. The configurations must be listed from
// front to back without it, while the held documents include all three.
TEST_F(AppDocControllerFixture, theQuitKeepsTheConfigurationsOfTheDrawingsThatHaveThemFrontFirst)
{
    const std::shared_ptr<CLVDocument> back = controller.openUntitledDocumentAndDisplay(true, nullptr);
    const std::shared_ptr<CLVDocument> middle = controller.openUntitledDocumentAndDisplay(true, nullptr);
    // The drawing opened last is the front one, so the expected order is the reverse of the order
    // of opening.
    const std::shared_ptr<CLVDocument> front = controller.openUntitledDocumentAndDisplay(true, nullptr);
    PlistDictionary frontConfiguration;
    frontConfiguration.insert(QStringLiteral("Zoom"), PlistValue::string(QStringLiteral("200")));
    PlistDictionary backConfiguration;
    backConfiguration.insert(QStringLiteral("Zoom"), PlistValue::string(QStringLiteral("50")));
    windows.configurations[front.get()] = frontConfiguration;
    windows.configurations[back.get()] = backConfiguration;
    // The order comes from the list passed in: "200" for the front drawing, then "50" for the back
    // one, with no empty entry between them.
    controller.buildOpenAtTerminateDocConfigDicts(windows.documentsFrontToBack());
    PlistArray expected;
    expected.append(frontConfiguration);
    expected.append(backConfiguration);
    EXPECT_EQ(controller.openAtTerminateDocConfigDicts(), expected);
    EXPECT_EQ(controller.holdOpenAtTerminateDocuments(), (CLVAppDocController::DocumentList{front, middle, back}));
}

TEST_F(AppDocControllerFixture, aClosedWindowTakesItsDocumentOutOfTheList)
{
    const std::shared_ptr<CLVDocument> document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    // The controller hands its reference back to the caller. The local pointer keeps the document
    // alive, so its address is still valid for the second call, which finds nothing.
    EXPECT_EQ(controller.documentWindowClosed(document.get()), document);
    EXPECT_TRUE(controller.documents().empty());
    // Twice, or a document that was never open: nothing.
    EXPECT_FALSE(controller.documentWindowClosed(document.get()));
}

} // namespace
} // namespace velloran
