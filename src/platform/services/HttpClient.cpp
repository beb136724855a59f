/*
 * Looks up the client anew on each call, so a later Install() takes effect immediately.
 */
#include "platform/services/HttpClient.h"

#include "platform/services/OfflineHttpClient.h"

namespace Platform {

HttpClient& Http() {
    if (HttpClient* client = HttpClient::Installed()) {
        return *client;
    }
    static OfflineHttpClient offline;
    return offline;
}

}  // namespace Platform
