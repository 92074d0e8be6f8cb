/*
 * Reads, changes and stores the application text style as a property list inside the application
 * states of the user defaults. Reads go through form(), which prefers a style replaced for this
 * run to the stored one; changes go through record(), which drops that replacement and writes at
 * once. stored() first folds in an older top-level entry when there is one. The trait queries and
 * toggles work on a style's font through the font database, and the answers for the last font
 * asked about are kept until the database changes.
 */
#include "text/attributes/NewTextStyle.h"

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVFontMap.h"
#include "model/hosts/TextStyleLoading.h"
#include "model/graphic/TextCommandTraits.h"
#include "platform/UserDefaults.h"
#include "text/attributes/TextFontManager.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>

#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The keys of the older top-level entry.
constexpr char kOldBoldKey[] = "Bold";
constexpr char kOldItalicKey[] = "Italic";
constexpr char kOldObliqueKey[] = "Oblique";
constexpr char kOldUnderlineKey[] = "UnderlineStyle";
constexpr char kOldStrikeKey[] = "StrikethroughStyle";

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

PlistDictionary applicationStates(const UserDefaults &defaults)
{
    return defaults.dictionaryValue(key(kApplicationStatesDefaultsKey));
}

void recordStoredStyle(UserDefaults &defaults, const PlistDictionary &style)
{
    // The whole dictionary is read, one entry replaced and the whole written back, so the other
    // application states survive.
    PlistDictionary states = applicationStates(defaults);
    states.insert(key(kApplicationTextStyleKey), PlistValue(style));
    defaults.setValue(key(kApplicationStatesDefaultsKey), PlistValue(std::move(states)));
    (void)defaults.synchronize();
}

// No value means the style names no font, which hasTrait reads as the trait being absent.
std::optional<std::uint64_t> fontTraitsOf(const CLVTextStyle &style)
{
    if (!style.fontForNu())
        return std::nullopt;
    return textFontTraits(*style.fontForNu());
}

bool hasTrait(const CLVTextStyle &style, std::uint64_t trait)
{
    const std::optional<std::uint64_t> traits = fontTraitsOf(style);
    return traits && (*traits & trait) != 0;
}

// The older entry's traits folded into the style it is read into.
PlistDictionary foldedOldEntry(const PlistDictionary &current, const PlistDictionary &old)
{
    // The trait calls below are toggles, so each runs only where the old entry and the style
    // disagree: an old bold over a plain font flips it to bold, while an old bold over a bold font
    // leaves it alone.
    CLVMutableTextStyle style(current);
    if (old.value(key(kOldBoldKey)).toBoolean() != hasTrait(style, kTextFontTraitBold))
        boldTextFont(style);
    if (old.value(key(kOldItalicKey)).toBoolean() != hasTrait(style, kTextFontTraitItalic))
        italicTextFont(style);
    const bool oblique = old.value(key(kOldObliqueKey)).toBoolean();
    if (oblique != (std::fabs(style.oblique()) > kTextStyleSetThreshold))
        style.obliqueTextFont();
    // The number is cut to 32 bits and then sign-extended, so a stored 0xFFFFFFFF becomes -1 and
    // then sixty-four set bits. changeTraits widens its line bits the same way.
    style.setUnderlineBits(std::uint64_t(std::int64_t(std::int32_t(old.value(key(kOldUnderlineKey)).toInteger()))));
    style.setStrikeThroughBits(std::uint64_t(std::int64_t(std::int32_t(old.value(key(kOldStrikeKey)).toInteger()))));
    return style.propertyListRepresentation();
}

} // namespace

ApplicationTextStyle::ApplicationTextStyle(UserDefaults &defaults)
    : defaults_(&defaults)
{
}

// Though const, this writes the defaults when an older entry exists. Later calls find that entry
// gone and only read.
PlistDictionary ApplicationTextStyle::stored() const
{
    UserDefaults &defaults = *defaults_;
    PlistDictionary stored = applicationStates(defaults).value(key(kApplicationTextStyleKey)).toDictionary();
    const PlistValue &old = defaults.value(key(kApplicationTextStyleKey));
    if (!old.isNone()) {
        // An older entry that is no dictionary holds nothing to keep; it goes all the same.
        if (old.isDictionary()) {
            stored = foldedOldEntry(stored, old.toDictionary());
            PlistDictionary states = applicationStates(defaults);
            states.insert(key(kApplicationTextStyleKey), PlistValue(stored));
            defaults.setValue(key(kApplicationStatesDefaultsKey), PlistValue(std::move(states)));
        }
        // Removed only after the folded style is in the application states. Left in place, the
        // entry would be folded again at the next read and override traits changed since.
        defaults.removeValue(key(kApplicationTextStyleKey));
        (void)defaults.synchronize();
    }
    return stored;
}

PlistDictionary ApplicationTextStyle::form() const
{
    // A replacement hides the stored style completely; the two are not merged.
    if (forRun_)
        return *forRun_;
    return stored();
}

CLVTextStylePtr ApplicationTextStyle::style() const
{
    return std::make_shared<const CLVTextStyle>(form());
}

void ApplicationTextStyle::record(const CLVTextStylePtr &style)
{
    // Fold an older entry first, so that it cannot come back over this style later.
    (void)stored();
    // The replacement must go, or form() would keep returning it instead of the style recorded
    // here.
    forRun_.reset();
    // A null style records an empty dictionary, which reads back as the factory style.
    recordStoredStyle(*defaults_, style ? style->propertyListRepresentation() : PlistDictionary());
}

// The older entry is folded first, which also removes it; otherwise the next read would fold it in
// and bring a stored style back.
void ApplicationTextStyle::removeStored()
{
    (void)stored();
    forRun_.reset();
    PlistDictionary states = applicationStates(*defaults_);
    states.remove(key(kApplicationTextStyleKey));
    defaults_->setValue(key(kApplicationStatesDefaultsKey), PlistValue(std::move(states)));
    (void)defaults_->synchronize();
}

void ApplicationTextStyle::replaceForRun(const CLVTextStylePtr &style)
{
    if (style)
        forRun_ = style->propertyListRepresentation();
    else
        forRun_.reset();
}

CLVTextStylePtr applicationTextStyleOf(const ApplicationTextStyle *style)
{
    return style ? style->style() : std::make_shared<const CLVTextStyle>();
}

namespace {

// The traits of the font the last check was asked of. The font database takes milliseconds to
// tell them, and the menus ask at every selection change with nothing selected; forgotten when
// the database changes. Main thread only, as the menus are.
struct KeptFontTraits {
    // Empty when nothing is kept, which compares unequal to any font and so forces a fresh query.
    std::optional<QFont> font;
    FontTraits traits;
};

// Whether bold and italic can change, and whether the font is bold or italic.
FontTraits fontTraitsOf(const QFont &font)
{
    FontTraits traits;
    const std::uint64_t mask = textFontTraits(font);
    traits.isBold = (mask & kTextFontTraitBold) != 0;
    traits.isItalic = (mask & kTextFontTraitItalic) != 0;
    // Tries the opposite of the present state: a bold font is asked for its form without bold, a
    // plain one for its bold form. A conversion that gives back an equal font counts as no change.
    const auto converts = [&font](std::uint64_t trait, bool has) {
        const std::optional<QFont> other =
            has ? convertFontToNotHaveTrait(font, trait) : convertFontToHaveTrait(font, trait);
        return other && *other != font;
    };
    traits.acceptsBold = converts(kTextFontTraitBold, traits.isBold);
    traits.acceptsItalic = converts(kTextFontTraitItalic, traits.isItalic);
    // A family the database lacks is drawn through a substitute, which can be asked for either.
    if (!QFontDatabase::hasFamily(font.family()))
        traits.acceptsBold = traits.acceptsItalic = true;
    return traits;
}

KeptFontTraits &keptFontTraits()
{
    static KeptFontTraits kept;
    // The application whose font database the kept traits come from: without one, or with
    // another, nothing is kept from before.
    static QPointer<QGuiApplication> watched;
    // The QPointer turns null when its application is destroyed, so a new application is noticed
    // even at the same address. With no application this branch runs at every call, and nothing
    // stays kept between calls.
    if (!qGuiApp || watched != qGuiApp) {
        kept.font.reset();
        watched = qGuiApp;
        // The application is also the connection's context, so the connection ends with it and
        // each application gets just one. The lambda needs no capture because the kept traits are
        // static.
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { kept.font.reset(); });
    }
    return kept;
}

} // namespace

FontTraits checkTextStyleTraits(const CLVTextStyle &style)
{
    // Without a font the result is a default FontTraits, and the style's oblique is not looked at.
    if (!style.fontForNu())
        return {};
    const QFont &font = *style.fontForNu();
    KeptFontTraits &kept = keptFontTraits();
    if (kept.font != font) {
        kept.font = font;
        kept.traits = fontTraitsOf(font);
    }
    // A copy, because oblique belongs to the style and not to its font: two styles may share the
    // kept font and differ in it.
    FontTraits traits = kept.traits;
    traits.isOblique = std::fabs(style.oblique()) > kTextStyleSetThreshold;
    return traits;
}

void textFontWithTrait(CLVMutableTextStyle &style, std::uint64_t trait)
{
    if (!style.fontForNu())
        return;
    // This refers to the style's own font, so the new font is built apart and set only at the end.
    const QFont &font = *style.fontForNu();
    const bool has = (textFontTraits(font) & trait) != 0;
    std::optional<QFont> converted;
    if (QFontDatabase::hasFamily(font.family())) {
        // No value means the database offers no such conversion, and the style then keeps its
        // font.
        converted = has ? convertFontToNotHaveTrait(font, trait) : convertFontToHaveTrait(font, trait);
    } else {
        // Converting through the substitute would store the substitute's family in place of the
        // one the style names.
        QFont requested = font;
        // For a missing family, a bold request goes back to Normal weight and any other becomes
        // Bold; italic is simply inverted. The family name stays as the style has it.
        if (trait == kTextFontTraitBold)
            requested.setWeight(has ? QFont::Normal : QFont::Bold);
        else if (trait == kTextFontTraitItalic)
            requested.setItalic(!has);
        converted = requested;
    }
    if (converted)
        style.setFontForNew(std::move(*converted));
}

NewTextStyle ApplicationTextStyle::traits() const
{
    // Taken once and held, so that all five values come from the same style and the defaults are
    // read no more than once.
    const CLVTextStylePtr style = this->style();
    NewTextStyle view;
    view.bold = hasTrait(*style, kTextFontTraitBold);
    view.italic = hasTrait(*style, kTextFontTraitItalic);
    view.oblique = std::fabs(style->oblique()) > kTextStyleSetThreshold;
    // Only the low 32 bits of the line settings are shown to the commands.
    view.underline = std::int32_t(style->underlineBits());
    view.strike = std::int32_t(style->strikeThroughBits());
    return view;
}

void ApplicationTextStyle::changeTraits(const NewTextStyle &wanted)
{
    // The base is the style in force, so a style replaced for this run becomes the recorded one
    // here, along with its attributes that are not traits.
    CLVMutableTextStyle style(*this->style());
    if (wanted.bold != hasTrait(style, kTextFontTraitBold))
        boldTextFont(style);
    if (wanted.italic != hasTrait(style, kTextFontTraitItalic))
        italicTextFont(style);
    // The same threshold as in traits() decides what counts as oblique, so passing back an
    // unchanged view toggles nothing.
    if (wanted.oblique != (std::fabs(style.oblique()) > kTextStyleSetThreshold))
        style.obliqueTextFont();
    style.setUnderlineBits(std::uint64_t(std::int64_t(wanted.underline)));
    style.setStrikeThroughBits(std::uint64_t(std::int64_t(wanted.strike)));
    record(style.immutableCopy());
}

TextStyleLoaders textStyleLoadersOfTextSystem()
{
    TextStyleLoaders loaders;
    // The typing attributes arrive as a property list and are rebuilt as text attributes before
    // the style can load them. The base form supplies the style's starting values.
    loaders.loadWithAttributes = [](const PlistDictionary &base, const PlistDictionary &typing) {
        CLVTextAttributes stored;
        stored.loadPropertyListRepresentation(PlistValue(typing));
        CLVMutableTextStyle style(base);
        style.loadWithAttributes(*stored.nsAttributes());
        return style.propertyListRepresentation();
    };
    // Here the attributes come from the given range of styled text. Neither loader captures
    // anything, so both may be copied and kept freely.
    loaders.loadWithAttributedString = [](const PlistDictionary &base, const AttributedText &text, CLVRange range) {
        CLVMutableTextStyle style(base);
        style.loadWithAttributedString(text, range);
        return style.propertyListRepresentation();
    };
    return loaders;
}

} // namespace velloran
