// What the text areas and the text commands ask of the program, as recording fakes that a test
// hands to the canvas (or the test view) that shows its text (TextServices in src/text): the
// alerts of the commands and the text palettes that follow the selection. services() gives them
// as one struct, with the settings for new text areas the test chose.
#pragma once

#include "platform/UserDefaults.h"
#include "text/TextServices.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/area/TextPalettesHost.h"
#include "text/attributes/NewTextStyle.h"
#include "text/attributes/TextAttributeAlerts.h"

#include <QFile>
#include <QStringList>

namespace velloran::test {

// Counts the beeps and keeps the titles of the warnings and the fonts announced.
class RecordingTextAlerts : public TextAttributeAlertPresenter {
public:
    void beep() override { ++beeps; }
    void presentWarning(const QString &title, const QString &) override { warnings << title; }
    void notifyChangeFont(const QFont &font) override { announcedFamilies << font.family(); }

    int beeps = 0;
    QStringList warnings;
    QStringList announcedFamilies;
};

// Shown or not as the test says; counts what it is asked to follow.
class RecordingTextPalettes : public TextPalettesHost {
public:
    [[nodiscard]] bool textPalettesVisible() const override { return visible; }
    void updateWithSelectedGraphics(std::span<const std::shared_ptr<CLVGraphic>> graphics) override
    {
        ++selectionUpdates;
        lastSelectionSize = graphics.size();
    }
    void selectionChangedTextView(CLVEditTextView &) override { ++textSelectionChanges; }

    bool visible = true;
    int selectionUpdates = 0;
    std::size_t lastSelectionSize = 0;
    int textSelectionChanges = 0;
};

// The style for new text over defaults of the test's own, which start with nothing stored: what
// a test hands to the canvases (TextServices::applicationTextStyle) and palettes
// (CLVPanelServices::applicationTextStyle) it makes, and reads back, or rereads from the file.
struct FakeApplicationTextStyle {
    explicit FakeApplicationTextStyle(const QString &domain = QStringLiteral("FakeApplicationTextStyle"))
        : defaults(firstRun(domain))
    {
    }
    static QString firstRun(const QString &domain)
    {
        QFile::remove(UserDefaults(domain).filePath());
        return domain;
    }

    UserDefaults defaults;
    ApplicationTextStyle textStyle{defaults};
};

struct FakeTextServices {
    RecordingTextAlerts alerts;
    RecordingTextPalettes palettes;
    NewTextAreaSettings newTextAreas;

    // Every fake in its slot; the fakes must outlive what is given the answer.
    [[nodiscard]] TextServices services()
    {
        TextServices services;
        services.alerts = &alerts;
        services.palettes = &palettes;
        services.newTextAreaSettings = [this] { return newTextAreas; };
        return services;
    }
};

} // namespace velloran::test
