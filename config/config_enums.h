/*
 * Gives each enumeration a compile-time list of member names and values, and builds the
 * conversions on top of it. EnumMemberName searches that list by value and EnumFromName by name.
 * IsEnumMember, RequireEnumMember and EnumToString all go through EnumMemberName, so the list
 * alone decides what counts as a member. An enumerator that is declared but left out of its list
 * is therefore treated as an unknown number.
 */
#pragma once
// The enumerations held by configuration rows, with their member numbers (these
// numbers are the file format). A row keeps whatever number it was given: a value
// that names no member loads unchanged, and the code that uses it checks it with
// RequireEnumMember, which throws std::out_of_range.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Velloran {

enum class CurrencyType : std::int32_t { None = 0, Money = 1, Gem = 2 };
// Numbering starts at 1, so a zero-initialised value names no member and RequireEnumMember throws
// for it.
enum class EFlyingObjectType : std::int32_t { SpeedUp = 1, FreeMoney = 2 };
enum class ESideBarAdType : std::int32_t { DoubleIncome = 1, DoubleSpeed = 2, TempChef = 3 };
enum class ESideBarMessageType : std::int32_t {
  HoneySeasoning = 1,
  SuperShovel = 2,
  ALargeMoney = 3,
  ASmallMoney = 4,
  ADiamond = 5,
};
// Has the same names and numbers as CurrencyType but is a separate type, so going from one to the
// other needs an explicit cast.
enum class ERewardInfoType : std::int32_t { None = 0, Money = 1, Gem = 2 };
enum class ERewardInfoPrefabType : std::int32_t { None = 0, One = 1, Two = 2 };
// Members count from 0 here, so One is number 0 and Two is number 1, unlike ERewardInfoPrefabType,
// where One is 1.
enum class ResearchPageType : std::int32_t { One = 0, Two = 1 };
enum class ResearchItemType : std::int32_t {
  TheRevenueOfACertainProductionLineIncreases = 0,
  IncreasedProbabilityOfRareProductOccurrences = 1,
  ProductionSpeedIncreasesForAllProductionLines = 2,
  TransportSpeedIncreasesForAllProducts = 3,
  EnhanceTheValueOfIngredients = 4,
  IncreaseTheCookingSpeedOfAllPots = 5,
  IncreaseInPriceOfAllDishes = 6,
  TheCountdownOfThePastePotIsExtended = 7,
  TheChanceOfGlowingDishesIncreases = 8,
  IncreaseInThePriceOfGlowingDishes = 9,
};

// EnumInfo<E>::Name is the type's name; Members lists (member name, value).
template <class E>
struct EnumInfo;

// The primary EnumInfo is declared but not defined, so an enumeration without a specialisation
// fails this test. The helpers below then reject it at the call, not deep inside their bodies.
template <class E>
concept ConfigEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::Members;
};

// Builds one list entry. The name is the stringised enumerator itself, so the text and the value
// can't drift apart when a member is renamed. The macro is undefined again once the lists are
// complete.
#define VELLORAN_ENUM_MEMBER(E, m) \
  std::pair<std::string_view, E> { \
#m, E::m                       \
  }

template <>
struct EnumInfo<CurrencyType> {
  static constexpr std::string_view Name = "CurrencyType";
  // The array's element type and length are deduced from the entries, so adding a member takes one
  // more entry and no count to update.
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(CurrencyType, None),
                                         VELLORAN_ENUM_MEMBER(CurrencyType, Money),
                                         VELLORAN_ENUM_MEMBER(CurrencyType, Gem)};
};
template <>
struct EnumInfo<EFlyingObjectType> {
  static constexpr std::string_view Name = "EFlyingObjectType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(EFlyingObjectType, SpeedUp),
                                         VELLORAN_ENUM_MEMBER(EFlyingObjectType, FreeMoney)};
};
template <>
struct EnumInfo<ESideBarAdType> {
  static constexpr std::string_view Name = "ESideBarAdType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(ESideBarAdType, DoubleIncome),
                                         VELLORAN_ENUM_MEMBER(ESideBarAdType, DoubleSpeed),
                                         VELLORAN_ENUM_MEMBER(ESideBarAdType, TempChef)};
};
template <>
struct EnumInfo<ESideBarMessageType> {
  static constexpr std::string_view Name = "ESideBarMessageType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(ESideBarMessageType, HoneySeasoning),
                                         VELLORAN_ENUM_MEMBER(ESideBarMessageType, SuperShovel),
                                         VELLORAN_ENUM_MEMBER(ESideBarMessageType, ALargeMoney),
                                         VELLORAN_ENUM_MEMBER(ESideBarMessageType, ASmallMoney),
                                         VELLORAN_ENUM_MEMBER(ESideBarMessageType, ADiamond)};
};
template <>
struct EnumInfo<ERewardInfoType> {
  static constexpr std::string_view Name = "ERewardInfoType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(ERewardInfoType, None),
                                         VELLORAN_ENUM_MEMBER(ERewardInfoType, Money),
                                         VELLORAN_ENUM_MEMBER(ERewardInfoType, Gem)};
};
template <>
struct EnumInfo<ERewardInfoPrefabType> {
  static constexpr std::string_view Name = "ERewardInfoPrefabType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(ERewardInfoPrefabType, None),
                                         VELLORAN_ENUM_MEMBER(ERewardInfoPrefabType, One),
                                         VELLORAN_ENUM_MEMBER(ERewardInfoPrefabType, Two)};
};
template <>
struct EnumInfo<ResearchPageType> {
  static constexpr std::string_view Name = "ResearchPageType";
  static constexpr std::array Members = {VELLORAN_ENUM_MEMBER(ResearchPageType, One),
                                         VELLORAN_ENUM_MEMBER(ResearchPageType, Two)};
};
// The local alias E only shortens the entries; the stored names hold the bare enumerator, without
// a type prefix.
template <>
struct EnumInfo<ResearchItemType> {
  using E = ResearchItemType;
  static constexpr std::string_view Name = "ResearchItemType";
  static constexpr std::array Members = {
      VELLORAN_ENUM_MEMBER(E, TheRevenueOfACertainProductionLineIncreases),
      VELLORAN_ENUM_MEMBER(E, IncreasedProbabilityOfRareProductOccurrences),
      VELLORAN_ENUM_MEMBER(E, ProductionSpeedIncreasesForAllProductionLines),
      VELLORAN_ENUM_MEMBER(E, TransportSpeedIncreasesForAllProducts),
      VELLORAN_ENUM_MEMBER(E, EnhanceTheValueOfIngredients),
      VELLORAN_ENUM_MEMBER(E, IncreaseTheCookingSpeedOfAllPots),
      VELLORAN_ENUM_MEMBER(E, IncreaseInPriceOfAllDishes),
      VELLORAN_ENUM_MEMBER(E, TheCountdownOfThePastePotIsExtended),
      VELLORAN_ENUM_MEMBER(E, TheChanceOfGlowingDishesIncreases),
      VELLORAN_ENUM_MEMBER(E, IncreaseInThePriceOfGlowingDishes)};
};

#undef VELLORAN_ENUM_MEMBER

// Casts to the fixed underlying type of the enumerations above, so the number comes back unchanged
// even when it names no member.
template <ConfigEnum E>
constexpr std::int32_t EnumNumber(E value) noexcept {
  return static_cast<std::int32_t>(value);
}

// The member's name, or nothing when the value names no member.
template <ConfigEnum E>
constexpr std::optional<std::string_view> EnumMemberName(E value) noexcept {
  // Linear search in list order, where the first match wins. If two enumerators ever shared a
  // number, the one listed first would supply the name.
  for (const auto& [name, member] : EnumInfo<E>::Members) {
    if (member == value) return name;
  }
  return std::nullopt;
}

// Finds the member whose name matches exactly, case included: for CurrencyType, "Gem" gives Gem,
// while "gem" and "2" give nothing. Number text written by EnumToString for an unknown value is
// therefore not read back here.
template <ConfigEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) noexcept {
  for (const auto& [memberName, member] : EnumInfo<E>::Members) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

// Membership means being in the list, not lying within a range, so gaps in the numbering would be
// handled correctly.
template <ConfigEnum E>
constexpr bool IsEnumMember(E value) noexcept {
  return EnumMemberName(value).has_value();
}

// Returns `value` when it names a member; otherwise throws std::out_of_range
// naming the type, the number and `what` (the field or argument being used).
template <ConfigEnum E>
E RequireEnumMember(E value, std::string_view what) {
  // Example: CurrencyType number 7 with `what` set to "price" throws "price: CurrencyType value 7
  // names no member".
  if (!IsEnumMember(value)) {
    throw std::out_of_range(std::string(what) + ": " + std::string(EnumInfo<E>::Name) + " value " +
                            std::to_string(EnumNumber(value)) + " names no member");
  }
  return value;
}

// The member's name, or the number for a value that names no member.
template <ConfigEnum E>
std::string EnumToString(E value) {
  // Never fails on an unknown value, which suits messages and logs: ESideBarAdType 3 gives
  // "TempChef", and 4 gives "4".
  if (auto name = EnumMemberName(value)) return std::string(*name);
  return std::to_string(EnumNumber(value));
}

}  // namespace Velloran
