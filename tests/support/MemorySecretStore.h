// The keyring double of the automation token's tests: the secret in memory, handed to what the
// test makes (MemoryTokens), so that no test reaches the user's keyring or token file.
#pragma once

#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "platform/SecretItemStore.h"

#include <memory>
#include <mutex>
#include <optional>

namespace velloran::test {

// The item in memory; refuses writes when told to.
class MemorySecretStore final : public SecretItemStore {
public:
    std::optional<QString> read() override
    {
        std::lock_guard guard(mutex);
        return secret;
    }
    bool write(const QString &text) override
    {
        std::lock_guard guard(mutex);
        if (refuseWrites)
            return false;
        secret = text;
        return true;
    }
    bool remove() override
    {
        std::lock_guard guard(mutex);
        secret.reset();
        return true;
    }

    std::mutex mutex;
    std::optional<QString> secret;
    bool refuseWrites = false;
};

// A keychain over an item in memory holding token (none: no token), and automation settings
// that keep their token there, for the servers, sheets and programs a test makes.
class MemoryTokens {
public:
    explicit MemoryTokens(std::optional<QString> token = std::nullopt) : store_(std::make_shared<MemorySecretStore>())
    {
        store_->secret = std::move(token);
    }
    [[nodiscard]] MemorySecretStore &store() { return *store_; }
    [[nodiscard]] CLVAPIKeychain keychain() const { return CLVAPIKeychain(store_); }
    // Settings of the stored form (the defaults without one) over this keychain.
    [[nodiscard]] std::shared_ptr<const CLV_API_Settings> settings(const PlistDictionary &stored = {}) const
    {
        return std::make_shared<const CLV_API_Settings>(stored, keychain());
    }

private:
    std::shared_ptr<MemorySecretStore> store_;
};

} // namespace velloran::test
