#pragma once

#include <string>

#include "platform/services/Events.h"

// The game's analytics events. Only one is sent: a won level. Every client that stores or sends the
// events listens to EventLogged; with none listening, events go nowhere.
class AnalyticsLog {
public:
    // "level_complete_{0}" with the zero-based index of the won level.
    static void LevelEnd(int level);

    // Raised with the name of every analytics event.
    static inline SimpleEvent<std::string> EventLogged;
};
