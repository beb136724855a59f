/*
 * Turns a selection rule into text; an integer other than 0 or 1 falls through the switch and
 * reads "Unknown".
 */
#include "logic/levels/SelectionType.h"

const char* ToString(SelectionType selection) {
    switch (selection) {
        case SelectionType::TapOnTiles:
            return "TapOnTiles";
        case SelectionType::BlastTap:
            return "BlastTap";
    }
    return "Unknown";
}
