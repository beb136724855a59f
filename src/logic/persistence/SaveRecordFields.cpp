#include "logic/persistence/SaveRecordFields.h"

std::string WriteSaveRecord(const SaveRecordFields& fields) {
    // Written by hand because the JSON object type keeps its keys sorted; the files keep field order.
    std::string text = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
        text += i == 0 ? "\n    " : ",\n    ";
        text += Platform::Json::Write(Platform::Json::Value(fields[i].first));
        text += ": ";
        text += Platform::Json::Write(fields[i].second);
    }
    text += fields.empty() ? "}\n" : "\n}\n";
    return text;
}
