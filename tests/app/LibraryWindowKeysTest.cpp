// A library palette as the program's only window (a library opened from the file manager, the
// drawing windows closed): the main menu shows in the palette's own bar above its presentation,
// its File menu saves the library, and the menu keys act in the palette: Ctrl+S saves it, Ctrl+W
// closes it.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "canvas/CLVDocumentController.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "ui/context/MenuItemTags.h"
#include "ui/library/CLVLibIconView.h"
#include "ui/library/CLVLibNameView.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/CLVLibPresentationView.h"
#include "model/archive/FileTypes.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QWidget *shownLibraryWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("CLVLib") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

constexpr int kSaveMenuItemTag = 8204000;

// A library with one element, saved at `path`, its file's time an hour back so that a save's
// time shows however coarse the file system's clock.
void saveAgedLibrary(const QString &path)
{
    {
        CLVLibDocument made(FileTypeCode::LibraryText);
        made.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        ASSERT_TRUE(made.saveToURL(path, FileTypeCode::LibraryText));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
}

// The program opened on the library, its drawing window (where the launch made one) closed by
// the user, and the library's palette made active as a click on it would (a tool window takes
// no activation from the offscreen platform).
QWidget *libraryLeftAlone(WindowProgram &program)
{
    program.finishLaunching();
    if (!QTest::qWaitFor([] { return shownLibraryWindow() != nullptr; }, 10000))
        return nullptr;
    if (CLVDocumentController *drawing = program.windows().frontController())
        drawing->window()->close();
    if (!QTest::qWaitFor([&program] { return program.windows().frontController() == nullptr; }, 5000))
        return nullptr;
    QWidget *window = shownLibraryWindow();
    QApplication::setActiveWindow(window);
    return QApplication::activeWindow() == window ? window : nullptr;
}

// The palette of a library window, found through its shown presentation.
CLVLibPalette *paletteOfWindow(QWidget *window)
{
    for (QObject *child : window->children()) {
        auto *view = dynamic_cast<CLVLibPresentationView *>(child);
        if (view && view->isVisible())
            return view->hostLibPalette();
    }
    return nullptr;
}

TEST(WholeProgram, aLibraryPaletteShowsTheMainMenuInItsOwnBarAboveThePresentation)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mine.vlodoclib"));
    saveAgedLibrary(path);
    const QDateTime aged = QFileInfo(path).lastModified();

    WindowProgram program(QStringList{QStringLiteral("velloran"), path});
    QWidget *window = libraryLeftAlone(program);
    ASSERT_NE(window, nullptr);
    auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(bar->width(), window->width());
    QStringList titles;
    for (QAction *menu : bar->actions())
        titles << menu->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("File")) && titles.contains(QStringLiteral("Edit"))) << titles.join(u' ').toStdString();

    // The presentation and the stored frame leave the bar out: a saved palette opens as large
    // as it was, its client below the bar.
    CLVLibPalette *palette = paletteOfWindow(window);
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(palette->currentPresentationLibView(), nullptr);
    EXPECT_GE(palette->currentPresentationLibView()->geometry().top(), bar->geometry().bottom());
    palette->updateFrame();
    EXPECT_EQ(int(palette->clvLib()->paletteFrameLib().size.height), window->frameGeometry().height() - bar->height());

    // The Button presentation fills the client too, and going back gives the window the height
    // it had.
    const int before = window->height();
    palette->presentationMainLibPopUpAction(CLVLib::kPresentationButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [palette] { return palette->currentPresentationLibView() == palette->libIconView(); }, 5000));
    EXPECT_EQ(palette->currentPresentationLibView()->geometry().top(), bar->height());
    EXPECT_EQ(palette->currentPresentationLibView()->geometry().bottom(), window->height() - 1);
    palette->returnToLibraryMode();
    ASSERT_TRUE(QTest::qWaitFor(
        [palette] { return palette->currentPresentationLibView() == palette->libNameView(); }, 5000));
    EXPECT_EQ(window->height(), before);
    EXPECT_GE(palette->currentPresentationLibView()->geometry().top(), bar->geometry().bottom());

    // File > Save, chosen with the mouse from the palette's bar, saves the library.
    QAction *fileTitle = nullptr;
    for (QAction *menu : bar->actions())
        if (menu->text() == QStringLiteral("File"))
            fileTitle = menu;
    ASSERT_NE(fileTitle, nullptr);
    // A click on the bar makes the palette the active window on a desktop; offscreen, the test does.
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
    QMenu *file = fileTitle->menu();
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 5000));
    QAction *save = nullptr;
    for (QAction *item : file->actions())
        if (menuItemTag(item) == kSaveMenuItemTag)
            save = item;
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(save).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).lastModified() != aged; }, 5000))
        << "File > Save from the palette's bar did not save the library";
}

TEST(WholeProgram, theMenuKeysActInALibraryPaletteLeftAsTheOnlyWindow)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mine.vlodoclib"));
    saveAgedLibrary(path);
    const QDateTime aged = QFileInfo(path).lastModified();

    WindowProgram program(QStringList{QStringLiteral("velloran"), path});
    const QPointer<QWidget> window = libraryLeftAlone(program);
    ASSERT_NE(window, nullptr);

    // Ctrl+S writes the library in place.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).lastModified() != aged; }, 5000))
        << "Ctrl+S did not save the library";

    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 5000))
        << "Ctrl+W did not close the library";
    EXPECT_TRUE(QFileInfo::exists(path));
}

} // namespace
} // namespace velloran
