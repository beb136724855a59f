#pragma once

#include <memory>

#include "logic/board/super/SuperElement.h"

namespace SuperElements {

// A new super element of the given kind (Annihilator makes the annihilator class; Rocket and
// ColorPerformer, which nothing creates in play, give a plain rocket and nothing).
std::shared_ptr<SuperElement> MakeSuperElement(SuperElementType type, MatchCore::GridModel* model);

// The kind a super element was made as: its Type(), except that an annihilator reports a colour
// killer there and is told apart here.
SuperElementType KindOf(const SuperElement& element);

}  // namespace SuperElements
