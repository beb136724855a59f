#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/Json.h"

// The fields of a saved record as (key, value) pairs in the order they are written.
using SaveRecordFields = std::vector<std::pair<std::string, Platform::Json::Value>>;

// The JSON text of a record: one object, keys in the given order, indented by 4 spaces.
std::string WriteSaveRecord(const SaveRecordFields& fields);
