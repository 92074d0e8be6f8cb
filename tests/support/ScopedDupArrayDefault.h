// The duplicate-array sheet's shared default as a test's own: made, it holds what a fresh
// process reads from the user defaults now (reread() reads them again, after a test changed them
// or the measurement system); gone, the default it replaced comes back.
#pragma once

#include "model/properties/CLVDupArrayValues.h"
#include "platform/UserDefaults.h"

namespace velloran::test {

class ScopedDupArrayDefault {
public:
    ScopedDupArrayDefault() { reread(); }
    ~ScopedDupArrayDefault() { copyDupArrayValues(userDefaultDupArrayValues(), replaced_); }
    ScopedDupArrayDefault(const ScopedDupArrayDefault &) = delete;
    ScopedDupArrayDefault &operator=(const ScopedDupArrayDefault &) = delete;

    void reread() { copyDupArrayValues(userDefaultDupArrayValues(), dupArrayValuesFromUserDefaults(UserDefaults::standard())); }

private:
    CLVDupArrayValues replaced_ = userDefaultDupArrayValues();
};

} // namespace velloran::test
