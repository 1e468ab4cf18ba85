// The purchase ledger's settings map: what each setting is (a flag, a choice, a layout,
// an account ...), where it is kept, and what OK writes when it is missing or wrong.
#include "purchase/pl_settings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <variant>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_settings_store.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

namespace ac_st = data::ac_st;
using Text = std::string PlSettings::*;
using Pick = PlChoice PlSettings::*;

// Loads, corrects, checks and saves the purchase ledger settings kept in the slots of ac_st, and
// in the same way the defaults for new suppliers. Tables tie the regular settings to their slots
// and fallback values, and load, correction and save loop over them; settings packed several to a
// slot are handled beside the loops. What the load read stays in `loaded` as the baseline. The
// save corrects its own copy, validates it, gathers only the changed fields and has them written
// against that baseline, so a settings value must come from the load first.
bool gb(const frame::CompanyContext& co) { return text::trim(co.app_iso3166_3) == "GBR"; }
// Exact and case-sensitive: "y", " Y" and the empty text are all neither, which is why callers
// trim first.
bool yes_no(const std::string& v) { return v == "Y" || v == "N"; }
// Pads with a blank, not a zero: 7 gives " 7" and 11 gives "11". The packed texts rely on this
// fixed width of two.
std::string two(long long n) { return text::pad_left(std::to_string(n), 2); }
// A number zero-filled to `n` digits.
std::string zeros(long long v, size_t n) {
    // A number already longer than `n` is returned uncut: at 5 digits 42 gives "00042", but 123456
    // stays as it is.
    std::string t = std::to_string(v);
    return t.size() < n ? std::string(n - t.size(), '0') + t : t;
}

// Where a field is kept only in some companies.
enum class Only { always, gb, sales_tax };
// False makes the save pass the field by, so its stored value stays. Loading does not ask this and
// reads the field in every company.
bool kept(Only o, const PlSettings& s, const frame::CompanyContext& co) {
    return o == Only::always || (o == Only::gb && gb(co)) || (o == Only::sales_tax && s.sales_tax);
}

// A Y/N text flag at position 1 of a slot's st_str, and what OK puts there when it is neither.
struct Flag {
    Text field;
    data::TextSlot slot;
    char fix;
    Only only = Only::always;
};
// A row here is all a new flag of this kind needs: the field list, the load, the correction and
// the save all loop over this table.
const Flag flags[] = {
    {&PlSettings::names_upper_case, ac_st::pl_names_upper_case, 'N'},
    {&PlSettings::tax_codes_allowed, ac_st::pl_tax_codes_allowed, 'Y', Only::sales_tax},
    {&PlSettings::minimum_postings, ac_st::pl_minimum_postings, 'Y'},
    {&PlSettings::cis_operated, ac_st::pl_cis_operated, 'N', Only::gb},
    {&PlSettings::new_after_posting, ac_st::pl_new_after_posting, 'N'},
    {&PlSettings::batch_confirm, ac_st::pl_batch_confirm, 'N'},
    {&PlSettings::last_cost, ac_st::pl_last_cost, 'N'},
    {&PlSettings::fill_analysis, ac_st::pl_fill_purchase_analysis, 'N'},
    {&PlSettings::esd_auto, ac_st::pl_esd_auto, 'Y'},
};

// A Y/N flag kept as a number: 0 "N", anything else "Y"; `fix` when neither.
struct NumberFlag {
    Text field;
    data::NumberSlot slot;
    char fix;
};
// The load can give only "Y" or "N" for these: a stored 5 shows as "Y", and the save turns "Y"
// into 1.
const NumberFlag number_flags[] = {
    {&PlSettings::stock_selection, ac_st::pl_stock_selection, 'N'},
    {&PlSettings::stock_update, ac_st::pl_stock_update, 'N'},
    {&PlSettings::copy_order_text, ac_st::pl_copy_order_text, 'Y'},
    {&PlSettings::remittance_after_allocation, ac_st::pl_remittance_after_allocation, 'N'},
};

// A drop-down choice kept as its item's position in st_num; OK puts `fix` when no item
// is chosen or the input is marked.
struct PickDef {
    Pick field;
    data::NumberSlot slot;
    // Items count from 1, so a valid choice lies from 1 to this number and a stored 0 means that
    // nothing is chosen.
    int items;
    int fix;
    Only only = Only::always;
};
// The last two numbers are the count of items and the fallback: first_field has 2 items and falls
// back to the second. As only the position is stored, reordering a drop-down's items would change
// the meaning of values already saved.
const PickDef picks[] = {
    {&PlSettings::no_description_action, ac_st::pl_no_description_action, 3, 1},
    {&PlSettings::first_field, ac_st::pl_first_field, 2, 2},
    {&PlSettings::cis_status, ac_st::pl_cis_status, 4, 1, Only::gb},
    {&PlSettings::allocation_date, ac_st::pl_allocation_date, 2, 1},
    {&PlSettings::order_quantity, ac_st::pl_order_quantity, 2, 2},
    {&PlSettings::ask_payment, ac_st::pl_ask_payment, 3, 1},
    {&PlSettings::esd_method, ac_st::pl_esd_method, 3, 1},
    {&PlSettings::esd_posting, ac_st::pl_esd_posting, 2, 1},
};

// Texts kept as typed, in the first `width` characters (trimmed on loading where shown so).
struct Plain {
    Text field;
    data::TextSlot slot;
    // Applies on loading and again on saving, where a longer text is cut to it.
    int width;
    bool trim;
    Only only = Only::always;
};
const Plain plains[] = {
    {&PlSettings::default_department, ac_st::pl_default_department, 8, false},
    {&PlSettings::account_code_format, ac_st::pl_account_code_format, 8, true},
    {&PlSettings::images_folder, ac_st::pl_images_folder, 254, false},
    {&PlSettings::payment_type, ac_st::pl_payment_type, 8, false},
    {&PlSettings::quantity_format, ac_st::pl_quantity_format, 15, true},
    {&PlSettings::price_format, ac_st::pl_price_format, 15, true},
    {&PlSettings::cis_tax_office, ac_st::pl_cis_tax_office, 3, true, Only::gb},
    {&PlSettings::cis_accounts_office, ac_st::pl_cis_accounts_office, 13, true, Only::gb},
    {&PlSettings::tax_office_reference, ac_st::pl_tax_office_reference, 10, true, Only::gb},
};

// Memo texts: the message as stored, the folders and the signature file trimmed.
struct Memo {
    Text field;
    data::MemoSlot slot;
    bool trim;
};
const Memo memos[] = {
    {&PlSettings::signature_image, ac_st::pl_signature_image, false},
    {&PlSettings::debit_note_message, ac_st::pl_debit_note_message, false},
    {&PlSettings::remittance_pdf_folder, ac_st::pl_remittance_pdf_folder, true},
    {&PlSettings::remittance_html_folder, ac_st::pl_remittance_html_folder, true},
    {&PlSettings::cheque_pdf_folder, ac_st::pl_cheque_pdf_folder, true},
};

// A print or PDF layout kept as the number of its code, and the list it is chosen from.
struct Layout {
    Text field;
    data::NumberSlot slot;
    // A pointer to the list rather than the list itself, as the lists are read per company and
    // handed in when the settings are corrected.
    PlLayoutList PlLayouts::*list;
};
// The print and PDF settings of a document share one list, so a code valid for the one is valid
// for the other.
const Layout layouts[] = {
    {&PlSettings::remittance_print, ac_st::layout_plrp_print, &PlLayouts::remittance},
    {&PlSettings::debit_note_print, ac_st::layout_pldp_print, &PlLayouts::debit_note},
    {&PlSettings::remittance_pdf, ac_st::layout_plrp_pdf, &PlLayouts::remittance},
    {&PlSettings::debit_note_pdf, ac_st::layout_pldp_pdf, &PlLayouts::debit_note},
    {&PlSettings::cheque_print, ac_st::pl_cheque_layout_print, &PlLayouts::cheque},
    {&PlSettings::cheque_pdf, ac_st::pl_cheque_layout_pdf, &PlLayouts::cheque},
};
// The HTML layouts: 5 characters each at the start of slot 74.
struct HtmlLayout {
    Text field;
    int pos;
    PlLayoutList PlLayouts::*list;
};
// Positions count from 0, so the two codes fill characters 0 to 4 and 5 to 9. What follows them in
// the slot is not held here and is carried over by the save.
const HtmlLayout html_layouts[] = {
    {&PlSettings::remittance_html, 0, &PlLayouts::remittance_html},
    {&PlSettings::debit_note_html, 5, &PlLayouts::debit_note_html},
};

// The two counters the window edits, and the word for what they number.
struct Counter {
    Decimal PlSettings::*field;
    data::NumberSlot slot;
    // Goes into the refusal messages, as in "The next debit note number can not be less than
    // zero."
    const char* what;
};
const Counter counters[] = {
    {&PlSettings::next_debit_note, data::counter::pl_debit_note, "debit note"},
    {&PlSettings::next_cheque, data::counter::pl_cheque_sequence, "cheque sequence"},
};
// The counters shown only.
const std::pair<Decimal PlSettings::*, data::NumberSlot> shown_counters[] = {
    {&PlSettings::next_transaction, data::counter::pl_transaction},
    {&PlSettings::next_remittance, data::counter::pl_remittance},
    {&PlSettings::next_supplier, data::counter::pl_account},
    {&PlSettings::next_factor, data::counter::pl_factor},
    {&PlSettings::next_contact, data::counter::pl_contact},
};

// Fields written by the save other than those of the tables above.
const data::SettingSlot others[] = {
    ac_st::html_layouts_pl,      ac_st::pl_cis_utr,          ac_st::pl_cis_user,        ac_st::pl_cis_return_live,
    ac_st::pl_cis_password,      ac_st::pl_cis_verify_live,  ac_st::pl_list_dates,      ac_st::pl_batch_invoice_carry,
    ac_st::pl_batch_payment_carry, ac_st::pl_esd_tax_code};

// Every field the save may write.
std::vector<data::SettingSlot> all_fields() {
    // The load reads by this list. A slot the save writes but this list lacks would have no
    // baseline, so it would count as changed at every save.
    std::vector<data::SettingSlot> f;
    for (const PlAccountRow& a : pl_account_rows()) f.push_back(a.slot);
    for (const Flag& x : flags) f.push_back(x.slot);
    for (const NumberFlag& x : number_flags) f.push_back(x.slot);
    for (const PickDef& p : picks) f.push_back(p.slot);
    for (const Plain& p : plains) f.push_back(p.slot);
    for (const Memo& m : memos) f.push_back(m.slot);
    for (const Layout& l : layouts) f.push_back(l.slot);
    for (const Counter& c : counters) f.push_back(c.slot);
    for (const data::SettingSlot& o : others) f.push_back(o);
    return f;
}

// A refusal found inside the save's transaction.
struct Refusal {
    // Thrown from the callback given to write_slot_values and caught in pl_settings_save, which
    // makes it a refused result. Its own type keeps it apart from a database error.
    std::string message;
};

// The fields as one reading found them.
struct Stored {
    // Only a reference: the values must outlive this object and the views taken through it.
    const frame::SlotValues& v;
    const Value& at(const data::SettingSlot& slot) const {
        // Static, so the reference handed back for a slot that was not read stays valid. Callers
        // then see a null value instead of having to test for a missing one.
        static const Value none;
        auto it = v.find(frame::key_of(slot));
        return it == v.end() ? none : it->second;
    }
    std::string text(const data::SettingSlot& slot) const { return text_of(at(slot)); }
    // The text as stored, without a copy (empty for a value that is not text).
    std::string_view view(const data::SettingSlot& slot) const {
        const Value& x = at(slot);
        return x.kind() == Value::Kind::Text ? std::string_view(x.text()) : std::string_view();
    }
    Decimal number(const data::SettingSlot& slot) const { return amount_of(at(slot)); }
};

// A layout number as its 5-digit code; empty for none.
std::string layout_code(const Decimal& n) {
    // 12 gives "00012"; zero or a negative number counts as no layout.
    const long long v = n.trunc().to_int64();
    return v <= 0 ? std::string() : zeros(v, 5);
}

// The code kept when it is in its list; else the first of the list, or (an empty list)
// what was stored.
void fix_layout(std::string& code, const PlLayoutList& list, const std::string& stored) {
    // With codes "00001" and "00003" in the list, "00007" or an empty code becomes "00001". With
    // an empty list there is nothing to check against, so the new choice is dropped in favour of
    // the stored one.
    if (list.codes.empty()) code = stored;
    else if (std::find(list.codes.begin(), list.codes.end(), code) == list.codes.end()) code = list.codes.front();
}

// Only a company in Great Britain that operates CIS must name the CIS account; elsewhere the field
// may stay empty.
bool required_cis(const PlSettings& s, const frame::CompanyContext& co) {
    return gb(co) && text::trim(s.cis_operated) == "Y";
}

// The internal numbers of the nine accounts in row order (8 blanks for an empty one), or
// the fault of the first that cannot be saved.
std::variant<std::vector<std::string>, PlFault> account_numbers(const Book& book, const PlSettings& s) {
    const auto& rows = pl_account_rows();
    const Stored st{s.loaded};
    // Built only when a code has to be looked up, so a save that leaves the accounts alone does no
    // account lookup here.
    std::optional<nominal::SettingAccounts> accounts;
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string code = text::trim(s.*rows[i].field);
        // The CIS row is marked in the table as one that may be empty, but whether it really may
        // depends on the company and on another setting, so it is decided here.
        const bool may_be_empty =
            rows[i].field == &PlSettings::cis_account ? !required_cis(s, book.company()) : rows[i].may_be_empty;
        // The row's index goes with the message, so a caller can tell which field is at fault.
        // Later rows are not looked at.
        if (code.empty() && !may_be_empty) return PlFault{i, std::string(rows[i].caption) + ": Required!  "};
        // An account shown as loaded keeps its number: the field stays as it is.
        if (i < s.loaded_accounts.size() && code == s.loaded_accounts[i]) {
            auto was = s.loaded.find(frame::key_of(rows[i].slot));
            // An empty field counts as unchanged only when the stored number is blank too. If a
            // number is stored but no code could be shown for it, the field goes on to the lookup
            // instead of passing silently.
            if (was != s.loaded.end() && (!code.empty() || text::trim(st.view(rows[i].slot)).empty())) {
                out.push_back(text::left(st.view(rows[i].slot), 8));
                continue;
            }
        }
        if (!accounts) accounts.emplace(book);
        auto n = accounts->internal(code);
        if (!n) return PlFault{i, std::string(rows[i].caption) + ": " + code + " [not found?]  "};
        out.push_back(*n);
    }
    return out;
}

}  // namespace

// The order of the rows matters: loaded_accounts and the numbers from account_numbers are matched
// to them by index alone.
const std::vector<PlAccountRow>& pl_account_rows() {
    static const std::vector<PlAccountRow> rows = {
        {&PlSettings::adjustment_account, "Account for Adjustments", ac_st::pl_adjustment_account, true, "1"},
        {&PlSettings::debit_note_account, "Account for Debit Notes Issued", ac_st::pl_debit_note_account, false, "1"},
        {&PlSettings::write_off_account, "Account for Write Offs", ac_st::pl_write_off_account, false, "1"},
        {&PlSettings::accruals_account, "Account for Accruals", ac_st::pl_accruals_account, false, "4"},
        {&PlSettings::prepayments_account, "Account for Prepayments", ac_st::pl_prepayments_account, false, "3"},
        {&PlSettings::creditors_control, "Account for Creditors Control", ac_st::pl_creditors_control, false, "4"},
        {&PlSettings::esd_account, "Account for Early Stlment Taken", ac_st::pl_esd_account, false, "1"},
        {&PlSettings::opening_balances, "Account for Opening Balances", ac_st::pl_opening_balances, false, ""},
        {&PlSettings::cis_account, "Account for CIS Deductions", ac_st::pl_cis_account, true, "4"},
    };
    return rows;
}

bool pl_settings_gb(const frame::CompanyContext& co) { return gb(co); }

// None is shown as "0", not as empty text. Leading zeros lost in the stored number come back:
// 123456789 gives "0123456789".
std::string pl_utr_text(const Decimal& stored) {
    const long long v = stored.trunc().to_int64();
    return v <= 0 ? std::string("0") : zeros(v, 10);
}

// Sorts the PL layouts into the five lists, codes and descriptions in step. The order of the scan
// matters, as the first code of a list is the one put in place of an unknown choice.
PlLayouts pl_layout_lists(const Book& book) {
    PlLayouts out;
    frame::TableVisit dl(book, "ac_dl");
    dl->set_order(data::ac_dl::by_types_desc);
    dl->scan("PL", [&](db::Cursor& r) {
        const std::string kind = text::trim(r.text(data::ac_dl::dl_type2)), form = text::trim(r.text("dl_type3"));
        // For types R and D, form H goes to the HTML list and any other form to the ordinary one.
        // Type C is taken only with form P, and everything else gives null and is skipped.
        PlLayoutList* l = kind == "R" ? (form == "H" ? &out.remittance_html : &out.remittance)
                          : kind == "D" ? (form == "H" ? &out.debit_note_html : &out.debit_note)
                          : kind == "C" && form == "P" ? &out.cheque
                                                       : nullptr;
        // A list stops at 100 entries while the scan goes on for the others.
        if (l && l->codes.size() < 100) {
            const std::string code = text::trim(r.text(data::ac_dl::dl_code));
            // Numeric codes are brought to the same five digits as layout_code gives, or a stored
            // 12 would not be found beside a code kept as "12". Other codes stay as they are.
            const auto n = Decimal::try_parse(code);
            l->codes.push_back(n ? zeros(n->to_int64(), 5) : code);
            l->descs.push_back(text::trim(r.text("dl_desc")));
        }
        return true;
    });
    return out;
}

// Runs the account check the save runs, but on the settings as given, without correcting them
// first. The numbers found are dropped.
std::optional<PlFault> pl_settings_fault(const Book& book, const PlSettings& s) {
    auto r = account_numbers(book, s);
    if (auto* f = std::get_if<PlFault>(&r)) return *f;
    return std::nullopt;
}

PlSettings pl_settings_load(const Book& book) {
    // The slots and the accounts they name read in one read transaction.
    db::SharedRead reads(book.data.database_of("ac_st"));
    PlSettings s;
    // Built at the first load and kept, as the tables do not change. The shown counters are added
    // here and not in all_fields, because they are read but never written by the save.
    static const std::vector<data::SettingSlot> fields = [] {
        std::vector<data::SettingSlot> f = all_fields();
        for (const auto& c : shown_counters) f.push_back(c.second);
        // In key order, as the values are kept.
        std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return frame::key_of(a) < frame::key_of(b); });
        return f;
    }();
    // Every setting is taken from this one reading, so that what the window shows is what
    // the save compares against.
    s.loaded = frame::read_slot_values(book, fields);
    const Stored st{s.loaded};
    nominal::SettingAccounts accounts(book);
    std::vector<std::string> stored_accounts;
    stored_accounts.reserve(pl_account_rows().size());
    s.loaded_accounts.reserve(pl_account_rows().size());
    // All the stored numbers are gathered first, so that prefetch gets them together before the
    // loop below asks for them one by one.
    for (const PlAccountRow& a : pl_account_rows()) stored_accounts.push_back(text::left(st.view(a.slot), 8));
    accounts.prefetch(stored_accounts);
    for (const PlAccountRow& a : pl_account_rows()) {
        s.*a.field = accounts.visible(text::left(st.view(a.slot), 8));
        // The code is kept as shown, so the save can tell an untouched account from a retyped one.
        s.loaded_accounts.push_back(s.*a.field);
    }
    for (const Flag& f : flags) s.*f.field = text::left(st.view(f.slot), 1);
    for (const NumberFlag& f : number_flags) s.*f.field = st.number(f.slot) == Decimal(0) ? "N" : "Y";
    // The position is taken as stored, even out of range; pl_settings_correct brings it into range
    // before a save.
    for (const PickDef& p : picks) (s.*p.field).item = static_cast<int>(st.number(p.slot).to_int64());
    for (const Plain& p : plains) {
        const std::string v = text::left(st.view(p.slot), p.width);
        s.*p.field = p.trim ? text::trim(v) : text::rtrim(v);
    }
    // These two must come after the loop above: they replace its right-trimmed values with the
    // first 8 characters as stored.
    s.default_department = text::left(st.view(ac_st::pl_default_department), 8);
    s.payment_type = text::left(st.view(ac_st::pl_payment_type), 8);
    for (const Memo& m : memos) s.*m.field = m.trim ? text::trim(st.view(m.slot)) : std::string(st.view(m.slot));
    for (const Layout& l : layouts) s.*l.field = layout_code(st.number(l.slot));
    const std::string_view html = st.view(ac_st::html_layouts_pl);
    // A slot starting "0001200007" gives "00012" for the remittance and "00007" for the debit
    // note.
    for (const HtmlLayout& h : html_layouts) s.*h.field = text::trim(text::substr(html, h.pos, 5));
    for (const Counter& c : counters) s.*c.field = st.number(c.slot);
    for (const auto& c : shown_counters) s.*c.first = st.number(c.second);
    s.cis_utr = pl_utr_text(st.number(ac_st::pl_cis_utr));
    // The login stays sealed here. The save writes this text back when nothing new was typed.
    s.cis_user_sealed = text::trim(st.view(ac_st::pl_cis_user));
    s.cis_password_sealed = text::trim(st.view(ac_st::pl_cis_password));
    // The slot holds "live" but the setting says "test", so the sense is turned round: only a
    // stored 1 gives "N", and an empty slot gives "Y".
    s.cis_return_test = st.number(ac_st::pl_cis_return_live) == Decimal(1) ? "N" : "Y";
    s.cis_verify_test = st.number(ac_st::pl_cis_verify_live) == Decimal(1) ? "N" : "Y";
    s.esd_tax_code = text::trim(text::left(st.view(ac_st::pl_esd_tax_code), 2));
    const std::string_view lists = st.view(ac_st::pl_list_dates);
    // Ten positions of two characters each, alternately a "from" and a "to" choice: a text
    // starting "11 1" gives item 11 and then item 1.
    for (int k = 0; k < 10; ++k)
        s.list_dates[k].item = static_cast<int>(Decimal::val(text::substr(lists, 2 * k, 2)).to_int64());
    s.batch_invoice_carry = text::left(st.view(ac_st::pl_batch_invoice_carry), 5);
    s.batch_payment_carry = text::left(st.view(ac_st::pl_batch_payment_carry), 4);
    return s;
}

// Puts a fallback in place of what can not be kept, changing `s` directly and reporting nothing.
// It needs the values of the load, as some rules compare with what was stored.
void pl_settings_correct(PlSettings& s, const frame::CompanyContext& co, const PlLayouts& lists) {
    const Stored st{s.loaded};
    for (const Flag& f : flags) {
        const std::string v = text::trim(s.*f.field);
        const bool marked = f.field == &PlSettings::esd_auto ||
                            std::find(s.marked_flags.begin(), s.marked_flags.end(), f.field) != s.marked_flags.end();
        // A wrong value is replaced when it is marked or differs from the stored one. A stored "X"
        // shown and left unmarked stays "X", while a "Q" typed over it becomes the fallback;
        // esd_auto is always put right.
        if (!yes_no(v) && (marked || text::trim(text::left(st.view(f.slot), 1)) != v)) s.*f.field = std::string(1, f.fix);
    }
    for (const NumberFlag& f : number_flags)
        if (!yes_no(text::trim(s.*f.field))) s.*f.field = std::string(1, f.fix);
    for (const PickDef& p : picks) {
        PlChoice& c = s.*p.field;
        // A marked input takes the fallback even when its item is in range.
        if (c.marked || c.item < 1 || c.item > p.items) c.item = p.fix;
        c.marked = false;
    }
    for (const Layout& l : layouts) fix_layout(s.*l.field, lists.*l.list, layout_code(st.number(l.slot)));
    const std::string_view html = st.view(ac_st::html_layouts_pl);
    for (const HtmlLayout& h : html_layouts)
        fix_layout(s.*h.field, lists.*h.list, text::trim(text::substr(html, h.pos, 5)));
    // Anything but a clear "Y" or "N" selects the test service, so going live takes an explicit
    // "N".
    for (std::string* t : {&s.cis_return_test, &s.cis_verify_test})
        if (!yes_no(text::trim(*t))) *t = "Y";
    // Rebuilds the text at exactly `n` characters with each one checked by itself: "YxY" at 5
    // becomes "YNYNN".
    auto carry = [](std::string& flags_text, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) {
            const std::string f = text::trim(text::substr(flags_text, k, 1));
            out += yes_no(f) ? f : "N";
        }
        flags_text = out;
    };
    carry(s.batch_invoice_carry, 5);
    carry(s.batch_payment_carry, 4);
    // The limits come from the caption lists, so they follow the number of choices on offer.
    const int from_items = static_cast<int>(frame::date_from_captions().size()),
              to_items = static_cast<int>(frame::date_to_captions().size());
    for (int k = 0; k < 10; ++k) {
        PlChoice& c = s.list_dates[k];
        const bool from = k % 2 == 0;
        // Even positions are "from" dates and fall back to item 11; odd ones are "to" dates and
        // fall back to item 1.
        if (c.marked || c.item < 1 || c.item > (from ? from_items : to_items)) c.item = from ? 11 : 1;
        c.marked = false;
    }
    // A format with a character outside its set, or too long, is emptied whole and not cut to fit.
    if (!nominal::format_chars_ok(s.account_code_format, "A9", -1) || s.account_code_format.size() > 8) s.account_code_format.clear();
    if (!nominal::format_chars_ok(s.quantity_format, "9.", 2) || s.quantity_format.size() > 15) s.quantity_format.clear();
    if (!nominal::format_chars_ok(s.price_format, "9.", -1) || s.price_format.size() > 15) s.price_format.clear();
    s.images_folder = text::rtrim(s.images_folder);
    // Takes off one trailing separator, so "images/" is kept as "images".
    if (!s.images_folder.empty() && (s.images_folder.back() == '\\' || s.images_folder.back() == '/'))
        s.images_folder.pop_back();
    if (!text::trim(s.signature_image).empty()) {
        std::error_code ec;
        // The error code form returns false instead of throwing for a path that can not be
        // examined, so a file out of reach at this moment is cleared like a missing one.
        if (!std::filesystem::is_regular_file(text::trim(s.signature_image), ec)) s.signature_image.clear();
    }
    for (std::string* folder : {&s.remittance_pdf_folder, &s.remittance_html_folder, &s.cheque_pdf_folder})
        *folder = text::trim(*folder);
    // A negative cheque number is quietly raised to 0. A debit note number of -3 is left alone
    // here, and the save refuses it.
    if (s.next_cheque < Decimal(0)) s.next_cheque = Decimal(0);
    s.next_debit_note = s.next_debit_note.trunc();
    s.next_cheque = s.next_cheque.trunc();
    if (!s.esd_tax_code.empty() && !Decimal::try_parse(s.esd_tax_code)) s.esd_tax_code.clear();
    // Comes after the range checks on purpose, as it overrides whatever they left when the ledger
    // works without tax.
    if (co.app_notax_pl) {
        s.esd_tax_code.clear();
        s.esd_method.item = 2;
        s.esd_posting.item = 2;
    }
}

// Works on its own copy, so after a refusal the caller still holds the settings as typed. Returns
// true without writing when nothing has changed.
frame::Result<bool> pl_settings_save(const Book& book, PlSettings s, const PlLayouts& lists) {
    using Saved = frame::Result<bool>;
    const frame::CompanyContext& co = book.company();
    // Must come before the account check, which reads the corrected cis_operated to decide whether
    // the CIS account is required.
    pl_settings_correct(s, co, lists);
    auto numbers = account_numbers(book, s);
    if (auto* fault = std::get_if<PlFault>(&numbers)) return Saved::refused(fault->message);
    for (const Counter& c : counters)
        if (s.*c.field < Decimal(0))
            return Saved::refused(std::string("The next ") + c.what + " number can not be less than zero.  ");
    // Only checked in Great Britain; an empty reference is accepted and stored as 0.
    const std::string utr = text::trim(s.cis_utr);
    if (gb(co) && !utr.empty() && !Decimal::try_parse(utr))
        return Saved::refused("Unique Tax Reference (UTR): " + utr + " is not a number.  ");

    // Only what changes is written: a field whose value stays is neither locked nor checked.
    frame::SlotValues wanted;
    wanted.reserve(s.loaded.size());
    auto put = [&](const data::SettingSlot& slot, Value v) {
        const frame::SlotKey k = frame::key_of(slot);
        // Erasing, not just skipping, means the last value put for a slot decides even if an
        // earlier one had been gathered.
        if (auto was = s.loaded.find(k); was != s.loaded.end() && nominal::same_setting(was->second, v)) wanted.erase(k);
        else wanted[k] = std::move(v);
    };
    // Pairs the numbers with the rows by index, which holds because account_numbers returns one
    // for each row once it finds no fault.
    for (size_t i = 0; i < pl_account_rows().size(); ++i)
        put(pl_account_rows()[i].slot, Value(std::get<std::vector<std::string>>(numbers)[i]));
    for (const Flag& f : flags)
        if (kept(f.only, s, co)) put(f.slot, Value(text::left(text::trim(s.*f.field), 1)));
    for (const NumberFlag& f : number_flags) put(f.slot, Value(Decimal(text::trim(s.*f.field) == "N" ? 0 : 1)));
    for (const PickDef& p : picks)
        if (kept(p.only, s, co)) put(p.slot, Value(Decimal((s.*p.field).item)));
    for (const Plain& p : plains)
        if (kept(p.only, s, co)) put(p.slot, Value(text::left(s.*p.field, p.width)));
    for (const Memo& m : memos) put(m.slot, Value(s.*m.field));
    // Turns the code back into a number, "00012" into 12, so that it compares with the stored
    // number and not with its text.
    for (const Layout& l : layouts) put(l.slot, Value(Decimal::val(s.*l.field).trunc()));
    const std::string_view html = Stored{s.loaded}.view(ac_st::html_layouts_pl);
    // Both codes are padded to 5, or an empty remittance layout would move the debit note's code
    // to position 0. Whatever the slot holds from position 10 on is carried over.
    put(ac_st::html_layouts_pl, Value(text::pad_right(text::left(s.remittance_html, 5), 5) +
                                      text::pad_right(text::left(s.debit_note_html, 5), 5) + text::substr(html, 10, html.size())));
    // No code is written as two blanks; code 5 becomes " 5".
    put(ac_st::pl_esd_tax_code,
        Value(s.esd_tax_code.empty() ? std::string("  ") : two(Decimal::val(s.esd_tax_code).to_int64())));
    std::string list_text;
    list_text.reserve(2 * s.list_dates.size());
    for (const PlChoice& c : s.list_dates) list_text += two(c.item);
    put(ac_st::pl_list_dates, Value(list_text));
    put(ac_st::pl_batch_invoice_carry, Value(s.batch_invoice_carry));
    put(ac_st::pl_batch_payment_carry, Value(s.batch_payment_carry));
    if (gb(co)) {
        // Nothing typed gives back the stored sealed text, which then counts as unchanged. Typed
        // text, even when empty, is sealed anew, and a failure to seal comes back as no value.
        auto sealed = [&](const std::optional<std::string>& typed, const std::string& stored) -> std::optional<std::string> {
            if (!typed) return stored;
            return nominal::seal_setting(book, *typed);
        };
        auto user = sealed(s.cis_user_typed, s.cis_user_sealed);
        auto password = sealed(s.cis_password_typed, s.cis_password_sealed);
        // Tested before the first write, so the refusal leaves the database as it was.
        if (!user || !password)
            return Saved::refused("The CIS gateway login can not be kept: this company's data key does not open on "
                                  "this installation.  Nothing was saved.  ");
        put(ac_st::pl_cis_utr, Value(utr.empty() ? Decimal(0) : Decimal::val(utr).trunc()));
        put(ac_st::pl_cis_user, Value(*user));
        // The reverse of the load: test "Y" is stored as 0 and live as 1.
        put(ac_st::pl_cis_return_live, Value(Decimal(text::trim(s.cis_return_test) == "Y" ? 0 : 1)));
        put(ac_st::pl_cis_password, Value(*password));
        put(ac_st::pl_cis_verify_live, Value(Decimal(text::trim(s.cis_verify_test) == "Y" ? 0 : 1)));
    }

    // Counters move on while the window is open: a changed one is checked against what it
    // holds at the write, not against what was loaded.
    std::vector<const Counter*> raised;
    for (const Counter& c : counters) {
        const auto k = frame::key_of(c.slot);
        auto was = s.loaded.find(k);
        // A counter loaded as 120 and left at 120 is not written, so if postings have moved it to
        // 125 meanwhile, 125 stands. One set to 130 is written and goes on the list for the check
        // at the write.
        if (was != s.loaded.end() && amount_of(was->second) == s.*c.field) continue;
        wanted[k] = Value(s.*c.field);
        raised.push_back(&c);
    }
    if (wanted.empty()) return true;
    // Slots a company has not had yet (read as nothing at all) are added first; a slot
    // that read as something was there.
    const auto last_key = wanted.rbegin()->first;
    // The keys are ordered with the slot number first, so the last key names the highest slot to
    // be written.
    const int last = last_key.first;
    const auto seen = s.loaded.find(last_key);
    const bool may_be_missing = seen == s.loaded.end() || seen->second.kind() == Value::Kind::Null;
    // The rest of what was loaded is what the written fields are checked against at the
    // write (this copy of the settings is the save's own).
    for (const Counter& c : counters) s.loaded.erase(frame::key_of(c.slot));

    try {
        if (may_be_missing) {
            frame::TableVisit st(book, "ac_st");
            if (!st->go(last)) {
                // This transaction is committed before the settings are written, so slots added
                // here remain even when the write after it is refused.
                db::Transaction t(st->database());
                frame::make_setting_slots(*st, last);
                t.commit();
            }
        }
        return frame::write_slot_values(book, s.loaded, std::move(wanted), [&](frame::SlotValues&) {
            frame::TableVisit st(book, "ac_st");
            for (const Counter* c : raised) {
                // Reads the counter afresh: if it now stands at 125, a typed 123 is refused while
                // 125 or more passes. A missing slot counts as 0.
                const Decimal now = st->go(c->slot) ? st->number("st_num") : Decimal(0);
                if (s.*c->field < now)
                    throw Refusal{std::string("The next ") + c->what + " number can not be set below " +
                                  now.to_string(0) + ": the numbers before it have already been used.  "};
            }
        });
    } catch (const Refusal& r) {
        // Refusals and database errors both come back as a refused result; any other exception
        // passes through to the caller.
        return Saved::refused(r.message);
    } catch (const db::DbError& e) {
        return Saved::refused("The purchase ledger settings were not saved: " + std::string(e.what()));
    }
}

namespace {
// Serves the supplier defaults alone: the main settings save neither reads nor writes these slots.
const data::SettingSlot supplier_default_fields[] = {
    ac_st::pl_new_supplier_country,  ac_st::pl_new_supplier_payment_type,  ac_st::pl_new_supplier_terms_type,
    ac_st::pl_new_supplier_currency, ac_st::pl_new_supplier_credit_period, ac_st::pl_new_supplier_credit_limit,
    ac_st::pl_mandatory_inputs,      ac_st::pl_new_supplier_tax_code};

// Whether the code table holds a code of the type (an empty code needs none).
bool code_known(const Book& book, const char* type, const std::string& code) {
    // The key is the type followed by the code in upper case, padded to 8. A longer code is
    // unknown without a seek, since it could not fit the key.
    const std::string c = text::upper(text::rtrim(code));
    if (c.empty()) return true;
    frame::TableVisit cd(book, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    return c.size() <= 8 && cd->seek_exact(type + text::pad_right(c, 8));
}
}  // namespace

// Keeps what it read in `loaded`, which the save needs both as its baseline and for the parts of
// shared slots it does not edit.
PlSupplierDefaults pl_supplier_defaults_load(const Book& book) {
    PlSupplierDefaults d;
    d.loaded = frame::read_slot_values(book, {std::begin(supplier_default_fields), std::end(supplier_default_fields)});
    const Stored st{d.loaded};
    d.country = text::trim(text::left(st.text(ac_st::pl_new_supplier_country), 8));
    d.payment_type = text::trim(text::left(st.text(ac_st::pl_new_supplier_payment_type), 8));
    d.currency = text::trim(text::left(st.text(ac_st::pl_new_supplier_currency), 8));
    d.tax_code = text::trim(text::left(st.text(ac_st::pl_new_supplier_tax_code), 2));
    d.terms_type = static_cast<int>(st.number(ac_st::pl_new_supplier_terms_type).trunc().to_int64());
    // An unset or unknown terms type is shown as 1; the save does not do this but refuses such a
    // value.
    if (d.terms_type < 1 || d.terms_type > 4) d.terms_type = 1;
    d.credit_period = st.number(ac_st::pl_new_supplier_credit_period).trunc();
    d.credit_limit = st.number(ac_st::pl_new_supplier_credit_limit).trunc();
    const std::string flags = st.text(ac_st::pl_mandatory_inputs);
    // An "M" at a position makes that input mandatory. Positions past the end of a short stored
    // text count as optional.
    for (size_t i = 0; i < d.mandatory.size(); ++i) d.mandatory[i] = i < flags.size() && flags[i] == 'M';
    return d;
}

// Returns the first fault found, or nothing when the defaults can be saved. Empty codes pass, so
// each default may be left out.
std::optional<std::string> pl_supplier_defaults_fault(const Book& book, const PlSupplierDefaults& d) {
    const auto shown = [](const std::string& c) { return text::upper(text::trim(c)); };
    if (!code_known(book, "U", text::trim(d.country))) return "Country code " + shown(d.country) + " not found?  ";
    if (!code_known(book, "Y", text::trim(d.payment_type))) return "Payment type code " + shown(d.payment_type) + " not found?  ";
    if (!code_known(book, "C", text::trim(d.currency))) return "Currency code " + shown(d.currency) + " not found?  ";
    const std::string tax = text::trim(d.tax_code);
    if (!tax.empty()) {
        const auto n = Decimal::try_parse(tax);
        // The tests run from left to right, so the number is used only once it is known to exist
        // and to lie from 0 to 99. Code 5 is looked up as " 5", the form it is stored in.
        if (!n || *n < Decimal(0) || *n > Decimal(99) || !code_known(book, "T", two(n->to_int64())))
            return "Tax code " + tax + " not found?  ";
    }
    if (d.terms_type < 1 || d.terms_type > 4) return std::string("Please select the credit terms.  ");
    if (d.credit_period < Decimal(0) || d.credit_period > Decimal(999))
        return std::string("The credit period must be from 0 to 999 days.  ");
    if (d.credit_limit < Decimal(0)) return std::string("The credit limit can not be less than zero.  ");
    return std::nullopt;
}

frame::Result<bool> pl_supplier_defaults_save(const Book& book, const PlSupplierDefaults& d) {
    using Saved = frame::Result<bool>;
    // Checked again here, so the save does not depend on the caller having asked for the fault
    // first.
    if (auto fault = pl_supplier_defaults_fault(book, d)) return Saved::refused(*fault);
    const Stored st{d.loaded};
    frame::SlotValues wanted;
    // Gathers every field, changed or not; drop_unchanged below removes those that match the
    // baseline.
    auto put = [&](const data::SettingSlot& slot, Value v) { wanted[frame::key_of(slot)] = std::move(v); };
    put(ac_st::pl_new_supplier_country, Value(text::upper(text::trim(d.country))));
    put(ac_st::pl_new_supplier_payment_type, Value(text::upper(text::trim(d.payment_type))));
    put(ac_st::pl_new_supplier_currency, Value(text::upper(text::trim(d.currency))));
    const std::string tax = text::trim(d.tax_code);
    // Whatever follows the code in slot 78 is kept.
    const std::string rest = text::substr(st.text(ac_st::pl_new_supplier_tax_code), 2, 252);
    // An empty code still takes two blanks, so the rest keeps its place: code 5 before a rest of
    // "ABC" gives " 5ABC".
    put(ac_st::pl_new_supplier_tax_code,
        Value((tax.empty() ? std::string("  ") : two(Decimal::val(tax).to_int64())) + text::rtrim(rest)));
    put(ac_st::pl_new_supplier_terms_type, Value(Decimal(d.terms_type)));
    put(ac_st::pl_new_supplier_credit_period, Value(d.credit_period.trunc()));
    put(ac_st::pl_new_supplier_credit_limit, Value(d.credit_limit.trunc()));
    std::string flags = st.text(ac_st::pl_mandatory_inputs);
    // The padding lets a mark be set past the end of a shorter stored text. Characters beyond the
    // known inputs are kept, and trailing blanks go again before writing: a mark at index 2 alone
    // gives "  M".
    flags = text::pad_right(text::rtrim(flags), 9);
    for (size_t i = 0; i < d.mandatory.size(); ++i) flags[i] = d.mandatory[i] ? 'M' : ' ';
    put(ac_st::pl_mandatory_inputs, Value(text::rtrim(flags)));
    nominal::drop_unchanged(d.loaded, wanted);
    if (wanted.empty()) return true;
    try {
        // The loaded values go along as the baseline for the write. A database error becomes a
        // refusal with its reason.
        return frame::write_slot_values(book, d.loaded, wanted);
    } catch (const db::DbError& e) {
        return Saved::refused("The supplier defaults were not saved: " + std::string(e.what()));
    }
}

}  // namespace acc::purchase
