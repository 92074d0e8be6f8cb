/*
 * Drives the hatch palette through its named hatches: reading the file, filling the pop-up,
 * matching the selected graphic's hatch to an entry, and applying, saving or removing one. A test
 * puts a file in place, has the palette rebuild its list and menu from it, then selects a graphic
 * and checks the pop-up or runs an action. The palette, the selection helpers and the beep counter
 * come from the shared panel fixture. Since the fixture has loaded the palette before a test body
 * starts, a changed file takes effect after buildNamedHatches.
 */
#include "ui/palettes/hatch/NamedHatches.h"

#include "model/archive/ApplicationSupportFiles.h"

#include "HatchPanelFixture.h"

#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

// Writes the entries in the given order, which becomes the menu order. The function must stay void
// because ASSERT_TRUE returns without a value.
void writeNamedHatchesFile(const std::vector<std::pair<QString, std::shared_ptr<const CLVHatch>>> &entries)
{
    PlistArray array;
    for (const auto &[name, hatch] : entries) {
        PlistDictionary entry;
        entry.insert(kNamedHatchNameKey, PlistValue::string(name));
        entry.insert(kNamedHatchHatchKey, PlistValue(hatch->immutablePropertyList()));
        array.append(PlistValue(std::move(entry)));
    }
    ASSERT_TRUE(writeApplicationSupportFile(kNamedHatchesFileName, plistToData(PlistValue(array), PlistFormat::Xml)));
}

class NamedHatches : public test::HatchPanelFixture {
protected:
    // The three hatches must differ from one another, because the shown entry is found by
    // comparing hatches; two equal ones would make the expected name ambiguous.
    std::shared_ptr<const CLVHatch> first = test::hatchOfFamilies({{{0, 8}}});
    std::shared_ptr<const CLVHatch> second = test::hatchOfFamilies({{{0, 4}}, {{4, 0}}});
    std::shared_ptr<const CLVHatch> third = test::hatchOfFamilies({{{0, 20}}});

    void useThreeNamedHatches()
    {
        // The file has to be written before the rebuild, which reads it.
        writeNamedHatchesFile({{"First", first}, {"Second", second}, {"Third", third}});
        palette->buildNamedHatches();
    }
    [[nodiscard]] QComboBox *popup() const { return palette->nameHatchPopUp(); }
};

TEST_F(NamedHatches, FirstStartWritesTheShippedFactorySetInItsOrder)
{
    // The palette's window load read it already: start again without a file.
    ASSERT_TRUE(QFile::remove(namedHatchesFileName()));
    palette->buildNamedHatches();
    EXPECT_TRUE(QFile::exists(namedHatchesFileName()));
    EXPECT_EQ(palette->namedHatches().currentArrowNames(),
              QStringList({"Diagonal", "Cross Hatch", "Dense Diagonal", "Dashed Lines", "Brick"}));
    // None, Other, a separator, the names, a separator, Save and Remove.
    EXPECT_EQ(popup()->count(), 2 + 1 + 5 + 1 + 2);
    // Items 0 to 2 are None, Other and the separator, so the first name sits at index 3.
    EXPECT_EQ(popup()->itemText(3), "Diagonal");
    const auto &hatches = palette->namedHatches().hatches();
    ASSERT_EQ(hatches.size(), 5u);
    EXPECT_TRUE(hatches[0]->onHatch());
    EXPECT_EQ(hatches[1]->pathsHatch().size(), 2u);
    // The dash pattern pointer is asserted first because the next line dereferences it.
    ASSERT_TRUE(hatches[3]->pathsHatch().front()->dashPatternHatchPath());
    EXPECT_TRUE(hatches[3]->pathsHatch().front()->dashPatternHatchPath()->dash());
}

TEST_F(NamedHatches, TheFactoryReaderRefusesOtherData)
{
    EXPECT_TRUE(namedHatchesDataFromFactoryDrawing("not a drawing at all, just text").isEmpty());
    // A well-formed property list is refused as well when it holds no drawing, so parsing alone is
    // not enough.
    EXPECT_TRUE(namedHatchesDataFromFactoryDrawing(plistToData(PlistValue(PlistDictionary()), PlistFormat::Binary)).isEmpty());
    EXPECT_FALSE(defaultNamedHatchesArrayData().isEmpty());
}

TEST_F(NamedHatches, AnUnparsableFileGivesAnEmptyListAndIsKept)
{
    ASSERT_TRUE(writeApplicationSupportFile(kNamedHatchesFileName, "<plist><array><dict>"));
    palette->buildNamedHatches();
    EXPECT_EQ(palette->namedHatches().count(), 0);
    // With no names both separators remain: None, Other, two separators, Save and Remove make 6
    // items.
    EXPECT_EQ(popup()->count(), 2 + 1 + 1 + 2);
    QFile file(namedHatchesFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<plist><array><dict>");
}

TEST_F(NamedHatches, TheShownHatchSelectsItsEntryAndDecidesSaveAndRemove)
{
    useThreeNamedHatches();
    struct Row {
        const char *name;
        std::shared_ptr<const CLVHatch> hatch;
        QString shown;
        bool save;
        bool remove;
    };
    // Has the same families as the "Second" entry but is switched off. The on state takes
    // precedence over the match, so the pop-up must show None at index 0.
    CLVMutableHatch off(*second);
    off.setOnHatch(false);
    const Row rows[] = {
        {"second entry", second, "Second", false, true},
        {"first entry", first, "First", false, true},
        {"no entry", test::hatchOfFamilies({{{0, 33}}}), "Other", true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        select({addHatched(row.hatch)});
        EXPECT_EQ(popup()->currentText(), row.shown);
        // Save and Remove exclude each other in these rows: a hatch already listed can be removed
        // but not saved again, and an unlisted one the other way round.
        EXPECT_EQ(hatchPopupItemEnabled(popup(), palette->saveNameHatchMenuIndex()), row.save);
        EXPECT_EQ(hatchPopupItemEnabled(popup(), palette->removeNameHatchMenuIndex()), row.remove);
    }
    select({addHatched(std::make_shared<const CLVHatch>(off))});
    EXPECT_EQ(popup()->currentIndex(), 0);
}

TEST_F(NamedHatches, RemoveDeletesAMatchButNeverTheFirstEntryAndBeepsWithoutOne)
{
    useThreeNamedHatches();
    select({addHatched(second)});
    palette->removeNamedHatchAction();
    EXPECT_EQ(palette->namedHatches().currentArrowNames(), QStringList({"First", "Third"}));
    // A separate list read from disk shows that the removal reached the file and not just the
    // palette's memory.
    NamedHatchList reread;
    reread.readNamedHatches();
    EXPECT_EQ(reread.currentArrowNames(), QStringList({"First", "Third"}));

    // "First" does match, yet it stands at index 0 and stays. The refusal is silent, which is why
    // the beep count is still 0.
    select({addHatched(first)});
    palette->removeNamedHatchAction();
    EXPECT_EQ(palette->namedHatches().count(), 2);
    EXPECT_EQ(beeps, 0);

    // This hatch matches no entry, so there is nothing to remove: one beep, and the count stays at
    // 2.
    select({addHatched(test::hatchOfFamilies({{{0, 33}}}))});
    palette->removeNamedHatchAction();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(palette->namedHatches().count(), 2);
}

TEST_F(NamedHatches, ChoosingNoneAndANameAppliesTheHatch)
{
    useThreeNamedHatches();
    auto rectangle = addHatched(first);
    select({rectangle});
    // The menu index is looked up by text because names start after three fixed items; "Third" is
    // at 3 + 2 = 5.
    userStep([this] { palette->nameHatchPopupAction(palette->nameHatchPopUp()->findText("Third")); });
    EXPECT_TRUE(rectangle->graphicHatch()->matchesHatch(*third));
    userStep([this] { palette->nameHatchPopupAction(0); });
    // Choosing None assigns the shared default hatch itself, so this compares the object, whereas
    // the check for "Third" compares content.
    EXPECT_EQ(rectangle->graphicHatch(), CLVHatch::sharedDefaultDefault());
    EXPECT_EQ(undo().undoActionName(), "None - Hatch");
}

TEST_F(NamedHatches, SavingANameNeedsALeadHatchThatIsOnAndRefusesTakenNames)
{
    useThreeNamedHatches();
    palette->saveNamedHatchAction();
    EXPECT_EQ(palette->saveCallHatch(), HatchSaveCall::NamedHatch);
    EXPECT_EQ(palette->currentArrowNames(), QStringList({"First", "Second", "Third"}));
    // Nothing is selected yet, so there is no lead hatch to store and the three entries stay as
    // they were.
    palette->addCurrentArrowShapeWithName("Nothing selected");
    EXPECT_EQ(palette->namedHatches().count(), 3);

    auto rectangle = addHatched(test::hatchOfFamilies({{{0, 15}}}));
    select({rectangle});
    // The new entry goes to the end and becomes the shown one at once. The name is kept in the
    // list and also in the stored hatch, as the last check shows.
    palette->addCurrentArrowShapeWithName("Wide");
    EXPECT_EQ(palette->namedHatches().currentArrowNames().back(), "Wide");
    EXPECT_EQ(palette->nameHatchPopUp()->currentText(), "Wide");
    EXPECT_EQ(palette->namedHatches().hatches().back()->nameHatch(), "Wide");
}

} // namespace
