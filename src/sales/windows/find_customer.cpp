// The customer picker.
#include "sales/windows/find_customer.h"

#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {
namespace sl_ac = data::sl_ac;

const db::IndexOrder& order_of(int order) { return order == 3 ? sl_ac::by_name : sl_ac::by_number; }

// What a page reads of each customer: the columns shown and the archived mark.
const std::vector<std::string_view> page_fields = {sl_ac::ac_accno, sl_ac::ac_name, sl_ac::ac_archive};
}  // namespace

find_customer::find_customer()
    : Window("find_customer"),
      lbl_code_(add<forms::Label>("lbl_code", "A/c code")),
      txt_code_(add<forms::TextBox>("txt_code")),
      lbl_name_(add<forms::Label>("lbl_name", "Name")),
      txt_name_(add<forms::TextBox>("txt_name")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Type in first part of a/c code or name.")),
      grd_customers_(add<ui::gridfind>("grd_customers")),
      chk_archived_(add<forms::CheckBox>("chk_archived", "Include archived accounts")),
      lbl_count_(add<forms::Label>("lbl_count", "")),
      lbl_select_(add<forms::Label>("lbl_select", "Single left click on the customer to select.")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help ")) {
    uses_tables({"sl_ac"});
    set_caption("Find a Customer");
    set_modal(true);
    set_key_preview(true);
    for (auto [box, width] : {std::pair{&txt_code_, 8}, std::pair{&txt_name_, 20}}) {
        box->set_format("!");
        box->set_max_length(width);
        box->set_typing_changes(true);
    }
    grd_customers_.add_column("ac_accno", "A/c", 10);
    grd_customers_.add_column("ac_name", "Customer", 30);
    grd_customers_.record_of_row = [this](int row) {
        return row >= 1 && row <= static_cast<int>(shown_.size()) ? static_cast<int>(shown_[row - 1]) : 0;
    };
    chk_archived_.set_value(Value(false));
    cmd_cancel_.set_cancel(true);

    txt_code_.on_interactive_change = [this] {
        txt_name_.set_value(Value(std::string(20, ' ')));
        seek(1, text::upper(text::trim(text_of(txt_code_.value()))));
    };
    txt_name_.on_interactive_change = [this] {
        txt_code_.set_value(Value(std::string(8, ' ')));
        seek(3, text::left(text::upper(text::trim(text_of(txt_name_.value()))), 10));
    };
    for (forms::Control* c : {static_cast<forms::Control*>(&txt_code_), static_cast<forms::Control*>(&txt_name_),
                              static_cast<forms::Control*>(&grd_customers_)})
        c->on_mouse_enter = [this, c] { app().set_focus(*c); };
    chk_archived_.on_interactive_change = [this] {
        show_from(shown_.empty() ? 0 : shown_.front());
    };
    grd_customers_.on_click = [this] { choose(); };
    grd_customers_.on_key_press = [this](int key, int shift) {
        if (key != forms::key::enter || shift != 0) return false;
        choose();
        return true;
    };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool find_customer::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_customer::Init() {
    app().position_form(*this, 0, 0);
    frame::setup_display(*this);
    return_value = Value(std::string());
    db::Cursor& ac = session().get("sl_ac");
    lbl_count_.set_caption(
        text::ltrim(frame::report_format(app(), Value(static_cast<int64_t>(ac.reccount())), "999,999,999")) +
        " customers in total (inc. archived).");
    const std::string start = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    txt_code_.set_value(Value(text::pad_right(text::upper(text::trim(start)), 8)));
    seek(1, text::upper(text::trim(start)));
    app().set_focus(txt_code_);
    return true;
}

void find_customer::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_customer::Unload() { frame::update_form_data(*this); }

bool find_customer::KeyPress(int key, int shift_state) {
    if (shift_state != 0 || shown_.empty()) return false;
    db::Cursor& ac = session().get("sl_ac");
    db::Cursor::Narrow narrow(ac, page_fields);
    if (key == forms::key::page_down && static_cast<int>(shown_.size()) == page_rows && ac.go(shown_.back())) {
        // The page after the last row shown, when there is one.
        while (ac.skip(1) && !listed(ac)) {
        }
        if (!ac.eof()) show_from(ac.recno());
        return true;
    }
    if (key == forms::key::page_up && ac.go(shown_.front())) {
        int64_t first = shown_.front();
        for (int n = 0; n < page_rows && ac.skip(-1) && !ac.bof();)
            if (listed(ac)) first = ac.recno(), ++n;
        show_from(first);
        return true;
    }
    return false;
}

bool find_customer::listed(const db::Cursor& ac) const {
    return chk_archived_.checked() || text::trim(ac.text(sl_ac::ac_archive)).empty();
}

void find_customer::seek(int order, const std::string& key) {
    order_ = order;
    db::Cursor& ac = session().get("sl_ac");
    db::Cursor::Narrow narrow(ac, page_fields);
    ac.set_order(order_of(order));
    if (key.empty()) ac.go_top();
    else ac.seek(key);  // not found: on the next key, or past the end
    show_from(ac.eof() ? 0 : ac.recno());
}

void find_customer::show_from(int64_t first) {
    db::Cursor& ac = session().get("sl_ac");
    db::Cursor::Narrow narrow(ac, page_fields);
    ac.set_order(order_of(order_));
    shown_.clear();
    std::vector<std::vector<Value>> rows;
    // A cursor already on the first record (the seek or the page key just landed on it)
    // reads on from there.
    if (first != 0 && ((!ac.eof() && ac.recno() == first) || ac.go(first))) {
        for (; !ac.eof() && static_cast<int>(rows.size()) < page_rows; ac.skip(1)) {
            if (!listed(ac)) continue;
            shown_.push_back(ac.recno());
            rows.push_back({Value(ac.text(sl_ac::ac_accno)), Value(ac.trimmed(sl_ac::ac_name))});
        }
    }
    grd_customers_.set_rows(std::move(rows));
    grd_customers_.set_active_cell(shown_.empty() ? 0 : 1, 1);
    grd_customers_.mark_current_row();
}

void find_customer::choose() {
    const int row = grd_customers_.active_row();
    return_value = Value(row >= 1 && row <= static_cast<int>(shown_.size())
                             ? text::pad_right(text_of(grd_customers_.cell(row, 1)), 8)
                             : std::string());
    Release();
}

}  // namespace acc::sales
