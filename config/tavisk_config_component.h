#pragma once
// TaviskConfigComponent: the root-scene owner of the 37 configuration tables,
// loaded once at start-up from the asset store. Every reader reaches the
// tables through Instance.
#include <optional>

#include "config/l10n.h"
#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class TaviskConfigComponent final : public Entity, public IAwake {
 public:
  // Null once the component is disposed.
  static inline EntityRef<TaviskConfigComponent> Instance;

  // Reads all 37 tables through the root scene's AssetContainerComponent
  // (text asset "<key>"); nothing when already loaded. A failure propagates
  // and leaves the component unloaded.
  void Load();
  // The same from any source of table bytes (tests, tools).
  void LoadFrom(const TableBytesLoader& loader);

  // Throws std::logic_error before a successful Load.
  const Tables& GetTables() const;
  bool HasLoaded() const { return _hasLoaded; }

  void SwitchLanguage(LanguageType language);
  void SwitchLanguageToCn();
  void SwitchLanguageToEn();
  std::string TextL10NCn(const std::string& key, const std::string& originText) const;
  std::string TextL10NEn(const std::string& key, const std::string& originText) const;
  LanguageType CurrentLanguageType = static_cast<LanguageType>(0);

 private:
  bool _hasLoaded = false;
  std::optional<Tables> _tables;
};

class TaviskConfigComponentAwakeSystem final : public AwakeSystem<TaviskConfigComponent> {
 protected:
  void Awake(TaviskConfigComponent* self) override { TaviskConfigComponent::Instance = self; }
};

class L10NHelper {
 public:
  // Null when TbL10N lacks the key; throws std::out_of_range ("language") while
  // no language (or one other than Cn and En) is current.
  static const std::string_view* GetTextByLanguage(const std::string& key);
};

}  // namespace Velloran
