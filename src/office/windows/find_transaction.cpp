// The transaction picker.
#include "office/windows/find_transaction.h"

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::office {

std::string find_transaction_row(const frame::Session& s, const db::Cursor& th) {
    const std::string money = "999,999,999.99";
    return text::pad_right(frame::report_format(s, Value(th.date("th_tdate")), ""), 8) + "  " +
           tran_short(static_cast<int>(th.integer("th_type"))) + "  " +
           text::pad_right(text::left(text::trim(th.text("th_ref")), 8), 8) +
           text::pad_right(text::left(th.text("th_desc"), 20), 20) +
           text::pad_left(frame::report_format(s, Value(th.number("th_value")), money), 14) +
           text::pad_left(frame::report_format(s, Value(th.number("th_ostdg")), money), 14) + th.text("th_tcode");
}

find_transaction::find_transaction()
    : Window("find_transaction"),
      list_(add<forms::ListBox>("lst_trans")),
      previous_(add<forms::Button>("cmd_page_up", "Previous page")),
      next_(add<forms::Button>("cmd_page_down", "Next page")) {
    set_caption("Transaction");
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    list_.set_heading(heading);
    list_.set_visible_width(71);
    list_.set_visible_rows(page_rows);
    list_.on_click = [this] { choose(list_.list_index()); };
    add<forms::Label>("lbl_hint", "Single left click on the transaction to select.");
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    add<forms::Button>("cmd_help", " Help ").on_click = [this] { app().open("app_help", {Value(name())}); };
    previous_.on_click = [this] { show_page(pages_.page() - 1); };
    next_.on_click = [this] { show_page(pages_.page() + 1); };
    uses_tables({"sl_ac", "pl_ac", "sl_th", "pl_th"});
}

bool find_transaction::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_transaction::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    const bool sales = param(1).kind() == Value::Kind::Text && param(1).text() == "S";
    const std::string acode = param(2).kind() == Value::Kind::Text ? text::pad_left(text::trim(param(2).text()), 8)
                                                                    : std::string(8, ' ');
    const std::string status = param(3).kind() == Value::Kind::Text ? text::trim(param(3).text()) : std::string();
    type_ = param(4).kind() == Value::Kind::Number ? static_cast<int>(param(4).number().trunc().to_int64()) : 0;
    th_ = sales ? "sl_th" : "pl_th";
    db::Cursor& ac = session().get(sales ? "sl_ac" : "pl_ac");
    ac.set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    if (!ac.seek_exact(acode)) {
        missing_ = true;
        frame::warning(ctx(), sales ? "Customer details not found?" : "Supplier details not found?");
    } else {
        set_caption("Transactions for " + text::trim(ac.text("ac_name")));
    }
    list_.set_font_name(app().display.listfontname);
    list_.set_font_size(app().display.listfontsize);
    db::Cursor& th = session().get(th_);
    th.set_order(sales ? data::sl_th::by_account_history : data::pl_th::by_account_history, true);
    if (status.empty()) pages_.reset({acode + "C", acode + "H"});
    else pages_.reset({acode + status.substr(0, 1)});
    show_page(0);
    return true;
}

void find_transaction::Activate() {
    // An unknown account, or a second picker: it goes at once with nothing chosen.
    if (missing_ || app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_transaction::Unload() {
    frame::update_form_data(*this);
}

bool find_transaction::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) {
        return_value = Value(std::string());
        Release();
        return true;
    }
    if (key == forms::key::page_down) return app().click(next_), true;
    if (key == forms::key::page_up) return app().click(previous_), true;
    return false;
}

void find_transaction::show_page(int n) {
    if (missing_) {
        list_.set_rows({});
        previous_.set_enabled(false);
        next_.set_enabled(false);
        return;
    }
    db::Cursor& th = session().get(th_);
    codes_.clear();
    std::vector<std::string> rows = pages_.read(th, n, [this](db::Cursor& r) -> std::optional<std::string> {
        if (type_ != 0 && r.integer("th_type") != type_) return std::nullopt;
        codes_.push_back(r.text("th_tcode"));
        return find_transaction_row(app(), r);
    });
    codes_.resize(rows.size());  // the look-ahead at the next page's first row is not shown
    list_.set_rows(rows);
    previous_.set_enabled(pages_.page() > 0);
    next_.set_enabled(pages_.has_next());
}

void find_transaction::choose(int row) {
    if (row < 1 || row > static_cast<int>(codes_.size())) return;
    const std::string code = codes_[static_cast<size_t>(row - 1)];
    if (text::trim(code).empty()) return;
    return_value = Value(code);
    Release();
}

}  // namespace acc::office
