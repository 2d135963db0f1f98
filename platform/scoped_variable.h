// Test support: sets or removes an environment variable for the life of the
// object and puts back what was there before. On Windows it works on the
// process environment that GetEnvironmentVariableA reads.
#pragma once

#include <optional>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace racelens::testing {

class ScopedVariable {
  public:
    ScopedVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        previous_ = Get(name_);
        Set(name_, value);
    }
    ~ScopedVariable() { Set(name_, previous_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    static std::optional<std::string> Get(const std::string& name) {
#ifdef _WIN32
        const DWORD n = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
        if (n == 0) return std::nullopt;
        std::string value(n, '\0');
        value.resize(GetEnvironmentVariableA(name.c_str(), value.data(), n));
        return value;
#else
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
#endif
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
        SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
#else
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace racelens::testing
