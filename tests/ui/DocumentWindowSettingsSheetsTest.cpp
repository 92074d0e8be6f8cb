// The drawing window's commands that open its document settings sheets: each sheet is made once
// on the window, shows the window's drawing and the installed defaults, and is gone with the
// window's references.
#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/properties/CLVProperties.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeSettingsDefaults.h"
#include "ui/properties/CLVNumeratePanel.h"
#include "ui/properties/CLVPropertiesPanel.h"
#include "ui/properties/CLVTimeFormatPanel.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>

namespace velloran {
namespace {

struct SettingsSheetsWindow {
    SettingsSheetsWindow()
    {
        services.settingsDefaults = &defaults;
        document->docProperties().setTitleProperty(QStringLiteral("Site plan"));
        controller = makeDrawingWindow(*document, PlistDictionary());
        window = documentWindowOf(*controller);
    }
    ~SettingsSheetsWindow()
    {
        controller->shutDown();
        controller->cleanControllerTriad();
        controller->documentDeallocating();
    }
    // The sheets have no meta-object of their own, so they are told apart by their C++ type.
    template <class Sheet>
    [[nodiscard]] QList<Sheet *> sheets() const
    {
        QList<Sheet *> found;
        for (QDialog *dialog : controller->window()->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (auto *sheet = dynamic_cast<Sheet *>(dialog))
                found.push_back(sheet);
        }
        return found;
    }

    test::FakeSettingsDefaults defaults;
    // The drawing's sheets read and change the defaults its services hand.
    test::FakeDocumentServices services;
    std::shared_ptr<CLVDocument> document = std::make_shared<CLVDocument>(services);
    std::unique_ptr<CLVDocumentController> controller;
    CLVDocumentWindow *window = nullptr;
};

TEST(DocumentWindowSettingsSheets, eachSheetIsMadeOnceOnTheWindowAndShowsItsDrawing)
{
    SettingsSheetsWindow fixture;
    EXPECT_TRUE(fixture.sheets<CLVPropertiesPanel>().isEmpty());

    fixture.window->showPropertiesSheet();
    fixture.window->showPropertiesSheet();
    const QList<CLVPropertiesPanel *> properties = fixture.sheets<CLVPropertiesPanel>();
    ASSERT_EQ(properties.size(), 1);
    EXPECT_TRUE(properties.front()->isVisible());
    EXPECT_EQ(properties.front()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(properties.front()->titleField()->text(), QStringLiteral("Site plan"));

    fixture.window->showNumerateSheet();
    fixture.window->showTimeFormatSheet();
    EXPECT_EQ(fixture.sheets<CLVNumeratePanel>().size(), 1);
    EXPECT_EQ(fixture.sheets<CLVTimeFormatPanel>().size(), 1);
}

TEST(DocumentWindowSettingsSheets, aClosedWindowOpensNoSheet)
{
    SettingsSheetsWindow fixture;
    fixture.controller->cleanControllerTriad();
    fixture.window->showPropertiesSheet();
    fixture.window->showNumerateSheet();
    EXPECT_TRUE(fixture.sheets<CLVPropertiesPanel>().isEmpty());
    EXPECT_TRUE(fixture.sheets<CLVNumeratePanel>().isEmpty());
}

} // namespace
} // namespace velloran
