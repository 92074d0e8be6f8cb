/*
 * Looks up the shown text for an English key and falls back to the key, with corrected wording for
 * a few. Each lookup reads two atomics, the switch and the bundle pointer, so worker threads need
 * no lock. At start-up the order matters: the bundle is set first, then the switch is settled
 * against it, and then the "NA" word is prepared, because that word is cached and does not follow
 * later changes.
 */
#include "foundation/LocalizedStrings.h"

#include "platform/Bundle.h"

#include <QHash>

#include <atomic>

namespace velloran {

namespace {

std::atomic<bool> localizationSwitch{true};
std::atomic<const Bundle *> lookupBundle{nullptr};
QString preparedNAString; // main thread only

// Stored keys whose own text is misspelt or names another platform, and the English shown for
// them. The keys stay as they are (translations and stored files know them by these), so only
// what is shown untranslated is corrected.
const QHash<QString, QString> &correctedKeyTexts()
{
    // Built once, on first use; C++ makes that initialisation thread-safe, and the table is only
    // read afterwards.
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> corrected;
        for (const char *key : {"SVG Error: invaid Dash Array sequence.", "SVG Error: invaid Units specification.",
                                "SVG Error: invaid Length specification.", "SVG Error: invaid defs specification.",
                                "SVG CData Error: invaid class name in CData.", "SVG CData Error: invaid attribute format.",
                                "Intaglio Error: invaid Intaglio Ruler Sequence.", "Intaglio Error: invaid Intaglio Grid Sequence."}) {
            const QString text = QString::fromUtf8(key);
            // Replaces in a copy, so the table's key keeps the misspelling that callers pass in.
            corrected.insert(text, QString(text).replace(QStringLiteral("invaid"), QStringLiteral("invalid")));
        }
        const auto computer = [&](const char *key, const char *mac, const char *instead) {
            const QString text = QString::fromUtf8(key);
            corrected.insert(text, QString(text).replace(QString::fromUtf8(mac), QString::fromUtf8(instead)));
        };
        // Lookup compares the whole key, so this text must match the caller's character for
        // character or the correction never applies.
        computer("and opening it needs more memory than this Mac can provide.", "this Mac", "this computer");
        computer("The drawing carries an image far larger than a drawing needs. Open it on a Mac with more memory and "
                 "downsample the image (Velloran offers this when a large image is inserted), or send the file to "
                 "Velloran support for recovery.",
                 "a Mac", "a computer");
        computer("A drawing that carries an image this large needs several times that much memory to open again, and "
                 "may not open at all on this or another Mac. Downsample keeps the image at its displayed size with "
                 "fewer pixels, under",
                 "another Mac", "another computer");
        return corrected;
    }();
    return texts;
}

QString shownKeyText(const QString &key)
{
    const auto found = correctedKeyTexts().constFind(key);
    return found == correctedKeyTexts().constEnd() ? key : *found;
}

} // namespace

bool localizationEnabled()
{
    // Relaxed order is enough, as the flag publishes no other data.
    return localizationSwitch.load(std::memory_order_relaxed);
}

void setLocalizationEnabled(bool enabled)
{
    localizationSwitch.store(enabled, std::memory_order_relaxed);
}

void settleLocalizationSwitch()
{
    const QString testKey = QStringLiteral("Test English");
    // Asks the bundle directly, so the result does not depend on how the switch stands now.
    const QString answer = localizationBundle().localizedString(testKey, {}, QStringLiteral("testLaunch"));
    setLocalizationEnabled(answer != testKey);
}

void setLocalizationBundle(const Bundle *bundle)
{
    // Only the pointer is kept, so the bundle must outlive its use here. Release pairs with the
    // acquire load below: a thread that sees the pointer also sees the bundle as it was filled.
    lookupBundle.store(bundle, std::memory_order_release);
}

const Bundle &localizationBundle()
{
    const Bundle *bundle = lookupBundle.load(std::memory_order_acquire);
    return bundle ? *bundle : Bundle::main();
}

QString clvLocalizedString(const QString &key)
{
    if (!localizationEnabled() || key.isEmpty())
        return shownKeyText(key);
    QString text = localizationBundle().localizedString(key, {}, QString::fromLatin1(kLocStringsTable));
    // An empty translation counts as a missing one, so a blank table entry never blanks the
    // interface.
    return text.isEmpty() || text == key ? shownKeyText(key) : text;
}

void prepareLocalizedWords()
{
    preparedNAString = clvLocalizedString(QStringLiteral("NA"));
}

QString localizedNAString()
{
    if (preparedNAString.isEmpty())
        prepareLocalizedWords();
    return preparedNAString;
}

} // namespace velloran
