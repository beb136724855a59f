/*
 * Decides from the text of a URL alone whether it may be fetched, without looking up any name.
 * CheckHttpAddress takes the URL apart from left to right: scheme, allowed characters, authority,
 * then host and port through SplitHostPort. HTTPS is allowed to any host that passes, plain HTTP
 * only when IsLoopbackHost accepts the host. Each refusal is returned as a filled Refusal:
 * DataProcessingError for a URL that cannot be read, ConnectionError for one that is readable but
 * not permitted.
 */
#include "platform/services/HttpAddress.h"

#include <cstddef>
#include <cstdint>

#include "platform/services/TextFormat.h"

namespace Platform {

namespace {

// Four decimal octets without leading zeros ("127.0.0.1"); false for anything else.
bool ParseDottedIpv4(std::string_view text, unsigned char (&out)[4]) {
    std::size_t part = 0;
    std::size_t at = 0;
    while (part < 4) {
        std::size_t end = at;
        unsigned value = 0;
        // Takes up to four digits, one more than allowed, so that an octet that is too long is
        // noticed below while value stays small.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 4) {
            value = value * 10u + static_cast<unsigned>(text[end] - '0');
            ++end;
        }
        const std::size_t digits = end - at;
        // Zero itself is fine, but "01" is refused, because some readers take a leading zero as
        // octal and would reach another address.
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[at] == '0')) {
            return false;
        }
        out[part++] = static_cast<unsigned char>(value);
        if (part < 4) {
            if (end >= text.size() || text[end] != '.') {
                return false;
            }
            ++end;
        }
        at = end;
    }
    // Text after the fourth octet, as in "127.0.0.1.", leaves at short of the end and fails.
    return at == text.size();
}

// Hexadecimal groups with at most one "::" (no embedded IPv4, no zone); false for anything else.
bool ParseIpv6(std::string_view text, std::uint16_t (&out)[8]) {
    // Groups before "::" collect in head and those after it in tail, because the number of zero
    // groups between them is known only at the end.
    std::uint16_t head[8] = {};
    std::uint16_t tail[8] = {};
    std::size_t heads = 0;
    std::size_t tails = 0;
    bool gap = false;
    std::size_t at = 0;
    if (text.substr(0, 2) == "::") {
        gap = true;
        at = 2;
    }
    while (at < text.size()) {
        std::size_t end = at;
        unsigned value = 0;
        // Reads up to five digits so that a group longer than four is seen and refused.
        while (end < text.size() && end - at < 5) {
            const char c = text[end];
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                break;
            }
            value = value * 16u + digit;
            ++end;
        }
        // An empty group covers a stray colon, as in ":1" or "1:::2". The count is checked before
        // storing, which keeps the index within both arrays.
        if (end == at || end - at > 4 || heads + tails >= 8) {
            return false;
        }
        (gap ? tail[tails++] : head[heads++]) = static_cast<std::uint16_t>(value);
        if (end == text.size()) {
            at = end;
            break;
        }
        if (text[end] != ':') {
            return false;
        }
        if (end + 1 < text.size() && text[end + 1] == ':') {
            if (gap) {
                return false;
            }
            gap = true;
            // Steps over the first colon of the pair, and the line below steps over the second.
            end += 1;
        }
        at = end + 1;
        // The end may follow a colon only when that colon completes "::". So "1::" passes, while
        // "1:" and "::1:" fail.
        if (at == text.size() && !(gap && text.substr(text.size() - 2) == "::")) {
            return false;  // a trailing single colon
        }
    }
    // "::" must stand for at least one group, so at most seven may be written beside it. Without
    // it exactly eight are needed.
    if (gap ? heads + tails > 7 : heads != 8) {
        return false;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        out[i] = 0;
    }
    for (std::size_t i = 0; i < heads; ++i) {
        out[i] = head[i];
    }
    // The tail is aligned to the end: "fe80::1:2" has one head and two tails, so fe80 goes to
    // out[0], 1 to out[6] and 2 to out[7], with zeros between.
    for (std::size_t i = 0; i < tails; ++i) {
        out[8 - tails + i] = tail[i];
    }
    return true;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Changes ASCII letters only and does not depend on the locale, unlike std::tolower.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A host name or IPv4 address: unreserved, percent and sub-delimiter characters.
bool IsRegNameChar(char c) {
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~':
        case '%':
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return IsAlpha(c) || IsDigit(c);
    }
}

bool IsHexOrColonOrDot(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

// Splits "host[:port]" of an authority without user information; false when either part is not one
// we read.
bool SplitHostPort(std::string_view hostPort, std::string_view& host) {
    std::string_view port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const std::size_t close = hostPort.find(']');
        // A close below 2 means "[]", brackets with no address in them.
        if (close == std::string_view::npos || close < 2) {
            return false;
        }
        // The brackets stay part of host; IsLoopbackHost takes them off again.
        host = hostPort.substr(0, close + 1);
        for (char c : host.substr(1, host.size() - 2)) {
            if (!IsHexOrColonOrDot(c)) {
                return false;  // no zone identifiers or future address forms
            }
        }
        std::string_view rest = hostPort.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return false;
            }
            port = rest.substr(1);
        }
    } else {
        // Splits at the first colon. An IPv6 address without brackets therefore fails: in "::1"
        // the host is empty, and in "fe80::1" the port would be ":1".
        const std::size_t colon = hostPort.find(':');
        host = hostPort.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = hostPort.substr(colon + 1);
        }
        if (host.empty()) {
            return false;
        }
        for (char c : host) {
            if (!IsRegNameChar(c)) {
                return false;
            }
        }
    }
    // Five digits at most keep value from overflowing. The port is only checked, not handed back;
    // an empty one, as in "host:", is accepted.
    if (port.size() > 5) {
        return false;
    }
    unsigned value = 0;
    for (char c : port) {
        if (!IsDigit(c)) {
            return false;
        }
        value = value * 10u + static_cast<unsigned>(c - '0');
    }
    return value <= 65535;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    constexpr std::string_view localhost = "localhost";
    if (host.size() == localhost.size()) {
        bool same = true;
        for (std::size_t i = 0; i < host.size(); ++i) {
            same = same && Lower(host[i]) == localhost[i];
        }
        if (same) {
            return true;
        }
    }
    unsigned char v4[4] = {};
    if (ParseDottedIpv4(host, v4)) {
        return v4[0] == 127;
    }
    std::uint16_t v6[8] = {};
    if (ParseIpv6(host, v6)) {
        for (std::size_t i = 0; i < 7; ++i) {
            if (v6[i] != 0) {
                return false;
            }
        }
        return v6[7] == 1;
    }
    return false;
}

HttpAddressCheck CheckHttpAddress(std::string_view url) {
    HttpAddressCheck check;
    const std::string text(url);
    // Returns a copy of check as filled so far, so a malformed URL can still carry the scheme or
    // the part of it that was read.
    auto malformed = [&check, &text] {
        check.Refusal = {HttpResult::DataProcessingError, 0, "Malformed URL: " + text, {}};
        return check;
    };

    // The scheme: a letter, then letters, digits, '+', '-' or '.', up to the first ':'.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) {
        return malformed();
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!(IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.')) {
            return malformed();
        }
        // Stored in lower case, so that "HTTPS" matches the comparisons below.
        check.Scheme.push_back(Lower(c));
    }
    // An address typed without a scheme often ends here: "localhost:8080/x" reads as scheme
    // "localhost". This test comes before the character check, so a foreign scheme is reported as
    // such even if the rest is unreadable.
    if (check.Scheme != "https" && check.Scheme != "http") {
        check.Refusal = {
            HttpResult::ConnectionError,
            0,
            Format("Refused request: only HTTPS addresses are fetched, not {0}: {1}", check.Scheme, text),
            {}};
        return check;
    }

    // Printable ASCII only: spaces, control bytes, backslashes and non-ASCII bytes are read differently
    // by different URL readers.
    for (char c : url) {
        // char may be signed, in which case bytes from 0x80 up would compare as negative numbers.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '\\') {
            return malformed();
        }
    }
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return malformed();
    }
    rest.remove_prefix(2);
    // The authority ends at the first '/', '?' or '#', or at the end of the URL. Cutting it first
    // means that an '@' in the path or query is not taken for user information.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
        if (authority.find('@', at + 1) != std::string_view::npos) {
            return malformed();  // which '@' ends the user information is a matter of opinion
        }
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    if (!SplitHostPort(authority, host)) {
        return malformed();
    }
    // Set before the decision below, so a refused plain HTTP address still names its host.
    check.Host = std::string(host);

    if (check.Scheme == "https") {
        check.Allowed = true;
    } else if (IsLoopbackHost(host)) {
        check.Allowed = true;
        // Marks the one case that is allowed without encryption; it stays unset for HTTPS, even to
        // a loopback host.
        check.PlainHttp = true;
    } else {
        check.Refusal = {
            HttpResult::ConnectionError,
            0,
            "Refused insecure request: plain HTTP is only allowed to this computer, use HTTPS: " + text,
            {}};
    }
    return check;
}

}  // namespace Platform
