#include "sales/reports/customer_details.h"

#include "data/tables_ac_fm.h"
#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/employees.h"
#include "frame/procs/soft_locks.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

const Value& blank_value() {
    static const Value v{std::string()};
    return v;
}

constexpr std::string_view ac_fields[] = {
    "ac_acode", "ac_accno", "ac_name",    "ac_addr1",  "ac_addr2",  "ac_addr3",  "ac_addr4",  "ac_addr5", "ac_pcode",
    "ac_country", "ac_tel1", "ac_tel2",   "ac_fax1",   "ac_fax2",   "ac_email",  "ac_web",    "ac_status", "ac_termst",
    "ac_terms", "ac_credit", "ac_cauth",  "ac_ldate",  "ac_curr",   "ac_srep",   "ac_disc",   "ac_eper",  "ac_edays",
    "ac_taxxmpt", "ac_taxref", "ac_comref", "ac_cis",  "ac_stmnt",  "ac_bus1",   "ac_bus2",   "ac_bus3",  "ac_bus4",
    "ac_bus5", "ac_balance", "ac_balvat", "ac_notes",  "ac_cdate",  "ac_cwho",   "ac_udate",  "ac_uwho"};
constexpr std::string_view da_fields[] = {"da_name", "da_addr1", "da_addr2", "da_addr3", "da_addr4", "da_addr5",
                                          "da_pcode", "da_country", "da_tel1", "da_tel2", "da_fax1", "da_fax2",
                                          "da_notes", "da_cdate", "da_cwho", "da_udate", "da_uwho"};
constexpr std::string_view ct_fields[] = {"ct_name",  "ct_pos",   "ct_sal",   "ct_tel",   "ct_fax",
                                          "ct_mobile", "ct_email", "ct_mailyn", "ct_emailyn", "ct_notes",
                                          "ct_cdate", "ct_cwho",  "ct_udate", "ct_uwho"};
constexpr std::string_view dr_fields[] = {"dr_date", "dr_time", "dr_cwho", "dr_type", "dr_brief", "dr_notes"};
constexpr std::string_view mo_fields[] = {"mo_date", "mo_sku", "mo_desc", "mo_qty", "mo_price", "mo_per"};
constexpr std::string_view lf_fields[] = {"lf_cdate", "lf_cwho", "lf_brief"};
constexpr std::string_view dh_fields[] = {"dh_cdate", "dh_rdate", "dh_brief"};
constexpr std::string_view dt_fields[] = {"dt_ecode", "dt_type", "dt_make", "dt_model", "dt_reg_ns"};
constexpr std::string_view th_fields[] = {"th_tcode", "th_tdate", "th_hist", "th_type",  "th_cisded", "th_ref",
                                          "th_desc",  "th_value", "th_ostdg", "th_tax"};
constexpr std::string_view td_fields[] = {"td_qty", "td_desc", "td_sanal", "td_taxcode", "td_each", "td_value"};

std::string hist_of(const db::Cursor& c) { return text::trim(c.text("th_hist")); }

}  // namespace

Fields read_fields(const db::Cursor& c, std::span<const std::string_view> names) {
    Fields f;
    for (std::string_view n : names)
        if (c.def().field_index(n) >= 0) f.set(n, c.get(n));
    return f;
}

std::vector<Fields> account_block(const Book& b, const char* table, const db::IndexOrder& order,
                                  const std::string& prefix, std::span<const std::string_view> names,
                                  const std::function<bool(const db::Cursor&)>& keep) {
    std::vector<Fields> rows;
    if (!frame::has_table(b.data, table)) return rows;
    frame::TableVisit t(b, table);
    t->set_order(order);
    t->scan(prefix, [&](db::Cursor& c) {
        if (!keep || keep(c)) rows.push_back(read_fields(c, names));
        return true;
    });
    return rows;
}

std::vector<Fields> diary_block(const Book& b, const std::string& ledger, const std::string& code) {
    return account_block(b, "ac_dr", data::ac_dr::by_account_date, ledger + code, dr_fields,
                         [&](const db::Cursor& c) { return frame::private_ok(b.user, c.text("dr_private")); });
}
std::vector<Fields> letters_block(const Book& b, const std::string& ledger, const std::string& code) {
    return account_block(b, "ac_lf", data::ac_lf::by_transaction, ledger + code, lf_fields,
                         [&](const db::Cursor& c) { return frame::private_ok(b.user, c.text("lf_private")); });
}
std::vector<Fields> disputes_block(const Book& b, const std::string& ledger, const std::string& code) {
    return account_block(b, "ac_dh", data::ac_dh::by_account_date, ledger + code, dh_fields);
}
std::vector<Fields> stock_block(const Book& b, const std::string& code, int kind1, int kind2) {
    return account_block(b, "sc_mo", data::sc_mo::by_account_date, code, mo_fields, [&](const db::Cursor& c) {
        const int64_t type = c.integer("mo_type");
        return type == kind1 || type == kind2;
    });
}

const Value& Fields::get(std::string_view name) const {
    auto it = v_.find(std::string(name));
    return it == v_.end() ? blank_value() : it->second;
}
std::string Fields::text(std::string_view name) const {
    const Value& v = get(name);
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}
std::string Fields::trimmed(std::string_view name) const { return text::trim(text(name)); }
Decimal Fields::number(std::string_view name) const {
    const Value& v = get(name);
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? v.number() : Decimal(0);
}
Date Fields::date(std::string_view name) const {
    const Value& v = get(name);
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

std::string CustomerDetailsAsk::period() const {
    return summary == 1 ? "M" : summary == 2 ? "Q" : summary == 3 ? "A" : "";
}

bool CustomerDetailsAsk::more_than_account() const {
    return delivery != 3 || contacts != 3 || transactions != 3 || diary != 3 || tran_inc || proforma || advice ||
           estimate || recurring || saved || internal || add_inc || stock || letters || dispute || vehicles;
}

std::vector<SummaryPeriod> sales_summary_periods(std::span<const SummaryTran> trans, std::string_view period, Date from,
                                                 Date to) {
    std::vector<SummaryPeriod> out;
    if (from.blank() || period.empty()) return out;
    const int span = period == "M" ? 0 : period == "Q" ? 2 : 11;
    size_t i = 0;
    while (i < trans.size() && trans[i].tdate < from) ++i;
    Date end = from;
    while (i < trans.size() && !to.blank() && trans[i].tdate <= to) {
        end = frame::end_month(span ? frame::add_month(end, span) : end);
        Decimal sales(0);
        for (; i < trans.size() && trans[i].tdate <= end; ++i) {
            const SummaryTran& t = trans[i];
            if ((t.hist == "H" || t.hist == "C") && t.type < 4) sales = (sales + t.value - t.tax).round(2);
        }
        const Date start = span ? frame::start_month(frame::sub_month(end, span)) : frame::start_month(end);
        out.push_back({start, end, sales});
        end = end.add_days(1);
    }
    return out;
}

std::vector<SummaryPeriod> account_summary(const Book& b, const db::IndexOrder& by_account_date, const std::string& code,
                                           std::string_view period, Date from, Date to) {
    std::vector<SummaryTran> trans;
    if (!from.blank() && !to.blank()) {
        frame::TableVisit th(b, by_account_date.table);
        th->set_order(by_account_date);
        static const std::vector<std::string_view> f = {"th_tdate", "th_hist", "th_type", "th_value", "th_tax"};
        const Date upto = frame::end_month(frame::add_month(to, 11));
        th->scan_range_fields(code + from.dtos(), code + upto.dtos(), f, [&](int64_t, const std::vector<Value>& v) {
            trans.push_back({v[0].kind() == Value::Kind::Date ? v[0].date() : Date(),
                             v[1].kind() == Value::Kind::Text ? text::trim(v[1].text()) : std::string(),
                             static_cast<int>(v[2].number().to_int64()), v[3].number(), v[4].number()});
            return true;
        });
    }
    return sales_summary_periods(trans, period, from, to);
}

frame::Result<bool> customer_details(const Book& b, std::string_view acode, const CustomerDetailsAsk& ask,
                                     CustomerDetailsSink& sink) {
    const std::string code = text::pad_right(acode, 8);
    CustomerAccount acc;
    {
        frame::TableVisit ac(b, "sl_ac");
        ac->set_order(data::sl_ac::by_code);
        if (text::trim(acode).empty() || !ac->seek_exact(code))
            return frame::Result<bool>::refused(customer_not_located);
        acc.ac = read_fields(*ac, ac_fields);
    }
    if (ask.customer >= 1 && ask.customer <= 3) {
        if (ask.customer == 1) {
            const int year = std::atoi(b.company().app_year.c_str());
            for (int k = 0; k < 6; ++k) acc.turnover[static_cast<size_t>(k)] = get_sl_ytd(b, code, std::to_string(year - k));
            acc.rep_name = frame::get_em_part_name(b, acc.ac.text("ac_srep"), 2);
        }
        sink.account(acc);
    }
    if (ask.delivery == 1 || ask.delivery == 2)
        sink.deliveries(account_block(b, "sl_da", data::sl_da::by_account_name, code, da_fields));
    if (ask.contacts == 1 || ask.contacts == 2)
        sink.contacts(account_block(b, "sl_ct", data::sl_ct::by_account_address, code, ct_fields));
    if (ask.diary == 1 || ask.diary == 2) sink.diary(diary_block(b, "S", code));
    if (ask.stock) sink.stock(stock_block(b, code, 1, 2));
    if (ask.letters) sink.letters(letters_block(b, "S", code));
    if (ask.dispute) sink.disputes(disputes_block(b, "S", code));
    if (ask.vehicles) sink.vehicles(account_block(b, "gw_dt", data::gw_dt::by_account, code, dt_fields));

    // The transaction lists, each one pass over the customer's date range in order 5.
    auto list = [&](std::string_view name, bool lines, auto listed) {
        std::vector<DetailDoc> docs;
        if (!ask.from.blank() && !ask.to.blank() && ask.from <= ask.to) {
            frame::TableVisit th(b, "sl_th");
            th->set_order(data::sl_th::by_account_date);
            th->scan_range(code + ask.from.dtos(), code + ask.to.dtos(), [&](db::Cursor& c) {
                if (listed(hist_of(c))) docs.push_back({read_fields(c, th_fields), {}});
                return true;
            });
            if (lines) {
                frame::TableVisit td(b, "sl_td");
                td->set_order(data::sl_td::by_line);
                for (DetailDoc& d : docs)
                    td->scan(d.th.text("th_tcode"), [&](db::Cursor& c) {
                        d.lines.push_back(read_fields(c, td_fields));
                        return true;
                    });
            }
        }
        sink.transactions(name, lines, docs);
    };
    if (ask.transactions == 1)
        list("TA", ask.tran_inc, [](const std::string& h) { return h == "H" || h == "C"; });
    else if (ask.transactions == 2)
        list("TC", ask.tran_inc, [](const std::string& h) { return h == "C"; });
    const std::pair<bool, const char*> extras[] = {{ask.proforma, "P"},  {ask.advice, "A"}, {ask.estimate, "E"},
                                                   {ask.recurring, "R"}, {ask.saved, "W"},  {ask.internal, "I"}};
    for (const auto& [on, letter] : extras)
        if (on) list(letter, ask.add_inc, [letter](const std::string& h) { return h == letter; });

    const std::string period = ask.period();
    if (!period.empty()) sink.summary(period, account_summary(b, data::sl_th::by_account_date, code, period, ask.from, ask.to));
    return true;
}

}  // namespace acc::sales
