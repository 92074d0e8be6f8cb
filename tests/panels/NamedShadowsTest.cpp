/*
 * Checks the named shadow list at three levels: turning a factory drawing into list data, reading
 * and changing the list file, and keeping a pop-up in step with the list. The helpers build
 * shadows that differ by blur and small drawings in the factory layout. List tests usually write a
 * file, read it into a NamedShadowList, change it, and read it again with a second list to see
 * what was stored. A readable empty array counts as the user's own list, while a missing or
 * damaged file brings in the factory set.
 */
#include "ui/palettes/shadow/NamedShadows.h"

#include "model/archive/ApplicationSupportFiles.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/shadow/NamedShadowsPopup.h"
#include "ui/panels/CLVPanel.h"
#include "text/area/CLVTextArea.h"

#include <QComboBox>
#include <QDir>
#include <QStandardItemModel>
#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// The blur is the one value that varies, so two shadows from here match when their blurs are
// equal.
std::shared_ptr<const CLVShadow> namedShadowOfBlur(double blur)
{
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowBlurRadius(blur);
    return std::make_shared<const CLVShadow>(shadow);
}

// The field order matters, since the tests fill rows by position: {"Soft", 8} leaves withImage
// false. When withImage is true the blur goes unused.
struct FactoryShadowGroup {
    QString name;
    double blur = 0;
    bool withImage = false; // the second member is no Bezier graphic: no entry
};

// A drawing of the factory shape: a "Paper" layer of groups, each a text area and a Bezier graphic.
QByteArray factoryShadowDrawing(const std::vector<FactoryShadowGroup> &groups)
{
    PlistArray graphics;
    for (const FactoryShadowGroup &row : groups) {
        auto text = std::make_shared<CLVTextArea>();
        text->setCLVContentsWithString(row.name);
        std::shared_ptr<CLVGraphic> other;
        if (row.withImage) {
            // A second text area stands in for the Bezier graphic, so the group still has two
            // members but the wrong shape.
            other = std::make_shared<CLVTextArea>();
        } else {
            auto bezier = std::make_shared<CLVBezier>();
            bezier->setGraphicShadow(namedShadowOfBlur(row.blur));
            other = bezier;
        }
        CLVGroup group;
        // The text comes first and supplies the entry's name; the graphic after it supplies the
        // shadow.
        group.setGroupArray({text, other});
        graphics.append(PlistValue(group.propertyListRepresentation()));
    }
    PlistDictionary plan;
    // "Plan" comes before "Paper" and has no graphics, so a reader that took the first layer
    // instead of looking for the name would find nothing.
    plan.insert("LayerName", PlistValue::string("Plan"));
    PlistDictionary paper;
    paper.insert("LayerName", PlistValue::string("Paper"));
    paper.insert("GraphicsList", PlistValue(graphics));
    PlistArray layers;
    layers.append(PlistValue(plan));
    layers.append(PlistValue(paper));
    PlistDictionary document;
    document.insert("CLVLayersList", PlistValue(layers));
    return plistToData(PlistValue(document), PlistFormat::Xml);
}

class NamedShadows : public ::testing::Test {
protected:
    // Runs once, ahead of the suite's first test, so the text classes are registered before any
    // drawing with text areas is built or read.
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override { removeNamedShadowFiles(); }
    void TearDown() override { removeNamedShadowFiles(); }

    static void removeNamedShadowFiles()
    {
        QFile::remove(namedShadowsFileName());
        // The copy kept of a damaged file has to go too, or a later test could find one that it
        // did not cause. Removing an absent file just returns false, which is ignored here.
        QFile::remove(namedShadowsFileName() + kNamedShadowsCorruptSuffix);
    }
    static void writeShadowsFile(const QByteArray &bytes)
    {
        QDir().mkpath(applicationSupportFolderPath());
        QFile file(namedShadowsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray shadowsFileBytes()
    {
        QFile file(namedShadowsFileName());
        // A file that cannot be opened gives empty bytes, so a caller cannot tell it from an empty
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(NamedShadows, TheFactoryDrawingGivesOneEntryPerGroupOfTheRightShape)
{
    const QByteArray data = namedShadowsDataFromFactoryDrawing(
        factoryShadowDrawing({{"Soft", 8}, {"Two texts", 3, true}, {"Hard", 0}}));
    const PlistValue entries = plistFromData(data);
    ASSERT_TRUE(entries.isArray());
    // Three groups give two entries: "Two texts" is skipped without stopping the reading, and
    // "Hard" moves up to index 1.
    ASSERT_EQ(entries.toArray().count(), 2);
    const PlistDictionary &soft = entries.toArray().at(0).toDictionary();
    EXPECT_EQ(soft.value(QString::fromLatin1(kNamedShadowNameKey)).toString(), "Soft");
    EXPECT_TRUE(namedShadowOfBlur(8)->shadowMatches(soft.value(QString::fromLatin1(kNamedShadowShadowKey)).toDictionary()));
    // The counter-check shows that the match really looks at the blur: 8 fits the stored entry and
    // 0 does not.
    EXPECT_FALSE(namedShadowOfBlur(0)->shadowMatches(soft.value(QString::fromLatin1(kNamedShadowShadowKey)).toDictionary()));
    EXPECT_EQ(entries.toArray().at(1).toDictionary().value(QString::fromLatin1(kNamedShadowNameKey)).toString(), "Hard");

    // When no group has the right shape the result is empty data, not an array without entries, so
    // callers see the same outcome as for bytes that are no drawing.
    EXPECT_TRUE(namedShadowsDataFromFactoryDrawing(factoryShadowDrawing({{"Only texts", 1, true}})).isEmpty());
    EXPECT_TRUE(namedShadowsDataFromFactoryDrawing("not a drawing").isEmpty());
}

TEST_F(NamedShadows, AMissingFileGetsTheShippedFactorySet)
{
    NamedShadowList list;
    list.readNamedShadows();
    EXPECT_GE(list.entries().count(), 10);
    EXPECT_TRUE(QFile::exists(namedShadowsFileName()));
    EXPECT_FALSE(list.currentArrowNames().isEmpty());
    ASSERT_TRUE(list.shadowAt(0));
    // Looking up the first shadow must give 0 even if a later entry were equal to it, so the first
    // match counts.
    EXPECT_EQ(list.indexOfShadowMatching(*list.shadowAt(0)), 0);
}

TEST_F(NamedShadows, AShortUserListSurvivesReadingAndRemoving)
{
    NamedShadowList list;
    // Starting from an empty array keeps the factory set out; without the file, reading would
    // bring it in and the exact name lists below would not hold.
    writeShadowsFile(plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
    list.readNamedShadows();
    EXPECT_TRUE(list.isEmpty());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(list.addShadowWithName(*namedShadowOfBlur(i), QStringLiteral("Mine %1").arg(i)));
    EXPECT_EQ(list.currentArrowNames(), (QStringList{"Mine 1", "Mine 2", "Mine 3"}));
    // Blur i is stored at index i - 1, so blur 2 is found at 1, and blur 7 was not added.
    EXPECT_EQ(list.indexOfShadowMatching(*namedShadowOfBlur(2)), 1);
    EXPECT_EQ(list.indexOfShadowMatching(*namedShadowOfBlur(7)), kNotFound);

    ASSERT_TRUE(list.removeShadowAt(0));
    // Two entries are left, so index 5 is out of range: the call returns false and changes
    // nothing.
    EXPECT_FALSE(list.removeShadowAt(5));
    NamedShadowList reread;
    reread.readNamedShadows();
    EXPECT_EQ(reread.currentArrowNames(), (QStringList{"Mine 2", "Mine 3"}));
    ASSERT_TRUE(reread.shadowAt(1));
    // After the removal the entries move down by one, so index 1 now holds "Mine 3" with blur 3,
    // and index 2 gives no shadow.
    EXPECT_EQ(reread.shadowAt(1)->shadowBlurRadius(), 3);
    EXPECT_FALSE(reread.shadowAt(2));
}

TEST_F(NamedShadows, AnUnreadableFileIsKeptBesideBeforeTheFactorySetReplacesIt)
{
    const QByteArray damaged = "<?xml version=\"1.0\"?><plist><array><dict>";
    writeShadowsFile(damaged);
    NamedShadowList list;
    list.readNamedShadows();
    EXPECT_FALSE(list.isEmpty());
    QFile kept(namedShadowsFileName() + kNamedShadowsCorruptSuffix);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // The damaged bytes now live in the copy alone; the list file itself has been replaced.
    EXPECT_NE(shadowsFileBytes(), damaged);

    // A property list that is no array is not the user's list either.
    writeShadowsFile(plistToData(PlistValue::string("text"), PlistFormat::Xml));
    list.readNamedShadows();
    EXPECT_FALSE(list.isEmpty());
}

TEST_F(NamedShadows, ThePopUpSelectsTheMatchAndRemoveBeepsWithoutOne)
{
    writeShadowsFile(plistToData(PlistValue(PlistArray()), PlistFormat::Xml));
    NamedShadowList list;
    list.readNamedShadows();
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(list.addShadowWithName(*namedShadowOfBlur(i), QStringLiteral("Mine %1").arg(i)));
    QComboBox combo;
    int beeps = 0;
    // The pop-up helper works on the combo box and list through pointers and counts beeps through
    // a reference. It is declared after all three, so it is destroyed before them.
    NamedShadowsPopup popup(&combo, &list, [&beeps] { ++beeps; });
    popup.buildNamedShadowsPopUp();
    // Select, separator, three names, separator, Save, Remove.
    ASSERT_EQ(combo.count(), 8);
    const auto enabled = [&combo](int item) {
        // Item state is not offered by QComboBox itself; the cast relies on its default model
        // being a QStandardItemModel.
        return qobject_cast<QStandardItemModel *>(combo.model())->item(item)->isEnabled();
    };

    popup.syncNamedShadowsPopupWithShadow(*namedShadowOfBlur(7));
    EXPECT_EQ(combo.currentText(), "Select");
    EXPECT_TRUE(enabled(popup.saveItem()));
    EXPECT_FALSE(enabled(popup.removeItem()));
    // The action is called directly although its item is disabled, so it has to handle the lack of
    // a match itself: false, one beep and an untouched list.
    EXPECT_FALSE(popup.removeNamedShadowAction());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(list.entries().count(), 3);

    popup.syncNamedShadowsPopupWithShadow(*namedShadowOfBlur(2));
    EXPECT_EQ(combo.currentText(), "Mine 2");
    EXPECT_FALSE(enabled(popup.saveItem()));
    EXPECT_TRUE(enabled(popup.removeItem()));
    // The action takes no shadow argument; it works on the entry that the sync call above
    // selected.
    EXPECT_TRUE(popup.removeNamedShadowAction());
    EXPECT_EQ(beeps, 1);
    NamedShadowList reread;
    reread.readNamedShadows();
    EXPECT_EQ(reread.currentArrowNames(), (QStringList{"Mine 1", "Mine 3"}));
    // The action also refreshes the menu: three names became two, so the 8 items drop to 7.
    EXPECT_EQ(combo.count(), 7);
}

} // namespace
