// What the stock engine's sources share; included only inside src/stock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/procs/record_holds.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc::stock::detail {

namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
namespace sc_mo = data::sc_mo;
namespace sc_mc = data::sc_mc;

// The largest cost or price a step keeps (above it, or below 0, it counts as none).
inline const Decimal cost_bound = Decimal(999'999'999'999LL);
// A movement's or the yearly totals' cost of absurd size.
inline const Decimal absurd_cost = Decimal(9'999'999'999'999LL);
// The largest cost price a movement into stock keeps (sc_put_stock writes a larger one as 0).
inline const Decimal movement_cost_price_bound = Decimal(99'999'999'999LL);

// The receipt the last cost (LAST) comes from, one rule for costing and the rebuild: the
// latest receipt from a supplier with a positive quantity and cost price, by date, then by
// movement number. Movements are offered in any order.
class LastReceipt {
public:
    void offer(int type, const Decimal& qty, const Decimal& cstprc, const Decimal& cstper, Date date, std::string_view mref);
    bool found() const { return found_; }
    // Whether no movement dated `d` or earlier can replace the receipt found.
    bool settled_by(Date d) const { return found_ && d < date_; }
    // Its cost price and per quantity (0 and 1 when none was found).
    const Decimal& price() const { return price_; }
    const Decimal& per() const { return per_; }

private:
    bool found_ = false;
    Date date_;
    std::string mref_;
    Decimal price_, per_ = Decimal(1);
};

// Messages for the user, told once the operation's transaction has ended.
struct Told {
    std::string text, title;
    frame::Tone tone = frame::Tone::stop;
};
class Messages {
public:
    explicit Messages(const Book& c) : c_(c) {}
    ~Messages() { flush(); }
    void add(std::string text, std::string title, frame::Tone tone) { told_.push_back({std::move(text), std::move(title), tone}); }
    void add(std::optional<Told> t) {
        if (t) told_.push_back(std::move(*t));
    }
    void flush();

private:
    const Book& c_;
    std::vector<Told> told_;
};

// Records an inconsistency of the stock records in the error log.
void record_error(const Book& c, const std::string& text, const std::string& procedure);
// "Lookup failed" with the stop icon; the text, without its trailing blanks, for the
// call's refusal.
inline std::string lookup_failed(Messages& m, const std::string& text) {
    m.add(text, "Lookup failed", frame::Tone::stop);
    return text::rtrim(text);
}

// Why a stock code (trimmed, in capitals) can not be an item's whatever items are on
// file: empty, holding a control character, longer than 20 characters (counted in
// characters); none when its form is sound.
std::optional<std::string> sku_form_refusal(std::string_view sku);

// The cost price and per quantity that make a movement of `qty` cost exactly `total`:
// a unit price when one of four places does, else the total per the whole quantity.
std::pair<Decimal, Decimal> price_for_total(const Decimal& total, const Decimal& qty);

// Seeks a whole key in a named order (the text padded to the key's width).
bool seek_exact(db::Cursor& cur, const db::IndexOrder& order, std::string_view key);

// The company's valuation method (slot 155) unless one is given; outside 1 to 5 "W" is
// appended to the trace and LIST is used.
int choose_method(const Book& c, std::optional<int> method, std::string& trace);
int setting_number(const Book& c, data::NumberSlot slot);
std::string setting_text(const Book& c, data::TextSlot slot);

// The layers a walk takes, by movement record: the new FIFO and LIFO layers, written by
// write() with one change of each movement whose layers go down.
// One movement's open layer in a column, with the date it is ordered by.
struct OpenLayer {
    int64_t recno = 0;
    Decimal layer;
    Date date;
};

struct LayerUse {
    std::vector<std::pair<int64_t, Decimal>> fifo, lifo;
    // What a walk of take_layers leaves of the column's open layers once write() has
    // written what it took: kept for this connection's next walk of them.
    struct Left {
        std::string from;  // the open-layer key prefix of the item
        bool fifo = true;
        uint64_t writes = 0;  // the movements' write count when the walk was made
        std::vector<std::pair<int64_t, Decimal>> taken;
        std::vector<OpenLayer> layers;
        bool complete = false;  // `layers` are all of the item's open layers in the column
    };
    std::vector<Left> left;
    void write(db::Cursor& mo) const;
};

// The key prefix of an item's movements that hold a layer in the open-layer orders.
std::string open_layers(std::string_view code);
// Walks the movements of an item that hold a FIFO (oldest first) or LIFO (newest first)
// layer: fn gets each one's record number and the values of its layer field, then of the
// fields `more` names; it returns false to stop. fn must not write to the movements.
void walk_open_layers(db::Cursor& mo, std::string_view code, bool fifo, const std::vector<std::string_view>& more,
                      const std::function<bool(int64_t, const std::vector<Value>&)>& fn);

// The layers a walk of one column (FIFO from the oldest, LIFO from the newest) takes for
// `qty`, into `use`, costed by no one; nothing is written.
void take_layers(db::Cursor& mo, std::string_view code, const Decimal& qty, bool fifo, LayerUse& use);
// Runs `write`, one new movement of the item dated `date` with the layers given (0: none),
// left current in `mo`, and keeps for the next walks of the item's open layers what this
// connection knew of them before it, with the new movement's layers in their places.
void keep_open_layers_over(db::Cursor& mo, std::string_view code, Date date, const Decimal& fifo,
                           const Decimal& lifo, const std::function<void()>& write);
// Lowers both layer columns of an item by `qty` (positive), FIFO from the oldest, LIFO
// from the newest, inside the caller's transaction; gives what it wrote.
LayerUse use_layers(db::Cursor& mo, std::string_view code, const Decimal& qty);

// The costing steps. `trace` null: no letters. The layer steps walk the item's movements
// that hold a layer, in `mo`; with `use`, the layers they take go down there (the caller
// writes them). `covered` receives the quantity the layers held.
Decimal layer_step(db::Cursor& mo, std::string_view code, const Decimal& qty, bool fifo, LayerUse* use, std::string* trace,
                   Decimal* covered = nullptr);
Decimal avco_step(const db::Cursor& st, const Decimal& qty, std::string& trace);
Decimal list_step(const db::Cursor& st, const Decimal& qty, std::string& trace);
Decimal avco_step(const ItemCostFigures& st, const Decimal& qty, std::string& trace);
Decimal list_step(const ItemCostFigures& st, const Decimal& qty, std::string& trace);
Decimal last_step(db::Cursor& mo, db::Cursor& mc, std::string_view code, const Decimal& qty, std::string& trace);
// The method's chain of steps for a stock-controlled item: each further step runs while the
// cost is 0; layers that run short cost what they hold and the rest of the quantity goes
// down the chain.
Decimal run_chain(db::Cursor& mo, db::Cursor& mc, const db::Cursor& st, std::string_view code, const Decimal& qty,
                  int method, LayerUse* use, std::string& trace);
// As above, with the item's costing fields held by the caller.
Decimal run_chain(db::Cursor& mo, db::Cursor& mc, const ItemCostFigures& st, std::string_view code, const Decimal& qty,
                  int method, LayerUse* use, std::string& trace);

// The six financial years the yearly totals keep: bucket 0 the current year, bucket k the
// year k before it, each from app_fys to app_fye moved back 12 x k months.
class YearBuckets {
public:
    explicit YearBuckets(const frame::CompanyContext& co);
    // The bucket that holds a date; none when no bucket does.
    std::optional<int> bucket_of(Date d) const;
    // The year key (4) of a bucket.
    std::string year(int k) const;
    // Whether the current financial year is known (no bucket holds any date otherwise).
    bool known() const { return known_; }
    static constexpr int count = 6;

private:
    bool known_ = false;
    int year0_ = 0;
    Date from_[count], to_[count];
};

// Adds to the yearly totals (sc_to) and the monthly sold quantities (sc_sd) of an item; the
// years are the company's, made once by a caller that adds many.
void add_yearly(const YearBuckets& years, db::Cursor& to, std::string_view code, Date date, const Decimal& sqty,
                const Decimal& sval, const Decimal& cval, const Decimal& pqty, const Decimal& pval);
void add_yearly(const Book& c, db::Cursor& to, std::string_view code, Date date, const Decimal& sqty,
                const Decimal& sval, const Decimal& cval, const Decimal& pqty, const Decimal& pval);
void add_monthly(db::Cursor& sd, std::string_view code, Date date, const Decimal& qty);
// A sale (positive quantity) or a return (negative) in an item's yearly totals and monthly
// sold quantities, as sc_stock_sales adds it, inside the caller's transaction.
void add_sale(const Book& c, db::Cursor& to, db::Cursor& sd, std::string_view code, Date date, const Decimal& qty,
              const Decimal& value, const Decimal& cost);
// The month field of sc_sd for a month 1-12.
std::string_view month_field(int month);

// The low-stock message of an item (sf and st on its records) in the company's mode.
std::optional<Told> low_stock_message(const Book& c, const db::Cursor& sf, const db::Cursor& st);

// Holds the data record `stc` is on for an operation that changes the item (the wait
// rule of frame/procs/record_holds.h); false, told in `told` naming the item, when
// another user or form keeps it. The record is not read again here: the caller reads it
// again once held where it may have changed since it was read.
bool hold_item(const Book& c, frame::HeldRecords& held, db::Cursor& stc, Messages& told);
// The refusal of an item (by its internal code) that another user or form holds.
std::string item_in_use_text(const Book& c, std::string_view scode);

// Makes an archived item live: its code record locked at one try (an item whose code
// record is held stays archived).
void make_live(const Book& c, db::Cursor& sf);

// The fields of an item's data record (sc_st) that a movement of the item reads: under a
// `db::Cursor::Narrow` of these a movement's seek and the reading again once held take
// only them, not the whole wide record (any other field is still read when asked for).
const std::vector<std::string_view>& movement_item_fields();

// The twelve monthly quantity fields of sc_sd, January first.
inline constexpr std::string_view sd_month_fields[] = {
    data::sc_sd::sd_jan, data::sc_sd::sd_feb, data::sc_sd::sd_mar, data::sc_sd::sd_apr,
    data::sc_sd::sd_may, data::sc_sd::sd_jun, data::sc_sd::sd_jul, data::sc_sd::sd_aug,
    data::sc_sd::sd_sep, data::sc_sd::sd_oct, data::sc_sd::sd_nov, data::sc_sd::sd_dec};

// The working date: the company's fixed date, or today.
using frame::working_date;

}  // namespace acc::stock::detail
