/*
 * Turns a text area into a property list and back: the writer adds the area's keys to the
 * dictionary its base class makes, and the loader lets the base class read first and then fills in
 * the same settings. Values at or near their defaults are mostly left out, so a missing key has a
 * meaning of its own to the loader. Text can arrive under three keys but is written under one of
 * two, depending on whether undecoded bytes are being held. Loading depends on order: text comes
 * before whatever is measured against it, and tab settings go over the paragraphs at the end. The
 * archive store is lent to each helper object for the conversion.
 */
#include "text/area/CLVTextArea.h"

#include "attributes/CLVDashPattern.h"
#include "foundation/GeometryDictionaries.h"
#include "model/archive/CLVArchiveStore.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVParagraph.h"
#include "model/archive/KeyedAttributedText.h"
#include "model/archive/TypedstreamAttributedText.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace velloran {

namespace {

// These strings are the stored form shared by the writer and the loader. Changing one means that
// drawings already saved under the old key lose that setting when read.
constexpr char kHighlightRangesKey[] = "HighlightRanges";
constexpr char kOverlineRangesKey[] = "OverlineRanges";
constexpr char kKeyedTextKey[] = "KeyedText";
// Read only: the oldest drawings' text, a typedstream of an attributed string.
constexpr char kLegacyTextKey[] = "Text";
constexpr char kAttributedTextKey[] = "AttributedText";
constexpr char kEmptyTextAttributesKey[] = "EmptyTextAttributes";
constexpr char kFlowAroundKey[] = "FlowAround";
constexpr char kAllowTextLinkKey[] = "AllowTextLink";
constexpr char kVerticalAlignmentKey[] = "VerticalAlignment";
constexpr char kRotateRadiansTextKey[] = "RotateRadiansText";
constexpr char kTextFontStrokeWidthKey[] = "TextFontStrokeWidth";
constexpr char kLineFragmentPaddingKey[] = "LineFragmentPadding";
constexpr char kTabsOnScreenKey[] = "TabsOnScreen";
constexpr char kTextTransformKey[] = "TextTransform";
constexpr char kContainingGraphicKey[] = "Containing CLVGraphic";
constexpr char kDashPatternTextKey[] = "DashPatternText";
constexpr char kTabsKey[] = "Tabs";
// Flags are stored as this text when true and get no entry when false.
constexpr char kArchiveYes[] = "YES";

// Below these the values are the defaults and are not written.
constexpr double kWrittenRotationThreshold = 0.015;
// Compared with the distance from the default, in either direction. A padding 0.04 away from its
// default is not written and so comes back as exactly the default, while one 0.06 away is kept.
constexpr double kWrittenLengthTolerance = 0.05;
constexpr int kPaddingDigits = 3;
constexpr double kWarningObliqueness = 0.3;
constexpr double kWarningPointSize = 12.0;
constexpr char kKeyedTextWarning[] =
    "Warning, text data from older technology archive failed to convert.  Backup the original drawing. Report the "
    "problem to Velloran tech support, incude the original drawing with your report.";

QString areaKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The match is exact and case-sensitive: a missing key, a value that is not a string, or the text
// "yes" all read as false.
bool storedYes(const PlistDictionary &stored, const char *key)
{
    const PlistValue &value = stored.value(areaKey(key));
    return value.isString() && value.toString() == QLatin1String(kArchiveYes);
}

// A stored number text, or none for anything that is not a finite number.
std::optional<double> storedAreaNumber(const PlistDictionary &stored, const char *key)
{
    const PlistValue &value = stored.value(areaKey(key));
    bool ok = false;
    double number = 0;
    // Numbers are written as strings, but real and integer values are accepted as well. Spaces
    // around the text are trimmed, so " 2.5 " gives 2.5, while "2.5pt" fails to parse and gives
    // none.
    if (value.isString())
        number = value.toString().trimmed().toDouble(&ok);
    else if (value.type() == PlistValue::Type::Real || value.type() == PlistValue::Type::Integer)
        number = value.toReal(), ok = true;
    // An integer takes its value from toInteger, which replaces the number set by the branch
    // above; ok is already true by then.
    if (value.type() == PlistValue::Type::Integer)
        number = static_cast<double>(value.toInteger());
    // The finite check is needed even after a successful parse, because Qt accepts texts such as
    // "nan" and "inf" as doubles.
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The text shown in place of keyed text that cannot be decoded.
AttributedText keyedTextWarning()
{
    // The font and colour come from the application's settings at the time of the call and are
    // then fixed in the attributes, so a later palette change does not reach a warning already
    // made.
    auto attributes = std::make_shared<TextRunAttributes>();
    QFont font = QGuiApplication::font();
    font.setPointSizeF(kWarningPointSize);
    attributes->font = font;
    const QColor control = QGuiApplication::palette().color(QPalette::WindowText);
    attributes->foreColor = Color::srgb(control.redF(), control.greenF(), control.blueF(), control.alphaF());
    attributes->obliqueness = kWarningObliqueness;
    const QString text = QString::fromLatin1(kKeyedTextWarning);
    // One run covers the whole message, from 0 to its full length.
    return {text, {{0, text.size(), attributes}}};
}

// The settings as written: cleaned for the text in place, none for a lone default setting, and
// none past the end of the text.
std::optional<PlistArray> writtenTabs(std::vector<CLVTabs> &tabs, Index textLength, CLVArchiveStore *store,
                                      const ArchiveWriting &writing)
{
    // Works on the caller's own list, so saving can change the area's settings in memory. It comes
    // before the test below so that the test sees the cleaned list.
    normalizeTabRanges(tabs, textLength);
    if (tabs.empty() || (tabs.size() == 1 && tabs.front().targetMatches(CLVTabs::makeDefaultDefault())))
        return std::nullopt;
    PlistArray written;
    for (CLVTabs &setting : tabs) {
        const CLVRange range = setting.rangeTab();
        if (range.location >= textLength)
            break;
        // Comparing with the remaining length avoids adding location and length, a sum that could
        // overflow for a very long range. With a text of 10 and a range at 6 of length 9, 4
        // remain, so the range is cut to length 4 and the loop ends. A range at 6 of length 4 fits
        // and is not cut.
        const bool last = range.length > textLength - range.location;
        if (last)
            setting.setRangeTab({range.location, textLength - range.location});
        // The store is attached just for the conversion and detached afterwards, so the setting
        // holds no pointer to it once it is back in the list or the area.
        setting.setTabsArchiveStoreRef(store);
        PlistValue entry = setting.propertyListRepresentation(writing);
        setting.setTabsArchiveStoreRef(nullptr);
        if (!entry.isNone())
            written.append(std::move(entry));
        if (last)
            break;
    }
    // Nothing gets written for an empty text, since the first setting already starts at or past
    // its end; the caller then leaves the key out.
    return written.isEmpty() ? std::nullopt : std::optional<PlistArray>(std::move(written));
}

// Anything but an array gives an empty list. Otherwise each entry adds one setting, in stored
// order, whatever its content.
std::vector<CLVTabs> readTabs(const PlistValue &stored, CLVArchiveStore *store)
{
    std::vector<CLVTabs> tabs;
    if (!stored.isArray())
        return tabs;
    for (const PlistValue &entry : stored.toArray()) {
        CLVTabs setting = CLVTabs::make();
        setting.setTabsArchiveStoreRef(store);
        setting.loadPropertyListRepresentation(entry);
        setting.setTabsArchiveStoreRef(nullptr);
        tabs.push_back(std::move(setting));
    }
    return tabs;
}

} // namespace

// Not const, because writing the tab settings may clean and shorten them in place.
PlistDictionary CLVTextArea::propertyListWith(const ArchiveWriting &writing)
{
    PlistDictionary stored = CLVGraphic::propertyListWith(writing);
    if (highlightRanges_)
        if (auto ranges = highlightRanges_->propertyListRepresentation())
            stored.insert(areaKey(kHighlightRangesKey), PlistValue(std::move(*ranges)));
    if (overlines_)
        if (auto ranges = overlines_->propertyListRepresentation())
            stored.insert(areaKey(kOverlineRangesKey), PlistValue(std::move(*ranges)));
    if (holdAttrStrData_) {
        stored.insert(areaKey(kKeyedTextKey), PlistValue::data(*holdAttrStrData_));
    } else {
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.setAttrStr(contents_);
        stored.insert(areaKey(kAttributedTextKey), PlistValue(archive.propertyListRepresentation(writing)));
    }
    // An empty text has no characters to carry attributes, so they are stored under their own key.
    // With text present they are not written.
    if (contents_.text.isEmpty() && emptyTextAttributes_) {
        CLVTextAttributes attributes(emptyTextAttributes_);
        attributes.setArchiveStoreRef(archiveStoreRef());
        PlistValue written = attributes.propertyListRepresentation(writing);
        if (!written.isNone())
            stored.insert(areaKey(kEmptyTextAttributesKey), std::move(written));
    }
    if (flowAround())
        stored.insert(areaKey(kFlowAroundKey), PlistValue::string(areaKey(kArchiveYes)));
    if (allowTextLink_)
        stored.insert(areaKey(kAllowTextLinkKey), PlistValue::string(areaKey(kArchiveYes)));
    // Top alignment has no entry; the loader sets top before it looks for a name.
    if (textVerticalAlignment_ == kTextVerticalAlignmentCenter || textVerticalAlignment_ == kTextVerticalAlignmentBottom)
        stored.insert(areaKey(kVerticalAlignmentKey), PlistValue::string(textVerticalAlignmentName(textVerticalAlignment_)));
    if (rotateRadiansText_ > kWrittenRotationThreshold)
        stored.insert(areaKey(kRotateRadiansTextKey),
                      PlistValue::string(compactNumberString(kDefaultArchivePrecision, rotateRadiansText_)));
    if (std::fabs(textFontStrokeWidth_ - kDefaultTextFontStrokeWidth) > kWrittenLengthTolerance)
        stored.insert(areaKey(kTextFontStrokeWidthKey),
                      PlistValue::string(compactNumberString(kDefaultArchivePrecision, textFontStrokeWidth_)));
    if (std::fabs(lineFragmentPadding_ - kDefaultLineFragmentPadding) > kWrittenLengthTolerance)
        stored.insert(areaKey(kLineFragmentPaddingKey),
                      PlistValue::string(compactNumberString(kPaddingDigits, lineFragmentPadding_)));
    if (tabsOnScreen())
        stored.insert(areaKey(kTabsOnScreenKey), PlistValue::string(areaKey(kArchiveYes)));
    if (dashPattern_ && dashPattern_->dash() && dashPattern_->countDash() > 0) {
        PlistValue dash = propertyListRepresentationWithArichiveStore(*dashPattern_, archiveStoreRef(), writing);
        if (!dash.isNone())
            stored.insert(areaKey(kDashPatternTextKey), std::move(dash));
    }
    // The text length passed here limits the settings, so one that lies wholly past the end is not
    // stored.
    if (tabs_ && !tabs_->empty())
        if (auto written = writtenTabs(*tabs_, contents_.text.size(), archiveStoreRef(), writing))
            stored.insert(areaKey(kTabsKey), PlistValue(std::move(*written)));
    if (combinedTransforms_)
        stored.insert(areaKey(kTextTransformKey), PlistValue(plistFromTransformStruct(*combinedTransforms_, writing)));
    if (!containingGraphicTagString_.isEmpty())
        stored.insert(areaKey(kContainingGraphicKey), PlistValue::string(containingGraphicTagString_));
    return stored;
}

void CLVTextArea::loadPropertyListRepresentation(const PlistDictionary &stored)
{
    CLVGraphic::loadPropertyListRepresentation(stored);

    setFlowAround(storedYes(stored, kFlowAroundKey));
    allowTextLink_ = storedYes(stored, kAllowTextLinkKey);
    // Set first so that top stands when the key is missing.
    textVerticalAlignment_ = kTextVerticalAlignmentTop;
    textVerticalAlignmentFromName(&textVerticalAlignment_, stored.value(areaKey(kVerticalAlignmentKey)));
    // Unlike the flags above, a missing key here leaves the current value alone, and the same goes
    // for the tab settings below.
    if (stored.contains(areaKey(kTabsOnScreenKey)))
        setTabsOnScreen(storedYes(stored, kTabsOnScreenKey));
    if (stored.contains(areaKey(kTabsKey)))
        tabs_ = readTabs(stored.value(areaKey(kTabsKey)), archiveStoreRef());

    // Numbers that are not finite, or a padding beyond any page, read as their defaults: they
    // would put NaN or absurd values into bounds, hit tests and layout.
    setRotateRadiansText(storedAreaNumber(stored, kRotateRadiansTextKey).value_or(0.0));
    setTextFontStrokeWidth(storedAreaNumber(stored, kTextFontStrokeWidthKey).value_or(kDefaultTextFontStrokeWidth));
    setLineFragmentPadding(storedAreaNumber(stored, kLineFragmentPaddingKey).value_or(kDefaultLineFragmentPadding));

    // The text: each later form replaces the earlier.
    const PlistValue &keyed = stored.value(areaKey(kKeyedTextKey));
    if (keyed.type() == PlistValue::Type::Data) {
        if (std::optional<AttributedText> decoded = attributedTextFromKeyedArchive(keyed.toData())) {
            setCLVContents(*decoded);
        } else {
            // Text that cannot be decoded is never lost: the bytes are kept as read and written
            // back unchanged, and the warning stands in for the text meanwhile.
            setCLVContents(keyedTextWarning());
            if (!holdAttrStrData_)
                holdAttrStrData_ = keyed.toData();
        }
    }
    // Legacy typedstream text counts only when it decodes: anything else leaves the text as it is.
    const PlistValue &legacy = stored.value(areaKey(kLegacyTextKey));
    if (legacy.type() == PlistValue::Type::Data) {
        if (std::optional<AttributedText> decoded = attributedTextFromTypedstream(legacy.toData()))
            setCLVContents(*decoded);
    }
    // Read after the two older forms, so it wins when a drawing has more than one.
    const PlistValue &attributed = stored.value(areaKey(kAttributedTextKey));
    if (attributed.isDictionary()) {
        CLVAttrStrArchive archive;
        archive.setArchiveStoreRef(archiveStoreRef());
        archive.loadPropertyListRepresentation(attributed.toDictionary());
        setCLVContents(archive.attrStr());
    }
    // Tested after all text forms have been read, because any of them may have filled the
    // contents.
    if (contents_.text.isEmpty() && stored.contains(areaKey(kEmptyTextAttributesKey))) {
        CLVTextAttributes attributes;
        attributes.setArchiveStoreRef(archiveStoreRef());
        attributes.loadPropertyListRepresentation(stored.value(areaKey(kEmptyTextAttributesKey)));
        emptyTextAttributes_ = attributes.nsAttributes();
    }

    const PlistValue &containing = stored.value(areaKey(kContainingGraphicKey));
    if (containing.isString())
        containingGraphicTagString_ = containing.toString();

    // Without the key, existing highlights stay, whereas overlines are cleared first in every
    // case.
    if (stored.contains(areaKey(kHighlightRangesKey))) {
        if (!highlightRanges_)
            highlightRanges_.emplace();
        highlightRanges_->loadPropertyListRepresentation(stored.value(areaKey(kHighlightRangesKey)));
    }
    overlines_.reset();
    if (stored.contains(areaKey(kOverlineRangesKey))) {
        overlines_.emplace();
        overlines_->loadPropertyListRepresentation(stored.value(areaKey(kOverlineRangesKey)));
    }
    // Has to follow both the text and the two sets of ranges, since it fits those ranges to the
    // final text.
    clipRangesToText();

    // The transform may be stored as a dictionary or as a matrix string. Any other type, or no
    // entry, leaves the area without one.
    combinedTransforms_.reset();
    const PlistValue &transform = stored.value(areaKey(kTextTransformKey));
    if (transform.isDictionary()) {
        combinedTransforms_ = transformStructFromPlist(transform.toDictionary());
    } else if (transform.isString()) {
        QByteArray scratch;
        combinedTransforms_ = transformFromMatrixString(transform.toString(), scratch);
    }

    dashPattern_ = attributeFromArchiveValue<CLVDashPattern>(stored.value(areaKey(kDashPatternTextKey)),
                                                             u"CLVDashPattern", archiveStoreRef(),
                                                             CLVDashPattern::sharedDefaultDefault());

    // The stored text carries fixed tab stops; the area's own settings go over them last.
    if (attributed.isDictionary())
        applyTabsToParagraphs();
}

} // namespace velloran
