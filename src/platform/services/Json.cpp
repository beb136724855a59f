/*
 * Wraps nlohmann-json so that bad input shows up as a return value instead of an exception. Parse
 * turns text into a Value, and Write turns one back into text. The Read functions all go through
 * Find, which also covers a value that is not an object, then check the type and range before they
 * touch the output, so a caller can preset a default and ignore the result.
 */
#include "platform/services/Json.h"

#include <cmath>
#include <limits>

namespace Platform::Json {

namespace {

// Collects only the parser's error message; used after a failed DOM parse to say why.
class ErrorOnlySax : public nlohmann::json_sax<Value> {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false stops the parser, so the message kept is that of the first error.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        message = ex.what();
        if (message.empty()) {
            message = "syntax error at byte " + std::to_string(position);
        }
        return false;
    }
};

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) {
    if (text.find('\0') != std::string_view::npos) {
        if (error) {
            *error = "the text contains a NUL byte";
        }
        return std::nullopt;
    }
    // The last argument turns exceptions off: a syntax error yields a discarded value, which
    // carries no reason. That is why the text is parsed a second time below, and only when the
    // caller asked for the reason.
    Value value = Value::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        if (error) {
            ErrorOnlySax sax;
            Value::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
            *error = sax.message.empty() ? "not valid JSON" : sax.message;
        }
        return std::nullopt;
    }
    return value;
}

std::string Write(const Value& value, bool pretty) {
    // Replace invalid UTF-8 instead of throwing: a record never fails to save over a bad string.
    return value.dump(pretty ? 4 : -1, ' ', false, Value::error_handler_t::replace);
}

const Value* Find(const Value& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    // The returned pointer refers into the object itself and is good only while that entry stays
    // in place.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool AsInt(const Value& value, std::int32_t& out) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(high)) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < low || v > high) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // A float must be a whole number in range: 2.0 is stored as 2, while 2.5 fails because its
        // floor is 2. The double holds both int32 limits exactly, so the bounds are not rounded.
        if (!std::isfinite(v) || std::floor(v) != v || v < low || v > high) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool ReadInt(const Value& object, std::string_view key, std::int32_t& out) {
    const Value* value = Find(object, key);
    return value && AsInt(*value, out);
}

bool ReadFloat(const Value& object, std::string_view key, float& out) {
    const Value* value = Find(object, key);
    if (!value || !value->is_number()) {
        return false;
    }
    double v = value->get<double>();
    // Integers are accepted here too. The range is checked before the cast, since converting a
    // double beyond the float range is undefined: 1e39 is refused, as the largest float is about
    // 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadBool(const Value& object, std::string_view key, bool& out) {
    const Value* value = Find(object, key);
    if (!value || !value->is_boolean()) {
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ReadString(const Value& object, std::string_view key, std::string& out) {
    const Value* value = Find(object, key);
    if (!value || !value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace Platform::Json
