// Layer arrows point down: a layer's sources include headers of its own layer
// and of the layers below it only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top.
const std::map<std::string, int> kRank = {{"platform", 0},     {"framework", 1}, {"config", 2},
                                          {"save", 3},         {"model", 4},     {"monetisation", 5},
                                          {"ui", 6},           {"view", 7},      {"windows", 8}};

// The layer folder that an include path or a source path starts with, or "".
std::string LayerOf(const std::string& path) {
  std::string first = path.substr(0, path.find('/'));
  return kRank.count(first) ? first : std::string();
}

TEST(LayerIncludes, NoLayerIncludesAHeaderOfALayerAboveIt) {
  const fs::path root(VELLORAN_SOURCE_DIR);
  std::vector<std::string> violations;
  std::size_t files = 0;
  for (const auto& [layer, rank] : kRank) {
    if (!fs::exists(root / layer)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        const std::string prefix = "#include \"";
        if (line.rfind(prefix, 0) != 0) continue;
        const std::string target = line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
        const std::string targetLayer = LayerOf(target);
        if (!targetLayer.empty() && kRank.at(targetLayer) > rank)
          violations.push_back(fs::relative(entry.path(), root).string() + " includes " + target);
      }
    }
  }
  EXPECT_GT(files, 0u);
  for (const std::string& v : violations) ADD_FAILURE() << v;
}

}  // namespace
