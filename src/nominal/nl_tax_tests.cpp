// The tests by which a sales-tax return picks its transactions: whether a sales or
// purchase transaction counts in a return made up to a date, and what of it was still
// unallocated at that date. The two ledgers follow the same rules over their own
// header and allocation tables; nothing here writes.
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

bool tran_ok(const Book& c, const LedgerTables& t, int ntaxscheme, Date ddate, const TaxTran& th, Decimal& m_ostdg) {
    m_ostdg = Decimal();
    if (th.type > 3 && th.type != 7 && th.type != 8 && th.type != 10) return false;
    if (th.hist != "H" && th.hist != "C") return false;
    if (ntaxscheme == 2 && th.tpeval.abs() >= th.value.abs() && th.tpetax.abs() >= th.tax.abs()) return false;
    if (ntaxscheme < 2 && th.taxrep.blank()) {
        m_ostdg = th.ostdg;
        return true;
    }
    if (ntaxscheme == 2) {
        m_ostdg = th.ostdg + tran_bal(c, t, th.tcode, ddate);
        return true;
    }
    return false;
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

}  // namespace acc::nominal
