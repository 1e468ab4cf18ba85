// The sales ledger's settings map: what each setting is (a flag, a choice, a number, an
// account ...), where it is kept, and what OK writes when it is missing or wrong.
#include "sales/sl_settings.h"

#include <algorithm>
#include <map>
#include <variant>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "data/tables_nl.h"
#include "nominal/nl_accounts.h"
#include "nominal/nl_proc.h"
#include "nominal/nl_records.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace ac_st = data::ac_st;
using Text = std::string SlSettings::*;
using Pick = Choice SlSettings::*;
using Number = Decimal SlSettings::*;

// A Y/N flag: the character at `pos` (1-based) of a slot's st_str, and what OK puts there
// when it is neither.
struct Flag {
    Text field;
    data::TextSlot slot;
    int pos;
    char fix;
};
const Flag flags[] = {
    {&SlSettings::names_upper_case, ac_st::sl_names_upper_case, 1, 'N'},
    {&SlSettings::wide_form, ac_st::sl_wide_invoice_form, 1, 'N'},
    {&SlSettings::close_after_posting, ac_st::sl_close_after_posting, 1, 'Y'},
    {&SlSettings::minimum_postings, ac_st::sl_minimum_postings, 1, 'Y'},
    {&SlSettings::duplicate_check, ac_st::sl_duplicate_lines_check, 1, 'Y'},
    {&SlSettings::zero_total_posting, ac_st::sl_zero_total_posting, 1, 'N'},
    {&SlSettings::edit_invoices, ac_st::sl_edit_flags, 1, 'Y'},
    {&SlSettings::edit_proformas, ac_st::sl_edit_flags, 2, 'Y'},
    {&SlSettings::edit_advice_notes, ac_st::sl_edit_flags, 3, 'Y'},
    {&SlSettings::edit_estimates, ac_st::sl_edit_flags, 4, 'Y'},
    {&SlSettings::today_date, ac_st::sl_today_date, 1, 'Y'},
    {&SlSettings::costs_editable, ac_st::sl_costs_editable, 1, 'N'},
    {&SlSettings::below_cost_warning, ac_st::sl_below_cost_warning, 1, 'N'},
    {&SlSettings::back_dating, ac_st::sl_back_dating, 1, 'Y'},
    {&SlSettings::print_cis, ac_st::sl_print_cis, 1, 'Y'},
    {&SlSettings::batch_confirm, ac_st::sl_batch_confirm, 1, 'N'},
    {&SlSettings::zero_cost_warning, ac_st::sl_zero_cost_warning, 1, 'N'},
    {&SlSettings::no_cost_warning, ac_st::sl_no_cost_warning, 1, 'N'},
};

// A drop-down choice kept as its item's position in st_num; OK puts `none` when no item is
// chosen and `invalid` when the input is marked (the latter wins).
struct PickDef {
    Pick field;
    data::NumberSlot slot;
    int items;
    int none, invalid;
};
const PickDef picks[] = {
    {&SlSettings::payment_button, ac_st::sl_payment_button, 2, 1, 1},
    {&SlSettings::first_field, ac_st::sl_first_field, 2, 2, 2},
    {&SlSettings::allocation_date, ac_st::sl_allocation_date, 2, 1, 1},
    {&SlSettings::markup_cost_method, ac_st::sl_markup_cost_method, 5, 1, 4},
    {&SlSettings::discount_rounding, ac_st::sl_discount_rounding, 5, 1, 1},
    {&SlSettings::concerned_action, ac_st::sl_concerned_action, 4, 1, 2},
    {&SlSettings::stopped_action, ac_st::sl_stopped_action, 4, 1, 2},
    {&SlSettings::no_description_action, ac_st::sl_no_description_action, 9, 1, 1},
    {&SlSettings::ecsl_period, ac_st::sl_ecsl_period, 2, 1, 1},
    {&SlSettings::email_subject, ac_st::sl_email_subject, 4, 1, 1},
    {&SlSettings::description_assist, ac_st::sl_description_assist, 3, 1, 1},
    {&SlSettings::after_invoice, ac_st::sl_after_invoice, 3, 1, 1},
    {&SlSettings::receipt_layout, ac_st::sl_receipt_layout, 3, 1, 1},
    {&SlSettings::esd_method, ac_st::sl_esd_method, 3, 1, 1},
    {&SlSettings::esd_posting, ac_st::sl_esd_posting, 2, 1, 1},
};

// A number typed in a range; OK puts `fix` when it is outside.
struct Range {
    Number field;
    data::NumberSlot slot;
    const char *low, *high, *fix;
};
const Range ranges[] = {
    {&SlSettings::statement_age, ac_st::sl_statement_age, "0", "9999", "30"},
    {&SlSettings::account_months, ac_st::sl_account_months, "1", "999", "24"},
    {&SlSettings::cis_rate, ac_st::sl_cis_rate, "0", "99.99", "0"},
};

// A document counter and the word for its documents.
struct Counter {
    Number field;
    data::NumberSlot slot;
    const char* what;
};
const Counter counters[] = {
    {&SlSettings::next_invoice, data::counter::sl_invoice, "invoice"},
    {&SlSettings::next_credit_note, data::counter::sl_credit_note, "credit note"},
    {&SlSettings::next_advice_note, data::counter::sl_advice_note, "sales advice note"},
    {&SlSettings::next_proforma, data::counter::sl_proforma, "proforma invoice"},
    {&SlSettings::next_estimate, data::counter::sl_estimate, "estimate"},
};

// Plain texts kept as typed (trimmed where the window shows them trimmed).
struct Plain {
    Text field;
    data::TextSlot slot;
    int width;
};
const Plain plains[] = {
    {&SlSettings::default_department, ac_st::sl_default_department, 8},
    {&SlSettings::account_code_format, ac_st::sl_account_code_format, 8},
    {&SlSettings::quantity_format, ac_st::sl_quantity_format, 15},
    {&SlSettings::price_format, ac_st::sl_price_format, 15},
    {&SlSettings::payment_type, ac_st::sl_payment_type, 8},
    {&SlSettings::images_folder, ac_st::sl_images_folder, 100},
    {&SlSettings::advice_line_text, ac_st::sl_advice_line_text, 25},
};

bool yes_no(const std::string& v) { return v == "Y" || v == "N"; }
std::string at(std::string_view s, int pos) { return text::substr(s, pos - 1, 1); }
// A text as stored, without a copy (empty for a value that is not text).
std::string_view view(const Value& v) { return v.kind() == Value::Kind::Text ? std::string_view(v.text()) : std::string_view(); }
bool gb_taxed(const frame::CompanyContext& co) { return text::trim(co.app_iso3166_3) == "GBR" && co.app_istax; }

std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

// Fields written by the save other than those of the tables above.
const data::SettingSlot others[] = {
    ac_st::sl_advice_lines, ac_st::sl_esd_tax_code, ac_st::sl_esd_invoice_text, ac_st::sl_reverse_charge_text,
    ac_st::sl_list_dates, ac_st::sl_batch_invoice_carry, ac_st::sl_batch_payment_carry, ac_st::sl_ecsl_user,
    ac_st::sl_ecsl_live, ac_st::sl_ecsl_password, ac_st::sl_ecsl_branch_postcode};

// Every field the save may write.
// Every field the window reads, in key order, as the values are kept.
const std::vector<data::SettingSlot>& all_fields() {
    static const std::vector<data::SettingSlot> fields = [] {
    std::vector<data::SettingSlot> f;
    for (const SlAccountRow& a : sl_account_rows()) f.push_back(a.slot);
    for (const Flag& x : flags) f.push_back(x.slot);
    for (const PickDef& p : picks) f.push_back(p.slot);
    for (const Range& r : ranges) f.push_back(r.slot);
    for (const Counter& c : counters) f.push_back(c.slot);
    for (const Plain& p : plains) f.push_back(p.slot);
    for (const data::SettingSlot& o : others) f.push_back(o);
    std::stable_sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return frame::key_of(a) < frame::key_of(b); });
    return f;
    }();
    return fields;
}

// A refusal found inside the save's transaction.
struct Refusal {
    std::string message;
};

}  // namespace

const std::vector<SlAccountRow>& sl_account_rows() {
    static const std::vector<SlAccountRow> rows = {
        {&SlSettings::adjustment_account, "Account for Adjustments", ac_st::sl_adjustment_account, true},
        {&SlSettings::debit_note_account, "Account for Debit Notes Received", ac_st::sl_debit_note_account, false},
        {&SlSettings::write_off_account, "Account for Bad Debt Write Offs", ac_st::sl_write_off_account, false},
        {&SlSettings::debtors_control, "Account for Debtors Control", ac_st::sl_debtors_control, false},
        {&SlSettings::internal_control, "Account for Internal Sales Control", ac_st::sl_internal_control, false},
        {&SlSettings::esd_account, "Account for Early Settlement Discount", ac_st::sl_esd_account, false},
        {&SlSettings::opening_balances, "Account for Opening Balances", ac_st::sl_opening_balances, true},
        {&SlSettings::discount_account, "Account for Whole Invoice Discounts", ac_st::sl_discount_account, true},
        {&SlSettings::cis_account, "Account for CIS Deductions", ac_st::sl_cis_account, true},
    };
    return rows;
}

std::string sl_cis_account_code(const Book& book) {
    frame::TableVisit ac(book, "nl_ac");
    ac->set_order(data::nl_ac::by_number);
    int candidate = 1600;
    // A code that merely begins with the digits takes them too (the search is by prefix).
    while (ac->seek(std::to_string(candidate))) ++candidate;
    return std::to_string(candidate);
}

namespace {
// The internal numbers of the nine accounts in row order (8 blanks for an empty one), or
// the fault of the first that cannot be saved.
std::variant<std::vector<std::string>, SlFault> account_numbers(const Book& book, const SlSettings& s) {
    const auto& rows = sl_account_rows();
    std::optional<nominal::SettingAccounts> accounts;
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string code = text::trim(s.*rows[i].field);
        if (rows[i].field == &SlSettings::cis_account && s.create_cis_account) {
            out.emplace_back(8, ' ');  // made by the save
            continue;
        }
        if (code.empty() && !rows[i].may_be_empty) return SlFault{i, std::string(rows[i].caption) + ": Required!  "};
        // An account shown as loaded keeps its number: the field stays as it is.
        if (i < s.loaded_accounts.size() && !code.empty() && code == s.loaded_accounts[i]) {
            auto was = s.loaded.find(frame::key_of(rows[i].slot));
            if (was != s.loaded.end()) {
                out.push_back(text::left(view(was->second), 8));
                continue;
            }
        }
        if (!accounts) accounts.emplace(book);
        auto n = accounts->internal(code);
        if (!n) return SlFault{i, std::string(rows[i].caption) + ": " + code + " [not found?]  "};
        out.push_back(*n);
    }
    return out;
}
}  // namespace

std::optional<SlFault> sl_settings_fault(const Book& book, const SlSettings& s) {
    auto r = account_numbers(book, s);
    if (auto* f = std::get_if<SlFault>(&r)) return *f;
    return std::nullopt;
}

namespace {
// The fields as one reading found them, read as the settings reader reads a slot.
struct Stored {
    const frame::SlotValues& v;
    const Value& at(const data::SettingSlot& slot) const {
        static const Value none;
        auto it = v.find(frame::key_of(slot));
        return it == v.end() ? none : it->second;
    }
};
std::string_view read(const Stored& st, data::TextSlot slot) { return view(st.at(slot)); }
std::string_view read(const Stored& st, data::MemoSlot slot) { return view(st.at(slot)); }
Decimal read(const Stored& st, data::NumberSlot slot) { return amount_of(st.at(slot)); }
}  // namespace

SlSettings sl_settings_load(const Book& book) {
    SlSettings s;
    // Every setting is taken from this one reading, so that what the window shows is what
    // the save compares against (counters move on meanwhile).
    s.loaded = frame::read_slot_values(book, all_fields());
    const Stored st{s.loaded};
    nominal::SettingAccounts accounts(book);
    std::vector<std::string> stored_accounts;
    stored_accounts.reserve(sl_account_rows().size());
    s.loaded_accounts.reserve(sl_account_rows().size());
    for (const SlAccountRow& a : sl_account_rows()) stored_accounts.push_back(text::left(read(st, a.slot), 8));
    accounts.prefetch(stored_accounts);
    for (const SlAccountRow& a : sl_account_rows()) {
        s.*a.field = accounts.visible(text::left(read(st, a.slot), 8));
        s.loaded_accounts.push_back(s.*a.field);
    }
    for (const Flag& f : flags) s.*f.field = at(read(st, f.slot), f.pos);
    for (const PickDef& p : picks) (s.*p.field).item = static_cast<int>(read(st, p.slot).to_int64());
    s.after_invoice.item += 1;
    for (const Range& r : ranges) s.*r.field = read(st, r.slot);
    for (const Counter& c : counters) s.*c.field = read(st, c.slot);
    for (const Plain& p : plains) s.*p.field = text::trim(text::left(read(st, p.slot), p.width));
    s.default_department = text::left(read(st, ac_st::sl_default_department), 8);
    s.payment_type = text::left(read(st, ac_st::sl_payment_type), 8);
    s.advice_lines = read(st, ac_st::sl_advice_lines) == Decimal(1) ? "Y" : "N";
    s.ecsl_test = read(st, ac_st::sl_ecsl_live) == Decimal(1) ? "N" : "Y";
    s.ecsl_user_sealed = text::trim(read(st, ac_st::sl_ecsl_user));
    s.ecsl_password_sealed = text::trim(read(st, ac_st::sl_ecsl_password));
    const std::string_view branch = read(st, ac_st::sl_ecsl_branch_postcode);
    s.ecsl_branch = text::trim(text::substr(branch, 0, 3));
    s.ecsl_postcode = text::trim(text::substr(branch, 3, 8));
    s.esd_tax_code = text::trim(text::left(read(st, ac_st::sl_esd_tax_code), 2));
    s.esd_invoice_text = text::trim(read(st, ac_st::sl_esd_invoice_text));
    s.reverse_charge_text = read(st, ac_st::sl_reverse_charge_text);
    const std::string_view lists = read(st, ac_st::sl_list_dates);
    for (int k = 0; k < 20; ++k) s.list_dates[k].item = static_cast<int>(Decimal::val(text::substr(lists, 2 * k, 2)).to_int64());
    const std::string_view invoice_carry = read(st, ac_st::sl_batch_invoice_carry),
                           payment_carry = read(st, ac_st::sl_batch_payment_carry);
    s.batch_invoice_carry = text::left(invoice_carry, 5);
    s.batch_payment_carry = text::left(payment_carry, 4);
    return s;
}

namespace {
// A flag's character as loaded, blank as empty; none when the settings were not loaded.
std::optional<std::string> loaded_flag(const SlSettings& s, const data::SettingSlot& slot, int pos) {
    auto it = s.loaded.find(frame::key_of(slot));
    if (it == s.loaded.end()) return std::nullopt;
    return text::trim(text::substr(view(it->second), pos - 1, 1));
}
// Whether OK corrects a flag that is neither "Y" nor "N": marked, or changed since loading.
bool to_correct(const SlSettings& s, std::string SlSettings::*field, int pos, const std::string& value,
                const data::SettingSlot& slot, int slot_pos) {
    for (const auto& m : s.marked_flags)
        if (m.first == field && m.second == pos) return true;
    return loaded_flag(s, slot, slot_pos) != value;
}
}  // namespace

void sl_settings_correct(SlSettings& s, const frame::CompanyContext& co) {
    for (const Flag& f : flags) {
        const std::string v = text::trim(s.*f.field);
        if (!yes_no(v) && to_correct(s, f.field, 0, v, f.slot, f.pos)) s.*f.field = std::string(1, f.fix);
    }
    for (const PickDef& p : picks) {
        Choice& c = s.*p.field;
        if (c.marked) c.item = p.invalid;
        else if (c.item < 1 || c.item > p.items) c.item = p.none;
        c.marked = false;
    }
    for (const Range& r : ranges) {
        Decimal& v = s.*r.field;
        if (v < Decimal::parse(r.low) || v > Decimal::parse(r.high)) v = Decimal::parse(r.fix);
    }
    s.cis_rate = s.cis_rate.round(2);
    if (!yes_no(s.advice_lines)) s.advice_lines = "Y";
    if (!yes_no(s.ecsl_test)) s.ecsl_test = "Y";
    auto carry = [&s](std::string SlSettings::*field, const data::SettingSlot& slot, int n) {
        std::string out;
        for (int k = 1; k <= n; ++k) {
            std::string f = text::trim(text::substr(s.*field, k - 1, 1));
            if (!yes_no(f) && to_correct(s, field, k, f, slot, k)) f = "N";
            out += f.empty() ? " " : f;
        }
        s.*field = out;
    };
    carry(&SlSettings::batch_invoice_carry, ac_st::sl_batch_invoice_carry, 5);
    carry(&SlSettings::batch_payment_carry, ac_st::sl_batch_payment_carry, 4);
    for (int k = 0; k < 20; ++k) {
        Choice& c = s.list_dates[k];
        const bool from = k % 2 == 0;
        if (c.marked || c.item < 1 || c.item > (from ? 18 : 11)) c.item = from ? 11 : 1;
        c.marked = false;
    }
    // Formats: account codes of "A" and "9", quantities to 2 places, prices to 4.
    if (!nominal::format_chars_ok(s.account_code_format, "A9", -1) || s.account_code_format.size() > 8) s.account_code_format.clear();
    if (!nominal::format_chars_ok(s.quantity_format, "9.", 2)) s.quantity_format.clear();
    if (!nominal::format_chars_ok(s.price_format, "9.", 4)) s.price_format.clear();
    if (!s.esd_tax_code.empty() && !Decimal::try_parse(s.esd_tax_code)) s.esd_tax_code.clear();
    if (co.app_notax) {
        s.esd_tax_code.clear();
        s.esd_method.item = 2;
        s.esd_posting.item = 2;
    }
}

frame::Result<bool> sl_settings_save(const Book& book, SlSettings s) {
    using Saved = frame::Result<bool>;
    const frame::CompanyContext& co = book.company();
    sl_settings_correct(s, co);
    auto numbers = account_numbers(book, s);
    if (auto* fault = std::get_if<SlFault>(&numbers)) return Saved::refused(fault->message);
    frame::SlotValues wanted;
    wanted.reserve(s.loaded.size());
    auto put = [&](const data::SettingSlot& slot, Value v) { wanted[frame::key_of(slot)] = std::move(v); };
    for (size_t i = 0; i < sl_account_rows().size(); ++i)
        put(sl_account_rows()[i].slot, Value(std::get<std::vector<std::string>>(numbers)[i]));
    std::map<int, std::string> flag_text;  // slots whose st_str is made of flags
    for (const Flag& f : flags) {
        std::string& t = flag_text[f.slot.number];
        if (static_cast<int>(t.size()) < f.pos) t.resize(f.pos, ' ');
        const std::string v = text::trim(s.*f.field);
        t[f.pos - 1] = v.empty() ? ' ' : v[0];
    }
    for (const auto& [slot, t] : flag_text) put(data::TextSlot(slot), Value(t));
    for (const PickDef& p : picks)
        put(p.slot, Value(Decimal((s.*p.field).item - (p.field == &SlSettings::after_invoice ? 1 : 0))));
    for (const Range& r : ranges) put(r.slot, Value(s.*r.field));
    for (const Plain& p : plains) put(p.slot, Value(text::left(s.*p.field, p.width)));
    put(ac_st::sl_advice_lines, Value(Decimal(s.advice_lines == "Y" ? 1 : 0)));
    put(ac_st::sl_esd_tax_code, Value(s.esd_tax_code.empty() ? std::string("  ") : two(static_cast<int>(Decimal::val(s.esd_tax_code).to_int64()))));
    put(ac_st::sl_esd_invoice_text, Value(s.esd_invoice_text));
    put(ac_st::sl_reverse_charge_text, Value(s.reverse_charge_text));
    std::string lists;
    for (const Choice& c : s.list_dates) lists += two(c.item);
    put(ac_st::sl_list_dates, Value(lists));
    put(ac_st::sl_batch_invoice_carry, Value(s.batch_invoice_carry));
    put(ac_st::sl_batch_payment_carry, Value(s.batch_payment_carry));
    if (gb_taxed(co)) {
        auto sealed = [&](const std::optional<std::string>& typed, const std::string& stored) -> std::optional<std::string> {
            if (!typed) return stored;
            return nominal::seal_setting(book, *typed);
        };
        auto user = sealed(s.ecsl_user_typed, s.ecsl_user_sealed);
        auto password = sealed(s.ecsl_password_typed, s.ecsl_password_sealed);
        if (!user || !password)
            return Saved::refused("The EC Sales List gateway login can not be kept: this company's data key does not "
                                  "open on this installation.  Nothing was saved.  ");
        put(ac_st::sl_ecsl_user, Value(*user));
        put(ac_st::sl_ecsl_live, Value(Decimal(s.ecsl_test == "N" ? 1 : 0)));
        put(ac_st::sl_ecsl_password, Value(*password));
        put(ac_st::sl_ecsl_branch_postcode,
            Value(text::pad_right(text::left(s.ecsl_branch, 3), 3) + text::upper(text::left(s.ecsl_postcode, 8))));
    } else {
        // Only a GB company registered for sales tax keeps these; elsewhere they stay as they are.
        wanted.erase(frame::key_of(ac_st::sl_ecsl_period));
    }

    // Only what changed is written; a field whose value stays is neither locked nor checked.
    nominal::drop_unchanged(s.loaded, wanted);
    // Counters move on while the window is open: a changed one is checked against what it
    // holds at the write, not against what was loaded.
    std::vector<const Counter*> raised;
    for (const Counter& c : counters) {
        const auto k = frame::key_of(c.slot);
        auto was = s.loaded.find(k);
        if (was != s.loaded.end() && amount_of(was->second) == s.*c.field) continue;
        wanted[k] = Value(s.*c.field);
        raised.push_back(&c);
    }
    const auto cis_key = frame::key_of(ac_st::sl_cis_account);
    if (s.create_cis_account) wanted[cis_key] = Value(std::string(8, ' '));
    if (wanted.empty()) return true;
    // Slots a company has not had yet (read as nothing at all) are added first.
    const int last = wanted.rbegin()->first.first;
    const auto seen = s.loaded.find(wanted.rbegin()->first);
    const bool may_be_missing = seen == s.loaded.end() || seen->second.is_null();
    // The rest of what was loaded is what the written fields are checked against at the
    // write (this copy of the settings is the save's own).
    for (const Counter& c : counters) s.loaded.erase(frame::key_of(c.slot));

    try {
        if (may_be_missing) {
            frame::TableVisit st(book, "ac_st");
            if (!st->go(last)) {
                db::Transaction t(st->database());
                frame::make_setting_slots(*st, last);
                t.commit();
            }
        }
        return frame::write_slot_values(book, s.loaded, std::move(wanted), [&](frame::SlotValues& w) {
            frame::TableVisit st(book, "ac_st");
            for (const Counter* c : raised) {
                const Decimal now = st->go(c->slot) ? st->number("st_num") : Decimal(0);
                if (s.*c->field < now)
                    throw Refusal{std::string("The next ") + c->what + " number can not be set below " + now.to_string(0) +
                                  ": the numbers before it have already been used.  "};
            }
            if (s.create_cis_account) {
                nominal::AccountDetails d;
                d.accno = sl_cis_account_code(book);
                d.type = nominal::asset;
                d.rcode = "ASSETS";
                d.desc = "CIS deduction control";
                d.cash = "N";
                d.direct = 1;
                d.curr = co.app_currency;
                auto made = nominal::save_account(book, "", d);
                if (!made) throw Refusal{made.reason()};
                w[cis_key] = Value(made.value().ncode);
            }
        });
    } catch (const Refusal& r) {
        return Saved::refused(r.message);
    } catch (const db::DbError& e) {
        return Saved::refused("The sales ledger settings were not saved: " + std::string(e.what()));
    }
}

}  // namespace acc::sales
