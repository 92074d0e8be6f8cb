/*
 * Copies the drawing's page setup, page layout, scale, grids and ruler style to the pasteboard as
 * XML property lists, one key per kind, and pastes them back. A copy turns the current settings
 * into a dictionary and stores its serialised bytes. A paste parses the bytes, checks them against
 * the form of a fresh settings object, loads them into that object and only then hands it to the
 * matching applier, which changes the drawing. The undo step is named last. The check for enabling
 * a paste rebuilds the stored settings the same way without applying them.
 */
#include "canvas/drawingsettings/DrawingSettingsClipboard.h"

#include "canvas/context/CanvasContext.h"
#include "model/document/DrawingEditContext.h"
#include "model/document/DrawingViewSettings.h"
#include "model/grids/CLVGridPair.h"
#include "canvas/commands/CanvasClipboardServices.h"
#include "canvas/commands/CanvasStepNaming.h"
#include "canvas/drawingsettings/DrawingSettingsWindow.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "model/ruler/CLVRulerStyle.h"
#include "platform/PropertyList.h"

#include <QStringList>

namespace velloran {

namespace {

struct KindTexts {
    // Names the pasteboard entry for both copy and paste, so data stored under one key is not
    // found once the key is changed.
    const char *key;
    const char *undoName;
    const char *pastedName;
};

// The kind's integer value is the index, so the rows must stay in the order of the enum, and a new
// kind needs its row before it is passed here.
const KindTexts &textsOf(DrawingSettingsKind kind)
{
    static const KindTexts texts[] = {
        {"com.calvorn.copeepaste.pagesetup", "Paste Page Setup", "Page Setup"},
        {"com.calvorn.copeepaste.pagelayout", "Paste Page Layout", "Page Layout"},
        {"com.calvorn.copeepaste.scale", "Paste Scale", "Scale"},
        {"com.calvorn.copeepaste.grids", "Paste Grid", "Grid"},
        {"com.calvorn.copeepaste.ruler", "Paste Ruler Style", "Ruler"},
    };
    return texts[static_cast<int>(kind)];
}

void nameStep(CLVDocument &document, const QString &name)
{
    nameRegisteredStep(documentContextOf(document).undoManager(), name);
}

const CLVRulerStyle *rulerStyleOf(const CanvasContext &context)
{
    const DrawingSettingsWindow *window = drawingSettingsWindow(context);
    return window ? window->windowRulerStyle() : nullptr;
}

// --- the stored form, read as outside input ---

PlistValue::Type numberAsOne(PlistValue::Type type)
{
    // Integers are mapped to reals so that 2 and 2.0 under the same key count as one kind of
    // value.
    return type == PlistValue::Type::Integer ? PlistValue::Type::Real : type;
}

// Every value the offered list shares a key with the class's own form is of the same kind
// (integers and reals both numbers), dictionaries throughout.
bool kindsAgree(const PlistDictionary &form, const PlistDictionary &offered)
{
    // The walk is over the offered keys, so a key missing from the offer is accepted, as is one
    // the form does not know. Where the form holds a real, an offered integer passes and an
    // offered string turns the whole list down.
    for (const auto &[key, value] : offered) {
        const PlistValue &own = form.value(key);
        if (own.isNone())
            continue;
        if (numberAsOne(own.type()) != numberAsOne(value.type()))
            return false;
        if (own.isDictionary() && !kindsAgree(own.toDictionary(), value.toDictionary()))
            return false;
    }
    return true;
}

// None stands both for a kind with no stored data and for data that does not parse to a
// dictionary, so callers treat the two alike.
std::optional<PlistDictionary> storedDictionary(DrawingSettingsKind kind, const CanvasClipboardServices &pasteboard)
{
    const std::optional<QByteArray> data = pasteboard.drawingPasteboardDataForKey(drawingSettingsKey(kind));
    if (!data)
        return std::nullopt;
    const PlistValue list = plistFromData(*data);
    if (!list.isDictionary())
        return std::nullopt;
    return list.toDictionary();
}

// A fresh settings object loaded from the stored list; none when the list is unusable.
template <typename Settings, typename Make>
std::optional<Settings> rebuilt(DrawingSettingsKind kind, const CanvasClipboardServices &pasteboard, Make make)
{
    const std::optional<PlistDictionary> offered = storedDictionary(kind, pasteboard);
    if (!offered)
        return std::nullopt;
    // The new object serves twice: its default property list is the pattern for the check, then it
    // takes the offered values. The caller supplies make because the grid pair is built with an
    // argument and the other kinds without one.
    Settings settings = make();
    if (!kindsAgree(settings.propertyListRepresentation(), *offered))
        return std::nullopt;
    // Loading waits for the check, so the loader does not meet a value of another kind under a key
    // that the default form has.
    settings.loadPropertyListRepresentation(*offered);
    return settings;
}

std::optional<CLVPrintInfo> rebuiltPrintInfo(const CanvasClipboardServices &pasteboard)
{
    return rebuilt<CLVPrintInfo>(DrawingSettingsKind::PageSetup, pasteboard, [] { return CLVPrintInfo(); });
}
std::optional<CLVPagesSpec> rebuiltPagesSpec(const CanvasClipboardServices &pasteboard)
{
    return rebuilt<CLVPagesSpec>(DrawingSettingsKind::PageLayout, pasteboard, [] { return CLVPagesSpec(); });
}
std::optional<CLVScale> rebuiltScale(const CanvasClipboardServices &pasteboard)
{
    return rebuilt<CLVScale>(DrawingSettingsKind::Scale, pasteboard, [] { return CLVScale(); });
}
std::optional<CLVGridPair> rebuiltGridPair(const CanvasClipboardServices &pasteboard)
{
    return rebuilt<CLVGridPair>(DrawingSettingsKind::Grids, pasteboard, [] { return CLVGridPair(nullptr); });
}
std::optional<CLVRulerStyle> rebuiltRulerStyle(const CanvasClipboardServices &pasteboard)
{
    return rebuilt<CLVRulerStyle>(DrawingSettingsKind::RulerStyle, pasteboard, [] { return CLVRulerStyle(); });
}

// The drawing's own list of the kind; none without the settings object.
std::optional<PlistDictionary> currentPropertyList(CanvasContext &context, DrawingSettingsKind kind)
{
    CLVDocument *document = context.document();
    if (!document)
        return std::nullopt;
    switch (kind) {
    case DrawingSettingsKind::PageSetup: {
        CLVPrintInfo printInfo = viewSettingsOf(document)->clvPrintInfo();
        return printInfo.propertyListRepresentation();
    }
    case DrawingSettingsKind::PageLayout:
        return layerDocumentContextOf(document)->pagesSpec().propertyListRepresentation();
    case DrawingSettingsKind::Scale:
        // The scale copied is the active layer's, even when the layers have scales of their own.
        if (const CLVLayer *layer = editContextOf(document)->activeLayer())
            return layer->clvScale().propertyListRepresentation();
        return std::nullopt;
    case DrawingSettingsKind::Grids:
        if (const CLVGridPair *grids = drawingGridPair(context))
            return grids->propertyListRepresentation();
        return std::nullopt;
    case DrawingSettingsKind::RulerStyle:
        if (const CLVRulerStyle *style = rulerStyleOf(context))
            return style->propertyListRepresentation();
        return std::nullopt;
    }
    return std::nullopt;
}

template <typename Settings>
bool install(CanvasContext &context, const std::optional<Settings> &settings,
             void (*applier)(CanvasContext &, const Settings &))
{
    if (!settings)
        return false;
    applier(context, *settings);
    return true;
}

// The paste of one kind without naming the step; false when nothing was installed (the grids
// and the ruler style need the drawing's grid pair and ruler).
bool applyStoredSettings(CanvasContext &context, DrawingSettingsKind kind, const CanvasClipboardServices &pasteboard)
{
    switch (kind) {
    case DrawingSettingsKind::PageSetup:
        return install(context, rebuiltPrintInfo(pasteboard), &pastePrintInfo);
    case DrawingSettingsKind::PageLayout:
        return install(context, rebuiltPagesSpec(pasteboard), &pastePagesSpec);
    case DrawingSettingsKind::Scale:
        return install(context, rebuiltScale(pasteboard), &pasteScale);
    case DrawingSettingsKind::Grids:
        // The drawing's pair is looked up first: without one pasteGridPair registers no undo, and
        // a true result here would have the caller name a step that does not exist.
        return drawingGridPair(context) && install(context, rebuiltGridPair(pasteboard), &pasteGridPair);
    case DrawingSettingsKind::RulerStyle:
        return rulerStyleOf(context) && install(context, rebuiltRulerStyle(pasteboard), &pasteRulerStyle);
    }
    return false;
}

} // namespace

QString drawingSettingsKey(DrawingSettingsKind kind)
{
    return QString::fromLatin1(textsOf(kind).key);
}

void copyDrawingSettings(CanvasContext &context, DrawingSettingsKind kind, CanvasClipboardServices &pasteboard)
{
    const std::optional<PlistDictionary> list = currentPropertyList(context, kind);
    if (!list)
        return;
    QString error;
    const QByteArray data = plistToData(PlistValue(*list), PlistFormat::Xml, &error);
    // Either sign of failure ends the copy before the pasteboard is written, so the entry keeps
    // what it held.
    if (data.isEmpty() || !error.isEmpty())
        return;
    pasteboard.drawingPasteboardSetData(data, drawingSettingsKey(kind));
}

void copyAllDrawingSettings(CanvasContext &context, CanvasClipboardServices &pasteboard)
{
    for (const DrawingSettingsKind kind : kDrawingSettingsKinds)
        copyDrawingSettings(context, kind, pasteboard);
}

bool pasteDrawingSettings(CanvasContext &context, DrawingSettingsKind kind, CanvasClipboardServices &pasteboard)
{
    CLVDocument *document = context.document();
    if (!document || !applyStoredSettings(context, kind, pasteboard))
        return false;
    // Naming follows the applier because that is what registers the undo step. When nothing was
    // installed, the early return above keeps this name off whatever step came before.
    nameStep(*document, clvLocalizedString(QString::fromLatin1(textsOf(kind).undoName)));
    return true;
}

bool pasteAllDrawingSettings(CanvasContext &context, CanvasClipboardServices &pasteboard)
{
    CLVDocument *document = context.document();
    if (!document)
        return false;
    QStringList pasted;
    for (const DrawingSettingsKind kind : kDrawingSettingsKinds) {
        // Kinds with no data are passed over, so a pasteboard holding only a scale leaves the page
        // setup, grids and rulers alone.
        if (!pasteboard.drawingPasteboardDataForKey(drawingSettingsKey(kind)))
            continue;
        (void)applyStoredSettings(context, kind, pasteboard);
        pasted.append(clvLocalizedString(QString::fromLatin1(textsOf(kind).pastedName)));
    }
    if (pasted.isEmpty())
        return false;
    // One name covers the whole paste. With only a scale stored, the English text is Paste Drawing
    // Scale; further kinds add their names in the order of kDrawingSettingsKinds.
    nameStep(*document, clvLocalizedString(QStringLiteral("Paste Drawing")) + u' ' + pasted.join(u' '));
    return true;
}

void clearDrawingPasteboard(CanvasClipboardServices &pasteboard)
{
    // An empty optional, not an empty byte array, is what the readers here take to mean that a
    // kind has no entry.
    for (const DrawingSettingsKind kind : kDrawingSettingsKinds)
        pasteboard.drawingPasteboardSetData(std::nullopt, drawingSettingsKey(kind));
}

bool drawingSettingsPasteEnabled(CanvasContext &context, DrawingSettingsKind kind,
                                 const CanvasClipboardServices &pasteboard)
{
    CLVDocument *document = context.document();
    if (!document)
        return false;
    // A case answers true only if the stored settings can be rebuilt and differ from the drawing's
    // own. The rebuild is the one a paste uses, so data that a paste would refuse also disables it
    // here.
    switch (kind) {
    case DrawingSettingsKind::PageSetup:
        if (auto printInfo = rebuiltPrintInfo(pasteboard)) {
            CLVPrintInfo current = viewSettingsOf(document)->clvPrintInfo();
            return !printInfo->targetMatches(current);
        }
        return false;
    case DrawingSettingsKind::PageLayout:
        if (const auto pagesSpec = rebuiltPagesSpec(pasteboard))
            return !pagesSpec->targetMatches(layerDocumentContextOf(document)->pagesSpec());
        return false;
    case DrawingSettingsKind::Scale:
        if (const auto scale = rebuiltScale(pasteboard); scale && editContextOf(document)->activeLayer())
            return !scale->targetMatches(editContextOf(document)->activeLayer()->clvScale());
        return false;
    case DrawingSettingsKind::Grids:
        if (const auto gridPair = rebuiltGridPair(pasteboard); gridPair && drawingGridPair(context))
            return !gridPair->targetMatches(*drawingGridPair(context));
        return false;
    case DrawingSettingsKind::RulerStyle:
        if (const auto style = rebuiltRulerStyle(pasteboard); style && rulerStyleOf(context))
            return !style->targetMatches(*rulerStyleOf(context));
        return false;
    }
    return false;
}

bool anyDrawingSettingsStored(const CanvasClipboardServices &pasteboard)
{
    for (const DrawingSettingsKind kind : kDrawingSettingsKinds) {
        // Only the presence of data is tested, without parsing it. The answer can be true while
        // drawingSettingsPasteEnabled is false for every kind, for instance when the stored
        // settings equal the current ones.
        if (pasteboard.drawingPasteboardDataForKey(drawingSettingsKey(kind)))
            return true;
    }
    return false;
}

} // namespace velloran
