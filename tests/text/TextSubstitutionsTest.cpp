// What typed characters turn into while the substitution switches are on: the pure rules, and
// the field editor applying them as the typed key's own step.
#include "TextEditingFixtures.h"

#include "text/editing/TextSubstitutions.h"

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

constexpr TextSubstitutionSwitches kAllOn{true, true, true};

// The text after typing at the selection, with the switches given (none: typed as it is).
QString typedInto(const QString &text, CLVRange selection, QChar typed, const TextSubstitutionSwitches &switches)
{
    const std::optional<TextSubstitution> substitution = typedSubstitution(text, selection, typed, switches);
    if (!substitution)
        return QString(text).replace(selection.location, selection.length, QString(typed));
    return QString(text).replace(substitution->replaced.location, substitution->replaced.length, substitution->text);
}

TEST(TextSubstitutions, quotesDashesAndShortcutsFollowTheirSwitches)
{
    const struct {
        const char *before;
        CLVRange selection;
        char16_t typed;
        TextSubstitutionSwitches switches;
        const char *after;
    } rows[] = {
        // Quotes open at the start, after a space, a bracket or a dash, and close elsewhere.
        {"", {0, 0}, u'"', kAllOn, "\u201c"},
        {"say ", {4, 0}, u'"', kAllOn, "say \u201c"},
        {"say \u201chi", {7, 0}, u'"', kAllOn, "say \u201chi\u201d"},
        {"(", {1, 0}, u'\'', kAllOn, "(\u2018"},
        {"don", {3, 0}, u'\'', kAllOn, "don\u2019"},
        {"a\u2014", {2, 0}, u'"', kAllOn, "a\u2014\u201c"},
        // A quote replaces the selection as typing does.
        {"x word", {2, 4}, u'"', kAllOn, "x \u201c"},
        // Two hyphens make an em dash; a lone one stays.
        {"a-", {2, 0}, u'-', kAllOn, "a\u2014"},
        {"a ", {2, 0}, u'-', kAllOn, "a -"},
        // The shortcuts stand alone or stay as typed.
        {"(c", {2, 0}, u')', kAllOn, "\u00a9"},
        {"see (tm", {7, 0}, u')', kAllOn, "see \u2122"},
        {"x(r", {3, 0}, u')', kAllOn, "x(r)"},
        {"(r", {2, 0}, u')', TextSubstitutionSwitches{true, true, false}, "(r)"},
        // Each switch alone.
        {"a-", {2, 0}, u'-', TextSubstitutionSwitches{true, false, true}, "a--"},
        {"", {0, 0}, u'"', TextSubstitutionSwitches{false, true, true}, "\""},
        {"abc", {3, 0}, u'x', kAllOn, "abcx"},
        // A selection past the text is clipped, never read beyond it.
        {"ab", {1, 9}, u'"', kAllOn, "a\u201d"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.before);
        EXPECT_EQ(typedInto(QString::fromUtf8(row.before), row.selection, QChar(row.typed), row.switches),
                  QString::fromUtf8(row.after));
    }
    EXPECT_FALSE(typedSubstitution(QStringLiteral("ab"), {5, 0}, u'"', kAllOn)) << "a caret past the text";
}

TEST(TextSubstitutions, theFieldEditorSubstitutesAsTheSwitchesSayAtEachKey)
{
    EditingSessionFixture fixture(QString(), {{0, 0}, {300, 60}});
    TextSubstitutionSwitches switches;
    fixture.view.services.textSubstitutions = [&switches] { return switches; };
    fixture.area->startEditingAtPoint(std::nullopt, &fixture.view);
    fixture.type(QStringLiteral("\"a--b\" "));
    EXPECT_EQ(fixture.view.editor.string(), QStringLiteral("\"a--b\" ")) << "all off";

    switches = kAllOn;
    fixture.type(QStringLiteral("\"a--b\" (c)"));
    EXPECT_EQ(fixture.view.editor.string(), QString::fromUtf8("\"a--b\" \u201ca\u2014b\u201d \u00a9"));
    EXPECT_EQ(fixture.area->clvAttributedContents().text, fixture.view.editor.string());
    EXPECT_EQ(fixture.view.editor.selectedRange(), (CLVRange{14, 0}));
    // The substitution was the key's own step: undo takes back the symbol, not the word before.
    ASSERT_TRUE(fixture.document.undoManager().undo());
    EXPECT_EQ(fixture.view.editor.string(), QString::fromUtf8("\"a--b\" \u201ca\u2014b\u201d (c"));
}

} // namespace
} // namespace velloran::test
