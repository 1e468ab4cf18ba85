// The stock item window's "Analysis" page: the item's sales of six financial years and
// the graph of its quantities sold in the last 36 months (stock/sc_item_analysis.h).
#include "frame/session.h"
#include "stock/sc_item_analysis.h"
#include "stock/windows/sc_stock_details.h"

namespace acc::stock {

namespace {

// Indexed by the same k as the rows and the year figures, newest first. There must be at least
// analysis_years captions, or build_analysis_page reads past the end.
constexpr const char* year_captions[] = {"Year to Date",    "One Year Ago",   "Two Years Ago",
                                         "Three Years Ago", "Four Years Ago", "Five Years Ago"};
constexpr forms::Colour blue = forms::rgb(0, 0, 255), red = forms::rgb(255, 0, 0);

// The page keeps the label; the pointer returned is only for later changes of caption and colour.
forms::Label* label(forms::Page& p, const std::string& name, const std::string& caption, int x, int y, int w) {
    forms::Label& l = p.add<forms::Label>(name, caption);
    l.move(x, y, w, 20);
    return &l;
}

}  // namespace

void build_analysis_page(sc_stock_details& w, AnalysisPage& a) {
    forms::Page& p = w.pg_analysis;
    label(p, "lbl_analysis_heading", "Sales (Financial Year)", 8, 8, 200);
    const int cols[] = {150, 280, 410, 540};
    const char* heads[] = {"Quantity", "Value", "Profit", "Margin"};
    for (int c = 0; c < 4; ++c) label(p, std::string("lbl_analysis_") + heads[c], heads[c], cols[c], 32, 120);
    for (size_t k = 0; k < analysis_years; ++k) {
        // Rows are 28 apart: the first stands at 56 and the sixth at 56 + 28 * 5 = 196.
        const int y = 56 + 28 * static_cast<int>(k);
        // The names count from 1 and the arrays from 0, so lbl_year1 is year[0].
        const std::string n = std::to_string(k + 1);
        a.year[k] = label(p, "lbl_year" + n, year_captions[k], 8, y, 136);
        a.year[k]->set_help_text(
            "Click to list the stock item sales for the year, the list appears in another window.");
        // The four figures start without a caption; show_analysis fills them.
        a.qty[k] = label(p, "lbl_year_qty" + n, "", cols[0], y, 120);
        a.value[k] = label(p, "lbl_year_value" + n, "", cols[1], y, 120);
        a.profit[k] = label(p, "lbl_year_profit" + n, "", cols[2], y, 120);
        a.margin[k] = label(p, "lbl_year_margin" + n, "", cols[3], y, 70);
        // The margin's label ends at 540 + 70 = 610, so the sign at 614 stands just behind it and
        // ends at 630, clear of the graph at 650.
        label(p, "lbl_year_percent" + n, "%", cols[3] + 74, y, 16);
    }
    label(p, "lbl_graph_caption", "Monthly Qty", 650, 8, 120);
    a.graph = &p.add<ui::graphs::graphsmall>("graph_sales");
    a.graph->move(650, 30, 320, 200);
}

void wire_analysis_page(sc_stock_details& w) {
    AnalysisPage& a = w.lists.analysis;
    w.pg_analysis.on_activate = [&w] {
        // A new item has no sales yet, so the window is turned back to the details page.
        // show_analysis still runs after that and overwrites the figures of the item shown before.
        if (w.inserting()) w.app().activate_page(w.pgf, w.pg_details.name());
        show_analysis(w);
    };
    for (size_t k = 0; k < analysis_years; ++k)
        a.year[k]->on_click = [&w, k] {
            if (!w.amending() || w.inserting()) return;
            // stoi throws on an empty text, so a company without a year counts as 0.
            const int year = std::stoi(w.app().company().app_year.empty() ? "0" : w.app().company().app_year);
            // The row number is the count of years back: with app_year 2020 the third row, k = 2,
            // asks for 2018.
            w.app().open("sc_stock_details_sales", {Value(w.item_code()), Value(std::to_string(year - static_cast<int>(k)))});
        };
}

void show_analysis(sc_stock_details& w) {
    AnalysisPage& a = w.lists.analysis;
    const bool on = w.amending() && !w.inserting();
    // Without an existing item being amended, default figures are used instead of returning early,
    // so that nothing of an earlier item stays on the page.
    const ItemAnalysis figures = on ? sc_item_analysis(w.book(), w.item_code()) : ItemAnalysis{};
    for (size_t k = 0; k < analysis_years; ++k) {
        const YearFigures& y = figures.years[k];
        a.qty[k]->set_caption(y.qty);
        a.value[k]->set_caption(y.value);
        a.profit[k]->set_caption(y.profit);
        a.margin[k]->set_caption(y.margin);
        // One flag colours both: a year with a loss has profit and margin in red, otherwise in
        // blue.
        for (forms::Label* l : {a.profit[k], a.margin[k]}) l->set_fore_colour(y.loss ? red : blue);
    }
    // draw_graph: the 36 months into the session's graph arrays, one line.
    frame::GraphArrays& g = w.app().graph;
    // The graph's arrays count from 1: month e = 0 goes to row 1 and the last to row 36. Each
    // month has one value and a label in two parts.
    for (size_t e = 0; e < analysis_months; ++e) {
        g.graph_data(e + 1, 1) = Value(figures.sold[e]);
        g.graph_label(e + 1, 1) = Value(figures.captions[e][0]);
        g.graph_label(e + 1, 2) = Value(figures.captions[e][1]);
    }
    // The arrays belong to the session and not to this window, so they are filled directly before
    // the drawing that reads them.
    a.graph->drawgraph(g, "L", analysis_months, 1);
}

}  // namespace acc::stock
