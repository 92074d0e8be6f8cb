/*
 * Fills one process-wide record on the first call to initApplicationStatics and pushes parts of it
 * into the global settings of other modules. The functions that compute a part take a bundle or a
 * locale and return a value without touching the record, so they can be run alone. makeCommonWords
 * is the exception in its input: it depends on the localisation switch, which fixes the order of
 * the start-up steps. Everyone else reads the finished record through applicationStatics.
 */
#include "application/ApplicationStatics.h"

#include "application/ApplicationFactoryDefaults.h"
#include "foundation/JsonReader.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumericEntry.h"
#include "foundation/PanelSync.h"
#include "model/archive/FileTypes.h"
#include "model/kinds/ModelKinds.h"
#include "platform/BezierPath.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "text/TextGraphicClasses.h"

#include <QFile>
#include <QLocale>

#include <array>

namespace velloran {

namespace {

// Larger files are not tool tips; reading stops rather than loading a stray file whole.
constexpr qint64 kMaxImageTooltipsBytes = 4 * 1024 * 1024;

// The one non-const way to the record, kept in the unnamed namespace so that other sources get
// only the const reference. The function-local static is constructed on first use with the
// defaults of the struct.
ApplicationStatics &mutableApplicationStatics()
{
    static ApplicationStatics statics;
    return statics;
}

// The English word is itself the lookup key, so changing its spelling here also changes which
// translation is found.
QString localizedWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

} // namespace

PlistDictionary imageTooltipsFromBundle(const Bundle &bundle)
{
    const QString path = bundle.pathForResource(QStringLiteral("imageTooltips"), QStringLiteral("json"));
    if (path.isEmpty())
        return {};
    QFile file(path);
    // The size is tested before anything is read: a file of exactly 4194304 bytes is still loaded,
    // one byte more gives an empty dictionary.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxImageTooltipsBytes)
        return {};
    PlistDictionary tooltips;
    // A failed parse returns a new empty dictionary, not tooltips, so entries the reader may
    // already have added are not passed on.
    if (!jsonDictionaryWithData(file.readAll(), tooltips))
        return {};
    return tooltips;
}

LocalizationTest localizationTestOfBundle(const Bundle &bundle)
{
    // The order is part of the result: position plus one is the languageIndex listed in
    // ApplicationStatics, so "Test Japanese" at position 2 gives 3. A new language goes at the
    // end.
    static constexpr std::array<const char *, 11> kLanguages = {
        "Test French", "Test German", "Test Japanese", "Test Spanish", "Test Norwegian", "Test Italian",
        "Test Dutch",  "Test Chinese", "Test Czech",   "Test Portuguese", "Test Swedish"};
    const QString key = QStringLiteral("Test English");
    // Asks the bundle directly, since the switch behind clvLocalizedString is set only from this
    // function's result.
    const QString answer = bundle.localizedString(key, {}, QStringLiteral("testLaunch"));
    LocalizationTest test;
    // Getting the key back counts as having no translation, so a table that maps "Test English" to
    // itself also reads as localisation off.
    if (answer == key)
        return test;
    test.enabled = true;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // An answer outside the list leaves index 0 while enabled stays true, so index 0 alone
        // does not mean that localisation is off.
        if (answer == QLatin1String(kLanguages[i]))
            test.languageIndex = int(i) + 1;
    }
    return test;
}

LocaleNumbers localeNumbersOf(const QLocale &locale)
{
    LocaleNumbers numbers;
    const QLocale::MeasurementSystem system = locale.measurementSystem();
    // Only the United States system leaves this false.
    numbers.usesMetricSystem = system == QLocale::MetricSystem || system == QLocale::ImperialUKSystem;
    numbers.decimalSeparator = locale.decimalPoint();
    numbers.groupingSeparator = locale.groupSeparator();
    numbers.decimalSeparatorCharacters = numbers.decimalSeparator;
    // One differing separator is enough to list both: "," with "." gives ",.", while "." with ","
    // leaves the string empty.
    if (numbers.decimalSeparator != QLatin1String(".") || numbers.groupingSeparator != QLatin1String(","))
        numbers.localSeparatorCharacters = numbers.decimalSeparator + numbers.groupingSeparator;
    return numbers;
}

CommonWords makeCommonWords()
{
    CommonWords words;
    words.factoryDefaults = localizedWord("Factory Defaults");
    words.na = localizedWord("NA");
    // Uses the word assigned just above, so it must stay after it.
    words.naDashed = QStringLiteral("--%1--").arg(words.na);
    words.yes = localizedWord("Yes");
    words.no = localizedWord("No");
    words.notApplicable = localizedWord("Not Applicable");
    // A fixed English text, unlike none below, which follows the lookup; the two differ under a
    // translation.
    words.nonePlain = QStringLiteral("None");
    words.none = localizedWord("None");
    words.custom = localizedWord("Custom");
    words.cancel = localizedWord("Cancel");
    words.unknown = QStringLiteral("???");
    words.ok = localizedWord("OK");
    words.save = localizedWord("Save");
    words.remove = localizedWord("Remove");
    words.dash = localizedWord("Dash");
    words.defaultWord = localizedWord("Default");
    words.current = localizedWord("Current");
    words.bitmap = localizedWord("Bitmap");
    words.pdf = localizedWord("pdf");
    words.cachedBitmap = localizedWord("Cached Bitmap");
    words.dashedLine = QStringLiteral("- - - - - -");
    return words;
}

void initApplicationStatics()
{
    // A plain flag without a lock, which is enough only because the function is confined to the
    // main thread.
    static bool built = false;
    if (built)
        return;
    // Set before the work, so a call made from within one of the steps returns at once instead of
    // starting over; such a caller would see a partly filled record.
    built = true;

    ApplicationStatics &statics = mutableApplicationStatics();
    const Bundle &bundle = localizationBundle();
    // The named-colour table and the themes give their colours in sRGB, so the interface
    // colours (and the attributes' default colours made from them) are sRGB whether or not
    // "CLV_GDetails_Lock_Text" is there.
    statics.interfaceColorSpace = CLVSupportedColorSpace::SRGB;
    setDefaultRGBColorSpace(statics.interfaceColorSpace);

    statics.imageTooltips = imageTooltipsFromBundle(bundle);

    const LocalizationTest localization = localizationTestOfBundle(bundle);
    statics.localizationEnabled = localization.enabled;
    statics.languageIndex = localization.languageIndex;
    // Has to precede makeCommonWords, which looks its words up as the switch stands at that moment
    // and keeps them for the life of the process.
    setLocalizationEnabled(localization.enabled);

    loadFileTypeUTTypes();
    BezierPath::setDefaultMiterLimit(kApplicationPathMiterLimit);
    prepareLocalizedWords();
    statics.words = makeCommonWords();
    syncManagerInit();

    statics.localeNumbers = localeNumbersOf(QLocale::system());
    setLocaleSeparators(statics.localeNumbers.decimalSeparator, statics.localeNumbers.groupingSeparator);

    registerApplicationFactoryDefaults(UserDefaults::standard());

    // The model's core registers its own classes; the kinds and those of the libraries above
    // them are put in the registry here, before any drawing is read, or their graphics would
    // read as unknown (the program's start registers the model's kinds before this too).
    registerModelKinds();
    registerTextGraphicClasses();
}

// Builds nothing itself. The reference is to the live record, so one taken before the set-up shows
// the final values afterwards.
const ApplicationStatics &applicationStatics()
{
    return mutableApplicationStatics();
}

} // namespace velloran
