#pragma once
#include "logic/board/Grid.h"
