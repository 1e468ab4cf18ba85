// The windows a nominal leg or account leads to.
#include "nominal/windows/nl_session_calls.h"

#include <algorithm>

#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/drilldown.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace nl_th = data::nl_th;
using frame::Ctx;

// Returns quietly when the code is not text or is blank, or when the user may not open the nominal
// ledger, so a caller gets no sign that no window was shown.
void nl_account_details(Ctx c, const Value& cncode) {
    if (cncode.kind() != Value::Kind::Text || text::trim(cncode.text()).empty()) return;
    if (!c.app.rights().may_open(company::Area::nominal_ledger)) return;
    c.app.doform("nl_account_details", {cncode});
}

namespace {

const char* const no_details = "No further details available.";
const char* const not_found = "Source transaction could not be found?";
const char* const unknown = "Can not identify transaction?";

// The window of a sales or purchase transaction, after the rights test of the
// drill-down; the problem text when it is missing or may not be shown.
std::string ledger_transaction(Ctx c, const char* table, const std::string& tcode) {
    // Created before select changes the current table, so that it outlives the work done on the
    // ledger table below.
    frame::KeepSelection keep(c.data);
    const std::string handle = frame::check_open(c, table);
    db::Cursor& t = c.data.select(table);
    t.set_order(std::string_view(table) == "sl_th" ? data::sl_th::by_code : data::pl_th::by_code);
    // show_transaction works on the row the exact seek has just found, so it must run while the
    // table is still open. Its answer is held in a local so that check_close is reached whether or
    // not the row was found.
    std::string problem = t.seek_exact(tcode) ? frame::show_transaction(c) : not_found;
    frame::check_close(c, handle);
    return problem;
}

// A name made from a stored code that stays inside its folder.
bool plain_name(const std::string& name) {
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// Uses the nl_th row the cursor stands on and branches on its source code. An empty result means
// there was no problem to report; otherwise the text is returned after a message has been shown.
std::string nl_display_source(Ctx c, bool own_boxes) {
    db::Cursor& th = c.data.get("nl_th");
    const std::string source = th.text(nl_th::th_source);
    const std::string tcode = th.text(nl_th::th_tcode);
    frame::Session& s = c.app;
    std::string problem;
    // Source codes are compared at their full width of three, trailing space included. Trimming
    // the field first would stop "JN ", "RJ " and the other short codes from matching.
    if (source == "JN " || source == "IMP" || source == "JNS") {
        problem = no_details;
    } else if (source == "JNP") {
        std::string number = text::trim(tcode);
        // Pads with zeros on the left to eight characters, so "1234" becomes "00001234"; a longer
        // number is used as it is.
        if (text::length(number) < 8) number = std::string(8 - text::length(number), '0') + number;
        if (plain_name(number))
            s.open("nl_list_paypal_trans", {Value(s.company().app_document_path + "PayPal" + number), Value(th.text(nl_th::th_curr))});
        else
            problem = not_found;
    } else if (source == "RJ ") {
        s.open("nl_recurring_details", {Value(tcode)});
    } else if (source == "ASR") {
        s.open("nl_asset_details", {Value(tcode)});
    } else if (source == nl_sales_source(s)) {
        problem = ledger_transaction(c, "sl_th", tcode);
    } else if (source == nl_purchase_source(s)) {
        problem = ledger_transaction(c, "pl_th", tcode);
    } else if (source == "STK" || source == "INV") {
        s.open("sc_movement_details", {Value(tcode)});
    } else if (source == "PR " || source == "POS" || source == "WS ") {
    } else {
        problem = unknown;
    }
    if (problem.empty()) return problem;
    if (own_boxes) {
        if (problem == no_details) s.message_box(problem + "    ", "There is no 'source'", forms::Icon::Information);
        else if (problem == not_found) s.message_box(problem + "     ", "Lookup failed", forms::Icon::Stop);
        else if (problem == unknown) s.message_box(problem + "    ", "Unknown data?", forms::Icon::Information);
    }
    s.message_box(problem + "    ", "Data problem", forms::Icon::Stop);
    return problem;
}

// Returns the end of the first span and leaves all four spans in app_parm_data, start in column 1
// and end in column 2. Test for an empty date before reading the array, which is not refilled when
// no period holds the date.
Date get_nl_period_end(Ctx c, Date ddate) {
    const std::optional<PeriodSpans> spans = nl_period_spans(c, ddate);
    // No period holds the date: app_parm_data stays as the last producer left it.
    if (!spans) return Date();
    auto& parm = c.app.app_parm_data;
    // The array is enlarged but not shrunk: one of 2 rows by 3 columns becomes 4 by 3, so wider
    // dimensions set elsewhere survive.
    if (parm.rows() < 4 || parm.cols() < 2)
        parm.dimension(std::max<size_t>(parm.rows(), 4), std::max<size_t>(parm.cols(), 2));
    // The array counts rows from 1 and the spans from 0, hence the subtraction.
    for (size_t row = 1; row <= 4; ++row) {
        parm(row, 1) = Value((*spans)[row - 1].start);
        parm(row, 2) = Value((*spans)[row - 1].end);
    }
    return (*spans)[0].end;
}

}  // namespace acc::nominal
