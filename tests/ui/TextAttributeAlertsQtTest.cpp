// The program's presenter of the text commands' alerts: a font change that leaves characters
// unchanged reaches the user as a warning box, and a beep as the canvas's beep.
#include "ui/TextAttributeAlertsQt.h"

#include "canvas/context/CanvasBeep.h"
#include "text/TextServices.h"
#include "text/attributes/TextFontRangeEdits.h"
#include "text/layout/TextStorage.h"
#include "ui/ControlTouches.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(TextAttributeAlertsQt, aFontWarningAndABeepReachTheUser)
{
    std::vector<AlertQuestion> asked;
    int beeps = 0;
    const std::function<void()> previousBeeper = setCanvasBeeper([&beeps] { ++beeps; });
    {
        TextAttributeAlertsQt alerts([&asked](QWidget *, const AlertQuestion &question, AlertAnswer) { asked.push_back(question); });
        TextServices services;
        services.alerts = &alerts;
        // DejaVu Sans Mono has no glyph for the CJK character, so one character keeps its font.
        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
        TextStorage storage(AttributedText{QStringLiteral("a\u4E00b"), {{0, 3, attributes}}});
        setFontFamilyInRange(QStringLiteral("DejaVu Sans Mono"), 0, 3, storage, services);
        services.beep();
    }
    setCanvasBeeper(previousBeeper);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().style, AlertQuestion::Style::Warning);
    EXPECT_EQ(asked.front().message, QString::fromLatin1(kSomeCharactersUnchangedTitle));
    EXPECT_TRUE(asked.front().informativeText.contains(QStringLiteral("DejaVu Sans Mono")));
    EXPECT_EQ(asked.front().buttons.size(), 1);
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace velloran
