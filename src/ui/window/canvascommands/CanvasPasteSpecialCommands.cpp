// Edit > Paste Special: each attribute kind of the clipboard applied to the selection through its
// palette (ui/window/PasteSpecialPalettes.h), the step named "<submenu> : <item>" after the
// menu's own titles and offered to Repeat; Paste Attributes runs every kind the clipboard offers
// in a fixed order as one step. Copy Font and Paste Font move a text's font through the program's
// font clipboard.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/clipboard/PasteSpecialKinds.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVAnnotation.h"
#include "model/roles/PathRole.h"
#include "model/roles/TextEditingRole.h"
#include "platform/UndoManager.h"
#include "text/attributes/TextFontManager.h"
#include "ui/menus/MainMenu.h"
#include "ui/window/PasteSpecialPalettes.h"
#include "ui/window/canvasmenus/CanvasMenuItems.h"
#include "ui/window/canvasmenus/CanvasPasteboardCheck.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace velloran {

namespace {

using Kind = PasteSpecialKind;

QString pasteSpecialMenuTitle(const CLVDocumentView &view, int tag, const char *fallback)
{
    if (const MainMenuItems *menu = mainMenuOfCanvas(view))
        if (const QAction *item = menu->itemWithTag(tag))
            return item->text();
    return clvLocalizedString(QString::fromLatin1(fallback));
}

QString pasteSpecialStepName(const CLVDocumentView &view, const PasteSpecialKindInfo &info)
{
    return QStringLiteral("%1 : %2").arg(pasteSpecialMenuTitle(view, kPasteSpecialMenuTag, "Paste Special"),
                                         pasteSpecialMenuTitle(view, info.menuTag, info.title));
}

bool clipboardFlagSet(CLVDocumentView &view, const char *type)
{
    checkPasteboard(view);
    const PasteboardFlag *flag = pasteboardFlagOfType(type);
    return flag && canvasContextOf(view).docViewFlag(flag->bit);
}

// A selection, the clipboard's flag of the kind (for an annotation, any of its text kinds too),
// a first selected graphic that takes the kind, and a palette that applies it.
bool pasteSpecialEnabled(CLVDocumentView &view, Kind kind)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    if (selection.empty() || !selection.front() || !pasteSpecialHasPalette(kind))
        return false;
    const bool offered = clipboardFlagSet(view, pasteSpecialKindInfo(kind).type) ||
                         (kind == Kind::Annotation && clipboardOffersAnyType(pasteAnnotationTypesAllowed()));
    return offered && graphicAcceptsPasteSpecial(kind, *selection.front());
}

bool pasteTakesDimension(const CLVGraphic &graphic)
{
    return graphic.acceptsDimension() || graphicDimensionAnnotation(graphic) != nullptr;
}

// A dimension goes onto the graphics connected to the selection when no selected graphic takes
// one (a connector selected between two dimensioned shapes); the selection comes back after.
class DimensionSelectionSwap {
public:
    DimensionSelectionSwap(CLVDocumentView &view, Kind kind) : view_(view)
    {
        if (kind != Kind::Dimension)
            return;
        const CanvasContext::GraphicList selection(canvasContextOf(view).selection().selectedGraphics().begin(), canvasContextOf(view).selection().selectedGraphics().end());
        if (std::any_of(selection.begin(), selection.end(), [](const auto &g) { return g && pasteTakesDimension(*g); }))
            return;
        CanvasContext::GraphicList connected;
        for (const auto &graphic : selection)
            for (const auto &other : graphic ? graphic->connectedGraphics() : CanvasContext::GraphicList{})
                if (other && pasteTakesDimension(*other) && std::find(connected.begin(), connected.end(), other) == connected.end())
                    connected.push_back(other);
        kept_ = selection;
        canvasContextOf(view).selection().clearSelection();
        canvasContextOf(view).selection().selectGraphics(connected);
        swapped_ = true;
    }
    ~DimensionSelectionSwap()
    {
        if (!swapped_)
            return;
        canvasContextOf(view_).selection().clearSelection();
        canvasContextOf(view_).selection().selectGraphics(kept_);
    }
    DimensionSelectionSwap(const DimensionSelectionSwap &) = delete;
    DimensionSelectionSwap &operator=(const DimensionSelectionSwap &) = delete;

private:
    CLVDocumentView &view_;
    CanvasContext::GraphicList kept_;
    bool swapped_ = false;
};

const QMimeData *clipboardData()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

void performPasteSpecial(CLVDocumentView &view, Kind kind, PasteSpecialSource &source)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument() || canvasContextOf(view).selection().selectedGraphics().empty() || !pasteSpecialHasPalette(kind))
        return;
    const std::optional<PastedAttribute> attribute = source.attribute(kind);
    if (!attribute)
        return;
    bool applied = false;
    {
        const DimensionSelectionSwap swap(view, kind);
        applied = applyPastedAttribute(view, *attribute);
    }
    if (!applied)
        return;
    const PasteSpecialKindInfo &info = pasteSpecialKindInfo(kind);
    const QString name = pasteSpecialStepName(view, info);
    UndoManager &undo = frame.undoManager();
    if (undo.groupingLevel() > 0)
        undo.setActionName(name);
    frame.offerRepeatTitled(info.action, info.enabler, name);
}

template <Kind kind>
void performKind(CLVDocumentView &view, QObject *)
{
    const QMimeData *data = clipboardData();
    if (!data)
        return;
    PasteSpecialSource source(*data, canvasContextOf(view).document());
    performPasteSpecial(view, kind, source);
}

template <Kind kind>
bool kindEnabled(CLVDocumentView &view, QAction *)
{
    return pasteSpecialEnabled(view, kind);
}

// Every kind the clipboard offers, in Paste All's order, as one step named by the last.
void performPasteAll(CLVDocumentView &view, QObject *)
{
    const QMimeData *data = clipboardData();
    if (!data)
        return;
    PasteSpecialSource source(*data, canvasContextOf(view).document());
    for (const Kind kind : kPasteAllOrder)
        if (clipboardFlagSet(view, pasteSpecialKindInfo(kind).type))
            performPasteSpecial(view, kind, source);
}

// A selection whose first graphic takes a style, and at least two of Paste All's kinds offered.
bool pasteAllEnabled(CLVDocumentView &view, QAction *)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    if (selection.empty() || !selection.front() || !selection.front()->acceptsStyle())
        return false;
    const auto offered = std::count_if(kPasteAllOrder.begin(), kPasteAllOrder.end(), [&view](Kind kind) {
        return clipboardFlagSet(view, pasteSpecialKindInfo(kind).type);
    });
    return offered >= 2;
}

// The copied transform, from its own type; none when the clipboard offers none that reads.
std::optional<AffineTransform> clipboardTransform()
{
    const QMimeData *data = clipboardData();
    const QByteArray bytes = data ? pasteboardData(*data, kTransformPasteboardType) : QByteArray();
    const PlistValue plist = bytes.isEmpty() ? PlistValue() : plistFromData(bytes);
    if (!plist.isDictionary())
        return std::nullopt;
    return AffineTransform(transformFromPlist(plist.toDictionary()));
}

// A copied transform goes to the selection through the free transform palette, as one step.
void performPasteTransform(CLVDocumentView &view, QObject *)
{
    CanvasCommandFrame frame(view);
    if (!frame.hasDocument() || canvasContextOf(view).selection().selectedGraphics().empty())
        return;
    const std::optional<AffineTransform> transform = clipboardTransform();
    if (!transform) {
        canvasBeep();
        return;
    }
    if (!applyPastedTransform(view, *transform))
        return;
    UndoManager &undo = frame.undoManager();
    if (undo.groupingLevel() > 0)
        undo.setActionName(clvLocalizedString(QStringLiteral("Paste Transform")));
}

bool pasteTransformEnabled(CLVDocumentView &view, QAction *)
{
    return !canvasContextOf(view).selection().selectedGraphics().empty() && clipboardFlagSet(view, kTransformPasteboardType);
}

constexpr std::size_t indexOfKind(Kind kind)
{
    for (std::size_t k = 0; k < kPasteSpecialKinds.size(); ++k)
        if (kPasteSpecialKinds[k].kind == kind)
            return k;
    return 0;
}

// The first selected graphic with a text target, in the order of selecting; none without one.
std::shared_ptr<CLVGraphic> firstSelectedHavingText(CLVDocumentView &view)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : canvasContextOf(view).selection().selectedGraphics())
        if (graphic && textTargetRole(*graphic))
            return graphic;
    return nullptr;
}

// The font of the first selected text goes to the program's font clipboard; nothing to copy
// beeps.
void performCopyFont(CLVDocumentView &view, QObject *)
{
    const std::shared_ptr<CLVGraphic> graphic = firstSelectedHavingText(view);
    const TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
    const std::optional<QFont> font = text ? text->selectionFont() : std::nullopt;
    if (!font) {
        canvasBeep();
        return;
    }
    setCopiedTextFont(*font);
}

// A path whose annotation takes its text commands.
bool pasteFontGoesToAnnotation(CLVGraphic &graphic)
{
    const auto *path = graphic.role<PathRole>();
    const CLVAnnotation *annotation = path ? path->annotation() : nullptr;
    return annotation && annotation->annotationInUse() && annotation->hasTextTarget();
}

// The copied font onto every selected text, as one step; text along a path takes its family only.
void performPasteFont(CLVDocumentView &view, QObject *sender)
{
    CanvasCommandFrame frame(view);
    const std::optional<QFont> font = copiedTextFont();
    if (!frame.hasDocument() || !font)
        return;
    for (const std::shared_ptr<CLVGraphic> &graphic : frame.selection()) {
        TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
        if (!text)
            continue;
        if (pasteFontGoesToAnnotation(*graphic))
            text->pasteFontTextFontAction(sender);
        else
            text->setSelectionFont(*font);
    }
    frame.nameStep("Paste Font");
}

bool copyFontEnabled(CLVDocumentView &view, QAction *)
{
    return firstSelectedHavingText(view) != nullptr;
}

bool pasteFontEnabled(CLVDocumentView &view, QAction *)
{
    return copiedTextFont().has_value() && firstSelectedHavingText(view) != nullptr;
}

template <Kind kind>
constexpr CanvasCommandEntry kindEntry()
{
    constexpr const PasteSpecialKindInfo &info = kPasteSpecialKinds[indexOfKind(kind)];
    return {info.action, performKind<kind>, kindEnabled<kind>, info.enabler};
}

constexpr CanvasCommandEntry kPasteSpecialCommands[] = {
    kindEntry<Kind::Style>(),
    kindEntry<Kind::Arrows>(),
    kindEntry<Kind::Dashes>(),
    kindEntry<Kind::GradientFill>(),
    kindEntry<Kind::Pattern>(),
    kindEntry<Kind::Shadow>(),
    kindEntry<Kind::CrossOver>(),
    kindEntry<Kind::Hatch>(),
    kindEntry<Kind::Brush>(),
    kindEntry<Kind::Annotation>(),
    kindEntry<Kind::Dimension>(),
    {"pasteSpecialTransform:", performPasteTransform, pasteTransformEnabled, nullptr},
    {"pasteSpecialAll:", performPasteAll, pasteAllEnabled, nullptr},
    {"copyFont:", performCopyFont, copyFontEnabled, nullptr},
    {"pasteFont:", performPasteFont, pasteFontEnabled, nullptr},
};

} // namespace

CanvasCommandSet pasteSpecialCommands()
{
    return kPasteSpecialCommands;
}

} // namespace velloran
