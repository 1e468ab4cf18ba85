// Helpers shared by the files of src/nominal and nobody else.
#pragma once

#include <string>

#include "nominal/nl_proc.h"

namespace acc::nominal::detail {

// get_nl_period for a leg being posted: inside an open posting scope on the company
// database the periods are read once per scope (its transaction holds the database, so
// only this session can change them meanwhile); outside one, get_nl_period itself.
std::string posting_period(Ctx c, Date ddate);
// Periods were added: scopes on that database read them again on their next lookup.
void periods_changed(db::Database& db);

}  // namespace acc::nominal::detail
