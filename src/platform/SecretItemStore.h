// One secret text kept for the user outside the settings files: the desktop's Secret Service
// (through libsecret) when one answers on the session bus, else a file only the user can read.
//
// The file store never follows a link and reads only a regular file of the user with mode 0600;
// it is written through a 0600 temporary renamed over the old file, so a reader never sees half
// a secret. Nothing here prompts: a locked or absent keyring reads as no secret.
#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

// Implemented here by the libsecret and file stores; tests implement it for the keyring.
class SecretItemStore {
public:
    virtual ~SecretItemStore() = default;
    // The secret, or none (no item, locked keyring, unreadable or unsafe file, not UTF-8).
    [[nodiscard]] virtual std::optional<QString> read() = 0;
    // Creates or replaces the secret; false when it was not stored.
    virtual bool write(const QString &secret) = 0;
    // True when the item is gone afterwards, also when there was none.
    virtual bool remove() = 0;
};

// The secret in the file at path (its folder is made 0700 when missing).
[[nodiscard]] std::unique_ptr<SecretItemStore> makeFileSecretStore(const QString &path);
// The Secret Service item of service and account, or none when no Secret Service answers on the
// session bus (no bus address, or the service cannot be reached).
[[nodiscard]] std::unique_ptr<SecretItemStore> makeSecretServiceStore(const QString &service, const QString &account);

} // namespace velloran
