#pragma once
// Sets an environment variable (unsets it for nullptr) for the lifetime of the object and
// puts the old value back. POSIX tests only.
#include <cstdlib>
#include <optional>
#include <string>

namespace dg::test {

class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const char *value) : m_name(name) {
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

} // namespace dg::test
