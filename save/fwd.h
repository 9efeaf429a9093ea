/*
 * Names the save layer's types so that headers can refer to them without their definitions. The
 * record types sit in one X-macro list, which other code expands with a macro of its own:
 * save_codec.cpp uses it to instantiate the encoder and decoder. Those templates are defined in
 * that source file, so a record type missing from the list would have no codec to link against.
 */
#pragma once
// Declarations of the save layer's types.

namespace Velloran {

// Every save record type, in the order of the format's member table. X(Type) is applied to each.
#define VELLORAN_SAVE_RECORD_TYPES(X)    \
  X(SaveInfo)                            \
  X(PlayerSaveInfo)                      \
  X(WorldComponentSaveInfo)              \
  X(WorldSaveInfo)                       \
  X(ProductionLineComponentSaveInfo)     \
  X(ProductionLineSaveInfo)              \
  X(ProducerSaveInfo)                    \
  X(CuttingBoardComponentSaveInfo)       \
  X(CuttingBoardSaveInfo)                \
  X(ResearchComponentSaveInfo)           \
  X(ResearchPageSaveInfo)                \
  X(ResearchItemSaveInfo)                \
  X(GameStatsComponentSaveInfo)          \
  X(AdComponentSaveInfo)                 \
  X(AdInterstitialComponentSaveInfo)     \
  X(SideBarAdComponentSaveInfo)          \
  X(SideBarAdSaveInfo)                   \
  X(SideBarMessageComponentSaveInfo)     \
  X(SideBarMessageSaveInfo)              \
  X(FlyingObjectComponentSaveInfo)       \
  X(FlyingObjectSaveInfo)                \
  X(InGameStoreComponentSaveInfo)        \
  X(RemoveAdComponentSaveInfo)           \
  X(GemTradeComponentSaveInfo)           \
  X(TimeWrapComponentSaveInfo)           \
  X(ProfitBoostComponentSaveInfo)        \
  X(TimeCycleComponentSaveInfo)          \
  X(DailyMidnightCycleComponentSaveInfo) \
  X(RateComponentSaveInfo)               \
  X(GemTradeAdItemSaveInfo)              \
  X(WrapUnlockComponentSaveInfo)         \
  X(WrapLevelComponentSaveInfo)          \
  X(WrapStarComponentSaveInfo)           \
  X(WrapResetComponentSaveInfo)          \
  X(WrapFeatureComponentSaveInfo)        \
  X(WrapRepeatedRestTimerSaveInfo)       \
  X(WrapDailyTimesSaveInfo)              \
  X(WrapProgressComponentSaveInfo)       \
  X(WrapProgressRewardComponentSaveInfo) \
  X(WrapProgressRewardInfoSaveInfo)

// Turns a row into a declaration such as `struct SaveInfo;`. The helper macro is undefined right
// after use, while the list stays defined for includers.
#define VELLORAN_DECLARE_SAVE_RECORD(T) struct T;
VELLORAN_SAVE_RECORD_TYPES(VELLORAN_DECLARE_SAVE_RECORD)
#undef VELLORAN_DECLARE_SAVE_RECORD

template <class R>
class SaveList;
template <class Record, class Value>
struct SaveMember;

// Code that throws or catches the error types needs their full definitions, not just these names.
class SaveDecodeError;
class SaveEncodeError;
class SaveReader;
class SaveWriter;
struct SaveCodecHelper;

}  // namespace Velloran
