#include "formats/dxf/DXFFont.h"
#include "formats/dxf/entities/DXFTextCapitals.h"

#include "model/archive/CLVFontMap.h"
#include "model/layer/CLVLayer.h"
#include "text/attributes/TextFontManager.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace velloran {

namespace {

constexpr double kDXFFontCodePointSize = 12;
constexpr double kDXFExportHeightFactor = 1.25;
constexpr double kDXFFontSizeFloor = 0.01;
// CAD shape fonts are single-stroke sans faces whose descenders reach a third of their capitals'
// height ("txt" 2 of 6 units, "simplex" 7 of 21) and whose advances are about their capitals'
// height. Of the faces the program installs, DejaVu Sans comes nearest on both: its descent is
// 0.32 of its capitals, and a line of mixed text is about a tenth shorter than simplex's, where
// the narrower Helvetica-like base text font has descenders of 0.41 and lines a fifth shorter.
constexpr char kDXFShapeFontStandInFamily[] = "DejaVu Sans";
constexpr char kDXFShapeFontExtension[] = ".shx";
constexpr const char *kDXFFontFileExtensions[] = {".ttf", ".ttc", ".otf"};

// One installed face under the names fontconfig knows it by.
struct InstalledFace {
    QString family;
    QString style;
    QStringList fullNames;
    QString postScriptName;
    // The file's name without its folder, and the face's index in it (a collection holds several).
    QString fileName;
    int index = 0;
};

// A file's name without its folder, whichever system's separators it was written with.
QString fileNameOf(const QString &path)
{
    const QString trimmed = path.trimmed();
    return trimmed.mid(std::max(trimmed.lastIndexOf(u'/'), trimmed.lastIndexOf(u'\\')) + 1);
}

QString fcString(FcPattern *pattern, const char *object, int index)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// The faces fontconfig lists, read once: a listing, unlike a match, never answers a substitute.
const std::vector<InstalledFace> &installedFaces()
{
    static std::once_flag once;
    static std::vector<InstalledFace> faces;
    std::call_once(once, [] {
        // The configuration Qt's font database reads too, read once for both.
        FcConfig *config = FcConfigReference(nullptr);
        if (!config)
            return;
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, nullptr);
        FcFontSet *set = FcFontList(config, pattern, objects);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcPattern *font = set->fonts[i];
                InstalledFace face;
                face.family = fcString(font, FC_FAMILY, 0);
                face.style = fcString(font, FC_STYLE, 0);
                for (int n = 0;; ++n) {
                    const QString full = fcString(font, FC_FULLNAME, n);
                    if (full.isEmpty())
                        break;
                    face.fullNames.append(full);
                }
                face.postScriptName = fcString(font, FC_POSTSCRIPT_NAME, 0);
                face.fileName = fileNameOf(fcString(font, FC_FILE, 0));
                FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
                if (!face.family.isEmpty())
                    faces.push_back(std::move(face));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
    });
    return faces;
}

} // namespace

void dxfReadInstalledFacesAhead() { (void)installedFaces(); }

namespace {

QFont fontOfFace(const QString &family, const QString &style)
{
    QFont font(family);
    if (!style.isEmpty())
        font.setStyleName(style);
    return font;
}

// The family and style of fontconfig's best match for a pattern naming the family (none: no
// family at all), after its substitutions.
std::optional<std::pair<QString, QString>> fontconfigMatch(const std::optional<QString> &family)
{
    FcConfig *config = FcConfigReference(nullptr);
    if (!config)
        return std::nullopt;
    FcPattern *pattern = FcPatternCreate();
    if (family) {
        const QByteArray name = family->toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    std::optional<std::pair<QString, QString>> found;
    if (match && result == FcResultMatch) {
        const QString matched = fcString(match, FC_FAMILY, 0);
        if (!matched.isEmpty())
            found.emplace(matched, fcString(match, FC_STYLE, 0));
    }
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

QFont sizedFont(QFont font, double size)
{
    if (std::isfinite(size) && size > 0)
        font.setPointSizeF(size);
    return font;
}

std::optional<QFont> withTrait(const QFont &font, std::uint64_t mask, bool wanted)
{
    return wanted ? convertFontToHaveTrait(font, mask) : convertFontToNotHaveTrait(font, mask);
}

} // namespace

std::optional<QFont> dxfInstalledFontNamed(const QString &name, double size)
{
    if (name.isEmpty())
        return std::nullopt;
    // The database's families first, compared exactly (its own lookups ignore case).
    if (QFontDatabase::families().contains(name, Qt::CaseSensitive)) {
        QFont font(name);
        return sizedFont(font, size);
    }
    for (const InstalledFace &face : installedFaces()) {
        if (face.postScriptName == name || face.fullNames.contains(name, Qt::CaseSensitive)) {
            QFont font(face.family);
            if (!face.style.isEmpty())
                font.setStyleName(face.style);
            return sizedFont(font, size);
        }
    }
    return std::nullopt;
}

bool dxfNamesShapeFontFile(const QString &file)
{
    const QString name = file.trimmed();
    if (name.isEmpty())
        return false;
    if (name.endsWith(QLatin1String(kDXFShapeFontExtension), Qt::CaseInsensitive))
        return true;
    // A file named without its folder's separators or an extension.
    const qsizetype start = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1;
    return !name.mid(start).contains(u'.');
}

bool dxfNamesFontFile(const QString &file)
{
    const QString name = file.trimmed();
    return std::any_of(std::begin(kDXFFontFileExtensions), std::end(kDXFFontFileExtensions), [&](const char *extension) {
        return name.size() > qsizetype(std::strlen(extension)) && name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    });
}

std::optional<QFont> dxfInstalledFontOfFile(const QString &file, double size)
{
    const QString name = fileNameOf(file);
    if (name.isEmpty())
        return std::nullopt;
    const InstalledFace *found = nullptr;
    for (const InstalledFace &face : installedFaces()) {
        if (face.fileName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A collection's first face is the one its file's name is known by.
        if (!found || face.index < found->index)
            found = &face;
    }
    if (!found)
        return std::nullopt;
    return sizedFont(fontOfFace(found->family, found->style), size);
}

std::optional<QFont> dxfSubstituteFontForFamily(const QString &family, double size)
{
    if (family.trimmed().isEmpty())
        return std::nullopt;
    // Every family gets a face from fontconfig: only one other than its answer for no family at
    // all is a face or an alias of that family. The answers are kept for the process, since a
    // drawing's texts ask for a few families many times.
    static std::mutex mutex;
    static QHash<QString, std::optional<std::pair<QString, QString>>> answers;
    static std::optional<std::optional<std::pair<QString, QString>>> fallback;
    std::optional<std::pair<QString, QString>> answer;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!fallback)
            fallback = fontconfigMatch(std::nullopt);
        const auto kept = answers.constFind(family);
        if (kept != answers.cend()) {
            answer = *kept;
        } else {
            answer = fontconfigMatch(family);
            if (answer && *fallback && answer->first == (*fallback)->first)
                answer.reset();
            answers.insert(family, answer);
        }
    }
    if (!answer)
        return std::nullopt;
    return sizedFont(fontOfFace(answer->first, answer->second), size);
}

std::optional<QFont> dxfShapeFontStandIn(double size)
{
    // One face at every size: texts too tall for fonts to measure are laid out smaller and
    // scaled (DXFTextEntity), not drawn in another face.
    return dxfInstalledFontNamed(QString::fromLatin1(kDXFShapeFontStandInFamily), size);
}

bool dxfFontIsCondensed(const QFont &font)
{
    const int stretch = font.stretch();
    return stretch != QFont::AnyStretch && stretch < QFont::Unstretched;
}

QString dxfExportFontName(const QString &family, const DXFFontServices &services)
{
    if (!services.fontMapSet)
        return family;
    const std::optional<CLVFontMap> map = services.fontMapSet->fontMapWithFileType(FileTypeCode::DXF, FontMapDirection::Export);
    if (!map)
        return family;
    const CLVFontMapRecord *record = map->fontMapRecordWithOSXName(family);
    if (record && record->mappedNameFontMap && !record->mappedNameFontMap->isEmpty())
        return *record->mappedNameFontMap;
    return family;
}

DXFFont DXFFont::fromFontString(const QString &text, std::shared_ptr<const TextRunAttributes> styleAttributes)
{
    DXFFont font;
    font.ptSize_ = kDXFFontCodePointSize;
    font.styleAttributes_ = std::move(styleAttributes);
    const qsizetype bar = text.indexOf(u'|');
    font.name_ = bar < 0 ? text : text.left(bar);
    if (bar < 0)
        return font;
    const QStringList fields = text.mid(bar + 1).split(u'|');
    for (const QString &field : fields) {
        if (field.size() < 2 || field[1] != u'1')
            continue;
        switch (field[0].toLower().unicode()) {
        case u'b':
            font.bold_ = true;
            break;
        case u'i':
            font.italic_ = true;
            break;
        case u'c':
            font.condensed_ = true;
            break;
        default:
            break;
        }
    }
    return font;
}

DXFFont DXFFont::fromDisplayName(const QString &name, bool bold, bool italic, double height)
{
    DXFFont font;
    font.name_ = name;
    font.bold_ = bold;
    font.italic_ = italic;
    font.dxfSize_ = height;
    font.ptSize_ = height < kDXFFontSmallHeight ? kDXFFontSmallPointSize : height;
    return font;
}

DXFFont DXFFont::fromShapeFontFile(const QString &file, bool bold, bool italic, double height)
{
    DXFFont font = fromDisplayName(file, bold, italic, height);
    font.shapeFont_ = true;
    return font;
}

DXFFont DXFFont::fromFontFile(const QString &file, bool bold, bool italic, double height)
{
    return fromDisplayName(fileNameOf(file), bold, italic, height);
}

bool DXFFont::namesFontFile() const
{
    return name_ && dxfNamesFontFile(*name_);
}

bool DXFFont::namesShapeFont() const
{
    return shapeFont_ || (name_ && name_->endsWith(QLatin1String(kDXFShapeFontExtension), Qt::CaseInsensitive));
}

DXFFont DXFFont::fromNSFont(const QFont &program, const CLVLayer *masterLayer, const DXFFontServices &services)
{
    DXFFont font;
    font.name_ = dxfExportFontName(program.family(), services);
    font.ptSize_ = program.pointSizeF();
    const double length = masterLayer ? masterLayer->docLengthFromNativeLength(font.ptSize_) : font.ptSize_;
    font.dxfSize_ = length * kDXFExportHeightFactor;
    const std::uint64_t traits = textFontTraits(program);
    font.italic_ = (traits & kTextFontTraitItalic) != 0;
    font.bold_ = (traits & kTextFontTraitBold) != 0;
    return font;
}

DXFFont DXFFont::fromNSAttributes(const TextRunAttributes &attributes, const DXFFontServices &services)
{
    DXFFont font;
    font.ptSize_ = 0;
    if (!attributes.font)
        return font;
    const QFont &program = *attributes.font;
    font.name_ = dxfExportFontName(program.family(), services);
    font.ptSize_ = program.pointSizeF();
    const std::uint64_t traits = textFontTraits(program);
    font.italic_ = (traits & kTextFontTraitItalic) != 0;
    font.bold_ = (traits & kTextFontTraitBold) != 0;
    font.condensed_ = dxfFontIsCondensed(program);
    return font;
}

bool DXFFont::matchesDXFFont(const DXFFont &other) const
{
    if (name_ && other.name_ && *name_ != *other.name_)
        return false;
    if (ptSize_ > kDXFFontSizeFloor && other.ptSize_ > kDXFFontSizeFloor &&
        std::abs(ptSize_ - other.ptSize_) / ptSize_ > kDXFFontSizeTolerance)
        return false;
    return bold_ == other.bold_ && italic_ == other.italic_ && condensed_ == other.condensed_;
}

std::optional<QFont> DXFFont::font(const DXFFontServices &services) const
{
    std::optional<QFont> found;
    const bool named = name_ && !name_->isEmpty();
    // The DXF height is the capitals': a font found by its name is sized so that they stand that
    // tall (measured where fonts measure well and scaled, since a font thousands of points tall,
    // a drawing in metres, answers clamped metrics).
    const double size = dxfSize_ > 0 ? dxfSize_ : ptSize_;
    const auto capitalsSized = [this](const QFont &described) -> std::optional<QFont> {
        const double sized = dxfSize_ > 0 ? dxfPointSizeForCapitals(described, dxfSize_) : 0;
        if (sized > 0 && std::isfinite(sized))
            return convertFontToSize(described, sized);
        return described;
    };
    if (named && styleAttributes_ && styleAttributes_->font)
        found = convertFontToFamily(*styleAttributes_->font, *name_);
    if (!found && named) {
        if (std::optional<QFont> described = dxfInstalledFontNamed(*name_, size))
            found = capitalsSized(*described);
    }
    if (!found && named) {
        found = dxfInstalledFontNamed(*name_, ptSize_);
        if (!found && services.fontMapSet)
            found = services.fontMapSet->fontWithMappedName(*name_, FileTypeCode::DXF, FontMapDirection::Import, true,
                                                            ptSize_);
    }
    // A font file the map does not name is drawn in the face of that file where it is installed,
    // else in what the system gives for its stem as a family ("arial.ttf": the face fontconfig
    // stands in for Arial, one of the same metrics where there is one).
    if (!found && namesFontFile()) {
        std::optional<QFont> described = dxfInstalledFontOfFile(*name_, size);
        if (!described)
            described = dxfSubstituteFontForFamily(QFileInfo(*name_).completeBaseName(), size);
        if (described)
            found = capitalsSized(*described);
    }
    // A shape font no map names is drawn in the face nearest the shape fonts, its capitals the
    // text height as an installed font's are.
    if (!found && namesShapeFont()) {
        const double size = dxfSize_ > 0 ? dxfSize_ : ptSize_ > 0 ? ptSize_ : kDXFFontCodePointSize;
        if (std::optional<QFont> standIn = dxfShapeFontStandIn(size)) {
            const double sized = dxfSize_ > 0 ? dxfPointSizeForCapitals(*standIn, dxfSize_) : 0;
            found = sized > 0 && std::isfinite(sized) ? convertFontToSize(*standIn, sized) : standIn;
        }
    }
    if (!found && services.baseTextFont) {
        // The base text font stands in for a font not installed, at the text's own height.
        QFont base = *services.baseTextFont;
        if (ptSize_ > 0)
            base.setPointSizeF(ptSize_);
        found = base;
    }
    if (!found)
        return std::nullopt;
    QFont result = *found;
    // A conversion asks the font database for the family's styles: only a trait the font does not
    // already have as wanted is converted.
    for (const auto &[mask, wanted] : {std::pair{kTextFontTraitBold, bold_}, std::pair{kTextFontTraitItalic, italic_}}) {
        if (((textFontTraits(result) & mask) != 0) == wanted)
            continue;
        if (std::optional<QFont> converted = withTrait(result, mask, wanted))
            result = *converted;
    }
    if (condensed_ != dxfFontIsCondensed(result))
        result.setStretch(condensed_ ? QFont::Condensed : QFont::Unstretched);
    return result;
}

} // namespace velloran
