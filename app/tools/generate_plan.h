#pragma once
// zorvik-levels generate --plan: a run of levels made to order. The plan names the number of its
// first level and, for each level, the targets of its stages:
//
//   {"firstLevel": 41, "levels": [{"stages": [{"seed": 4101, "ship": "Big", ...}, ...]}, ...]}
//
// Every stage is made before anything is written; then DIR/levels/l<level>.json (l<level>_<n>.json
// for a level of several stages) are written and DIR/levels.json keeps its levels before the plan's
// first and lists the plan's after them.

#include <ostream>
#include <string>

namespace zorvik {

int RunPlan(const std::string& plan, const std::string& into, std::ostream& out, std::ostream& err);

}  // namespace zorvik
