/*
 * Maps each tile pack to its text; TileDatabase and TilePackHelper match names against these exact
 * strings, so changing one changes which names they recognise.
 */
#include "logic/levels/PackName.h"

const char* ToString(PackName pack) {
    switch (pack) {
        case PackName::Sweets:
            return "Sweets";
        case PackName::Vegetables:
            return "Vegetables";
        case PackName::Travel:
            return "Travel";
        case PackName::Food:
            return "Food";
        case PackName::Festival:
            return "Festival";
        case PackName::Colors:
            return "Colors";
    }
    // Reached by an integer cast to PackName that matches no enumerator, such as 5.
    return "Unknown";
}
