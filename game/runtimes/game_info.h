#pragma once
// The stage table: which template each stage id is built from. It is authored as one text
// resource, a JSON object whose "stageInfos" lists {"id", "name"} pairs; `name` is the template's
// name under "Stages/".

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/util/content_errors.h"

namespace zorvik {

struct GameInfo {
    struct StageInfo {
        std::string id;
        std::string name;
    };

    std::vector<StageInfo> stageInfos;

    // The table in `text`, or nothing with the reasons in `errors`.
    static std::optional<GameInfo> Parse(const std::string& text, ContentErrors& errors,
                                         const std::string& file = "StagesInfo");
    static std::optional<GameInfo> Read(const nlohmann::json& document, ContentErrors& errors,
                                        const std::string& file);
};

}  // namespace zorvik
