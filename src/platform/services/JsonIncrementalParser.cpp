/*
 * Parses JSON with a state machine that can pause after any byte. Step walks the text: state says
 * what the grammar allows next, and token says whether a string, key or bare word is still being
 * read. When a token ends, FinishToken decodes it and Place puts it into the innermost open
 * container, while Open and Close move the stack of containers. The tree grows inside result from
 * the start, so result may hold a half-built value until Done() is true. A failure clears it and
 * leaves the parser rejected for good.
 */
#include "platform/services/JsonIncrementalParser.h"

#include <algorithm>
#include <utility>

#include "platform/services/TextFormat.h"

namespace Platform::Json {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters that may continue a number or a literal; where such a run ends is where nlohmann-json's
// own reading of it would end or fail.
bool IsBare(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-' || c == '+' || c == '.' || c == 'E';
}

// A string of printable ASCII without escapes reads as itself; others go to nlohmann-json.
bool IsPlainString(std::string_view quoted) {
    // The loop skips the quotes at both ends. Bytes above 0x7E are not plain, so the library gets
    // to check their UTF-8, and raw control characters are left for it to refuse.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        const auto byte = static_cast<unsigned char>(quoted[i]);
        if (byte < 0x20 || byte > 0x7E || byte == '\\') {
            return false;
        }
    }
    return true;
}

// An integer of at most 18 digits without leading zeros; others go to nlohmann-json.
std::optional<Value> PlainInteger(std::string_view token) {
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    // Eighteen digits stay below the int64 limit of about 9.22e18, so neither the sum nor the
    // negation can overflow. A text such as 01 is not refused here but passed on, and ParseToken
    // then rejects it.
    if (digits.empty() || digits.size() > 18 || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10u + static_cast<std::uint64_t>(c - '0');
    }
    if (negative) {
        // Negative numbers are stored as signed and the others as unsigned, the same kinds that
        // the library's own parser gives them.
        return Value(-static_cast<std::int64_t>(value));
    }
    return Value(value);
}

// One token read by nlohmann-json alone: the same decoding as in a whole-text parse.
std::optional<Value> ParseToken(std::string_view token) {
    Value value = Value::parse(token.begin(), token.end(), nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

IncrementalParser::IncrementalParser(std::string_view text) : text(text) {
    // A byte-order mark may start the text, as nlohmann-json allows.
    if (this->text.substr(0, 3) == "\xEF\xBB\xBF") {
        at = 3;
    }
}

bool IncrementalParser::Fail(std::size_t position, std::string_view what) {
    position = std::min(position, text.size());
    const std::string_view before = text.substr(0, position);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = position - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    error = Format("syntax error at line {0}, column {1}: {2}", line, column, std::string(what));
    state = State::Rejected;
    result.reset();
    open.clear();
    return true;
}

bool IncrementalParser::Place(Value value) {
    // With no container open, the value is the whole document, and only white space may come after
    // it.
    if (open.empty()) {
        result.emplace(std::move(value));
        state = State::AfterRoot;
        return true;
    }
    Value& container = *open.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
    } else {
        container[key] = std::move(value);  // a repeated key keeps the last value, as in Parse
    }
    state = State::CommaOrClose;
    return true;
}

// The container is put into its parent while still empty and then filled through the pointer on
// the stack, so closing it has nothing to move. Its kind is read first, because the move leaves
// the argument unusable for that test.
void IncrementalParser::Open(Value container) {
    const bool isObject = container.is_object();
    if (open.empty()) {
        result.emplace(std::move(container));
        open.push_back(&*result);
    } else {
        Value& parent = *open.back();
        // The parent does not grow while this child is open, so the pointer stays valid.
        if (parent.is_array()) {
            parent.push_back(std::move(container));
            open.push_back(&parent.back());
        } else {
            Value& slot = parent[key];
            slot = std::move(container);
            open.push_back(&slot);
        }
    }
    state = isObject ? State::KeyOrClose : State::ValueOrClose;
}

void IncrementalParser::Close() {
    open.pop_back();
    // The state does not record whether the outer container is an array or an object; Step asks
    // open.back() when the next comma or bracket comes.
    state = open.empty() ? State::AfterRoot : State::CommaOrClose;
}

// Takes the text from tokenStart up to end, quotes included for strings and keys. A rejection is
// reported through state and not through the return value, so callers must look at state
// afterwards.
bool IncrementalParser::FinishToken(std::size_t end) {
    const std::string_view raw = text.substr(tokenStart, end - tokenStart);
    const Token kind = token;
    token = Token::None;
    if (kind == Token::Bare) {
        std::optional<Value> value;
        if (raw == "true") {
            value = Value(true);
        } else if (raw == "false") {
            value = Value(false);
        } else if (raw == "null") {
            value = Value(nullptr);
        } else if (raw.front() == '-' || (raw.front() >= '0' && raw.front() <= '9')) {
            value = PlainInteger(raw);
            if (!value) {
                value = ParseToken(raw);
            }
        }
        if (!value || !(value->is_primitive())) {
            return Fail(tokenStart, "invalid number or literal");
        }
        return Place(std::move(*value));
    }
    std::optional<Value> decoded;
    if (IsPlainString(raw)) {
        decoded = Value(std::string(raw.substr(1, raw.size() - 2)));
    } else {
        // Bad escapes and invalid UTF-8 come to light here, once the closing quote has been found.
        decoded = ParseToken(raw);
    }
    if (!decoded || !decoded->is_string()) {
        return Fail(tokenStart, "invalid string");
    }
    if (kind == Token::Key) {
        key = decoded->get_ref<std::string&>();
        state = State::Colon;
        return true;
    }
    return Place(std::move(*decoded));
}

bool IncrementalParser::Step(std::size_t bytes) {
    if (Done()) {
        return true;
    }
    // Comparing with what is left, instead of adding first, keeps a huge byte count from
    // overflowing. A count of 0 still advances by one byte, so repeated calls always reach the
    // end.
    const std::size_t stop = bytes >= text.size() - at ? text.size() : at + std::max<std::size_t>(bytes, 1);
    while (at < stop) {
        if (token == Token::String || token == Token::Key) {
            // Inside a string: find its closing quote; escapes are checked when it is decoded.
            while (at < stop) {
                const char c = text[at++];
                // The flag is a member because a slice may end right after a backslash. After two
                // backslashes it is clear again, so a quote that follows them does close the
                // string.
                if (escaped) {
                    escaped = false;
                } else if (c == '\\') {
                    escaped = true;
                } else if (c == '"') {
                    FinishToken(at);
                    break;
                }
            }
            continue;
        }
        if (token == Token::Bare) {
            while (at < stop && IsBare(text[at])) {
                ++at;
            }
            // The token ends only when the next character is seen to be outside it. If the slice
            // stops in the middle of 123, the token stays open and the next Step carries on from
            // there.
            if (at < text.size() && !IsBare(text[at])) {
                FinishToken(at);
            }
            continue;
        }
        // FinishToken may have rejected the text in an earlier pass of this loop, so this is
        // checked before another character is read.
        if (state == State::Rejected) {
            return true;
        }
        const char c = text[at];
        if (IsSpace(c)) {
            ++at;
            continue;
        }
        if (c == '\0') {
            return Fail(at, "the text contains a NUL byte");
        }
        switch (state) {
            case State::ValueOrClose:
                // The closing bracket is accepted only directly after the opening one. After a
                // comma the state is Value, so [1,] is refused; KeyOrClose and Key do the same for
                // objects.
                if (c == ']') {
                    ++at;
                    Close();
                    continue;
                }
                [[fallthrough]];
            case State::Value:
                if (c == '{') {
                    ++at;
                    Open(Value::object());
                } else if (c == '[') {
                    ++at;
                    Open(Value::array());
                } else if (c == '"') {
                    token = Token::String;
                    tokenStart = at++;
                } else if (c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
                    // A capital E may continue a number but not start a token, so it is not
                    // accepted here.
                    token = Token::Bare;
                    tokenStart = at++;
                } else {
                    return Fail(at, "a value was expected");
                }
                continue;
            case State::KeyOrClose:
                if (c == '}') {
                    ++at;
                    Close();
                    continue;
                }
                [[fallthrough]];
            case State::Key:
                if (c != '"') {
                    return Fail(at, "a key was expected");
                }
                token = Token::Key;
                tokenStart = at++;
                continue;
            case State::Colon:
                if (c != ':') {
                    return Fail(at, "':' was expected");
                }
                ++at;
                state = State::Value;
                continue;
            case State::CommaOrClose: {
                const bool inArray = open.back()->is_array();
                if (c == ',') {
                    ++at;
                    state = inArray ? State::Value : State::Key;
                } else if (c == (inArray ? ']' : '}')) {
                    ++at;
                    Close();
                } else {
                    return Fail(at, inArray ? "',' or ']' was expected" : "',' or '}' was expected");
                }
                continue;
            }
            case State::AfterRoot:
                return Fail(at, "nothing may follow the value");
            case State::Accepted:
            case State::Rejected:
                return true;
        }
    }
    if (state == State::Rejected) {
        return true;
    }
    if (at < text.size()) {
        return false;
    }
    // The end of the text.
    if (token == Token::Bare) {
        // A number or literal as the whole document, such as 42, has no character after it to end
        // it, so the end of the text does.
        FinishToken(at);
        if (state == State::Rejected) {
            return true;
        }
    }
    if (token != Token::None) {
        // Reported at the opening quote, which is easier to find than the end of the text.
        return Fail(tokenStart, "the string does not end");
    }
    if (state != State::AfterRoot) {
        // Reached for empty text and for containers left open, such as [1 without its bracket.
        return Fail(at, "the text ends too early");
    }
    state = State::Accepted;
    return true;
}

}  // namespace Platform::Json
