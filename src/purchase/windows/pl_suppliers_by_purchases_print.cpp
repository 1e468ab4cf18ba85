/*
 * Prints suppliers in the ranked order handed back by suppliers_by_purchases, with four years of
 * purchases side by side and a total under each year. The whole result is worked out before the
 * page is created, so a failure returns with no heading printed. Detail and total rows share
 * year_amounts, which keeps the figures under their headings.
 */
#include "purchase/windows/pl_suppliers_by_purchases_print.h"

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::purchase {

namespace {

constexpr const char* whole_money = "999,999,999";

// The two lines that say which suppliers an option lists.
constexpr const char* notes[4][2] = {
    {"Only supplier who've had purchases this year are included. So purchases and the",
     "totals for previous years will be incomplete."},
    {"Only suppliers who've had purchases this year or in the last financial year, are",
     "included. So purchases and the totals for previous years will be incomplete."},
    {"Suppliers who've had purchases this year or in the last two financial years, are",
     "included. So purchases and the totals for third year will be incomplete."},
    {"All suppliers with purchases this year or in the last three financial years are",
     "are included in this report."}};

// The four columns start at 36, 47, 58 and 69, 11 apart. The year headings and the rules above the
// totals use the same arithmetic, so a change of spacing has to be made in all three places.
void year_amounts(frame::LedgerReportPage& pg, const char* kind, const std::array<Decimal, 4>& years) {
    for (size_t k = 0; k < 4; ++k) pg.line(kind, 36 + 11 * static_cast<int>(k), Value(years[k]), whole_money);
}

}  // namespace

void pl_suppliers_by_purchases_header(frame::LedgerReportPage& pg, int nyear, int m_option1) {
    pg.line_at("H", 0, 0, Value(pg.session().company().app_company));
    pg.line_at("H", 0, 28, Value("SUPPLIERS BY PURCHASES"));
    pg.line_at("H", 0, 55, Value(pg.today_text()));
    pg.line_at("H", 0, 73, Value(pg.page_text()));
    if (m_option1 >= 1 && m_option1 <= 4) {
        pg.line_at("H", 2, 0, Value(notes[m_option1 - 1][0]));
        pg.line_at("H", 3, 0, Value(notes[m_option1 - 1][1]));
    }
    pg.line_at("H", 5, 0, Value("A/c"));
    pg.line_at("H", 5, 9, Value("Supplier"));
    pg.line_at("H", 5, 36, Value("   FYE " + text::pad_left(std::to_string(nyear), 4)), "R");
    // Counts back from the year asked for: with nyear 2024 the columns after FYE 2024 are headed
    // 2023, 2022 and 2021, matching years[1] to years[3].
    for (int k = 1; k <= 3; ++k)
        pg.line_at("H", 5, 36 + 11 * k, Value("       " + text::pad_left(std::to_string(nyear - k), 4)), "R");
    pg.heading_done(6);
}

frame::Result<SuppliersByPurchases> pl_suppliers_by_purchases(frame::Ctx c, int nyear, int m_option1) {
    frame::LedgerReportRun run(c, "Purchases - Suppliers by Purchases");
    const frame::Book book = c;
    frame::Result<SuppliersByPurchases> r = suppliers_by_purchases(book, nyear, m_option1);
    if (!r) return r;
    frame::LedgerReportPage pg(c);
    pg.heading = [&] { pl_suppliers_by_purchases_header(pg, nyear, m_option1); };
    pg.heading();
    for (const SupplierPurchases& s : r->ranked) {
        pg.check();
        pg.line("D", 0, Value(s.accno));
        // Cut to 27 characters because the name starts at column 9 and the first amount at 36.
        pg.line("D", 9, Value(text::left(s.name, 27)));
        year_amounts(pg, "D", s.years);
        pg.advance(1, std::nullopt);
    }
    // Asks for two lines at once so that the rules and the year totals beneath them are not split
    // between pages.
    pg.check(2);
    for (int k = 0; k < 4; ++k) pg.line("T", 36 + 11 * k, Value("   --------"), "R");
    pg.advance(1, std::nullopt);
    pg.line("T", 9, Value("Year totals:"));
    year_amounts(pg, "T", r->totals);
    pg.advance(2, std::nullopt);
    pg.end_text("Suppliers by Purchases", 0);
    run.finish();
    return r;
}

}  // namespace acc::purchase
