// A library palette as the program's only window (a library opened from the file manager, the
// drawing windows closed): no menu bar shows, and the menu keys still act in the palette: Ctrl+S
// saves the library, Ctrl+W closes it.
#include "ProgramServices.h"

#include "AppDocumentWindows.h"
#include "canvas/CLVDocumentController.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/archive/FileTypes.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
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

TEST(WholeProgram, theMenuKeysActInALibraryPaletteLeftAsTheOnlyWindow)
{
    const test::ScopedEnvironmentVariable noCups("CUPS_SERVER", QStringLiteral("/nonexistent/cups.sock"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Mine.vlodoclib"));
    {
        CLVLibDocument made(FileTypeCode::LibraryText);
        made.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        ASSERT_TRUE(made.saveToURL(path, FileTypeCode::LibraryText));
    }

    WindowProgram program(QStringList{QStringLiteral("velloran"), path});
    program.finishLaunching();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownLibraryWindow() != nullptr; }, 10000));
    // Where the launch made a new drawing beside it, the user closes that: the library's palette
    // is left as the program's only window, without a menu bar.
    if (CLVDocumentController *drawing = program.windows().frontController())
        drawing->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&program] { return program.windows().frontController() == nullptr; }, 5000));
    const QPointer<QWidget> window = shownLibraryWindow();
    // A tool window takes no activation from the offscreen platform: it is made active as a click
    // on it would make it.
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window.data());

    // Ctrl+S writes the library in place.
    {
        // An hour back, so that the save's time shows however coarse the file system's clock.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QDateTime aged = QFileInfo(path).lastModified();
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
