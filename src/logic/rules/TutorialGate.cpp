#include "logic/rules/TutorialGate.h"

MatchCore::TilePtr TutorialGate::tile;
bool TutorialGate::isActive = false;
SimpleEvent<> TutorialGate::Click;
