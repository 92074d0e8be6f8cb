// The archive store finds a value's equal through keys (attributes/ArchiveMatchKey.h) rather
// than by walking the value's bin; it must answer exactly what the walk answers: the first entry
// of the bin that calls the value equal, else the first written with the value's dictionary.
// Seeded random values whose numbers sit on a grid finer than the tolerances, some of them
// astride the edges of the keys' cells, are checked against that walk.
#include "attributes/ArchiveMatchKey.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/archive/ArchiveStoreMatch.h"
#include "model/archive/ArchivedBezierPath.h"
#include "model/archive/ArchivedFont.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/path/CLVAnnotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace velloran {
namespace {

// The index text of the entry at that position of the bin.
QString entryIndex(const CLVMatchStore &store, Index bin, std::size_t position)
{
    const QString &text = store.bin(bin)[position].indexText;
    return text.isEmpty() ? archiveStoreIndexText(bin, Index(position)) : text;
}

// The answer of a walk of the attribute's bin, as the store gave it before it had keys.
std::optional<QString> walkedIndex(const CLVArchiveStore &store, const ArchivableAttribute &value)
{
    const CLVMatchStore *matchStore = store.matchStorWithClassName(archiveStoreClassNameOf(value));
    if (!matchStore)
        return std::nullopt;
    const Index bin = value.hashIndex();
    const std::vector<CLVMatch> &matches = matchStore->bin(bin);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].attribute.get() == &value)
            return entryIndex(*matchStore, bin, i);
    }
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].attribute && matches[i].attribute->targetMatches(value))
            return entryIndex(*matchStore, bin, i);
    }
    const PlistDictionary dictionary = value.immutablePropertyList();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].pListMatchTarget == dictionary)
            return entryIndex(*matchStore, bin, i);
    }
    return std::nullopt;
}

// The answer of a walk of a stored target's bin.
std::optional<QString> walkedTargetIndex(const CLVArchiveStore &store, const CLVArchiveStoreTargetO &value)
{
    const CLVMatchStore *matchStore = store.matchStorWithClassName(value.archiveClassName());
    if (!matchStore)
        return std::nullopt;
    const Index bin = value.hashIndex();
    const std::vector<CLVMatch> &matches = matchStore->bin(bin);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i].target && matches[i].target->targetMatches(value))
            return entryIndex(*matchStore, bin, i);
    }
    return std::nullopt;
}

// Numbers of a few values drawn from `base`, each moved now and then (drawn from `nudge`) by
// steps a little over half the tolerance: moved once they still match their value, moved twice
// they no longer do. The values include edges of the keys' cells (64 tolerances wide, starting
// half a cell off zero) and round numbers.
class GridNumbers {
public:
    GridNumbers(std::mt19937 &base, std::mt19937 &nudge, double tolerance, std::vector<double> values)
        : base_(base), nudge_(nudge), tolerance_(tolerance), values_(std::move(values))
    {
    }
    double operator()()
    {
        const double value = values_[std::uniform_int_distribution<std::size_t>(0, values_.size() - 1)(base_)];
        if (std::uniform_int_distribution<int>(0, 5)(nudge_) != 0)
            return value;
        const int steps = std::uniform_int_distribution<int>(-2, 2)(nudge_);
        return value + steps * 0.6 * tolerance_;
    }

private:
    std::mt19937 &base_;
    std::mt19937 &nudge_;
    double tolerance_;
    std::vector<double> values_;
};

// The cell edges nearest to the value for a tolerance, and the value itself.
std::vector<double> centresAround(double value, double tolerance)
{
    const double width = 64 * tolerance;
    const double edge = (std::floor(value / width + 0.5) - 0.5) * width;
    return {value, edge, edge + width, value + 10 * tolerance};
}

Color gridColor(std::mt19937 &base, GridNumbers &component)
{
    switch (std::uniform_int_distribution<int>(0, 5)(base)) {
    case 0:
        return Color::gray(component(), component());
    case 1:
        return Color::cmyk(component(), component(), component(), component());
    case 2:
        return Color::rgb(CLVSupportedColorSpace::DisplayP3, component(), component(), component());
    default:
        return Color::srgb(component(), component(), component(), component());
    }
}

std::shared_ptr<const ArchivableAttribute> gridStyle(std::mt19937 &base, std::mt19937 &nudge)
{
    static const double nan = std::numeric_limits<double>::quiet_NaN();
    GridNumbers width(base, nudge, kStyleLineWidthTolerance, centresAround(1, kStyleLineWidthTolerance));
    GridNumbers miter(base, nudge, kStyleMiterLimitTolerance, centresAround(10, kStyleMiterLimitTolerance));
    GridNumbers component(base, nudge, kColorComponentTolerance, centresAround(0.5, kColorComponentTolerance));
    const auto coin = [&base](int in) { return std::uniform_int_distribution<int>(0, in - 1)(base) == 0; };
    CLVMutableGraphicStyle style;
    style.setDrawsFill(!coin(3));
    style.setDrawsLine(!coin(3));
    style.setLineWidth(coin(40) ? nan : width());
    style.setMiterLimit(miter());
    style.setLineCapStyle(coin(2) ? LineCap::Butt : LineCap::Round);
    style.setLineJoinStyle(coin(2) ? LineJoin::Miter : LineJoin::Bevel);
    style.setCLVWindingRule(coin(4) ? WindingRule::EvenOdd : WindingRule::NonZero);
    style.setStrokePosition(coin(4) ? StrokePosition::Back : StrokePosition::Front);
    if (coin(30))
        style.setFillColor(std::nullopt);
    else
        style.setFillColor(gridColor(base, component));
    style.setLineColor(gridColor(base, component));
    if (std::uniform_int_distribution<int>(0, 2)(nudge) == 0)
        return std::make_shared<const CLVMutableGraphicStyle>(style);
    return std::make_shared<const CLVGraphicStyle>(style);
}

std::shared_ptr<const ArchivableAttribute> gridShadow(std::mt19937 &base, std::mt19937 &nudge)
{
    GridNumbers length(base, nudge, kShadowLengthTolerance, centresAround(3, kShadowLengthTolerance));
    GridNumbers component(base, nudge, kColorComponentTolerance, centresAround(0.25, kColorComponentTolerance));
    CLVMutableShadow shadow;
    shadow.setShadowOn(true);
    shadow.setShadowDrop(length());
    shadow.setShadowAngleDegrees(length() * 10);
    shadow.setShadowBlurRadius(length());
    shadow.setShadowColor(gridColor(base, component));
    return std::make_shared<const CLVShadow>(shadow);
}

std::shared_ptr<const ArchivableAttribute> gridGradient(std::mt19937 &base, std::mt19937 &nudge)
{
    GridNumbers component(base, nudge, kColorComponentTolerance, centresAround(0.75, kColorComponentTolerance));
    const GradientFillType types[] = {GradientFillType::Vertical, GradientFillType::Spot, GradientFillType::Conical};
    CLVMutableGradientFill gradient;
    gradient.setGradientFillType(types[std::uniform_int_distribution<int>(0, 2)(base)]);
    gradient.setStartGradientColor(gridColor(base, component));
    gradient.setEndGradientColor(gridColor(base, component));
    gradient.setGradientAngle(0.25 * std::uniform_int_distribution<int>(0, 3)(base));
    return std::make_shared<const CLVGradientFill>(gradient);
}

} // namespace

// A number within the tolerance of another is always looked for under the key the other is
// filed under, astride a cell's edge too; a number that is no number is filed, and matches
// nothing, whatever the key.
TEST(ArchiveStoreKeys, NumbersWithinTheToleranceMeetUnderOneKey)
{
    std::mt19937 random(202);
    for (const double tolerance : {0.0005, 0.001, 0.05, 1.0}) {
        SCOPED_TRACE(tolerance);
        std::mt19937 nudge(static_cast<unsigned>(tolerance * 1e4) + 1);
        GridNumbers numbers(random, nudge, tolerance, centresAround(0.5, tolerance));
        for (int i = 0; i < 2000; ++i) {
            const double a = numbers();
            const double b = a + std::uniform_real_distribution<double>(-0.999, 0.999)(random) * tolerance;
            ArchiveMatchKey filed;
            filed.addWhole(std::uint64_t{7});
            filed.addNear(b, tolerance);
            ArchiveMatchKey asked;
            asked.addWhole(std::uint64_t{7});
            asked.addNear(a, tolerance);
            std::vector<std::uint64_t> probes;
            asked.probeKeys(probes);
            ASSERT_NE(std::find(probes.begin(), probes.end(), filed.filedKey()), probes.end()) << a << " " << b;
        }
    }
    ArchiveMatchKey noNumber;
    noNumber.addNear(std::numeric_limits<double>::quiet_NaN(), 0.001);
    std::vector<std::uint64_t> probes;
    noNumber.probeKeys(probes);
    EXPECT_EQ(probes, std::vector<std::uint64_t>{noNumber.filedKey()});
    ArchiveMatchKey other;
    other.addWhole(std::uint64_t{8});
    EXPECT_NE(other.filedKey(), ArchiveMatchKey().filedKey());
}

// Styles, shadows and gradient fills on grids finer than their tolerances, stored as a save
// stores them: each answer is the walk's, and a second pass over the same values answers the
// first pass's indexes.
TEST(ArchiveStoreKeys, AttributesFindWhatAWalkOfTheirBinFinds)
{
    using Make = std::shared_ptr<const ArchivableAttribute> (*)(std::mt19937 &, std::mt19937 &);
    const struct {
        const char *name;
        Make make;
    } kinds[] = {{"styles", gridStyle}, {"shadows", gridShadow}, {"gradient fills", gridGradient}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Each value one of 300 drawn anew, its numbers nudged now and then.
        std::mt19937 pick(1202);
        std::mt19937 nudge(2202);
        std::vector<std::shared_ptr<const ArchivableAttribute>> values;
        for (int i = 0; i < 1500; ++i) {
            std::mt19937 base(std::uniform_int_distribution<unsigned>(0, 299)(pick));
            values.push_back(kind.make(base, nudge));
        }
        CLVArchiveStore store;
        std::vector<PlistValue> firstPass;
        int shared = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(i);
            const std::optional<QString> walked = walkedIndex(store, *values[i]);
            ASSERT_EQ(store.archiveMatchIndexForTarget(*values[i]), walked);
            shared += walked ? 1 : 0;
            firstPass.push_back(propertyListRepresentationWithArichiveStore(*values[i], &store, ArchiveWriting{}));
        }
        // Both answers are common on these grids: the walk is checked where it finds and where
        // it does not.
        EXPECT_GT(shared, 100);
        EXPECT_LT(shared, 1400);
        const std::optional<PlistDictionary> written = store.propertyListRepresentation();
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(propertyListRepresentationWithArichiveStore(*values[i], &store, ArchiveWriting{}), firstPass[i]) << i;
        EXPECT_EQ(store.propertyListRepresentation(), written);
    }
}

// Stored outlines: polygons made from a few outlines by moving corners less than the points'
// tolerance or more, placed and scaled anew each time, answer the index of the first stored
// outline a walk of their bin calls equal.
TEST(ArchiveStoreKeys, StoredOutlinesFindWhatAWalkOfTheirBinFinds)
{
    std::mt19937 random(2202);
    std::uniform_real_distribution<double> anywhere(0.1, 0.9);
    std::vector<std::vector<Point>> outlines(4);
    for (std::vector<Point> &outline : outlines) {
        for (int k = 0; k < 9; ++k)
            outline.push_back({anywhere(random), anywhere(random)});
    }
    const auto moved = [&random](double value) {
        if (std::uniform_int_distribution<int>(0, 7)(random) != 0)
            return value;
        return value + std::uniform_int_distribution<int>(-2, 2)(random) * 0.6 * kArchivedPathPointTolerance;
    };
    CLVArchiveStore store(std::int32_t(FileTypeCode::NativeXML));
    int shared = 0;
    for (int i = 0; i < 1500; ++i) {
        SCOPED_TRACE(i);
        // 12 elements in a box from the first point to the last, so that the corners are the
        // scaled form's points, drawn at a place and size of its own.
        const double scale = 10 + i % 7;
        const Point at{double(i % 13) * 20, double(i % 17) * 20};
        BezierPath path;
        path.moveTo(at);
        for (const Point &corner : outlines[std::size_t(i) % outlines.size()])
            path.lineTo({at.x + moved(corner.x) * scale, at.y + moved(corner.y) * scale});
        path.lineTo({at.x + scale, at.y + scale});
        path.closePath();
        CLVBezPathArchive archive(path);
        archive.bezPathArchiveMethod_Apply();

        const std::optional<QString> walked = walkedTargetIndex(store, archive);
        ASSERT_EQ(store.archiveMatchIndexForTarget(archive), walked);
        shared += walked ? 1 : 0;
        archive.setArchiveStoreRef(&store);
        const PlistValue written = archive.propertyListRepresentation(ArchiveWriting{});
        archive.setArchiveStoreRef(nullptr);
        ASSERT_TRUE(written.isDictionary());
        if (walked) {
            EXPECT_EQ(written.toDictionary().value(QString::fromLatin1(kArchiveReplyIndexKey)).toString(), *walked);
        }
    }
    EXPECT_GT(shared, 100);
    EXPECT_LT(shared, 1450);
}

// Fonts, the attributes of text runs and path annotations (some holding text data they could not
// read), on grids of sizes, colours, baselines and settings finer than their tolerances: each
// answer is the walk's.
TEST(ArchiveStoreKeys, TextValuesFindWhatAWalkOfTheirBinFinds)
{
    std::mt19937 pick(3202);
    std::mt19937 nudge(4202);
    const QString names[] = {QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold"), QStringLiteral("Helvetica")};
    CLVArchiveStore store;
    int shared[3] = {0, 0, 0};
    for (int i = 0; i < 1500; ++i) {
        SCOPED_TRACE(i);
        std::mt19937 base(std::uniform_int_distribution<unsigned>(0, 299)(pick));
        std::vector<double> sizes = centresAround(12, kArchivedFontSizeTolerance);
        for (double other : {9.0, 18.0, 24.5})
            sizes.push_back(other);
        GridNumbers size(base, nudge, kArchivedFontSizeTolerance, sizes);
        GridNumbers baseline(base, nudge, kTextAttributeTolerance, centresAround(0, kTextAttributeTolerance));
        GridNumbers component(base, nudge, kColorComponentTolerance, centresAround(0.5, kColorComponentTolerance));
        CLVFont font;
        const QString &name = names[std::uniform_int_distribution<int>(0, 2)(base)];
        font.setFontNameCLVFont(name);
        font.setFontFamilyNameCLVFont(name.section(u'-', 0, 0));
        font.setNSFontTraitMask(std::uniform_int_distribution<int>(0, 1)(base) ? 2 : 0);
        font.setFontPointSize(size());

        auto attributes = std::make_shared<TextRunAttributes>();
        attributes->foreColor = gridColor(base, component);
        if (std::uniform_int_distribution<int>(0, 3)(base) == 0)
            attributes->backColor = gridColor(base, component);
        attributes->baseline = baseline();
        attributes->underline = std::uniform_int_distribution<int>(0, 3)(base) == 0 ? 1 : 0;
        CLVTextAttributes text(attributes);
        text.setClvFont(font);

        CLVAnnotation annotation;
        if (std::uniform_int_distribution<int>(0, 1)(base) == 0) {
            PlistDictionary held;
            held.insert(QString::fromLatin1(kKeyedAnnotateTextContentsKey),
                        PlistValue::data(QByteArray("no archive ") + QByteArray::number(std::uniform_int_distribution<int>(0, 3)(base))));
            annotation.loadPropertyListRepresentation(PlistValue(held));
        }
        GridNumbers angle(base, nudge, 1, centresAround(0, 1));
        GridNumbers width(base, nudge, 0.5, centresAround(100, 0.5));
        GridNumbers spacing(base, nudge, 0.05, centresAround(0, 0.05));
        annotation.setAnnotationShowMode(std::uniform_int_distribution<int>(0, 1)(base));
        annotation.setAnnotateAngle(angle());
        annotation.setAnnotateWidth(width());
        annotation.setAnnotateSlide(spacing());
        annotation.setAnnotateSpacing(spacing());

        CLVArchiveStoreTargetO *values[] = {&font, &text, &annotation};
        for (int v = 0; v < 3; ++v) {
            const std::optional<QString> walked = walkedTargetIndex(store, *values[v]);
            ASSERT_EQ(store.archiveMatchIndexForTarget(*values[v]), walked) << v;
            shared[v] += walked ? 1 : 0;
            if (!walked) {
                PlistDictionary stored;
                stored.insert(QStringLiteral("n"), PlistValue::integer(i));
                ASSERT_TRUE(store.storePropertyList(stored, *values[v]));
            }
        }
    }
    for (int count : shared) {
        EXPECT_GT(count, 100);
        EXPECT_LT(count, 1450);
    }
}

} // namespace velloran
