// A document's tax returns.
#include "sales/windows/sl_tran_invoice_tax_returns.h"

#include "data/tables_ac_fm.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace ac_rf = data::ac_rf;

// lst_returns_ and lbl_none_ are placed at the same corner (12, 36), so the two must not be
// visible together. Init shows the heading with the list, or lbl_none_ alone.
sl_tran_invoice_tax_returns::sl_tran_invoice_tax_returns()
    : Window("sl_tran_invoice_tax_returns"),
      lbl_heading_(add<forms::Label>("lbl_heading", "Tax returns this transaction was reported on:")),
      lst_returns_(add<forms::ListBox>("lst_returns")),
      lbl_none_(add<forms::Label>("lbl_none", "This transaction is not on any tax return.")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_caption("Tax Returns");
    set_modal(true);
    lst_returns_.set_heading("Period End   Return No.");
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    set_width(400);
    set_height(260);
    lbl_heading_.move(12, 10, 376, 22);
    lst_returns_.move(12, 36, 376, 150);
    lbl_none_.move(12, 36, 376, 22);
    cmd_ok_.move(298, 198, 90, 28);
    cmd_ok_.on_click = [this] { Release(); };
}

bool sl_tran_invoice_tax_returns::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_tax_returns::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // A parameter that is not text counts as an empty code. The lookup is then skipped and the
    // window says that there is no return.
    const std::string tcode = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    std::vector<std::string> rows;
    if (!text::trim(tcode).empty() && frame::has_table(session(), "ac_rf")) {
        frame::Borrowed tables(session());
        db::Cursor& rf = tables.open("ac_rf");
        rf.set_order(ac_rf::by_transaction);
        // The key is "S" and the code right-aligned in 8 characters, so "123" gives "S", five
        // spaces and "123". It serves as both ends of the range, which limits the scan to this one
        // transaction.
        const std::string key = "S" + text::pad_left(text::trim(tcode), 8);
        rf.scan_range_fields(key, key, {"rf_pdate", "rf_return"}, [&](int64_t, const std::vector<Value>& v) {
            const Date end = v[0].kind() == Value::Kind::Date ? v[0].date() : Date();
            // The widths 13 and 10 match the heading set in the constructor: "Period End" with
            // three spaces is 13 characters and "Return No." is 10. Change them together or the
            // columns drift apart.
            rows.push_back(text::pad_right(end.dtoc(app().date_format()), 13) +
                           text::pad_left(std::to_string(v[1].number().to_int64()), 10));
            return true;
        });
    }
    // Taken before the rows are moved into the list, because rows can't be relied on afterwards.
    const bool any = !rows.empty();
    lst_returns_.set_rows(std::move(rows));
    lst_returns_.set_visible(any);
    lbl_heading_.set_visible(any);
    lbl_none_.set_visible(!any);
    return true;
}

}  // namespace acc::sales
