/*
 * Runs one naming sheet twice against a host that records what it is given. The host supplies the
 * existing names and the parent window, the field's text decides which button is enabled and
 * default, and an accepted name ends up in the host's list.
 */
#include "ui/palettes/named/CLVSaveNamedAttribute.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

class RecordingAttributeNameHost : public SaveNamedAttributeHost {
public:
    [[nodiscard]] QStringList currentArrowNames() const override { return {"Soft", "Hard"}; }
    void addCurrentArrowShapeWithName(const QString &name) override { saved.append(name); }
    [[nodiscard]] QWidget *saveNamedAttributeWindow() const override { return window; }
    QWidget *window = nullptr;
    QStringList saved;
};

TEST(SaveNamedAttribute, ButtonsFollowTheNameAndASingleSpaceIsNeverSaved)
{
    QWidget palette;
    palette.show();
    RecordingAttributeNameHost host;
    host.window = &palette;
    // Declared after the palette that becomes its parent, so it is destroyed first and the palette
    // never deletes a stack object.
    CLVSaveNamedAttribute sheet;
    sheet.setHostArrowPanel(&host);
    sheet.runSaveNamedArrowWithTitle("Shadow Name:");
    EXPECT_EQ(sheet.parentWidget(), &palette);
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_TRUE(sheet.cancelButton()->isDefault());

    QTest::keyClicks(sheet.nameField(), "Soft");
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_TRUE(sheet.cancelButton()->isDefault());
    // Names are compared with case: "soft" is free although "Soft" exists.
    sheet.nameField()->setText("soft");
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    EXPECT_TRUE(sheet.saveButton()->isDefault());

    // A single space enables Save, yet clicking it closes the sheet without adding a name.
    sheet.nameField()->setText(" ");
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    QTest::mouseClick(sheet.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(host.saved.isEmpty());
    EXPECT_FALSE(sheet.isVisible());

    // A second run shows the new title and the text kept from the first, buttons decided for it.
    sheet.nameField()->setText("Hard");
    sheet.runSaveNamedArrowWithTitle("Hatch Name:");
    EXPECT_EQ(sheet.titleField()->text(), "Hatch Name:");
    EXPECT_EQ(sheet.nameField()->text(), "Hard");
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    sheet.nameField()->setText("Glow");
    // Return reaches Save only while it is the default button, as the unused name "Glow" makes it.
    QTest::keyClick(sheet.nameField(), Qt::Key_Return);
    EXPECT_EQ(host.saved, QStringList{"Glow"});
}

} // namespace
