// The audit trail and the account activity: the legs of a selection read once through
// the date-and-number order (the trail) or the account-and-date order (the activity),
// tested cheapest first, the ledger link and the account looked up by index only for
// the legs that got that far.
#include "nominal/reports/nl_audit.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <optional>
#include <utility>

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "data/tran_short.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

namespace nl_ac = data::nl_ac;
namespace nl_th = data::nl_th;

// The fields both ledgers' transactions and accounts share (the purchase ledger's names
// stand for both: the sales tables carry the same fields under the same names).
namespace ledger_th = data::pl_th;
namespace ledger_ac = data::pl_ac;

const std::string blank8(8, ' ');

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
std::string pad8(std::string_view s) { return text::pad_right(text::left(std::string(s), 8), 8); }
long long number_of(std::string_view s) { return std::atoll(text::trim(s).c_str()); }

// One ledger's transactions and accounts, opened when the company has them.
struct Ledger {
    db::Cursor* th = nullptr;
    db::Cursor* ac = nullptr;

    void open(frame::Borrowed& tables, db::DataSession& data, const char* th_code, const char* ac_code,
              const db::IndexOrder& th_by_code, const db::IndexOrder& ac_by_code) {
        if (frame::has_table(data, th_code)) {
            th = &tables.open(th_code);
            th->set_order(th_by_code);
        }
        if (frame::has_table(data, ac_code)) {
            ac = &tables.open(ac_code);
            ac->set_order(ac_by_code);
        }
    }
    // The visible code and name of an internal account code.
    std::pair<std::string, std::string> account(const std::string& acode) const {
        if (!ac || blank(acode) || !ac->seek_exact(acode)) return {blank8, std::string()};
        return {ac->text(ledger_ac::ac_accno), ac->text(ledger_ac::ac_name)};
    }
};

// The tables the link reads, open for one run.
class LinkTables {
public:
    explicit LinkTables(const Book& b) : tables_(b) {
        sl_.open(tables_, b.data, "sl_th", "sl_ac", data::sl_th::by_code, data::sl_ac::by_code);
        pl_.open(tables_, b.data, "pl_th", "pl_ac", data::pl_th::by_code, data::pl_ac::by_code);
        // The sales ledger's code, point of sale and the workshop post for customers.
        sales_sources_ = nl_sales_source(b.company()) + " POS WS ";
        pl_source_ = nl_purchase_source(b.company());
    }

    // The link of a leg, or nullptr when the leg is not listed (`why` then says why).
    const LedgerLink* link(std::string_view source, std::string_view tcode, std::string_view sl_acode,
                           std::string_view pl_acode, std::string* why = nullptr) {
        const bool cust = !blank(sl_acode), supp = !blank(pl_acode);
        char src[3] = {' ', ' ', ' '};
        for (size_t i = 0; i < 3 && i < source.size(); ++i) src[i] = source[i];
        const std::string_view code(src, 3);
        if (sales_sources_.find(code) != std::string::npos && !supp) return find(sl_, "sales", tcode, sl_acode, why);
        if (code == pl_source_ && !cust) return find(pl_, "purchase", tcode, pl_acode, why);
        if (cust || supp) {
            if (why) *why = cust ? "not a customer's posting" : "not a supplier's posting";
            return nullptr;
        }
        return &none_;
    }

private:
    const LedgerLink* find(const Ledger& l, const char* which, std::string_view tcode, std::string_view acode,
                           std::string* why) {
        if (!l.th || !l.th->seek_exact(pad8(tcode))) {
            if (why) *why = std::string("no ") + which + " transaction " + text::trim(std::string(tcode));
            return nullptr;
        }
        db::Cursor& th = *l.th;
        const std::string account = th.text(ledger_th::th_acode);
        if (!blank(acode) && account != pad8(acode)) {
            if (why) *why = std::string("the ") + which + " transaction is another account's";
            return nullptr;
        }
        found_.paid = th.number(ledger_th::th_ostdg).is_zero();
        found_.ref = th.text(ledger_th::th_ref);
        const int type = static_cast<int>(th.integer(ledger_th::th_type));
        found_.type = type > 0 ? data::tran_short(type) : std::string();
        std::tie(found_.accno, found_.name) = l.account(account);
        return &found_;
    }

    frame::Borrowed tables_;
    Ledger sl_, pl_;
    std::string sales_sources_, pl_source_;
    // The link of a leg of no ledger, and the last one found.
    const LedgerLink none_{blank8, std::string(15, ' '), false, {}, {}};
    LedgerLink found_;
};

std::string acode_of(const Book& b, const db::IndexOrder& by_number, std::string_view accno) {
    if (blank(accno) || !frame::has_table(b.data, by_number.table)) return blank8;
    frame::TableVisit ac(b, by_number.table);
    ac->set_order(by_number);
    return ac->seek_exact(pad8(text::upper(std::string(accno)))) ? ac->text(ledger_ac::ac_acode) : blank8;
}

// The chosen customer's and supplier's names.
AuditStart start_of(const Book& b, std::string_view cust, std::string_view supp) {
    AuditStart s;
    auto name = [&](const db::IndexOrder& by_number, std::string_view accno, bool& found, std::string& out) {
        if (blank(accno) || !frame::has_table(b.data, by_number.table)) return;
        frame::TableVisit ac(b, by_number.table);
        ac->set_order(by_number);
        found = ac->seek_exact(pad8(text::upper(std::string(accno))));
        if (found) out = text::trim(ac->text(ledger_ac::ac_name));
    };
    name(data::sl_ac::by_number, cust, s.cust_found, s.cust_name);
    name(data::pl_ac::by_number, supp, s.supp_found, s.supp_name);
    return s;
}

// The number the next leg will take.
std::string next_leg_number(const Book& b) {
    frame::TableVisit st(b, "ac_st");
    return frame::read_setting(*st, data::counter::nl_posting).trunc().to_string(0);
}

// The visible code and description of accounts by internal code, each read once.
class Accounts {
public:
    explicit Accounts(db::Cursor& ac) : ac_(ac) { ac_.set_order(nl_ac::by_code); }
    const std::pair<std::string, std::string>* find(const std::string& ncode) {
        auto it = known_.find(ncode);
        if (it == known_.end()) {
            std::optional<std::pair<std::string, std::string>> v;
            if (ac_.seek_exact(ncode)) v.emplace(ac_.text(nl_ac::ac_accno), ac_.text(nl_ac::ac_desc));
            it = known_.emplace(ncode, std::move(v)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

private:
    db::Cursor& ac_;
    std::unordered_map<std::string, std::optional<std::pair<std::string, std::string>>> known_;
};

// The tests the trail and the activity share, before the link: source, leg number, input
// date; the department test differs and is the caller's.
struct LegTests {
    bool all_sources;
    std::string sources;
    bool has_n1, has_n2;
    long long n1, n2;
    Date p1, p2;

    LegTests(const std::string& source, std::string_view ntran1, std::string_view ntran2, Date pdate1, Date pdate2)
        : all_sources(source == "ALL"), sources(source), has_n1(!blank(ntran1)), has_n2(!blank(ntran2)),
          n1(number_of(ntran1)), n2(number_of(ntran2)), p1(pdate1), p2(pdate2) {}

    bool pass(std::string_view source, std::string_view ntran, Date pdate) const {
        if (!all_sources && sources.find(text::pad_right(std::string(source), 3)) == std::string::npos) return false;
        if (has_n1 || has_n2) {
            const long long n = number_of(ntran);
            if ((has_n1 && n < n1) || (has_n2 && n > n2)) return false;
        }
        if (!p1.blank() && pdate < p1) return false;
        if (!p2.blank() && pdate > p2) return false;
        return true;
    }
};

// The fields of a leg read by the scans, in this order.
const std::vector<std::string_view> leg_fields = {
    nl_th::th_tdate, nl_th::th_pdate, nl_th::th_ntran, nl_th::th_source, nl_th::th_tcode, nl_th::th_ncode,
    nl_th::th_desc,  nl_th::th_debit, nl_th::th_credit, nl_th::th_dept,  nl_th::th_rwho,  nl_th::th_dlwho};
enum LegField { f_tdate, f_pdate, f_ntran, f_source, f_tcode, f_ncode, f_desc, f_debit, f_credit, f_dept, f_rwho, f_dlwho };

// The leg's fields into `l`, whose strings keep their room from the leg it held before.
void fill(AuditLeg& l, const std::vector<Value>& v) {
    l.tdate = v[f_tdate].date();
    l.pdate = v[f_pdate].date();
    l.ntran = v[f_ntran].text();
    l.source = v[f_source].text();
    l.tcode = v[f_tcode].text();
    l.ncode = v[f_ncode].text();
    l.desc = v[f_desc].text();
    l.debit = v[f_debit].number();
    l.credit = v[f_credit].number();
    l.dept = v[f_dept].text();
    l.rwho = v[f_rwho].text();
    l.deleted = !blank(v[f_dlwho].text());
    l.notes.clear();
}

void add(AuditTotals& t, const AuditLeg& l) {
    ++t.journals;
    t.debit = (t.debit + l.debit).round(2);
    t.credit = (t.credit + l.credit).round(2);
}

// A second work area on the legs, in record order, for their notes.
struct NotesReader {
    db::DataSession& data;
    db::Cursor* cursor = nullptr;
    static constexpr const char* alias = "nl_th_notes";
    NotesReader(db::DataSession& d, bool wanted) : data(d) {
        if (!wanted) return;
        cursor = &data.open_as("nl_th", alias);
        cursor->set_order(db::record_order);
    }
    ~NotesReader() {
        if (cursor) data.close(alias);
    }
    NotesReader(const NotesReader&) = delete;
    NotesReader& operator=(const NotesReader&) = delete;
};

// Legs gathered into pages for a sink. The page's legs are used again for the next page,
// so a run of any length holds one page and makes few new strings.
template <class Sink>
class Pages {
public:
    Pages(Sink& sink, size_t size) : sink_(sink), size_(std::max<size_t>(size, 1)) { page_.reserve(size_); }
    // The next leg's place on the page.
    AuditLeg& next() {
        if (used_ == page_.size()) page_.emplace_back();
        return page_[used_++];
    }
    // The leg last placed is not listed after all.
    void drop() { --used_; }
    // The leg last placed is listed: the page goes to the sink when full.
    void keep() {
        if (used_ >= size_) flush();
    }
    void flush() {
        if (used_ == 0) return;
        sink_.legs(std::span<const AuditLeg>(page_.data(), used_));
        used_ = 0;
    }

private:
    Sink& sink_;
    size_t size_;
    std::vector<AuditLeg> page_;
    size_t used_ = 0;
};

}  // namespace

bool LegSelection::single_account() const { return !blank(accno1) && pad8(accno1) == pad8(accno2); }

std::string get_sl_acode(const Book& b, std::string_view accno) { return acode_of(b, data::sl_ac::by_number, accno); }
std::string get_pl_acode(const Book& b, std::string_view accno) { return acode_of(b, data::pl_ac::by_number, accno); }

frame::Result<LedgerLink> ledger_link(const Book& b, const LinkLeg& leg, std::string_view sl_acode,
                                      std::string_view pl_acode) {
    LinkTables link(b);
    std::string why;
    const LedgerLink* k = link.link(leg.source, leg.tcode, sl_acode, pl_acode, &why);
    if (!k) return frame::Result<LedgerLink>::refused(why);
    return *k;
}

frame::Result<AuditTotals> audit_trail(const Book& b, const AuditSelection& sel, AuditSink& sink, size_t page_legs) {
    const std::string sl_acode = get_sl_acode(b, sel.cust), pl_acode = get_pl_acode(b, sel.supp);
    sink.start(start_of(b, sel.cust, sel.supp));
    AuditTotals totals;
    if (sel.edate.blank()) return totals;  // an open last date selects nothing

    frame::Borrowed tables(b);
    db::Cursor& th = tables.open("nl_th");
    Accounts accounts(tables.open("nl_ac"));
    LinkTables link(b);
    const LegTests tests(sel.source, sel.ntran1, sel.ntran2, sel.pdate1, sel.pdate2);
    const std::string dept = pad8(sel.dept);
    const bool has_a1 = !blank(sel.accno1), has_a2 = !blank(sel.accno2);
    const std::string a1 = pad8(text::upper(sel.accno1)), a2 = pad8(text::upper(sel.accno2));
    Pages<AuditSink> pages(sink, page_legs);
    NotesReader reader(b.data, sel.notes);
    db::Cursor* notes = reader.cursor;

    th.set_order(nl_th::by_date_leg);
    const std::string from = sel.sdate.blank() ? std::string() : sel.sdate.dtos();
    th.scan_range_fields(from, sel.edate.dtos(), leg_fields, [&](int64_t recno, const std::vector<Value>& v) {
        if (!sel.include_deleted && !blank(v[f_dlwho].text())) return true;
        if (!tests.pass(v[f_source].text(), v[f_ntran].text(), v[f_pdate].date())) return true;
        if (!sel.all_depts && pad8(v[f_dept].text()) != dept) return true;
        const LedgerLink* linked = link.link(v[f_source].text(), v[f_tcode].text(), sl_acode, pl_acode);
        if (!linked) return true;
        AuditLeg& l = pages.next();
        fill(l, v);
        if (const auto* acc = accounts.find(l.ncode)) {
            l.nl_accno = acc->first;
            l.nl_desc = acc->second;
        } else {
            l.nl_accno = blank8;
            l.nl_desc = "Not found?";
        }
        if ((has_a1 && l.nl_accno < a1) || (has_a2 && l.nl_accno > a2) || ((has_a1 || has_a2) && blank(l.nl_accno))) {
            pages.drop();
            return true;
        }
        // Notes are memos, read for the legs printed rather than for every leg scanned.
        if (notes && notes->go(recno)) l.notes = notes->text(nl_th::th_notes);
        l.link = *linked;
        add(totals, l);
        pages.keep();
        return true;
    });
    pages.flush();
    return totals;
}

frame::Result<AuditTotals> account_activity(const Book& b, const ActivitySelection& given, ActivitySink& sink,
                                            size_t page_legs) {
    ActivitySelection sel = given;
    const Date today = b.now().date();
    if (blank(sel.accno2)) sel.accno2 = "zzzzzzzz";
    if (blank(sel.ntran2))
        sel.ntran2 = text::pad_left(next_leg_number(b), 8);
    if (sel.edate.blank()) sel.edate = today;
    if (sel.pdate2.blank()) sel.pdate2 = today;

    const std::string sl_acode = get_sl_acode(b, sel.cust), pl_acode = get_pl_acode(b, sel.supp);
    frame::Borrowed tables(b);
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ac = tables.open("nl_ac");
    LinkTables link(b);
    const LegTests tests(sel.source, sel.ntran1, sel.ntran2, sel.pdate1, sel.pdate2);
    const std::string dept = pad8(sel.dept);
    const bool all_depts = blank(sel.dept);
    const std::string a1 = pad8(text::upper(sel.accno1)), a2 = pad8(sel.accno2);

    // The accounts of the range, read before the legs (only the fields listed) so that
    // each is one seek.
    std::vector<ActivityAccount> accounts;
    ac.set_order(nl_ac::by_number);
    ac.scan_range_fields(a1, a2, {nl_ac::ac_ncode, nl_ac::ac_accno, nl_ac::ac_desc, nl_ac::ac_type, nl_ac::ac_cash},
                         [&](int64_t, const std::vector<Value>& v) {
                             accounts.push_back(ActivityAccount{v[0].text(), v[1].text(), v[2].text(),
                                                                static_cast<int>(v[3].integer()),
                                                                text::trim(v[4].text()) == "Y"});
                             return true;
                         });

    ActivityStart start;
    static_cast<AuditStart&>(start) = start_of(b, sel.cust, sel.supp);
    start.sel = sel;
    if (!accounts.empty()) start.first = accounts.front();
    sink.start(start);

    AuditTotals all;
    Pages<ActivitySink> pages(sink, page_legs);
    th.set_order(nl_th::by_account_date);
    for (const ActivityAccount& a : accounts) {
        sink.account(a);
        AuditTotals totals;
        const std::string from = a.ncode + (sel.sdate.blank() ? std::string() : sel.sdate.dtos());
        th.scan_range_fields(from, a.ncode + sel.edate.dtos(), leg_fields, [&](int64_t, const std::vector<Value>& v) {
            if (!sel.include_deleted && !blank(v[f_dlwho].text())) return true;
            if (!tests.pass(v[f_source].text(), v[f_ntran].text(), v[f_pdate].date())) return true;
            if (!all_depts && pad8(v[f_dept].text()) != dept) return true;
            const LedgerLink* linked = link.link(v[f_source].text(), v[f_tcode].text(), sl_acode, pl_acode);
            if (!linked) return true;
            AuditLeg& l = pages.next();
            fill(l, v);
            l.nl_accno = a.accno;
            l.nl_desc = a.desc;
            l.link = *linked;
            add(totals, l);
            add(all, l);
            pages.keep();
            return true;
        });
        pages.flush();
        sink.account_end(totals);
    }
    return all;
}

}  // namespace acc::nominal
