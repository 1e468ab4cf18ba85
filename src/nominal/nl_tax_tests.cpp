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
// allocates, by_allocated: it is allocated to) dated after `ddate`; an allocation
// without a date never is.
Decimal allocated_after(db::Cursor& ta, const db::IndexOrder& order, const std::string& tcode, Date ddate) {
    ta.set_order(order);
    Decimal sum;
    ta.scan(tcode, [&](db::Cursor& r) {
        const Date when = r.date("ta_date");
        if (!when.blank() && when > ddate) sum += r.number("ta_value");
        return true;
    });
    return sum;
}

Decimal tran_bal(const Book& c, const LedgerTables& t, Date ddate) {
    const std::string tcode = c.data.get(t.header).text("th_tcode");
    frame::TableVisit ta(c, t.allocation);
    return allocated_after(*ta, t.by_transaction, tcode, ddate) - allocated_after(*ta, t.by_allocated, tcode, ddate);
}

bool tran_ok(const Book& c, const LedgerTables& t, int ntaxscheme, Date ddate, Decimal& m_ostdg) {
    m_ostdg = Decimal();
    db::Cursor& th = c.data.get(t.header);
    const int type = static_cast<int>(th.number("th_type").trunc().to_int64());
    const std::string hist = text::trim(th.text("th_hist"));
    if (type > 3 && type != 7 && type != 8 && type != 10) return false;
    if (hist != "H" && hist != "C") return false;
    if (ntaxscheme == 2 && th.number("th_tpeval").abs() >= th.number("th_value").abs() &&
        th.number("th_tpetax").abs() >= th.number("th_tax").abs())
        return false;
    if (ntaxscheme < 2 && th.date("th_taxrep").blank()) {
        m_ostdg = th.number("th_ostdg");
        return true;
    }
    if (ntaxscheme == 2) {
        m_ostdg = th.number("th_ostdg") + tran_bal(c, t, ddate);
        return true;
    }
    return false;
}

}  // namespace

bool nl_sl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg) {
    return tran_ok(c, sales, ntaxscheme, ddate, m_ostdg);
}
Decimal nl_sl_tran_bal(const Book& c, Date ddate) { return tran_bal(c, sales, ddate); }
bool nl_pl_tran_OK(const Book& c, int ntaxscheme, Date ddate, Decimal& m_ostdg) {
    return tran_ok(c, purchases, ntaxscheme, ddate, m_ostdg);
}
Decimal nl_pl_tran_bal(const Book& c, Date ddate) { return tran_bal(c, purchases, ddate); }

}  // namespace acc::nominal
