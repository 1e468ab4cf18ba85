// The record layouts and index orders of every table, declared once.
//
// declare_all_tables() fills the layout registry (db::Layouts::instance()); it is safe
// to call more than once. Each group of tables is declared in its own file, in the
// order in which the re-index tool walks them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/layout.h"

namespace acc::data {

void declare_all_tables();

// Re-index groups: "SP", "SL", "PL", "NL", "SC", "HR", "CLF", "GW", "TF" (and "SYS"
// for the system tables); the codes of each group in the order they are rebuilt.
const std::vector<std::string>& group_tables(std::string_view group);

}  // namespace acc::data
