/*
 * Fills numbered placeholders in one pass over the pattern: "{0} of {1}" with "3" and "5" gives "3
 * of 5". Inserted text is not scanned again, so braces inside an argument stay as they are.
 */
#include "platform/services/TextFormat.h"

namespace Platform {

std::string FormatWith(std::string_view pattern, const std::string* arguments, size_t count) {
    std::string result;
    result.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    char c = pattern[j];
                    if (c < '0' || c > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                // A placeholder that is empty, not all digits or out of range is copied as plain
                // text, such as "{2}" with two arguments.
                if (digits && index < count) {
                    result += arguments[index];
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        result += pattern[i];
    }
    return result;
}

}  // namespace Platform
