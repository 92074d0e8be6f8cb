// The services the widget test executables register the palette list with (WidgetsTestMain.cpp),
// before any test makes a palette, as the window program registers its own: the shared palettes
// are made with them. They do what the program's do until a test gives them a fake for its run
// (SharedPaletteFakes::Scope); a test that makes its own palette hands it its own services.
#pragma once

#include "ui/ControlTouches.h"
#include "ui/PaletteServices.h"
#include "ui/window/MainWindowTracker.h"

#include <chrono>
#include <utility>

namespace velloran::test {

struct SharedPaletteFakes {
    // Counts the shared palettes' beeps while set; the desktop's beep otherwise.
    int *beeps = nullptr;
    // Asks the shared palettes' questions while set; the message box otherwise.
    QuestionPresenter questions;
    // The tool palettes' clock of toolbar clicks while set; the steady clock otherwise.
    ToolPaletteClock toolbarClicks;
    // Shows the shared palettes' help pages while set; the bundle's page through the URL opener
    // otherwise.
    HelpPageHandler helpPages;

    // The fakes of one test, put back as they were when it ends.
    class Scope;

    [[nodiscard]] static SharedPaletteFakes &shared()
    {
        static SharedPaletteFakes fakes;
        return fakes;
    }

    // The services that answer through the fakes of the test that runs.
    [[nodiscard]] static CLVPanelServices services()
    {
        CLVPanelServices services;
        services.beep = [] {
            if (int *beeps = shared().beeps)
                ++*beeps;
            else
                beepThrough({});
        };
        services.questions = [](QWidget *window, const AlertQuestion &question, AlertAnswer answer) {
            askQuestionThrough(shared().questions, window, question, std::move(answer));
        };
        services.toolbarClicks = [] {
            return shared().toolbarClicks ? shared().toolbarClicks() : std::chrono::steady_clock::now();
        };
        services.helpPages = [](const QString &page) {
            return openHelpPage(shared().helpPages, page);
        };
        // The drawing windows the tests open, as the program's.
        services.mainWindows = &MainWindowTracker::shared();
        return services;
    }
};

class SharedPaletteFakes::Scope {
public:
    explicit Scope(SharedPaletteFakes fakes) : saved_(std::exchange(shared(), std::move(fakes))) {}
    ~Scope() { shared() = std::move(saved_); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    SharedPaletteFakes saved_;
};

} // namespace velloran::test
