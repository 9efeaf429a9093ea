/*
 * Turns compiler type names into dotted class names, computing each once and serving both the full
 * and the short form from one cache.
 */
#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Velloran {
namespace {

// Turns "A::Box<B::C>" into "A.Box<B::C>".
std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw name is used.
  std::string name = status == 0 && out ? out.get() : mangled;
  std::string result;
  result.reserve(name.size());
  int depth = 0;  // template brackets: namespaces inside them stay as they are
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      result += '.';
      ++i;
      continue;
    }
    result += c;
  }
  return result;
}

// The returned reference stays valid as the cache grows, because unordered_map does not move its
// elements on a rehash.
const std::string& Cached(std::type_index type) {
  static std::unordered_map<std::type_index, std::string> cache;
  auto it = cache.find(type);
  if (it == cache.end()) it = cache.emplace(type, Demangle(type.name())).first;
  return it->second;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) { return Cached(std::type_index(type)); }
std::string FullTypeName(std::type_index type) { return Cached(type); }

std::string ShortTypeName(const std::type_info& type) { return ShortTypeName(std::type_index(type)); }
// Brackets are counted so that "A.Box<B.C>" would be cut before Box, not before C. A name without
// a dot is returned whole.
std::string ShortTypeName(std::type_index type) {
  const std::string& full = Cached(type);
  // The last '.' outside template brackets.
  int depth = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == '.') cut = i;
  }
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

}  // namespace Velloran
