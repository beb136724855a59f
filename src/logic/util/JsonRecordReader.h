#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Json.h"

// Values of a JSON record that could not be used as read (wrong type, out of range), collected so a
// reader can log one line about them instead of one per value.
class JsonReadProblems {
public:
    void Add(std::string where);
    size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    // "a, b, c" for the first few, then "and N more".
    std::string Describe() const;

private:
    static constexpr size_t KeptNames = 8;
    size_t count = 0;
    std::vector<std::string> names;
};

// Reads the fields of one JSON object into a plain record. A field of the right type is stored; a
// field of the wrong type leaves the record's value alone and is noted in `problems`; an absent
// field leaves the value alone and is noted in Missing(). `path` prefixes the noted names
// ("Levels[2]" gives "Levels[2].Rows").
class JsonRecordReader {
public:
    JsonRecordReader(const Platform::Json::Value& object, JsonReadProblems& problems, std::string path = {});

    bool IsObject() const { return object.is_object(); }
    const Platform::Json::Value& Object() const { return object; }

    bool Int(std::string_view key, std::int32_t& out);
    // As Int, for a field that may be absent: absence is not noted as missing.
    bool OptionalInt(std::string_view key, std::int32_t& out);
    bool Float(std::string_view key, float& out);
    bool Bool(std::string_view key, bool& out);
    bool String(std::string_view key, std::string& out);
    // An optional field: absent, it leaves the value alone without being noted as missing.
    bool OptionalBool(std::string_view key, bool& out);
    // The value under `key`, or nullptr when absent (noted as missing).
    const Platform::Json::Value* Field(std::string_view key);

    // Notes a field whose value could not be used.
    void Problem(std::string_view key);
    std::string PathOf(std::string_view key) const;

    const std::vector<std::string>& Missing() const { return missing; }
    JsonReadProblems& Problems() const { return problems; }
    // A reader of the object under `key` (which must be an object), with names prefixed by the path.
    JsonRecordReader Nested(const Platform::Json::Value& value, std::string_view key) const {
        return JsonRecordReader(value, problems, PathOf(key));
    }

private:
    const Platform::Json::Value& object;
    JsonReadProblems& problems;
    std::string path;
    std::vector<std::string> missing;
};
