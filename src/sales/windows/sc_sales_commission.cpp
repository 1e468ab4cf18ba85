/*
 * Prints the sales commission report in two layouts, a summary by period and a detailed list of
 * documents, from one shared calculation. The entry function picks a layout and builds its
 * printer; print() then sets the page heading and calls commission(), which feeds the printer
 * through the CommissionSink callbacks. The printers hold no totals of their own but print those
 * handed to them with each representative. At the end a form that never shows makes the report
 * available by name, turning loose parameters into typed ones.
 */
#include "sales/windows/sc_sales_commission.h"

#include <algorithm>

#include "frame/session.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::sales {

namespace {

constexpr const char* title = "Sales Commission";
constexpr const char* wide_money = "999,999,999,999.99";
constexpr const char* widest_money = "999,999,999,999,999.99";

// Prints heading row 0 and the left part of row 2. The caller adds its own columns to row 2 and
// then closes the heading with heading_done(3).
void heading_common(frame::LedgerReportPage& pg) {
    pg.page_digits = 3;
    pg.line_at("H", 0, 0, Value(pg.session().company().app_company));
    pg.line_at("H", 0, 38, Value("SALES COMMISSION"));
    pg.line_at("H", 0, 67, Value(pg.today_text()));
    pg.line_at("H", 0, 85, Value(pg.page_text()));
    pg.line_at("H", 2, 0, Value("ID"));
    pg.line_at("H", 2, 10, Value("Name"));
}

// The representatives printed as they come; the layout prints their rows.
class Printer : public CommissionSink {
public:
    explicit Printer(frame::Ctx c) : pg(c) {}
    frame::LedgerReportPage pg;
};

// Starts a representative without advancing, so the first period lands on the same row as the
// reference and name. The name is cut to 22 characters, columns 10 to 31, to stay clear of the
// date at 34.
class SummaryPrinter : public Printer {
public:
    SummaryPrinter(frame::Ctx c, int totals) : Printer(c), totals_(totals) {}
    void rep(const CommissionRep& r) override {
        pg.check(2);
        pg.line("H", 0, Value(r.ref));
        pg.line("H", 10, Value(text::left(r.name, 22)));
    }
    void periods(std::span<const CommissionPeriod> rows) override {
        for (const CommissionPeriod& p : rows) {
            pg.line("T", 34, Value(pg.date_text(p.end)));
            if (totals_ != 3) pg.line("T", 43, Value(batch_day_name(p.end)));
            // The two masks differ in width but end in the same column: 52 + 22 = 74 here, and 56
            // + 18 = 74 for the heading and the rule. Changing a mask means moving its start
            // column too.
            pg.line("T", 52, Value(p.net), widest_money);
            pg.line("T", 74, Value(p.comm), wide_money);
            pg.advance(1);
        }
    }
    void rep_end(const CommissionRep& r) override {
        // Totals type 1 prints no total block. Type 3 does print it, but leaves the day name out
        // of the period rows.
        if (totals_ == 1) return;
        pg.check(4);
        pg.line("T", 56, Value("            ======"), "R");
        pg.line("T", 74, Value("            ======"), "R");
        pg.advance(1, std::nullopt);
        pg.line("T", 0, Value("Total:"));
        pg.line("T", 52, Value(r.net), widest_money);
        pg.line("T", 74, Value(r.comm), wide_money);
        pg.advance(2, std::nullopt);
    }

private:
    int totals_;
};

class DetailPrinter : public Printer {
public:
    DetailPrinter(frame::Ctx c, Date from, Date to) : Printer(c), from_(from), to_(to) {}
    void rep(const CommissionRep& r) override {
        // Four rows cover the name, the blank row after it, the column heads and a first document,
        // so that the heads are not left alone at the foot of a page.
        pg.check(4);
        pg.line("H", 0, Value(r.ref));
        pg.line("H", 10, Value(text::left(r.name, 40)));
        pg.line("T", 50, Value(pg.date_text(from_)));
        pg.line("T", 60, Value(pg.date_text(to_)));
        pg.advance(2, std::nullopt);
        for (auto [col, t] : {std::pair{0, "Date"}, {9, "Type"}, {21, "Ref."}, {29, "A/c"}, {37, "Customer"}})
            pg.line("H", col, Value(t));
        pg.line("H", 56, Value("               Net"), "R");
        pg.line("H", 74, Value("          SalesCom"), "R");
        pg.advance(1, std::nullopt);
    }
    void documents(std::span<const CommissionDoc> docs) override {
        const std::vector<std::string>& names = sl_tran_names();
        for (const CommissionDoc& d : docs) {
            // Turns the type, counted from 1, into an index and keeps it inside the list. With
            // five names, type 0 gives index 0 and type 9 gives index 4, so an unknown type prints
            // a neighbouring name instead of reading past the end. The list must hold at least one
            // name.
            const size_t at = static_cast<size_t>(std::clamp(d.type, 1, static_cast<int>(names.size()))) - 1;
            pg.line("D", 0, Value(pg.date_text(d.tdate)));
            pg.line("D", 9, Value(text::left(names[at], 11)));
            pg.line("D", 21, Value(d.ref));
            pg.line("D", 29, Value(d.accno));
            pg.line("D", 37, Value(text::left(d.name, 19)));
            pg.line("D", 56, Value(d.net), wide_money);
            pg.line("D", 74, Value(d.comm), wide_money);
            pg.advance(1);
        }
    }
    // Prints the total whatever the totals type, unlike the summary.
    void rep_end(const CommissionRep& r) override {
        pg.line("T", 56, Value("            ------"), "R");
        pg.line("T", 74, Value("            ------"), "R");
        pg.advance(1, std::nullopt);
        pg.line("T", 52, Value(r.net), widest_money);
        pg.line("T", 74, Value(r.comm), wide_money);
        pg.advance(2, std::nullopt);
    }

private:
    Date from_, to_;
};

// The heading is stored on the page and also called once here, to start the first page before any
// row is printed. When commission() fails, its result goes back at once, and neither the end text
// nor run.finish() is reached.
CommissionRun print(frame::Ctx c, Printer& p, const std::function<void()>& heading, const CommissionAsk& ask) {
    frame::LedgerReportRun run(c, title);
    const frame::Book book = c;
    p.pg.heading = heading;
    p.pg.heading();
    CommissionRun r = commission(book, ask, p);
    if (!r) return r;
    p.pg.advance(2, std::nullopt);
    p.pg.end_text(title, 92);
    run.finish();
    return r;
}

}  // namespace

void sc_sales_commission1_header(frame::LedgerReportPage& pg) {
    heading_common(pg);
    pg.line_at("H", 2, 34, Value("Prd End Date"));
    pg.line_at("H", 2, 56, Value("               Net"), "R");
    pg.line_at("H", 2, 74, Value("          SalesCom"), "R");
    pg.heading_done(3);
}

void sc_sales_commission2_header(frame::LedgerReportPage& pg) {
    heading_common(pg);
    pg.line_at("H", 2, 50, Value("From"));
    pg.line_at("H", 2, 60, Value("To"));
    pg.heading_done(3);
}

CommissionRun sc_sales_commission1(frame::Ctx c, int m_tot_type, Date m_date1, Date m_date2, const std::string& m_who) {
    SummaryPrinter p(c, m_tot_type);
    // The lambda refers to p, and the page inside p keeps that lambda. The printer must therefore
    // stay where it is until print() returns, and must not be copied or moved.
    return print(c, p, [&] { sc_sales_commission1_header(p.pg); },
                 {.summary = true, .totals = m_tot_type, .from = m_date1, .to = m_date2, .who = m_who});
}

CommissionRun sc_sales_commission2(frame::Ctx c, int m_tot_type, Date m_date1, Date m_date2, const std::string& m_who) {
    DetailPrinter p(c, m_date1, m_date2);
    return print(c, p, [&] { sc_sales_commission2_header(p.pg); },
                 {.summary = false, .totals = m_tot_type, .from = m_date1, .to = m_date2, .who = m_who});
}

CommissionRun sc_sales_commission(frame::Ctx c, int m_type, int m_tot_type, Date m_date1, Date m_date2,
                                  const std::string& m_who) {
    // Only type 1 gives the summary; every other value, 0 included, gives the detailed list.
    return m_type == 1 ? sc_sales_commission1(c, m_tot_type, m_date1, m_date2, m_who)
                       : sc_sales_commission2(c, m_tot_type, m_date1, m_date2, m_who);
}

namespace {

// Anything but a number becomes 0, so a report type given as text ends up as the detailed list.
int whole(const Value& v) {
    return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number ? static_cast<int>(v.integer()) : 0;
}
Date date_in(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

// The procedure opened by name: runs the report as it loads and never shows.
class sc_sales_commission_form : public frame::Window {
public:
    sc_sales_commission_form() : Window("sc_sales_commission") {}
    // Does all its work while loading: parameters 1 to 5 are the report type, the totals type, the
    // two dates and the representative. A failed run shows its reason, and the return is false
    // either way, so no window appears.
    bool Load() override {
        const Value who = param(5);
        const CommissionRun r = sc_sales_commission(ctx(), whole(param(1)), whole(param(2)), date_in(param(3)),
                                                    date_in(param(4)), who.kind() == Value::Kind::Text ? who.text() : "");
        if (!r) app().message_box(r.reason(), "Invalid input", forms::Icon::Exclamation);
        return false;
    }
};

}  // namespace

void register_sales_commission_output(forms::Registry& r) {
    r.register_form_class<sc_sales_commission_form>("sc_sales_commission");
}

}  // namespace acc::sales
