/*
 * Prints one ledger's deleted or edited transactions for a period. marked_transactions opens the
 * report run, prints the first page heading and hands a Printer to ledger_marked, which passes it
 * the transactions a page at a time; the run is finished only when that reading succeeds. Rows and
 * heading work from the same MarkedAsk, which picks the ledger, the wording, the dates and whether
 * the legs are printed, so their columns agree. marked_output runs the same report when it is
 * opened by name as a window.
 */
#include "sales/windows/ledger_marked_print.h"

#include "data/tran_short.h"
#include "frame/session.h"
#include "frame/window/window.h"
#include "nominal/nl_proc.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

constexpr const char* leg_picture = "@z 999,999,999.99";
constexpr const char* tax_picture = "999,999,999.99";
// This picture is 17 characters, so a sales net value printed from column 60 ends at 76 and its
// tax can start at 78. The purchase net uses the 14 characters of tax_picture, ends at 73 and has
// its tax at 75. A change of width here must be carried into tax_col and the captions of the page
// heading.
constexpr const char* sales_net_picture = "99,999,999,999.99";
// The same taken apart once, for the rows.
const frame::AmountPicture leg_amount(leg_picture), tax_amount(tax_picture), sales_net_amount(sales_net_picture);
// The transactions read before they go to the printer: few at first, so that page 1 goes
// to the screen once its own are read (with their legs, a page holds about nine).
constexpr PageRows print_pages{10, 256};

struct Names {
    std::string code;  // the ledger's source code
    std::string title, heading;
};
// With the code "SL" and an edited run, title is "Edited SL Transactions", which names the run and
// closes the report, and heading is "EDITED SL TRANSACTIONS" for the top of the page.
Names names_of(const frame::CompanyContext& co, const MarkedAsk& ask) {
    const std::string code = ask.ledger == MarkedLedger::sales ? co.app_sl_code : co.app_pl_code;
    return {code, (ask.edited ? "Edited " : "Deleted ") + code + " Transactions",
            (ask.edited ? "EDITED " : "DELETED ") + code + " TRANSACTIONS"};
}
// Rows and page heading both ask here, so the tax column and its caption appear or stay away
// together.
bool taxed(const frame::CompanyContext& co, const MarkedAsk& ask) {
    return ask.ledger == MarkedLedger::sales ? co.app_istax : co.app_istax_pl;
}
// The columns that differ between the ledgers: the tax column, the net value's picture.
int tax_col(const MarkedAsk& ask) { return ask.ledger == MarkedLedger::sales ? 78 : 75; }

class Printer : public MarkedTranSink {
public:
    Printer(frame::Ctx c, const MarkedAsk& ask)
        : pg(c), ask_(ask), co_(c.app.company()), account_caption_(nominal::nl_short_name(co_) + " A/c") {}
    frame::LedgerReportPage pg;

    void transactions(std::span<const MarkedTran> page) override {
        const frame::AmountPicture& net = ask_.ledger == MarkedLedger::sales ? sales_net_amount : tax_amount;
        const bool tax = taxed(co_, ask_);
        for (const MarkedTran& t : page) {
            {
                // The inner block ends the row's life before advance() moves the page on.
                frame::ReportRow row = pg.row('D');
                row.text(0, pg.date_text(t.tdate));
                row.text(9, pg.date_text(t.marked));
                row.text(18, data::tran_short(t.type));
                row.text(23, t.ref);
                row.text(31, t.accno);
                row.text(40, t.desc);
                row.amount(60, t.net, net);
                if (tax) row.amount(tax_col(ask_), t.tax, tax_amount);
            }
            pg.advance(1);
            if (ask_.legs) legs(t);
        }
    }

private:
    // Starts one line below the transaction. A balanced group of two legs takes six lines in all:
    // the transaction, a blank, the captions, two legs and a blank. A failed check adds one more.
    void legs(const MarkedTran& t) {
        if (!t.legs.found) {
            pg.line("D", 4, Value("No " + co_.app_nl + " postings for this record."));
            pg.advance(2);
            return;
        }
        pg.advance(1);
        {
            frame::ReportRow row = pg.row('D');
            row.text(4, "Tran.");
            row.text(12, account_caption_);
            row.text(20, "Description");
            // Both captions are padded to the 14 characters of the legs' amounts, so they end
            // above the last digit.
            row.text(60, "         Debit");
            row.text(75, "        Credit");
        }
        pg.advance(1);
        for (const nominal::GroupLeg& l : t.legs.legs) {
            {
                frame::ReportRow row = pg.row('D');
                if (l.live) row.text(0, "LIVE");
                row.text(4, l.ntran);
                row.text(12, l.accno);
                row.text(20, l.nl_desc);
                row.amount(60, l.debit, leg_amount);
                row.amount(75, l.credit, leg_amount);
            }
            pg.advance(1);
        }
        // Prints one message at most: legs that do not balance among themselves, or else a group
        // that disagrees with its transaction.
        if (t.balance != LegBalance::balanced) {
            pg.line("D", 4,
                    Value(co_.app_nl + (t.balance == LegBalance::unbalanced ? " postings do not balance?"
                                                                            : " postings do not balance with transaction?")));
            pg.advance(1, std::nullopt);
        }
        pg.advance(1);
    }

    MarkedAsk ask_;
    // Must stay declared before account_caption_, which the constructor builds from it.
    const frame::CompanyContext& co_;
    const std::string account_caption_;  // the legs' account column's caption
};

}  // namespace

void marked_transactions_header(frame::LedgerReportPage& pg, const MarkedAsk& ask) {
    const frame::CompanyContext& co = pg.session().company();
    const Names n = names_of(co, ask);
    pg.page_digits = 3;
    pg.line_at("H", 0, 0, Value(co.app_company));
    pg.line_at("H", 0, 33, Value(n.heading));
    pg.line_at("H", 0, 65, Value(pg.today_text()));
    pg.line_at("H", 0, 83, Value(pg.page_text()));
    pg.line_at("H", 2, 0, Value("For the period: " + pg.date_text(ask.from) + " to " + pg.date_text(ask.to)));
    const std::pair<int, const char*> heads[] = {{0, "TrnDate"}, {9, ask.edited ? "EdtDate" : "DelDate"}, {18, "Type"},
                                                 {23, "Ref."},   {31, "A/c."},                            {40, "Description"}};
    for (const auto& [col, t] : heads) pg.line_at("H", 4, col, Value(t));
    const bool sales = ask.ledger == MarkedLedger::sales;
    // Padded to the width of the net picture: 17 characters for sales, 14 for purchases.
    pg.line_at("H", 4, 60, Value(sales ? "            Value" : "         Value"), "R");
    if (taxed(co, ask))
        pg.line_at("H", 4, tax_col(ask), Value(std::string(11, ' ') + co.app_tax_short),
                   sales || ask.edited ? "R" : "");
    pg.heading_done(5);
}

MarkedRun marked_transactions(frame::Ctx c, const MarkedAsk& ask) {
    const Names n = names_of(c.app.company(), ask);
    frame::LedgerReportRun run(c, n.title);
    const frame::Book book = c;
    Printer p(c, ask);
    // Holds p and ask by reference, so it must not be called once this function has returned. The
    // first page's heading is printed by the direct call that follows.
    p.pg.heading = [&] { marked_transactions_header(p.pg, ask); };
    p.pg.heading();
    MarkedRun r = ledger_marked(book, ask, p, print_pages);
    // A failed read returns here, before the closing line and finish(); the caller gets the
    // failure in the result.
    if (!r) return r;
    p.pg.advance(2, std::nullopt);
    p.pg.end_text(n.title, 90);
    run.finish();
    return r;
}

MarkedRun sl_deleted_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl) {
    return marked_transactions(c, {MarkedLedger::sales, false, ddate1, ddate2, lincludenl});
}
MarkedRun sl_edited_transactions(frame::Ctx c, Date ddate1, Date ddate2, bool lincludenl) {
    return marked_transactions(c, {MarkedLedger::sales, true, ddate1, ddate2, lincludenl});
}
// The legs flag only fills the MarkedAsk; the heading does not read it.
void sl_deleted_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    marked_transactions_header(pg, {MarkedLedger::sales, false, ddate1, ddate2, true});
}
void sl_edited_transactions_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    marked_transactions_header(pg, {MarkedLedger::sales, true, ddate1, ddate2, true});
}

namespace {

// The report run as it opens, with the dates and the flag given; it shows no window.
class marked_output : public frame::Window {
public:
    marked_output(const std::string& name, MarkedLedger ledger, bool edited)
        : Window(name), ledger_(ledger), edited_(edited) {}
    bool Load() override {
        // A From or To that is not a date becomes an empty Date. Only a logical false turns the
        // legs off; a flag of any other kind counts as true.
        const Value d1 = param(1), d2 = param(2), legs = param(3);
        const auto date = [](const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); };
        marked_transactions(ctx(), {ledger_, edited_, date(d1), date(d2),
                                    legs.kind() != Value::Kind::Logical || legs.logical()});
        return false;
    }

private:
    MarkedLedger ledger_;
    bool edited_;
};

}  // namespace

void register_marked_output(forms::Registry& r, const std::string& name, MarkedLedger ledger, bool edited) {
    // The lambda runs later, at each opening, so it holds its own copies of the name and the
    // choices.
    r.add(name, [name, ledger, edited] { return std::make_unique<marked_output>(name, ledger, edited); });
}

}  // namespace acc::sales
