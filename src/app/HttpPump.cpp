/*
 * Polls the installed HTTP client at each update, and does nothing without one.
 */
#include "app/HttpPump.h"

#include "platform/services/HttpRequest.h"

void HttpPump::Update() {
    if (Platform::HttpClient* client = Platform::HttpClient::Installed()) {
        client->Poll();
    }
}
