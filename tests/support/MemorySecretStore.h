// The keyring double of the automation token's tests: the secret in memory, and in force as the
// token's store for one test (ScopedTokenStore), so that no test reaches the user's keyring or
// token file.
#pragma once

#include "application/CLVAPIKeychain.h"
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

// The double in force while it lives, holding token (none: no token).
class ScopedTokenStore {
public:
    explicit ScopedTokenStore(std::optional<QString> token = std::nullopt) : store_(std::make_shared<MemorySecretStore>())
    {
        store_->secret = std::move(token);
        CLVAPIKeychain::setTokenStore(store_);
    }
    ~ScopedTokenStore() { CLVAPIKeychain::setTokenStore(nullptr); }
    ScopedTokenStore(const ScopedTokenStore &) = delete;
    ScopedTokenStore &operator=(const ScopedTokenStore &) = delete;
    MemorySecretStore &store() { return *store_; }

private:
    std::shared_ptr<MemorySecretStore> store_;
};

} // namespace velloran::test
