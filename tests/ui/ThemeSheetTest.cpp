// The theme sheet: the edited theme named after what it equals, the name items enabled to
// match, sizes typed and held, reserved names refused with their alert, stored themes saved and
// removed in the themes file, and OK on "Tahoe" and on another theme against the stored state.
#include "application/CLVAppDelegate.h"
#include "application/CLVUserInterfaceTheme.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/preferences/CLVUIThemeController.h"
#include "ui/preferences/UIThemesFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Each test builds its own ThemeRig, which ties a settings domain, an app delegate and the sheet
// together and records the sheet's alerts, apply calls and beeps in lists and a counter. A test
// opens the sheet with runUIThemeSheet, calls its actions directly, then compares the edited theme
// with the delegate's theme, its app state entry and the themes file. The themes file path does
// not depend on the domain, so rigs share it; that is why it is deleted both when a rig is built
// and when it goes.
struct ThemeRig {
    explicit ThemeRig(const char *domain)
    {
        // The temporary UserDefaults serves only to find the path. Its file goes before the real
        // defaults are opened below, or a theme left by an earlier run would replace the factory
        // theme the tests start from.
        QFile::remove(UserDefaults(QString::fromLatin1(domain)).filePath());
        QFile::remove(uiThemesFileName());
        defaults = std::make_unique<UserDefaults>(QString::fromLatin1(domain));
        delegate = std::make_unique<CLVAppDelegate>(*defaults, scheduler);
        CLVUIThemeController::Services services;
        // Both texts are joined with a bar, so one startsWith can check the message and the
        // beginning of the informative text together.
        services.alert = [this](QWidget *, const QString &message, const QString &informative) {
            alerts.append(message + u'|' + informative);
        };
        services.themeApplied = [this](bool icons) { applied.append(icons); };
        services.beep = [this] { ++beeps; };
        sheet = std::make_unique<CLVUIThemeController>(*delegate, std::move(services));
    }
    ~ThemeRig() { QFile::remove(uiThemesFileName()); }
    [[nodiscard]] PlistValue storedTheme() const
    {
        return delegate->appStateObjectForKey(QString::fromLatin1(kUserInterfaceThemeStateKey));
    }
    // A file that reads as no themes gives an empty list here, just as an empty set of themes
    // would, so tests that care whether the file is there ask QFile::exists instead. A theme
    // without a name shows up as an empty string.
    [[nodiscard]] QStringList storedNames() const
    {
        QStringList names;
        for (const CLVUserInterfaceTheme &theme : userInterfaceThemes().value_or(std::vector<CLVUserInterfaceTheme>()))
            names.append(theme.themeName().value_or(QString()));
        return names;
    }
    // The order of these four matters: members are destroyed in reverse, so the sheet goes before
    // the delegate it was given, and the delegate before the defaults and the scheduler.
    test::FakeOneShotScheduler scheduler;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<CLVAppDelegate> delegate;
    std::unique_ptr<CLVUIThemeController> sheet;
    QStringList alerts;
    QList<bool> applied;
    int beeps = 0;
};

TEST(ThemeSheet, openingOnTahoeNamesItAndAChangedColourMakesItCustomUntilReset)
{
    ThemeRig rig("ThemeSheetNaming");
    CLVUIThemeController &sheet = *rig.sheet;
    sheet.runUIThemeSheet(nullptr);
    EXPECT_EQ(sheet.editedTheme().themeName(), QStringLiteral("Tahoe")) << "the factory current theme";
    EXPECT_EQ(sheet.themeNamePopUp->currentText(), QStringLiteral("Tahoe"));
    EXPECT_FALSE(sheet.nameItemEnabled(CLVUIThemeController::saveUITName()));
    EXPECT_TRUE(sheet.nameItemEnabled(CLVUIThemeController::removeUITName()));
    EXPECT_FALSE(sheet.nameItemEnabled(CLVUIThemeController::customUITName())) << "no custom theme held yet";
    EXPECT_FALSE(sheet.okButton->isEnabled()) << "the edited theme is the current one";
    EXPECT_EQ(sheet.colorPopUp->count(), 59 + 8) << "59 swatches and the separators of eight groups";

    sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::bigSurUserInterfaceTheme());
    EXPECT_EQ(sheet.editedTheme().themeName(), QStringLiteral("Big Sur"));
    EXPECT_FALSE(sheet.nameItemEnabled(CLVUIThemeController::removeUITName()));
    EXPECT_FALSE(sheet.resetColorButton->isEnabled());
    // The new colour makes the edited theme equal to no known one, so it takes the custom name. It
    // also becomes the held custom theme, which the reset below does not discard.
    sheet.themeColorWellAction(Color::srgb(0.2, 0.9, 0.1, 1));
    EXPECT_EQ(sheet.editedTheme().themeName(), CLVUIThemeController::customUITName());
    EXPECT_TRUE(sheet.nameItemEnabled(CLVUIThemeController::saveUITName()));
    EXPECT_TRUE(sheet.nameItemEnabled(CLVUIThemeController::customUITName()));
    EXPECT_TRUE(sheet.resetColorButton->isEnabled());
    ASSERT_TRUE(sheet.heldCustomTheme());
    // The colour was the only difference, so putting it back makes the theme equal Big Sur again
    // and the name follows.
    sheet.resetColorUIThemeAction();
    EXPECT_EQ(sheet.editedTheme().themeName(), QStringLiteral("Big Sur"));
    sheet.themeCustomAction();
    EXPECT_EQ(sheet.editedTheme().themeName(), CLVUIThemeController::customUITName()) << "the held custom theme comes back";
}

TEST(ThemeSheet, typedSizesAreHeldToTheirRanges)
{
    ThemeRig rig("ThemeSheetSizes");
    CLVUIThemeController &sheet = *rig.sheet;
    sheet.runUIThemeSheet(nullptr);
    // Text is typed as a percentage and stored as a factor: "200" would be 2.0 and is held to 1.5,
    // "20" would be 0.2 and is raised to 0.5, "2000" would be 20 and is held to 16. "-150" is
    // stored as 1.5, without its sign, and text that is no number as 0.
    struct Row {
        int size;
        const char *typed;
        double stored;
    };
    for (const Row &row : {Row{int(UserInterfaceSize::ToolButton), "200", 1.5}, Row{int(UserInterfaceSize::ToolButton), "20", 0.5},
                           Row{int(UserInterfaceSize::Handles), "2000", 16}, Row{int(UserInterfaceSize::Handles), "-150", 1.5},
                           Row{int(UserInterfaceSize::PageBreak), "x", 0}}) {
        SCOPED_TRACE(row.typed);
        // The typed text carries no size of its own; it goes to the size chosen here, so the
        // choice has to come first.
        sheet.chooseSizeIndex(row.size);
        sheet.editingHandleSizeAction(QString::fromLatin1(row.typed));
        // The comparison is exact, which works because these factors have exact binary forms; a
        // row expecting 0.7, say, might need a tolerance.
        EXPECT_EQ(sheet.editedTheme().uiSize(row.size), row.stored);
    }
    EXPECT_EQ(sheet.sizeField->text(), QStringLiteral("0%"));
}

TEST(ThemeSheet, reservedAndEmptyNamesAreRefusedAndAStoredThemeIsSavedAndRemoved)
{
    ThemeRig rig("ThemeSheetStored");
    CLVUIThemeController &sheet = *rig.sheet;
    sheet.runUIThemeSheet(nullptr);
    sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::bigSurUserInterfaceTheme());
    // Toggling the outline makes the theme differ from Big Sur, so there is a custom theme to
    // save, and one to fall back on after the removal at the end.
    sheet.editingHandleOutlineCheckboxAction();
    // A built-in theme's name, the label of the custom item and a name of blanks alone; the alerts
    // are checked below in this same order.
    for (const QString &name : {QStringLiteral("Big Sur"), CLVUIThemeController::customUITName(), QStringLiteral("  ")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(sheet.saveCurrentUIThemeWithName(name));
    }
    // Fatal on purpose, since the next lines index the list up to 2.
    ASSERT_EQ(rig.alerts.size(), 3);
    EXPECT_TRUE(rig.alerts[0].startsWith(QStringLiteral("Invalid Name|An invalid name was provided")));
    EXPECT_TRUE(rig.alerts[1].contains(QStringLiteral("Reserved name, save aborted  Save aborted, please retry.")));
    EXPECT_TRUE(rig.alerts[2].contains(QStringLiteral("No name provided")));
    EXPECT_FALSE(QFile::exists(uiThemesFileName())) << "nothing stored";

    ASSERT_TRUE(sheet.saveCurrentUIThemeWithName(QStringLiteral("Plain")));
    EXPECT_EQ(rig.storedNames(), QStringList{QStringLiteral("Plain")});
    EXPECT_GE(sheet.nameItem(QStringLiteral("Plain")), 0);
    EXPECT_EQ(sheet.editedTheme().themeName(), QStringLiteral("Plain")) << "named after the stored theme it equals";
    EXPECT_TRUE(sheet.nameItemEnabled(CLVUIThemeController::removeUITName()));

    // Remove acts on the edited theme, which is "Plain" since the save.
    sheet.removeThemeAction();
    EXPECT_FALSE(QFile::exists(uiThemesFileName())) << "removing the last theme deletes the file";
    EXPECT_EQ(sheet.nameItem(QStringLiteral("Plain")), -1);
    EXPECT_EQ(sheet.editedTheme().themeName(), CLVUIThemeController::customUITName()) << "the held custom theme";
}

TEST(ThemeSheet, aShortOrDamagedThemesFileIsNoStoredThemes)
{
    ThemeRig rig("ThemeSheetShortFile");
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(QFileInfo(uiThemesFileName()).path());
    // Fifteen bytes of empty markup, 200 bytes that are no property list, and 2,097,152 blanks.
    for (const QByteArray &bytes : {QByteArray("<plist></plist>"), QByteArray(200, 'x'), QByteArray(2 * 1024 * 1024, ' ')}) {
        QFile file(uiThemesFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the bytes; until then a reader going by the path could find the file
        // incomplete.
        file.close();
        EXPECT_FALSE(userInterfaceThemes());
    }
    // Remove on "Tahoe" writes the list back: a file that reads as no themes goes.
    rig.sheet->runUIThemeSheet(nullptr);
    rig.sheet->removeThemeAction();
    EXPECT_FALSE(QFile::exists(uiThemesFileName()));
    // No custom theme is held in this test, so the sheet lands on Big Sur rather than on a custom
    // theme as after removing "Plain".
    EXPECT_EQ(rig.sheet->editedTheme().themeName(), QStringLiteral("Big Sur"));
}

TEST(ThemeSheet, okOnTahoeClearsTheThemeAndItsEntryAndOnSierraStoresItByName)
{
    ThemeRig rig("ThemeSheetOk");
    CLVUIThemeController &sheet = *rig.sheet;
    sheet.runUIThemeSheet(nullptr);
    sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::sierraUserInterfaceTheme());
    EXPECT_TRUE(sheet.okButton->isEnabled());
    sheet.okUIThemeAction();
    EXPECT_EQ(rig.delegate->userInterfaceTheme()->themeName(), QStringLiteral("Sierra"));
    EXPECT_EQ(rig.delegate->userInterfaceTheme()->iconTheme(), int(UserInterfaceIconTheme::Color));
    // The stored entry spells the icon style as a word, while the theme in memory answers a
    // number.
    EXPECT_EQ(rig.storedTheme().toDictionary().value(QString::fromLatin1(kThemeIconThemeKey)).toString(), QStringLiteral("Color"));
    EXPECT_EQ(rig.storedNames(), QStringList{QStringLiteral("Sierra")});
    EXPECT_EQ(rig.applied, QList<bool>{true}) << "the icon style changed";

    // Without this, the file written for Sierra would still be there and the check that Tahoe
    // writes none could not pass. It also shows that the reopened sheet takes Sierra from
    // somewhere other than this file.
    QFile::remove(uiThemesFileName());
    sheet.runUIThemeSheet(nullptr);
    EXPECT_EQ(sheet.editedTheme().themeName(), QStringLiteral("Sierra"));
    sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::tahoeUserInterfaceTheme());
    sheet.okUIThemeAction();
    // This has to be checked before appUserInterfaceTheme is called below, because that call
    // installs Tahoe. The dereference after Cancel in turn relies on that call having been made.
    EXPECT_FALSE(rig.delegate->userInterfaceTheme()) << "the next request installs Tahoe again";
    EXPECT_TRUE(rig.storedTheme().isNone());
    EXPECT_FALSE(QFile::exists(uiThemesFileName())) << "no stored theme written";
    EXPECT_EQ(rig.delegate->appUserInterfaceTheme()->themeName(), QStringLiteral("Tahoe"));

    // Cancel applies nothing.
    sheet.runUIThemeSheet(nullptr);
    sheet.chooseBuiltInTheme(CLVUserInterfaceTheme::bigSurUserInterfaceTheme());
    sheet.cancelUIThemeAction();
    EXPECT_EQ(rig.delegate->userInterfaceTheme()->themeName(), QStringLiteral("Tahoe"));
    EXPECT_TRUE(rig.storedTheme().isNone());
}

} // namespace
} // namespace velloran
