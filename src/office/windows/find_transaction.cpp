// The transaction picker.
#include "office/windows/find_transaction.h"

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/report/report_format.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::office {

// Lists one account's ledger transactions by page and hands back the code of the one clicked. Init
// turns the parameters into a table, a type filter and index key prefixes, and show_page then has
// row_of accept or pass over the records read. The row text is built from cut and padded columns,
// with the code last so that it falls beyond the 71 characters on view.
std::string find_transaction_row(const frame::Session& s, const db::Cursor& th) {
    const std::string money = "999,999,999.99";
    return text::pad_right(frame::report_format(s, Value(th.date("th_tdate")), ""), 8) + "  " +
           data::tran_short(static_cast<int>(th.integer("th_type"))) + "  " +
           text::pad_right(text::left(text::trim(th.text("th_ref")), 8), 8) +
           text::pad_right(text::left(th.text("th_desc"), 20), 20) +
           text::pad_left(frame::report_format(s, Value(th.number("th_value")), money), 14) +
           text::pad_left(frame::report_format(s, Value(th.number("th_ostdg")), money), 14) + th.text("th_tcode");
}

find_transaction::find_transaction()
    : PagedPicker("find_transaction", "lst_trans", heading, 71, "Single left click on the transaction to select.",
                  " Help ") {
    set_caption("Transaction");
    uses_tables({"sl_ac", "pl_ac", "sl_th", "pl_th"});
}

bool find_transaction::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    const bool sales = param(1).kind() == Value::Kind::Text && param(1).text() == "S";
    // The account is right-aligned to eight characters because it begins the key prefixes below:
    // 123 becomes five blanks and then 123.
    const std::string acode = param(2).kind() == Value::Kind::Text ? text::pad_left(text::trim(param(2).text()), 8)
                                                                    : std::string(8, ' ');
    const std::string status = param(3).kind() == Value::Kind::Text ? text::trim(param(3).text()) : std::string();
    type_ = param(4).kind() == Value::Kind::Number ? static_cast<int>(param(4).number().trunc().to_int64()) : 0;
    table_ = sales ? "sl_th" : "pl_th";
    // The result can be ignored: a missing account sets missing_, which makes show_page list
    // nothing and Activate close the window.
    find_account(sales ? "S" : "P", acode, "Transactions for ");
    db::Cursor& th = session().get(table_);
    th.set_order(sales ? data::sl_th::by_account_history : data::pl_th::by_account_history, true);
    // With no status, the C entries are paged before the H entries; a longer status counts by its
    // first letter.
    if (status.empty()) pages_.reset({acode + "C", acode + "H"});
    else pages_.reset({acode + status.substr(0, 1)});
    show_page(0);
    return true;
}

std::optional<PagedPicker::Row> find_transaction::row_of(db::Cursor& r) {
    if (type_ != 0 && r.integer("th_type") != type_) return std::nullopt;
    return Row{find_transaction_row(app(), r), r.text("th_tcode")};
}

}  // namespace acc::office
