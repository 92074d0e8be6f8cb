// CLVCursorSettings: how the canvas draws its extended cursor (the lines through the mouse
// position, the further lines a tool places while it tracks a shape), which pointer goes with
// it, whether the measuring tape's read-outs show and in which colours and where, and the colour
// of the text editor's insertion point.
//
// The application delegate holds the stored dictionary ("CursorSettingsDefaults.Calvorn" of the
// application state) and one live object made from it, which the canvas, the tape, the text
// editor and the touch bar read each time they draw; the cursor sheet edits a working copy.
// Plain values; main thread only.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

// The pointers the extended cursor can show.
enum ExtendedCursorPointer : std::int32_t {
    kDefaultArrowPointer = 0,
    kReticlePointer = 1,
    kCirclePointer = 2,
    kSquarePointer = 3,
    kCrossPointer = 4,
};

// Where the read-outs sit: along the ruler edges at the cursor, or a corner of the visible canvas.
enum ReadOutPosition : std::int32_t {
    kReadOutAlongEdge = 0,
    kReadOutTopLeft = 1,
    kReadOutTopRight = 2,
    kReadOutBottomRight = 3,
    kReadOutBottomLeft = 4,
};

struct CLVCursorSettings {
    // The mark of a dictionary stored after the user changed the settings.
    static constexpr char kUseCursorSettingsKey[] = "UseCursorSettings.calvorn";
    // The width factors the sheet takes; a stored one is held to the same.
    static constexpr double kLowestWidth = 0.1;
    static constexpr double kHighestWidth = 5.0;
    static constexpr double kFactoryPrimaryWidth = 0.75;
    static constexpr double kFactorySecondaryWidth = 0.5;

    // A colour is unset when its stored dictionary does not read: it is then left out when the
    // settings are written again, and readers draw with the factory colour.
    std::optional<Color> primaryExtendedCursorColor = factoryPrimaryColor();
    bool primaryDashed = false;
    double primaryWidth = kFactoryPrimaryWidth;
    std::optional<Color> secondaryExtendedCursorColor = factorySecondaryColor();
    bool secondaryDashed = false;
    double secondaryWidth = kFactorySecondaryWidth;
    bool readOuts = false;
    bool readOutsOnlyWithRuler = false;
    bool drawContrast = false;
    std::optional<Color> contrastColor = factoryContrastColor();
    std::optional<Color> readOutTextColor = factoryReadOutTextColor();
    std::optional<Color> readOutBackgroundColor = factoryReadOutBackgroundColor();
    bool systemAccentTextCursor = true;
    std::optional<Color> textCursorColor = Color::srgb(0, 0, 0, 1);
    std::int32_t extendedCursorCursor = kDefaultArrowPointer;
    std::int32_t readOutPosition = kReadOutAlongEdge;

    friend bool operator==(const CLVCursorSettings &, const CLVCursorSettings &) = default;

    // The factory colours: red and blue lines, a pale contrast line, the desktop's control text
    // on its control colour (as light desktops draw them).
    [[nodiscard]] static Color factoryPrimaryColor() { return Color::srgb(1, 0, 0, 1); }
    [[nodiscard]] static Color factorySecondaryColor() { return Color::srgb(0, 0, 1, 1); }
    [[nodiscard]] static Color factoryContrastColor() { return Color::srgb(0.97, 0.97, 0.98, 0.8); }
    [[nodiscard]] static Color factoryReadOutTextColor() { return Color::srgb(0, 0, 0, 0.85); }
    [[nodiscard]] static Color factoryReadOutBackgroundColor() { return Color::srgb(0.93, 0.93, 0.93, 1); }

    // The insertion point's colour: the desktop's accent colour (given) while the accent is
    // chosen, else the text cursor colour (black when unset).
    [[nodiscard]] Color returnTextCursorColor(const Color &accentColor) const;

    // The keys of the table: names for the pointer and the position, "YES"/"NO" flags, number
    // text widths, colour dictionaries (an unset colour left out); never the mark.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each present key sets its field: a flag on exactly for "YES", a width held to 0.1 to 5 (no
    // finite number: the factory width), a colour through the colour dictionary reader (one that
    // does not read leaves the colour unset), a name that matches none as 0. Absent keys leave
    // their fields as they are.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // The property list of the factory settings.
    [[nodiscard]] static PlistDictionary factoryCursorSettingsProperties();
    // Whether a dictionary carries the mark of the user's changes.
    [[nodiscard]] static bool userModifiedCursorSettingsProperties(const std::optional<PlistDictionary> &properties);
    // A width as the sheet takes it: held to 0.1 to 5; no finite number gives 0.1.
    [[nodiscard]] static double allowedWidth(double width);

    // The pointer names: "Default Arrow", "Reticle", "Circle", "Square", "Cross", localised when
    // asked; "Default Arrow" (unlocalised) for a value outside 0 to 4. From a name: the first
    // value whose name (made with the same flag) equals it, else 0.
    [[nodiscard]] static QString nameFromExtendedCursorCursor(std::int32_t value, bool localize);
    [[nodiscard]] static std::int32_t extendedCursorCursorFromName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &allExtendedCursorCursorNames();
    // The positions: "Along Edge", "Top Left", "Top Right", "Bottom Right", "Bottom Left", in the
    // same way.
    [[nodiscard]] static QString nameFromReadOutPosition(std::int32_t value, bool localize);
    [[nodiscard]] static std::int32_t readOutPositionFromName(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &allReadOutPositionNames();
};

} // namespace velloran
