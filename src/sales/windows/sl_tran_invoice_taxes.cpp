// The sales document window's tax tables on the Details page: the single-level table
// (`Page1`) or the multi-level one (`Page2`) of the frame `Pageframe1`, chosen by the
// company's level names; refreshed from the document's tax analysis, and the tax typed
// over code by code (and level by level) taken into it.
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_lines_ops.h"
#include "sales/windows/sl_tran_invoice.h"

namespace acc::sales {

namespace {

constexpr const char* signed_mask = "999999999999.99";

// Cells start read-only. Only refresh_tax_tables opens the tax amounts for typing, row by row, so
// code, rate, description and goods stay closed. A max_length of 0 sets no limit.
forms::TextBox& cell(forms::Page& p, const std::string& name, int max_length = 0) {
    auto& b = p.add<forms::TextBox>(name, Value(std::string()));
    if (max_length > 0) b.set_max_length(max_length);
    b.set_read_only(true);
    return b;
}

}  // namespace

// Builds both pages whatever the company's tax levels are, and setup_tax_tables then shows one of
// them. It must run before setup_tax_tables, refresh_tax_tables and tax_table_left, which use the
// pointers stored here without testing them. In tax1_ only tax[0] is filled, and in tax2_ rate and
// desc are not filled, so code handling both tables must keep to the cells its page has.
void sl_tran_invoice::build_tax_tables() {
    forms::Page& d = page_details_;
    lbl_tax_heading_ = &d.add<forms::Label>("Label3", "  Tax Details:");
    tax_shape_ = &d.add<forms::Shape>("Shape1");
    tax_frame_ = &d.add<forms::PageFrame>("Pageframe1");
    tax_frame_->set_tabs(false);
    forms::Page& p1 = tax_frame_->add_page("Page1");
    forms::Page& p2 = tax_frame_->add_page("Page2");
    p1.add<forms::Label>("Label1", "Code  Rate% Description                                  Goods                 Tax ");
    p2.add<forms::Label>("Label1", "Code        Goods");
    for (int r = 0; r < 4; ++r) {
        const std::string n = std::to_string(r + 1);
        TaxCells& a = tax1_[static_cast<size_t>(r)];
        a.code = &cell(p1, "tac" + n, 2);
        a.rate = &cell(p1, "tar" + n);
        a.desc = &cell(p1, "tad" + n, 30);
        a.goods = &cell(p1, "tag" + n);
        a.tax[0] = &cell(p1, "tat" + n);
        a.tax[0]->set_input_mask(signed_mask);
        TaxCells& b = tax2_[static_cast<size_t>(r)];
        b.code = &cell(p2, "tac" + n, 2);
        b.goods = &cell(p2, "tag" + n);
        for (int k = 0; k < 4; ++k) {
            // The name holds the level and then the row: level 2 of row 3 is "tat23". On Page1 the
            // same row has the single cell "tat3".
            b.tax[static_cast<size_t>(k)] = &cell(p2, "tat" + std::to_string(k + 1) + n);
            b.tax[static_cast<size_t>(k)]->set_input_mask(signed_mask);
        }
    }
    p1.add<forms::Label>("Label4", "Totals:");
    tax1_goods_total_ = &p1.add<forms::Label>("Label6", "0.00");
    tax1_tax_total_ = &p1.add<forms::Label>("Label7", "0.00");
    tax2_goods_total_ = &p2.add<forms::Label>("total_goods", "0.00");
    for (int k = 0; k < 4; ++k)
        tax2_totals_[static_cast<size_t>(k)] = &p2.add<forms::Label>("total_tax" + std::to_string(k + 1), "0.00");

    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) {
            // The single-level table has one tax cell in a row, so it joins the list at k = 0
            // only. For the other levels a null takes its place and is skipped below.
            for (forms::TextBox* c : {k == 0 ? tax1_[static_cast<size_t>(r)].tax[0] : nullptr,
                                      tax2_[static_cast<size_t>(r)].tax[static_cast<size_t>(k)]}) {
                if (!c) continue;
                c->on_got_focus = [this, c] { set_help_line(c->help_text()); };
                // The read-only test keeps a mere pass through an unused or locked row from
                // reaching tax_table_left, which marks the document as changed. The test is made
                // when the focus leaves, so it follows the latest refresh.
                c->on_lost_focus = [this, c, r, k] {
                    if (!c->read_only()) tax_table_left(r, k);
                };
            }
        }
}

// Once, as the window starts: the page by the company's level names, the help lines in
// its wording, the tax section hidden when the sales ledger keeps no tax.
void sl_tran_invoice::setup_tax_tables() {
    const frame::CompanyContext& co = app().company();
    const std::string& tax = co.app_tax_short;
    // A name for the second level (index 1) is what selects the multi-level page. With only the
    // first level named, the single-level page is used.
    multi_level_tax_ = !co.app_tax_level[1].empty();
    tax_frame_->set_active_page(multi_level_tax_ ? 2 : 1);
    tax_frame_->page(1).set_visible(!multi_level_tax_);
    tax_frame_->page(2).set_visible(multi_level_tax_);
    if (multi_level_tax_) {
        tax_frame_->page(2).find("Label1")->set_caption(tax_table_heading(co.app_tax_level));
        // Starts at the third level, since the first two columns are always shown on this page. A
        // level without a name loses its total and its cell in all four rows together.
        for (int k = 2; k < 4; ++k) {
            const bool shown = !co.app_tax_level[static_cast<size_t>(k)].empty();
            tax2_totals_[static_cast<size_t>(k)]->set_visible(shown);
            for (TaxCells& c : tax2_) c.tax[static_cast<size_t>(k)]->set_visible(shown);
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (TaxCells* c : {&tax1_[static_cast<size_t>(r)], &tax2_[static_cast<size_t>(r)]}) {
            c->code->set_help_text(tax + " code.");
            c->goods->set_help_text("Total value of goods/services using this " + tax + " code.");
        }
        tax1_[static_cast<size_t>(r)].rate->set_help_text(tax + " rate as a percentage.");
        tax1_[static_cast<size_t>(r)].desc->set_help_text(tax + " description.");
        tax1_[static_cast<size_t>(r)].tax[0]->set_help_text("Change the amount of " + tax + " that has been calculated.");
        for (size_t k = 0; k < 4; ++k)
            tax2_[static_cast<size_t>(r)].tax[k]->set_help_text("Change the amount of " + co.app_tax_level[k] +
                                                               " that has been calculated.");
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{lbl_tax_heading_, tax_shape_, tax_frame_})
        c->set_visible(!co.app_notax);
}

// Writes the document's tax analysis over the cells of the page in use. An amount typed but not
// yet taken in by tax_table_left is lost here.
void sl_tran_invoice::refresh_tax_tables() {
    frame::Session& s = app();
    const TaxTableView v = tax_table_view(book(), doc_);
    for (int r = 0; r < 4; ++r) {
        const TaxTableView::Row& row = v.rows[static_cast<size_t>(r)];
        const bool used = !row.code.empty();
        // An unused row gets empty text and not a zero, so that it looks blank instead of showing
        // a code with no tax.
        auto amount = [&](const Decimal& x) { return used ? Value(x) : Value(std::string()); };
        TaxCells& c = multi_level_tax_ ? tax2_[static_cast<size_t>(r)] : tax1_[static_cast<size_t>(r)];
        c.code->set_value(Value(row.code));
        c.goods->set_value(amount(row.goods));
        if (!multi_level_tax_) {
            c.rate->set_value(amount(row.rate));
            c.desc->set_value(Value(used ? row.desc : std::string()));
        }
        // The bound of 1 is needed for the single-level page: tax[1] to tax[3] of its rows have no
        // text boxes behind them.
        for (size_t k = 0; k < (multi_level_tax_ ? 4u : 1u); ++k) {
            c.tax[k]->set_value(amount(row.tax[k]));
            // A tax cell opens for typing only when its row has a code and the view allows
            // editing. The lost-focus handler relies on this flag to decide whether the table is
            // read back.
            c.tax[k]->set_read_only(!used || !v.editable);
        }
    }
    if (multi_level_tax_) {
        tax2_goods_total_->set_caption(frame::money_text(s, v.goods_total));
        for (size_t k = 0; k < 4; ++k) tax2_totals_[k]->set_caption(frame::money_text(s, v.tax_total[k]));
    } else {
        tax1_goods_total_->set_caption(frame::money_text(s, v.goods_total));
        tax1_tax_total_->set_caption(frame::money_text(s, v.tax_total[0]));
    }
}

// A tax cell left: every amount the table shows taken into the tax analysis.
void sl_tran_invoice::tax_table_left(int /*row*/, int /*level*/) {
    // The row and level passed in are not used: the whole table is read again at each call, so
    // change_tax gets the amounts of all the rows at once.
    frame::Session& s = app();
    std::array<TaxTableRow, 4> table{};
    for (size_t r = 0; r < 4; ++r) {
        const TaxCells& c = multi_level_tax_ ? tax2_[r] : tax1_[r];
        table[r].code = text_of(c.code->value());
        // A blank code leaves its entry in the table as it was created, with an empty or blank
        // code and default amounts.
        if (text::trim(table[r].code).empty()) continue;
        const int code = static_cast<int>(Decimal::val(table[r].code).to_int64());
        // The amounts start from those the document already holds for this code, and the loop
        // below replaces the levels on the page. On the single-level page only amount[0] is
        // replaced, so levels 2 to 4 go to change_tax as they were. The range test guards the
        // index into tax_anal.
        if (code >= 0 && code < tax_code_rows) table[r].amount = doc_.tax_anal[static_cast<size_t>(code)].ctax;
        // Typed amounts are cut to two decimals before they count, so 12.344 goes in as 12.34.
        for (size_t k = 0; k < (multi_level_tax_ ? 4u : 1u); ++k)
            table[r].amount[k] = amount_of(c.tax[k]->value()).round(2);
    }
    // change_tax comes before the captions, which show the level totals it returns and doc_.tax as
    // it stands after the call.
    const std::array<Decimal, 4> level = change_tax(doc_, table);
    doc_.data_changed = true;
    if (multi_level_tax_) {
        for (size_t k = 0; k < 4; ++k) tax2_totals_[k]->set_caption(frame::list_amount(s, level[k], "999,999,999.99"));
    } else {
        tax1_tax_total_->set_caption(frame::list_amount(s, doc_.tax, "999,999,999.99"));
    }
    // These two totals lie outside the tax table and would go stale if only the table were
    // updated. With a value of 100.00 and tax changed to 20.50 the document total reads 120.50.
    lbl_tax_total_->set_caption(frame::list_amount(s, doc_.tax, "999,999,999.99"));
    lbl_total_->set_caption(frame::list_amount(s, (doc_.value + doc_.tax).round(2), "999,999,999.99"));
    set_help_line("WARNING: Any changes made to the " + s.company().app_tax_short +
                  " amount will be lost if you add or change any quantities or prices or change the Early "
                  "Settlement Discount.");
}

}  // namespace acc::sales
