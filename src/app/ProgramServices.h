// The one place where each of the program's forms makes the services the libraries ask of it and
// hands them out, in one readable order: the window program (WindowProgramParts.h and the files
// beside it) and printing at launch (--print, ProgramPrint.cpp) here, the command-line converter
// (-C) and the thumbnailer in ProgramStart.h. main() parses the arguments, asks these files for
// the chosen program and runs it; tests build the same programs through the same functions.
//
// Every hook a library declares is accounted for: installed by a program (the hooks tables here),
// or a row of ProgramAccount.h's tables (built in with a test seam, still to come, a fact of the
// process, or still to be handed to its object).
#pragma once

#include "ProgramAccount.h"
#include "ProgramStart.h"

#include "application/CLVAPIKeychain.h"
#include "canvas/context/CanvasServices.h"
#include "formats/FormatServices.h"
#include "model/hosts/DocumentServices.h"
#include "ui/WindowServices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace velloran {

class AppDocumentWindows;
class CLVAppDelegate;
class MenuKeySets;
class RepeatCommand;

// The services the window program hands the objects it makes, one struct per library that reads
// them: its documents, its file formats, its canvases (with the text services they carry to the
// text they edit and show), and its windows and palettes.
struct WindowProgramServices {
    DocumentServices documents;
    FormatServices formats;
    CanvasServices canvas;
    WindowServices windows;
};

// The drawing windows with their palettes, menus and printing. Made after the QApplication, kept
// until the event loop has ended.
class CLVPreferencesPanel;

class WindowProgram {
public:
    // Changes the services the program made before it hands them to any object: a test puts its
    // own fakes (tests/support) in the members it watches.
    using ServicesEdit = std::function<void(WindowProgramServices &services)>;
    // The arguments name the drawings to open or print (--print) at launch. The automation token
    // is kept in the keychain given: the user's unless a test hands its own.
    explicit WindowProgram(const QStringList &arguments, const ServicesEdit &edit = {},
                           CLVAPIKeychain apiKeychain = CLVAPIKeychain());
    ~WindowProgram();
    WindowProgram(const WindowProgram &) = delete;
    WindowProgram &operator=(const WindowProgram &) = delete;

    // "Did finish launching" once the event loop runs, then the event loop; the exit status
    // (1 when a drawing given to print at launch did not print).
    [[nodiscard]] int run(QApplication &application);
    // The launch steps at once, without running the event loop (tests).
    void finishLaunching();

    [[nodiscard]] CLVAppDelegate &delegate();
    [[nodiscard]] AppDocumentWindows &windows();
    // The settings window (Velloran > Settings...); none before the menus are made.
    [[nodiscard]] CLVPreferencesPanel *settingsWindow();
    // The Repeat command of the main menu; none when the program runs without its menu resource.
    [[nodiscard]] RepeatCommand *repeatCommand();
    // The main menu's key sets; none when the program runs without its menu resource.
    [[nodiscard]] MenuKeySets *menuKeys();
    [[nodiscard]] const WindowProgramServices &services() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// "--print FILE...": the launch sequence prints each drawing without a window on its own printer
// (or into the file of a save job) and quits. Only the printing services are made: no drawing
// window, menu or palette.
class PrintProgram {
public:
    // The arguments name the drawings to print; they must name at least one existing file.
    explicit PrintProgram(const QStringList &arguments);
    ~PrintProgram();
    PrintProgram(const PrintProgram &) = delete;
    PrintProgram &operator=(const PrintProgram &) = delete;

    // Prints, then quits; 1 when a drawing did not print.
    [[nodiscard]] int run(QApplication &application);
    // What the drawings it prints are handed.
    [[nodiscard]] const DocumentServices &documentServices() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};


} // namespace velloran
