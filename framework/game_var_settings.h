#pragma once
// GameVarSettings: the game's short name, used in advertisement placement and
// analytics event names. Made by the launcher when it first wakes; lives for
// the whole process.
#include <string>

namespace Velloran {

class GameVarSettings {
 public:
  static GameVarSettings* Instance() { return instance_; }

  // First call only: becomes Instance and stores the name; later calls do nothing.
  void Init(const std::string& shortenedName);

  // Logs "没有配置产品缩写名" when the name is empty (and still returns it).
  const std::string& GameShortenedName() const;
  void SetGameShortenedName(const std::string& name);

 private:
  bool _isInit = false;
  std::string _gameShortenedName;
  static inline GameVarSettings* instance_ = nullptr;
};

}  // namespace Velloran
