/*
 * Copies fields of a JSON object into caller variables and sorts failures into two lists. Each
 * typed read first calls Field, which notes an absent key in this reader's own missing list, then
 * converts the value; a failed conversion goes through Problem to the shared JsonReadProblems.
 * Readers made by Nested share that collector but start an empty missing list. The object and the
 * collector are held by reference, so both must outlive the reader.
 */
#include "logic/util/JsonRecordReader.h"

void JsonReadProblems::Add(std::string where) {
    // Counts even the entries whose names are dropped, because Describe derives its "more" figure
    // from the difference.
    ++count;
    if (names.size() < KeptNames) {
        names.push_back(std::move(where));
    }
}

std::string JsonReadProblems::Describe() const {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
    }
    // With ten problems, eight names are listed and " and 2 more" follows.
    if (count > names.size()) {
        text += " and " + std::to_string(count - names.size()) + " more";
    }
    return text;
}

JsonRecordReader::JsonRecordReader(const Platform::Json::Value& object, JsonReadProblems& problems,
                                   std::string path)
    : object(object), problems(problems), path(std::move(path)) {}

std::string JsonRecordReader::PathOf(std::string_view key) const {
    if (path.empty()) {
        return std::string(key);
    }
    return path + "." + std::string(key);
}

void JsonRecordReader::Problem(std::string_view key) {
    problems.Add(PathOf(key));
}

const Platform::Json::Value* JsonRecordReader::Field(std::string_view key) {
    const Platform::Json::Value* value = Platform::Json::Find(object, key);
    if (!value) {
        // Stores the bare key without the path, unlike Problem.
        missing.push_back(std::string(key));
    }
    return value;
}

bool JsonRecordReader::Int(std::string_view key, std::int32_t& out) {
    const Platform::Json::Value* value = Field(key);
    if (!value) {
        return false;
    }
    if (!Platform::Json::AsInt(*value, out)) {
        Problem(key);
        return false;
    }
    return true;
}

bool JsonRecordReader::OptionalInt(std::string_view key, std::int32_t& out) {
    // Looking first keeps an absent key from reaching Field, which would note it as missing.
    return Platform::Json::Find(object, key) && Int(key, out);
}

bool JsonRecordReader::Float(std::string_view key, float& out) {
    // Called only for its noting of an absent key; the value is looked up again by key below.
    if (!Field(key)) {
        return false;
    }
    if (!Platform::Json::ReadFloat(object, key, out)) {
        Problem(key);
        return false;
    }
    return true;
}

bool JsonRecordReader::OptionalBool(std::string_view key, bool& out) {
    return Platform::Json::Find(object, key) && Bool(key, out);
}

bool JsonRecordReader::Bool(std::string_view key, bool& out) {
    if (!Field(key)) {
        return false;
    }
    if (!Platform::Json::ReadBool(object, key, out)) {
        Problem(key);
        return false;
    }
    return true;
}

bool JsonRecordReader::String(std::string_view key, std::string& out) {
    if (!Field(key)) {
        return false;
    }
    if (!Platform::Json::ReadString(object, key, out)) {
        Problem(key);
        return false;
    }
    return true;
}
