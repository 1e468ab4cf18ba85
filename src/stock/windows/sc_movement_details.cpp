// The stock movement record window and the movement's change history.
#include "stock/windows/sc_movement_details.h"

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/employees.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "stock/sc_movement.h"
#include "stock/sc_proc.h"

namespace acc::stock {

namespace {

namespace sc_mo = data::sc_mo;
namespace sc_mh = data::sc_mh;
namespace sc_sf = data::sc_sf;
namespace sc_md = data::sc_md;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The results are trimmed wherever this is used, as the captions are not set in columns.
constexpr const char* qty_mask = "999,999,999.99";

// A price or cost with as many of four decimals as it needs, at least two.
std::string price_text(const frame::NumberFormats& f, const Decimal& v) {
    // Four decimals are formatted first and then cut: 12.5000 ends in "00" and becomes 12.50,
    // 12.3450 loses one zero and becomes 12.345, and 12.3456 stays whole.
    std::string s = text::trim(frame::list_amount(f, v, "999,999,999,999.9999"));
    if (s.size() > 2 && s.substr(s.size() - 2) == "00") s.resize(s.size() - 2);
    else if (s.size() > 1 && s.back() == '0') s.pop_back();
    return s;
}

// Sets the order even for a blank key, but then answers false without searching. Callers read the
// cursor's fields only after a true answer.
bool seek(db::Cursor& c, const db::IndexOrder& order, std::string_view key) {
    c.set_order(order);
    return !text::trim(key).empty() && c.seek_exact(key);
}

}  // namespace

// The members are references to the controls that `add` returns, so each must be bound in this
// list, which follows the order of declaration in the class.
sc_movement_details::sc_movement_details()
    : Window("sc_movement_details"),
      lbl_ref_caption_(add<forms::Label>("lbl_ref_caption", "Reference:")),
      lbl_ref_(add<forms::Label>("lbl_ref", "")),
      lbl_code_caption_(add<forms::Label>("lbl_code_caption", "Stock Code:")),
      lbl_code_(add<forms::Label>("lbl_code", "")),
      lbl_desc_caption_(add<forms::Label>("lbl_desc_caption", "Description:")),
      lbl_desc_(add<forms::Label>("lbl_desc", "")),
      lbl_acc_caption_(add<forms::Label>("lbl_acc_caption", "A/c code:")),
      lbl_acc_(add<forms::Label>("lbl_acc", "")),
      lbl_name_caption_(add<forms::Label>("lbl_name_caption", "Name:")),
      lbl_name_(add<forms::Label>("lbl_name", "")),
      lbl_type_caption_(add<forms::Label>("lbl_type_caption", "Movement:")),
      lbl_type_(add<forms::Label>("lbl_type", "")),
      lbl_date_caption_(add<forms::Label>("lbl_date_caption", "Date:")),
      lbl_date_(add<forms::Label>("lbl_date", "")),
      lbl_price_caption_(add<forms::Label>("lbl_price_caption", "Sales Price")),
      lbl_price_(add<forms::Label>("lbl_price", "")),
      lbl_price_per_caption_(add<forms::Label>("lbl_price_per_caption", "Per:")),
      lbl_price_per_(add<forms::Label>("lbl_price_per", "")),
      lbl_cost_caption_(add<forms::Label>("lbl_cost_caption", "Cost Each")),
      lbl_cost_(add<forms::Label>("lbl_cost", "")),
      lbl_cost_per_caption_(add<forms::Label>("lbl_cost_per_caption", "Per:")),
      lbl_cost_per_(add<forms::Label>("lbl_cost_per", "")),
      lbl_qty_caption_(add<forms::Label>("lbl_qty_caption", "Quantity:")),
      lbl_qty_(add<forms::Label>("lbl_qty", "")),
      lbl_remaining_caption_(add<forms::Label>("lbl_remaining_caption", "Remaining:")),
      lbl_remaining_(add<forms::Label>("lbl_remaining", "")),
      lbl_notes_(add<forms::Label>("lbl_notes", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_full_(add<forms::Button>("cmd_full", "Full Details")),
      cmd_cost_(add<forms::Button>("cmd_cost", "Cost Method")),
      cmd_history_(add<forms::Button>("cmd_history", "Movement History")),
      cmd_address_(add<forms::Button>("cmd_address", "Alternative Supplier Address")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sc_sf", "sc_mh", "sc_mo", "sc_md", "sl_ac", "pl_ac", "ac_cd", "ac_st"});
    // Caption and value are paired so that one pass places both. Nine rows of 26 take `y` from 8
    // to 242, and everything below is placed from that, so a new row shifts the rest by itself.
    const struct {
        forms::Label *caption, *value;
    } fields[] = {{&lbl_ref_caption_, &lbl_ref_},     {&lbl_code_caption_, &lbl_code_}, {&lbl_desc_caption_, &lbl_desc_},
                  {&lbl_acc_caption_, &lbl_acc_},     {&lbl_name_caption_, &lbl_name_}, {&lbl_type_caption_, &lbl_type_},
                  {&lbl_date_caption_, &lbl_date_},   {&lbl_qty_caption_, &lbl_qty_},   {&lbl_remaining_caption_, &lbl_remaining_}};
    int y = 8;
    for (const auto& f : fields) {
        f.caption->move(8, y, 100, 22);
        f.value->move(110, y, 470, 22);
        y += 26;
    }
    lbl_price_caption_.move(8, y, 100, 22);
    lbl_price_.move(110, y, 160, 22);
    lbl_price_per_caption_.move(300, y, 40, 22);
    lbl_price_per_.move(342, y, 120, 22);
    lbl_cost_caption_.move(8, y + 26, 100, 22);
    lbl_cost_.move(110, y + 26, 160, 22);
    lbl_cost_per_caption_.move(300, y + 26, 40, 22);
    lbl_cost_per_.move(342, y + 26, 120, 22);
    lbl_notes_.move(8, y + 56, 572, 60);
    const int yb = y + 124;
    // `buttons`, `widths` and the loop's count of 6 must be changed together. The row ends at 568,
    // inside the window's 590.
    forms::Button* buttons[] = {&cmd_ok_, &cmd_full_, &cmd_cost_, &cmd_history_, &cmd_delete_, &cmd_help_};
    const int widths[] = {70, 100, 100, 130, 70, 70};
    int x = 8;
    for (int i = 0; i < 6; ++i) {
        buttons[i]->move(x, yb, widths[i], 26);
        x += widths[i] + 4;
    }
    // On a row of its own, as `Init` hides it for a movement without a header record.
    cmd_address_.move(8, yb + 30, 220, 26);
    set_width(590);
    set_height(yb + 64);

    // OK is both the default and the cancel button, so either key closes the window.
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
    // The handlers read the members when clicked, not now, so they see what `Init` has loaded by
    // then.
    cmd_full_.on_click = [this] { app().open("sc_movement_header", {Value(href_)}); };
    cmd_cost_.on_click = [this] { app().call("sc_list_cost_methods", {Value(cmeth_), Value(sku_), Value(desc_)}); };
    cmd_history_.on_click = [this] { app().open("sc_movement_history", {Value(mref_)}); };
    cmd_address_.set_help_text("Enter an alternative name & address for the supplier");
    cmd_address_.on_click = [this] { app().call("pl_tran_invoice_address", {Value(altaddr_), Value(true)}); };
    cmd_delete_.on_click = [this] { delete_movement(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    for (forms::Label* l : {&lbl_code_, &lbl_desc_})
        l->on_click = [this] {
            // The item can be opened only if `Init` found it in the stock file; otherwise a click
            // does nothing.
            if (item_found_) app().doform("sc_stock_details", {Value(scode_)});
        };
    for (forms::Label* l : {&lbl_acc_, &lbl_name_})
        l->on_click = [this] {
            // `fill_account` sets this name only for an account that was found and that the user
            // may open, so an empty one means there is nothing to open.
            if (!account_window_.empty()) app().open(account_window_, {Value(account_code_)});
        };
}

bool sc_movement_details::Load() {
    frame::setup(*this);
    return true;
}

// Loads the movement into members and captions, then looks up item, header and account in turn.
// Later steps rely on earlier ones: `method_` decides the remaining figure, and `fill_account`
// reads the movement's cursor again.
bool sc_movement_details::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const auto& co = app().company();
    set_caption(co.app_sc + "  -  Stock Movement Record");
    method_ = static_cast<int>(frame::read_setting(ctx(), data::ac_st::sc_cost_method).to_int64());
    // Deleting needs '0' in the sixth place of the profile. The length is tested first, so a
    // shorter profile leaves the button disabled.
    cmd_delete_.set_enabled(co.user_profile.size() > 5 && co.user_profile[5] == '0');
    const std::string code = param_count() > 0 ? text_of(param(1)) : std::string();
    db::Cursor& mo = session().get("sc_mo");
    // A missing or blank reference ends here, before any field is read. `Init` still returns true
    // and leaves the closing to `Activate`, through `exit_`.
    if (!seek(mo, sc_mo::by_mref, code)) {
        app().message_box("Stock move record not found?     ", "Lookup failed", Icon::Stop);
        exit_ = true;
        return true;
    }
    const auto& f = app().number_formats();
    // Kept in members because the buttons need them long after this method ends. Values used as
    // keys stay as stored, while those only shown or passed on are trimmed.
    mref_ = mo.text(sc_mo::mo_mref);
    href_ = mo.text(sc_mo::mo_href);
    scode_ = mo.text(sc_mo::mo_scode);
    cmeth_ = mo.trimmed(sc_mo::mo_cmeth);
    sku_ = mo.trimmed(sc_mo::mo_sku);
    desc_ = mo.trimmed(sc_mo::mo_desc);
    const int type = static_cast<int>(mo.integer(sc_mo::mo_type));
    const std::string acode = mo.text(sc_mo::mo_acode);
    qty_ = mo.number(sc_mo::mo_qty);
    lbl_ref_.set_caption("SC" + text::trim(mref_));
    lbl_notes_.set_caption("");
    cmd_cost_.set_enabled(!cmeth_.empty());
    db::Cursor& md = session().get("sc_md");
    md.set_order(sc_md::by_movement);
    // Enabled only if the movement has at least one history row, so the history window is not
    // offered empty.
    cmd_history_.set_enabled(md.seek(mref_));
    std::string type_name = movement_type_name(type);
    // For the two job types the account code is the job, so it is added to the movement's name.
    if (type == booked_out_to_job || type == returned_from_job) {
        type_name += " " + text::trim(acode);
    } else if (type == adjustment) {
        db::Cursor& cd = session().get("ac_cd");
        // The key is "K" and the reason padded to 8: a reason "DMG" is sought as "KDMG" and five
        // blanks. If it is not on file, the bare code is shown in place of a description.
        const bool known = seek(cd, data::ac_cd::by_type_code, "K" + text::pad_right(acode, 8));
        type_name += " - " + (known ? text::trim(cd.text(data::ac_cd::cd_desc)) : text::trim(acode));
    } else if (type_name.empty()) {
        type_name = "Unknown?";
    }
    lbl_type_.set_caption(type_name);
    lbl_date_.set_caption(mo.date(sc_mo::mo_date).dtoc(f.date));
    // Prices keep up to four decimals through `price_text`, while the "per" amounts and quantities
    // have a fixed two.
    lbl_price_.set_caption(price_text(f, mo.number(sc_mo::mo_price)));
    lbl_price_per_.set_caption(text::trim(frame::list_amount(f, mo.number(sc_mo::mo_per), qty_mask)));
    lbl_cost_.set_caption(price_text(f, mo.number(sc_mo::mo_cstprc)));
    lbl_cost_per_.set_caption(text::trim(frame::list_amount(f, mo.number(sc_mo::mo_cstper), qty_mask)));
    lbl_qty_.set_caption(text::trim(frame::list_amount(f, qty_, qty_mask)));
    // What is left of a receipt: its FIFO layer under FIFO, its LIFO layer under LIFO.
    const bool incoming = type == returned_from_customer || type == received_from_supplier || type == opening_balance ||
                          type == returned_from_job || ((type == adjustment || type == kit_build) && qty_ > 0);
    const Decimal fifo_left = mo.number(sc_mo::mo_qtyfifo), lifo_left = mo.number(sc_mo::mo_qtylifo);
    // Only LIFO reads the LIFO column; every other method falls back on the FIFO one. The label
    // shows the figure just for incoming stock under FIFO or LIFO: an adjustment of 5 with 3 left
    // shows 3.00, one of -5 shows "n/a".
    remaining_ = method_ == lifo ? lifo_left : fifo_left;
    lbl_remaining_.set_caption(incoming && (method_ == fifo || method_ == lifo)
                                   ? text::trim(frame::list_amount(f, remaining_, qty_mask))
                                   : std::string("n/a"));

    db::Cursor& sf = session().get("sc_sf");
    item_found_ = seek(sf, sc_sf::by_code, scode_);
    if (!item_found_) {
        // The movement keeps its own copy of the code and description, so it can still be shown
        // when the item is not on file.
        lbl_code_.set_caption(sku_ + " (NOT FOUND IN STOCK FILE?)");
    } else {
        const std::string now = sf.trimmed(sc_sf::sf_sku);
        // Shows both codes if the item's has changed since the movement: "AB2 (was: AB1)".
        lbl_code_.set_caption(now == sku_ ? now : now + " (was: " + sku_ + ")");
    }
    lbl_desc_.set_caption(desc_);
    db::Cursor& mh = session().get("sc_mh");
    const bool header = seek(mh, sc_mh::by_href, href_);
    cmd_address_.set_visible(header);
    // Needs a header to open, and a type from 1 to 7 other than an adjustment or an opening
    // balance, even if one of those has a header.
    cmd_full_.set_enabled(header && type != adjustment && type != opening_balance && type >= 1 && type <= 7);
    if (header) {
        altaddr_ = mh.text(sc_mh::mh_altaddr);
        // With a header the button is visible, but it is greyed when no alternative address was
        // entered.
        cmd_address_.set_enabled(!text::trim(altaddr_).empty());
        lbl_notes_.set_caption(mh.text(sc_mh::mh_notes));
    }
    if (type == kit_build) cmd_full_.set_caption("List Kit Items");
    // Called after the item lookup above, because for a kit build it moves the `sc_sf` cursor to
    // another item.
    fill_account(type, acode);
    // Types 3 to 7 have the sales price and its "per" hidden; the cost row stays for every type.
    const bool priced = type < 3 || type > 7;
    for (forms::Label* l : {&lbl_price_caption_, &lbl_price_, &lbl_price_per_caption_, &lbl_price_per_}) l->set_visible(priced);
    return true;
}

// Fills the two account rows with whatever `acode` stands for under this type: a customer, a
// supplier or a kit. Adjustments and opening balances show who authorized them instead, so the
// captions are changed as well.
void sc_movement_details::fill_account(int type, const std::string& acode) {
    const auto& co = app().company();
    // Compares characters, so '0', '1' and '2' pass. A profile too short to hold the position
    // gives no right.
    auto right_below_3 = [&](size_t pos) { return co.user_profile.size() > pos && co.user_profile[pos] < '3'; };
    // Serves both ledgers: the table comes from the index order, and the fields are read by name,
    // "ac_accno" and "ac_name" in either table.
    auto party = [&](const db::IndexOrder& by_code, const char* window, size_t right) {
        db::Cursor& ac = session().get(std::string(by_code.table));
        if (!seek(ac, by_code, acode)) {
            // Leaves `account_window_` empty, so a click on "Unknown?" opens nothing.
            lbl_acc_.set_caption("Unknown?");
            lbl_name_.set_caption("Unknown?");
            return;
        }
        lbl_acc_.set_caption(text::trim(ac.text("ac_accno")));
        lbl_name_.set_caption(text::trim(ac.text("ac_name")));
        // The comma puts both assignments under the `if`. Without the right, the name is still
        // shown but does not open.
        if (right_below_3(right)) account_window_ = window, account_code_ = acode;
    };
    if (type == sold || type == returned_from_customer) {
        // A blank code is a normal case, a cash sale, and must be caught before `party`, which
        // would report it as unknown.
        if (text::trim(acode).empty()) {
            lbl_acc_.set_caption("");
            lbl_name_.set_caption("Over the counter retail customer");
        } else {
            party(data::sl_ac::by_code, "sl_account_details", 2);
        }
    } else if (type == received_from_supplier || type == sent_back_to_supplier) {
        party(data::pl_ac::by_code, "pl_account_details", 3);
    } else if (type == adjustment || type == opening_balance) {
        const int auth = static_cast<int>(frame::read_setting(ctx(), data::ac_st::sc_adjustment_authorisation).to_int64());
        // With any other value of the setting, all four labels are hidden; they are still filled
        // below, which does no harm.
        const bool shown = auth == 2 || auth == 3;
        for (forms::Label* l : {&lbl_acc_caption_, &lbl_acc_, &lbl_name_caption_, &lbl_name_}) l->set_visible(shown);
        lbl_acc_caption_.set_caption("Authorized by");
        lbl_name_caption_.set_caption("Authorized on");
        // Relies on `Init` having left this cursor on the movement; no key is sought here.
        db::Cursor& mo = session().get("sc_mo");
        lbl_acc_.set_caption(frame::get_em_name(ctx(), mo.text(sc_mo::mo_auth_by)));
        const Date on = mo.date(sc_mo::mo_auth_on);
        lbl_name_.set_caption(on.blank() ? std::string() : on.dtoc(app().number_formats().date));
    } else if (type == kit_build) {
        lbl_acc_caption_.set_caption("Kit Code:");
        lbl_name_caption_.set_caption("Description:");
        db::Cursor& sf = session().get("sc_sf");
        // For a kit build `acode` is the stock code of the kit, so it is looked up among the
        // items, not the accounts.
        const bool kit = seek(sf, sc_sf::by_code, acode);
        lbl_acc_.set_caption(kit ? sf.trimmed(sc_sf::sf_sku) : std::string("Not found?"));
        lbl_name_.set_caption(kit ? sf.trimmed(sc_sf::sf_desc) : std::string());
    } else {
        lbl_acc_.set_caption("n/a");
        lbl_name_.set_caption("n/a");
    }
}

void sc_movement_details::Activate() {
    // Closes the window that `Init` could not fill, once its message has been answered.
    if (exit_) Release();
}

void sc_movement_details::Unload() { frame::update_form_data(*this); }

// Asks for confirmation, with a stronger warning if part of the stock has been used, then leaves
// the deletion to `sc_delete_movement`.
void sc_movement_details::delete_movement() {
    const auto& co = app().company();
    const std::string note = "(Note: no " + co.app_nl +
                             " postings that may have been created by the original transaction will be reversed or deleted, "
                             "and no new postings will be made by this deletion.  Any postings that may be required to the " +
                             co.app_nl + " will need to be entered manually.)";
    // Indexed by `method_`, so the order must match the method numbers, with slot 0 as filler. It
    // is read only when `layered` holds, which limits the index to the four methods tested there.
    static const char* const names[] = {"", "FIFO", "LIFO", "AVCO", "LIST", "LAST"};
    // LAST keeps its name; its layers are read as under AVCO (the FIFO column).
    const bool layered = method_ == fifo || method_ == lifo || method_ == avco || method_ == last;
    const Decimal left = method_ == lifo ? session().get("sc_mo").number(sc_mo::mo_qtylifo) : session().get("sc_mo").number(sc_mo::mo_qtyfifo);
    Answer a;
    // A receipt of 10 with 4 left gets the warning; with all 10 left, or with a quantity of zero
    // or less, the plain question is asked.
    if (layered && qty_ > 0 && left != qty_)
        a = app().message_box(std::string("You are using the ") + names[method_] +
                                  " method for working out the cost of stock items.  Some items have already been used in "
                                  "this stock movement record.  Are you sure you want to delete it?  \r\n\r\n" + note,
                              "WARNING - Confirm delete", Icon::Question, Buttons::YesNo);
    else
        a = app().message_box("Are you sure you want to delete this stock movement record?  \r\n\r\n" + note, "Confirm",
                              Icon::Question, Buttons::YesNo);
    // Any answer but Yes leaves the record untouched and the window open.
    if (a != Answer::Yes) return;
    const Result<bool> done = sc_delete_movement(ctx(), mref_);
    if (!done) {
        // A refusal is shown in the engine's own words, and the window stays open on the movement.
        app().message_box(done.reason(), "Not deleted", Icon::Stop);
        return;
    }
    // The movement shown no longer exists, so the window closes.
    Release();
}

sc_movement_history::sc_movement_history()
    : Window("sc_movement_history"),
      lbl_heading_(add<forms::Label>("lbl_heading", "")),
      lst_history_(add<forms::ListBox>("lst_history")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"sc_md"});
    lbl_heading_.move(8, 8, 624, 20);
    lst_history_.move(8, 30, 624, 220);
    cmd_ok_.move(542, 258, 90, 26);
    set_width(640);
    set_height(292);
    cmd_ok_.set_default(true);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool sc_movement_history::Load() {
    frame::setup(*this);
    return true;
}

bool sc_movement_history::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const std::string mref = param_count() > 0 ? text_of(param(1)) : std::string();
    set_caption(app().company().app_sc + "  -  Stock Movement History");
    // One string spaced by hand over the columns built below; changing a pad width or a mask there
    // means moving these words too.
    lbl_heading_.set_caption("Action  Date        Time      User    Quantity        Cost  Stock Code");
    const auto& f = app().number_formats();
    db::Cursor& md = session().get("sc_md");
    md.set_order(sc_md::by_movement);
    std::vector<std::string> rows;
    // Without a reference the scan is skipped and the list stays empty.
    if (!text::trim(mref).empty())
        md.scan(mref, [&](db::Cursor& r) {
            // "D" is the only code told apart; any other value reads as an edit.
            const std::string action = r.trimmed(sc_md::md_action) == "D" ? "Deleted" : "Edited";
            // Each part is padded to a set width, and the amounts are not trimmed here, unlike in
            // the details window, so that the rows line up in columns.
            rows.push_back(text::pad_right(action, 8) + r.date(sc_md::md_eddate).dtoc(f.date) + "  " +
                           text::pad_right(r.trimmed(sc_md::md_edtime), 10) + text::pad_right(r.trimmed(sc_md::md_edwho), 6) +
                           frame::list_amount(f, r.number(sc_md::md_qty), "9,999,999.99") +
                           frame::list_amount(f, r.number(sc_md::md_cost), "999,999.99") + "  " + r.trimmed(sc_md::md_sku));
            return true;
        });
    lst_history_.set_rows(std::move(rows));
    return true;
}

void sc_movement_history::Unload() { frame::update_form_data(*this); }

void register_movement_windows(forms::Registry& r) {
    // The names must match the strings given to `app().open`, such as "sc_movement_history" behind
    // the history button.
    r.register_form_class<sc_movement_details>("sc_movement_details");
    r.register_form_class<sc_movement_history>("sc_movement_history");
}

}  // namespace acc::stock
