#include "formats/dxf/DXFFont.h"
#include "formats/dxf/entities/DXFTextCapitals.h"

#include "model/archive/CLVFontMap.h"
#include "model/layer/CLVLayer.h"
#include "text/attributes/TextFontManager.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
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

// One installed face under the names fontconfig knows it by.
struct InstalledFace {
    QString family;
    QString style;
    QStringList fullNames;
    QString postScriptName;
};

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
        FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, nullptr);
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
    if (named && styleAttributes_ && styleAttributes_->font)
        found = convertFontToFamily(*styleAttributes_->font, *name_);
    if (!found && named) {
        const double size = dxfSize_ > 0 ? dxfSize_ : ptSize_;
        if (std::optional<QFont> described = dxfInstalledFontNamed(*name_, size)) {
            // The DXF height is the capitals': the font is sized so that they stand that tall
            // (measured where fonts measure well and scaled, since a font thousands of points
            // tall, a drawing in metres, answers clamped metrics).
            const double sized = dxfSize_ > 0 ? dxfPointSizeForCapitals(*described, dxfSize_) : 0;
            if (sized > 0 && std::isfinite(sized))
                found = convertFontToSize(*described, sized);
            else
                found = described;
        }
    }
    if (!found && named) {
        found = dxfInstalledFontNamed(*name_, ptSize_);
        if (!found && services.fontMapSet)
            found = services.fontMapSet->fontWithMappedName(*name_, FileTypeCode::DXF, FontMapDirection::Import, true,
                                                            ptSize_);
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
