#pragma once

#include <vector>

#include "logic/levels/SuperIconsPack.h"
#include "platform/services/Json.h"

// The super element icons of every type and tile id, from the "Entities/SuperIcons" asset.
class SuperIconsDatabase {
public:
    // Entries it cannot read are left out with a warning.
    static std::vector<SuperIconsPack> FromJson(const Platform::Json::Value& json);
};
