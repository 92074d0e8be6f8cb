#include "model/archive/ArchivedFont.h"

#include "foundation/FontFamilyName.h"
#include "foundation/NumberText.h"
#include "model/archive/CLVFontMap.h"
#include "platform/UserDefaults.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <QThread>

#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace velloran {

namespace {

// The order in which a font is converted towards the wanted traits.
constexpr std::array<std::uint64_t, 11> kFontTraitOrder = {
    kFontTraitItalic,    kFontTraitBold,      kFontTraitUnbold,      kFontTraitNarrow,
    kFontTraitExpanded,  kFontTraitCondensed, kFontTraitSmallCaps,   kFontTraitPoster,
    kFontTraitCompressed, kFontTraitFixedPitch, kFontTraitUnitalic,
};

QString fontKey(const char *name)
{
    return QString::fromLatin1(name);
}

QString withoutSpaces(QString text)
{
    text.remove(QChar(u' '));
    return text;
}

// The style part of a PostScript-style name.
QString styleSuffixOf(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("BoldItalic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return {};
}

QFont fontAtSize(const QString &family, double size)
{
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

// The family fontconfig matches for "sans-serif", asked once the application can answer.
QString sansSerifSystemFamily()
{
    if (!QGuiApplication::instance())
        return {};
    static const QString family = [] {
        QFont probe(QStringLiteral("sans-serif"));
        probe.setStyleHint(QFont::SansSerif);
        return QFontInfo(probe).family();
    }();
    return family;
}

// The font with one trait set or cleared. Traits the system fonts have no switch for (poster)
// change nothing. A style name would outweigh the switches: its face is stated by them instead.
QFont fontConverted(QFont font, std::uint64_t trait, bool wanted)
{
    if (!font.styleName().isEmpty()) {
        const FontFaceTraits face = fontFaceTraitsOf(font);
        font.setStyleName(QString());
        font.setWeight(QFont::Weight(face.weight));
        font.setItalic(face.italic);
    }
    switch (trait) {
    case kFontTraitItalic:
        font.setItalic(wanted);
        break;
    case kFontTraitUnitalic:
        if (wanted)
            font.setItalic(false);
        break;
    case kFontTraitBold:
        font.setWeight(wanted ? QFont::Bold : QFont::Normal);
        break;
    case kFontTraitUnbold:
        if (wanted)
            font.setWeight(QFont::Normal);
        break;
    case kFontTraitNarrow:
    case kFontTraitCondensed:
        font.setStretch(wanted ? QFont::Condensed : QFont::Unstretched);
        break;
    case kFontTraitCompressed:
        font.setStretch(wanted ? QFont::ExtraCondensed : QFont::Unstretched);
        break;
    case kFontTraitExpanded:
        font.setStretch(wanted ? QFont::Expanded : QFont::Unstretched);
        break;
    case kFontTraitSmallCaps:
        font.setCapitalization(wanted ? QFont::SmallCaps : QFont::MixedCase);
        break;
    case kFontTraitFixedPitch:
        font.setFixedPitch(wanted);
        break;
    default:
        break;
    }
    return font;
}

// The application's base font: the system's general font, or the last resort.
QFont baseFontAtSize(double size)
{
    QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (base.family().isEmpty())
        base = QFont(fontKey(kArchivedFontLastResortFamily));
    base.setPointSizeF(size);
    return base;
}

// The published setting: the set's name, or none when the setting is not a string.
std::mutex archivedFontMapSetNameMutex;
std::optional<QString> archivedFontMapSetNameValue = QString::fromLatin1(kDefaultFontMapSetName);

bool isOnArchivedFontMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The font the current font map set gives for a name of an older drawing. The set is the
// lookups' own copy (read once while its file stays as it is, not once a text), so rows it
// records for unknown names stay in that copy, never in the file.
std::optional<QFont> archivedFontThroughFontMapSet(const QString &name, double size)
{
    const std::optional<QString> setName = archivedFontMapSetName();
    std::shared_ptr<CLVFontMapSet> set = setName ? lookupFontMapSetNamed(setName) : nullptr;
    if (!set)
        set = std::make_shared<CLVFontMapSet>();
    return set->fontWithMappedName(name, FileTypeCode::NativeXML, FontMapDirection::Import, true, size);
}

} // namespace

void publishArchivedFontMapSetName()
{
    const PlistDictionary states =
        UserDefaults::standard().dictionaryValue(QString::fromLatin1(kApplicationStatesDefaultsKey));
    const PlistValue &setting = states.value(QString::fromLatin1(kFontMapSetNameDefaultsKey));
    std::optional<QString> name;
    if (setting.isNone())
        name = QString::fromLatin1(kDefaultFontMapSetName);
    else if (setting.isString())
        name = setting.toString();
    const std::lock_guard lock(archivedFontMapSetNameMutex);
    archivedFontMapSetNameValue = std::move(name);
}

std::optional<QString> archivedFontMapSetName()
{
    const std::lock_guard lock(archivedFontMapSetNameMutex);
    return archivedFontMapSetNameValue;
}

namespace {

// What a name resolves to, at any size. Resolving asks the font database for every family, which
// costs far more than the lookups of a drawing's few font names: the answers are kept until the
// system's fonts change (a reader's thread may ask first; the clearing runs on the main thread).
bool familyIsInstalled(const QString &family);

std::optional<QFont> resolveInstalledFontNamed(const QString &name)
{
    if (std::optional<QFont> font = installedFontWithPostScriptName(name, kArchivedFontDefaultSize))
        return font;
    if (!name.isEmpty() && familyIsInstalled(name))
        return fontAtSize(name, kArchivedFontDefaultSize);
    // The built-in font map sets name this family for the fonts they convert; systems without it
    // take the family fontconfig chooses for sans-serif, while the sets keep the name.
    if (name == QLatin1String(kBuiltInFontMapSystemFamily)) {
        if (const QString family = sansSerifSystemFamily(); !family.isEmpty())
            return fontAtSize(family, kArchivedFontDefaultSize);
    }
    return std::nullopt;
}

std::mutex installedFontCacheMutex;
std::unordered_map<QString, std::optional<QFont>> installedFontCache;
constexpr std::size_t kInstalledFontCacheMax = 4096;
// The database's weight (-1 for a family or style it lacks) and italic for a family and style,
// asked for every font a drawing writes or reads: the database parses the style's name and walks
// the family's faces for each answer.
std::unordered_map<QString, std::pair<int, bool>> styleFaceCache;
// Whether a family is installed, and the installed families in the database's order.
std::unordered_map<QString, bool> installedFamilyCache;
// Whether the system stands in for a family it does not list with a face of that family's own.
std::unordered_map<QString, bool> standInFamilyCache;
std::optional<QStringList> installedFamiliesCache;

void watchFontDatabaseOnce()
{
    static std::once_flag watching;
    std::call_once(watching, [] {
        QGuiApplication *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (!application)
            return;
        QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application, [] {
            const std::lock_guard lock(installedFontCacheMutex);
            installedFontCache.clear();
            styleFaceCache.clear();
            installedFamilyCache.clear();
            standInFamilyCache.clear();
            installedFamiliesCache.reset();
        });
    });
}

std::pair<int, bool> styleFaceOf(const QString &family, const QString &style)
{
    watchFontDatabaseOnce();
    const QString key = family + u'\n' + style;
    {
        const std::lock_guard lock(installedFontCacheMutex);
        if (const auto found = styleFaceCache.find(key); found != styleFaceCache.end())
            return found->second;
    }
    const int weight = QFontDatabase::weight(family, style);
    const std::pair<int, bool> answer{weight, weight >= 0 && QFontDatabase::italic(family, style)};
    const std::lock_guard lock(installedFontCacheMutex);
    if (styleFaceCache.size() < kInstalledFontCacheMax)
        styleFaceCache.emplace(key, answer);
    return answer;
}

bool familyIsInstalled(const QString &family)
{
    watchFontDatabaseOnce();
    {
        const std::lock_guard lock(installedFontCacheMutex);
        if (const auto found = installedFamilyCache.find(family); found != installedFamilyCache.end())
            return found->second;
    }
    const bool installed = QFontDatabase::hasFamily(family);
    const std::lock_guard lock(installedFontCacheMutex);
    if (installedFamilyCache.size() < kInstalledFontCacheMax)
        installedFamilyCache.emplace(family, installed);
    return installed;
}

// Whether the system's font matching answers a family it does not list with a face chosen for
// that family (fontconfig draws "Helvetica" with a metric-compatible face), rather than with the
// face any unknown name gets. A drawing made here was laid out with that face: reading the
// family back must give the same face, or text fitted to its box no longer fits.
bool familyHasSystemStandIn(const QString &family)
{
    if (family.isEmpty() || !QGuiApplication::instance())
        return false;
    watchFontDatabaseOnce();
    {
        const std::lock_guard lock(installedFontCacheMutex);
        if (const auto found = standInFamilyCache.find(family); found != standInFamilyCache.end())
            return found->second;
    }
    static const QString unknownFace = [] {
        QFont probe(QStringLiteral("Velloran No Such Family"));
        return QFontInfo(probe).family();
    }();
    const QString face = QFontInfo(QFont(family)).family();
    const bool standIn = !face.isEmpty() && face != unknownFace;
    const std::lock_guard lock(installedFontCacheMutex);
    if (standInFamilyCache.size() < kInstalledFontCacheMax)
        standInFamilyCache.emplace(family, standIn);
    return standIn;
}

QStringList installedFamilies()
{
    watchFontDatabaseOnce();
    {
        const std::lock_guard lock(installedFontCacheMutex);
        if (installedFamiliesCache)
            return *installedFamiliesCache;
    }
    QStringList families = QFontDatabase::families();
    const std::lock_guard lock(installedFontCacheMutex);
    installedFamiliesCache = families;
    return families;
}

} // namespace

std::optional<QFont> installedFontNamed(const QString &name, double pointSize)
{
    if (name.isEmpty())
        return std::nullopt;
    watchFontDatabaseOnce();
    std::optional<QFont> font;
    bool known = false;
    {
        const std::lock_guard lock(installedFontCacheMutex);
        const auto found = installedFontCache.find(name);
        if (found != installedFontCache.end()) {
            font = found->second;
            known = true;
        }
    }
    if (!known) {
        font = resolveInstalledFontNamed(name);
        const std::lock_guard lock(installedFontCacheMutex);
        if (installedFontCache.size() < kInstalledFontCacheMax)
            installedFontCache.emplace(name, font);
    }
    if (font)
        font->setPointSizeF(pointSize);
    return font;
}

FontFaceTraits fontFaceTraitsOf(const QFont &font)
{
    FontFaceTraits face{font.weight(), font.italic()};
    const QString style = font.styleName();
    if (style.isEmpty())
        return face;
    // The database's answer for the style; a family it lacks (drawn through a substitute) is
    // read by the style's words, as the stored names' style parts are.
    const auto [weight, databaseItalic] = styleFaceOf(font.family(), style);
    if (weight >= 0)
        face.weight = weight;
    else if (style.contains(u"Bold", Qt::CaseInsensitive))
        face.weight = QFont::Bold;
    else
        face.weight = QFont::Normal;
    // Fontconfig's oblique slant is no italic to the database: the style's words decide too.
    face.italic = databaseItalic ||
                  style.contains(u"Italic", Qt::CaseInsensitive) || style.contains(u"Oblique", Qt::CaseInsensitive);
    return face;
}

std::uint64_t fontTraitMaskOf(const QFont &font)
{
    const FontFaceTraits face = fontFaceTraitsOf(font);
    std::uint64_t traits = 0;
    if (face.italic)
        traits |= kFontTraitItalic;
    if (face.weight >= QFont::DemiBold)
        traits |= kFontTraitBold;
    const int stretch = font.stretch();
    if (stretch > 0 && stretch <= QFont::ExtraCondensed)
        traits |= kFontTraitCompressed;
    else if (stretch > 0 && stretch < QFont::Unstretched)
        traits |= kFontTraitCondensed;
    else if (stretch > QFont::Unstretched)
        traits |= kFontTraitExpanded;
    if (font.capitalization() == QFont::SmallCaps)
        traits |= kFontTraitSmallCaps;
    if (font.fixedPitch())
        traits |= kFontTraitFixedPitch;
    return traits;
}

QString postScriptNameOf(const QFont &font)
{
    const FontFaceTraits face = fontFaceTraitsOf(font);
    const QString suffix = styleSuffixOf(face.weight >= QFont::DemiBold, face.italic);
    const QString base = withoutSpaces(fontFamilyWithoutFoundry(font.family()));
    return suffix.isEmpty() ? base : base + u'-' + suffix;
}

std::optional<QFont> installedFontWithPostScriptName(const QString &name, double pointSize)
{
    if (name.isEmpty())
        return std::nullopt;
    const qsizetype dash = name.indexOf(u'-');
    const QString familyPart = dash < 0 ? name : name.left(dash);
    const QString stylePart = dash < 0 ? QString() : name.mid(dash + 1);
    const QStringList families = installedFamilies();
    for (const QString &family : families) {
        if (withoutSpaces(family).compare(familyPart, Qt::CaseInsensitive) != 0)
            continue;
        QFont font = fontAtSize(family, pointSize);
        font.setBold(stylePart.contains(u"Bold", Qt::CaseInsensitive));
        font.setItalic(stylePart.contains(u"Italic", Qt::CaseInsensitive) ||
                       stylePart.contains(u"Oblique", Qt::CaseInsensitive));
        return font;
    }
    return std::nullopt;
}

CLVFont::CLVFont(const QFont &font)
    : name_(postScriptNameOf(font))
    , family_(fontFamilyWithoutFoundry(font.family()))
    , pointSize_(font.pointSizeF() > 0 ? font.pointSizeF() : 0)
    , traits_(fontTraitMaskOf(font))
{
}

QFont CLVFont::nsFont() const
{
    const double size = pointSize_ < kArchivedFontMinSize || !std::isfinite(pointSize_)
                            ? kArchivedFontDefaultSize
                            : pointSize_;
    std::optional<QFont> font;
    if (name_)
        font = installedFontWithPostScriptName(*name_, size);
    if (!font && family_) {
        if (familyIsInstalled(*family_)) {
            font = fontAtSize(*family_, size);
        } else if (name_) {
            if (isOnArchivedFontMainThread())
                publishArchivedFontMapSetName();
            font = archivedFontThroughFontMapSet(*name_, size);
        }
        if (!font && familyHasSystemStandIn(*family_))
            font = fontAtSize(*family_, size);
    }
    if (!font)
        font = baseFontAtSize(size);
    if (fontTraitMaskOf(*font) != traits_) {
        for (const std::uint64_t trait : kFontTraitOrder) {
            const bool wanted = (traits_ & trait) != 0;
            if (((fontTraitMaskOf(*font) & trait) != 0) != wanted)
                font = fontConverted(*font, trait, wanted);
        }
    }
    return *font;
}

bool CLVFont::targetMatches(const CLVArchiveStoreTargetO &candidate) const
{
    if (&candidate == this)
        return true;
    const auto *other = archiveTargetAs<CLVFont>(candidate);
    if (!other)
        return false;
    return traits_ == other->traits_ && name_ == other->name_ && family_ == other->family_ &&
           std::fabs(pointSize_ - other->pointSize_) <= kArchivedFontSizeTolerance;
}

bool CLVFont::addArchiveMatchKey(ArchiveMatchKey &key) const
{
    key.addWhole(traits_);
    key.addWhole(std::uint64_t(name_ ? 1 : 0) + (family_ ? 2 : 0));
    if (name_)
        key.addWhole(*name_);
    if (family_)
        key.addWhole(*family_);
    key.addNear(pointSize_, kArchivedFontSizeTolerance);
    return true;
}

QString CLVFont::archiveClassName() const
{
    return fontKey(kCLVFontClassName);
}

std::shared_ptr<const CLVArchiveStoreTargetO> CLVFont::archiveCopy() const
{
    auto copy = std::make_shared<CLVFont>(*this);
    copy->setArchiveStoreRef(nullptr);
    return copy;
}

PlistDictionary CLVFont::propertyListDictionary(const ArchiveWriting &writing) const
{
    PlistDictionary stored;
    stored.insert(fontKey(kArchivedFontSizeKey),
                  PlistValue::string(compactNumberString(writing.digits, pointSize_)));
    if (traits_ != 0)
        stored.insert(fontKey(kArchivedFontTraitsKey), PlistValue::string(hexStringFromInteger(traits_)));
    if (name_)
        stored.insert(fontKey(kArchivedFontNameKey), PlistValue::string(*name_));
    if (family_)
        stored.insert(fontKey(kArchivedFontFamilyKey), PlistValue::string(*family_));
    return stored;
}

PlistValue CLVFont::propertyListRepresentation(const ArchiveWriting &writing)
{
    PlistValue reply = archiveMatchIndex(writing);
    if (!reply.isNone())
        return reply;
    return storePropertyList(propertyListDictionary(writing), writing);
}

void CLVFont::loadPropertyListRepresentation(const PlistValue &written)
{
    const std::optional<PlistDictionary> stored = resolveDictionary(written);
    if (!stored)
        return;
    const PlistValue &size = stored->value(fontKey(kArchivedFontSizeKey));
    const double readSize = size.isString() ? doubleValueOfText(size.toString()) : 0.0;
    pointSize_ = std::isfinite(readSize) ? readSize : 0.0;
    const PlistValue &name = stored->value(fontKey(kArchivedFontNameKey));
    name_ = name.isString() ? std::optional<QString>(name.toString()) : std::nullopt;
    const PlistValue &family = stored->value(fontKey(kArchivedFontFamilyKey));
    family_ = family.isString() ? std::optional<QString>(family.toString()) : std::nullopt;
    const PlistValue &traits = stored->value(fontKey(kArchivedFontTraitsKey));
    traits_ = traits.isString() ? integerFromHexString(traits.toString()) : 0;
}

} // namespace velloran
