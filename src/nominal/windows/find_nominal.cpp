// The nominal account picker.
#include "nominal/windows/find_nominal.h"

#include <algorithm>

#include "data/tables_nl.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "frame/window/window_setup.h"

namespace acc::nominal {

namespace {

// Lets the user pick an account from a paged list and hands its code back through return_value.
// Init() takes the restriction and the remembered order, then load_list() reads the accounts that
// pass the filters into two lists, one per order, holding sort keys and record numbers.
// show_page() reads the records of one page afresh and fills shown_codes_ alongside the rows,
// which is how a click finds its code. A filter change goes through load_list() again, while
// paging or a change of order needs show_page() alone.
constexpr const char* all_heading = "Code      Account description                     Type";

// One filter: the code the caller passes, the heading shown with it and the test an account must
// pass. The tests capture nothing, so they can be held as plain function pointers.
struct Restriction {
    const char* code;
    const char* heading;
    bool (*takes)(const db::Cursor&);
};
const Restriction restrictions[] = {
    {"C", "Code      Accounts (cash book a/c only)", [](const db::Cursor& r) { return r.text("ac_cash") == "Y"; }},
    {"CL", "Code      Accounts (liability & cash book only)",
     [](const db::Cursor& r) { return r.integer("ac_type") == 4 || r.text("ac_cash") == "Y"; }},
    {"1", "Code      Accounts (purchase/expense a/c only)", [](const db::Cursor& r) { return r.integer("ac_type") == 1; }},
    {"2", "Code      Accounts (sales/income a/c only)", [](const db::Cursor& r) { return r.integer("ac_type") == 2; }},
    {"3", "Code      Accounts (asset a/c only)", [](const db::Cursor& r) { return r.integer("ac_type") == 3; }},
    {"4", "Code      Accounts (liability a/c only)", [](const db::Cursor& r) { return r.integer("ac_type") == 4; }},
    {"5", "Code      Accounts (equity a/c only)", [](const db::Cursor& r) { return r.integer("ac_type") == 5; }},
};

// The code must match exactly. Null means no filter, so an empty or unknown code lists accounts of
// all types.
const Restriction* restriction_of(const std::string& code) {
    for (const Restriction& r : restrictions)
        if (code == r.code) return &r;
    return nullptr;
}

// Position 26 of the remembered options: "Y" lists in description order.
constexpr size_t pref_desc_order = 25;

}  // namespace

std::string find_nominal_row(const std::string& accno, const std::string& desc, int type) {
    return text::pad_right(accno, 8) + "  " + text::pad_right(text::left(desc, 40), 40) + account_type_name(type);
}

find_nominal::find_nominal()
    : Window("find_nominal"),
      lbl_heading_(add<forms::Label>("lbl_heading", all_heading)),
      list1_(add<forms::ListBox>("list1")),
      chk_all_(add<forms::CheckBox>("chk_all", "Show ALL accounts")),
      chk_archived_(add<forms::CheckBox>("chk_archived", "Show archived accounts")),
      chk_desc_(add<forms::CheckBox>("chk_desc", "Display in description order")),
      lbl_count_(add<forms::Label>("lbl_count", "")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Previous page")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Next page")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    uses_tables({"nl_ac"});
    set_caption("Find a Nominal Account");
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    list1_.set_visible_width(59);
    list1_.set_visible_rows(page_rows);
    cmd_cancel_.set_cancel(true);
    for (auto* c : {&chk_all_, &chk_archived_, &chk_desc_}) c->set_value(Value(false));

    list1_.on_click = [this] {
        // The list counts rows from 1 and shown_codes_ from 0, so row 3 is shown_codes_[2]. The
        // check also covers a click with no row chosen.
        const int n = list1_.list_index();
        if (n < 1 || n > static_cast<int>(shown_codes_.size())) return;
        const std::string& code = shown_codes_[static_cast<size_t>(n - 1)];
        if (text::trim(code).empty()) return;
        return_value = Value(code);
        Release();
    };
    chk_all_.on_interactive_change = [this] { load_list(); };
    chk_archived_.on_interactive_change = [this] { load_list(); };
    chk_desc_.on_interactive_change = [this] {
        std::string& prefs = app().user.prefs;
        // Shorter options are filled with blanks up to position 26, so the write below stays
        // inside the string and the earlier positions keep their values.
        if (prefs.size() <= pref_desc_order) prefs.resize(pref_desc_order + 1, ' ');
        prefs[pref_desc_order] = chk_desc_.checked() ? 'Y' : 'N';
        // Both orders are already in memory, so the accounts need not be read again; the list
        // restarts at its first page because positions differ between the orders.
        show_page(0);
    };
    // The paging buttons may ask for a page before the start or past the end; show_page() brings
    // the number back into range.
    cmd_page_up_.on_click = [this] { show_page(first_ - page_rows); };
    cmd_page_down_.on_click = [this] { show_page(first_ + page_rows); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool find_nominal::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_nominal::Init() {
    app().position_form(*this, 0, 0);
    return_value = Value(std::string());
    // Without a restriction there is nothing for the "Show ALL accounts" box to lift, so it is
    // hidden.
    if (param(1).kind() == Value::Kind::Text) {
        account_type = param(1).text();
    } else {
        account_type.clear();
        chk_all_.set_visible(false);
    }
    const std::string& prefs = app().user.prefs;
    // Must be set before load_list(), whose show_page() call picks the order from this box.
    chk_desc_.set_value(Value(prefs.size() > pref_desc_order && prefs[pref_desc_order] == 'Y'));
    frame::use_list_font(app(), {&list1_, &lbl_heading_});
    load_list();
    // Opened on a typed code: the page of the first account at or after it, that row chosen.
    const std::string start = param(2).kind() == Value::Kind::Text ? text::upper(text::trim(param(2).text())) : "";
    if (!start.empty()) {
        const auto at = std::find_if(by_code_.begin(), by_code_.end(), [&](const Entry& e) {
            // The first 40 characters of the key are the padded description, so the code starts at
            // offset 40.
            return text::upper(text::trim(e.sort_key.substr(40))) >= start;
        });
        // The position found is an index into by_code_, so it means nothing while the list is in
        // description order.
        if (at != by_code_.end() && !chk_desc_.checked()) {
            // Index 37 gives the page starting at 30 and row 8 on it, since 37 % 15 is 7 and list
            // rows count from 1.
            const int i = static_cast<int>(at - by_code_.begin());
            show_page(i - i % page_rows);
            list1_.set_list_index(i % page_rows + 1);
        }
    }
    app().set_focus(list1_);
    return true;
}

void find_nominal::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_nominal::Unload() {
    frame::update_form_data(*this);
}

bool find_nominal::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::page_down) return app().click(cmd_page_down_), true;
    if (key == forms::key::page_up) return app().click(cmd_page_up_), true;
    return false;
}

void find_nominal::load_list() {
    const Restriction* r = chk_all_.checked() ? nullptr : restriction_of(account_type);
    lbl_heading_.set_caption(r ? r->heading : all_heading);
    list1_.set_heading(r ? r->heading : all_heading);
    frame::setup_display(*this);
    const bool archived = chk_archived_.checked();
    by_code_.clear();
    by_desc_.clear();
    db::Cursor& ac = session().get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    ac.scan("", [&](db::Cursor& a) {
        if (r && !r->takes(a)) return true;
        // Any non-blank status counts as archived here.
        if (!archived && !text::trim(a.text("ac_status")).empty()) return true;
        // The description is cut or padded to exactly 40 characters, so keys compare by
        // description first and then by code, and Init() can cut the code out again.
        Entry e{text::pad_right(text::left(a.text("ac_desc"), 40), 40) + a.text("ac_accno"), a.recno()};
        by_code_.push_back(e);
        by_desc_.push_back(std::move(e));
        return true;
    });
    // by_code_ needs no sort, as the scan already delivers the accounts in number order.
    std::stable_sort(by_desc_.begin(), by_desc_.end(),
                     [](const Entry& x, const Entry& y) { return x.sort_key < y.sort_key; });
    lbl_count_.set_caption(text::ltrim(frame::report_format(app(), Value(static_cast<int64_t>(by_code_.size())), "999,999,999")) +
                     " accounts in total.");
    show_page(0);
}

void find_nominal::show_page(int first) {
    const auto& entries = chk_desc_.checked() ? by_desc_ : by_code_;
    const int count = static_cast<int>(entries.size());
    // Limits the start to between 0 and the last page's first entry. With 32 accounts the last
    // page starts at 31 - 31 % 15 = 30, so a request for 45 becomes 30. With none, -1 - (-1 % 15)
    // is 0.
    first = std::max(0, std::min(first, count - 1 - (count - 1) % page_rows));
    first_ = first;
    std::vector<std::string> rows;
    shown_codes_.clear();
    db::Cursor& ac = session().get("nl_ac");
    for (int i = first; i < std::min(count, first + page_rows); ++i)
        if (ac.go(entries[i].recno)) {
            rows.push_back(find_nominal_row(ac.text("ac_accno"), ac.text("ac_desc"), static_cast<int>(ac.integer("ac_type"))));
            shown_codes_.push_back(text::left(text::pad_right(ac.text("ac_accno"), 8), 8));
        }
    list1_.set_rows(std::move(rows));
    cmd_page_up_.set_enabled(first > 0);
    // With 30 accounts and the second page shown, 15 + 15 < 30 is false, so there is no next page.
    cmd_page_down_.set_enabled(first + page_rows < count);
}

}  // namespace acc::nominal
