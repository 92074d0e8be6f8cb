/*
 * Reads, writes and deletes a single token through a SecretItemStore, which is either the one
 * handed to the constructor or a process-wide one chosen at first use. Making a token and storing
 * it are separate steps: generateAPIToken only returns the text, and the caller passes it to
 * writeAPIToken.
 */
#include "application/CLVAPIKeychain.h"

#include "platform/SecretItemStore.h"

#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <sys/random.h>

namespace velloran {

namespace {

// Guards the choice of chosenStore only; later calls on the store itself run outside this lock.
std::mutex storeMutex;
std::shared_ptr<SecretItemStore> chosenStore;

bool randomBytes(std::uint8_t *bytes, size_t count)
{
    size_t got = 0;
    while (got < count) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from the bytes already received.
        const ssize_t n = ::getrandom(bytes + got, count - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

} // namespace

QString CLVAPIKeychain::tokenFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velloran/api-token");
}

std::shared_ptr<SecretItemStore> CLVAPIKeychain::userTokenStore()
{
    std::lock_guard guard(storeMutex);
    if (!chosenStore) {
        std::unique_ptr<SecretItemStore> keyring =
            makeSecretServiceStore(QString::fromLatin1(kApiTokenService), QString::fromLatin1(kApiTokenAccount));
        // The fallback is kept like any other choice: a keyring that starts answering later is not
        // picked up until the next process.
        chosenStore = keyring ? std::shared_ptr<SecretItemStore>(std::move(keyring))
                              : std::shared_ptr<SecretItemStore>(makeFileSecretStore(tokenFilePath()));
    }
    return chosenStore;
}

SecretItemStore &CLVAPIKeychain::store() const
{
    // The reference outlives the temporary shared pointer because chosenStore keeps the store
    // alive.
    return store_ ? *store_ : *userTokenStore();
}

std::optional<QString> CLVAPIKeychain::readAPIToken() const
{
    return store().read();
}

bool CLVAPIKeychain::writeAPIToken(const QString &token) const
{
    if (token.isEmpty())
        return false;
    return store().write(token);
}

bool CLVAPIKeychain::deleteAPIToken() const
{
    return store().remove();
}

std::optional<QString> CLVAPIKeychain::generateAPIToken()
{
    std::array<std::uint8_t, 32> bytes{};
    if (!randomBytes(bytes.data(), bytes.size()))
        return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    QString token;
    token.reserve(64);
    for (const std::uint8_t byte : bytes) {
        // High half first, so byte 0x3f becomes "3f" and 32 bytes fill the 64 reserved characters.
        token.append(QLatin1Char(kDigits[byte >> 4]));
        token.append(QLatin1Char(kDigits[byte & 0xf]));
    }
    return token;
}

bool CLVAPIKeychain::constantTimeEqualsTokenA(const QString &tokenA, const QString &tokenB)
{
    const QByteArray a = tokenA.toUtf8();
    const QByteArray b = tokenB.toUtf8();
    // The length is no secret: clients know how long a token is.
    if (a.isEmpty() || a.size() != b.size())
        return false;
    volatile std::uint8_t difference = 0;
    // Differences are gathered with OR, so a later matching byte cannot clear an earlier mismatch.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = std::uint8_t(difference | (std::uint8_t(a[i]) ^ std::uint8_t(b[i])));
    return difference == 0;
}

} // namespace velloran
