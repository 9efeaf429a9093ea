/*
 * Fills the component's tables once and answers text lookups from them. Load wraps the root
 * scene's asset container in a loader and hands it to LoadFrom, which does the reading; GetTables
 * throws until that has succeeded, and the text lookups go through it.
 */
#include "config/tavisk_config_component.h"

#include <stdexcept>

#include "framework/asset_container.h"

namespace Velloran {

void TaviskConfigComponent::Load() {
  // Tested here as well as in LoadFrom, so a repeated call needs neither scene nor container.
  if (_hasLoaded) return;
  EntityScene* scene = EntitySceneHelper::DomainScene(this);
  auto* assets = scene ? scene->GetComponent<AssetContainerComponent>() : nullptr;
  if (assets == nullptr) throw std::runtime_error("TaviskConfigComponent.Load: the root scene has no AssetContainerComponent");
  LoadFrom([assets](const std::string& key) -> std::span<const std::uint8_t> {
    auto asset = AssetContainerComponentSystem::LoadAsset<Engine::TextAsset>(assets, key);
    // Tables::Load turns this into a ConfigLoadError that names the key and carries this text.
    if (!asset) throw std::runtime_error("no asset for key " + key);
    // The container keeps the asset cached, so the bytes outlive the read.
    const auto& bytes = asset->GetBytes();
    return {bytes.data(), bytes.size()};
  });
}

void TaviskConfigComponent::LoadFrom(const TableBytesLoader& loader) {
  if (_hasLoaded) return;
  // Tables::Load finishes before emplace starts and the flag is set last, so a load that throws
  // leaves the component unloaded and a later call can try again.
  _tables.emplace(Tables::Load(loader));
  _hasLoaded = true;
}

const Tables& TaviskConfigComponent::GetTables() const {
  if (!_tables) throw std::logic_error("configuration tables are not loaded");
  return *_tables;
}

void TaviskConfigComponent::SwitchLanguage(LanguageType language) {
  CurrentLanguageType = language;
  switch (language) {
    case LanguageType::En:
      SwitchLanguageToEn();
      break;
    case LanguageType::Cn:
      SwitchLanguageToCn();
      break;
    default:
      throw std::out_of_range("language");
  }
}

// No record holds a translatable field: translating every record changes nothing.
void TaviskConfigComponent::SwitchLanguageToCn() {}
void TaviskConfigComponent::SwitchLanguageToEn() {}

std::string TaviskConfigComponent::TextL10NCn(const std::string& key, const std::string& originText) const {
  // The qualifier is needed: unqualified, the name would find this member instead of the free
  // function.
  return Velloran::TextL10NCn(GetTables().TbL10N(), key, originText);
}

std::string TaviskConfigComponent::TextL10NEn(const std::string& key, const std::string& originText) const {
  return Velloran::TextL10NEn(GetTables().TbL10N(), key, originText);
}

// A missing component and unloaded tables give the same logic_error. The language is read on each
// call, so a switch takes effect from the next lookup.
const std::string_view* L10NHelper::GetTextByLanguage(const std::string& key) {
  TaviskConfigComponent* config = TaviskConfigComponent::Instance.Get();
  if (config == nullptr) throw std::logic_error("configuration tables are not loaded");
  return Velloran::GetTextByLanguage(config->GetTables().TbL10N(), config->CurrentLanguageType, key);
}

}  // namespace Velloran
