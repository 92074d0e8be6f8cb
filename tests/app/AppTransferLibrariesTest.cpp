// The open library palettes as the transfer palette's targets, over a real library palette: a new
// palette becomes the target, the grid's selection is what the palette shows and edits, a change
// of it resyncs the palette at once, and an edit of the elements' rules marks the saved library
// changed without a step to undo.
#include "AppLibraryDocuments.h"
#include "AppTransferLibraries.h"
#include "UnsavedChangesPresenter.h"

#include "application/CLVAppDelegate.h"
#include "application/CLVAppDocController.h"
#include "foundation/PanelSync.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "library/CLVLibElement.h"
#include "model/graphic/CLVTransfer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/library/CLVLibPalette.h"
#include "ui/library/LibraryPalettes.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

struct TransferTargetsNoQuestions final : UnsavedChangesPresenter {
    UnsavedChangesAnswer askToSaveChanges(QWidget *, const QString &) override { return UnsavedChangesAnswer::Cancel; }
};

std::shared_ptr<CLVLibGraphicElement> rectangleElement(const QString &name)
{
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({0, 0, 20, 10});
    rectangle->setCLVTransfer(std::make_shared<CLVTransfer>(CLVTransfer::factoryTransfer()));
    return std::make_shared<CLVLibGraphicElement>(rectangle, name);
}

TEST(AppTransferLibraries, aLibraryPalettesSelectionIsTheTargetAndItsEditMarksTheLibraryChanged)
{
    QFile::remove(UserDefaults(QStringLiteral("AppTransferLibraries")).filePath());
    QTemporaryDir folder;
    test::FakeOneShotScheduler scheduler;
    UserDefaults defaults{QStringLiteral("AppTransferLibraries")};
    CLVAppDelegate delegate{defaults, scheduler};
    LibraryPalettes palettes;
    CLVAppDocController documents;
    TransferTargetsNoQuestions answers;
    AppLibraryDocuments libraries{documents, palettes, delegate, answers, [](QWidget *, const QString &, const QString &) {}};
    documents.setLibraryPaletteFactory(libraries.paletteFactory({}));
    AppTransferLibraries targets{palettes};
    CLVTransferPalette::setTransferLibraryTargets(&targets);
    CLVTransferPalette transfer;
    transfer.window()->show();
    syncManager().flush();

    ASSERT_TRUE(documents.newVLLibAction());
    CLVLibDocument &library = *documents.libraryDocuments().back();
    CLVLibCollectionElement &collection = library.clvLib().libCollectionElement();
    collection.addLibElement(rectangleElement(QStringLiteral("Bolt")));
    collection.addLibElement(rectangleElement(QStringLiteral("Nut")));
    ASSERT_TRUE(library.saveToURL(folder.filePath(QStringLiteral("parts.vlolib")), FileTypeCode::LibraryJSON));
    ASSERT_FALSE(library.isDocumentEdited());
    auto *palette = static_cast<CLVLibPalette *>(library.libraryPalette());
    // A new library shows names; the grid's selection notice is what this test follows.
    palette->presentationMainLibPopUpAction(CLVLib::kPresentationElement);
    palette->syncPalette();
    transfer.syncPanel();
    // The new library palette is the target, its first element selected.
    ASSERT_EQ(targets.openLibraryTargets().size(), 1u);
    EXPECT_EQ(transfer.inspectingPalette(), targets.openLibraryTargets().front());
    EXPECT_EQ(transfer.targetNameField()->text(), QStringLiteral("Bolt"));

    // The grid's notice of a new selection resyncs the palette at once.
    palette->libElementView()->setSelectedCollectionIndexSet({1});
    EXPECT_EQ(transfer.targetNameField()->text(), QStringLiteral("Nut"));

    transfer.sizeTransferAction(QStringLiteral("Large Screen"));
    syncManager().flush();
    EXPECT_EQ(collection.libElementAtIndex(1)->graphicElement()->clvTransfer()->sizeTransfer(), TransferSize::LargeScreen);
    EXPECT_EQ(collection.libElementAtIndex(0)->graphicElement()->clvTransfer()->sizeTransfer(), TransferSize::MediumScreen);
    EXPECT_TRUE(library.isDocumentEdited());
    EXPECT_EQ(CLVTransfer::currentDefaultTransfer().sizeTransfer(), CLVTransfer::factoryTransfer().sizeTransfer());

    // A palette that closed is no target.
    EXPECT_TRUE(palette->window()->close());
    EXPECT_TRUE(QTest::qWaitFor([&documents] { return documents.libraryDocuments().empty(); }));
    EXPECT_TRUE(targets.openLibraryTargets().empty());
    EXPECT_EQ(transfer.inspectingPalette(), nullptr);
    CLVTransferPalette::setTransferLibraryTargets(nullptr);
}

} // namespace
} // namespace velloran
