// The annotation's names, settings, shadow and archive form.
#include "model/path/CLVAnnotation.h"

#include "attributes/CLVShadow.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/KeyedAttributedText.h"
#include "model/archive/TypedstreamAttributedText.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "platform/GraphicsContext.h"

#include <QFontDatabase>
#include <QHashFunctions>

#include <array>
#include <cmath>

namespace velloran {

namespace {

// A format code is an index into this table, and the untranslated spelling is what the archive
// stores. Reordering changes what a code means, while respelling an entry makes stored names fall
// back to Text Box on load.
constexpr std::array<const char *, 7> kAnnotationFormatNames = {"Text Box", "Along",   "Contour",  "Mirror",
                                                                "Flipped",  "Reverse", "Dimension"};
// Indexed by show mode in the same way: 0 is "Hide", 1 is "Show" and 2 is "Shadow Only".
constexpr std::array<const char *, 3> kAnnotationShowNames = {"Hide", "Show", "Shadow Only"};
// Menu row to format code. The rows read Text Box, Along, Contour, Reverse, Flipped, Mirror; code
// 6, "Dimension", has no row, though it can still be set by code or loaded by name.
constexpr std::array<std::int32_t, 6> kAnnotationFormatMenuCodes = {0, 1, 2, 5, 4, 3};

// Annotations whose static settings differ by less than these share one stored dictionary.
constexpr double kAnnotationAngleTolerance = 1;
// Each tolerance is used by both targetMatches() and addArchiveMatchKey(), so changing one here
// keeps the two tests in step.
constexpr double kAnnotationWidthTolerance = 0.5;
constexpr double kAnnotationSlideTolerance = 0.05;
constexpr double kAnnotationSpacingTolerance = 0.05;

constexpr char kUndecodableAnnotationText[] =
    "Warning, text data from older technology archive failed to convert.  Backup the original drawing. Report the "
    "problem to Velloran tech support, incude the original drawing with your report.";

QString annotationKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Numbers are archived as compact strings, not as numeric values; loading turns them back with
// plistDoubleValue().
PlistValue annotationNumber(double value)
{
    return PlistValue::string(compactNumberString(kDefaultArchivePrecision, value));
}

// The untranslated name is the archive form, so code that writes files must not pass localize as
// true, or the file would depend on the user's language.
QString maybeLocalized(const char *name, bool localize)
{
    const QString stored = QString::fromLatin1(name);
    return localize ? clvLocalizedString(stored) : stored;
}

// Builds the text shown in place of an annotation whose keyed archive cannot be decoded. A single
// run spans the whole message, so its length has to be taken after the text is set.
AttributedText undecodableTextWarning()
{
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(12);
    attributes->font = font;
    attributes->foreColor = Color::gray(0);
    attributes->obliqueness = 0.3;
    AttributedText text;
    text.text = QString::fromLatin1(kUndecodableAnnotationText);
    text.runs.push_back({0, text.text.size(), std::move(attributes)});
    return text;
}

} // namespace

// A code outside the table yields an empty string, which setAnnotationFormat() relies on to reject
// it: 6 gives "Dimension", 7 and -1 give nothing. The sign is tested before the cast, since a
// negative code would become a huge index.
QString CLVAnnotation::annotationFormatName(std::int32_t format, bool localize)
{
    return format >= 0 && std::size_t(format) < kAnnotationFormatNames.size()
               ? maybeLocalized(kAnnotationFormatNames[std::size_t(format)], localize)
               : QString();
}

QString CLVAnnotation::annotationShowName(std::int32_t mode, bool localize)
{
    return mode >= 0 && std::size_t(mode) < kAnnotationShowNames.size()
               ? maybeLocalized(kAnnotationShowNames[std::size_t(mode)], localize)
               : QString();
}

// Searches by rebuilding each name, so localize has to agree with the language the name is in. An
// unknown name becomes Text Box and is not reported.
std::int32_t CLVAnnotation::annotationFormatFromString(const QString &name, bool localize)
{
    for (std::int32_t code = 0; code < std::int32_t(kAnnotationFormatNames.size()); ++code) {
        if (annotationFormatName(code, localize) == name)
            return code;
    }
    return kAnnotationFormatTextBox;
}

// Works like the format lookup, but an unknown name becomes Show, so the annotation stays visible.
std::int32_t CLVAnnotation::annotationShowFromName(const QString &name, bool localize)
{
    for (std::int32_t code = 0; code < std::int32_t(kAnnotationShowNames.size()); ++code) {
        if (annotationShowName(code, localize) == name)
            return code;
    }
    return kAnnotationShowShow;
}

// Stored values may be a plain "YES" or "NO" as well as a mode name. Those two are mapped first
// because the name lookup would turn "NO" into Show.
std::int32_t CLVAnnotation::annotationShowModeOfStoredName(const QString &name)
{
    return name == QLatin1String("YES") ? kAnnotationShowShow
           : name == QLatin1String("NO") ? kAnnotationShowHide
                                        : annotationShowFromName(name);
}

// Translated once, on the first call, and kept for the life of the process. Row i belongs to
// annotationFormatMenuCodes()[i], not to format i: row 3 reads "Reverse", whose code is 5.
const QStringList &CLVAnnotation::annotationFormatNameStrings()
{
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t code : kAnnotationFormatMenuCodes)
            list.append(annotationFormatName(code, true));
        return list;
    }();
    return names;
}

const std::array<std::int32_t, 6> &CLVAnnotation::annotationFormatMenuCodes()
{
    return kAnnotationFormatMenuCodes;
}

// Unlike the format menu, the row number here is the mode itself.
const QStringList &CLVAnnotation::annotationShowNameStrings()
{
    static const QStringList names = [] {
        QStringList list;
        for (std::int32_t code = 0; code < std::int32_t(kAnnotationShowNames.size()); ++code)
            list.append(annotationShowName(code, true));
        return list;
    }();
    return names;
}

// An empty optional clears the text. Neither layout nor bounds are refreshed here, so callers do
// that themselves, as CLVBezier::setAnnotationText() does.
void CLVAnnotation::setAnnotateText(std::optional<AttributedText> text)
{
    if (text)
        text = attributedStringRemovingNulls(*text);
    annotateText_ = std::move(text);
}

// A code without a name is ignored and the present format stays, so whatever is set here can be
// written to the archive by name.
void CLVAnnotation::setAnnotationFormat(std::int32_t format)
{
    if (!annotationFormatName(format).isEmpty())
        annotationFormat_ = format;
}

void CLVAnnotation::setAnnotationShowMode(std::int32_t mode)
{
    if (!annotationShowName(mode).isEmpty())
        annotationShowMode_ = mode;
}

// The shadow is stored first because applyShadowToText() reads it from the member. With a path the
// annotation is laid out again using the colour change of the path's layer, if it has one; without
// a path, as during loading, only the text runs are updated.
void CLVAnnotation::setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow, CLVBezier *path)
{
    annotationShadow_ = std::move(shadow);
    applyShadowToText();
    if (path) {
        const CLVLayer *layer = path->graphicLayer();
        buildAnnotationForPath(*path, layer ? layer->layerColorMod().get() : nullptr);
    }
}

// Brings the text runs in line with the annotation's shadow. Only a shadow that is on and of the
// bitmap kind is carried by the runs; in the other cases any shadow already on them is removed.
void CLVAnnotation::applyShadowToText()
{
    if (!hasAnnotation())
        return;
    const bool bitmap = annotationShadow_ && annotationShadow_->shadowOn() &&
                        annotationShadow_->shadowMethod() == ShadowMethod::Bitmap;
    const std::vector<TextRun> &runs = annotateText_->runs;
    std::optional<GraphicsShadow> wanted;
    if (bitmap) {
        wanted = annotationShadow_->bitmapShadow();
        const bool allMatch = std::all_of(runs.begin(), runs.end(), [&](const TextRun &run) {
            return run.attributes && run.attributes->shadow &&
                   bitmapShadowMatchesShadow(run.attributes->shadow->bitmapShadow(), *wanted);
        });
        // all_of() is true for an empty range, so without the second test a text that has no runs
        // would pass as already shadowed and never receive its shadow.
        if (allMatch && !runs.empty())
            return;
    } else if (std::none_of(runs.begin(), runs.end(),
                            [](const TextRun &run) { return run.attributes && run.attributes->shadow; })) {
        // No run carries a shadow, so there is nothing to strip and the text is left as it is.
        return;
    }
    // One shadow object serves all the runs; left null, it clears theirs.
    std::shared_ptr<const CLVShadow> runShadow;
    if (wanted) {
        auto made = std::make_shared<CLVMutableShadow>();
        made->loadFromGraphicsShadow(*wanted);
        runShadow = std::move(made);
    }
    AttributedText text = *annotateText_;
    // A text without runs has nowhere to hold attributes, so it gets one run over its full length.
    if (text.runs.empty())
        text.runs.push_back({0, text.text.size(), nullptr});
    for (TextRun &run : text.runs) {
        // Attributes are held by shared pointer and may be in use elsewhere, so each run gets an
        // altered copy.
        auto attributes = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes)
                                         : std::make_shared<TextRunAttributes>();
        attributes->shadow = runShadow;
        run.attributes = std::move(attributes);
    }
    annotateText_ = std::move(text);
}

// --- archive ----------------------------------------------------------------------------------------

PlistDictionary CLVAnnotation::staticPropertyList() const
{
    // These are the settings that annotations can share through one stored dictionary. An entry
    // added here also needs a test in targetMatches() and a part in addArchiveMatchKey();
    // otherwise annotations that differ in it would share one value.
    PlistDictionary dictionary;
    // Bytes that loading could not decode are written back unchanged, so saving the drawing does
    // not lose the original text.
    if (holdAttrStrData_)
        dictionary.insert(annotationKey(kKeyedAnnotateTextContentsKey), PlistValue::data(*holdAttrStrData_));
    dictionary.insert(annotationKey(kAnnotateFormatKey), PlistValue::string(annotationFormatName(annotationFormat_)));
    dictionary.insert(annotationKey(kAnnotateShowKey), PlistValue::string(annotationShowName(annotationShowMode_)));
    dictionary.insert(annotationKey(kAnnotateAngleKey), annotationNumber(annotateAngle_));
    dictionary.insert(annotationKey(kAnnotateSlideKey), annotationNumber(annotateSlide_));
    dictionary.insert(annotationKey(kAnnotateSpacingKey), annotationNumber(annotateSpacing_));
    dictionary.insert(annotationKey(kAnnotateWidthKey), annotationNumber(annotateWidth_));
    return dictionary;
}

void CLVAnnotation::addDynamicProperties(PlistDictionary &dictionary, const ArchiveWriting &)
{
    dynamicPropertiesInto(dictionary, archiveStoreRef());
}

const PlistDictionary &CLVAnnotation::storedPropertyList() const
{
    // Rebuilt on each call, so the returned reference shows new contents after the next one. The
    // qualified call takes this class's own static part even if a subclass overrides it.
    storedCache_ = CLVAnnotation::staticPropertyList();
    dynamicPropertiesInto(storedCache_, nullptr);
    return storedCache_;
}

// Writes what belongs to one annotation alone: text, highlights, position, shift and shadow. Empty
// text, empty highlight ranges and a shadow that is off are left out. The store may be null, as
// storedPropertyList() passes it.
void CLVAnnotation::dynamicPropertiesInto(PlistDictionary &dictionary, CLVArchiveStore *store) const
{
    if (annotateText_ && !annotateText_->text.isEmpty()) {
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(store);
        archive.setAttrStr(*annotateText_);
        dictionary.insert(annotationKey(kAnnotateTextKey), PlistValue(archive.propertyListRepresentation()));
    }
    if (highlightRanges_ && highlightRanges_->count() > 0) {
        if (std::optional<PlistDictionary> ranges = highlightRanges_->propertyListRepresentation())
            dictionary.insert(annotationKey(kAnnotateHighlightRangesKey), PlistValue(std::move(*ranges)));
    }
    // Written only when true and while the shadow is on; loading reads a missing key as false.
    if (shadowIsOn() && inspecting_)
        dictionary.insert(annotationKey(kAnnotateInspectingKey), PlistValue::string(QStringLiteral("YES")));
    dictionary.insert(annotationKey(kAnnotatePositionKey), annotationNumber(annotatePosition_));
    dictionary.insert(annotationKey(kAnnotateShiftKey), annotationNumber(annotateShift_));
    if (shadowIsOn())
        dictionary.insert(annotationKey(kAnnotationShadowKey),
                          propertyListRepresentationWithArichiveStore(*annotationShadow_, store, ArchiveWriting{}));
}

PlistValue CLVAnnotation::propertyListRepresentation()
{
    // An equivalent entry already in the store is reused; only when none matches is a new
    // dictionary stored.
    PlistValue matched = archiveMatchIndex(ArchiveWriting{});
    if (!matched.isNone())
        return matched;
    return storePropertyList(staticPropertyList(), ArchiveWriting{});
}

// Returns false, with nothing changed, if the value does not resolve to a dictionary. The text may
// be present in up to three forms, read one after another so that the last one found wins; moving
// these blocks changes which text the user sees.
bool CLVAnnotation::loadPropertyListRepresentation(const PlistValue &written)
{
    const std::optional<PlistDictionary> resolved = resolveDictionary(written);
    if (!resolved)
        return false;
    const PlistDictionary &dictionary = *resolved;
    const auto value = [&dictionary](const char *key) -> const PlistValue & {
        return dictionary.value(annotationKey(key));
    };

    if (const PlistValue &ranges = value(kAnnotateHighlightRangesKey); !ranges.isNone()) {
        CLVRangeArray loaded;
        loaded.loadPropertyListRepresentation(ranges);
        highlightRanges_ = std::move(loaded);
    }
    const PlistValue &shadow = value(kAnnotationShadowKey);
    setAnnotationShadow(attributeFromArchiveValue<CLVShadow>(shadow, u"CLVShadow", archiveStoreRef(),
                                                             CLVShadow::sharedDefaultDefault()));
    if (const PlistValue &legacy = value(kAnnotateTextContentsKey); !legacy.isNone()) {
        // If this form fails to decode, the present text stays and no warning is set.
        if (std::optional<AttributedText> text = attributedTextFromTypedstream(legacy.toData()))
            setAnnotateText(std::move(text));
    }
    if (const PlistValue &keyed = value(kKeyedAnnotateTextContentsKey); !keyed.isNone()) {
        if (std::optional<AttributedText> text = attributedTextFromKeyedArchive(keyed.toData())) {
            setAnnotateText(std::move(text));
        } else {
            // The warning replaces the visible text while the raw bytes are held for the next
            // save. Bytes already held are not overwritten.
            setAnnotateText(undecodableTextWarning());
            if (!holdAttrStrData_)
                holdAttrStrData_ = keyed.toData();
        }
    }
    // Read last, so text in this form also replaces a warning set just above.
    if (const PlistValue &text = value(kAnnotateTextKey); text.isDictionary()) {
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(text.toDictionary());
        setAnnotateText(archive.attrStr());
    }
    inspecting_ = value(kAnnotateInspectingKey).toString() == QLatin1String("YES");
    const auto readNumber = [&value](const char *key, double &field) {
        const PlistValue &number = value(key);
        // A missing number leaves the field at its present value instead of resetting it to zero.
        if (!number.isNone())
            setFinite(field, plistDoubleValue(number));
    };
    readNumber(kAnnotatePositionKey, annotatePosition_);
    readNumber(kAnnotateShiftKey, annotateShift_);
    if (const PlistValue &format = value(kAnnotateFormatKey); !format.isNone())
        annotationFormat_ = annotationFormatFromString(format.toString());
    if (const PlistValue &show = value(kAnnotateShowKey); !show.isNone()) {
        annotationShowMode_ = annotationShowModeOfStoredName(show.toString());
    }
    readNumber(kAnnotateAngleKey, annotateAngle_);
    readNumber(kAnnotateSlideKey, annotateSlide_);
    readNumber(kAnnotateSpacingKey, annotateSpacing_);
    readNumber(kAnnotateWidthKey, annotateWidth_);
    // Text, angle, width and the rest may all have changed, so bounds worked out earlier no longer
    // hold.
    boundsValid_ = false;
    return true;
}

bool CLVAnnotation::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    // Differences must be strictly below the tolerance: angles 10 and 10.9 match, 10 and 11 do
    // not. Matching does not chain, since 10.9 matches 11.8 but 10 does not. Text, position and
    // shift are not compared because they are written separately for each annotation.
    const auto *other = archiveTargetAs<CLVAnnotation>(candidate);
    return other && other->annotationFormat_ == annotationFormat_ &&
           other->annotationShowMode_ == annotationShowMode_ &&
           std::fabs(other->annotateAngle_ - annotateAngle_) < kAnnotationAngleTolerance &&
           std::fabs(other->annotateWidth_ - annotateWidth_) < kAnnotationWidthTolerance &&
           std::fabs(other->annotateSlide_ - annotateSlide_) < kAnnotationSlideTolerance &&
           std::fabs(other->annotateSpacing_ - annotateSpacing_) < kAnnotationSpacingTolerance &&
           other->holdAttrStrData_ == holdAttrStrData_;
}

bool CLVAnnotation::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    key.addWhole(std::uint64_t(std::uint32_t(annotationFormat_)));
    key.addWhole(std::uint64_t(std::uint32_t(annotationShowMode_)));
    // Adding 1 tells held data whose hash is 0, which gives 1, from no held data, which gives 0.
    key.addWhole(std::uint64_t(holdAttrStrData_ ? 1 + qHash(*holdAttrStrData_, 0) : 0));
    key.addNear(annotateAngle_, kAnnotationAngleTolerance);
    key.addNear(annotateWidth_, kAnnotationWidthTolerance);
    key.addNear(annotateSlide_, kAnnotationSlideTolerance);
    key.addNear(annotateSpacing_, kAnnotationSpacingTolerance);
    return true;
}

QString CLVAnnotation::archiveClassName() const
{
    return QString::fromLatin1(kCLVAnnotationClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVAnnotation::archiveCopy() const
{
    // The result is a separate object, so later edits to this annotation do not reach it.
    return std::shared_ptr<const CLVArchiveStoreTargetO>(copyAnnotation());
}

} // namespace velloran
