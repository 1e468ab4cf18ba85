// The record layouts and index orders of every table, declared once.
//
// declare_all_tables() fills the layout registry (db::Layouts::instance()); it is safe
// to call more than once. Each group of tables is declared in its own file, in the
// order in which the re-index tool walks them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/layout.h"

namespace acc::data {

void declare_all_tables();

// Re-index groups: "SP", "SL", "PL", "NL", "SC", "HR", "CLF", "GW", "TF" (and "SYS"
// for the system tables); the codes of each group in the order they are rebuilt.
const std::vector<std::string>& group_tables(std::string_view group);

// The system and log tables, declared by the areas that need them (each safe to call
// again; those marked "when nobody did" keep a fuller declaration made before them).
void declare_frame_tables();      // log_er, warning, and the three below
void declare_user_tables();       // sys_us, sys_ur, sys_up, log_ul, sys_cd (when nobody did)
void declare_company_tables();    // sys_co; sys_st, sys_dd, sys_rg, ac_st (when nobody did)
void declare_form_data_tables();  // sys_uf, log_uf, log_ud
void declare_help_table();        // sys_hp (when nobody did)
void declare_layout_tables();     // sys_dl (when nobody did)
void declare_country_table();     // sys_is, sys_ca

// The layout of a graph scratch table (create_graph_file) under its code "GR" + 6
// characters: the x-axis name (xAxisName, held in lower case as every field name),
// four series, a colour and two display flags.
db::TableDef graph_table_layout(std::string code);

// One country of the ISO 3166 list that fills `sys_is` (iso_countries.cpp says where
// it came from).
struct IsoCountry {
    std::string_view alpha2;         // is_2c
    std::string_view alpha3;         // is_3c
    std::string_view name;           // is_country
    std::string_view area;           // is_area: "EC" for the EU VAT area
    std::string_view ecsl2;          // is_ecsl2: the EC Sales List code
    std::string_view currency;       // is_curr: ISO 4217 code
    std::string_view currency_name;  // is_cdesc
};
std::span<const IsoCountry> iso_countries();

}  // namespace acc::data
