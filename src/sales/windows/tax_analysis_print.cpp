/*
 * Lays out a tax analysis on a ledger report page while the engine works through it. The engine is
 * handed the printer as its sink, and the start, code and entry calls write straight to the page
 * at fixed columns; the totals it returns then go to closing, which prints the summary. The
 * company's tax level names decide which rate columns appear and which of the summary layouts is
 * used. The page's heading callback has to be set before the run, because start calls it.
 */
#include "sales/windows/tax_analysis_print.h"

#include "data/tran_short.h"
#include "frame/session.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"

namespace acc::sales {

namespace {

// The widths of these pictures fix the column positions below: money is 14 characters, so summary
// amounts stand 14 apart, and rate4 is 8, so the percent sign goes 8 after the rate. A wider
// picture means moving the columns too.
constexpr const char* money = "999,999,999.99";
constexpr const char* tax_money = "9,999,999.99";
constexpr const char* rate4 = "999.9999";
constexpr const char* rate2 = "999.99";
constexpr const char* code_picture = "@b 99";
// As wide as the money picture, so it can be printed at an amount's own column.
constexpr const char* rule = "    ----------";

// A level's name brought to 6: blanks in front of a shorter one, the last 6 of a longer.
std::string six(const std::string& name) {
    // "VAT" becomes three blanks and "VAT", and "Standard" becomes "andard". The fixed width keeps
    // captions right-aligned over their figures.
    return name.size() >= 6 ? name.substr(name.size() - 6) : text::pad_left(name, 6);
}

// Levels count from 1 and the array from 0. A level of 0 would wrap to a huge index, so callers
// stay within 1 to 4.
const std::string& level_name(const frame::CompanyContext& co, int level) {
    return co.app_tax_level[static_cast<size_t>(level - 1)];
}

std::string letter(int n) { return frame::sheet_letter(n); }

}  // namespace

// Level 1 is not tested, so the result is at least 1 even when it has no name. A gap ends the
// count: names at 1, 2 and 4 give 2.
int tax_levels_in_use(const frame::CompanyContext& co) {
    for (int level = 2; level <= 4; ++level)
        if (level_name(co, level).empty()) return level - 1;
    return 4;
}

TaxAnalysisPrinter::TaxAnalysisPrinter(frame::Ctx c, TaxAnalysisLayout layout, Date from, Date to, bool detail)
    : pg(c), l_(std::move(layout)), from_(from), to_(to), detail_(detail),
      levels_(tax_levels_in_use(c.app.company())) {}

std::string TaxAnalysisPrinter::title() const {
    return l_.ledger + " " + text::trim(pg.session().company().app_tax_short) + " Analysis";
}

void TaxAnalysisPrinter::heading() {
    const frame::CompanyContext& co = pg.session().company();
    pg.line_at("H", 0, 0, Value(co.app_company), "", "A");
    pg.line_at("H", 0, 29, Value(text::upper(co.app_tax) + " ANALYSIS"), "", "C");
    pg.line_at("H", 0, l_.date_col, Value(pg.today_text()), "", "E");
    pg.line_at("H", 0, l_.page_col, Value(pg.page_text()), "", "F");
    pg.line_at("H", 2, 29, Value("Date range: " + pg.date_text(from_) + " to " + pg.date_text(to_)), "", "A");
    // The row of code captions belongs to the detailed listing and is printed on page 1 only. It
    // takes row 4, hence the 5 passed to heading_done instead of 4.
    const bool codes_row = detail_ && pg.m_page == 1;
    if (codes_row) {
        pg.line_at("H", 4, 0, Value("Code"), "R", "A");
        pg.line_at("H", 4, 6, Value("Description"), "", "B");
        pg.line_at("H", 4, 36, Value("  " + six(level_name(co, 1))), "R", "C");
        for (int level = 2; level <= 4; ++level)
            if (!level_name(co, level).empty())
                pg.line_at("H", 4, 36 + 11 * (level - 1), Value("  " + six(level_name(co, level))), "R",
                           letter(2 * level));
    }
    pg.heading_done(codes_row ? 5 : 4);
}

void TaxAnalysisPrinter::start() {
    if (pg.heading) pg.heading();
}

void TaxAnalysisPrinter::code(const TaxCodeTotals& row) {
    const frame::CompanyContext& co = pg.session().company();
    pg.check(6);
    pg.advance(2, std::nullopt);
    pg.line("D", 0, Value(Decimal(row.code)), code_picture, "A");
    pg.line("D", 6, Value(row.desc), "", "B");
    for (int level = 1; level <= 4; ++level) {
        // Level 1 is printed with or without a name, the others only when named, by the same test
        // as the heading, so each rate stands under its caption.
        if (level > 1 && level_name(co, level).empty()) continue;
        // Level 3 gives column 58, with its percent sign at 66 and level 4 starting at 69.
        const int col = 36 + 11 * (level - 1);
        pg.line("D", col, Value(row.rate[static_cast<size_t>(level - 1)]), rate4, letter(2 * level));
        pg.line("D", col + 8, Value("%"), "", letter(2 * level + 1));
    }
    pg.advance(2, std::nullopt);
    pg.line("T", 0, Value("Date"), "", "A");
    pg.line("T", 10, Value("Type"), "", "B");
    pg.line("T", 16, Value("A/c"), "", "C");
    pg.line("T", 24, Value("Ref."), "", "D");
    pg.line("T", 32, Value("      " + six(text::trim(co.app_tax_short))), "R", "E");
    pg.line("T", 46, Value("Item"), "", "F");
    pg.line("T", 68, Value(l_.analysis_caption), "", "G");
    pg.line("T", 76, Value("         Value"), "R", "H");
    pg.advance(1, std::nullopt);
}

void TaxAnalysisPrinter::entry(const TaxEntry& e) {
    pg.line("D", 0, Value(pg.date_text(e.tdate)), "", "A");
    pg.line("D", 10, Value(data::tran_short(e.type)), "", "B");
    pg.line("D", 16, Value(e.accno), "", "C");
    pg.line("D", 24, Value(e.ref), "", "D");
    pg.line("D", 32, Value(e.tax), tax_money, "E");
    // The first item shares the line of the date and tax, since the page moves on only after an
    // item. Three items take three lines.
    for (const TaxItem& i : e.items) {
        if (!i.desc.empty()) pg.line("D", 46, Value(i.desc), "", "F");
        if (!i.anal.empty()) pg.line("D", 68, Value(i.anal), "", "G");
        pg.line("D", 76, Value(i.value), money, "H");
        pg.advance(1);
    }
    // Without items the loop never moves down, and the next entry would land on this same line.
    if (e.items.empty()) pg.advance(1);
}

// A code's row of the summary, or the totals row (no code, description or rates).
void TaxAnalysisPrinter::summary_row(const char* kind, const TaxCodeTotals& r, bool code) {
    if (code) {
        pg.line(kind, 0, Value(Decimal(r.code)), code_picture, "A");
        // With four levels the goods column starts at 25, which leaves 19 characters for a
        // description that begins at 6.
        pg.line(kind, 6, Value(levels_ == 4 ? text::left(r.desc, 19) : r.desc), "", "B");
    }
    switch (levels_) {
        case 1:
            // The two-decimal rate is 6 wide and ends before goods at 43; the four-decimal one
            // would run into it.
            if (code) pg.line(kind, 36, Value(r.rate[0]), rate2, "C");
            pg.line(kind, 43, Value(r.goods), money, "D");
            pg.line(kind, 57, Value(r.tax[0]), money, "E");
            break;
        case 2:
            pg.line(kind, 36, Value(r.goods), money, "C");
            pg.line(kind, 50, Value(r.tax[0]), money, "D");
            if (code) pg.line(kind, 64, Value(r.rate[0]), rate4, "E");
            pg.line(kind, 72, Value(r.tax[1]), money, "F");
            if (code) pg.line(kind, 86, Value(r.rate[1]), rate4, "G");
            break;
        default: {
            // Three or four levels leave out the rates. Four levels start further left, putting
            // the taxes at 39, 53, 67 and 81. closing repeats these columns for its captions and
            // rules, so change both together.
            const int goods_col = levels_ == 3 ? 36 : 25;
            pg.line(kind, goods_col, Value(r.goods), money, "C");
            for (int level = 1; level <= levels_; ++level)
                pg.line(kind, goods_col + 14 * level, Value(r.tax[static_cast<size_t>(level - 1)]), money,
                        letter(2 + level));
        }
    }
}

void TaxAnalysisPrinter::closing(const TaxAnalysis& a) {
    const frame::CompanyContext& co = pg.session().company();
    pg.advance(2, std::nullopt);
    pg.check(11);
    const auto caption = [&](int level) { return Value("        " + six(level_name(co, level))); };
    pg.line("T", 0, Value("Code"), "R", "A");
    pg.line("T", 6, Value("Description"), "", "B");
    std::vector<int> ruled;  // the columns with a total
    switch (levels_) {
        case 1:
            pg.line("T", 36, Value(" Rate%"), "R", "C");
            pg.line("T", 43, Value(" Goods/Service"), "R", "D");
            pg.line("T", 57, caption(1), "R", "E");
            ruled = {43, 57};
            break;
        case 2:
            pg.line("T", 36, Value(" Goods/Service"), "R", "C");
            pg.line("T", 50, caption(1), "R", "D");
            pg.line("T", 64, Value("   Rate%"), "R", "E");
            pg.line("T", 72, caption(2), "R", "F");
            pg.line("T", 86, Value("   Rate%"), "R", "G");
            // Columns 64 and 86 hold rates, which have no total and so get no rule.
            ruled = {36, 50, 72};
            break;
        default: {
            const int goods_col = levels_ == 3 ? 36 : 25;
            pg.line("T", goods_col, Value(" Goods/Service"), "R", "C");
            ruled = {goods_col};
            for (int level = 1; level <= levels_; ++level) {
                pg.line("T", goods_col + 14 * level, caption(level), "R", letter(2 + level));
                ruled.push_back(goods_col + 14 * level);
            }
        }
    }
    pg.advance(1, std::nullopt);
    for (const TaxCodeTotals& r : a.summary) {
        summary_row("D", r, true);
        pg.advance(1, std::nullopt);
    }
    for (size_t k = 0; k < ruled.size(); ++k) pg.line("D", ruled[k], Value(rule), "R");
    pg.advance(1, std::nullopt);
    summary_row("D", a.total, false);
    pg.advance(2, std::nullopt);
    pg.end_text(title(), 95);
}

frame::Result<TaxAnalysis> print_tax_analysis(
    frame::Ctx c, TaxAnalysisPrinter& p,
    const std::function<frame::Result<TaxAnalysis>(const frame::Book&, TaxAnalysisSink&)>& engine) {
    frame::LedgerReportRun run(c, p.title());
    const frame::Book book = c;
    frame::Result<TaxAnalysis> r = engine(book, p);
    // A refusal returns here, before closing reads the result and before finish is called.
    if (!r) return r;
    p.closing(*r);
    run.finish();
    return r;
}

void sl_sales_tax_header(TaxAnalysisPrinter& p) { p.heading(); }

frame::Result<TaxAnalysis> sl_sales_tax(frame::Ctx c, Date m_date1, Date m_date2, const std::string& m_taxcode,
                                        int m_option) {
    const TaxAnalysisAsk ask = tax_analysis_ask(m_date1, m_date2, m_taxcode, m_option);
    TaxAnalysisPrinter p(c, {"Sales", 63, 83, "SalesAnl"}, m_date1, m_date2, ask.detail);
    // Set before the run starts, and holds p by reference, which is sound because p outlives the
    // call below.
    p.pg.heading = [&] { sl_sales_tax_header(p); };
    return print_tax_analysis(c, p, [&](const frame::Book& b, TaxAnalysisSink& s) { return tax_analysis(b, ask, s); });
}

}  // namespace acc::sales
