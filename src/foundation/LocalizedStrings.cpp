#include "foundation/LocalizedStrings.h"

#include "platform/Bundle.h"

#include <atomic>

namespace velloran {

namespace {

std::atomic<bool> localizationSwitch{true};
std::atomic<const Bundle *> lookupBundle{nullptr};
QString preparedNAString; // main thread only

} // namespace

bool localizationEnabled()
{
    return localizationSwitch.load(std::memory_order_relaxed);
}

void setLocalizationEnabled(bool enabled)
{
    localizationSwitch.store(enabled, std::memory_order_relaxed);
}

void settleLocalizationSwitch()
{
    const QString testKey = QStringLiteral("Test English");
    const QString answer = localizationBundle().localizedString(testKey, {}, QStringLiteral("testLaunch"));
    setLocalizationEnabled(answer != testKey);
}

void setLocalizationBundle(const Bundle *bundle)
{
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
        return key;
    QString text = localizationBundle().localizedString(key, {}, QString::fromLatin1(kLocStringsTable));
    return text.isEmpty() ? key : text;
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
