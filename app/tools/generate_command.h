#pragma once
// zorvik-levels generate: stages made to order by StageGenerator, one from flags (or a targets
// file), several seeds in a row, or a whole plan of levels written into a content folder.

#include <ostream>
#include <string>
#include <vector>

namespace zorvik {

// `arguments` follow the word "generate". Exit status: 0 every stage made, 1 a stage not found
// within the generator's tries, 2 bad arguments or targets no stage can meet.
int RunGenerate(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kGenerateUsage;

}  // namespace zorvik
