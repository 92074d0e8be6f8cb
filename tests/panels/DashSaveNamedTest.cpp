/*
 * Runs the sheet that asks for a name for the current dash pattern. The host supplies the names
 * already taken and the window to attach to, and receives the name on saving. What is typed
 * decides which button is the default, and so what Return does.
 */
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class RecordingDashNameHost : public DashNamePanelHost {
public:
    [[nodiscard]] QStringList currentDashNames() const override { return {"Long Dash", "Mine"}; }
    void addCurrentDashWithName(const QString &name) override { saved.append(name); }
    [[nodiscard]] QWidget *saveNameAttachWindow() const override { return window; }
    QWidget *window = nullptr;
    QStringList saved;
};

TEST(DashSaveNamed, SaveIsEnabledAndDefaultOnlyForANewNonEmptyName)
{
    // The palette becomes the sheet's parent and must be declared before it. The sheet is then
    // destroyed first and leaves its parent; the other way round, the palette would delete a sheet
    // that lives on the stack.
    QWidget palette;
    palette.show();
    RecordingDashNameHost host;
    host.window = &palette;
    CLVDashSaveNamed sheet;
    sheet.setHostDashesPanel(&host);
    sheet.runSaveNamedDashWithTitle("Save the pattern as");
    EXPECT_EQ(sheet.parentWidget(), &palette);
    EXPECT_TRUE(sheet.isVisible());

    struct Row {
        const char *typed;
        bool saves;
    };
    // Names are compared exactly: a different case or a trailing space makes a new name.
    const Row rows[] = {{"", false}, {"Mine", false}, {"mine", true}, {"Long Dash", false}, {"Long Dash ", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        sheet.nameField()->clear();
        // Keys arrive one by one, so typing Mine passes through the new names M, Mi and Min. Save
        // has to be switched off again at the last letter.
        QTest::keyClicks(sheet.nameField(), QString::fromUtf8(row.typed));
        EXPECT_EQ(sheet.saveButton()->isEnabled(), row.saves);
        EXPECT_EQ(sheet.saveButton()->isDefault(), row.saves);
        EXPECT_EQ(sheet.cancelButton()->isDefault(), !row.saves);
    }

    // Return on a taken name cancels; on a new one it saves as the button does.
    sheet.nameField()->setText("Mine");
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_TRUE(host.saved.isEmpty());
    sheet.runSaveNamedDash();
    sheet.nameField()->setText("Fresh");
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_EQ(host.saved, QStringList{"Fresh"});
    EXPECT_FALSE(sheet.isVisible());
    sheet.runSaveNamedDash();
    sheet.nameField()->setText("Other");
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_EQ(host.saved, (QStringList{"Fresh", "Other"}));
    // Reopening without a title keeps the one given the first time.
    EXPECT_EQ(sheet.titleField()->text(), "Save the pattern as");
}

} // namespace
