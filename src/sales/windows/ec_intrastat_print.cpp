/*
 * Prints the Intrastat lines of the sales or purchase ledger for a date range, and runs the window
 * that asks for the range. The report function prints the heading, hands a printer to the engine
 * as its sink, and adds the totals once the engine has returned successfully. Heading, rows and
 * totals go through the one page object the printer owns, so they share its line position. The
 * ledger passed in selects titles, captions and heading positions; the row columns are the same
 * for both.
 */
#include "sales/windows/ec_intrastat_print.h"

#include <algorithm>

#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_analysis_print.h"

namespace acc::sales {

namespace {

constexpr const char* amount = "999,999,999.99";
constexpr const char* amount_z = "@z 999,999,999.99";
// The same taken apart once, for the rows.
const frame::AmountPicture row_amount(amount), row_amount_z(amount_z);

bool india(const frame::CompanyContext& co) { return home_country_iso2(co) == "IN"; }
std::string title_of(MarkedLedger ledger) {
    return ledger == MarkedLedger::sales ? "Sales EC Intrastat" : "Purchases EC Intrastat";
}

// The engine pushes its lines here in batches, and they are printed as they arrive; nothing is
// kept for the totals, which come back in the engine's result.
class Printer : public EcSink {
public:
    explicit Printer(frame::Ctx c) : pg(c) {}
    frame::LedgerReportPage pg;
    void lines(std::span<const EcLine> page) override {
        for (const EcLine& l : page) {
            {
                // The inner block ends the row object's life before the page advances. The amount
                // pictures are 14 characters wide, so a value at column 10 fills 10 to 23 and a
                // mass at 28 runs up to the quantity at 42.
                frame::ReportRow row = pg.row('D');
                row.text(0, l.cncode);
                row.amount(10, l.value, row_amount);
                row.text(26, l.nature);
                row.amount(28, l.mass, row_amount_z);
                row.amount(42, l.qty, row_amount);
                row.text(58, l.country);
                row.text(66, text::left_view(l.desc, 29));
            }
            pg.advance(1);
        }
    }
};

}  // namespace

// Ends five lines below its start, with the column captions on the line at offset 4. Captions and
// rows must keep matching columns: "Mass" is a 13-character text at 29, so it ends at column 41
// like the 14-character amounts printed from 28.
void ec_intrastat_header(frame::LedgerReportPage& pg, MarkedLedger ledger, Date ddate1, Date ddate2) {
    const frame::CompanyContext& co = pg.session().company();
    const bool sales = ledger == MarkedLedger::sales;
    // Purchases pass an empty text wherever sales pass a sheet letter.
    const auto sheet = [sales](const char* s) { return std::string(sales ? s : ""); };
    pg.page_digits = 3;
    pg.line_at("H", 0, 0, Value(co.app_company), "", sheet("A"));
    pg.line_at("H", 0, sales ? 31 : 36, Value(sales ? "SALES EC INTRASTAT" : "PURCHASES EC INTRASTAT"), "", sheet("C"));
    pg.line_at("H", 0, sales ? 55 : 67, Value(pg.today_text()), "", sheet("F"));
    pg.line_at("H", 0, sales ? 73 : 87, Value(pg.page_text()), "", sheet("G"));
    pg.line_at("H", 2, 0, Value("For the period: " + pg.date_text(ddate1) + " to " + pg.date_text(ddate2)));
    // The Indian caption needs both the sales ledger and home country IN; purchases keep "CN Code"
    // in any country.
    const bool in = sales && india(co);
    pg.line_at("H", 4, 0, Value(in ? "HSN/SAC" : "CN Code"));
    pg.line_at("H", 4, 10, Value("         Value"), "R");
    pg.line_at("H", 4, 26, Value(in ? "Trn" : "NoT"));
    pg.line_at("H", 4, 29, Value("         Mass"), "R", sheet("D"));
    pg.line_at("H", 4, 42, Value("         Units"), "R", sheet("E"));
    pg.line_at("H", 4, 58, Value(sales ? "To" : "From"), "", sheet("F"));
    pg.line_at("H", 4, 66, Value("Description"), "", sheet("G"));
    pg.heading_done(5);
}

EcRun ec_intrastat_report(frame::Ctx c, MarkedLedger ledger, Date ddate1, Date ddate2) {
    const std::string title = title_of(ledger);
    const frame::CompanyContext& co = c.app.company();
    frame::LedgerReportRun run(c, title);
    const frame::Book book = c;
    Printer p(c);
    // The callback holds references to the printer, ledger and dates of this call, so it must not
    // be used after the function returns.
    p.pg.heading = [&] { ec_intrastat_header(p.pg, ledger, ddate1, ddate2); };
    // The heading has to be printed before the first batch is sized, since that size is counted
    // from the current line: with the end line at 60 and the current line at 7, it is 54 rows. The
    // minimum of 1 covers a page with no room left.
    p.pg.heading();
    // The lines handed to the printer: first those of page 1 (page 1 goes to the screen as
    // soon as its own are read), more at a time after.
    const PageRows pages{static_cast<size_t>(std::max(1, p.pg.m_end_line - p.pg.m_line + 1)), 256};
    EcRun r = ec_intrastat(book, {ledger, ddate1, ddate2, text::trim(co.app_area) == "EC", india(co)}, p, pages);
    // A refused run returns the engine's result as it stands, with no totals, closing text or
    // finish call.
    if (!r) return r;
    const bool sales = ledger == MarkedLedger::sales;
    const char* sheets[] = {"B", "D", "E"};
    const int cols[] = {10, 28, 42};
    const Decimal totals[] = {r->value, r->mass, r->units};
    // Checked once ahead of the whole closing block, not between the rules and the totals. The
    // three arrays below run in parallel: value, mass and units at the columns their rows use.
    p.pg.check(5);
    for (int k = 0; k < 3; ++k) p.pg.line("T", cols[k], Value("    ----------"), "R", sales ? sheets[k] : "");
    p.pg.advance(1, std::nullopt);
    for (int k = 0; k < 3; ++k) p.pg.line("T", cols[k], Value(totals[k]), amount, sales ? sheets[k] : "");
    p.pg.advance(2, std::nullopt);
    p.pg.end_text(title, 0);
    run.finish();
    return r;
}

EcRun sl_ec_intrastat(frame::Ctx c, Date ddate1, Date ddate2) {
    return ec_intrastat_report(c, MarkedLedger::sales, ddate1, ddate2);
}
void sl_ec_intrastat_header(frame::LedgerReportPage& pg, Date ddate1, Date ddate2) {
    ec_intrastat_header(pg, MarkedLedger::sales, ddate1, ddate2);
}

// ---- The window.

ec_intrastat_window::ec_intrastat_window(const char* name, MarkedLedger ledger)
    : ReportOptionsBase(name),
      ledger_(ledger),
      txt_from_((add<forms::Label>("lbl_from", "From"), add<forms::TextBox>("txt_from", Value(Date())))),
      cmd_find_from_(add<forms::Button>("cmd_find_from", "...")),
      txt_to_((add<forms::Label>("lbl_to", "To"), add<forms::TextBox>("txt_to", Value(Date())))),
      cmd_find_to_(add<forms::Button>("cmd_find_to", "...")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    // The labels are created inside the initialisers of their text boxes, by the comma operator,
    // and have no members of their own, so they are fetched by name here.
    set_width(400);
    set_height(230);
    get<forms::Label>("lbl_from").move(10, 22, 60, 20);
    txt_from_.move(80, 20, 100, 24);
    cmd_find_from_.move(186, 20, 30, 24);
    get<forms::Label>("lbl_to").move(10, 54, 60, 20);
    txt_to_.move(80, 52, 100, 24);
    cmd_find_to_.move(186, 52, 30, 24);
    cmd_report_.move(10, 92, 300, 70);
    cmd_help_.move(10, 190, 90, 28);
    cmd_close_.move(300, 190, 90, 28);
    for (forms::TextBox* t : {&txt_from_, &txt_to_}) t->set_input_mask("99/99/9999");
    // A result that is not a date, or is blank, leaves both the box and the focus alone. The click
    // handlers outlive this constructor, so they hold their own copies of this lambda.
    auto pick = [this](forms::TextBox& box, forms::Control& next) {
        const Value v = app().call("find_date", {box.value()});
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        box.set_value(v);
        app().set_focus(next);
    };
    cmd_find_from_.on_click = [this, pick] { pick(txt_from_, txt_to_); };
    cmd_find_to_.on_click = [this, pick] { pick(txt_to_, cmd_report_.button()); };
    for (forms::Button* b : {&cmd_find_from_, &cmd_find_to_}) quiet_over(*b);
    help_and_close(cmd_help_, cmd_close_);
}

bool ec_intrastat_window::Init() {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    // The default range is the whole month before the program date: 15 March 2024 gives 1 to 29
    // February 2024.
    const Date month = frame::sub_month(s.program.date, 1);
    txt_from_.set_value(Value(frame::start_month(month)));
    txt_to_.set_value(Value(frame::end_month(month)));
    frame::setup_display(*this);
    s.formpos(*this);
    const bool sales = ledger_ == MarkedLedger::sales;
    set_caption((sales ? co.app_sl : co.app_pl) + "  -  " +
                (sales ? (india(co) ? "HSN/SAC Sales Analysis" : "EC Intrastat (Despatches)") : "EC Intrastat (Arrivals)"));
    cmd_report_.Init();
    return true;
}

void ec_intrastat_window::run_section(int) {
    // A box whose value is not a date yields a default Date instead of being read as one.
    const auto date = [](const forms::TextBox& t) {
        const Value v = t.value();
        return v.kind() == Value::Kind::Date ? v.date() : Date();
    };
    running(cmd_report_, cmd_close_, [&] { ec_intrastat_report(ctx(), ledger_, date(txt_from_), date(txt_to_)); });
}

void register_ec_intrastat_window(forms::Registry& r, MarkedLedger ledger) {
    const bool sales = ledger == MarkedLedger::sales;
    const char* name = sales ? "sl_report_ec_intrastat" : "pl_report_ec_intrastat";
    // The factory runs after this function has returned. It may keep the bare name pointer because
    // that points to a string literal.
    r.add(name, [name, ledger] { return std::make_unique<ec_intrastat_window>(name, ledger); });
}

}  // namespace acc::sales
