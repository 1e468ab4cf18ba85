// The account of a counter sale: its status check, the terms it brings and its open jobs.
#include "counter/gw_proc.h"

#include "data/tables_ac_fm.h"
#include "data/tables_gw.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "platform/db/aggregate.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::counter {

namespace {
namespace sl_ac = data::sl_ac;
namespace sl_da = data::sl_da;
namespace gw_jh = data::gw_jh;

// Gathers what a counter sale needs to know about its customer. read_account finds the customer
// and builds an Account, from which load_del_addr fills the document's delivery list; address_row
// lays out the text of each address for both. customer_jobs and live_jobs share one test for open
// jobs, so the list and the count go by the same rule. The other functions stand alone, and the
// lookups among them return an empty optional when the code is unusable or not found.
std::string_view trimmed(std::string_view t) {
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') + 1 - b);
}
}  // namespace

std::string Account::shown_name() const {
    return internal() ? text::trim(customer.name) + "  (INTERNAL ACCOUNT)" : customer.name;
}

std::optional<Account> read_account(const Book& c, std::string_view accno) {
    auto customer = sales::find_customer_by_number(c, accno);
    if (!customer) return std::nullopt;
    Account a{*customer, {}, {}};
    frame::TableVisit ac(c, "sl_ac");
    ac->set_order(sl_ac::by_code);
    // The name held in sl_ac replaces the one found with the customer. Without an sl_ac record the
    // band stays empty and the address is built from the customer's name alone.
    if (ac->seek_exact(customer->acode)) {
        a.band = text::upper(text::trim(ac->text(sl_ac::ac_disc)));
        a.customer.name = text::rtrim(ac->text(sl_ac::ac_name));
        address_row(a.own_address, {ac->text(sl_ac::ac_name), ac->text(sl_ac::ac_addr1), ac->text(sl_ac::ac_addr2),
                                    ac->text(sl_ac::ac_addr3), ac->text(sl_ac::ac_addr4), ac->text(sl_ac::ac_addr5),
                                    ac->text(sl_ac::ac_pcode)});
    } else {
        address_row(a.own_address, {a.customer.name, {}, {}, {}, {}, {}, {}});
    }
    return a;
}

// Empty parts keep their separators, so a row has six commas of its own however few parts are
// filled. The first separator is ", " and the later ones " , ", and the result is cut or filled
// with blanks to address_text_width. The parts must not point into out, which is cleared before
// they are read.
void address_row(std::string& out, const std::array<std::string_view, 7>& parts) {
    out.clear();
    out.append(trimmed(parts[0])).append(", ").append(trimmed(parts[1]));
    for (size_t i = 2; i < parts.size(); ++i) out.append(" , ").append(trimmed(parts[i]));
    out.resize(address_text_width, ' ');
}

// Row 1 is the account's own address under a blank code, and the delivery addresses follow in the
// order of by_account_name. The two lists grow and shrink together, so one index serves both.
void load_del_addr(const Book& c, sales::Document& d, const Account& a) {
    // The rows are written over those of the last list, so that their texts keep their room.
    size_t used = 0;
    // The reference returned must be used before the next call, since growing del_addr can move
    // its rows.
    auto next_row = [&](std::string_view code) -> std::string& {
        if (used == d.del_addr.size()) d.del_addr.emplace_back();
        if (used == d.del_code.size()) d.del_code.emplace_back();
        d.del_code[used].assign(code);
        return d.del_addr[used++];
    };
    next_row(std::string(8, ' ')) = a.own_address;
    frame::TableVisit da(c, "sl_da");
    da->set_order(sl_da::by_account_name);
    const size_t code_width = static_cast<size_t>(da->def().field(sl_da::da_dcode).width);
    const std::string key = text::pad_right(a.customer.acode, 8);
    // Only the fields a row shows, in one read of the account's addresses.
    da->scan_range_stored(key, key,
                          {sl_da::da_name, sl_da::da_addr1, sl_da::da_addr2, sl_da::da_addr3, sl_da::da_addr4,
                           sl_da::da_addr5, sl_da::da_pcode, sl_da::da_dcode},
                          {}, [&](const db::Cursor::StoredRow& r) {
                              // The account's own address already counts as one row, so with a
                              // limit of 10 there would be room for 9 delivery addresses.
                              if (used >= address_rows) return false;
                              // Numbers follow the order of the field list above: 7 is da_dcode,
                              // and 0 to 6 are the parts address_row expects.
                              std::string& row = next_row(r.text(7));
                              // next_row has already moved used on, so this row's code is at used
                              // - 1.
                              d.del_code[used - 1].resize(code_width, ' ');
                              address_row(row, {r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5),
                                                r.text(6)});
                              return true;
                          });
    // Drops what a longer earlier list left behind: after 5 rows then and 3 now, the last 2 go.
    d.del_addr.resize(used);
    d.del_code.resize(used);
    d.del_selected = 1;
}

sales::StatusCheck account_status(int ac_status, const CounterSettings& set, bool supervisor) {
    sales::StatusCheck r = sales::status_check(ac_status, set.doc, supervisor, "Can not raise an invoice.");
    // Only a refusal gets this wording, and every refused status other than 2 reads as "Stopped".
    // Other outcomes keep the text from status_check.
    if (r.action == sales::StatusAction::refuse) {
        const std::string word = ac_status == 2 ? "Concerned" : "Stopped";
        r.text = "Customer account status is set to '" + word + "'.  Can not raise an invoice.  ";
    }
    return r;
}

// From 10 March, type 2 with 30 terms gives 9 April, and type 3 with 30 goes from 31 March by 31
// days to 1 May. Type 4 counts terms in months, so 2 gives 31 May. Any other type is due today.
Date due_from_today(Date today, int termst, int terms) {
    switch (termst) {
        case 2: return today.add_days(terms);
        case 3: return frame::end_month(today).add_days(1 + terms);
        case 4: return frame::end_month(frame::add_month(today, terms));
        default: return today;
    }
}

// "M3" and "D3" both give 3, while "M6", "D" and "m3" give 0. Lower case does not match, which is
// why read_account puts the band in upper case.
int bold_band(std::string_view band) {
    if (band.size() == 2 && (band[0] == 'D' || band[0] == 'M') && band[1] >= '1' && band[1] <= '5') return band[1] - '0';
    return 0;
}

// Looks at the first letter only, so "M9" counts as markup although bold_band gives 0 for it.
bool markup_bands(std::string_view band) { return !band.empty() && band[0] == 'M'; }

namespace {
// A customer's jobs not yet invoiced, tested inside the read.
std::vector<db::FieldTest> open_job_test() {
    // The upper end stops one short of job_invoiced, which leaves out that status and those above
    // it.
    return {{gw_jh::jh_status, db::FieldTest::between, Value(Decimal(-9)), Value(Decimal(job_invoiced - 1))}};
}
}  // namespace

std::vector<JobRow> customer_jobs(const Book& c, std::string_view acode) {
    std::vector<JobRow> jobs;
    const std::string key = text::pad_right(acode, 8);
    // A blank code stops here; otherwise the range would take in jobs that have no customer code.
    if (text::trim(key).empty()) return jobs;
    frame::TableVisit jh(c, "gw_jh");
    jh->set_order(gw_jh::by_customer);
    const size_t code_width = static_cast<size_t>(jh->def().field(gw_jh::jh_jcode).width);
    jh->scan_range_fields(key, key, {gw_jh::jh_jcode, gw_jh::jh_bdate, gw_jh::jh_status}, open_job_test(),
                          [&](int64_t, const std::vector<Value>& v) {
                              jobs.push_back({text::pad_right(v[0].text(), code_width), v[1].date(),
                                              static_cast<int>(v[2].number().to_int64())});
                              return true;
                          });
    return jobs;
}

std::optional<CodeFound> sales_analysis_code(const Book& c, std::string_view code) {
    // The key is the type letter and eight characters: " ab12 " is looked up as "SAB12" with four
    // blanks after it.
    const std::string key = text::pad_right(text::upper(text::trim(code)), 8);
    if (text::trim(key).empty()) return std::nullopt;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    if (!cd->seek_exact("S" + key)) return std::nullopt;
    return CodeFound{text::trim(cd->text(data::ac_cd::cd_desc)), cd->text("cd_ncode1"), {}};
}

std::optional<CodeFound> tax_code(const Book& c, std::string_view code) {
    const auto n = Decimal::try_parse(text::trim(code));
    // The key has room for two digits, so text that is no number or lies outside 0 to 99 is turned
    // away before the table is opened.
    if (!n || *n < Decimal(0) || *n > Decimal(99)) return std::nullopt;
    frame::TableVisit cd(c, "ac_cd");
    cd->set_order(data::ac_cd::by_type_code);
    if (!cd->seek_exact("T" + text::pad_left(std::to_string(n->to_int64()), 2))) return std::nullopt;
    return CodeFound{text::trim(cd->text(data::ac_cd::cd_desc)), {}, cd->number("cd_rate1")};
}

WorkstationTill& workstation_till() {
    // Made on the first call and kept until the program ends, so every caller works on the same
    // till.
    static WorkstationTill till;
    return till;
}

int live_jobs(const Book& c, std::string_view acode) {
    const std::string key = text::pad_right(acode, 8);
    if (text::trim(key).empty()) return 0;
    frame::TableVisit jh(c, "gw_jh");
    jh->set_order(gw_jh::by_customer);
    // Counts over the same key range and test as customer_jobs, without building a row for each
    // job. One tally is asked for, so the first total is the count.
    const db::Totals t = db::aggregate_range(*jh, key, key, {db::Tally::count_of()}, open_job_test()).front();
    return static_cast<int>(t.front().to_int64());
}

}  // namespace acc::counter
