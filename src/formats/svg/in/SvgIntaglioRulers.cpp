/*
 * Reads the ruler and grid strings of Intaglio files and writes a grid as property lists. Both
 * readers split the text into a fixed number of fields, turn these into numbers and check them
 * before use. Text that is very short or not ASCII counts as not given and yields defaults, while
 * a malformed longer one sets the error and yields nothing.
 */
#include "formats/svg/in/SvgIntaglioRulers.h"

#include "formats/svg/in/SvgColors.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/CLVUnits.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVPrintInfoStoredValues_p.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace velloran {

namespace {

bool intaglioIsSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool intaglioIsAscii(std::string_view text)
{
    // The cast matters where char is signed: bytes above 0x7F would be negative and pass the test.
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}

// The fields of the text; false for a character outside a field's allowed set or a field past
// the last. The colour field (1-based position colourField) takes hexadecimal colour characters.
bool intaglioFields(std::string_view text, std::size_t count, std::size_t colourField, std::vector<std::string_view> &fields)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of separators counts as one, so "1, 2" has two fields and an empty field cannot
        // occur.
        while (i < text.size() && intaglioIsSeparator(text[i]))
            ++i;
        if (i >= text.size())
            break;
        const std::size_t start = i;
        // The position being read is one past the fields already stored; a colourField of 0
        // therefore never matches.
        const bool colour = fields.size() + 1 == colourField;
        while (i < text.size() && !intaglioIsSeparator(text[i])) {
            const char c = text[i];
            const bool digit = c >= '0' && c <= '9';
            // A minus sign or an exponent is refused here, so the numbers read later are never
            // negative.
            const bool allowed = colour ? digit || c == '#' || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
                                        : digit || c == '%' || c == '+' || c == '.';
            if (!allowed)
                return false;
            ++i;
        }
        // One field too many fails at once; too few fail at the end.
        if (fields.size() == count)
            return false;
        fields.push_back(text.substr(start, i - start));
    }
    return fields.size() == count;
}

// The leading number of the field; what follows it is ignored.
double intaglioNumber(std::string_view field)
{
    // std::from_chars does not accept a leading plus sign and would leave the value at 0.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    double value = 0;
    // The value stays 0 when the field has no number at its start, as in "%"; "50%" gives 50.
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

std::optional<int> intaglioUnitIndex(std::int64_t code)
{
    static constexpr int table[] = {kUnitsFeet,   kUnitsPoints,   kUnitsPicas,       kUnitsMils,
                                    kUnitsInches, kUnitsFeet,     kUnitsFeet,        kUnitsMiles,
                                    kUnitsMicrons, kUnitsMillimeters, kUnitsCentimeters, kUnitsMeters};
    // Codes count from 1, so code 5 reads entry 4, inches. Others must stop here, before the table
    // is indexed.
    if (code < 1 || code > 12)
        return std::nullopt;
    return table[code - 1];
}

double intaglioLengthInRange(double value)
{
    // A length of zero, or one far out of range, counts as 1, so the quotient of two lengths is
    // finite and above zero. The last test catches NaN, which passes both comparisons.
    return value < 1e-12 || value > 1e12 || !std::isfinite(value) ? 1.0 : value;
}

} // namespace

std::optional<CLVScale> intaglioScaleFromRulerString(std::string_view text, std::int64_t *rulers, CLVError *error)
{
    CLVScale scale;
    // Settings not named below keep the user's defaults.
    copyScaleSettings(scale, CLVScale::userDefaultScale());
    if (text.size() <= 10 || !intaglioIsAscii(text)) {
        scale.setOrigin({0, 0});
        scale.setPlusToRight(true);
        scale.setPlusDown(true);
        scale.setUnits(CLVUnits::unitsFromIndex(kUnitsNoUnit));
        scale.setScaleScale(1);
        return scale;
    }
    std::vector<std::string_view> fields;
    if (!intaglioFields(text, 7, 0, fields)) {
        setIntaglioRulerError(error);
        return std::nullopt;
    }
    // Gives 1 or -1 but never 0, which the document settings take as "not stated". The caller may
    // pass null.
    if (rulers)
        *rulers = static_cast<std::int64_t>(intaglioNumber(fields[0])) == 1 ? 1 : -1;
    const std::optional<int> drawn = intaglioUnitIndex(static_cast<std::int64_t>(intaglioNumber(fields[1])));
    const std::optional<int> real = intaglioUnitIndex(static_cast<std::int64_t>(intaglioNumber(fields[2])));
    if (!drawn || !real) {
        setIntaglioRulerError(error);
        return std::nullopt;
    }
    scale.setOrigin({intaglioNumber(fields[5]), intaglioNumber(fields[6])});
    scale.setPlusToRight(true);
    scale.setPlusDown(true);
    scale.setUnits(CLVUnits::unitsFromIndex(*real));
    // The real length is brought to the drawn length's unit before dividing. In "1,5,6,1,4,0,0" 1
    // inch is drawn for 4 feet: 48 inches by 1 gives a scale of 48.
    const double realLength =
        intaglioLengthInRange(CLVUnits::unitsFromIndex(*real).convertDoubleToUnits(intaglioNumber(fields[4]), CLVUnits::unitsFromIndex(*drawn)));
    const double drawnLength = intaglioLengthInRange(intaglioNumber(fields[3]));
    scale.setScaleScale(realLength / drawnLength);
    return scale;
}

std::optional<IntaglioGrid> intaglioGridFromString(std::string_view text, CLVSupportedColorSpace space, CLVError *error)
{
    IntaglioGrid grid;
    if (text.size() <= 10 || !intaglioIsAscii(text))
        return grid;
    std::vector<std::string_view> fields;
    if (!intaglioFields(text, 10, 6, fields)) {
        setIntaglioGridError(error);
        return std::nullopt;
    }
    const double width = intaglioNumber(fields[0]);
    const double height = intaglioNumber(fields[1]);
    // Whole divisions only: 2.7 counts as 2, and 0.5 becomes 0 and is refused below.
    const double across = std::trunc(intaglioNumber(fields[2]));
    const double down = std::trunc(intaglioNumber(fields[3]));
    // Spacings of nothing would draw lines without end.
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(width) || !usable(height) || !usable(across) || !usable(down)) {
        setIntaglioGridError(error);
        return std::nullopt;
    }
    grid.majorSpacing = {width, height};
    // A width of 100 with 5 divisions gives minor lines every 20. With 1 division the spacing is a
    // quarter, 25.
    grid.minorSpacing = {across >= 2 ? width / across : width / 4, down >= 2 ? height / down : height / 4};
    grid.opacity = intaglioNumber(fields[4]);
    // Very faint lines are made visible: 0.1 becomes 0.5, while 0.15 stays.
    if (grid.opacity < 0.15)
        grid.opacity = 0.5;
    std::string reference;
    // The opacity becomes part of the colour, so it has to be settled before this call.
    if (!parseSVGColor(fields[5], grid.color, &reference, error, grid.opacity, space))
        return std::nullopt;
    // One field switches both grids. The eighth and tenth fields must be present but are not read.
    grid.showsMajor = grid.showsMinor = static_cast<std::int64_t>(intaglioNumber(fields[6])) == 1;
    grid.prints = static_cast<std::int64_t>(intaglioNumber(fields[8])) == 1;
    // A single division across hides the minor grid, whatever the count down is.
    if (across == 1)
        grid.showsMinor = false;
    return grid;
}

PlistDictionary intaglioGridPairPropertyList(const IntaglioGrid &grid)
{
    // Both grids share colour and printing flag and differ in spacing and visibility. A colour
    // without a property list form leaves its key out.
    const auto gridList = [&grid](Size spacing, bool shows) {
        PlistDictionary list;
        if (const std::optional<PlistDictionary> color = propertyListFromColor(grid.color); color && !color->isEmpty())
            list.insert(QStringLiteral("GridRGB"), *color);
        list.insert(QStringLiteral("GridSpacingX"), storedNumber(spacing.width));
        list.insert(QStringLiteral("GridSpacingY"), storedNumber(spacing.height));
        list.insert(QStringLiteral("ShowsGrid"), storedFlag(shows));
        list.insert(QStringLiteral("PrintsGrid"), storedFlag(grid.prints));
        return list;
    };
    PlistDictionary pair;
    pair.insert(QStringLiteral("MajorGrid"), gridList(grid.majorSpacing, grid.showsMajor));
    pair.insert(QStringLiteral("MinorGrid"), gridList(grid.minorSpacing, grid.showsMinor));
    return pair;
}

} // namespace velloran
