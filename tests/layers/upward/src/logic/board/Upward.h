#pragma once

#include <SDL.h>

#include "../board/Upward.h"
#include "platform/engine/Component.h"
#include "platform/services/Log.h"
