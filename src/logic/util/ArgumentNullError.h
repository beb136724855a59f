#pragma once

#include <stdexcept>
#include <string>

// Raised by a board-logic constructor given an empty collaborator; carries the parameter's name.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& parameterName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + parameterName + "')"),
          parameter(parameterName) {}

    const std::string& ParamName() const { return parameter; }

    // Throws when `value` is empty.
    template <typename T>
    static void ThrowIfNull(const T& value, const char* parameterName) {
        if (!value) {
            throw ArgumentNullError(parameterName);
        }
    }

private:
    std::string parameter;
};
