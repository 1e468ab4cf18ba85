// The sales ledger's settings map: what each setting is (a flag, a choice, a number, an
// account ...), where it is kept, and what OK writes when it is missing or wrong.
#include "sales/sl_settings.h"

#include <map>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace ST = data::ac_st;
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
    {&SlSettings::names_upper_case, ST::sl_names_upper_case, 1, 'N'},
    {&SlSettings::wide_form, ST::sl_wide_invoice_form, 1, 'N'},
    {&SlSettings::close_after_posting, ST::sl_close_after_posting, 1, 'Y'},
    {&SlSettings::minimum_postings, ST::sl_minimum_postings, 1, 'Y'},
    {&SlSettings::duplicate_check, ST::sl_duplicate_lines_check, 1, 'Y'},
    {&SlSettings::zero_total_posting, ST::sl_zero_total_posting, 1, 'N'},
    {&SlSettings::edit_invoices, ST::sl_edit_flags, 1, 'Y'},
    {&SlSettings::edit_proformas, ST::sl_edit_flags, 2, 'Y'},
    {&SlSettings::edit_advice_notes, ST::sl_edit_flags, 3, 'Y'},
    {&SlSettings::edit_estimates, ST::sl_edit_flags, 4, 'Y'},
    {&SlSettings::today_date, ST::sl_today_date, 1, 'Y'},
    {&SlSettings::costs_editable, ST::sl_costs_editable, 1, 'N'},
    {&SlSettings::below_cost_warning, ST::sl_below_cost_warning, 1, 'N'},
    {&SlSettings::back_dating, ST::sl_back_dating, 1, 'Y'},
    {&SlSettings::print_cis, ST::sl_print_cis, 1, 'Y'},
    {&SlSettings::batch_confirm, ST::sl_batch_confirm, 1, 'N'},
    {&SlSettings::zero_cost_warning, ST::sl_zero_cost_warning, 1, 'N'},
    {&SlSettings::no_cost_warning, ST::sl_no_cost_warning, 1, 'N'},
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
    {&SlSettings::payment_button, ST::sl_payment_button, 2, 1, 1},
    {&SlSettings::first_field, ST::sl_first_field, 2, 2, 2},
    {&SlSettings::allocation_date, ST::sl_allocation_date, 2, 1, 1},
    {&SlSettings::markup_cost_method, ST::sl_markup_cost_method, 5, 1, 4},
    {&SlSettings::discount_rounding, ST::sl_discount_rounding, 5, 1, 1},
    {&SlSettings::concerned_action, ST::sl_concerned_action, 4, 1, 2},
    {&SlSettings::stopped_action, ST::sl_stopped_action, 4, 1, 2},
    {&SlSettings::no_description_action, ST::sl_no_description_action, 9, 1, 1},
    {&SlSettings::ecsl_period, ST::sl_ecsl_period, 2, 1, 1},
    {&SlSettings::email_subject, ST::sl_email_subject, 4, 1, 1},
    {&SlSettings::description_assist, ST::sl_description_assist, 3, 1, 1},
    {&SlSettings::after_invoice, ST::sl_after_invoice, 3, 1, 1},
    {&SlSettings::receipt_layout, ST::sl_receipt_layout, 3, 1, 1},
    {&SlSettings::esd_method, ST::sl_esd_method, 3, 1, 1},
    {&SlSettings::esd_posting, ST::sl_esd_posting, 2, 1, 1},
};

struct Account {
    Text field;
    data::TextSlot slot;
};
const Account accounts[] = {
    {&SlSettings::adjustment_account, ST::sl_adjustment_account},
    {&SlSettings::debit_note_account, ST::sl_debit_note_account},
    {&SlSettings::write_off_account, ST::sl_write_off_account},
    {&SlSettings::debtors_control, ST::sl_debtors_control},
    {&SlSettings::esd_account, ST::sl_esd_account},
    {&SlSettings::opening_balances, ST::sl_opening_balances},
    {&SlSettings::internal_control, ST::sl_internal_control},
    {&SlSettings::discount_account, ST::sl_discount_account},
    {&SlSettings::cis_account, ST::sl_cis_account},
};

// A number typed in a range; OK puts `fix` when it is outside.
struct Range {
    Number field;
    data::NumberSlot slot;
    const char *low, *high, *fix;
};
const Range ranges[] = {
    {&SlSettings::statement_age, ST::sl_statement_age, "0", "9999", "30"},
    {&SlSettings::account_months, ST::sl_account_months, "1", "999", "24"},
    {&SlSettings::cis_rate, ST::sl_cis_rate, "0", "99.99", "0"},
};

struct Counter {
    Number field;
    data::NumberSlot slot;
};
const Counter counters[] = {
    {&SlSettings::next_invoice, data::counter::sl_invoice},
    {&SlSettings::next_credit_note, data::counter::sl_credit_note},
    {&SlSettings::next_advice_note, data::counter::sl_advice_note},
    {&SlSettings::next_proforma, data::counter::sl_proforma},
    {&SlSettings::next_estimate, data::counter::sl_estimate},
};

// Plain texts kept as typed (trimmed where the window shows them trimmed).
struct Plain {
    Text field;
    data::TextSlot slot;
    int width;
};
const Plain plains[] = {
    {&SlSettings::default_department, ST::sl_default_department, 8},
    {&SlSettings::account_code_format, ST::sl_account_code_format, 8},
    {&SlSettings::quantity_format, ST::sl_quantity_format, 15},
    {&SlSettings::price_format, ST::sl_price_format, 15},
    {&SlSettings::payment_type, ST::sl_payment_type, 8},
    {&SlSettings::images_folder, ST::sl_images_folder, 100},
    {&SlSettings::advice_line_text, ST::sl_advice_line_text, 25},
};

bool yes_no(const std::string& v) { return v == "Y" || v == "N"; }
std::string at(const std::string& s, int pos) { return text::substr(s, pos - 1, 1); }
bool gb_taxed(const frame::CompanyContext& co) { return text::trim(co.app_iso3166_3) == "GBR" && co.app_istax; }

// Only the characters of `allowed`; a number format at most `decimals` places after its point.
bool format_ok(const std::string& f, std::string_view allowed, int decimals) {
    for (char ch : f)
        if (allowed.find(ch) == std::string_view::npos) return false;
    if (decimals < 0) return true;
    const size_t point = f.find('.');
    return point == std::string::npos ||
           (f.find('.', point + 1) == std::string::npos && static_cast<int>(f.size() - point - 1) <= decimals);
}

std::string two(int n) { return text::pad_left(std::to_string(n), 2); }

}  // namespace

SlSettings sl_settings_load(const Book& book) {
    SlSettings s;
    frame::Borrowed tables(book);
    db::Cursor& st = tables.open("ac_st");
    for (const Account& a : accounts)
        s.*a.field = text::trim(nominal::get_nl_accno(book, text::left(frame::read_setting(st, a.slot), 8)));
    for (const Flag& f : flags) s.*f.field = at(frame::read_setting(st, f.slot), f.pos);
    for (const PickDef& p : picks) (s.*p.field).item = static_cast<int>(frame::read_setting(st, p.slot).to_int64());
    s.after_invoice.item += 1;
    for (const Range& r : ranges) s.*r.field = frame::read_setting(st, r.slot);
    for (const Counter& c : counters) s.*c.field = frame::read_setting(st, c.slot);
    for (const Plain& p : plains) s.*p.field = text::trim(text::left(frame::read_setting(st, p.slot), p.width));
    s.default_department = text::left(frame::read_setting(st, ST::sl_default_department), 8);
    s.payment_type = text::left(frame::read_setting(st, ST::sl_payment_type), 8);
    s.advice_lines = frame::read_setting(st, ST::sl_advice_lines) == Decimal(1) ? "Y" : "N";
    s.ecsl_test = frame::read_setting(st, ST::sl_ecsl_live) == Decimal(1) ? "N" : "Y";
    s.ecsl_user_sealed = text::trim(frame::read_setting(st, ST::sl_ecsl_user));
    s.ecsl_password_sealed = text::trim(frame::read_setting(st, ST::sl_ecsl_password));
    const std::string branch = frame::read_setting(st, ST::sl_ecsl_branch_postcode);
    s.ecsl_branch = text::trim(text::substr(branch, 0, 3));
    s.ecsl_postcode = text::trim(text::substr(branch, 3, 8));
    s.esd_tax_code = text::trim(text::left(frame::read_setting(st, ST::sl_esd_tax_code), 2));
    s.esd_invoice_text = text::trim(frame::read_setting(st, ST::sl_esd_invoice_text));
    s.reverse_charge_text = frame::read_setting(st, ST::sl_reverse_charge_text);
    const std::string lists = frame::read_setting(st, ST::sl_list_dates);
    for (int k = 0; k < 20; ++k) s.list_dates[k].item = static_cast<int>(Decimal::val(text::substr(lists, 2 * k, 2)).to_int64());
    const std::string invoice_carry = frame::read_setting(st, ST::sl_batch_invoice_carry),
                      payment_carry = frame::read_setting(st, ST::sl_batch_payment_carry);
    s.batch_invoice_carry = text::left(invoice_carry, 5);
    s.batch_payment_carry = text::left(payment_carry, 4);
    return s;
}

void sl_settings_correct(SlSettings& s, const frame::CompanyContext& co) {
    for (const Flag& f : flags)
        if (!yes_no(s.*f.field)) s.*f.field = std::string(1, f.fix);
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
    auto carry = [](std::string& flags_text, size_t n) {
        std::string out;
        for (size_t k = 0; k < n; ++k) {
            const std::string f = text::substr(flags_text, k, 1);
            out += yes_no(f) ? f : "N";
        }
        flags_text = out;
    };
    carry(s.batch_invoice_carry, 5);
    carry(s.batch_payment_carry, 4);
    for (int k = 0; k < 20; ++k) {
        Choice& c = s.list_dates[k];
        const bool from = k % 2 == 0;
        if (c.marked || c.item < 1 || c.item > (from ? 18 : 11)) c.item = from ? 11 : 1;
        c.marked = false;
    }
    // Formats: account codes of "A" and "9", quantities to 2 places, prices to 4.
    if (!format_ok(s.account_code_format, "A9", -1) || s.account_code_format.size() > 8) s.account_code_format.clear();
    if (!format_ok(s.quantity_format, "9.", 2)) s.quantity_format.clear();
    if (!format_ok(s.price_format, "9.", 4)) s.price_format.clear();
    if (!s.esd_tax_code.empty() && !Decimal::try_parse(s.esd_tax_code)) s.esd_tax_code.clear();
    if (co.app_notax) {
        s.esd_tax_code.clear();
        s.esd_method.item = 2;
        s.esd_posting.item = 2;
    }
}

frame::Result<bool> sl_settings_save(const Book& book, SlSettings s) {
    const frame::CompanyContext& co = book.company();
    sl_settings_correct(s, co);
    // Every field written, by slot, then written in ascending slot order.
    std::map<int, std::vector<std::pair<std::string, Value>>> writes;
    auto put = [&](const data::SettingSlot& slot, Value v) {
        writes[slot.number].emplace_back(std::string(slot.field_name()), std::move(v));
    };
    for (const Account& a : accounts) put(a.slot, Value(nominal::get_nl_ncode(book, s.*a.field)));
    std::map<int, std::string> flag_text;  // slots whose st_str is made of flags
    for (const Flag& f : flags) {
        std::string& t = flag_text[f.slot.number];
        if (static_cast<int>(t.size()) < f.pos) t.resize(f.pos, ' ');
        t[f.pos - 1] = (s.*f.field)[0];
    }
    for (const auto& [slot, t] : flag_text) put(data::TextSlot(slot), Value(t));
    for (const PickDef& p : picks)
        put(p.slot, Value(Decimal((s.*p.field).item - (p.field == &SlSettings::after_invoice ? 1 : 0))));
    for (const Range& r : ranges) put(r.slot, Value(s.*r.field));
    for (const Counter& c : counters) put(c.slot, Value(s.*c.field));
    for (const Plain& p : plains) put(p.slot, Value(text::left(s.*p.field, p.width)));
    put(ST::sl_advice_lines, Value(Decimal(s.advice_lines == "Y" ? 1 : 0)));
    put(ST::sl_esd_tax_code, Value(s.esd_tax_code.empty() ? std::string("  ") : two(static_cast<int>(Decimal::val(s.esd_tax_code).to_int64()))));
    put(ST::sl_esd_invoice_text, Value(s.esd_invoice_text));
    put(ST::sl_reverse_charge_text, Value(s.reverse_charge_text));
    std::string lists;
    for (const Choice& c : s.list_dates) lists += two(c.item);
    put(ST::sl_list_dates, Value(lists));
    put(ST::sl_batch_invoice_carry, Value(s.batch_invoice_carry));
    put(ST::sl_batch_payment_carry, Value(s.batch_payment_carry));
    if (gb_taxed(co)) {
        put(ST::sl_ecsl_user, Value(s.ecsl_user_sealed));
        put(ST::sl_ecsl_live, Value(Decimal(s.ecsl_test == "N" ? 1 : 0)));
        put(ST::sl_ecsl_password, Value(s.ecsl_password_sealed));
        put(ST::sl_ecsl_branch_postcode,
            Value(text::pad_right(text::left(s.ecsl_branch, 3), 3) + text::upper(text::left(s.ecsl_postcode, 8))));
    } else {
        // Only a GB company registered for sales tax keeps these; elsewhere they stay as they are.
        writes.erase(ST::sl_ecsl_period.number);
    }

    frame::Borrowed tables(book);
    db::Cursor& st = tables.open("ac_st");
    try {
        db::Transaction t(st.database());
        for (auto& [slot, fields] : writes) {
            while (!st.go(slot)) st.append_blank();
            std::vector<db::Assignment> v;
            for (auto& [field, value] : fields) v.emplace_back(field, value);
            st.replace(v);
        }
        t.commit();
    } catch (const db::DbError& e) {
        return frame::Result<bool>::refused("The sales ledger settings were not saved: " + std::string(e.what()));
    }
    return true;
}

}  // namespace acc::sales
