#pragma once
#include "logic/board/Tile.h"
#include "logic/core/Hub.h"
