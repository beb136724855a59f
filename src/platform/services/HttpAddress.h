#pragma once

#include <string>
#include <string_view>

#include "platform/services/HttpResponse.h"

namespace Platform {

// What the address rule makes of a URL before anything is sent.
struct HttpAddressCheck {
    bool Allowed = false;
    // Allowed as plain HTTP, which only ever goes to this computer (and never through a proxy).
    bool PlainHttp = false;
    // The scheme in lower case ("https"), empty when the text has none.
    std::string Scheme;
    // The host as written (IPv6 in brackets), empty when the text has none.
    std::string Host;
    // When refused: what the request ends with (ConnectionError by the rule, DataProcessingError for
    // a text that is not an address we read).
    HttpResponse Refusal;
};

// The address rule of every HTTP client and of the levels loader: https:// anywhere, plain http://
// only to this computer (IsLoopbackHost), nothing else. The text must be an absolute http(s) URL of
// printable ASCII without spaces or backslashes, with at most one '@' and a port of digits: an address
// that other URL readers could take to a different host is refused rather than guessed at.
HttpAddressCheck CheckHttpAddress(std::string_view url);

// True when plain HTTP may go to `host` (a URL's host part, IPv6 with or without brackets): localhost,
// 127.0.0.0/8 as four decimal octets, ::1. Everything else must use HTTPS.
bool IsLoopbackHost(std::string_view host);

}  // namespace Platform
