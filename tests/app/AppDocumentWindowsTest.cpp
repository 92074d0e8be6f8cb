// The drawing windows the program opens today, on the offscreen platform: titles, the front-to-
// back order, a closed window's document leaving the controller, with the window released
// before its document, and the question before a drawing with unsaved changes closes or quits.
#include "AppCanvasServices.h"
#include "AppDocumentWindows.h"
#include "AppMenuActions.h"
#include "AppResponders.h"
#include "DrawingWindowTitle.h"

#include "application/AppLifecycle.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/CanvasCommands.h"
#include "ui/window/DrawingWindowFactory.h"
#include "ui/windows/AppWindowUtilities.h"
#include "ui/context/ActionResponder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace velloran {
namespace {

// Members are made from top to bottom and destroyed from bottom to top, so this order is a rule:
// the delegate takes the defaults and the scheduler, the lifecycle takes all three, and the
// windows take the documents and the lifecycle. The windows therefore go first, while what they
// refer to still stands. Time moves only when a test advances the fake scheduler.
struct DocumentWindowsRig {
    DocumentWindowsRig()
    {
        QFile::remove(UserDefaults(QStringLiteral("AppDocumentWindows")).filePath());
        // The windows take the controller in their constructor, so the way back can be set only
        // once both exist. Without it the controller has no host to show a window for the drawings
        // it opens.
        documents.setWindowHost(&windows);
    }
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppDocumentWindows")};
    CLVAppDelegate delegate{defaults, scheduler};
    AppLifecycle lifecycle{delegate, defaults, scheduler};
    CLVAppDocController documents;
    AppDocumentWindows windows{documents, lifecycle};
};

// Compares the drawing's name taken out of the window title, not the raw title, and wants an exact
// match, so "Untitled" does not find "Untitled 2". Hidden windows are passed over, which means a
// closed window still waiting to be released counts as gone. Gives null when nothing matches.
QWidget *documentWindowTitled(const QString &title)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && drawingNameFromWindowTitle(window->windowTitle()) == title)
            return window;
    }
    return nullptr;
}

TEST(AppDocumentWindows, eachDrawingGetsItsTitledWindowAndTheNewestIsInFront)
{
    DocumentWindowsRig rig;
    const std::shared_ptr<CLVDocument> first = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    const std::shared_ptr<CLVDocument> second = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    EXPECT_NE(documentWindowTitled(QStringLiteral("Untitled")), nullptr);
    EXPECT_NE(documentWindowTitled(QStringLiteral("Untitled 2")), nullptr);
    // The list runs from front to back, so the drawing opened last comes first: second, then
    // first. Showing the first again must only swap the two.
    EXPECT_EQ(rig.windows.documentsFrontToBack(), (std::vector<CLVDocument *>{second.get(), first.get()}));
    // Showing an open drawing again brings its window to the front and makes no other.
    rig.windows.showDocumentWindow(first);
    EXPECT_EQ(rig.windows.documentsFrontToBack(), (std::vector<CLVDocument *>{first.get(), second.get()}));
    EXPECT_EQ(documentWindowTitled(QStringLiteral("Untitled 3")), nullptr);
}

// Closing happens in three stages on the fake clock: at once the window hides and both lists drop
// the drawing, at 2 seconds the window is deleted, at 4 seconds the document is freed. A window
// still uses its document while it is being destroyed, so the two must not change places.
TEST(AppDocumentWindows, aClosedWindowGoesBeforeItsDocumentOneEveryTwoSeconds)
{
    DocumentWindowsRig rig;
    std::shared_ptr<CLVDocument> document = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    // A QPointer turns null when its widget is deleted, which lets the test tell a hidden window
    // from a released one.
    const QPointer<QWidget> window = documentWindowTitled(QStringLiteral("Untitled"));
    ASSERT_FALSE(window.isNull());
    const std::weak_ptr<CLVDocument> closed = document;
    rig.windows.closeDocumentWindow(*document);
    // The test's own strong reference has to go, or the weak pointer could not expire and the last
    // check would fail whatever the windows did.
    document.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.documents.documents().empty());
    EXPECT_TRUE(rig.windows.documentsFrontToBack().empty());
    EXPECT_FALSE(window->isVisible());
    rig.scheduler.advanceTo(2);
    EXPECT_TRUE(window.isNull());
    // The document must outlive its window by one more step, so it is still there at 2 seconds.
    EXPECT_FALSE(closed.expired());
    rig.scheduler.advanceTo(4);
    EXPECT_TRUE(closed.expired());
}

// Answers the unsaved-changes question as told, noting which drawings it was asked about.
struct AnsweringPresenter final : UnsavedChangesPresenter {
    // Cancel is the answer when a test sets none, so a question nobody expected stops the close or
    // the quit instead of letting it through.
    UnsavedChangesAnswer answer = UnsavedChangesAnswer::Cancel;
    QStringList asked;
    UnsavedChangesAnswer askToSaveChanges(QWidget *, const QString &drawingName) override
    {
        // Noted before the answer is given, so an empty list means the question was never put.
        asked.append(drawingName);
        return answer;
    }
};

// The windows with the question answered by a double, saving as File > Save does into a
// folder of the test's own, and Quit from the menu.
struct UnsavedRig {
    // The lambdas hold this rig's address and read its members when they are called, not now. A
    // test can therefore change savePath or the presenter's answer after construction, but the rig
    // must stay where it was made.
    UnsavedRig()
    {
        rig.windows.setUnsavedChangesPresenter(&presenter);
        saving.setSavePathChooser([this](QWidget *, const QString &) { return savePath; });
        // The result tells the windows whether the file was written. False, from a failed write or
        // a cancelled chooser, must keep the drawing open.
        rig.windows.setDocumentSaver([this](CLVDocument &document, QWidget *window) {
            return saving.saveDocument(document, window);
        });
        AppMenuActionHosts hosts;
        hosts.lifecycle = &rig.lifecycle;
        // This hook ties quitting to the windows: the quit goes on only when the review of the
        // changed drawings agrees.
        hosts.reviewUnsavedDrawings = [this] { return rig.windows.reviewUnsavedDrawings(); };
        registerAppMenuActions(appResponder, hosts);
    }

    // An untitled drawing in its window, with one undoable change.
    std::shared_ptr<CLVDocument> changedDrawing()
    {
        std::shared_ptr<CLVDocument> drawing = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
        change(*drawing);
        return drawing;
    }
    // Inserting a layer records an undo step, and closing the event group ends that step at once.
    // A later change then gets a step of its own, and a single undo takes back exactly one call of
    // this method.
    static void change(CLVDocument &drawing)
    {
        drawing.insertLayer(std::make_shared<CLVLayer>(), 0);
        drawing.undoManager().closeEventGroup();
    }
    // The window in front, the last drawing's.
    QMainWindow *frontWindow() { return rig.windows.frontController()->window(); }
    // Sent by action name with no menu item as sender, through the same table the constructor
    // filled, so the review of unsaved drawings runs as it does from the menu.
    void quit() { appResponder.performAction(QStringLiteral("terminate:"), nullptr); }

    DocumentWindowsRig rig;
    AnsweringPresenter presenter;
    // Failures are gathered in a list instead of being shown, so no message box waits for a click
    // and a test can count them and read their text.
    DrawingDocumentResponder saving{[this](QWidget *, const QString &message) { errors.append(message); }};
    ActionTable appResponder;
    QTemporaryDir folder;
    // Built from the folder, which has to be declared above it.
    QString savePath = folder.filePath(QStringLiteral("plan.vlojson"));
    QStringList errors;
};

// One drawing is closed and the other is still open at the quit, so both ways out are tried on
// unchanged work. The empty list of questions at the end covers the two together.
TEST(AppDocumentWindows, anUnchangedDrawingClosesAndQuitsWithoutAQuestion)
{
    UnsavedRig rig;
    const std::shared_ptr<CLVDocument> first = rig.rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    const std::shared_ptr<CLVDocument> second = rig.rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    EXPECT_FALSE(first->isDocumentEdited());
    EXPECT_FALSE(rig.frontWindow()->isWindowModified());
    rig.rig.windows.closeDocumentWindow(*second);
    EXPECT_EQ(rig.rig.windows.documentsFrontToBack(), (std::vector<CLVDocument *>{first.get()}));
    rig.quit();
    EXPECT_TRUE(rig.rig.lifecycle.terminating());
    EXPECT_TRUE(rig.presenter.asked.isEmpty());
}

TEST(AppDocumentWindows, closingOrQuittingAChangedDrawingAsksAndDoesAsAnswered)
{
    struct Case {
        const char *name;
        bool quit;
        UnsavedChangesAnswer answer;
        bool goes;  // the window closes, or the quit goes on
        bool saved; // the file was written
    };
    // Closing and quitting follow the same rule: Cancel alone stops them, and Save alone writes
    // the file.
    const Case cases[] = {
        {"close, Save", false, UnsavedChangesAnswer::Save, true, true},
        {"close, Don't Save", false, UnsavedChangesAnswer::DontSave, true, false},
        {"close, Cancel", false, UnsavedChangesAnswer::Cancel, false, false},
        {"quit, Save", true, UnsavedChangesAnswer::Save, true, true},
        {"quit, Don't Save", true, UnsavedChangesAnswer::DontSave, true, false},
        {"quit, Cancel", true, UnsavedChangesAnswer::Cancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, because a quit leaves its lifecycle terminating and a save
        // leaves its file in the folder; either would spoil the next case.
        UnsavedRig rig;
        rig.presenter.answer = c.answer;
        // Behind it an unchanged drawing, which the quit does not ask about.
        rig.rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
        const std::shared_ptr<CLVDocument> drawing = rig.changedDrawing();
        const QPointer<QMainWindow> window = rig.frontWindow();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(drawing->isDocumentEdited());
        EXPECT_TRUE(window->isWindowModified());
        // Kept to compare after Cancel, when the inserted layer must still be there.
        const std::size_t layers = drawing->layers().size();

        if (c.quit) {
            rig.quit();
            EXPECT_EQ(rig.rig.lifecycle.terminating(), c.goes);
        } else {
            // QWidget's close() returns false when the window refuses to close, which is how
            // Cancel shows itself here.
            EXPECT_EQ(window->close(), c.goes);
            QCoreApplication::processEvents();
        }
        // Exactly one name: the changed drawing is asked about once, and the unchanged "Untitled"
        // behind it is not asked about at all.
        EXPECT_EQ(rig.presenter.asked, QStringList{QStringLiteral("Untitled 2")});
        EXPECT_EQ(QFile::exists(rig.savePath), c.saved);
        // Only writing the file clears the edited state. After Don't Save the document, kept alive
        // by the test, still counts as edited although its window has gone.
        EXPECT_EQ(drawing->isDocumentEdited(), !c.saved);
        EXPECT_TRUE(rig.errors.isEmpty());
        if (!c.goes) {
            // Cancel keeps everything: the window, the drawing, its change and its mark.
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(rig.rig.windows.documentsFrontToBack().size(), 2u);
            EXPECT_EQ(drawing->layers().size(), layers);
            EXPECT_TRUE(drawing->undoManager().canUndo());
            EXPECT_TRUE(window->isWindowModified());
        } else if (!c.quit) {
            // The window can still be asked because the fake clock has not moved: it is hidden now
            // and would be deleted only at a later step of the scheduler.
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(rig.rig.windows.documentsFrontToBack().size(), 1u);
        }
    }
}

// The mark depends on where the undo history stands compared with the last save, not on whether
// the history is empty. Here it goes on with the first change, off with the save, on with the
// second change and off again when that one is undone.
TEST(AppDocumentWindows, theModifiedMarkFollowsSavingAndUndoingBackToTheSave)
{
    UnsavedRig rig;
    const std::shared_ptr<CLVDocument> drawing = rig.changedDrawing();
    QMainWindow *window = rig.frontWindow();
    ASSERT_TRUE(window->isWindowModified());

    ASSERT_TRUE(rig.saving.saveDocument(*drawing, window));
    EXPECT_FALSE(window->isWindowModified());
    // The untitled drawing takes the name of the file it was saved to.
    EXPECT_EQ(drawingNameFromWindowTitle(window->windowTitle()), QStringLiteral("plan.vlojson"));
    // Two notions of edited part here: the window's mark is off after the save, while this one
    // stays on as long as older steps can be undone.
    EXPECT_TRUE(drawing->isDocumentEdited_patch()) << "the steps before the save can still be undone";

    UnsavedRig::change(*drawing);
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(drawing->undoManager().undo());
    EXPECT_FALSE(window->isWindowModified()) << "back at the save";
    // Back at the saved state there is nothing to lose, so the window closes without asking.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(rig.presenter.asked.isEmpty());
}

TEST(AppDocumentWindows, aSaveThatFailsAtTheQuestionKeepsTheWindowAndTheWork)
{
    UnsavedRig rig;
    // A file stands where the folder should be: nothing can be written under it.
    QFile blocker(rig.folder.filePath(QStringLiteral("drawings")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent in this path is a plain file, so the system refuses the write with ENOTDIR, the
    // reason the message is checked against below.
    rig.savePath = rig.folder.filePath(QStringLiteral("drawings/plan.vlojson"));
    rig.presenter.answer = UnsavedChangesAnswer::Save;
    const std::shared_ptr<CLVDocument> drawing = rig.changedDrawing();
    const QPointer<QMainWindow> window = rig.frontWindow();

    // Save was chosen but did not work, so the close must be refused as if Cancel had been
    // answered; otherwise the change would be lost with the window.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(rig.errors.size(), 1) << "the failure is shown";
    // The expected reason comes from strerror, so the check follows the wording of the system it
    // runs on.
    EXPECT_EQ(rig.errors.front(), QStringLiteral("File Save Error\n\n") + QString::fromLocal8Bit(std::strerror(ENOTDIR)))
        << "with the system's reason";
    // Quitting goes through the same question and the same saver, so it fails likewise and adds a
    // second message.
    rig.quit();
    EXPECT_FALSE(rig.rig.lifecycle.terminating());
    EXPECT_EQ(rig.errors.size(), 2);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(drawing->isDocumentEdited());
    EXPECT_TRUE(window->isWindowModified());
    // A save that failed must not leave the drawing tied to a file that was never written.
    EXPECT_TRUE(drawing->fileURL().isEmpty());
    // The layer an untitled drawing starts with, and the one the change inserted.
    EXPECT_EQ(drawing->layers().size(), 2u);

    // A save cancelled at the file chooser keeps it open too.
    rig.savePath.clear();
    // An empty path is what a cancelled chooser returns. It stops the close too but is no error,
    // so the count stays at 2.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(rig.errors.size(), 2);
    EXPECT_TRUE(window->isVisible());
}

// The canvas commands' services (the heads-up message, Repeat, quick keys) are made after the
// windows, with the menus, and go before them: the windows open and to come take them, a window
// closes while the other canvases keep them, and when they go they leave the windows still open,
// which close after them without reaching them.
TEST(AppDocumentWindows, theCanvasCommandsServicesLeaveTheWindowsAsTheyGo)
{
    DocumentWindowsRig rig;
    AppWindowUtilities utilities(rig.delegate);
    // Goes from the document to its controller, to the window, to that window's commands, and
    // gives null when there is no drawing window. The tests check this for null first, so that a
    // window without commands is not mistaken for commands without services.
    const auto commandsOf = [](const std::shared_ptr<CLVDocument> &document) -> CanvasCommands * {
        CLVDocumentWindow *window = documentWindowOf(document->graphicController());
        return window ? window->canvasCommands() : nullptr;
    };
    const std::shared_ptr<CLVDocument> first = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    // Installed between the two openings, so that one window is already open and the other comes
    // later; both must end up with the same services.
    std::shared_ptr<AppCanvasServices> services = installCanvasServices(rig.windows, rig.delegate, utilities, nullptr, nullptr);
    const std::shared_ptr<CLVDocument> second = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    for (const auto &drawing : {first, second}) {
        ASSERT_NE(commandsOf(drawing), nullptr);
        EXPECT_EQ(commandsOf(drawing)->applicationServices(), services.get());
    }
    // The variant that discards changes puts no question, which matters here since no presenter is
    // set.
    rig.windows.closeDocumentWindowDiscardingChanges(*first);
    QApplication::processEvents();
    EXPECT_FALSE(rig.windows.isDocumentWindowShown(*first));
    EXPECT_EQ(commandsOf(second)->applicationServices(), services.get()) << "the open canvas keeps them";
    // The test lets go of the services while a window is still open. The window's commands must
    // then hold null, not the address of an object that is gone.
    services.reset();
    EXPECT_EQ(commandsOf(second)->applicationServices(), nullptr);
    const std::shared_ptr<CLVDocument> third = rig.documents.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_NE(commandsOf(third), nullptr);
    EXPECT_EQ(commandsOf(third)->applicationServices(), nullptr) << "a window made later gets none";
}

TEST(AppDocumentWindows, theOpenPanelOffersDrawingsSvgPdfPicturesAndLibraries)
{
    // Qt separates the groups of a file dialog filter with ";;"; the first group is the one that
    // gathers the drawings.
    const QString drawings = AppDocumentWindows::openPanelFilters().section(QStringLiteral(";;"), 0, 0);
    // Splitting at spaces and brackets compares whole patterns: "Name (*.a *.b)" yields "*.a" and
    // "*.b" among its pieces. So "*.tif" needs an entry of its own and is not satisfied by
    // "*.tiff".
    for (const char *pattern : {"*.vlojson", "*.vlodoc", "*.vlodata", "*.svg", "*.svgz", "*.pdf", "*.png", "*.jpeg", "*.jpg",
                                "*.tiff", "*.tif", "*.gif", "*.bmp", "*.heic", "*.vlojsonlib", "*.vlodoclib",
                                "*.vlodatalib"})
        EXPECT_TRUE(drawings.split(QRegularExpression(QStringLiteral("[ ()]"))).contains(QString::fromLatin1(pattern)))
            << pattern << " in " << drawings.toStdString();
}

} // namespace
} // namespace velloran

namespace velloran {

TEST(AppDocumentWindows, theOpenPanelOffersTheDrawingFormsSvgAndDxf)
{
    const QString filters = AppDocumentWindows::openPanelFilters();
    const QString drawings = filters.section(QStringLiteral(";;"), 0, 0);
    for (const char *pattern : {"*.vlojson", "*.vlodoc", "*.vlodata", "*.svg", "*.svgz", "*.dxf"})
        EXPECT_TRUE(drawings.contains(QLatin1StringView(pattern))) << pattern << " in " << drawings.toStdString();
    // The last group ends in Qt's pattern for all files, so a file with an unlisted extension can
    // still be chosen.
    EXPECT_TRUE(filters.endsWith(QStringLiteral("(*)")));
}

} // namespace velloran
