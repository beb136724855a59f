/*
 * Names the play and grid states as text, without allocating, since each name is a string literal.
 */
#include "logic/core/GameStates.h"

const char* ToString(GameStates state) {
    switch (state) {
        case GameStates::Preparing:
            return "Preparing";
        case GameStates::Started:
            return "Started";
        case GameStates::Paused:
            return "Paused";
        case GameStates::Tutorial:
            return "Tutorial";
    }
    // Reached only by a number cast to the enum that matches no enumerator, so the caller still
    // gets a printable name.
    return "Unknown";
}

const char* ToString(GridStates state) {
    switch (state) {
        case GridStates::Preparing:
            return "Preparing";
        case GridStates::Game:
            return "Game";
        case GridStates::Aftergame:
            return "Aftergame";
    }
    return "Unknown";
}
