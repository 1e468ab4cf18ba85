// The sales graphs' months and the two readers of sl_th behind them.
#include "sales/windows/graph_months.h"

#include <functional>
#include <vector>

#include "frame/procs/dates.h"
#include "frame/procs/order_for_reads.h"
#include "platform/sys/text.h"
#include "ui/controls/calendar.h"

namespace acc::ui::graphs {

namespace {

bool posted(std::string_view hist) { return hist == "C" || hist == "H"; }

// The fields of a transaction a reader asked for, in the order it named them.
using Fields = const Value*;

// Visits the posted transactions dated in the 46 months: the account's of each status
// given (order 1), or the whole ledger's, by date (order 3) or, for one status, by
// status and date (order 4). Only the named fields are read; the visitor gets them and
// the transaction's month number.
void visit_months(db::Cursor& th, Date first, std::optional<std::string_view> acode, std::string_view statuses,
                  const std::vector<std::string_view>& fields, const std::function<void(Fields, int month)>& fn) {
    const std::string from = first.dtos(), to = last_graph_day(first).dtos();
    std::vector<std::string_view> read{"th_hist", "th_tdate"};
    read.insert(read.end(), fields.begin(), fields.end());
    auto each = [&](int64_t, const std::vector<Value>& v) {
        const std::string& hist = v[0].text();
        if (posted(hist) && statuses.find(hist) != std::string_view::npos) {
            const int m = month_number(first, v[1].date());
            if (m >= 1) fn(v.data() + 2, m);
        }
        return true;
    };
    if (acode) {
        const std::string account = text::pad_right(*acode, 8);
        const frame::OrderForReads by(th, 1);
        for (char status : statuses) {
            const std::string head = account + status;
            th.scan_range_fields(head + from, head + to, read, each);
        }
        return;
    }
    if (statuses.size() == 1) {
        const frame::OrderForReads by(th, 4);
        th.scan_range_fields(std::string(statuses) + from, std::string(statuses) + to, read, each);
        return;
    }
    const frame::OrderForReads by(th, 3);
    th.scan_range_fields(from, to, read, each);
}

}  // namespace

int month_number(Date first, Date d) {
    if (d.blank()) return 0;
    const int m = (12 * d.year() + d.month()) - (12 * first.year() + first.month()) + 1;
    return m >= 1 && m <= graph_months ? m : 0;
}

Date last_graph_day(Date first) { return frame::end_month(frame::add_month(first, graph_months - 1)); }

Date first_graph_month(Date today) { return frame::sub_month(frame::start_month(today), graph_months - 1); }

std::array<std::string, 2> month_caption(Date m) {
    return {frame::month_name(m.month()).substr(0, 2), m.month() == 1 ? std::to_string(m.year()) : std::string()};
}

SalesMonths read_sales_months(db::Cursor& sl_th, Date first, std::optional<std::string_view> acode) {
    SalesMonths out;
    visit_months(sl_th, first, acode, "HC", {"th_type", "th_value", "th_tax", "th_cost"}, [&](Fields f, int m) {
        const Decimal type = f[0].number();
        if (type < Decimal(1) || type > Decimal(3)) return;
        const Decimal net = f[1].number() - f[2].number();
        out.sales[m - 1] += net;
        out.profit[m - 1] += net - f[3].number();
    });
    return out;
}

PurchaseMonths read_purchase_months(db::Cursor& pl_th, Date first, std::string_view acode) {
    PurchaseMonths out{};
    visit_months(pl_th, first, acode, "HC", {"th_type", "th_value", "th_tax"}, [&](Fields f, int m) {
        const Decimal type = f[0].number();
        if (type < Decimal(1) || type > Decimal(3)) return;
        out[m - 1] += f[1].number() - f[2].number();
    });
    return out;
}

PaymentMonths read_payment_months(db::Cursor& sl_th, Date first, std::optional<std::string_view> acode,
                                  PaymentMeasure measure) {
    PaymentMonths out;
    const std::string_view from_field = measure == PaymentMeasure::age_of_debt ? "th_tdate" : "th_pdate";
    visit_months(sl_th, first, acode, "H", {"th_type", "th_ostdg", "th_ldate", from_field}, [&](Fields f, int m) {
        if (f[0].number() != Decimal(1) || !f[1].number().is_zero()) return;
        // Settled without any allocation (an invoice of no value goes to history as it is
        // posted): there is no payment date to measure from, so it stays out of the average.
        const Date paid = f[2].date();
        if (paid.blank()) return;
        // Nor is an invoice without a due date measured from its due date.
        const Date from = f[3].date();
        if (from.blank()) return;
        out.days[m - 1] += paid - from;
        ++out.invoices[m - 1];
    });
    for (int i = 0; i < graph_months; ++i)
        out.days[i] = out.invoices[i] ? Decimal::divide(Decimal(out.days[i]), Decimal(out.invoices[i]), 0).to_int64() : 0;
    return out;
}

}  // namespace acc::ui::graphs
