// The tests by which a sales-tax return picks its transactions: whether a sales or
// purchase transaction counts in a return made up to a date, and what of it was still
// unallocated at that date. The two ledgers follow the same rules over their own
// header and allocation tables; nothing here writes.
#include <map>
#include <optional>
#include <vector>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {

struct LedgerTables {
    const char* header;      // sl_th / pl_th
    const char* allocation;  // sl_ta / pl_ta
    db::IndexOrder by_transaction, by_allocated;  // the allocations by ta_tcode / by ta_atran
};
constexpr LedgerTables sales{"sl_th", "sl_ta", data::sl_ta::by_transaction, data::sl_ta::by_allocated};
constexpr LedgerTables purchases{"pl_th", "pl_ta", data::pl_ta::by_transaction, data::pl_ta::by_allocated};

// Sum of ta_value over the allocations in `order` (by_transaction: the transaction
// allocates, by_allocated: it is allocated to) dated after `ddate`, read from the first
// key after that day's; an allocation without a date never is.
Decimal allocated_after(db::Cursor& ta, const db::IndexOrder& order, const std::string& tcode, Date ddate) {
    static const std::vector<std::string_view> fields = {"ta_value"};
    ta.set_order(order);
    Decimal sum;
    ta.scan_range_fields(tcode + ddate.add_days(1).dtos(), tcode, fields, [&](int64_t, const std::vector<Value>& v) {
        sum += v[0].number();
        return true;
    });
    return sum;
}

Decimal tran_bal(const Book& c, const LedgerTables& t, const std::string& tcode, Date ddate) {
    frame::TableVisit ta(c, t.allocation);
    return allocated_after(*ta, t.by_transaction, tcode, ddate) - allocated_after(*ta, t.by_allocated, tcode, ddate);
}

TaxTran current_tran(const Book& c, const LedgerTables& t) {
    db::Cursor& th = c.data.get(t.header);
    TaxTran r;
    r.tcode = th.text("th_tcode");
    r.hist = text::trim(th.text("th_hist"));
    r.type = static_cast<int>(th.number("th_type").trunc().to_int64());
    r.value = th.number("th_value");
    r.tax = th.number("th_tax");
    r.ostdg = th.number("th_ostdg");
    r.tpeval = th.number("th_tpeval");
    r.tpetax = th.number("th_tpetax");
    r.taxrep = th.date("th_taxrep");
    return r;
}

// What the tests make of a transaction before its allocations are read.
enum class Counts { no, as_it_stands, by_balance };

Counts counts(int ntaxscheme, const TaxTran& th) {
    if (th.type > 3 && th.type != 7 && th.type != 8 && th.type != 10) return Counts::no;
    if (th.hist != "H" && th.hist != "C") return Counts::no;
    if (ntaxscheme == 2 && th.tpeval.abs() >= th.value.abs() && th.tpetax.abs() >= th.tax.abs()) return Counts::no;
    if (ntaxscheme < 2 && th.taxrep.blank()) return Counts::as_it_stands;
    return ntaxscheme == 2 ? Counts::by_balance : Counts::no;
}

bool tran_ok(const Book& c, const LedgerTables& t, int ntaxscheme, Date ddate, const TaxTran& th, Decimal& m_ostdg) {
    m_ostdg = Decimal();
    switch (counts(ntaxscheme, th)) {
        case Counts::no: return false;
        case Counts::as_it_stands: m_ostdg = th.ostdg; return true;
        case Counts::by_balance: m_ostdg = th.ostdg + tran_bal(c, t, th.tcode, ddate); return true;
    }
    return false;
}

// tran_bal of each of `tcodes` (trailing blanks aside), the allocations of all of them read
// in one pass of each order: those dated after `ddate` count, as the range reads of
// tran_bal take them.
std::map<std::string, Decimal> tran_bals(const Book& c, const LedgerTables& t, const std::vector<std::string>& tcodes,
                                         Date ddate) {
    frame::TableVisit ta(c, t.allocation);
    std::map<std::string, Decimal> bal;
    const auto add = [&](const db::IndexOrder& order, std::string_view code_field, bool allocates) {
        const std::vector<std::string_view> fields = {code_field, "ta_date", "ta_value"};
        ta->set_order(order);
        ta->scan_prefixes_fields(tcodes, fields, [&](int64_t, const std::vector<Value>& v) {
            const Date d = v[1].date();
            if (d.blank() || !(d > ddate)) return true;
            Decimal& b = bal[text::rtrim(v[0].text())];
            b = allocates ? b + v[2].number() : b - v[2].number();
            return true;
        });
    };
    add(t.by_transaction, "ta_tcode", true);
    add(t.by_allocated, "ta_atran", false);
    return bal;
}

std::vector<std::optional<Decimal>> trans_ok(const Book& c, const LedgerTables& t, int ntaxscheme, Date ddate,
                                             const std::vector<TaxTran>& trans) {
    std::vector<std::optional<Decimal>> out(trans.size());
    std::vector<Counts> made(trans.size());
    std::vector<std::string> asked;
    for (size_t i = 0; i < trans.size(); ++i) {
        made[i] = counts(ntaxscheme, trans[i]);
        if (made[i] == Counts::as_it_stands) out[i] = trans[i].ostdg;
        if (made[i] == Counts::by_balance) asked.push_back(trans[i].tcode);
    }
    if (asked.empty()) return out;
    const std::map<std::string, Decimal> bal = tran_bals(c, t, asked, ddate);
    for (size_t i = 0; i < trans.size(); ++i) {
        if (made[i] != Counts::by_balance) continue;
        const auto b = bal.find(text::rtrim(trans[i].tcode));
        out[i] = b == bal.end() ? trans[i].ostdg : trans[i].ostdg + b->second;
    }
    return out;
}

}  // namespace

bool nl_sl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg) {
    return tran_ok(c, sales, ntaxscheme, ddate, current_tran(c, sales), m_ostdg);
}
Decimal nl_sl_tran_bal(const Book& c, Date ddate) { return tran_bal(c, sales, current_tran(c, sales).tcode, ddate); }
bool nl_pl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg) {
    return tran_ok(c, purchases, ntaxscheme, ddate, current_tran(c, purchases), m_ostdg);
}
Decimal nl_pl_tran_bal(const Book& c, Date ddate) { return tran_bal(c, purchases, current_tran(c, purchases).tcode, ddate); }

bool nl_sl_tran_OK(const Book& c, int ntaxscheme, Date ddate, const TaxTran& t, Decimal& m_ostdg) {
    return tran_ok(c, sales, ntaxscheme, ddate, t, m_ostdg);
}
Decimal nl_sl_tran_bal(const Book& c, const std::string& tcode, Date ddate) { return tran_bal(c, sales, tcode, ddate); }
bool nl_pl_tran_OK(const Book& c, int ntaxscheme, Date ddate, const TaxTran& t, Decimal& m_ostdg) {
    return tran_ok(c, purchases, ntaxscheme, ddate, t, m_ostdg);
}
Decimal nl_pl_tran_bal(const Book& c, const std::string& tcode, Date ddate) { return tran_bal(c, purchases, tcode, ddate); }

std::vector<std::optional<Decimal>> nl_sl_trans_OK(const Book& c, int ntaxscheme, Date ddate,
                                                   const std::vector<TaxTran>& trans) {
    return trans_ok(c, sales, ntaxscheme, ddate, trans);
}
std::vector<std::optional<Decimal>> nl_pl_trans_OK(const Book& c, int ntaxscheme, Date ddate,
                                                   const std::vector<TaxTran>& trans) {
    return trans_ok(c, purchases, ntaxscheme, ddate, trans);
}

}  // namespace acc::nominal
