// The return boxes of a tax return: for a GB company the notes, the box adjustments of
// the period's "a" record, the nine boxes under standard accounting or the flat-rate
// scheme and, at an exchange rate other than 1, the boxes again converted to GBP; for
// any other company the total tax line. The printed return keeps the boxes in cells 1
// to 9 of the last printed return, the window in its own values.
#include "frame/procs/data_access.h"
#include "frame/procs/diary.h"
#include "frame/report/report_format.h"
#include "nominal/nl_proc.h"
#include "tax/internal/tax_rows.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace {

constexpr const char* amount_picture = "999,999,999.99";
constexpr const char* wide_picture = "999,999,999,999.99";
// Wrap width, in characters, for the reason texts of the box adjustments.
constexpr int memo_width = 95;

Decimal r2(const Decimal& d) { return d.round(2); }

// A caption too long for one line is split over two entries; the first has box 0 and gets neither
// tag nor amount, the second carries the box number.
struct BoxLine {
    const char* text;
    int box;  // 0: none
};

// The host changes wording and layout, not the figures. The object keeps references to all it is
// given except the host and the cells pointer, so it must not outlive the call that builds it.
class BoxesStage {
public:
    BoxesStage(const Book& book, const ReturnRun& run, const Accumulators& acc, const SummaryTotals& t, ReturnWriter& out,
               Host host, ReturnCells* cells)
        : book_(book), co_(book.company()), run_(run), acc_(acc), t_(t), out_(out), host_(host), cells_(cells) {}

    // A company outside GBR gets the boxes back as initialised, and the return cells are left
    // untouched.
    Boxes run() {
        Boxes box{};
        if (text::trim(co_.app_iso3166_3) != "GBR") {
            other_country();
            return box;
        }
        if (out_.room() < 12) out_.new_page();
        notes();
        // Read before the boxes because both schemes add the adjustments into their sums; it also
        // writes its own lines, which so fall between the notes and the boxes.
        const BoxAdjustment adj = adjustments();
        // A flat rate of zero means standard accounting.
        box = run_.settings.m_rate.is_zero() ? standard(adj) : flat_rate(adj);
        write(box);
        if (run_.m_exchange_rate != Decimal(1)) {
            const Decimal& x = run_.m_exchange_rate;
            box[1] = r2(box[1] * x);
            box[2] = r2(box[2] * x);
            box[4] = r2(box[4] * x);
            // Boxes 3 and 5 are worked out again from the converted boxes so that the printed
            // figures still add up. With boxes 1 and 2 both 0.33 and a rate of 0.8, each becomes
            // 0.26 and box 3 is 0.52; converting the old 0.66 would give 0.53.
            box[3] = r2(box[1] + box[2]);
            box[5] = r2(box[3] - box[4]);
            for (int b = 6; b <= 9; ++b) box[b] = r2(box[b] * x);
            out_.advance(2);
            text(0, text::trim(co_.app_currency) + " converted to GBP for the actual VAT Return figures below.");
            out_.advance(1);
            // The 7 decimals are for the text; the conversion above used the rate as it stands.
            text(0, "Exchange rate applied is " + x.round(7).to_string(7));
            out_.advance(2);
            write(box);
        }
        // Comes after the conversion, so the cells hold the GBP figures whenever a rate was
        // applied.
        if (cells_)
            for (int b = 1; b <= 9; ++b) (*cells_)[b] = box[b];
        return box;
    }

private:
    void text(int col, const std::string& t, const char* sheet = "") { out_.line("T", col, Value(t), "", sheet); }
    std::string trimmed(const Decimal& v, const char* picture) const {
        return frame::money_text(book_.formats, v, picture);
    }
    bool window() const { return host_ == Host::window; }

    // The reverse charges are mentioned only when there are some, because the total above leaves
    // them out.
    void other_country() {
        text(0, "Total tax on sales less tax claimed on purchases:", "A");
        out_.line("T", 52, Value(acc_.m_total_tax), amount_picture, "C");
        if (acc_.m_reverse_eu_goods.is_zero()) return;
        out_.advance(2);
        text(0, "Total reverse charges of " + trimmed(acc_.m_reverse_eu_goods, wide_picture) + " from " +
                    nominal::nl_short_name(co_) + " and/or " + co_.app_pl_code + " (not included in above total).",
             "A");
    }

    void note(const std::string& t) {
        text(0, t);
        out_.advance(2);
    }
    void notes() {
        const char* picture = window() ? wide_picture : amount_picture;
        if (!acc_.m_reverse_eu_goods.is_zero())
            note("Includes " + trimmed(acc_.m_reverse_eu_goods, picture) +
                 (window() ? " in VAT reverse charges for import of goods or UK reverse charge"
                           : " in VAT reverse charges for import of goods or UK reverse charge."));
        if (!acc_.m_post_vat.is_zero()) {
            note("Includes " + trimmed(acc_.m_post_vat, picture) +
                 " in VAT reverse charges for imports under the Postponed VAT scheme.");
            // A zero amount leaves cell 14 as it was.
            if (cells_) (*cells_)[14] = acc_.m_post_vat;
        }
        if (!run_.settings.m_post_vat_adjust.is_zero())
            note("Includes VAT adjustment of " + trimmed(run_.settings.m_post_vat_adjust, amount_picture) +
                 " for imports under the Postponed VAT scheme.");
        note("Figures for HM Revenue & Customs Value Added Tax Return (form VAT 100):");
        // The two 'Other VAT' notes describe subtractions that standard() makes and flat_rate()
        // does not, so they are left out under the flat rate.
        const bool flat = !run_.settings.m_rate.is_zero();
        if (!t_.m_total4w.is_zero() && !flat)
            note(window() ? "The total for 'Other VAT' in P/L (which includes adj, W/O and E/S) has been subtracted from box 1"
                          : "The total for 'Other VAT' in P/L (which includes adj, W/O, and E/S) has been subtracted from box 1");
        if (!t_.m_total2w.is_zero() && !flat)
            note(window() ? "The total for 'Other VAT' in S/L (which includes adj, W/O and E/S) has been subtracted from box 4"
                          : "The total for 'Other VAT' in S/L (which includes adj, W/O, and E/S) has been subtracted from box 4");
        // With a second tax level in use the reader must be told that the sales and purchase
        // arrays behind the boxes took the first level's tax alone (see tax_assign.cpp).
        if (!co_.app_tax_level[1].empty())
            note("(Note: figures below are for " + co_.app_tax_level[0] + (window() ? " only!)" : " only.)"));
        // The rate is held as a fraction: 0.125 is shown as 12.50%.
        if (flat)
            note("HMRC VAT Flat Rate Scheme has been used.  Rate applied is " +
                 text::trim(text::pad_left((run_.settings.m_rate * Decimal(100)).round(2).to_string(2), 5)) + "%");
    }

    // The box adjustments of the period end's "a" record, written when any is not 0.
    BoxAdjustment adjustments() {
        BoxAdjustment adj;
        // A session of its own keeps the caller's cursors where they are.
        db::DataSession own(book_.environment());
        frame::Borrowed tables(book_.over(own));
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(ac_cd::by_type_code);
        // The key is the record type followed by the key of the period's end date; without such a
        // record nothing is written and no box is adjusted.
        if (!cd.seek_exact(std::string(BoxAdjustment::type) + period_key(run_.m_date2))) return {};
        adj.read(cd);
        // Boxes 3 and 5 are missing because they are derived from the others and pick up the
        // adjustments that way.
        static constexpr int boxes[] = {1, 2, 4, 6, 7, 8, 9};
        bool any = false;
        for (int b : boxes) any = any || !adj.box[b].is_zero();
        // When these boxes are all zero the reason texts are dropped too.
        if (!any) return {};
        text(0, "VAT adjustments made to:");
        out_.advance(1);
        for (int b : boxes) {
            if (adj.box[b].is_zero()) continue;
            text(0, "    Box " + std::to_string(b) + ":" + frame::report_format(book_.formats, Value(adj.box[b]), amount_picture));
            out_.advance(1);
        }
        out_.advance(1);
        // The reasons appear on the printed return, not in the window.
        if (!window()) {
            for (const std::string* memo : {&adj.reason, &adj.further}) {
                for (const std::string& l : frame::diary_note_lines(text::rtrim(*memo), memo_width)) {
                    text(0, l);
                    out_.advance(1);
                }
                out_.advance(1);
            }
        }
        return adj;
    }

    // Sums one cell over the three regions: cell 0 is goods, cell 1 the first level's tax. The
    // index is the region less 1, so index 1 is region 2, which the ledger pass sets from a
    // transaction's first EC goods code onwards.
    Decimal s(int cell) const { return r2(acc_.m_sales[0][cell] + acc_.m_sales[1][cell] + acc_.m_sales[2][cell]); }
    Decimal p(int cell) const {
        return r2(acc_.m_purchases[0][cell] + acc_.m_purchases[1][cell] + acc_.m_purchases[2][cell]);
    }
    // Drops the pence without rounding up: 1,234.99 gives 1,234.
    static Decimal whole_part(const Decimal& d) { return d.trunc(); }

    Boxes standard(const BoxAdjustment& a) const {
        const Decimal& pva = run_.settings.m_post_vat_adjust;
        Boxes b{};
        // s(1) already holds the reverse charges on services and domestic supplies, because
        // assign_purchase_line adds them to the sales tax. Adding them here would count them
        // twice.
        b[1] = r2(s(1) + t_.m_total4n - t_.m_total4w + acc_.m_sl_advanced_vat + acc_.m_post_vat + pva + a.box[1]);
        b[2] = r2(acc_.m_purchases[1][1] + acc_.m_reverse_eu_goods + a.box[2]);
        b[3] = r2(b[1] + b[2]);
        // The domestic reverse charge is already in p(1), but the one on services is not and must
        // be added. A service of 1,000 at 20% puts 200 in box 1 through s(1) and 200 here, so box
        // 5 does not change. The goods charge in box 2 and the postponed VAT in box 1 are balanced
        // here in the same way.
        b[4] = r2(p(1) + acc_.m_reverse_eu_goods + acc_.m_reverse_eu_services + t_.m_total3n - t_.m_total2w +
                  acc_.m_pl_advanced_vat + acc_.m_post_vat + pva + a.box[4]);
        b[5] = r2(b[3] - b[4]);
        b[6] = whole_part(s(0) + acc_.m_sl_advanced_pay + a.box[6]);
        b[7] = whole_part(p(0) + acc_.m_pl_advanced_pay + a.box[7]);
        b[8] = whole_part(acc_.m_sales[1][0] + a.box[8]);
        b[9] = whole_part(acc_.m_purchases[1][0] + a.box[9]);
        return b;
    }

    // The rate applies to turnover including tax. Capital sales and reverse-charged services are
    // taken out of it, and their actual tax is added to box 1 in full. Sales of 1,500 plus 300
    // tax, of which 500 plus 100 is a capital item, leave 1,200; at 0.125 that is 150, and with
    // the 100 box 1 is 250.
    Boxes flat_rate(const BoxAdjustment& a) const {
        const Decimal& pva = run_.settings.m_post_vat_adjust;
        const Decimal turnover = s(0) + s(1) + t_.m_total4n - acc_.m_capital_sold_amount - acc_.m_capital_sold_vat -
                                 acc_.m_reverse_eu_services_value - acc_.m_reverse_eu_services;
        Boxes b{};
        b[1] = r2(turnover * run_.settings.m_rate + acc_.m_capital_sold_vat + acc_.m_reverse_eu_services +
                  acc_.m_post_vat + pva + a.box[1]);
        b[2] = r2(acc_.m_purchases[1][1] + acc_.m_reverse_eu_goods + a.box[2]);
        b[3] = r2(b[1] + b[2]);
        // Of the ordinary purchase tax only that on capital items is reclaimed; the reverse
        // charges and postponed VAT offset what boxes 1 and 2 charged.
        b[4] = r2(acc_.m_capital_purchased_vat + acc_.m_reverse_eu_goods + acc_.m_reverse_eu_services + acc_.m_post_vat +
                  pva + a.box[4]);
        b[5] = r2(b[3] - b[4]);
        // Unlike the turnover above, this keeps the value of capital sales and reverse-charged
        // services and removes just their tax: the same example gives 1,500 + 300 - 100 = 1,700.
        b[6] = whole_part(s(0) + s(1) + t_.m_total4n - acc_.m_capital_sold_vat - acc_.m_reverse_eu_services + a.box[6]);
        b[7] = whole_part(acc_.m_capital_purchased_amount + acc_.m_reverse_eu_services_value + a.box[7]);
        b[8] = whole_part(acc_.m_capital_sold_amount_eu + a.box[8]);
        b[9] = whole_part(acc_.m_capital_purchased_amount_eu + a.box[9]);
        return b;
    }

    // Called a second time for the converted figures, so it must not depend on where on the page
    // it starts.
    void write(const Boxes& b) {
        const BoxLine lines[] = {
            {"VAT due in this period on sales and other outputs", 1},
            {"VAT due in the period on acquisitions of goods made in Northern Ireland", 0},
            {"from EU Member States", 2},
            {"Total VAT due (the sum of boxes 1 and 2)", 3},
            {"VAT reclaimed in the period on purchases and other inputs (including", 0},
            {window() ? "acquisitions in Northern Ireland from EU member states)."
                      : "acquisitions in Northern Ireland from EU member states)",
             4},
            {"Net VAT to be paid to Customs or reclaimed by you", 5},
            {"Total value of sales and all other outputs excluding any VAT", 6},
            {"Total value of purchases and all other inputs excluding any VAT", 7},
            {"Total value of dispatches of goods and related costs (excluding VAT)", 0},
            {"from Northern Ireland to EU Member States", 8},
            {"Total value of acquisitions of goods and related costs (excluding VAT)", 0},
            {"made in Northern Ireland from EU Member States", 9},
        };
        const int n = static_cast<int>(std::size(lines));
        for (int i = 0; i < n; ++i) {
            const BoxLine& l = lines[i];
            const std::string tag = l.box ? "[" + std::to_string(l.box) + "]" : "";
            // The window takes caption and tag as one text, padded so that the tag stands at
            // column 77, where the printed return places it as a separate cell.
            if (window() && l.box) {
                text(0, text::pad_right(l.text, 77) + tag);
            } else {
                text(0, l.text, "A");
                if (l.box) text(77, tag, "B");
            }
            if (l.box)
                out_.line("T", 80, Value(b[l.box]), l.box <= 5 ? "99,999,999.99" : "99,999,999", "C");
            // No advance after the last line: the caller decides the gap to what follows.
            if (i + 1 < n) out_.advance(1);
        }
    }

    const Book& book_;
    const frame::CompanyContext& co_;
    const ReturnRun& run_;
    const Accumulators& acc_;
    const SummaryTotals& t_;
    ReturnWriter& out_;
    Host host_;
    // Null when there is no printed return to keep the figures for; test it before each use.
    ReturnCells* cells_;
};

}  // namespace

Boxes boxes_stage(const Book& book, const ReturnRun& run, const Accumulators& acc, const SummaryTotals& totals,
                  ReturnWriter& out, Host host, ReturnCells* cells) {
    // The temporary lives until run() has returned, so its references stay valid throughout.
    return BoxesStage(book, run, acc, totals, out, host, cells).run();
}

}  // namespace acc::tax
