#include "platform/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene_object.h"

namespace Engine {

Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

std::string Behaviour::TypeName() const { return DemangledName(typeid(*this)); }

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && readable != nullptr) ? readable : type.name();
  std::free(readable);
  return result;
}

}  // namespace Engine
