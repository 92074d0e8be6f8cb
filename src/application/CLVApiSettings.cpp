/*
 * Converts between the stored dictionary of text entries and an immutable settings object, and
 * passes token requests on to the keychain that object carries. Reading falls back to the default
 * for an unusable entry, and writing leaves defaults out. An edit goes through both directions, so
 * edited values get the same checks as stored ones.
 */
#include "application/CLVApiSettings.h"

#include "application/CLVAPIKeychain.h"

#include <optional>

namespace velloran {

namespace {

// Only the exact string "YES" counts; "yes", or a value that is not a string, reads as off.
bool apiEntryIsYes(const PlistDictionary &dictionary, const char *key)
{
    const PlistValue &value = dictionary.value(QString::fromLatin1(key));
    return value.isString() && value.toString() == QLatin1String("YES");
}

// The leading decimal digits of the text, as long as they make a port.
std::optional<std::uint16_t> apiPortFromText(const QString &text)
{
    std::uint32_t port = 0;
    int digits = 0;
    for (const QChar c : text) {
        // Stops at the first character that is no digit, so "0080" gives 80 while "+80" has no
        // leading digits and gives none.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        port = port * 10 + std::uint32_t(c.unicode() - u'0');
        // Checked after each digit, which also rules out overflow: port is at most 65535 before
        // the next step, so it never exceeds 655359.
        if (port > 65535)
            return std::nullopt;
        ++digits;
    }
    if (digits == 0 || port == 0)
        return std::nullopt;
    return std::uint16_t(port);
}

} // namespace

CLV_API_Settings::CLV_API_Settings(const PlistDictionary &apiSettingsDictionary, CLVAPIKeychain keychain)
    : keychain_(std::move(keychain))
{
    httpServerOn_ = apiEntryIsYes(apiSettingsDictionary, kApiHTTPServerOnKey);
    revealBearerToken_ = apiEntryIsYes(apiSettingsDictionary, kApiRevealBearerTokenKey);
    const PlistValue &port = apiSettingsDictionary.value(QString::fromLatin1(kApiPortKey));
    if (port.isString())
        port_ = apiPortFromText(port.toString()).value_or(kDefaultApiPort);
}

// Only inserts: an entry already in the dictionary survives when its setting is at the default, so
// start from an empty dictionary for an exact form.
void CLV_API_Settings::loadPropertyListDictionary(PlistDictionary &dictionary) const
{
    const auto yes = PlistValue::string(QStringLiteral("YES"));
    if (httpServerOn_)
        dictionary.insert(QString::fromLatin1(kApiHTTPServerOnKey), yes);
    if (revealBearerToken_)
        dictionary.insert(QString::fromLatin1(kApiRevealBearerTokenKey), yes);
    if (port_ != kDefaultApiPort)
        dictionary.insert(QString::fromLatin1(kApiPortKey), PlistValue::string(QString::number(port_)));
}

std::optional<QString> CLV_API_Settings::apiToken() const
{
    return keychain_.readAPIToken();
}

bool CLV_API_Settings::hasAPIToken() const
{
    const std::optional<QString> token = apiToken();
    return token && !token->isEmpty();
}

std::optional<QString> CLV_API_Settings::generateAPIToken() const
{
    std::optional<QString> token = CLVAPIKeychain::generateAPIToken();
    // The write is tried only once a token exists, and a token that could not be stored is never
    // returned.
    if (!token || !keychain_.writeAPIToken(*token))
        return std::nullopt;
    return token;
}

bool CLV_API_Settings::clearAPIToken() const
{
    return keychain_.deleteAPIToken();
}

CLV_API_Settings CLV_API_Settings::withEntry(const char *key, const QString &value) const
{
    PlistDictionary dictionary;
    loadPropertyListDictionary(dictionary);
    if (value.isEmpty())
        dictionary.remove(QString::fromLatin1(key));
    else
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(value));
    // The constructor reads the changed entry again, so a port of "70000" comes out as 52737 and a
    // key it does not know has no effect.
    return CLV_API_Settings(dictionary, keychain_);
}

} // namespace velloran
