// The whole-program test's tables (tests/app/ProgramServicesTest.cpp): each program's structs of
// services member by member, and the process-wide setters that are facts of the process. Kept
// apart from the programs' recipes, which they account for.
#include "ProgramAccount.h"

#include "canvas/context/CanvasServices.h"
#include "formats/FormatServices.h"
#include "model/hosts/DocumentServices.h"
#include "ui/WindowServices.h"

namespace velloran {

// The answers are worked out at the call and do not follow the struct afterwards. In the window
// program that matters for graphicInspector: it is set in the constructor of WindowProgram::Parts,
// after makeServices() and the edit of the services, so slots taken between those steps miss that
// assignment. Nothing here calls a service or looks into one; a row says only that something was
// handed over.
std::vector<ServiceSlot> documentServiceSlots(const DocumentServices &services)
{
    // The test follows the kind of member. A pointer is compared with null; a callable is wrapped
    // in bool(), because the conversion of std::function to bool is explicit and a braced row
    // would not make it unasked. commandLine is a plain switch and stands for itself, so false
    // reads as not filled. A held struct gets one row for each hook: with
    // groupDrawing.highlightersOn set and groupDrawing.separateShadowFromBezier empty, the rows
    // read true and false, where a single row for groupDrawing would hide the gap.
    return {
        {"application", services.application != nullptr},
        {"loads", services.loads != nullptr},
        {"openDocuments", bool(services.openDocuments)},
        {"commandLine", services.commandLine},
        {"settingsDefaults", services.settingsDefaults != nullptr},
        {"foreignReads", bool(services.foreignReads)},
        {"dimensionGraphicMaker", services.dimensionGraphicMaker != nullptr},
        {"printers", services.printers != nullptr},
        {"printRunner", services.printRunner != nullptr},
        {"positionTexts", bool(services.positionTexts)},
        {"groupEditOfDocument", services.groupEditOfDocument != nullptr},
        {"groupDrawing.highlightersOn", bool(services.groupDrawing.highlightersOn)},
        {"groupDrawing.separateShadowFromBezier", bool(services.groupDrawing.separateShadowFromBezier)},
        {"imageTiling.nextImageTileGroup", bool(services.imageTiling.nextImageTileGroup)},
        {"imageTiling.imageFromTileGroup", bool(services.imageTiling.imageFromTileGroup)},
        {"joinDrawers.arrows", bool(services.joinDrawers.arrows)},
        {"joinDrawers.annotations", bool(services.joinDrawers.annotations)},
        {"theme", !services.theme.isFactory()},
        {"interfaceStatics", services.interfaceStatics != nullptr},
        {"arrows", services.arrows != nullptr},
        {"textStyleLoaders.loadWithAttributes", bool(services.textStyleLoaders.loadWithAttributes)},
        {"textStyleLoaders.loadWithAttributedString", bool(services.textStyleLoaders.loadWithAttributedString)},
        {"shapeSettings", services.shapeSettings != nullptr},
        {"stellateSides", services.stellateSides != nullptr},
        {"vectorContentImporter", services.vectorContentImporter != nullptr},
        {"hatchFailureLabelFont", services.hatchFailureLabelFont != nullptr},
        {"pdfPageFailures", bool(services.pdfPageFailures)},
        {"fontMapSync", services.fontMapSync != nullptr},
        {"fontMapAlerts", services.fontMapAlerts != nullptr},
        {"txtBubbleDefaults", bool(services.txtBubbleDefaults)},
        {"clock", bool(services.clock)},
        {"typingWatches", bool(services.typingWatches)},
        {"tags.clock", bool(services.tags.clock)},
        {"tags.source", bool(services.tags.source)},
        {"graphicInspector", services.graphicInspector != nullptr},
        {"blendPalette", services.blendPalette != nullptr},
    };
}

// Presence is all that is told, not what a hook would give. The window program's dxfFonts returns
// a DXFFontServices whose second value is std::nullopt, and its row is still true, because the
// function is there and is not called to find out.
std::vector<ServiceSlot> formatServiceSlots(const FormatServices &services)
{
    // recordExportOptions and applicationExportOptions have separate rows although both concern
    // the application's export options: one is a function that stores them, the other a pointer to
    // the object that holds them. Either can be set without the other, so a program that fills
    // just the pointer reads false, then true.
    return {
        {"beep", bool(services.beep)},
        {"recordExportOptions", bool(services.recordExportOptions)},
        {"applicationExportOptions", services.applicationExportOptions != nullptr},
        {"dxfFonts", bool(services.dxfFonts)},
    };
}

// The window program fills this struct in several steps: makeCanvasServices() first, then
// makeServices() assigns the whole text member, then followTheTheme() sets the theme. Slots taken
// from the result of makeCanvasServices() alone would therefore miss what the later steps add.
// selectionTransforms comes later still, in the constructor of the parts, and only when an edit of
// the services has not already given one.
std::vector<ServiceSlot> canvasServiceSlots(const CanvasServices &services)
{
    // The name and the test of a row are written by hand side by side, and the compiler does not
    // compare them: a row copied for a new member needs both halves changed, or it reports another
    // member's state under the new name. The text rows look into the TextServices held by value.
    // text.spellChecker is a plain pointer taken with get() from the program's holder, so its row
    // is false when that holder is empty, even though the assignment was made.
    return {
        {"attributeDrops", services.attributeDrops != nullptr},
        {"transferProperties", services.transferProperties != nullptr},
        {"arrangeTools", services.arrangeTools != nullptr},
        {"pdfPlacement", services.pdfPlacement != nullptr},
        {"pointerOverDropPalette", bool(services.pointerOverDropPalette)},
        {"libraryPlacement", services.libraryPlacement != nullptr},
        {"gradientAdjuster", services.gradientAdjuster != nullptr},
        {"blendGroups", services.blendGroups != nullptr},
        {"lastConversion", services.lastConversion != nullptr},
        {"selectionTransforms", services.selectionTransforms != nullptr},
        {"snapFactory", services.snapFactory != nullptr},
        {"cursorSettings", services.cursorSettings != nullptr},
        {"theme", !services.theme.isFactory()},
        {"menuHeldOff", bool(services.menuHeldOff)},
        {"links", bool(services.links)},
        {"text.alerts", services.text.alerts != nullptr},
        {"text.palettes", services.text.palettes != nullptr},
        {"text.newTextAreaSettings", bool(services.text.newTextAreaSettings)},
        {"text.spellChecker", services.text.spellChecker != nullptr},
        {"text.checkSpellingAsYouType", bool(services.text.checkSpellingAsYouType)},
        {"text.correctSpellingAutomatically", bool(services.text.correctSpellingAutomatically)},
        {"text.textSubstitutions", bool(services.text.textSubstitutions)},
        {"text.applicationTextStyle", services.text.applicationTextStyle != nullptr},
        {"text.insertionPointColor", bool(services.text.insertionPointColor)},
        {"text.overflowTintColor", bool(services.text.overflowTintColor)},
    };
}

// The palettes' services are held inside the window's and get their rows here under the prefix
// "palettes.". Some members occur at both levels, such as mainMenu and theme, and each has its own
// row because each is assigned on its own: followTheTheme() sets windows.theme and
// windows.palettes.theme in two statements, and leaving one out would show as one false row beside
// a true one.
std::vector<ServiceSlot> windowServiceSlots(const WindowServices &services)
{
    // palettes.fontMapWindow is asked with expired(), as the struct does not keep the host alive:
    // its row turns false again once the host has gone, although the member was assigned. mainMenu
    // is the opposite case. Its function stays set after the menu has gone and then may return
    // null, so the row remains true. windowMade is set only if the main menu exists when
    // makeWindowServices() runs; without one its row is false. A theme has no null state, so
    // isFactory() stands for not handed over.
    return {
        {"windowMade", bool(services.windowMade)},
        {"mainMenu", bool(services.mainMenu)},
        {"canvasMenuPresenters", bool(services.canvasMenuPresenters)},
        {"toolbarMenus", services.toolbarMenus != nullptr},
        {"pickPalettes", services.pickPalettes != nullptr},
        {"toolbarHoldClock", services.toolbarHoldClock != nullptr},
        {"toolbarGradients", bool(services.toolbarGradients)},
        {"toolbarColorList", services.toolbarColorList != nullptr},
        {"toolbarTargets", bool(services.toolbarTargets)},
        {"layerQuestions", bool(services.layerQuestions)},
        {"palettes.questions", bool(services.palettes.questions)},
        {"palettes.drags", bool(services.palettes.drags)},
        {"palettes.beep", bool(services.palettes.beep)},
        {"palettes.toolbarClicks", bool(services.palettes.toolbarClicks)},
        {"palettes.mainWindows", services.palettes.mainWindows != nullptr},
        {"palettes.sendUpTheChain", bool(services.palettes.sendUpTheChain)},
        {"palettes.mainMenu", bool(services.palettes.mainMenu)},
        {"palettes.helpPages", bool(services.palettes.helpPages)},
        {"palettes.fontMapWindow", !services.palettes.fontMapWindow.expired()},
        {"palettes.applicationTextStyle", services.palettes.applicationTextStyle != nullptr},
        {"palettes.libraryAcceptsPropertyDrag", bool(services.palettes.libraryAcceptsPropertyDrag)},
        {"palettes.userToolPalettes", services.palettes.userToolPalettes != nullptr},
        {"palettes.libraryToolPalettes", services.palettes.libraryToolPalettes != nullptr},
        {"palettes.toolButtonMetrics", bool(services.palettes.toolButtonMetrics)},
        {"palettes.lastBrushesFile", bool(services.palettes.lastBrushesFile)},
        {"palettes.rememberBrushesFile", bool(services.palettes.rememberBrushesFile)},
        {"palettes.inspectedDashes", services.palettes.inspectedDashes != nullptr},
        {"palettes.theme", !services.palettes.theme.isFactory()},
        {"theme", !services.theme.isFactory()},
        {"textFormSettings", services.textFormSettings != nullptr},
        {"dupArrayApplication", services.dupArrayApplication != nullptr},
        {"touchBarStylePalette", services.touchBarStylePalette != nullptr},
        {"touchBarApplication", services.touchBarApplication != nullptr},
    };
}

// What is truly a fact of the process rather than of a document, a window or an operation, one
// row per process-wide setter, with why. Everything else a library asks of the program goes into
// the struct of services of the object that reads it.
const std::vector<ProcessFact> &processFacts()
{
    // Built once, on the first call, which the language makes safe when threads race for it. The
    // setter comes first and the reason second; both are const char pointers, so a swapped pair
    // would still compile. A setter is named without its class, which the reason gives where the
    // name alone says little, as for "install". One row may stand for a family: "setUserDefault"
    // covers the setters named setUserDefault<Kind>, and its reason lists the kinds, so a new kind
    // belongs in that text.
    static const std::vector<ProcessFact> rows{
        {"setLocalizationEnabled", "one language per process: the texts of every window are translated or none is"},
        {"setLocalizationBundle", "one set of translations per process, read by every text of every window, drawing and error, on the loading threads too"},
        {"setUsesMetricSystem", "the measurement system of the process's locale, which every new drawing, printer paper and scale starts from"},
        {"setLocaleSeparators", "the number separators of the process's locale, read by every number field and text"},
        {"setDefaultMiterLimit", "the miter limit every new path value starts with, as the path class of the platform keeps one"},
        {"setDefaultRGBColorSpace", "the colour space the program's colours are made in, chosen at start-up before any default is made"},
        {"setBMPImageReader", "part of the registry of graphic classes, filled once at start-up before any drawing is read"},
        {"setSharedPDFImageBuilder", "part of the registry of graphic classes, filled once at start-up before any drawing is read"},
        {"setUnknownGraphicClass", "part of the registry of graphic classes: the class that keeps a kind no reader knows"},
        {"setAnnotationLayoutFactory", "part of the registry of graphic classes: the text system that lays every path's annotation out, installed with the text classes"},
        {"setAnnotationSelectionSource", "one annotation palette per process, whose text selection the text commands on any drawing's annotations follow"},
        {"setUserDefault", "the user's stored defaults for new graphics, layers and drawings (setUserDefault<Kind>: the arrow, cross-over, dashes, gradient, style, pattern, shadow, hatch, brush, grid reference, annotation, pages, print settings and scale), one per user like the defaults file they are kept in"},
        {"setGraphicTagCounts", "graphic tags are unique across every drawing of the process and its sessions, and the graphics created are counted over all of them: both are kept in the application states and restored together"},
        {"setGraphicTagCounterObserver", "graphic tags are unique across every drawing of the process and its sessions (kept in the application states)"},
        {"setCopiedTextFont", "Copy Font keeps one font for every drawing, as the clipboard keeps one content"},
        {"setTransferLibraryTargets", "one transfer palette per process (both its forms are shared palettes), which follows the program's open library palettes"},
        {"setColorCatalog", "catalog colours name the colour lists of the run (the user's saved lists, the lists registered and the built-in ones made this run), installed as the catalog at the program's start and resolved while any drawing of any thread is decoded"},
        {"setSharedDefaultConnectorSpec", "the user's stored default for new connectors, one per user like the defaults file it is kept in"},
        {"setSystemAccentColor", "the desktop's accent colour, one per session, which every window's themed icons, attribute bar and text editing follow"},
        {"setUserToolIconLookup", "one set of tool palettes per process, whose icons every user tool shows, of the tool sets and the quick keys alike"},
        {"install", "CLVPaletteMonitor::install: one palette monitor per process, which the shared palettes, made once for the process, tell of their opening and closing"},
        {"installBrushArchiveReading", "part of the registry of graphic classes: the reading of the brushes stored in drawings, installed with the model's kinds before any drawing is read"},
        {"registerDocReaderFactory", "the readers of other formats by file type: one registry per process, filled at start-up before any file is opened"},
        {"registerSvgDocReaders", "the readers of other formats by file type (the SVG readers and the settings they read with), filled at start-up before any file is opened"},
        {"registerExistingPalettes", "the registry of the shared palettes, one per process, filled before any palette is made"},
        {"registerPalette", "the registry of the shared palettes, one per process, filled before any palette is made"},
        {"registerSharedPaletteServices", "the services the shared palettes are made with: the palettes are one per process and outlive the program that hands them"},
        {"registerToolPalette", "the shared tool palettes, one set per process, registered before any is made"},
        {"registerToolPaletteRoles", "the shared tool palettes, one set per process, registered before any is made"},
    };
    // The reference stays good until the statics are destroyed at exit, so callers can keep it
    // without copying the table. It is const: a new fact is added as a row above, not at run time.
    return rows;
}

} // namespace velloran
