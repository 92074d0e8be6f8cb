/*
 * Turns SVG paint text into colours, references, opacities and dash lengths. parseSVGColor picks
 * the reading from the first characters and hands the rest to the hex, rgb, hsl or keyword reader;
 * rgb and hsl share one scanner that yields plain numbers with percent flags, which each then
 * scales for itself. Readers return false through the error setters. Dash lists are collected in
 * the caller's scratch buffer, made even there, and copied out by parseSVGDashArray, which then
 * zeroes the slots it used.
 */
#include "formats/svg/in/SvgColors.h"

#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace velloran {

namespace {

// Channels run from 0 to 255 and are divided by 255 on lookup. Names must be in lower case, since
// the key they are compared with has been lowered first.
struct SvgNamedColor {
    std::string_view name;
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// The SVG 1.1 colour keywords, sorted for the binary search.
constexpr std::array<SvgNamedColor, 147> kSvgNamedColors{{
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
}};

// Lowers the characters of text but not those of prefix, so prefix must be given in lower case or
// its capitals can't match.
bool asciiStartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// With equal lengths a prefix match is a full match. As above, the second argument must be in
// lower case.
bool asciiEqualsNoCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() && asciiStartsWithNoCase(text, lower);
}

// The values of a functional colour from its "(": up to maximum numbers and percentages, their
// count in *given. A value not given is 0.
bool scanSvgColorFunction(std::string_view chars, double *values, bool *percent, int maximum, CLVError *error,
                          int *given = nullptr)
{
    // The caller has cut the function name off, so only white space may stand before the
    // parenthesis.
    std::size_t i = 0;
    while (i < chars.size() && isSvgWhiteSpace(chars[i]))
        ++i;
    if (i >= chars.size() || chars[i] != '(')
        return setSVGColorStyleError(error);
    ++i;
    // Clearing the slots first lets a short list stand: "(10)" gives 10, 0, 0, 0, and the count
    // tells the caller which of them were written.
    for (int k = 0; k < maximum; ++k) {
        values[k] = 0;
        percent[k] = false;
    }
    // Counts each value in the text, also those past maximum, so *given can be larger than the
    // number of slots filled.
    int count = 0;
    std::size_t start = std::string_view::npos;
    // Ends the number that began at start, if one is open. With none open, a separator or the
    // closing parenthesis is fine, so ", " between values does no harm, but a "%" without a number
    // is an error. That also refuses "50 %", where the space has already ended the 50.
    const auto endValue = [&](std::size_t end, bool isPercent) {
        if (start == std::string_view::npos)
            return !isPercent || setSVGColorStyleError(error);
        // A surplus value is counted without being read, which keeps the writes inside the
        // caller's arrays.
        if (count < maximum) {
            double value = 0;
            if (!readSVGNumber(chars.substr(start, end - start), value))
                return setSVGGeometryError(error);
            values[count] = value;
            percent[count] = isPercent;
        }
        ++count;
        start = std::string_view::npos;
        return true;
    };
    for (; i < chars.size(); ++i) {
        const char c = chars[i];
        // The scan ends at the first closing parenthesis; text after it is not looked at.
        if (c == ')') {
            if (!endValue(i, false))
                return false;
            if (given)
                *given = count;
            return true;
        }
        // The slash before the alpha of the space-separated form reads as a separator.
        if (isSvgSeparator(c) || c == '/') {
            if (!endValue(i, false))
                return false;
            continue;
        }
        if (c == '%') {
            if (!endValue(i, true))
                return false;
            continue;
        }
        // A test of single characters, which leaves the form of the number to readSVGNumber. After
        // a "%" no number is open, so "10%20%" reads as two values even without a separator.
        if (!isSvgDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return setSVGColorStyleError(error);
        if (start == std::string_view::npos)
            start = i;
    }
    // No closing parenthesis before the end of the text.
    return setSVGColorStyleError(error);
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which parseSVGHexColor tests for.
int svgHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One channel of the hue circle, with t in turns: it climbs from p to q over the first sixth,
// stays at q up to a half, falls back to p by two thirds and stays there. With p 0 and q 1, t =
// 1/12 gives 0.5.
double hueToRGBChannel(double p, double q, double t)
{
    // One step either way is enough because hslToRGB passes the hue plus or minus a third of a
    // turn. A hue outside 0-360 degrees could need more.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

// Looks at single lower-case letters; whether two of them make a unit is decided later by
// convertSVGUnit. "PX" in capitals is therefore refused by the dash scanner.
bool isDashUnitLetter(char c)
{
    return c == 'c' || c == 'e' || c == 'i' || c == 'm' || c == 'n' || c == 'p' || c == 't' || c == 'x';
}

} // namespace

// The views point at the table's string literals, so they stay valid for the whole run.
// "transparent" and "rebeccapurple" are matched outside the table and don't appear here.
std::vector<std::string_view> svgKeywordColorNames()
{
    std::vector<std::string_view> names;
    names.reserve(kSvgNamedColors.size());
    for (const SvgNamedColor &entry : kSvgNamedColors)
        names.push_back(entry.name);
    return names;
}

bool svgKeywordColor(std::string_view name, std::optional<Color> &color, CLVError *error, double alpha,
                     CLVSupportedColorSpace space)
{
    // Colour keywords are matched whatever their case ("RebeccaPurple", "Red").
    char lower[32];
    // Guards the fixed buffer. The longest name in the table, "lightgoldenrodyellow", has 20
    // characters, so no keyword is lost to the limit.
    if (name.size() > sizeof lower)
        return setSVGColorStyleError(error);
    for (std::size_t i = 0; i < name.size(); ++i)
        lower[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    // The buffer has no terminating null; the view carries the length.
    name = std::string_view(lower, name.size());
    // The alpha is 0 whatever the caller passed, unlike the other keywords, which take the
    // caller's.
    if (name == "transparent") {
        color = Color::rgb(space, 0, 0, 0, 0);
        return true;
    }
    // The one keyword CSS added after SVG 1.1's list, which the colour lists the program
    // exports keep to.
    if (name == "rebeccapurple") {
        color = Color::rgb(space, 102 / 255.0, 51 / 255.0, 153 / 255.0, alpha);
        return true;
    }
    // The binary search needs the table in ascending byte order; an entry put in the wrong place
    // may not be found. It gives the first name not below the key, so the names must still be
    // compared: "bluf" would land on "brown".
    const auto found = std::lower_bound(kSvgNamedColors.begin(), kSvgNamedColors.end(), name,
                                        [](const SvgNamedColor &entry, std::string_view key) { return entry.name < key; });
    if (found == kSvgNamedColors.end() || found->name != name)
        return setSVGColorStyleError(error);
    color = Color::rgb(space, found->red / 255.0, found->green / 255.0, found->blue / 255.0, alpha);
    return true;
}

// Takes the digits without their "#". The colour is assigned once every digit has been read, so a
// failure leaves it as it was.
bool parseSVGHexColor(std::string_view digits, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space)
{
    // #rgb and #rrggbb, and with an alpha digit or pair after them, #rgba and #rrggbbaa.
    const std::size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return setSVGColorStyleError(error);
    int values[8];
    for (std::size_t i = 0; i < size; ++i) {
        values[i] = svgHexDigit(digits[i]);
        // A wrong digit has its own error, apart from the one for a wrong number of digits.
        if (values[i] < 0)
            return setSVGHexValueError(error);
    }
    // Three or four digits are one per channel, six or eight are two per channel.
    const bool pairs = size >= 6;
    // The last slot is the alpha. It starts at 255, so forms without an alpha digit come out with
    // the caller's alpha unchanged.
    int bytes[4] = {0, 0, 0, 255};
    // A single digit stands for itself doubled, which is the same as times 17: "f80" gives 255,
    // 136, 0, just as "ff8800" does.
    for (std::size_t k = 0; k < size / (pairs ? 2 : 1); ++k)
        bytes[k] = pairs ? values[2 * k] * 16 + values[2 * k + 1] : values[k] * 17;
    // The written alpha scales the caller's: "ff000080" with an alpha of 0.5 gives 0.5 * 128 /
    // 255, about 0.25.
    color = Color::rgb(space, bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, alpha * (bytes[3] / 255.0));
    return true;
}

namespace {

// The alpha of a functional colour: the caller's, times a fourth value when one was given (a
// number or a percentage, limited to 0-1).
double svgFunctionAlpha(double alpha, int given, const double *values, const bool *percent)
{
    // The count has to be asked, not the value: an alpha that was not given is held as 0 and would
    // make the colour transparent.
    if (given < 4)
        return alpha;
    return alpha * std::clamp(percent[3] ? values[3] / 100.0 : values[3], 0.0, 1.0);
}

} // namespace

// rgb() and rgba() alike, as CSS reads them: three channels and an optional alpha, each channel
// limited to its range.
bool parseSVGRGBColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space)
{
    // parseSVGColor cuts off "rgb" for both spellings, so the "a" of "rgba" is still in front
    // here.
    if (!chars.empty() && (chars.front() == 'a' || chars.front() == 'A'))
        chars.remove_prefix(1);
    double values[4];
    bool percent[4];
    int given = 0;
    if (!scanSvgColorFunction(chars, values, percent, 4, error, &given))
        return false;
    double rgb[3];
    // Each channel is scaled by its own flag, so percentages and numbers may be mixed: 50% and
    // 127.5 both give 0.5. Out-of-range values are limited: 300 becomes 1 and -5 becomes 0.
    for (int k = 0; k < 3; ++k)
        rgb[k] = std::clamp(percent[k] ? values[k] / 100.0 : values[k] / 255.0, 0.0, 1.0);
    color = Color::rgb(space, rgb[0], rgb[1], rgb[2], svgFunctionAlpha(alpha, given, values, percent));
    return true;
}

// hsl() and hsla() alike: a hue in degrees, saturation and lightness (percentages, limited to
// 0-100 %) and an optional alpha.
bool parseSVGHSLColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                      CLVSupportedColorSpace space)
{
    // A hue may carry an angle unit (deg, grad, rad, turn): it is read in degrees before the
    // channels are scanned.
    std::string withDegrees;
    {
        // The shared scanner refuses letters other than "e", so a hue with a unit is rewritten as
        // a plain number of degrees. Without a parenthesis nothing is done here, and the scanner
        // reports the error.
        std::size_t at = chars.find('(');
        if (at != std::string_view::npos) {
            ++at;
            while (at < chars.size() && isSvgWhiteSpace(chars[at]))
                ++at;
            std::size_t end = at;
            // An "e" belongs to the number when a digit or a sign follows it; otherwise the number
            // ends there and the letters after it are read as the unit.
            while (end < chars.size() && (isSvgDigit(chars[end]) || chars[end] == '.' || chars[end] == '-' || chars[end] == '+'
                                          || ((chars[end] == 'e' || chars[end] == 'E') && end + 1 < chars.size()
                                              && (isSvgDigit(chars[end + 1]) || chars[end + 1] == '-' || chars[end + 1] == '+'))))
                ++end;
            std::size_t unitEnd = end;
            while (unitEnd < chars.size() && std::isalpha(static_cast<unsigned char>(chars[unitEnd])))
                ++unitEnd;
            // Both a number and letters are needed. A bare hue such as "(120, ..." keeps its text
            // and goes straight to the scanner.
            if (unitEnd > end && end > at) {
                const std::string_view unit = chars.substr(end, unitEnd - end);
                double hue = 0;
                if (!readSVGNumber(chars.substr(at, end - at), hue))
                    return setSVGColorStyleError(error);
                // Converts to degrees: 100grad and 0.25turn both become 90, and deg needs no
                // change. Any other unit is an error.
                if (asciiEqualsNoCase(unit, "deg"))
                    ;
                else if (asciiEqualsNoCase(unit, "grad"))
                    hue = hue * 0.9;
                else if (asciiEqualsNoCase(unit, "rad"))
                    hue = hue * 180.0 / std::numbers::pi;
                else if (asciiEqualsNoCase(unit, "turn"))
                    hue = hue * 360.0;
                else
                    return setSVGColorStyleError(error);
                char number[64];
                // Seventeen significant digits bring the same double back when the text is read
                // again. The result may hold an exponent, which the scanner accepts.
                const int written = std::snprintf(number, sizeof number, "%.17g", hue);
                if (written <= 0 || std::size_t(written) >= sizeof number)
                    return setSVGColorStyleError(error);
                withDegrees.reserve(chars.size() + 24);
                // Only the number and its unit are replaced: "(0.5turn 100% 50%)" becomes "(180
                // 100% 50%)".
                withDegrees.append(chars.substr(0, at)).append(number).append(chars.substr(unitEnd));
                // From here chars views withDegrees, which is why that string is declared outside
                // this block: it has to live until the scan below is done.
                chars = withDegrees;
            }
        }
    }
    double values[4];
    bool percent[4];
    int given = 0;
    if (!scanSvgColorFunction(chars, values, percent, 4, error, &given))
        return false;
    double rgb[3];
    // The inner remainder keeps the sign, so a turn is added and the remainder taken again: -30
    // gives 330, and 390 gives 30. The result is at least 0 and below 360, as hueToRGBChannel
    // needs.
    const double hue = std::fmod(std::fmod(values[0], 360.0) + 360.0, 360.0);
    const double saturation = std::clamp(percent[1] ? values[1] / 100.0 : values[1], 0.0, 1.0);
    const double lightness = std::clamp(percent[2] ? values[2] / 100.0 : values[2], 0.0, 1.0);
    hslToRGB(hue, saturation, lightness, rgb);
    color = Color::rgb(space, rgb[0], rgb[1], rgb[2], svgFunctionAlpha(alpha, given, values, percent));
    return true;
}

// The same reading as for hsl. parseSVGColor has cut off four characters instead of three, so both
// begin at the parenthesis, and the scanner takes the optional alpha either way.
bool parseSVGHSLAColor(std::string_view chars, std::optional<Color> &color, CLVError *error, double alpha,
                       CLVSupportedColorSpace space)
{
    return parseSVGHSLColor(chars, color, error, alpha, space);
}

// q is the highest channel value and p the lowest, lying equally far above and below the
// lightness. Red, green and blue read the same curve a third of a turn apart. Hue 120 with
// saturation 1 and lightness 0.5 gives q 1 and p 0, hence pure green.
void hslToRGB(double hue, double saturation, double lightness, double rgb[3])
{
    // Without saturation p and q fall together, so the result is a grey of that lightness and the
    // hue has no effect.
    if (saturation < 1e-5) {
        rgb[0] = rgb[1] = rgb[2] = lightness;
        return;
    }
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    const double h = hue / 360.0;
    rgb[0] = hueToRGBChannel(p, q, h + 1.0 / 3.0);
    rgb[1] = hueToRGBChannel(p, q, h);
    rgb[2] = hueToRGBChannel(p, q, h - 1.0 / 3.0);
}

// Tries the forms in turn and ends with the keyword lookup, which reports whatever nothing else
// took. For a reference or "inherit" the result is true with color left as it was, so a caller
// must set it beforehand to tell these cases apart.
bool parseSVGColor(std::string_view text, std::optional<Color> &color, std::string *reference, CLVError *error,
                   double alpha, CLVSupportedColorSpace space)
{
    // No accepted form is shorter than three characters, as in "red" or "tan".
    if (text.size() < 3)
        return setSVGColorStyleError(error);
    std::size_t start = 0;
    while (start < text.size() && isSvgWhiteSpace(text[start]))
        ++start;
    const std::string_view value = text.substr(start);
    if (value.empty())
        return setSVGColorStyleError(error);
    if (value.front() == '#')
        return parseSVGHexColor(value.substr(1), color, error, alpha, space);
    if (asciiStartsWithNoCase(value, "rgb"))
        return parseSVGRGBColor(value.substr(3), color, error, alpha, space);
    if (value.size() > 5) {
        // Must be tested before "hsl", which also begins "hsla(" and would leave the "a" in front
        // of the parenthesis.
        if (asciiStartsWithNoCase(value, "hsla"))
            return parseSVGHSLAColor(value.substr(4), color, error, alpha, space);
        if (asciiStartsWithNoCase(value, "hsl"))
            return parseSVGHSLColor(value.substr(3), color, error, alpha, space);
        // Neither output is written, so the caller's own values stay in force.
        if (value == "inherit")
            return true;
    }
    // The length test asks for at least one character after the "#". From "url(#a)", seven
    // characters, two are taken from position 4, giving "#a". A caller that passes no reference
    // string still gets true, and the id is dropped.
    if (value.front() == 'u' && value.size() > 6 && value.substr(0, 5) == "url(#" && value.back() == ')') {
        if (reference)
            reference->assign(value.substr(4, value.size() - 5));
        return true;
    }
    return svgKeywordColor(value, color, error, alpha, space);
}

// A missing attribute is a success that leaves value and isPercent alone, so the caller's defaults
// stand; an empty one is an error. Both outputs are written at the end, after the number has been
// read.
bool parseSVGOpacity(const std::string *text, double &value, bool &isPercent, CLVError *error)
{
    if (!text)
        return true;
    if (text->empty())
        return setSVGGeometryError(error);
    std::string_view number(*text);
    bool percent = false;
    if (number.back() == '%') {
        percent = true;
        number.remove_suffix(1);
    }
    // Anything outside the characters of a number is refused, including white space: " 0.5" fails.
    for (const char c : number) {
        if (!(c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || isSvgDigit(c)))
            return setSVGGeometryError(error);
    }
    double read = 0;
    if (!readSVGNumber(number, read))
        return setSVGGeometryError(error);
    value = read;
    isPercent = percent;
    return true;
}

// The whole text must be the reference, without quotes or white space around it: "url(#clip)"
// gives "#clip". On failure the reference string is not touched.
bool parseSVGURLReference(std::string_view text, std::string &reference, CLVError *error)
{
    if (text.size() > 4 && text.substr(0, 4) == "url(" && text.size() > 5 && text[4] == '#' && text.back() == ')') {
        reference.assign(text.substr(4, text.size() - 5));
        return true;
    }
    return setSVGURLError(error);
}

// Each pass of the outer loop reads one length: the inner loop marks where its number, its unit
// and its end lie, and the code after it converts the number. Lengths are written to
// scratch.results from slot 0, so anything an earlier caller left there is overwritten.
bool scanSVGDashArray(std::string_view chars, SvgScratch &scratch, std::size_t &count, double &sum,
                      double percentReference, CLVError *error, double pixelFactor)
{
    count = 0;
    bool negative = false;
    std::size_t i = 0;
    const std::size_t length = chars.size();
    while (i < length) {
        // npos means not seen yet. The end starts as the end of the text, for a last length that
        // no separator follows.
        std::size_t numberStart = std::string_view::npos;
        std::size_t unitStart = std::string_view::npos;
        std::size_t end = length;
        int unitLetters = 0;
        bool percent = false;
        for (; i < length; ++i) {
            const char c = chars[i];
            // Separators before a number are passed over; the first one after it ends the length.
            // The index stays on that separator, and the next pass skips it.
            if (isSvgSeparator(c)) {
                if (numberStart != std::string_view::npos) {
                    end = i;
                    break;
                }
                continue;
            }
            // After a "%" only a separator or the end may come, so "10%5" is refused.
            if (percent)
                return setSVGDashArrayError(error);
            // An exponent ("1e-3") belongs to the number; "1em" is a unit.
            if ((c == 'e' || c == 'E') && numberStart != std::string_view::npos && unitStart == std::string_view::npos
                && i + 1 < length
                && (isSvgDigit(chars[i + 1])
                    || ((chars[i + 1] == '-' || chars[i + 1] == '+') && i + 2 < length && isSvgDigit(chars[i + 2])))) {
                // Steps over the sign as well. In "1e-3" the index goes from "e" to "-", the loop
                // moves it on to "3", and the digit is then taken as part of the number.
                i += chars[i + 1] == '-' || chars[i + 1] == '+' ? 1 : 0;
                continue;
            }
            if (isDashUnitLetter(c)) {
                if (numberStart == std::string_view::npos)
                    return setSVGUnitsError(error);
                if (unitStart == std::string_view::npos)
                    unitStart = i;
                // A third letter is an error at once. A single letter, as in "5p", gets through
                // here and is refused by the length test at the conversion.
                if (++unitLetters >= 3)
                    return setSVGUnitsError(error);
                continue;
            }
            if (c == '%') {
                if (numberStart == std::string_view::npos || unitStart != std::string_view::npos)
                    return setSVGDashArrayError(error);
                // The "%" takes the place of the unit, so that the number is cut off in front of
                // it.
                unitStart = i;
                percent = true;
                continue;
            }
            // A digit or sign after a unit is an error, so "5px5" is not split in two. "5-3" is
            // kept as one number text and left to readSVGNumber.
            if (c == '+' || c == '-' || c == '.' || isSvgDigit(c)) {
                if (unitStart != std::string_view::npos)
                    return setSVGDashArrayError(error);
                if (numberStart == std::string_view::npos)
                    numberStart = i;
                continue;
            }
            return setSVGDashArrayError(error);
        }
        // Only separators were left, as after a trailing comma; the lengths read so far stand.
        if (numberStart == std::string_view::npos)
            break;
        const std::size_t numberEnd = unitStart == std::string_view::npos ? end : unitStart;
        double dash = 0;
        if (!readSVGNumber(chars.substr(numberStart, numberEnd - numberStart), dash))
            return setSVGGeometryError(error);
        if (percent) {
            // With a reference of 200, "10%" gives 20.
            dash *= 0.01 * percentReference;
        } else if (unitStart == std::string_view::npos) {
            dash *= pixelFactor;
        } else {
            const std::string_view unit = chars.substr(unitStart, end - unitStart);
            if (unit.size() != 2 || !convertSVGUnit(unit, nullptr, dash, pixelFactor))
                return setSVGUnitsError(error);
        }
        // A large number can overflow in the conversion, and an infinite length would spoil the
        // sum.
        if (!std::isfinite(dash))
            return setSVGGeometryError(error);
        // Only noted here, so that the rest of the list is still checked and a later malformed
        // length fails the whole list.
        negative = negative || dash < 0;
        // The slot must exist before the write to it below.
        scratch.ensureResultSlot(count);
        scratch.results[count++] = dash;
    }
    if (count == 0)
        return setSVGDashArrayError(error);
    sum = 0;
    for (std::size_t k = 0; k < count; ++k)
        sum += scratch.results[k];
    // Dashes and gaps alternate, so an odd list is written twice: 5 3 2 becomes 5 3 2 5 3 2, and
    // the sum goes from 10 to 20. Slot 2 * count - 1 is the last one the copy writes, and it is
    // asked for before the iterators are taken.
    if (count % 2 == 1) {
        scratch.ensureResultSlot(2 * count - 1);
        std::copy_n(scratch.results.begin(), count, scratch.results.begin() + std::ptrdiff_t(count));
        sum *= 2;
        count *= 2;
    }
    // A negative length makes the whole list void, and a list of nothing but zeros has nothing
    // to repeat: both stroke solid.
    if (negative || !(sum > 0)) {
        std::fill_n(scratch.results.begin(), count, 0.0);
        count = 0;
        sum = 0;
        return true;
    }
    // A zero-length dash still draws its caps (a dot under round caps), so it is kept at a
    // length too short to see but long enough for every dash drawing to walk, rather than read
    // as no dash at all.
    for (std::size_t k = 0; k < count; ++k)
        scratch.results[k] = std::max(scratch.results[k], kSvgZeroDashLength);
    return true;
}

// The outputs are written after a successful scan and stay as they were on an error. For a solid
// line count and sum become 0 but data keeps its old contents, so callers must go by count.
bool parseSVGDashArray(std::string_view text, std::vector<double> &data, std::size_t &count, double percentReference,
                       SvgScratch &scratch, double &sum, CLVError *error, double pixelFactor)
{
    if (text.empty())
        return setSVGDashArrayError(error);
    std::size_t scanned = 0;
    double total = 0;
    if (!scanSVGDashArray(text, scratch, scanned, total, percentReference, error, pixelFactor))
        return false;
    if (scanned > 0) {
        data.assign(scratch.results.begin(), scratch.results.begin() + std::ptrdiff_t(scanned));
        // Leaves the used slots at zero, as the scanner itself does for a list it makes void.
        std::fill_n(scratch.results.begin(), scanned, 0.0);
    }
    count = scanned;
    sum = total;
    return true;
}

} // namespace velloran
