// What a document and the graphics in it ask of the program around them: the application and
// the load notices, the printers, the other open drawings, and the parts of drawing that are
// built above the model (group and join decorations, image tiling, text-style loading, the shape
// settings of the application).
//
// The program that makes a document hands it one of these, built as a value by the composition
// root (src/app/ProgramServices.cpp and ProgramStart.cpp) and living as long as the program. A
// graphic reaches the services through its document; a graphic without one (on the clipboard, in
// a converter step) sees none(), which answers as a program with no window does.
//
// Every member has a null default that answers "nothing there": a null pointer where the reader
// then does without, an empty function where it then does nothing. The comment beside each
// member says who fills it and what a document lacks without it. Tests fill their own from
// tests/support/FakeDocumentServices.h.
//
// The struct is read on the main thread; a document's loading thread reads only the members
// marked as safe there.
#pragma once

#include "model/hosts/ForeignReadSettings.h"
#include "model/hosts/TextStyleLoading.h"
#include "model/graphic/GraphicTag.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/TextTypingWatch.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFont;
class QString;

namespace velloran {

class ArrowDecorations;
class BezierPath;
class BlendPanelHost;
class DimensionGraphicMaker;
class CLVColorModification;
class CLVDocument;
class CLVGraphic;
class CLVGraphicStyle;
class DocumentApplicationHost;
class DocumentLoadHost;
class DocumentSettingsDefaults;
class FontMapAlertPresenter;
class FontMapSyncHost;
class GraphicInspectorHost;
class PrintOperationRunner;
class PrinterAccess;
class ShapeApplicationSettings;
class StellateSidesHost;
struct UserInterfaceStatics;
class VectorContentImporter;
struct Rect;

// How path decorations that are built above the model draw for a join's members.
struct JoinDecorationDrawers {
    // The arrow heads of a member's path in a style. Empty: a join draws no arrows.
    std::function<void(CLVGraphic &member, const BezierPath &path, const CLVGraphicStyle &style, double minLineWidth)> arrows;
    // A member's annotation. Empty: none is drawn (no annotation lays anything out yet).
    std::function<void(CLVGraphic &member, const Rect &rect, const CLVColorModification *colorModification,
                       int renderTarget)>
        annotations;
};

struct DocumentServices {
    // --- the application around the document (window program only) ---
    // New drawings' settings, the delayed release of closed ones, the working colour space.
    // Filled by the window program (AppDocumentApplicationHost). Null: a drawing takes the
    // factory settings and asks no window anything, as in the converter.
    DocumentApplicationHost *application = nullptr;
    // The launch check, the notices a drawing shows once read and the DXF analysis sheet.
    // Filled by the window program (AppDocumentLoadHost). Null: a read shows nothing.
    DocumentLoadHost *loads = nullptr;
    // The other open drawings, against which a drawing being read checks its UUID. Filled by
    // the window program from its document controller. Empty: a drawing is alone.
    std::function<std::vector<const CLVDocument *>()> openDocuments;
    // Whether the drawing is one of the command-line converter's, which asks no window anything:
    // its dictionary keeps no toolbar buttons, its window state is what its file held, and its
    // export shows no sheet. Set by the converter. False: a drawing asks its window when it has one.
    bool commandLine = false;
    // The application's defaults that the drawing's settings sheets and details drawer read and
    // change: the master properties, numbering, time format and display details new drawings
    // copy, the pin position and the arc report. Filled by the window program
    // (AppDocumentSettingsDefaults). Null: the sheets and the drawer leave the defaults alone and
    // the arc report is the radius, as in a window-less process.
    DocumentSettingsDefaults *settingsDefaults = nullptr;

    // The font map window after a foreign drawing was read: whether it shows (a read then makes
    // font conversion records), and showing the drawing's fonts there once the set is written.
    // Filled by the window program (FontMapWindowSync). Null: no records, nothing shown after a
    // read, as in the converter.
    FontMapSyncHost *fontMapSync = nullptr;
    // Told when the font map set a read recorded names in cannot be written. Filled by the window
    // program (AppErrorAlerts). Null: the failure is only logged by the reader's caller.
    FontMapAlertPresenter *fontMapAlerts = nullptr;
    // The DXF text encoding and the font maps a read of a foreign drawing starts with, asked on
    // the main thread as the read starts (ForeignReadSettings.h). Filled by the window program
    // (the delegate's import encoding and font map set). Empty: ASCII and no font maps, as in the
    // converter.
    std::function<ForeignReadSettings()> foreignReads;
    // The foreign-read settings these services give: the program's, or the defaults.
    // The dimension graphics a foreign drawing's dimensions become (hosts/DimensionGraphicMaker.h).
    // Filled in every program (commonDocumentServices). Null: a DXF file's dimensions are drawn
    // from their blocks.
    DimensionGraphicMaker *dimensionGraphicMaker = nullptr;
    // The foreign-read settings these services give: the program's, or the defaults; with the
    // dimension maker either way.
    [[nodiscard]] ForeignReadSettings foreignReadSettings() const
    {
        ForeignReadSettings settings = foreignReads ? foreignReads() : ForeignReadSettings{};
        settings.dimensionMaker = dimensionGraphicMaker;
        return settings;
    }

    // --- printing ---
    // The machine's printers and their papers, which the drawing hands to the print settings it
    // makes, is given or reads (its page size is worked out from them). Filled by the window and
    // print programs (PrinterAccessQt); the converter and the thumbnailer print nothing and leave
    // it null. Null: no printers: the page setup offers the electronic targets alone and papers
    // take their sizes from the built-in paper list.
    const PrinterAccess *printers = nullptr;
    // Runs print jobs. Filled by the window and print programs (PrintOperationRunnerQt). Null:
    // nothing prints.
    PrintOperationRunner *printRunner = nullptr;

    // --- drawing and editing the graphics ---
    // The across and down texts of a point as the drawing's display details give them for the
    // graphic's layer, which the inspector shows as a graphic's position. Filled by the window
    // program (the path-text host's positions). Empty: no position texts (" -- ").
    using PositionTexts =
        std::function<std::optional<std::pair<QString, QString>>(const CLVGraphic &graphic, Point point)>;
    PositionTexts positionTexts;
    // The group-edit mode of a drawing, as its groups read it. Filled by the window program (the
    // drawing's own mode). Null: every drawing has the application-wide mode.
    std::int32_t (*groupEditOfDocument)(const CLVDocument &document) = nullptr;
    // What groups ask of the drawing they are in while they draw. Filled by the window program.
    // Empty functions: highlighters off, shadows never separated.
    GroupDrawingFunctions groupDrawing;
    // Tiles of pictures an imported drawing brings cut up, stitched back by the image kinds.
    // Filled by every program (sharedDocumentServices). Empty: groups stitch nothing.
    ImageTilingFunctions imageTiling;
    // A join's members' arrows and annotations. Filled by every program
    // (sharedDocumentServices). Empty: a join draws no member decoration.
    JoinDecorationDrawers joinDrawers;
    // The user-interface theme the graphics draw their handles, marks and indicators with
    // (model/hosts/UserInterfaceThemeHost.h). Filled by the window program (the delegate's current
    // theme). Left the factory theme by the others, which draw no handles: light grey handles, a
    // plain blue accent and the named-colour table. Tests hand in their fake theme.
    UserInterfaceTheme theme;
    // The handles' shape and outline as the user-interface theme sets them
    // (model/hosts/UserInterfaceThemeHost.h). Filled by the window program (the delegate's
    // statics). Null otherwise: round handles without outline.
    const UserInterfaceStatics *interfaceStatics = nullptr;
    // The arrow heads of the path graphics. Left null by every program: null is the path
    // graphics' own line ends; tests put in their own to watch what is drawn.
    ArrowDecorations *arrows = nullptr;
    // A text style loaded from typing or from styled text. Filled by the window program (the
    // text system). Empty: a style loads as itself.
    TextStyleLoaders textStyleLoaders;
    // The creation mode of rectangles and ovals and the line report of the details drawer.
    // Filled by the window program from the delegate's states. Null: box creation, length and
    // angle, nothing remembered.
    const ShapeApplicationSettings *shapeSettings = nullptr;
    // The number of points new stellates start with, as the stellate tools palette keeps it.
    // Filled by the window program (the palette). Null: new stellates have their class's 5.
    const StellateSidesHost *stellateSides = nullptr;
    // Turns a placed PDF page into editable graphics (Ungroup PDF, Convert to Vector Graphic).
    // Filled by the window program and the converter (-G) with a PdfPageImporter. Null: placed
    // pages stay placed, and the two commands are off.
    VectorContentImporter *vectorContentImporter = nullptr;
    // The font of the label a hatch draws where it has too many lines to draw. Left null by every
    // program: null is the general system font at 7 points, bold; tests pin one to check pixels.
    // Read wherever the drawing is drawn; the font is never changed once handed.
    const QFont *hatchFailureLabelFont = nullptr;
    // Told the first time a placed PDF page of a drawing cannot be drawn: a message and its
    // informative text, on the drawing thread. Filled by the window program (a warning alert
    // after the paint that found it) and the converter (the input's output is said to lack the
    // page, and the run exits 1). Empty: the terminal is told.
    std::function<void(const QString &message, const QString &informative)> pdfPageFailures;
    // The user's default speech bubble, which a bubble dragged out in the drawing starts from.
    // Filled by the window program (the held bubble of the bubble settings). Empty, or none
    // answered: the factory bubble.
    std::function<std::optional<PlistDictionary>()> txtBubbleDefaults;
    // The clock of the drawing's new user time stamps and of re-dating one. Left empty by every
    // program: empty is the system clock; tests put in a fixed one.
    std::function<QDateTime()> clock;
    // The clock and the formula of the drawing's fresh graphic, layer and document tags. Left
    // empty by every program: empty is the system clock and the clock-and-counter formula; tests
    // pin the instant or draw a known sequence.
    GraphicTagSource tags;
    // Makes the watch a text area of the drawing restarts on every change of its contents, which
    // announces a burst of edits once. Left empty by every program: empty is a watch sharing one
    // single-shot QTimer with the others of its thread; tests put in a fake clock's.
    TextTypingWatchFactory typingWatches;

    // Whether the font map window shows, so that a starting read makes font conversion records.
    // Main thread.
    [[nodiscard]] bool fontMapWindowVisible() const;

    // --- the windows' palettes the graphics tell of their changes ---
    // The graphic inspector, told which records of the drawing's graphics and layers are out of
    // date while it shows. Filled by the window program (CLVGInspectorPanel). Null: no inspector
    // follows the drawing's changes.
    GraphicInspectorHost *graphicInspector = nullptr;
    // The blends palette: whether it shows (a blend then marks its current member's points) and
    // its re-sync when a blend counts a pair's steps anew. Filled by the window program
    // (BlendPanelFromPalette). Null: blends mark nothing and never re-sync the palette.
    BlendPanelHost *blendPalette = nullptr;

    // The services of no program: every member at its null default. What a graphic without a
    // document, and a document made without services, sees.
    [[nodiscard]] static const DocumentServices &none();
};

// The document's services; none() without a document (a tool or a panel with no drawing in front).
[[nodiscard]] const DocumentServices &documentServicesOf(const CLVDocument *document);

} // namespace velloran
