#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Json {

using Value = nlohmann::json;

// Parses a JSON text. Returns nothing, and a short reason in `error`, for text that is not JSON
// (an embedded NUL byte included: the parser would otherwise stop at it and accept the prefix).
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

// Writes a value as JSON text; `pretty` indents by 4 spaces.
std::string Write(const Value& value, bool pretty = false);

// Field readers for plain records. Each returns true and stores the value when `object` is a JSON
// object holding `key` with a value of the right type (an int32 for ReadInt: an integer, or a
// float with no fraction, within range); otherwise leaves `out` untouched and returns false.
bool ReadInt(const Value& object, std::string_view key, std::int32_t& out);
bool ReadFloat(const Value& object, std::string_view key, float& out);
bool ReadBool(const Value& object, std::string_view key, bool& out);
bool ReadString(const Value& object, std::string_view key, std::string& out);
// The value under `key` when `object` is an object that has it, else nullptr.
const Value* Find(const Value& object, std::string_view key);
// An int32 from a JSON value (see ReadInt).
bool AsInt(const Value& value, std::int32_t& out);

}  // namespace Platform::Json
