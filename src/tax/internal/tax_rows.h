// The rows the tax return reads whole, each with read() from a cursor on its table: the
// ledgers' transactions and tax lines (both ledgers share the field names), the closed
// periods' records (ac_rf, ac_rx), and the two kinds of ac_cd record the return keeps:
// the period-end record ("V") and the box-adjustment record ("a"), their fields by role.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables_ac_fm.h"
#include "nominal/nl_proc.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::tax {

namespace ac_cd = data::ac_cd;
namespace ac_rf = data::ac_rf;
namespace ac_rx = data::ac_rx;

inline int whole(const Decimal& d) { return static_cast<int>(d.trunc().to_int64()); }

// A tax code as the tax lines keep it (STR(code, 2)); blank or out of range counts as 0.
inline int tax_code_of(const std::string& text) {
    const std::string t = text::trim(text);
    if (t.empty()) return 0;
    int code = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return 0;
        code = code * 10 + (ch - '0');
    }
    return code < 100 ? code : 0;
}

// The rows are read in one pass over a range (db::Cursor::scan_range_fields): each row
// names its fields, and read() takes their values in that order.
using Fields = std::vector<std::string_view>;

// A sales or purchase transaction header (sl_th / pl_th).
struct LedgerTran {
    std::string tcode, acode, hist, ref, desc;  // the alternative address is read only to print it
    int type = 0;
    Date tdate, taxrep;
    Decimal value, tax, ostdg, advttr, tpeval, tpetax, postvat;
    static const Fields& fields(bool purchases) {
        static const Fields sales = {"th_tcode", "th_acode",  "th_hist",   "th_ref",    "th_desc",
                                     "th_type",  "th_tdate",  "th_value",  "th_tax",    "th_ostdg",
                                     "th_advttr", "th_tpeval", "th_tpetax", "th_taxrep"};
        static const Fields purchase = [] {
            Fields f = sales;
            f.push_back("th_postvat");
            return f;
        }();
        return purchases ? purchase : sales;
    }
    // The values of fields(purchases) in their order (fields read after them are left).
    void read(const std::vector<Value>& v, bool purchases) {
        tcode = v[0].text();
        acode = v[1].text();
        hist = text::trim(v[2].text());
        ref = v[3].text();
        desc = v[4].text();
        type = whole(v[5].number());
        tdate = v[6].date();
        value = v[7].number();
        tax = v[8].number();
        ostdg = v[9].number();
        advttr = v[10].number();
        tpeval = v[11].number();
        tpetax = v[12].number();
        taxrep = v[13].date();
        postvat = purchases ? v[14].number() : Decimal();
    }
};

// The fields of a transaction the return's tests of it read.
inline nominal::TaxTran tax_tran(const LedgerTran& t) {
    return {t.tcode, t.hist, t.type, t.value, t.tax, t.ostdg, t.tpeval, t.tpetax, t.taxrep};
}

// A tax analysis line (sl_tx / pl_tx) with what earlier period ends reported of it.
struct TaxLine {
    int code = 0;
    Decimal goods, goods_reported;
    std::array<Decimal, 4> tax{}, tax_reported{};
    static const Fields& fields() {
        static const Fields f = {"tx_taxcode", "tx_goods",  "tx_tax1",   "tx_tax2",   "tx_tax3", "tx_tax4",
                                 "tx_tpegds",  "tx_tpetx1", "tx_tpetx2", "tx_tpetx3", "tx_tpetx4"};
        return f;
    }
    void read(const std::vector<Value>& v) {
        code = tax_code_of(v[0].text());
        goods = v[1].number();
        goods_reported = v[6].number();
        for (int k = 0; k < 4; ++k) {
            tax[k] = v[2 + k].number();
            tax_reported[k] = v[7 + k].number();
        }
    }
};

// One transaction of a closed tax period (ac_rf).
struct ClosedRecord {
    std::string tcode, acode;
    int trntype = 0, mat = 0;
    Date tdate;
    Decimal value, amnt;
    static const Fields& fields() {
        static const Fields f = {ac_rf::rf_tcode, ac_rf::rf_acode, ac_rf::rf_trntype, ac_rf::rf_mat,
                                 ac_rf::rf_tdate, ac_rf::rf_value, ac_rf::rf_amnt};
        return f;
    }
    void read(const std::vector<Value>& v) {
        tcode = v[0].text();
        acode = v[1].text();
        trntype = whole(v[2].number());
        mat = whole(v[3].number());
        tdate = v[4].date();
        value = v[5].number();
        amnt = v[6].number();
    }
    // Payments (and, in the sales ledger, bounced payments and refunds) are advance records.
    bool advance() const { return trntype >= 4 && trntype <= 6; }
};

// One tax line of a transaction of a closed tax period (ac_rx).
struct ClosedLine {
    int code = 0;
    Decimal goods;
    std::array<Decimal, 4> tax{};
    static const Fields& fields() {
        static const Fields f = {ac_rx::rx_taxcode, ac_rx::rx_goods, ac_rx::rx_tax1,
                                 ac_rx::rx_tax2,    ac_rx::rx_tax3,  ac_rx::rx_tax4};
        return f;
    }
    void read(const std::vector<Value>& v) {
        code = tax_code_of(v[0].text());
        goods = v[1].number();
        tax = {v[2].number(), v[3].number(), v[4].number(), v[5].number()};
    }
};

// The rows of a batch of transactions read in one pass instead of a range read per
// transaction: tax lines (TaxLine from sl_tx / pl_tx by transaction) or a closed period's
// lines (ClosedLine from ac_rx by period and transaction). The rows of a transaction are
// those whose key begins with its prefix, as a range read of it finds them, in key order.
template <class Row>
class BatchRows {
public:
    struct Line {
        std::string tcode, taxcode;  // as stored
        int64_t recno = 0;
        Row amounts;
    };
    // The rows of `prefixes` from `c` in its order; `tcode_field` holds the transaction's
    // code, the order's keys rising with it among the rows of the prefixes.
    void read(db::Cursor& c, std::string_view tcode_field, const std::vector<std::string>& prefixes) {
        Fields fields = Row::fields();
        fields.push_back(tcode_field);
        lines_.clear();
        c.scan_prefixes_fields(prefixes, fields, [&](int64_t recno, const std::vector<Value>& v) {
            Line& l = lines_.emplace_back();
            l.tcode = v.back().text();
            l.taxcode = v[0].text();
            l.recno = recno;
            l.amounts.read(v);
            return true;
        });
    }
    // The rows read of transaction `tcode`.
    std::span<const Line> of(const std::string& tcode) const {
        auto first = std::lower_bound(lines_.begin(), lines_.end(), tcode,
                                      [](const Line& l, const std::string& k) { return l.tcode < k; });
        auto last = first;
        while (last != lines_.end() && last->tcode.starts_with(tcode)) ++last;
        return {first, last};
    }

private:
    std::vector<Line> lines_;  // in rising keys
};
using BatchLines = BatchRows<TaxLine>;

// The key of a period's records: DTOS(period end).
inline std::string period_key(Date d) { return d.blank() ? std::string(8, ' ') : d.dtos(); }

// The period-end record: ac_cd of type "V", code DTOS(period end); the settings and the
// advances the return of that period end was made under.
struct PeriodEndRecord {
    static constexpr const char* type = "V";
    std::string code, desc, submitted_time, submitted_by, extra;
    Date last_submission, period_end;
    int sl_scheme = 0, pl_scheme = 0;
    Decimal flat_rate_percent;
    Decimal sl_advance_net, sl_advance_tax, pl_advance_net, pl_advance_tax;
    Decimal post_vat_adjustment, post_vat;
    bool advances_enabled = false;
    Decimal exchange_rate;
    std::string post_vat_statement;
    void read(const db::Cursor& cd) {
        code = cd.text(ac_cd::cd_code);
        desc = cd.text(ac_cd::cd_desc);
        last_submission = cd.date(ac_cd::cd_date1);
        period_end = cd.date(ac_cd::cd_date2);
        submitted_time = cd.text(ac_cd::cd_ncode1);
        submitted_by = cd.text(ac_cd::cd_ncode2);
        sl_scheme = whole(cd.number(ac_cd::cd_rate1));
        pl_scheme = whole(cd.number(ac_cd::cd_rate2));
        flat_rate_percent = cd.number(ac_cd::cd_rate3);
        sl_advance_net = cd.number(ac_cd::cd_rate4);
        sl_advance_tax = cd.number(ac_cd::cd_rate5);
        pl_advance_net = cd.number(ac_cd::cd_rate6);
        pl_advance_tax = cd.number(ac_cd::cd_rate7);
        post_vat_adjustment = cd.number(ac_cd::cd_rate8);
        post_vat = cd.number(ac_cd::cd_rate9);
        advances_enabled = !cd.number(ac_cd::cd_rate).is_zero();
        exchange_rate = cd.number(ac_cd::cd_value);
        post_vat_statement = cd.text(ac_cd::cd_data);
        extra = cd.text(ac_cd::cd_extra1);
    }
};

// The box-adjustment record: ac_cd of type "a", code DTOS(period end).
struct BoxAdjustment {
    static constexpr const char* type = "a";
    std::array<Decimal, 10> box{};  // boxes 1, 2, 4, 6, 7, 8 and 9 at their numbers (index = box)
    std::string reason, further, tax_account, suspense_account, group;
    Date posted;
    void read(const db::Cursor& cd) {
        box[1] = cd.number(ac_cd::cd_rate1);
        box[2] = cd.number(ac_cd::cd_rate2);
        box[4] = cd.number(ac_cd::cd_rate4);
        box[6] = cd.number(ac_cd::cd_rate6);
        box[7] = cd.number(ac_cd::cd_rate7);
        box[8] = cd.number(ac_cd::cd_rate8);
        box[9] = cd.number(ac_cd::cd_rate9);
        reason = cd.text(ac_cd::cd_text);
        further = cd.text(ac_cd::cd_data);
        tax_account = cd.text(ac_cd::cd_ncode1);
        suspense_account = cd.text(ac_cd::cd_ncode2);
        group = cd.text(ac_cd::cd_ncode3);
        posted = cd.date(ac_cd::cd_date1);
    }
};

}  // namespace acc::tax
