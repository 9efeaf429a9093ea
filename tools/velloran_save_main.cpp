// velloran-save: inspects a save file (dump FILE, check FILE).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/core/save_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Velloran::RunSaveTool(args, std::cout, std::cerr);
}
