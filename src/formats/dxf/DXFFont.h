// A font as DXF text uses it: a font name, bold, italic and condensed traits, a point size for the
// program and a text height in drawing units. It is made from the font code of an MTEXT string,
// from a text style read from a file, or from a program font for export; it compares itself with
// another description and finds the program font that best renders it.
//
// Font names cross the file border through the DXF font maps: the Export map says under which
// name a system family is written, the Import map which system font stands for a name no
// installed font has. A name is only "found" when an installed family, or a face's full or
// PostScript name, is exactly that name: fontconfig answers every name with some substitute, and
// a substitute taken as found would hide the name from the font map window.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class CLVFontMapSet;
class CLVLayer;

// What fonts of one read or one export take from the program, gathered on the main thread: the
// application's font map set (lookups on it are safe on any thread) and its base text font.
struct DXFFontServices {
    std::shared_ptr<CLVFontMapSet> fontMapSet;
    std::optional<QFont> baseTextFont;
};

// The font manager's trait masks a description carries.
inline constexpr unsigned kDXFFontItalicMask = 1;
inline constexpr unsigned kDXFFontBoldMask = 2;
inline constexpr unsigned kDXFFontCondensedMask = 64;

// A font description whose text height is below this gives a 9-point program font.
inline constexpr double kDXFFontSmallHeight = 4.0;
inline constexpr double kDXFFontSmallPointSize = 9.0;
// Two sizes match when they differ by at most this share of the first.
inline constexpr double kDXFFontSizeTolerance = 0.05;

class DXFFont {
public:
    // From an MTEXT font code's text after its letter: the name before the first "|", then the
    // fields b1, i1 and c1 (letters in either case) set bold, italic and condensed; every other
    // field is ignored. 12 points, no text height; the attributes in effect are kept.
    static DXFFont fromFontString(const QString &text, std::shared_ptr<const TextRunAttributes> styleAttributes);
    // From a text style: point size and text height the height, but 9 points below a height of 4.
    static DXFFont fromDisplayName(const QString &name, bool bold, bool italic, double height);
    // From a text style that names no family but a CAD shape font file (see dxfNamesShapeFontFile),
    // as fromDisplayName with the file's name: drawn in the shape fonts' stand-in when neither an
    // installed font nor the Import font map has that name.
    static DXFFont fromShapeFontFile(const QString &file, bool bold, bool italic, double height);
    // From a text style that names no family but a TrueType or OpenType file ("arial.ttf", see
    // dxfNamesFontFile), as fromDisplayName with the file's name without its folder.
    static DXFFont fromFontFile(const QString &file, bool bold, bool italic, double height);
    // For export of a style's font: the family's export name, the font's size, the text height the
    // size in the layer's drawing units times 1.25 (the size itself without a layer).
    static DXFFont fromNSFont(const QFont &font, const CLVLayer *masterLayer, const DXFFontServices &services);
    // The font of text attributes (none without one): export name, size and all three traits.
    static DXFFont fromNSAttributes(const TextRunAttributes &attributes, const DXFFontServices &services);

    // Names equal exactly (a missing name on either side passes), sizes within 5 % when both are
    // above 0.01, and the same three traits.
    [[nodiscard]] bool matchesDXFFont(const DXFFont &other) const;
    // The program font, or none: the kept attributes' font in the named family; else the font of
    // the name sized to the text height; else the Import font map's font for the name (recording
    // a name it lacks); else, for a font file, the installed face of that file or what fontconfig
    // gives for the file's stem as a family; else, for a CAD shape font, the shape fonts'
    // stand-in; else the base text font. The traits are then applied.
    [[nodiscard]] std::optional<QFont> font(const DXFFontServices &services) const;
    // Whether the description names a CAD shape font: made from a style's shape font file, or a
    // name ending ".shx" (an MTEXT font code's).
    [[nodiscard]] bool namesShapeFont() const;
    // Whether the description names a TrueType or OpenType file.
    [[nodiscard]] bool namesFontFile() const;

    [[nodiscard]] const std::optional<QString> &dxfFontName() const { return name_; }
    [[nodiscard]] bool boldTrait() const { return bold_; }
    [[nodiscard]] bool italicTrait() const { return italic_; }
    [[nodiscard]] bool condensedTrait() const { return condensed_; }
    [[nodiscard]] double ptSize() const { return ptSize_; }
    [[nodiscard]] double dxfSize() const { return dxfSize_; }
    [[nodiscard]] const std::shared_ptr<const TextRunAttributes> &styleAttributes() const { return styleAttributes_; }

private:
    std::optional<QString> name_;
    std::shared_ptr<const TextRunAttributes> styleAttributes_;
    double ptSize_ = 12;
    double dxfSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool condensed_ = false;
    bool shapeFont_ = false;
};

// The name a family is written under in DXF: the DXF Export map's name for it, else the family.
[[nodiscard]] QString dxfExportFontName(const QString &family, const DXFFontServices &services);
// The installed font whose family, full name or PostScript name is exactly the name, at the size;
// none when no installed face has that name.
[[nodiscard]] std::optional<QFont> dxfInstalledFontNamed(const QString &name, double size);
// Reads the list of installed faces that the look-ups by a face's name and by a file's name go
// through, once for the process, ahead of the first look-up; any thread, once fontconfig's
// configuration is the current one.
void dxfReadInstalledFacesAhead();
// Whether a font is condensed (a stretch narrower than normal).
[[nodiscard]] bool dxfFontIsCondensed(const QFont &font);

// Whether a text style's font file (its group 3) is a CAD shape font: one ending ".shx", or a
// name without an extension, which CAD programs read as one ("txt", a "Standard" style's).
[[nodiscard]] bool dxfNamesShapeFontFile(const QString &file);
// Whether a font name is a TrueType or OpenType file's (".ttf", ".ttc", ".otf", in any case), as
// text styles of CAD programs name the font they draw in.
[[nodiscard]] bool dxfNamesFontFile(const QString &file);
// The installed face whose file has that name (without its folder, in any case: the names come
// from other systems' folders), at the size; none when no installed file has it.
[[nodiscard]] std::optional<QFont> dxfInstalledFontOfFile(const QString &file, double size);
// The face fontconfig gives for the family (its aliases: a metric-compatible face for a family
// the system lacks), at the size; none when fontconfig knows the family by no face or alias and
// would only give its default face.
[[nodiscard]] std::optional<QFont> dxfSubstituteFontForFamily(const QString &family, double size);
// The installed face that stands in for CAD shape fonts ("txt", "simplex", "romans"), which no
// desktop has, at the size; none when it is not installed.
[[nodiscard]] std::optional<QFont> dxfShapeFontStandIn(double size);

} // namespace velloran
