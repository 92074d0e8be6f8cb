/*
 * Turns a window state dictionary into typed optional fields and back, while holding on to entries
 * it does not understand. On reading, unknown keys and entries that fail to convert go to
 * otherEntries; on writing, the dictionary starts from those and the fields that are set are
 * added. An empty optional means that there is nothing to write. The fields hold values as they
 * were read, and the accessors at the end filter out those that should not reach a window.
 */
#include "model/document/windowstate/DocumentWindowState.h"

#include "foundation/NumberText.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/document/windowstate/WindowStateNames.h"
#include "model/layer/LayerSelectModeNames.h"

#include <cmath>

namespace velloran {

namespace {

QString windowStateKey(const char *key) { return QString::fromLatin1(key); }

PlistValue windowStateYesNo(bool flag) { return PlistValue::string(flag ? QStringLiteral("YES") : QStringLiteral("NO")); }

// The text of an entry; none when it is missing or not text (which the caller then keeps).
std::optional<QString> windowStateText(const PlistDictionary &dictionary, const char *key)
{
    // A missing entry and an entry of another type look the same to the caller, so
    // readWindowStateEntry tests for presence before it comes here.
    const PlistValue &value = dictionary.value(windowStateKey(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<double> windowStateReal(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> windowStateInteger(const QString &text)
{
    bool ok = false;
    // Only whole numbers in range convert: "2" gives 2, while "2.5" or a number too large for 64
    // bits gives none, and the entry is then kept as it was.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Reads the entry into the field through the conversion; an entry that does not convert is
// kept among the other entries.
template <typename T, typename Convert>
void readWindowStateEntry(const PlistDictionary &dictionary, const char *key, std::optional<T> &field,
                          PlistDictionary &others, Convert convert)
{
    const QString name = windowStateKey(key);
    if (!dictionary.contains(name))
        return;
    // Both ways to fail, an entry that is not text and a text that the conversion refuses, fall
    // through to the insert below. On success the entry goes to the field alone.
    if (const std::optional<QString> text = windowStateText(dictionary, key)) {
        if (std::optional<T> value = convert(*text)) {
            field = std::move(value);
            return;
        }
    }
    others.insert(name, dictionary.value(name));
}

// Each key that fromDictionary reads into a field has to be listed here. One left out would land
// in otherEntries as well as in its field, and toDictionary would write the old entry back even
// where it means to leave the field out.
const char *const kKnownWindowStateKeys[] = {
    kWindowLocationKey,
    kWindowFrameKey,
    kWindowFrameSetKey,
    kDocumentFileNameKey,
    kDocCenterKey,
    kZoomPercentKey,
    kGraphicDetailsOpenKey,
    kGraphicDetailsEdgeKey,
    kLayerOpenKey,
    kLayerDrawerEdgeKey,
    "LayerSelect",
    kLayerActiveAboveKey,
    kCursorModeKey,
    kOutlineDrawingKey,
    kOutlineLinewidthFractionKey,
    kWindowLayersDrawerEdgePreferenceKey,
    kWindowGDetailsDrawerEdgePreferenceKey,
    kDrawersOnMainViewKey,
    kGraphicSpecifierKey,
};

} // namespace

// Writes a fixed six decimals, so 150 becomes "150.000000", unlike the other real numbers here,
// which go through the compact form.
QString windowStateZoomText(double percent) { return QString::asprintf("%f", percent); }

DocumentWindowState DocumentWindowState::fromDictionary(const PlistDictionary &dictionary)
{
    DocumentWindowState state;
    PlistDictionary &others = state.otherEntries;
    for (const PlistDictionary::Entry &entry : dictionary) {
        bool known = false;
        for (const char *key : kKnownWindowStateKeys)
            known = known || entry.first == QLatin1String(key);
        if (!known)
            others.insert(entry.first, entry.second);
    }
    // This conversion accepts every text, so a location, frame or file name is kept among the
    // others only when it is not text.
    const auto asText = [](const QString &text) { return std::optional<QString>(text); };
    // The match is exact: "yes" and "1" read as false. They count as converted, so they are not
    // kept, and toDictionary writes them as NO.
    const auto asFlag = [](const QString &text) { return std::optional<bool>(text == QLatin1String("YES")); };
    readWindowStateEntry(dictionary, kWindowLocationKey, state.windowLocation, others, asText);
    readWindowStateEntry(dictionary, kWindowFrameKey, state.windowFrame, others, asText);
    // Taken over whatever its type, since no text is required here, and put back unchanged on
    // writing.
    if (dictionary.contains(windowStateKey(kWindowFrameSetKey)))
        state.windowFrameSet = dictionary.value(windowStateKey(kWindowFrameSetKey));
    readWindowStateEntry(dictionary, kDocumentFileNameKey, state.documentFileName, others, asText);
    // Whatever pointFromString returns fills the field, so a text is never kept in its raw form;
    // usableDocCenter does the filtering later.
    readWindowStateEntry(dictionary, kDocCenterKey, state.docCenter, others,
                         [](const QString &text) { return std::optional<Point>(pointFromString(text)); });
    readWindowStateEntry(dictionary, kZoomPercentKey, state.zoomPercent, others, windowStateReal);
    readWindowStateEntry(dictionary, kGraphicDetailsOpenKey, state.graphicDetailsOpen, others, asFlag);
    readWindowStateEntry(dictionary, kGraphicDetailsEdgeKey, state.graphicDetailsEdge, others, windowStateInteger);
    readWindowStateEntry(dictionary, kLayerOpenKey, state.layerOpen, others, asFlag);
    readWindowStateEntry(dictionary, kLayerDrawerEdgeKey, state.layerDrawerEdge, others, windowStateInteger);
    readWindowStateEntry(dictionary, "LayerSelect", state.layerSelect, others,
                         [](const QString &text) -> std::optional<LayerSelectMode> {
                             // Returning none for an unknown name makes the reader keep the
                             // original text, so it is still there when the state is written
                             // again.
                             const LayerSelectMode mode = layerSelectModeFromName(text, false);
                             if (mode == LayerSelectMode::Unrecognised)
                                 return std::nullopt;
                             return mode;
                         });
    readWindowStateEntry(dictionary, kLayerActiveAboveKey, state.layerActiveAbove, others, asFlag);
    // Here, and for the drawer edge preferences and the graphic specifier below, the lookup's
    // result is taken whatever it is, so a name it does not know is not kept as text the way an
    // unknown LayerSelect is.
    readWindowStateEntry(dictionary, kCursorModeKey, state.cursorMode, others, [](const QString &text) {
        return std::optional<std::int32_t>(cursorModeFromName(text, false));
    });
    readWindowStateEntry(dictionary, kOutlineDrawingKey, state.outlineDrawing, others, asFlag);
    readWindowStateEntry(dictionary, kOutlineLinewidthFractionKey, state.outlineLinewidthFraction, others,
                         windowStateReal);
    const auto asEdge = [](const QString &text) {
        return std::optional<std::int32_t>(drawerEdgePreferenceWithName(text, false));
    };
    readWindowStateEntry(dictionary, kWindowLayersDrawerEdgePreferenceKey, state.layersDrawerEdgePreference, others, asEdge);
    readWindowStateEntry(dictionary, kWindowGDetailsDrawerEdgePreferenceKey, state.gDetailsDrawerEdgePreference, others,
                         asEdge);
    readWindowStateEntry(dictionary, kDrawersOnMainViewKey, state.drawersOnMainView, others, asFlag);
    readWindowStateEntry(dictionary, kGraphicSpecifierKey, state.graphicSpecifier, others, [](const QString &text) {
        return std::optional<std::int32_t>(graphicSpecifierFromString(text, false));
    });
    return state;
}

PlistDictionary DocumentWindowState::toDictionary() const
{
    // Starting from the kept entries is what carries unknown and unconverted ones through a read
    // and a write.
    PlistDictionary dictionary = otherEntries;
    // The window's state belongs to the drawing, not to a layer: at the default precision.
    const int digits = kDefaultArchivePrecision;
    const auto put = [&dictionary](const char *key, PlistValue value) {
        dictionary.insert(windowStateKey(key), std::move(value));
    };
    const auto putText = [&put](const char *key, const QString &text) { put(key, PlistValue::string(text)); };
    // A fraction within the threshold of 1 gets no entry. Read back, its field is empty, and
    // applying such a state leaves the document's fraction as it is.
    if (outlineLinewidthFraction
        && std::abs(*outlineLinewidthFraction - 1) > kOutlineFractionWriteThreshold)
        putText(kOutlineLinewidthFractionKey, compactNumberString(digits, *outlineLinewidthFraction));
    if (documentFileName)
        putText(kDocumentFileNameKey, *documentFileName);
    if (windowLocation)
        putText(kWindowLocationKey, *windowLocation);
    if (windowFrame)
        putText(kWindowFrameKey, *windowFrame);
    if (windowFrameSet)
        put(kWindowFrameSetKey, *windowFrameSet);
    if (docCenter)
        putText(kDocCenterKey, compactPointString(digits, *docCenter));
    if (zoomPercent)
        putText(kZoomPercentKey, windowStateZoomText(*zoomPercent));
    if (graphicDetailsOpen) {
        put(kGraphicDetailsOpenKey, windowStateYesNo(*graphicDetailsOpen));
        // The edge is written only for an open drawer. A closed one with edge 2 writes just NO, so
        // the edge is lost when the state is read again. The layers drawer below follows the same
        // rule.
        if (*graphicDetailsOpen && graphicDetailsEdge)
            putText(kGraphicDetailsEdgeKey, QString::number(*graphicDetailsEdge));
    }
    if (layerOpen) {
        put(kLayerOpenKey, windowStateYesNo(*layerOpen));
        if (*layerOpen && layerDrawerEdge)
            putText(kLayerDrawerEdgeKey, QString::number(*layerDrawerEdge));
    }
    if (layerSelect) {
        const QString name = layerSelectModeName(*layerSelect, false);
        // A mode without a name writes nothing rather than an empty text, and any original text
        // kept from reading stays in the dictionary.
        if (!name.isEmpty())
            putText("LayerSelect", name);
    }
    if (layerActiveAbove)
        put(kLayerActiveAboveKey, windowStateYesNo(*layerActiveAbove));
    if (cursorMode)
        putText(kCursorModeKey, nameFromCursorMode(*cursorMode, false));
    if (outlineDrawing)
        put(kOutlineDrawingKey, windowStateYesNo(*outlineDrawing));
    if (layersDrawerEdgePreference)
        putText(kWindowLayersDrawerEdgePreferenceKey, nameWithDrawerEdgePreference(*layersDrawerEdgePreference, false));
    if (gDetailsDrawerEdgePreference)
        putText(kWindowGDetailsDrawerEdgePreferenceKey, nameWithDrawerEdgePreference(*gDetailsDrawerEdgePreference, false));
    if (drawersOnMainView)
        put(kDrawersOnMainViewKey, windowStateYesNo(*drawersOnMainView));
    if (graphicSpecifier) {
        const QString name = graphicSpecifierName(*graphicSpecifier, false);
        // As with LayerSelect, a specifier without a name gets no entry of its own.
        if (!name.isEmpty())
            putText(kGraphicSpecifierKey, name);
    }
    return dictionary;
}

std::optional<Rect> DocumentWindowState::windowFrameRect() const
{
    // Only windowFrame is parsed; a state that has just a windowLocation gives no rectangle. Size
    // and finiteness are not tested here, so the caller must check the result before using it.
    if (!windowFrame)
        return std::nullopt;
    return rectFromString(*windowFrame);
}

std::optional<double> DocumentWindowState::usableZoomPercent() const
{
    // Both limits are themselves excluded. Because the range test is negated as a whole, a NaN,
    // for which each comparison is false, is turned away too.
    if (!zoomPercent || !(*zoomPercent > kStoredZoomMinimumExclusive && *zoomPercent < kStoredZoomMaximumExclusive))
        return std::nullopt;
    return zoomPercent;
}

std::optional<Point> DocumentWindowState::usableDocCenter() const
{
    // A zero in either coordinate rejects the whole point: (0, 250) gives none just as (0, 0)
    // does, while (12, 250) is returned.
    if (!docCenter || docCenter->x == 0 || docCenter->y == 0)
        return std::nullopt;
    return docCenter;
}

} // namespace velloran
