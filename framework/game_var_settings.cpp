#include "framework/game_var_settings.h"

#include "framework/log.h"

namespace Velloran {

void GameVarSettings::Init(const std::string& shortenedName) {
  if (_isInit) return;
  _isInit = true;
  instance_ = this;
  _gameShortenedName = shortenedName;
}

const std::string& GameVarSettings::GameShortenedName() const {
  if (_gameShortenedName.empty()) LogPrinter::Error("没有配置产品缩写名");
  return _gameShortenedName;
}

void GameVarSettings::SetGameShortenedName(const std::string& name) {
  _gameShortenedName = name;
  if (_gameShortenedName.empty()) LogPrinter::Error("没有配置产品缩写名");
}

}  // namespace Velloran
