#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

// Fills "{0}", "{1}", ... in a fixed message. Small on purpose: the web build has no std::format.
template <typename T>
std::string FormatArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return std::string(value);
    }
}

std::string FormatWith(std::string_view pattern, const std::string* arguments, size_t count);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string arguments[] = {std::string(), FormatArgument(args)...};
    return FormatWith(pattern, arguments + 1, sizeof...(Args));
}

}  // namespace Platform
