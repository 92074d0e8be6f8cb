// Small routines the palettes, the canvas and the text code use to ask about the running system
// and to hand things to it: the release and processor checks, help pages, the URL pieces that
// annotation text is scanned with, and the hexadecimal digit of the colour-key writers.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace velloran {

class Bundle;

// --- system and environment ---

// Release codes that callers compare with to enable newer features.
inline constexpr std::uint32_t kReleaseCode11 = 0x1700;
inline constexpr std::uint32_t kReleaseCode12 = 0x1800;
inline constexpr std::uint32_t kReleaseCode13 = 0x1900;
inline constexpr std::uint32_t kReleaseCode14 = 0x2000;
inline constexpr std::uint32_t kReleaseCode15 = 0x2100;
inline constexpr std::uint32_t kReleaseCode26 = 0x2200;
inline constexpr std::uint32_t kReleaseCode27 = 0x2300;
inline constexpr std::uint32_t kReleaseCode28 = 0x2400;

// The code of a system major version: 11-15 and 26-28 map in order to 0x1700-0x2400, larger
// majors to 0x2400; every other major (10, 16-25, negative) gives 0.
[[nodiscard]] std::uint32_t releaseCodeForMajorVersion(int major);
// The release code this program answers on every system. The codes number the releases of
// another platform, and a Linux distribution's version says nothing about which of its features
// the desktop offers: mapping VERSION_ID onto them made Debian 12 answer 0x1800, Ubuntu 24.04 0
// and Fedora 40 0x2400, so that menu images (shown from 0x2300) came and went with a
// distribution's numbering. Every system therefore answers the newest release the design knows.
inline constexpr std::uint32_t kRunningSystemReleaseCode = kReleaseCode28;
// The code of the running system: kRunningSystemReleaseCode.
[[nodiscard]] std::uint32_t macOSReleaseCode();

inline constexpr std::uint32_t kArchitectureX86_64 = 0x1;
inline constexpr std::uint32_t kArchitectureArm64 = 0x2;
inline constexpr std::uint32_t kArchitectureTranslated = 0x4;
inline constexpr std::uint32_t kArchitectureUnreadable = 0x10000000;

// Processor flags from a machine name (as uname reports it): x86_64 when it begins with "x8" and
// its fifth character is '6', arm64 when it begins with 'a'; kArchitectureUnreadable for a name
// that could not be read (nullptr); kArchitectureTranslated added when translated is true.
[[nodiscard]] std::uint32_t architectureFlagsForMachine(const char *machine, bool translated);
// The flags of this machine. Linux runs no translated processes, so the translated flag never
// shows. Asked again while 0, remembered once non-zero. Main thread only.
[[nodiscard]] std::uint32_t hostArchitectureFlags();

// Hands a URL to the desktop (a browser, a viewer). What opens links is handed to the objects
// that follow them, with the desktop's services as its default; tests hand one that records.
using UrlOpener = std::function<bool(const QUrl &)>;
// Opens a valid URL through the opener, the desktop's services when it is empty.
[[nodiscard]] bool openUrl(const QUrl &url, const UrlOpener &opener = {});

// The folder inside the bundle's resources that holds the help pages; the help browser copies it
// whole into the application's own folder.
inline constexpr char kHelpFolder[] = "VLOHelpPages";
// The help page file (a name such as "textAnnotate.htm", no folders) inside the bundle's help
// folder; empty for a missing page or a name that is not a plain file name.
[[nodiscard]] QString helpPagePath(const QString &pageName, const Bundle &bundle);
// Shows a help page, given by its plain file name: the window program hands its help browser to
// the palettes and windows it makes (CLVPanelServices::helpPages).
using HelpPageHandler = std::function<bool(const QString &pageName)>;
// Every palette's help button calls it with the handler it was given; without one (the command
// line, headless tests) the bundle's page goes to the URL opener. False for a name that is not
// a plain file name, and as the handler or the opener answers. The bundle (the main bundle when
// none is given) and the opener serve that fallback only.
bool openHelpPage(const HelpPageHandler &handler, const QString &pageName, const Bundle *bundle = nullptr,
                  const UrlOpener &opener = {});

// --- text and URLs ---

[[nodiscard]] QString urlSchemeSeparator();
// True for the characters a URL ends at: space, < > # { } | \ ^ ~ [ ] `, and all white space and
// line ends.
[[nodiscard]] bool isUrlDelimiter(char32_t c);
// The delimiters above that are not white space, in one string (built once).
[[nodiscard]] const QString &urlDelimiterCharacters();
// The 40 schemes recognised, in their fixed order (built once).
[[nodiscard]] const QStringList &urlSchemeList();

// A text range as a location and a length.
struct TextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};
// The union of two ranges that overlap or where one ends exactly where the other begins;
// otherwise an empty range at the start of their (empty) intersection, the later start. Negative
// lengths count as 0.
[[nodiscard]] TextRange mergeRangesIfTouching(TextRange r1, TextRange r2);

// --- colour keys ---

// The upper-case hexadecimal digit of 0-15; 0 (the NUL character) for anything else.
[[nodiscard]] char hexDigitChar(unsigned value);

} // namespace velloran
