// Sets one environment variable (XDG_DATA_HOME, XDG_CONFIG_HOME, HOME) for the life of a test
// scope and puts the previous value back afterwards.
#pragma once

#include <QByteArray>
#include <QString>

namespace velloran::test {

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char *name, const QString &value) : name_(name), saved_(qgetenv(name))
    {
        qputenv(name_, value.toLocal8Bit());
    }
    ~ScopedEnvironmentVariable() { qputenv(name_, saved_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable &) = delete;
    ScopedEnvironmentVariable &operator=(const ScopedEnvironmentVariable &) = delete;

private:
    const char *name_;
    QByteArray saved_;
};

} // namespace velloran::test
