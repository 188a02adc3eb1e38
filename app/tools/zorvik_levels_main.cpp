// zorvik-levels: the stage checker, solver and difficulty meter.

#include <iostream>
#include <string>
#include <vector>

#include "app/tools/levels_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return zorvik::RunLevelsTool(arguments, std::cout, std::cerr);
}
