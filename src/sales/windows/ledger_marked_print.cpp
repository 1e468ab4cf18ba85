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
// The transactions read before they go to the printer: few at first, so that page 1 goes
// to the screen once its own are read (with their legs, a page holds about nine).
constexpr PageRows print_pages{10, 256};

struct Names {
    std::string code;  // the ledger's source code
    std::string title, heading;
};
Names names_of(const frame::CompanyContext& co, const MarkedAsk& ask) {
    const std::string code = ask.ledger == MarkedLedger::sales ? co.app_sl_code : co.app_pl_code;
    return {code, (ask.edited ? "Edited " : "Deleted ") + code + " Transactions",
            (ask.edited ? "EDITED " : "DELETED ") + code + " TRANSACTIONS"};
}
bool taxed(const frame::CompanyContext& co, const MarkedAsk& ask) {
    return ask.ledger == MarkedLedger::sales ? co.app_istax : co.app_istax_pl;
}
// The columns that differ between the ledgers: the tax column, the net value's picture.
int tax_col(const MarkedAsk& ask) { return ask.ledger == MarkedLedger::sales ? 78 : 75; }

class Printer : public MarkedTranSink {
public:
    Printer(frame::Ctx c, const MarkedAsk& ask) : pg(c), ask_(ask), co_(c.app.company()) {}
    frame::LedgerReportPage pg;

    void transactions(std::span<const MarkedTran> page) override {
        const bool sales = ask_.ledger == MarkedLedger::sales;
        for (const MarkedTran& t : page) {
            pg.line("D", 0, Value(pg.date_text(t.tdate)));
            pg.line("D", 9, Value(pg.date_text(t.marked)));
            pg.line("D", 18, Value(data::tran_short(t.type)));
            pg.line("D", 23, Value(t.ref));
            pg.line("D", 31, Value(t.accno));
            pg.line("D", 40, Value(t.desc));
            pg.line("D", 60, Value(t.net), sales ? "99,999,999,999.99" : tax_picture);
            if (taxed(co_, ask_)) pg.line("D", tax_col(ask_), Value(t.tax), tax_picture);
            pg.advance(1);
            if (ask_.legs) legs(t);
        }
    }

private:
    void legs(const MarkedTran& t) {
        if (!t.legs.found) {
            pg.line("D", 4, Value("No " + co_.app_nl + " postings for this record."));
            pg.advance(2);
            return;
        }
        pg.advance(1);
        pg.line("D", 4, Value("Tran."));
        pg.line("D", 12, Value(nominal::nl_short_name(co_) + " A/c"));
        pg.line("D", 20, Value("Description"));
        pg.line("D", 60, Value("         Debit"), "R");
        pg.line("D", 75, Value("        Credit"), "R");
        pg.advance(1);
        for (const nominal::GroupLeg& l : t.legs.legs) {
            if (l.live) pg.line("D", 0, Value("LIVE"));
            pg.line("D", 4, Value(l.ntran));
            pg.line("D", 12, Value(l.accno));
            pg.line("D", 20, Value(l.nl_desc));
            pg.line("D", 60, Value(l.debit), leg_picture);
            pg.line("D", 75, Value(l.credit), leg_picture);
            pg.advance(1);
        }
        if (t.balance != LegBalance::balanced) {
            pg.line("D", 4,
                    Value(co_.app_nl + (t.balance == LegBalance::unbalanced ? " postings do not balance?"
                                                                            : " postings do not balance with transaction?")));
            pg.advance(1, std::nullopt);
        }
        pg.advance(1);
    }

    MarkedAsk ask_;
    const frame::CompanyContext& co_;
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
    p.pg.heading = [&] { marked_transactions_header(p.pg, ask); };
    p.pg.heading();
    MarkedRun r = ledger_marked(book, ask, p, print_pages);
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
    r.add(name, [name, ledger, edited] { return std::make_unique<marked_output>(name, ledger, edited); });
}

}  // namespace acc::sales
