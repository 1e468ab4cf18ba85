// The printed stock value reports: the stock valuation, the general price list, the last
// purchase report and the stock item cost analysis, each one run through the text report
// engine from the rows of stock/reports/ and delivered to the output chosen.
//
//   sc_stock_valuation(ctx, ask);
#pragma once

#include "frame/procs/data_access.h"
#include "stock/reports/sc_cost_analysis.h"
#include "stock/reports/sc_last_purchase.h"
#include "stock/reports/sc_price_list.h"
#include "stock/reports/sc_valuation.h"

namespace acc::stock::reports {

// The please-wait window with its bar for the length of a run; closed however the run
// ends.
class BusyBar {
public:
    explicit BusyBar(frame::Ctx c);
    ~BusyBar() { close(); }
    BusyBar(const BusyBar&) = delete;
    BusyBar& operator=(const BusyBar&) = delete;
    void close();

private:
    frame::Session& s_;
    bool open_ = true;
};

void sc_stock_valuation(frame::Ctx c, const ValuationAsk& ask);
// Under the busy window with its bar; a refused ask (a level outside 1 to 11, a code not
// on file) delivers nothing and warns: false.
bool sc_general_price_list(frame::Ctx c, const PriceAsk& ask);
void sc_last_purchase(frame::Ctx c, const LastPurchaseAsk& ask);
// Under the busy window with its bar.
void sc_cost_analysis(frame::Ctx c, const CostAsk& ask);

}  // namespace acc::stock::reports
