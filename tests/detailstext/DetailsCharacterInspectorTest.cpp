// The character tab: positions clamp when typed and wrap when stepped, typed codes that are no
// character are refused, the heading item does nothing, the family pop-up lists the text's
// families first, the character pop-ups are refilled only for another family, and a family
// change undoes and redoes by swapping the whole text.
#include "detailstext/DetailsTextFixture.h"

#include "model/hosts/DocumentApplicationHost.h"
#include "ui/details/text/DetailsCharacterInspector.h"
#include "ui/details/text/DetailsCharacterPopups.h"

#include <QFontDatabase>
#include <QStandardItemModel>

namespace velloran::test {
namespace {

// Checks the character tab in both directions: tests set a text's inspecting index, sync the
// drawer and read the controls, or work the controls and read the text. The index in the model
// counts from zero, while the position field and the stepper count from one. The fixture's tests
// start with "abc" selected and the character tab in front. The serif font is loaded from a fixed
// path so that a text can mix two families, and tests that need it stop if it is missing. The last
// test replaces the application host to follow the remembered tab.
constexpr char kDejaVuSerifFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Loads the font once per process and keeps the family name in a static. A file that can't be
// loaded gives an empty string, which callers must test for.
QString dejaVuSerifFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kDejaVuSerifFile));
        // A failed load returns -1, which must not be used to ask for families.
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

struct CharacterInspector : ::testing::Test, DetailsTextFixture {
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // substitute font.
        ASSERT_FALSE(dejaVuSansFamily().isEmpty());
        text = addText(QStringLiteral("abc"), {{100, 100}, {100, 40}});
        select({text});
        showTextTab("charTextTab");
    }
    [[nodiscard]] QSpinBox &stepper() const
    {
        return *drawer().detailsTabView()->findChild<QSpinBox *>(QStringLiteral("textCharStepper"));
    }
    // The call is qualified because the member named text hides the base fixture's method of that
    // name.
    [[nodiscard]] QString code() const { return this->DetailsTextFixture::text("textCharCodeTextField"); }
    [[nodiscard]] QString position() const { return this->DetailsTextFixture::text("textCharIndexTextField"); }
    std::shared_ptr<CLVTextArea> text;
};

TEST_F(CharacterInspector, anIndexBeyondTheTextShowsTheLastCharacter)
{
    // Index 7 lies past the three characters; the controls show the last one, c, at position 3.
    text->setInspectingCharIndex(7);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(position(), QStringLiteral("3"));
    EXPECT_EQ(code(), QStringLiteral("0x0063"));
    EXPECT_EQ(stepper().value(), 3);
    // The range goes on past position 3, which leaves room for the step up that wraps to the
    // start.
    EXPECT_EQ(stepper().maximum(), 5);
}

TEST_F(CharacterInspector, typedPositionsClampAndTheStepperWraps)
{
    text->setInspectingCharIndex(2);
    drawer().syncGDetailsDrawer();
    // From the last character a step up goes to index 0, and a step down from there returns to 2.
    stepper().stepBy(1);
    EXPECT_EQ(text->inspectingCharIndex(), 0);
    EXPECT_EQ(code(), QStringLiteral("0x0061"));
    stepper().stepBy(-1);
    EXPECT_EQ(text->inspectingCharIndex(), 2);
    const struct {
        const char *typed;
        // Typed positions count from one: "2" means index 1. "9" is cut to the last index, 2,
        // while "0" and "-4" both end at 0; unlike steps, none of them wraps.
        Index index;
    } rows[] = {{"2", 1}, {"9", 2}, {"0", 0}, {"-4", 0}, {"3", 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        type("textCharIndexTextField", QString::fromLatin1(row.typed));
        EXPECT_EQ(text->inspectingCharIndex(), row.index);
        // The field is rewritten with the position reached, so "9" then reads 3.
        EXPECT_EQ(position(), QString::number(row.index + 1));
        document->undoManager().closeEventGroup();
    }
    // Undo steps back as a typed value: from 3 to the 1 before it.
    EXPECT_EQ(lastStep(), QStringLiteral("Change Character Inspecting Range"));
    undo();
    EXPECT_EQ(text->inspectingCharIndex(), 0);
}

TEST_F(CharacterInspector, aTypedCodeReplacesTheCharacterAndNoCharacterIsRefused)
{
    text->setInspectingCharIndex(2);
    drawer().syncGDetailsDrawer();
    // Starts with an empty undo stack, so anything left to undo must come from an entry that
    // should have been refused.
    document->undoManager().removeAllActions();
    // In turn: a surrogate, the first number past the last Unicode code point, text that is no hex
    // number, the null character, and a number with a stray letter at its end.
    for (const char *refused : {"0xD800", "0x110000", "zz", "0x0", "12g"}) {
        SCOPED_TRACE(refused);
        type("textCharCodeTextField", QString::fromLatin1(refused));
        EXPECT_EQ(text->clvContents(), QStringLiteral("abc"));
        EXPECT_EQ(code(), QStringLiteral("0x0063"));
        EXPECT_FALSE(canUndo());
    }
    type("textCharCodeTextField", QStringLiteral("0x0064"));
    EXPECT_EQ(text->clvContents(), QStringLiteral("abd"));
    EXPECT_EQ(code(), QStringLiteral("0x0064"));
    undo();
    EXPECT_EQ(text->clvContents(), QStringLiteral("abc"));
    // A character beyond the basic plane stands in the text as one character.
    type("textCharCodeTextField", QStringLiteral("1F600"));
    EXPECT_EQ(text->clvContents(), QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600", 1));
}

TEST_F(CharacterInspector, thePopupsChooseCharactersButNotTheirHeading)
{
    text->setInspectingCharIndex(1);
    drawer().syncGDetailsDrawer();
    QComboBox &letters = *popup("textBaseCharactersPopUpButton");
    ASSERT_GT(letters.count(), 26);
    // The heading carries a value just past the 16-bit range, so it can't be mistaken for a
    // letter's code.
    EXPECT_EQ(letters.itemData(0, Qt::UserRole).toInt(), 0x10000);
    EXPECT_EQ(letters.currentData(Qt::UserRole).toInt(), int('b'));
    document->undoManager().removeAllActions();
    // Sends the choice without moving the current item; neither the text nor the undo stack may
    // change.
    letters.activated(0);
    EXPECT_EQ(text->clvContents(), QStringLiteral("abc"));
    EXPECT_FALSE(canUndo());
    letters.activated(letters.findData(int('Z'), Qt::UserRole));
    EXPECT_EQ(text->clvContents(), QStringLiteral("aZc"));
    EXPECT_EQ(letters.currentData(Qt::UserRole).toInt(), int('Z'));
    // Every control pop-up item is a control character of the family's font.
    QComboBox &controls = *popup("textControlCharactersPopUpButton");
    // Starts at 1 because row 0 is the heading, whose value is no character.
    for (int row = 1; row < controls.count(); ++row)
        EXPECT_EQ(QChar::category(char32_t(controls.itemData(row, Qt::UserRole).toInt())), QChar::Other_Control) << row;
}

TEST_F(CharacterInspector, theCharacterPopupsAreRefilledOnlyForAnotherFamily)
{
    ASSERT_FALSE(dejaVuSerifFamily().isEmpty());
    const auto mixed = addText(QStringLiteral("xy"), {{100, 300}, {100, 40}});
    auto serif = std::make_shared<TextRunAttributes>();
    serif->font = QFont(dejaVuSerifFamily(), 12);
    auto sans = std::make_shared<TextRunAttributes>();
    sans->font = dejaVuSans(12);
    // One run for each letter: x in the sans font, y in the serif one, so the inspected index
    // decides the family.
    mixed->setCLVContents({QStringLiteral("xy"), {TextRun{0, 1, sans}, TextRun{1, 1, serif}}});
    QComboBox &letters = *popup("textBaseCharactersPopUpButton");
    // The model's address serves as the sign of a refill: it stays the same while the family does
    // and differs once another family's characters are shown.
    const QAbstractItemModel *sansModel = letters.model();
    text->setInspectingCharIndex(0);
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(letters.model(), sansModel);
    EXPECT_EQ(letters.currentData(Qt::UserRole).toInt(), int('a'));
    select({mixed});
    mixed->setInspectingCharIndex(1);
    drawer().syncGDetailsDrawer();
    EXPECT_NE(letters.model(), sansModel);
    EXPECT_EQ(letters.currentData(Qt::UserRole).toInt(), int('y'));
    // The family pop-up: the text's two families first, sorted, the character's selected.
    QComboBox &families = *popup("textCharFontFamilyPopUpButton");
    ASSERT_GE(families.count(), 2);
    EXPECT_EQ(families.itemText(0), dejaVuSansFamily());
    EXPECT_EQ(families.itemText(1), dejaVuSerifFamily());
    EXPECT_EQ(families.currentText(), dejaVuSerifFamily());
}

TEST_F(CharacterInspector, theFamilyPopupPutsTheTextsFamiliesFirst)
{
    // Times is in the text twice but listed once, and it is left out of the second group.
    // Helvetica is listed although the available families lack it. Both groups are sorted, with
    // two spacers between them.
    const QStringList titles = characterFamilyTitles({QStringLiteral("Times"), QStringLiteral("Monaco"), QStringLiteral("Avenir")},
                                                     {QStringLiteral("Times"), QStringLiteral("Helvetica"), QStringLiteral("Times")});
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Helvetica"), QStringLiteral("Times"), QStringLiteral("- - - - - -"),
                                   QStringLiteral("      "), QStringLiteral("Avenir"), QStringLiteral("Monaco")}));
    // Only the text's families: no spacers.
    EXPECT_EQ(characterFamilyTitles({QStringLiteral("B")}, {QStringLiteral("B"), QStringLiteral("A")}),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The spacers can be seen but not chosen.
    QStandardItemModel model;
    fillCharacterFamilyModel(model, titles);
    EXPECT_TRUE(model.item(1)->isEnabled());
    EXPECT_FALSE(model.item(2)->isEnabled());
    EXPECT_FALSE(model.item(3)->isEnabled());
}

TEST_F(CharacterInspector, aFamilyChangeUndoesAndRedoesThroughTheWholeText)
{
    ASSERT_FALSE(dejaVuSerifFamily().isEmpty());
    text->setInspectingCharIndex(1);
    drawer().syncGDetailsDrawer();
    // Finds the run whose half-open range covers the index. A position covered by no run with a
    // font gives an empty string, which matches neither family.
    const auto familyAt = [this](Index index) {
        for (const TextRun &run : text->clvAttributedContents().runs)
            if (index >= run.location && index < run.location + run.length && run.attributes->font)
                return run.attributes->font->family();
        return QString();
    };
    textCharFontFamilyPopupAction(drawer(), dejaVuSerifFamily());
    EXPECT_EQ(familyAt(1), dejaVuSerifFamily());
    EXPECT_EQ(lastStep(), QStringLiteral("Change Character Font"));
    undo();
    EXPECT_EQ(familyAt(1), dejaVuSansFamily());
    EXPECT_EQ(text->clvContents(), QStringLiteral("abc"));
    // The second round shows that each swap leaves behind what the opposite one needs.
    redo();
    EXPECT_EQ(familyAt(1), dejaVuSerifFamily());
    undo();
    EXPECT_EQ(familyAt(1), dejaVuSansFamily());
}

TEST_F(CharacterInspector, anEmptyTextDisablesTheTab)
{
    const auto empty = addText(QString(), {{100, 300}, {100, 40}});
    select({empty});
    for (const char *name : {"textCharIndexTextField", "textCharCodeTextField"})
        EXPECT_FALSE(field(name)->isEnabled()) << name;
    EXPECT_FALSE(stepper().isEnabled());
    for (const char *name : {"textBaseCharactersPopUpButton", "textExtCharactersPopUpButton",
                             "textControlCharactersPopUpButton", "textCharFontFamilyPopUpButton"}) {
        QComboBox &shown = *popup(name);
        EXPECT_FALSE(shown.isEnabled()) << name;
        // Qt shows the placeholder text only while no item is current, hence the index of -1.
        EXPECT_EQ(shown.currentIndex(), -1) << name;
        EXPECT_EQ(shown.placeholderText(), QStringLiteral("- - - - - -")) << name;
    }
}

// The drawer opens the text page on the tab the user chose last, and a choice is kept.
struct RememberedTextTab final : DocumentApplicationHost {
    std::optional<QString> textInitialGDetailsTab() const override { return tab; }
    void setTextInitialGDetailsTab(const QString &identifier) override { tab = identifier; }
    // Starts on the character tab, which the page must pick up when it opens.
    std::optional<QString> tab = QStringLiteral("charTextTab");
};

TEST(TextPageTabs, theTextPageOpensOnTheRememberedTabAndKeepsTheChoice)
{
    // Declared outside the block so that it outlives the fixture, which keeps its address.
    RememberedTextTab remembered;
    {
        // Gets its host before a text is selected, since the selection is what brings up the text
        // page and the remembered tab.
        DetailsTextFixture fixture;
        // The window's drawing has an application that remembers the tab.
        fixture.documentServices.application = &remembered;
        const auto text = fixture.addText(QStringLiteral("abc"), {{100, 100}, {100, 40}});
        fixture.select({text});
        EXPECT_EQ(fixture.textTabs().currentWidget()->objectName(), QStringLiteral("charTextTab"));
        EXPECT_EQ(fixture.text("textCharCodeTextField"), QStringLiteral("0x0061"));
        // Switching tabs must write the new identifier back to the host.
        fixture.showTextTab("sizeTextTab");
        EXPECT_EQ(remembered.tab, QStringLiteral("sizeTextTab"));
    }
}

} // namespace
} // namespace velloran::test
