/*
 * Writes a board layout to the log, building one line of text per row from its cell codes.
 */
#include "logic/levels/BoardShape.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/services/TextFormat.h"

void BoardShape::Print() const {
    for (const auto& row : LevelGenerationShape) {
        std::string line;
        for (std::int32_t code : row) {
            line += Platform::Format(" {0}", code);
        }
        Log::Warning(line);
    }
}
