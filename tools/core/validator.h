#pragma once
// The checks of the table sources: every reference names a row, chains end and
// stay in their owner, required rows exist, and the values the game divides by,
// compares or turns into milliseconds are in range, and the economy stays inside
// the double range.
#include <filesystem>
#include <span>
#include <string_view>

#include "tools/core/content_tables.h"
#include "tools/core/finding.h"

namespace Velloran::Tools {

// A field that names a row of another table (by its key).
struct ReferenceRule {
  std::string_view table;
  std::string_view field;
  std::string_view target;
};

// The references besides the *FeatureId fields (which all name TbFeature rows).
std::span<const ReferenceRule> ReferenceRules();

// Fields ending in Id that hold no table key: chain links (PreId, NextId, checked
// as chains) and the ids the game keeps for itself.
bool IsNotAReference(std::string_view field);

// Every finding of the rows, in table load order then row order. Rows without
// any are then evaluated through the game's model (the balance report): a
// model that does not build, or a world whose prices or incomes reach
// kEconomyCeiling within kRequiredEconomyResets resets, is a finding.
Findings ValidateContent(const ContentTables& content);

// Reads SRC and validates it: the parse findings when there are any (the rows
// cannot be numbered reliably then), else the findings of ValidateContent.
Findings ValidateDirectory(const std::filesystem::path& sourceDir);

}  // namespace Velloran::Tools
