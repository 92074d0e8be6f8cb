/*
 * Works out how a drawing's pages tile its canvas, paints the page background and supplies the
 * settings that new drawings start from. Defaults come in layers: factory values, then the stored
 * user defaults, then a shared copy that the default constructor hands out. The geometry methods
 * limit page counts and page sides as they read them, because the setters store whatever they are
 * given. They also share canvasMargin_ as the offset of the first page, so a change to one
 * method's origin or numbering must be made in the others too.
 */
#include "model/page/CLVPagesSpec.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "model/page/CLVPrintInfo.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"
#include "model/page/PaperCatalogue.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// 5 cm and 3 inches.
constexpr double kMetricFullScreenCanvasMargin = 141.73228;
// At 72 points to the inch, 3 x 72 = 216 and 5 / 2.54 x 72 = 141.73228.
constexpr double kUSFullScreenCanvasMargin = 216;
// A host picture this small or smaller shows the solid background instead of squares.
constexpr double kSmallestCheckerHost = 5;

SharedSettingsDefault<CLVPagesSpec> &sharedDefaultPagesSpec()
{
    // Built on the first call, so code that runs during static initialisation can already ask for
    // it.
    static SharedSettingsDefault<CLVPagesSpec> shared;
    return shared;
}

// The default colours in the application's RGB space, the same fractions in either.
Color defaultGrey(double level)
{
    return Color::rgb(defaultRGBColorSpace(), level, level, level);
}

std::int64_t pagesOnSide(std::int64_t count)
{
    // A count of 0 gives 1 and 5000 gives 1000; the stored field itself stays as it was set.
    return std::clamp<std::int64_t>(count, 1, kMaximumPagesPerSide);
}

// A page index along an axis: floor of the offset in pages, 0 for an offset that is not a
// number, and far beyond any page (but inside the integers) for a huge one.
std::int64_t pageIndexOnAxis(double offset, double pageSide)
{
    // Floor, not truncation: an offset of -10 on a 600-point page gives -1, so a point in the
    // margin before the first page is not taken for page 0.
    const double index = std::floor(offset / pageSide);
    if (std::isnan(index))
        return 0;
    constexpr double kFarBeyond = 2.0 * kMaximumPagesPerSide;
    // The clamp must come before the cast, since converting a double outside the integer's range
    // is undefined.
    return static_cast<std::int64_t>(std::clamp(index, -kFarBeyond, kFarBeyond));
}

bool sameCanvasColor(const std::optional<Color> &a, const std::optional<Color> &b)
{
    // Two unset colours count as the same without asking colorsAreEqual.
    return (!a && !b) || colorsAreEqual(a, b);
}

} // namespace

PageBackgroundPainter::~PageBackgroundPainter() = default;

CLVPagesSpec::CLVPagesSpec() : CLVPagesSpec(userDefaultPagesSpec()) {}

// The tag keeps this constructor apart from the default one, which goes through the shared default
// and back to the factory settings; building those with the default constructor would recurse
// without end.
CLVPagesSpec::CLVPagesSpec(FactoryTag)
    : backgroundColor_(defaultGrey(1))
    , aCheckerColor_(defaultGrey(240.0 / 255))
    , bCheckerColor_(defaultGrey(200.0 / 255))
    , canvasColor_(defaultGrey(234.0 / 255))
    , canvasBorderColor_(Color::rgb(defaultRGBColorSpace(), 140.0 / 255, 136.0 / 255, 136.0 / 255))
    , fullScreenCanvasMargin_(usesMetricSystem() ? kMetricFullScreenCanvasMargin : kUSFullScreenCanvasMargin)
{
}

CLVPagesSpec CLVPagesSpec::makeDefaultDefault()
{
    return CLVPagesSpec(FactoryTag{});
}

CLVPagesSpec CLVPagesSpec::userDefaultPagesSpec()
{
    // The stored defaults are read only while the shared slot is empty; each caller gets its own
    // copy.
    if (std::optional<CLVPagesSpec> current = sharedDefaultPagesSpec().current())
        return *current;
    return sharedDefaultPagesSpec().keep(pagesSpecOfUserDefaults());
}

CLVPagesSpec CLVPagesSpec::pagesSpecOfUserDefaults()
{
    CLVPagesSpec made = makeDefaultDefault();
    loadStoredUserDefault(made, kPagesSpecDefaultsKey);
    return made;
}

template <>
void setUserDefault<CLVPagesSpec>(const CLVPagesSpec &pagesSpec)
{
    // Specs that already exist hold their own values and do not follow this change.
    sharedDefaultPagesSpec().set(pagesSpec);
}

std::int64_t CLVPagesSpec::printPageCount() const
{
    // Each factor is at most 1000, so the product stays within 1,000,000.
    return pagesOnSide(pagesAcross_) * pagesOnSide(pagesDown_);
}

Size CLVPagesSpec::documentSize(Size pageSize) const
{
    const Size page = tileablePageSize(pageSize);
    // Two pages across and three down, each 612 x 792, make 1224 x 2376.
    return {double(pagesOnSide(pagesAcross_)) * page.width, double(pagesOnSide(pagesDown_)) * page.height};
}

Size CLVPagesSpec::canvasSize(Size pageSize) const
{
    const Size drawing = documentSize(pageSize);
    return {drawing.width + 2 * canvasMargin_, drawing.height + 2 * canvasMargin_};
}

Index CLVPagesSpec::pageNumberOfPoint(Point point, Size pageSize) const
{
    // With a margin of 36, pages of 600 x 800 and three across, the point (700, 900) lies in
    // column floor(664 / 600) = 1 and row floor(864 / 800) = 1, which is page 1 + 1 + 1 x 3 = 5
    // when numbering across first. A point exactly on a shared edge belongs to the later page.
    const Size page = tileablePageSize(pageSize);
    const std::int64_t column = pageIndexOnAxis(point.x - canvasMargin_, page.width);
    const std::int64_t row = pageIndexOnAxis(point.y - canvasMargin_, page.height);
    if (numberAcrossFirst_)
        return column + 1 + row * pagesOnSide(pagesAcross_);
    return row + 1 + column * pagesOnSide(pagesDown_);
}

Rect CLVPagesSpec::boundsOfPage(Index index, Size pageSize) const
{
    // The inverse of pageNumberOfPoint, but zero-based, so subtract 1 from a page number first.
    // With three pages across, index 4 gives column 4 % 3 = 1 and row 4 / 3 = 1. An index past the
    // last page is not limited and gives a rectangle beyond the tiling.
    const Size page = tileablePageSize(pageSize);
    const std::int64_t across = pagesOnSide(pagesAcross_);
    const std::int64_t down = pagesOnSide(pagesDown_);
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (numberAcrossFirst_) {
        column = index % across;
        row = index / across;
    } else {
        row = index % down;
        column = index / down;
    }
    return {page.width * double(column) + canvasMargin_, page.height * double(row) + canvasMargin_, page.width,
            page.height};
}

QString CLVPagesSpec::backgroundDisplayName(std::int32_t code, bool localize)
{
    QString name;
    if (code == kBackgroundDisplaySolid)
        name = QStringLiteral("Background");
    else if (code == kBackgroundDisplayCheckerboard)
        name = QStringLiteral("Checkerboard");
    else
        return {};
    // The stored name doubles as the lookup key for the localized text.
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t CLVPagesSpec::backgroundDisplayFromString(const QString &name, bool localize)
{
    for (std::int32_t code : {kBackgroundDisplaySolid, kBackgroundDisplayCheckerboard}) {
        // The comparison is exact, so localize must say which form the name is in.
        if (name == backgroundDisplayName(code, localize))
            return code;
    }
    return 0;
}

const QStringList &CLVPagesSpec::backgroundDisplayNameStrings()
{
    // Localized once, on the first call, and kept; the returned reference stays valid.
    static const QStringList names{backgroundDisplayName(kBackgroundDisplaySolid, true),
                                   backgroundDisplayName(kBackgroundDisplayCheckerboard, true)};
    return names;
}

bool CLVPagesSpec::targetMatches(const CLVPagesSpec &other) const
{
    if (&other == this)
        return true;
    const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
    // Page counts are compared as stored, not as limited: 0 and 1 differ here although they tile
    // alike.
    const bool same = printBackground_ == other.printBackground_ && showPageBreaks_ == other.showPageBreaks_
        && displayRulers_ == other.displayRulers_ && displayAttributesBar_ == other.displayAttributesBar_
        && numberAcrossFirst_ == other.numberAcrossFirst_ && fullScreen_ == other.fullScreen_
        && pagesAcross_ == other.pagesAcross_ && pagesDown_ == other.pagesDown_
        && near(layersDrawerWidth_, other.layersDrawerWidth_, 0.005)
        && near(detailsDrawerWidth_, other.detailsDrawerWidth_, 0.005)
        && near(canvasMargin_, other.canvasMargin_, 0.005) && sameCanvasColor(canvasColor_, other.canvasColor_)
        && sameCanvasColor(canvasBorderColor_, other.canvasBorderColor_)
        && backgroundDisplay_ == other.backgroundDisplay_;
    if (!same)
        return false;
    // Colours that the current display does not use are ignored, so two solid specs match whatever
    // their checker colours are.
    if (backgroundDisplay_ == kBackgroundDisplaySolid)
        return sameCanvasColor(backgroundColor_, other.backgroundColor_);
    return sameCanvasColor(aCheckerColor_, other.aCheckerColor_) && sameCanvasColor(bCheckerColor_, other.bCheckerColor_)
        && near(sizeChecker_, other.sizeChecker_, 0.05);
}

void CLVPagesSpec::drawBackgroundFillInRect(const Rect &rect, const Rect &host, PageBackgroundPainter &painter) const
{
    const double hostSide = std::min(host.size.width, host.size.height);
    // The host test also keeps the division below away from zero.
    if (backgroundDisplay_ != kBackgroundDisplaySolid && hostSide > kSmallestCheckerHost) {
        // The squares shrink with the picture; below a point they would be noise (and a square
        // of no size would never fill the rectangle).
        const double cell = sizeChecker_ * std::min(rect.size.width, rect.size.height) / hostSide;
        // A square of 8 on a 600 x 800 host drawn at 150 x 200 becomes 8 x 150 / 600 = 2 points;
        // at 60 x 80 it would be 0.8, so the solid colour is used. A missing checker colour leads
        // there as well.
        if (cell >= 1 && aCheckerColor_ && bCheckerColor_) {
            painter.fillCheckerboard(*aCheckerColor_, *bCheckerColor_, cell, rect);
            return;
        }
    }
    if (!backgroundColor_)
        return;
    // A translucent page shows over white paper, never over the canvas colour.
    if (backgroundColor_->alpha < 1)
        painter.fillRect(rect, Color::gray(1));
    painter.fillRect(rect, *backgroundColor_);
}

PlistArray CLVPagesSpec::mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const
{
    PlistArray dictionaries;
    if (backgroundColor_) {
        if (const std::optional<PlistDictionary> mapped = propertyListFromColorInSupportedColorSpace(*backgroundColor_, space))
            dictionaries.append(*mapped);
    }
    return dictionaries;
}

void CLVPagesSpec::mapWithColorDictionaries(const PlistArray &dictionaries)
{
    if (dictionaries.isEmpty())
        return;
    // Only the first entry counts, matching the single dictionary that the two methods producing
    // these arrays append.
    backgroundColor_ = colorFromPropertyList(dictionaries.at(0));
}

PlistArray CLVPagesSpec::unmappedColorDictionaries() const
{
    PlistArray dictionaries;
    if (const std::optional<PlistDictionary> plain = propertyListFromColor(backgroundColor_))
        dictionaries.append(*plain);
    return dictionaries;
}

CLVSupportedColorSpace CLVPagesSpec::clvSupportedColorSpace() const
{
    return supportedColorSpaceOfColor(backgroundColor_);
}

void copyPagesSpecSettings(CLVPagesSpec &target, const CLVPagesSpec &source)
{
    // Assigns the whole object, so the screen-mode margins that targetMatches leaves out are
    // copied too.
    target = source;
}

} // namespace velloran
