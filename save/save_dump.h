#pragma once
// A readable text of a record tree, driven by the member lists: one member a line,
// indented two spaces a level, with its name.
//
//   SaveInfo
//     PlayerSaveInfo: PlayerSaveInfo
//       money: 12.5
//       ...
//     WorldComponentSaveInfo: WorldComponentSaveInfo
//       WorldSaveInfos: list of 1 WorldSaveInfo
//         [0]: WorldSaveInfo
//           configId: 1
//     AdComponentSaveInfo: AdComponentSaveInfo
//       AdInterstitialComponentSaveInfo: null
//
// Texts are quoted with \" \\ \n \r \t and \u00XX escapes; a null text or list is null.
#include <memory>
#include <string>

#include "save/save_member.h"

namespace Velloran {

// The tree under record; "null" for a null record. Every line ends with '\n'.
template <SaveRecord R>
std::string DumpSaveRecord(const std::shared_ptr<R>& record);

}  // namespace Velloran
