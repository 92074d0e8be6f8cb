// The document properties sheet, driven as the user drives it.
#include "model/archive/FileTypes.h"
#include "model/properties/CLVProperties.h"
#include "support/FakeSettingsDefaults.h"
#include "support/NumberingTestKinds.h"
#include "support/widgets/SheetLayoutProbe.h"
#include "ui/properties/CLVPropertiesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::FakeSettingsDefaults;
using test::NumberingDocument;

// The sheet takes pointers to the three members above it, so it is declared last: built after them
// and destroyed before them.
struct PropertiesSheetFixture {
    NumberingDocument drawing;
    FakeSettingsDefaults defaults;
    QWidget window;
    CLVPropertiesPanel sheet{&window, &drawing.document, &defaults};

    // Replaces the field's text and commits it with Return. Without selectAll a second name would
    // join the first, giving AdaGrace instead of Grace.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST(PropertiesSheet, TypedAuthorsAreAddedOnce)
{
    PropertiesSheetFixture fixture;
    fixture.sheet.runPropertiesPanel();
    QComboBox *authors = fixture.sheet.listCombo(CLVPropertiesPanel::kAuthorsList);
    fixture.type(authors->lineEdit(), QStringLiteral("Ada"));
    fixture.type(authors->lineEdit(), QStringLiteral("Grace"));
    // The property is empty until an author is added, so it is checked before it is read.
    ASSERT_TRUE(fixture.sheet.workingProperties()->authorsProperty());
    EXPECT_EQ(*fixture.sheet.workingProperties()->authorsProperty(), (QStringList{"Ada", "Grace"}));
    EXPECT_EQ(authors->count(), 2);
    EXPECT_EQ(authors->currentText(), QStringLiteral("Grace"));
    // The reload count shows that a name already in the list is dropped without the list being
    // rebuilt, which the size alone would not tell.
    const int reloads = fixture.sheet.listReloads(CLVPropertiesPanel::kAuthorsList);
    fixture.type(authors->lineEdit(), QStringLiteral("Ada"));
    EXPECT_EQ(fixture.sheet.workingProperties()->authorsProperty()->size(), 2);
    EXPECT_EQ(fixture.sheet.listReloads(CLVPropertiesPanel::kAuthorsList), reloads);
    EXPECT_TRUE(fixture.sheet.listClearButton(CLVPropertiesPanel::kAuthorsList)->isEnabled());
    // Cancel changes nothing.
    QTest::mouseClick(fixture.sheet.cancelButton(), Qt::LeftButton);
    // The edits went into the sheet's working properties, which reach the document only through
    // OK.
    EXPECT_FALSE(fixture.drawing.document.docProperties().authorsProperty());
}

TEST(PropertiesSheet, SpecificPageAndContentNone)
{
    PropertiesSheetFixture fixture;
    // Set before the sheet opens, as it takes its working values from the document at that point.
    // The content popup has no entry for a specific page, so it shows no selection.
    fixture.drawing.document.docProperties().setQuickLookContent(kQuickLookContentSpecificPage);
    fixture.drawing.document.docProperties().setQuickLookPageNumber(3);
    fixture.sheet.runPropertiesPanel();
    EXPECT_EQ(fixture.sheet.contentPopup()->currentIndex(), -1);
    QComboBox *format = fixture.sheet.formatPopup();
    EXPECT_EQ(format->currentText(), QStringLiteral("Smallest"));
    format->setCurrentIndex(format->findText(QStringLiteral("png")));
    // Setting the index from code does not emit activated, which QComboBox sends only for a user's
    // choice, so the test sends it itself.
    Q_EMIT format->activated(format->currentIndex());
    // Choosing a format leaves the page and the content kind as they were, though the popup cannot
    // show that kind. It does switch off the smaller-of flag, which the popup showed as Smallest.
    EXPECT_EQ(fixture.sheet.workingProperties()->quickLookPageNumber(), 3u);
    EXPECT_EQ(fixture.sheet.workingProperties()->quickLookContent(), kQuickLookContentSpecificPage);
    EXPECT_FALSE(fixture.sheet.workingProperties()->quickLookUseSmallerOf_JPG_PDF());
    EXPECT_EQ(fixture.sheet.workingProperties()->quickLookFormat(), std::int32_t(FileTypeCode::PNG));

    QComboBox *content = fixture.sheet.contentPopup();
    content->setCurrentIndex(content->findText(QStringLiteral("None")));
    Q_EMIT content->activated(content->currentIndex());
    // Without a preview there is no format to choose, so the popup is reduced to one disabled
    // entry.
    EXPECT_FALSE(format->isEnabled());
    EXPECT_EQ(format->count(), 1);
    EXPECT_EQ(format->itemText(0), QStringLiteral("NA"));
}

TEST(PropertiesSheet, OkNeedsAChangeAndTheUUIDIsNotUndone)
{
    PropertiesSheetFixture fixture;
    fixture.sheet.runPropertiesPanel();
    EXPECT_FALSE(fixture.sheet.okButton()->isEnabled());
    QTest::mouseClick(fixture.sheet.uuidBox(), Qt::LeftButton);
    EXPECT_TRUE(fixture.sheet.okButton()->isEnabled());
    ASSERT_TRUE(fixture.sheet.workingUUID());
    EXPECT_EQ(fixture.sheet.uuidField()->text(), *fixture.sheet.workingUUID());
    fixture.type(fixture.sheet.titleField(), QStringLiteral("Plan"));
    // Copied before OK, to be compared with the document once the sheet is done.
    const QString uuid = *fixture.sheet.workingUUID();
    QTest::mouseClick(fixture.sheet.okButton(), Qt::LeftButton);

    CLVDocument &document = fixture.drawing.document;
    EXPECT_EQ(document.docProperties().titleProperty(), QStringLiteral("Plan"));
    EXPECT_TRUE(document.docProperties().uuidProperties());
    EXPECT_EQ(document.documentUUID(), uuid);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Change Drawing Properties"));
    // One undo takes back the title but not the UUID: once given, the document keeps its identity.
    document.undoManager().undo();
    EXPECT_FALSE(document.docProperties().titleProperty());
    EXPECT_EQ(document.documentUUID(), uuid);
}

TEST(PropertiesSheet, ClearFollowsTheMasterProperties)
{
    PropertiesSheetFixture fixture;
    CLVProperties master;
    master.setTitleProperty(QStringLiteral("Plan"));
    // The master is stored before the sheet opens. It has a title and no comment, the document the
    // reverse, so Clear has both something to fill in and something to remove.
    fixture.defaults.master = master.propertyListRepresentation();
    fixture.drawing.document.docProperties().setCommentProperty(QStringLiteral("draft"));
    fixture.sheet.runPropertiesPanel();
    EXPECT_TRUE(fixture.sheet.clearButton()->isEnabled());
    QTest::mouseClick(fixture.sheet.clearButton(), Qt::LeftButton);
    EXPECT_EQ(fixture.sheet.workingProperties()->titleProperty(), QStringLiteral("Plan"));
    EXPECT_EQ(fixture.sheet.titleField()->text(), QStringLiteral("Plan"));
    EXPECT_FALSE(fixture.sheet.workingProperties()->commentProperty());
    // After Clear the working record equals the master, so there is nothing left to clear or to
    // store as default.
    EXPECT_FALSE(fixture.sheet.setAsDefaultButton()->isEnabled());
    EXPECT_FALSE(fixture.sheet.clearButton()->isEnabled());

    // Set As Default makes an edited record the master.
    fixture.type(fixture.sheet.versionField(), QStringLiteral("2"));
    // The version makes the record differ from the master again. Storing it makes the two equal,
    // and the button goes off once more.
    EXPECT_TRUE(fixture.sheet.setAsDefaultButton()->isEnabled());
    QTest::mouseClick(fixture.sheet.setAsDefaultButton(), Qt::LeftButton);
    ASSERT_TRUE(fixture.defaults.master);
    EXPECT_EQ(fixture.defaults.master->value(u"VersionProperty").toString(), QStringLiteral("2"));
    EXPECT_FALSE(fixture.sheet.setAsDefaultButton()->isEnabled());
}

TEST(PropertiesSheet, Layout)
{
    PropertiesSheetFixture fixture;
    fixture.sheet.runPropertiesPanel();
    // Brings the sheet to its preferred size first, so that grab and the probe see the finished
    // layout.
    fixture.sheet.adjustSize();
    EXPECT_FALSE(fixture.sheet.grab().isNull());
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // faults found.
    EXPECT_EQ(test::sheetLayoutFaults(fixture.sheet), QStringList());
}

} // namespace
} // namespace velloran
