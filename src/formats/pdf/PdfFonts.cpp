#include "formats/pdf/PdfFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cstdlib>

#include "formats/dxf/DXFFont.h"
#include "text/attributes/TextFontManager.h"

#include <fontconfig/fontconfig.h>


namespace velloran {

namespace {

// A six-letter subset tag and its plus sign.
constexpr qsizetype kPdfSubsetTagLength = 7;
constexpr qsizetype kPdfSubsetPlusIndex = 6;
// A name shorter than this has no second candidate.
constexpr qsizetype kPdfShortestTaggedName = 8;
// The fifth candidate needs at least this many characters.
constexpr qsizetype kPdfShortestIdentityName = 13;

// The part before the first separator; without it when it comes first; none without one.
std::optional<QString> pdfBeforeSeparator(const QString &name, QChar separator)
{
    const qsizetype at = name.indexOf(separator);
    if (at < 0)
        return std::nullopt;
    return at == 0 ? name.mid(1) : name.left(at);
}

} // namespace

PdfFontCandidates pdfFontCandidates(const QString &name)
{
    PdfFontCandidates candidates;
    candidates.full = name;
    if (name.size() < kPdfShortestTaggedName)
        return candidates;
    // Without the subset tag when it has one: a name without one ("DejaVuSans-Light") keeps
    // its first letters.
    const QString s = name.at(kPdfSubsetPlusIndex) == u'+' ? name.mid(kPdfSubsetTagLength) : name;
    candidates.trimmed = s;
    candidates.beforeComma = pdfBeforeSeparator(s, u',');
    candidates.beforeDash = pdfBeforeSeparator(s, u'-');
    if (s.size() >= kPdfShortestIdentityName) {
        const qsizetype at = s.indexOf(QStringLiteral("-Identity-H"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            candidates.beforeIdentity = s.left(at);
    }
    return candidates;
}

bool pdfFontNameIsInstalled(const QString &name)
{
    return dxfInstalledFontNamed(name, 12.0).has_value();
}

std::optional<PdfInstalledCandidate> pdfInstalledFontCandidate(const PdfFontCandidates &candidates,
                                                                const PdfFontInstalledTest &installed)
{
    const std::optional<QString> inOrder[] = {candidates.full, candidates.trimmed, candidates.beforeComma,
                                              candidates.beforeDash, candidates.beforeIdentity};
    for (int step = 0; step < 5; ++step) {
        if (inOrder[step] && !inOrder[step]->isEmpty() && installed(*inOrder[step]))
            return PdfInstalledCandidate{*inOrder[step], step};
    }
    return std::nullopt;
}

std::optional<QFont> pdfInstalledFont(const QString &name, double size)
{
    return dxfInstalledFontNamed(name, size);
}

std::optional<std::uint32_t> pdfNamedEncoding(const QByteArray &name)
{
    if (name.compare("MacRomanEncoding", Qt::CaseInsensitive) == 0)
        return 30;
    if (name.compare("WinAnsiEncoding", Qt::CaseInsensitive) == 0)
        return 12;
    if (name.compare("ShiftJISStringEncoding", Qt::CaseInsensitive) == 0)
        return 8;
    return std::nullopt;
}

PdfFontNameStyle pdfFontNameStyle(const QString &name)
{
    const QString untagged = pdfFontMapKey(name);
    qsizetype at = untagged.indexOf(u'-');
    const qsizetype comma = untagged.indexOf(u',');
    if (at < 0 || (comma >= 0 && comma < at))
        at = comma;
    PdfFontNameStyle style;
    if (at < 0)
        return style;
    const QString part = untagged.mid(at + 1).toLower();
    for (const char *bold : {"bold", "black", "heavy", "semibold", "demi", "medi"}) {
        if (part.contains(QLatin1String(bold)))
            style.bold = true;
    }
    for (const char *italic : {"italic", "oblique", "ital"}) {
        if (part.contains(QLatin1String(italic)))
            style.italic = true;
    }
    // "It" alone ("MinionPro-It", "MinionPro-BoldIt").
    if (part.endsWith(QLatin1String("it")))
        style.italic = true;
    if (!style.bold) {
        if (part.contains(QLatin1String("thin")) || part.contains(QLatin1String("hairline")))
            style.lightWeight = int(QFont::Thin);
        else if (part.contains(QLatin1String("extralight")) || part.contains(QLatin1String("ultralight")))
            style.lightWeight = int(QFont::ExtraLight);
        else if (part.contains(QLatin1String("light")))
            style.lightWeight = int(QFont::Light);
    }
    return style;
}

QString pdfFontFamilyPart(const QString &name)
{
    QString family = pdfFontMapKey(name);
    for (const QChar separator : {QChar(u'-'), QChar(u',')}) {
        const qsizetype at = family.indexOf(separator);
        if (at > 0)
            family = family.left(at);
    }
    for (const char *suffix : {"PSMT", "MT", "PS"}) {
        if (family.size() > 4 && family.endsWith(QLatin1String(suffix)))
            family.chop(qsizetype(qstrlen(suffix)));
    }
    // The URW fonts' old PostScript names.
    static const std::pair<const char *, const char *> kOldUrwNames[] = {
        {"NimbusSanL", "Nimbus Sans L"},         {"NimbusSanLCond", "Nimbus Sans L Condensed"},
        {"NimbusRomNo9L", "Nimbus Roman No9 L"}, {"NimbusMonL", "Nimbus Mono L"},
        {"URWPalladioL", "URW Palladio L"},      {"URWBookmanL", "URW Bookman L"},
        {"URWGothicL", "URW Gothic L"},          {"CenturySchL", "Century Schoolbook L"},
        {"URWChanceryL", "URW Chancery L"},      {"StandardSymL", "Standard Symbols L"},
    };
    for (const auto &[old, spelled] : kOldUrwNames) {
        if (family == QLatin1String(old))
            return QString::fromLatin1(spelled);
    }
    // Words run together: a space before each capital that follows a small letter (ASCII ones).
    QString spaced;
    spaced.reserve(family.size() + family.size() / 2);
    for (qsizetype i = 0; i < family.size(); ++i) {
        const char16_t c = family.at(i).unicode();
        if (i > 0 && c >= u'A' && c <= u'Z') {
            const char16_t before = family.at(i - 1).unicode();
            if (before >= u'a' && before <= u'z')
                spaced.append(u' ');
        }
        spaced.append(QChar(c));
    }
    return spaced;
}

namespace {

// A pattern of the family as fontconfig's configuration and defaults fill it for a match; null
// when none can be made.
FcPattern *substitutedFamilyPattern(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    const QByteArray utf8 = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The families the pattern lists after its first, best first.
QStringList patternFamiliesAfterFirst(FcPattern *pattern)
{
    QStringList families;
    FcChar8 *value = nullptr;
    for (int i = 1; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        families.append(QString::fromUtf8(reinterpret_cast<const char *>(value)));
    return families;
}

// The family of the font fontconfig matches to the pattern; empty when it matches none.
QString matchedFamily(FcPattern *pattern)
{
    QString matched;
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
            matched = QString::fromUtf8(reinterpret_cast<const char *>(value));
        FcPatternDestroy(match);
    }
    return matched;
}

// Where the list of a family fontconfig knows nothing of begins: its default families. What
// stands before them in a family's list are the aliases its configuration gives.
const QString &firstDefaultFamily()
{
    static const QString first = [] {
        FcPattern *pattern = substitutedFamilyPattern(QStringLiteral("Velloran No Such Family"));
        const QStringList defaults = pattern ? patternFamiliesAfterFirst(pattern) : QStringList();
        if (pattern)
            FcPatternDestroy(pattern);
        return defaults.isEmpty() ? QString() : defaults.front();
    }();
    return first;
}

} // namespace

void pdfReadFontLookupsAhead()
{
    dxfReadInstalledFacesAhead();
    (void)firstDefaultFamily();
}

std::optional<QString> pdfFontconfigAliasFamily(const QString &family)
{
    if (family.isEmpty())
        return std::nullopt;
    const QString &firstDefault = firstDefaultFamily();
    FcPattern *pattern = substitutedFamilyPattern(family);
    if (!pattern)
        return std::nullopt;
    QStringList aliases = patternFamiliesAfterFirst(pattern);
    if (const qsizetype defaults = firstDefault.isEmpty() ? -1 : aliases.indexOf(firstDefault); defaults >= 0)
        aliases = aliases.mid(0, defaults);
    // A family its configuration gives no alias has none to be matched to: the match, which
    // weighs every installed face, is made only when there is one.
    const QString matched = aliases.isEmpty() ? QString() : matchedFamily(pattern);
    FcPatternDestroy(pattern);
    if (matched.isEmpty() || matched.compare(family, Qt::CaseInsensitive) == 0 ||
        !aliases.contains(matched, Qt::CaseInsensitive))
        return std::nullopt;
    return matched;
}

QString fontconfigMatchedFamily(const QString &patternText)
{
    FcPattern *pattern = substitutedFamilyPattern(patternText);
    if (!pattern)
        return {};
    const QString matched = matchedFamily(pattern);
    FcPatternDestroy(pattern);
    return matched;
}

QFont pdfFontWithNameStyle(const QFont &font, const QString &name)
{
    const PdfFontNameStyle style = pdfFontNameStyle(name);
    QFont result = font;
    if (style.lightWeight && result.weight() > *style.lightWeight) {
        // The family's face nearest the lighter weight, which fontconfig picks for the weight.
        // The family's upright face lighter than the font nearest the weight, named by its
        // style as a font found by its full name is, so that the text keeps it.
        const QString family = QFontInfo(font).family();
        QString lightest;
        int best = 0;
        for (const QString &face : QFontDatabase::styles(family)) {
            const int weight = QFontDatabase::weight(family, face);
            if (weight <= 0 || weight >= font.weight() || QFontDatabase::italic(family, face))
                continue;
            const int distance = std::abs(weight - *style.lightWeight);
            if (lightest.isEmpty() || distance < best) {
                lightest = face;
                best = distance;
            }
        }
        if (!lightest.isEmpty())
            result.setStyleName(lightest);
    }
    for (const auto &[mask, wanted] : {std::pair{kTextFontTraitBold, style.bold}, std::pair{kTextFontTraitItalic, style.italic}}) {
        if (!wanted || (textFontTraits(result) & mask) != 0)
            continue;
        if (std::optional<QFont> converted = convertFontToHaveTrait(result, mask))
            result = *converted;
    }
    return result;
}

QString pdfFontMapKey(const QString &baseName)
{
    if (baseName.size() >= kPdfSubsetTagLength && baseName.at(kPdfSubsetPlusIndex) == u'+')
        return baseName.mid(kPdfSubsetTagLength);
    return baseName;
}

} // namespace velloran
