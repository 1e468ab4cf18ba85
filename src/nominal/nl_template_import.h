// Chart-of-accounts templates: an XML text that describes the accounts of a chart, the
// general codes that point at them (budget, report and cash-flow groups, sales and
// purchase analysis codes, payment types, asset types) and the default accounts and
// codes of the ledgers' settings. Applying one writes the accounts into nl_ac, the
// codes into ac_cd and the defaults into ac_st of the open company.
//
//   nominal::ChartImportResult r = nominal::apply_chart_template(c, xml);
//
// The whole run is one transaction: a template that cannot be read, or a record that
// another user holds locked, leaves the chart, the codes and the settings as they were.
// An account the template names that exists already keeps its internal number (its
// postings, and every code and setting that names it, still find it); an account with
// postings is never removed. A company without postings gets exactly the template's
// chart and code types; one with postings keeps them and has the template merged in.
#pragma once

#include <string>

#include "frame/procs/data_access.h"

namespace acc::nominal {

enum class ChartImport {
    applied,
    empty,    // the template is empty: nothing changed
    invalid,  // the template is not readable XML: nothing changed
    locked,   // a record the run must write is locked by another user: nothing changed
};

struct ChartImportResult {
    ChartImport outcome = ChartImport::applied;
    int accounts_with_postings = 0;  // accounts kept because they have postings
    std::string problem;             // why it did not apply
};

// Applies the template text to the open company (country: the company's ISO 3166
// alpha-3 code). Opens the tables it needs in the caller's data session when they are
// not open and closes only those. Asks and shows nothing.
ChartImportResult apply_chart_template(const frame::Book& c, const std::string& chart);

// The template with every placeholder "#app_...#" replaced by the open company's value
// of that name; a name the system does not know gives the name without "app_".
std::string replace_chart_placeholders(const frame::Session& s, const std::string& chart);
std::string replace_chart_placeholders(const frame::CompanyContext& co, const std::string& chart);

// Applies the template of the current record of `sys_ca` (open in the caller's data
// session) under the host's busy window, and tells the host what the run found: an
// empty template, a template that cannot be read, a locked record, accounts kept
// because they have postings.
void nl_apply_chart_of_accounts(const frame::Book& c);

}  // namespace acc::nominal
