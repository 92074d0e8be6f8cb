// The stored form of the page tiling, as documents keep it under "CLVPagesSpec" and the user
// defaults under "PagesSpec.Calvorn", and the tiling that readers of foreign files store.
#include "model/page/CLVPagesSpec.h"

#include "attributes/ArchivedColor.h"
#include "attributes/ColorPropertyList.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "platform/UserDefaults.h"

namespace velloran {

namespace {

// These strings are the file format: changing one makes the loader treat that setting as missing
// in every document and user default already stored under the old key.
const QString kPSLayersDrawerWidth = QStringLiteral("LayersDrawerWidth");
const QString kPSDetailsDrawerWidth = QStringLiteral("DetailsDrawerWidth");
const QString kPSPagesAcross = QStringLiteral("PagesAcross");
const QString kPSPagesDown = QStringLiteral("PagesDown");
const QString kPSShowPageBreaks = QStringLiteral("ShowPageBreaks");
const QString kPSDisplayRulers = QStringLiteral("DisplayRulers");
const QString kPSFullScreen = QStringLiteral("FullScreen");
const QString kPSNumberAcrossFirst = QStringLiteral("NumberAcrossFirst");
const QString kPSPrintBackground = QStringLiteral("PagesSpecPrintBackground");
const QString kPSDisplayAttributesBar = QStringLiteral("DisplayAttributesBar");
const QString kPSCanvasMargin = QStringLiteral("CanvasMargin");
const QString kPSFullScreenCanvasMargin = QStringLiteral("FullScreenCanvasMargin");
const QString kPSNonFullScreenCanvasMargin = QStringLiteral("NonFullScreenCanvasMargin");
const QString kPSBackgroundRGB = QStringLiteral("PagesSpecBackgroundRGB");
// Older files archived the background colour as typedstream data under this key.
const QString kPSBackgroundArchivedColor = QStringLiteral("PagesSpecBackgroundColor");
const QString kPSACheckerColor = QStringLiteral("aCheckerColor");
const QString kPSBCheckerColor = QStringLiteral("bCheckerColor");
const QString kPSCanvasColor = QStringLiteral("CanvasColor");
const QString kPSCanvasBorder = QStringLiteral("CanvasBorder");
const QString kPSBackgroundDisplay = QStringLiteral("BackgroundDisplay");
const QString kPSSizeChecker = QStringLiteral("SizeChecker");

// These repeat the member initialisers in the class and have to stay equal to them, or a new spec
// and one loaded without these keys would differ.
constexpr double kDefaultLayersDrawerWidth = 266;
constexpr double kDefaultDetailsDrawerWidth = 260;

void insertColor(PlistDictionary &dictionary, const QString &key, const std::optional<Color> &color)
{
    // An unset colour writes no key at all, and loadColor then leaves the target's colour as it
    // is.
    if (!color)
        return;
    const std::optional<PlistDictionary> stored = propertyListFromColor(color);
    // An empty dictionary is treated like a failed conversion and is not stored.
    if (stored && !stored->isEmpty())
        dictionary.insert(key, *stored);
}

void loadColor(const PlistDictionary &dictionary, QStringView key, std::optional<Color> &color)
{
    if (!dictionary.contains(key))
        return;
    // A value that cannot be read as a colour keeps the current one instead of clearing it.
    if (const std::optional<Color> stored = colorFromPropertyList(dictionary.value(key)))
        color = stored;
}

// A stored canvas length: finite, not negative, not absurd.
std::optional<double> storedCanvasLength(const PlistDictionary &dictionary, QStringView key)
{
    const std::optional<double> length = storedNumberValue(dictionary, key);
    // NaN fails both comparisons and infinity fails the upper one, so neither gets through; 0 and
    // 100000 are both accepted.
    if (length && *length >= 0 && *length <= kMaximumCanvasLength)
        return length;
    return std::nullopt;
}

void loadCanvasLength(const PlistDictionary &dictionary, QStringView key, double &length)
{
    // A refused length leaves the caller's field untouched, so the value present before loading
    // acts as the default.
    if (const std::optional<double> stored = storedCanvasLength(dictionary, key))
        length = *stored;
}

void loadPageCount(const PlistDictionary &dictionary, QStringView key, std::int64_t &count)
{
    const std::optional<std::int64_t> stored = storedIntegerValue(dictionary, key);
    // Out-of-range counts are ignored, not limited: a stored 1001 keeps the current count, whereas
    // the page geometry would treat a count of 1001 as 1000.
    if (stored && *stored >= 1 && *stored <= kMaximumPagesPerSide)
        count = *stored;
}

void loadPageFlag(const PlistDictionary &dictionary, QStringView key, bool &flag)
{
    if (const std::optional<bool> stored = storedFlagValue(dictionary, key))
        flag = *stored;
}

} // namespace

PlistDictionary CLVPagesSpec::propertyListRepresentation() const
{
    // Fields are written as they are held; the range checks are made when the dictionary is read
    // back.
    PlistDictionary dictionary;
    dictionary.insert(kPSLayersDrawerWidth, storedNumber(layersDrawerWidth_));
    dictionary.insert(kPSDetailsDrawerWidth, storedNumber(detailsDrawerWidth_));
    dictionary.insert(kPSPagesAcross, storedInteger(pagesAcross_));
    dictionary.insert(kPSPagesDown, storedInteger(pagesDown_));
    dictionary.insert(kPSShowPageBreaks, storedFlag(showPageBreaks_));
    dictionary.insert(kPSDisplayRulers, storedFlag(displayRulers_));
    dictionary.insert(kPSFullScreen, storedFlag(fullScreen_));
    dictionary.insert(kPSNumberAcrossFirst, storedFlag(numberAcrossFirst_));
    dictionary.insert(kPSPrintBackground, storedFlag(printBackground_));
    dictionary.insert(kPSDisplayAttributesBar, storedFlag(displayAttributesBar_));
    dictionary.insert(kPSCanvasMargin, storedNumber(canvasMargin_));
    dictionary.insert(kPSFullScreenCanvasMargin, storedNumber(fullScreenCanvasMargin_));
    dictionary.insert(kPSNonFullScreenCanvasMargin, storedNumber(nonFullScreenCanvasMargin_));
    // The background is written only in this form; the older archived key is read but never
    // written.
    insertColor(dictionary, kPSBackgroundRGB, backgroundColor_);
    insertColor(dictionary, kPSACheckerColor, aCheckerColor_);
    insertColor(dictionary, kPSBCheckerColor, bCheckerColor_);
    insertColor(dictionary, kPSCanvasColor, canvasColor_);
    insertColor(dictionary, kPSCanvasBorder, canvasBorderColor_);
    // The unlocalized name is stored, so a document reads the same in every language. A code
    // without a name yields an empty string and the key is left out.
    const QString display = backgroundDisplayName(backgroundDisplay_, false);
    if (!display.isEmpty())
        dictionary.insert(kPSBackgroundDisplay, PlistValue::string(display));
    dictionary.insert(kPSSizeChecker, storedNumber(sizeChecker_));
    return dictionary;
}

void CLVPagesSpec::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    // Unlike the other lengths, a missing or unusable drawer width resets to the default instead
    // of keeping the current value: a stored -5 gives 266.
    layersDrawerWidth_ = storedCanvasLength(dictionary, kPSLayersDrawerWidth).value_or(kDefaultLayersDrawerWidth);
    detailsDrawerWidth_ = storedCanvasLength(dictionary, kPSDetailsDrawerWidth).value_or(kDefaultDetailsDrawerWidth);
    loadColor(dictionary, kPSCanvasColor, canvasColor_);
    loadColor(dictionary, kPSCanvasBorder, canvasBorderColor_);
    // The margin in use is read on its own key; the full-screen flag read below does not choose
    // between the two screen-mode margins here.
    loadCanvasLength(dictionary, kPSCanvasMargin, canvasMargin_);
    // The mere presence of the archived key decides: the RGB key is then not consulted, even if
    // the archived data cannot be read.
    if (dictionary.contains(kPSBackgroundArchivedColor)) {
        // The archived colour wins over the other form; data that is no colour changes nothing.
        if (const std::optional<Color> archived = colorFromArchivedData(dictionary.value(kPSBackgroundArchivedColor)))
            backgroundColor_ = archived;
    } else {
        loadColor(dictionary, kPSBackgroundRGB, backgroundColor_);
    }
    loadPageFlag(dictionary, kPSFullScreen, fullScreen_);
    loadPageFlag(dictionary, kPSPrintBackground, printBackground_);
    loadPageFlag(dictionary, kPSDisplayRulers, displayRulers_);
    loadPageCount(dictionary, kPSPagesAcross, pagesAcross_);
    loadPageCount(dictionary, kPSPagesDown, pagesDown_);
    loadPageFlag(dictionary, kPSShowPageBreaks, showPageBreaks_);
    loadPageFlag(dictionary, kPSNumberAcrossFirst, numberAcrossFirst_);
    // A missing key shows the bar even if it was hidden before the load, unlike the flags above,
    // which keep their value.
    displayAttributesBar_ = storedFlagValue(dictionary, kPSDisplayAttributesBar).value_or(true);
    loadCanvasLength(dictionary, kPSFullScreenCanvasMargin, fullScreenCanvasMargin_);
    loadCanvasLength(dictionary, kPSNonFullScreenCanvasMargin, nonFullScreenCanvasMargin_);
    // Has a check of its own because storedCanvasLength would let 0 through, which is a usable
    // margin but would make drawBackgroundFillInRect fall back to the solid colour.
    if (const std::optional<double> side = storedNumberValue(dictionary, kPSSizeChecker)) {
        if (storedPositiveWithin(*side, kMaximumCanvasLength))
            sizeChecker_ = *side;
    }
    // Must use the same unlocalized form that propertyListRepresentation writes, or the name would
    // not be recognised under another language.
    if (dictionary.contains(kPSBackgroundDisplay))
        backgroundDisplay_ = backgroundDisplayFromString(dictionary.value(kPSBackgroundDisplay).toString(), false);
    loadColor(dictionary, kPSACheckerColor, aCheckerColor_);
    loadColor(dictionary, kPSBCheckerColor, bCheckerColor_);
}

PlistDictionary exportPagesSpecPropertyList(std::int64_t pagesAcross, std::int64_t pagesDown, bool numberAcrossFirst,
                                            bool showPageBreaks, const std::optional<Color> &backgroundColor,
                                            int rulers, std::uint64_t presentationOptions)
{
    // Works on the raw stored dictionary, not on a CLVPagesSpec, so keys not replaced below pass
    // through as they are; their ranges are checked when loadPropertyListRepresentation reads the
    // result.
    PlistDictionary dictionary = UserDefaults::standard().dictionaryValue(QString::fromLatin1(kPagesSpecDefaultsKey));
    // Only the one bit is tested, so other presentation options may be set alongside it: 0x401
    // still picks the full-screen margin.
    const QString &marginKey = (presentationOptions & kFullScreenPresentationOption) != 0
        ? kPSFullScreenCanvasMargin
        : kPSNonFullScreenCanvasMargin;
    // The chosen margin is copied over the one in use, since the page geometry reads only that
    // one. If the stored defaults lack the chosen key, any CanvasMargin they hold stays.
    if (dictionary.contains(marginKey))
        dictionary.insert(kPSCanvasMargin, dictionary.value(marginKey));
    // These four replace whatever the defaults held. The counts are not limited here, and a reader
    // ignores one outside 1 to 1000.
    dictionary.insert(kPSPagesAcross, storedInteger(pagesAcross));
    dictionary.insert(kPSPagesDown, storedInteger(pagesDown));
    dictionary.insert(kPSNumberAcrossFirst, storedFlag(numberAcrossFirst));
    dictionary.insert(kPSShowPageBreaks, storedFlag(showPageBreaks));
    if (rulers != 0)
        dictionary.insert(kPSDisplayRulers, storedFlag(rulers == 1));
    // Without a colour nothing is inserted, so a background stored in the defaults under this key
    // remains.
    insertColor(dictionary, kPSBackgroundRGB, backgroundColor);
    return dictionary;
}

} // namespace velloran
