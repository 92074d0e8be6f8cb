// The transfer rules as a stored value: the dictionary's twenty keys, reading over the current
// default, names that match nothing, and which rules carry properties only.
#include "model/graphic/CLVTransfer.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// Checks how CLVTransfer turns into a plist dictionary and back, and how its presets and scopes
// behave. Reading a dictionary and building a preset both draw on the current default, a single
// object that the tests reach by reference. A test that changes it therefore first creates a
// TransferDefaultGuard, so the change doesn't carry over into later tests. The rules under test
// are built either from a preset or from a dictionary holding just the keys of interest.
PlistValue transferText(const char *text)
{
    return PlistValue::string(QString::fromLatin1(text));
}

// Puts the current default back as it was when the test ends.
struct TransferDefaultGuard {
    // Copies the default by value, so the guard has to exist before the test's first change to it.
    TransferDefaultGuard() : saved(CLVTransfer::currentDefaultTransfer()) {}
    ~TransferDefaultGuard() { CLVTransfer::currentDefaultTransfer() = saved; }
    CLVTransfer saved;
};

TEST(TransferRules, writtenRulesReadBackWhateverTheCurrentDefault)
{
    TransferDefaultGuard guard;
    // Built and written before the default changes below, because the preset takes its options
    // from that default.
    CLVTransfer rules = CLVTransfer::noneTransfer();
    rules.setReferenceTransfer(TransferReference::Page);
    rules.setPositionTransfer(TransferPosition::BottomCenter);
    rules.setSizeTransfer(TransferSize::AsDrawn);
    rules.setFormatTransfer(TransferFormat::TIF);
    rules.setInteractionTransfer(TransferInteraction::Frozen);
    rules.setScope(TransferScope::Brush, true);
    rules.setScope(TransferScope::Dimension, true);
    const PlistDictionary written = rules.propertyListRepresentation();
    EXPECT_EQ(written.count(), 20);
    EXPECT_EQ(written.value(QStringLiteral("PositionTransfer")).toString(), QStringLiteral("Bottom Center"));
    EXPECT_EQ(written.value(QStringLiteral("GradientScoptTransfer")).toString(), QStringLiteral("NO"));
    EXPECT_FALSE(written.contains(QStringLiteral("GradientScopeTransfer"))) << "the gradient key is only ever misspelt";

    // A default that differs in every field must not leak into a full dictionary.
    CLVTransfer &current = CLVTransfer::currentDefaultTransfer();
    // With size, for instance, the default now says LargeDrawing and the dictionary "As Drawn"; a
    // reader that skipped the key would break the equality.
    current = CLVTransfer::factoryTransfer();
    current.setSizeTransfer(TransferSize::LargeDrawing);
    current.setUseInstructionsTransfer(false);
    EXPECT_EQ(CLVTransfer(written), rules);
}

TEST(TransferRules, missingKeysKeepTheCurrentDefaultAndUnknownNamesTheFamilysFirst)
{
    TransferDefaultGuard guard;
    CLVTransfer::currentDefaultTransfer().setSizeTransfer(TransferSize::LargeDrawing);
    PlistDictionary stored;
    // With just this key stored, the position comes from the dictionary and the size falls back to
    // the default set above.
    stored.insert(QStringLiteral("PositionTransfer"), transferText("Top Right"));
    EXPECT_EQ(CLVTransfer(stored).sizeTransfer(), TransferSize::LargeDrawing);
    EXPECT_EQ(CLVTransfer(stored).positionTransfer(), TransferPosition::TopRight);

    stored.insert(QStringLiteral("SizeTransfer"), transferText("Enormous"));
    stored.insert(QStringLiteral("InteractionTransfer"), transferText("edit"));
    // A key with an unknown name doesn't act like a missing key: the default's LargeDrawing is
    // ignored. The family's first is its lowest code, 7021, not the first name in the popup list,
    // which is Small Screen.
    EXPECT_EQ(CLVTransfer(stored).sizeTransfer(), TransferSize::MediumScreen);
    EXPECT_EQ(CLVTransfer(stored).interactionTransfer(), TransferInteraction::UniformScale) << "names match exactly";
    // A flag is on only for exactly "YES".
    stored.insert(QStringLiteral("GradientScoptTransfer"), transferText("yes"));
    // The correctly spelt key says YES and must have no effect, while the misspelt one that is
    // read holds a lower-case "yes".
    stored.insert(QStringLiteral("GradientScopeTransfer"), transferText("YES"));
    EXPECT_FALSE(CLVTransfer(stored).scope(TransferScope::Gradient));

    // The presets start from the current default's options.
    EXPECT_EQ(CLVTransfer::noneTransfer().sizeTransfer(), TransferSize::LargeDrawing);
    const CLVTransfer graphic = CLVTransfer::defaultGraphicTransfer();
    // Unlike noneTransfer, this preset sets its own size over the default's LargeDrawing.
    EXPECT_EQ(graphic.sizeTransfer(), TransferSize::MediumScreen);
    EXPECT_EQ(graphic.interactionTransfer(), TransferInteraction::Edit);
    EXPECT_TRUE(graphic.graphicScopeTransfer());
}

TEST(TransferRules, propertiesOnlyNeedsTheGraphicOffAndAScopeOtherThanTheHatch)
{
    struct Case {
        bool useInstructions;
        bool graphic;
        TransferScope scope;
        bool propertiesOnly;
    };
    // The last two rows each change one condition of the first row, the graphic scope or the use
    // of instructions, and either change alone turns the result off.
    const Case cases[] = {
        {true, false, TransferScope::FillColor, true},
        {true, false, TransferScope::Brush, true},
        {true, false, TransferScope::Dimension, true},
        {true, false, TransferScope::Hatch, false},
        {true, true, TransferScope::FillColor, false},
        {false, false, TransferScope::FillColor, false},
    };
    for (const Case &each : cases) {
        CLVTransfer rules = CLVTransfer::noneTransfer();
        rules.setUseInstructionsTransfer(each.useInstructions);
        rules.setScope(TransferScope::Graphic, each.graphic);
        rules.setScope(each.scope, true);
        EXPECT_EQ(rules.propertiesOnlyTransfer(), each.propertiesOnly) << int(each.scope) << " graphic " << each.graphic;
        EXPECT_EQ(rules.activeTransfer(), each.useInstructions);
    }
    EXPECT_FALSE(CLVTransfer::noneTransfer().propertiesOnlyTransfer()) << "no scope at all";
    EXPECT_TRUE(CLVTransfer::attributeTransfer(TransferScope::Pattern).scope(TransferScope::Gradient));
}

} // namespace
} // namespace velloran::test
