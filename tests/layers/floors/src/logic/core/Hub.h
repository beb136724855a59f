#pragma once
#include "logic/board/Tile.h"
