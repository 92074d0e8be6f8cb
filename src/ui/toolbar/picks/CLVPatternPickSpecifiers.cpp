// The pattern pick's specifiers: checking, defaults, the keys they carry, their updates, and the
// tiles and fills they stand for.
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

#include "attributes/CLVPattern.h"
#include "attributes/images/ImageTransparentColor.h"
#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"
#include "ui/toolbar/picks/ToolbarColorListSetting.h"
#include "ui/toolbar/picks/PatternPickSpecifierKeys.h"

namespace velloran {

namespace {

bool patternListHoldsKey(const QString &key)
{
    return nuPatternToolbarColorList()->indexOfKey(key) != kNotFound;
}

bool pickColorListHoldsKey(const QString &colorListName, const QString &key)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list && list->indexOfKey(key) != kNotFound;
}

// Gives an empty key when the list is missing or too short. Only the upper end is tested, so the
// index must not be negative; the callers here pass 0 and 1.
QString pickColorListKeyAt(const QString &colorListName, Index index)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list && index < list->count() ? list->allKeys()[index] : QString();
}

// The element when the specifier has it and it is a key, not the marker.
QString specifierKeyAt(const QStringList &specifier, qsizetype index)
{
    // The size is tested first, so a short specifier is never read past its end. The empty result
    // tells the callers to take a default key.
    if (index >= specifier.size() || specifier[index] == QLatin1String(kNothingColorMarker))
        return {};
    return specifier[index];
}

// No colour results from a missing list, an empty key or a key the list does not resolve.
std::optional<Color> pickColorWithKey(const QString &colorListName, const QString &key)
{
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName);
    return list && !key.isEmpty() ? list->colorWithKey(key) : std::nullopt;
}

} // namespace

// Builds a specifier by position: pattern, black, white, then the marker. Without a pattern key
// the result is empty, even when the marker was asked for.
QStringList specifierFromKeys(std::initializer_list<QString> keys, bool withNothingMarker)
{
    QStringList specifier;
    for (const QString &key : keys) {
        // Stops at the first gap instead of skipping it, since a skipped black key would move the
        // white key into its place. {P, empty, W} with the marker becomes [P, marker].
        if (key.isEmpty())
            break;
        specifier.append(key);
    }
    // The marker still follows a shortened array: choosing no pattern must not get lost.
    if (withNothingMarker && !specifier.isEmpty())
        specifier.append(QString::fromLatin1(kNothingColorMarker));
    return specifier;
}

QString CLVPatternPickToolbarView::colorListNameForPatternPick(const ToolbarChoiceHost *host)
{
    // The colour picks' rule: the toolbar colour list setting, else the default list.
    return CLVColorPickToolbarView::colorListNameForColorPick(toolbarColorListSettingFor(host));
}

// Accepts four shapes: [P], [P, marker], [P, B, W] and [P, B, W, marker]. The specifier comes back
// unchanged or not at all; no part of it is repaired.
QStringList CLVPatternPickToolbarView::verifyPatternSpecifier(const QStringList &specifier, const QString &colorListName)
{
    const qsizetype count = specifier.size();
    // The count is tested first, which is what allows reading specifier[0] in the same condition.
    if (count < 1 || count > 4 || !patternListHoldsKey(specifier[0]))
        return {};
    const QLatin1String marker(kNothingColorMarker);
    if (count == 2 && specifier[1] != marker)
        return {};
    if (count >= 3 && (!pickColorListHoldsKey(colorListName, specifier[1]) || !pickColorListHoldsKey(colorListName, specifier[2])))
        return {};
    if (count == 4 && specifier[3] != marker)
        return {};
    return specifier;
}

// Only the pattern key is given, so the colour keys fall to the defaults of the colour list. An
// empty pattern list gives an empty specifier.
QStringList CLVPatternPickToolbarView::defaultPatternSpecifier()
{
    const std::shared_ptr<const CLVColorList> list = nuPatternToolbarColorList();
    return list->count() > 0 ? QStringList{list->allKeys().constFirst()} : QStringList();
}

// value(0) yields an empty string for an empty specifier, where operator[] would need an element.
QString CLVPatternPickToolbarView::patternColorKeyWithSpecifierArray(const QStringList &specifier)
{
    return specifier.value(0);
}

// Black is element 1 of the specifier and defaults to the key at position 1 of the colour list. In
// a list with a single colour there is none, and the result is empty.
QString CLVPatternPickToolbarView::blackColorKeyWithSpecifierArray(const QStringList &specifier, const QString &colorListName)
{
    // A two-element specifier is [P, marker]: its second element is no colour key.
    const QString key = specifierKeyAt(specifier, 1);
    return key.isEmpty() ? pickColorListKeyAt(colorListName, 1) : key;
}

// White is element 2 of the specifier, but its default is the key at position 0 of the list, so
// the two orders are crossed.
QString CLVPatternPickToolbarView::whiteColorKeyWithSpecifierArray(const QStringList &specifier, const QString &colorListName)
{
    const QString key = specifierKeyAt(specifier, 2);
    return key.isEmpty() ? pickColorListKeyAt(colorListName, 0) : key;
}

std::optional<Color> CLVPatternPickToolbarView::blackColorWithSpecifierArray(const QStringList &specifier,
                                                                          const QString &colorListName)
{
    return pickColorWithKey(colorListName, blackColorKeyWithSpecifierArray(specifier, colorListName));
}

std::optional<Color> CLVPatternPickToolbarView::whiteColorWithSpecifierArray(const QStringList &specifier,
                                                                          const QString &colorListName)
{
    return pickColorWithKey(colorListName, whiteColorKeyWithSpecifierArray(specifier, colorListName));
}

// Searches the whole array because the marker's place varies: index 1 after a lone pattern key,
// index 3 after the colours.
bool CLVPatternPickToolbarView::nothingPick(const QStringList &specifier)
{
    return specifier.contains(QLatin1String(kNothingColorMarker));
}

// Chosen colours survive a change of pattern, the marker does not: with Q picked, [P, B, W,
// marker] becomes [Q, B, W], and [P, marker] becomes [Q].
QStringList CLVPatternPickToolbarView::updatePatternSpecifierWithPatternColorKey(const QStringList &specifier, const QString &key,
                                                                         const QString &colorListName)
{
    if (key.isEmpty())
        return {};
    if (specifier.size() != 3 && specifier.size() != 4)
        return {key};
    return specifierFromKeys({key, blackColorKeyWithSpecifierArray(specifier, colorListName), whiteColorKeyWithSpecifierArray(specifier, colorListName)}, false);
}

// Picking a colour drops the marker and fills in the other colour, so [P] becomes [P, key, default
// white]. An empty key cuts the result back to [P].
QStringList CLVPatternPickToolbarView::updatePatternSpecifierWithBlackColorKey(const QStringList &specifier, const QString &key,
                                                                         const QString &colorListName)
{
    return specifierFromKeys({patternColorKeyWithSpecifierArray(specifier), key, whiteColorKeyWithSpecifierArray(specifier, colorListName)}, false);
}

// The black key stands before the white one, so if the specifier and the list have no black key,
// the picked white is dropped too and [P] remains.
QStringList CLVPatternPickToolbarView::updatePatternSpecifierWithWhiteColorKey(const QStringList &specifier, const QString &key,
                                                                         const QString &colorListName)
{
    return specifierFromKeys({patternColorKeyWithSpecifierArray(specifier), blackColorKeyWithSpecifierArray(specifier, colorListName), key}, false);
}

// Writes out the default colours as well: [P] turned to nothing gives [P, B, W, marker], and
// turning it back gives [P, B, W], not [P]. From then on the tile is recoloured.
QStringList CLVPatternPickToolbarView::updatePatternSpecifierWithNothingPick(const QStringList &specifier, bool nothing,
                                                                         const QString &colorListName)
{
    return specifierFromKeys({patternColorKeyWithSpecifierArray(specifier), blackColorKeyWithSpecifierArray(specifier, colorListName),
                              whiteColorKeyWithSpecifierArray(specifier, colorListName)},
                             nothing);
}

// The marker plays no part here: [P, B, W, marker] gives the same tile as [P, B, W], so a caller
// that cares about it has to ask nothingPick.
QImage CLVPatternPickToolbarView::patternImageFromSpecifierArray(const QStringList &specifier, const QString &colorListName)
{
    if (specifier.isEmpty())
        return {};
    const std::optional<QImage> tile = nuPatternToolbarColorList()->patternImageWithKey(specifier[0]);
    if (!tile)
        return {};
    // More than two elements means that colours were chosen. [P] and [P, marker] keep the tile as
    // the pattern list holds it.
    if (specifier.size() > 2) {
        const std::shared_ptr<const CLVColorList> colors = savedColorListNamed(colorListName);
        const std::optional<Color> black = colors ? colors->colorWithKey(blackColorKeyWithSpecifierArray(specifier, colorListName)) : std::nullopt;
        const std::optional<Color> white = colors ? colors->colorWithKey(whiteColorKeyWithSpecifierArray(specifier, colorListName)) : std::nullopt;
        if (black && white) {
            // Each pixel takes the dark or the light colour by its brightness and transparency.
            const std::optional<BitmapImageRep> colored =
                coloredBitmapReplacingBlackWithColor(BitmapImageRep::fromQImage(*tile), black, white);
            QImage image = colored ? colored->toQImage() : QImage();
            if (!image.isNull()) {
                // The pixels went through a bitmap conversion, so the resolution is copied from
                // the tile to keep the coloured one at the same physical size.
                image.setDotsPerMeterX(tile->dotsPerMeterX());
                image.setDotsPerMeterY(tile->dotsPerMeterY());
                return image;
            }
        }
    }
    // Also reached when a colour is missing or the recolouring fails, so a found pattern still
    // yields its plain tile.
    return *tile;
}

std::shared_ptr<const CLVPattern> patternFillWithTile(const QImage &tile, const QStringList &specifier, const QString &listName)
{
    if (tile.isNull())
        return nullptr;
    CLVMutablePattern pattern;
    pattern.setPatternFill(true);
    pattern.setPatternOverlay(false);
    pattern.setImagePattern(tile);
    // Only an unchanged tile is the list's colour of that key.
    if (specifier.size() == 1) {
        pattern.setPatternColorList(listName);
        pattern.setPatternColorName(specifier[0]);
    }
    // The result is a new constant CLVPattern built from the mutable one, which ends with this
    // function, so its holders cannot reach the setters.
    return std::make_shared<const CLVPattern>(static_cast<const CLVPattern &>(pattern));
}

// The name passed on is the pattern list's, because the key stored in the fill belongs to that
// list; colorListName serves only to recolour the tile. An empty specifier or an unknown pattern
// gives a null tile and so a null pointer.
std::shared_ptr<const CLVPattern> CLVPatternPickToolbarView::patternFillFromSpecifierArray(const QStringList &specifier,
                                                                                           const QString &colorListName)
{
    return patternFillWithTile(patternImageFromSpecifierArray(specifier, colorListName), specifier, QString::fromLatin1(kToolbarPatternListName));
}

} // namespace velloran
