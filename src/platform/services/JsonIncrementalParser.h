#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Json.h"

namespace Platform::Json {

// Reads a JSON text a slice at a time, so a large text can be read in bounded steps (a frame's share
// at a time where there are no threads). Accepts exactly what Json::Parse accepts and builds the same
// value; only the wording of its error differs. Strings and numbers that are not plain are decoded by
// nlohmann-json itself, token by token, so they mean what they would mean in one Parse call.
class IncrementalParser {
public:
    // `text` must outlive the parser.
    explicit IncrementalParser(std::string_view text);

    // Reads at least `bytes` more of the text (a token that runs on is finished first only when the
    // text ends); true once the parse has finished, accepted or rejected.
    bool Step(std::size_t bytes);
    bool Done() const { return state == State::Accepted || state == State::Rejected; }
    // Once done: the value, or nothing with Error() saying why.
    std::optional<Value>& Result() { return result; }
    const std::string& Error() const { return error; }

private:
    enum class State : std::uint8_t {
        Value,         // a value must come
        ValueOrClose,  // after '[': a value or ']'
        Key,           // after ',' in an object
        KeyOrClose,    // after '{': a key or '}'
        Colon,         // after a key
        CommaOrClose,  // after a value inside a container
        AfterRoot,     // only white space may follow
        Accepted,
        Rejected,
    };
    enum class Token : std::uint8_t { None, String, Key, Bare };

    bool Fail(std::size_t position, std::string_view what);
    bool Place(Value value);
    void Open(Value container);
    void Close();
    bool FinishToken(std::size_t end);

    std::string_view text;
    std::size_t at = 0;
    State state = State::Value;
    Token token = Token::None;
    std::size_t tokenStart = 0;
    bool escaped = false;
    std::vector<Value*> open;  // the containers being filled, innermost last
    std::string key;           // the key whose value comes next
    std::optional<Value> result;
    std::string error;
};

}  // namespace Platform::Json
