// The process-wide statics every Velloran process builds once at start-up, window or not: the
// image tool tips, the interface colour space, the localisation switch and language, the common
// words, the locale's number conventions, the file-type tables, the panel-sync lists and the
// registered factory defaults of the application state.
//
// Built on the main thread before any document loads; read-only afterwards, so loading threads
// may read them.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"

#include <QString>

class QLocale;

namespace velloran {

class Bundle;

// Translated once, so that controls and tool tips share the same text objects.
struct CommonWords {
    QString factoryDefaults;
    QString na;
    QString naDashed;  // "--NA--" around the localised "NA"
    QString yes;
    QString no;
    QString notApplicable;
    QString nonePlain;
    QString none;
    QString custom;
    QString cancel;
    QString unknown;  // "???", never translated
    QString ok;
    QString save;
    QString remove;
    QString dash;
    QString defaultWord;
    QString current;
    QString bitmap;
    QString pdf;
    QString cachedBitmap;
    QString dashedLine;  // "- - - - - -", never translated
};

// The locale's number conventions, as number fields show and read numbers. Stored number text
// never uses them.
struct LocaleNumbers {
    bool usesMetricSystem = true;  // metric and the United Kingdom's mixed system
    QString decimalSeparator = QStringLiteral(".");
    QString groupingSeparator = QStringLiteral(",");
    // The characters a number field treats specially: the decimal separator; both separators
    // when they are not "." and ","; "%"; the printf conversions of reals and of integers.
    QString decimalSeparatorCharacters = QStringLiteral(".");
    QString localSeparatorCharacters;
    QString percentCharacters = QStringLiteral("%");
    QString formatCharacters = QStringLiteral("diouXxfeEgG");
    QString integerFormatCharacters = QStringLiteral("diouXx");
};

struct ApplicationStatics {
    PlistDictionary imageTooltips;
    CLVSupportedColorSpace interfaceColorSpace = CLVSupportedColorSpace::SRGB;
    bool localizationEnabled = false;
    // 0 English (or an unknown translation), 1 French, 2 German, 3 Japanese, 4 Spanish,
    // 5 Norwegian, 6 Italian, 7 Dutch, 8 Chinese, 9 Czech, 10 Portuguese, 11 Swedish.
    int languageIndex = 0;
    CommonWords words;
    LocaleNumbers localeNumbers;
};

// Builds the statics once per process and applies them (localisation switch, default RGB
// colour space, locale separators, file types, panel-sync lists, the application state's
// factory defaults in the standard user defaults, the graphic classes of the text library, the
// miter limit of new paths);
// later calls return at once. Called by the
// application delegate's class set-up and directly by the command line. Main thread only.
void initApplicationStatics();
// The miter limit every new path starts with once the statics are applied; a graphic's own
// style sets its paths' limit where it draws them.
inline constexpr double kApplicationPathMiterLimit = 2.0;
// The statics; all defaults before initApplicationStatics has run.
[[nodiscard]] const ApplicationStatics &applicationStatics();

// --- the parts, for tests and for the command line's own bundle -----------------------------

// The JSON object of the bundle resource "imageTooltips.json"; empty when it is missing, is no
// JSON object or cannot be read.
[[nodiscard]] PlistDictionary imageTooltipsFromBundle(const Bundle &bundle);
// Whether the bundle's "testLaunch" table translates "Test English", and into which language.
struct LocalizationTest {
    bool enabled = false;
    int languageIndex = 0;
};
[[nodiscard]] LocalizationTest localizationTestOfBundle(const Bundle &bundle);
[[nodiscard]] LocaleNumbers localeNumbersOf(const QLocale &locale);
// Through the localised-string lookup as it is switched now.
[[nodiscard]] CommonWords makeCommonWords();

} // namespace velloran
