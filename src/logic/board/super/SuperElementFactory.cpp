/*
 * Turns a kind into a live super element and reads the kind back from one. The maker passes the
 * model straight to the chosen class, whose base constructor throws when it is null, so an empty
 * result comes from the kind and not from the model. The reverse lookup trusts the element's own
 * report except for the one class that reports another kind.
 */
#include "logic/board/super/SuperElementFactory.h"

#include "logic/board/super/Annihilator.h"
#include "logic/board/super/Bomb.h"
#include "logic/board/super/ColorPerformer.h"
#include "logic/board/super/Rocket.h"

namespace SuperElements {

std::shared_ptr<SuperElement> MakeSuperElement(SuperElementType type, MatchCore::GridModel* model) {
    switch (type) {
        case SuperElementType::RocketVertical:
            return std::make_shared<VerticalRocket>(model);
        case SuperElementType::RocketHorizontal:
            return std::make_shared<HorizontalRocket>(model);
        case SuperElementType::Bomb:
            return std::make_shared<Bomb>(model);
        case SuperElementType::ColorKiller:
            return std::make_shared<ColorKiller>(model);
        case SuperElementType::CrossRocket:
            return std::make_shared<CrossRocket>(model);
        case SuperElementType::SuperCrossRocket:
            return std::make_shared<SuperCrossRocket>(model);
        case SuperElementType::SuperBomb:
            return std::make_shared<SuperBomb>(model);
        case SuperElementType::ColorRockets:
            return std::make_shared<ColorRockets>(model);
        case SuperElementType::ColorBombs:
            return std::make_shared<ColorBombs>(model);
        case SuperElementType::Annihilator:
            return std::make_shared<Annihilator>(model);
        case SuperElementType::Rocket:
            return std::make_shared<Rocket>(model);
        case SuperElementType::ColorPerformer:
            return nullptr;
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the enum.
    return nullptr;
}

SuperElementType KindOf(const SuperElement& element) {
    // The class test has to come before Type(), because an annihilator answers ColorKiller there
    // and would lose its own kind.
    if (dynamic_cast<const Annihilator*>(&element)) {
        return SuperElementType::Annihilator;
    }
    return element.Type();
}

}  // namespace SuperElements
