/*
 * Raises the won level's event name; level 0 gives "level_complete_0".
 */
#include "logic/analytics/AnalyticsLog.h"

#include "platform/services/TextFormat.h"

void AnalyticsLog::LevelEnd(int level) {
    EventLogged.Invoke(Platform::Format("level_complete_{0}", level));
}
