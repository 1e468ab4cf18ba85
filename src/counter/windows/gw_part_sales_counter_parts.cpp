// The parts counter's Stock Items page: finding a part (stock code, code without prefix,
// description, bar code, Full Search and the counter's lists), the item on view with its
// stock, cost and price matrix for the customer on the counter, and the page's actions:
// Sell into the sale, quote, lost sale, purchase order and the item's own windows.
#include "counter/windows/gw_part_sales_counter.h"

#include "data/tables_sc.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "sales/sl_codes.h"
#include "stock/sc_item.h"
#include "stock/sc_proc.h"
#include "stock/sc_quotes.h"
#include "ui/controls/find_controls.h"

namespace acc::counter {

namespace {

namespace sc_sf = data::sc_sf;
using company::Area;
using forms::Icon;

// Caps a grid page in refresh_item_grid, which also steps back one less than this from the last
// record, so that a pointer past the end still gives a full page ending on that record.
constexpr int grid_rows = 10;
constexpr const char* price_mask = "999,999.99";

// The order of sc_sf that a search mode seeks in (mode 0 after Full Search seeks as
// mode 2), and the order a sale gives the grid back in.
const db::IndexOrder& search_order(int mode) {
    switch (mode) {
        case 1: return sc_sf::by_part_code;
        case 3: return sc_sf::by_desc;
        default: return sc_sf::by_sku;
    }
}
// Differs from search_order for mode 0 alone: a typed search then seeks by stock code, but
// pick_item listed the grid in internal code order and a sale must give that order back.
const db::IndexOrder& after_sale_order(int mode) { return mode == 0 ? sc_sf::by_code : search_order(mode); }

// An internal item code as the pickers hand it back: its 8 characters, right-aligned.
std::string item_code(const std::string& code) {
    // The by_code seeks are exact, so the padding has to match the stored key. "123" becomes five
    // blanks and "123", while a longer answer keeps its first 8 characters and drops whatever
    // follows them.
    return code.size() >= 8 ? code.substr(0, 8) : text::pad_left(code, 8);
}

// The bar code editor signals a cancel through the first character of its text. An empty text is
// not a cancel, so barcode_click goes on to save it. The cast matters where char is signed:
// character 255 would otherwise compare as -1 and be missed.
bool cancelled_edit(const std::string& t) {
    return !t.empty() && (t[0] == '\x1b' || static_cast<unsigned char>(t[0]) == 255);
}

}  // namespace

// The page's controls and its search state, reached through parts_. The raw pointers own nothing:
// the controls are added to page_parts_ or, like cmd_find_code_, are members of the window. They
// stay null until build_item_page fills them, so code that can run earlier has to test parts_
// first.
struct gw_part_sales_counter::PartsPage {
    forms::Label* lbl_search = nullptr;
    forms::TextBox* txt_search = nullptr;
    // Indexed by search mode. Slot 0 stays null because mode 0 has no button, so loops over the
    // array start at 1.
    std::array<forms::Button*, 4> mode{};  // [1] to [3]
    ui::gridfind* grid = nullptr;
    // Grid row n is shown[n - 1]. refresh_item_grid fills this list and the grid's rows in the
    // same loop, which keeps a click on the right record.
    std::vector<int64_t> shown;  // the grid's rows by record number
    struct Field {
        forms::Label* caption;
        forms::TextBox* box;
    };
    Field part_code{}, desc{}, extra{}, bins{}, qty_stk{}, qty_pop{}, retper{}, surchg{};
    forms::TextBox* taxcode = nullptr;
    std::array<forms::Label*, 6> price_ex{};
    forms::Label *special = nullptr, *flag = nullptr, *lbl_assoc = nullptr;
    forms::ListBox* assoc = nullptr;
    forms::Button *quote = nullptr, *lost = nullptr, *order = nullptr, *list_quotes = nullptr, *list_previous = nullptr,
                  *alternatives = nullptr, *full_search = nullptr, *images = nullptr, *notes = nullptr,
                  *suppliers = nullptr, *sales_analysis = nullptr, *sales_history = nullptr, *kit = nullptr,
                  *barcode = nullptr;
    // 1 seeks by part code, 2 by stock code with its prefix, 3 by description. 0 is set by
    // pick_item after Full Search.
    int search_mode = 2;
    bool from_associated = false;
    // Turns true at the first successful selection and is not cleared by a later refusal, since
    // the earlier item then stays on view. The item actions test it before they use item_.
    bool has_item = false;
};

void gw_part_sales_counter::build_item_page() {
    // Has to come first: the lambdas below, place_item_page and wire_parts all go through parts_.
    parts_ = std::make_shared<PartsPage>();
    PartsPage& pp = *parts_;
    forms::Page& p = page_parts_;
    pp.lbl_search = &p.add<forms::Label>("lbl_search", " Search for Stock Item:");
    pp.txt_search = &p.add<forms::TextBox>("txt_search", Value(std::string()));
    pp.txt_search->set_format("!");
    pp.txt_search->set_max_length(20);
    pp.txt_search->set_typing_changes(true);
    pp.mode[1] = &p.add<forms::Button>("cmd_mode_code", "Stock Code Only");
    // This mode reuses a button the window already has, so it is given a caption here instead of
    // being added to the page.
    pp.mode[2] = cmd_find_code_;
    cmd_find_code_->set_caption("Stock Code w/Prefix");
    pp.mode[3] = &p.add<forms::Button>("cmd_mode_desc", "Description");
    pp.grid = &p.add<ui::gridfind>("grd_items");
    pp.grid->add_column("sf_sku", "Stock Code", 20);
    pp.grid->add_column("sf_desc", "Description", 30);
    // Turns a grid row, counted from 1, into a record number, with 0 for no record. With ten rows
    // shown, row 3 gives shown[2], while row 0 and row 11 both give 0, which grid_click takes as
    // nothing to do.
    pp.grid->record_of_row = [this](int row) {
        const auto& s = parts_->shown;
        return row >= 1 && row <= static_cast<int>(s.size()) ? static_cast<int>(s[static_cast<size_t>(row - 1)]) : 0;
    };
    // Adds a caption and a read-only box under one base name, so "bins" gives lbl_bins and
    // txt_bins. The width is the most characters the box takes, not its size on screen, which
    // place_item_page sets.
    auto field = [&](const std::string& name, const std::string& caption, size_t width) {
        PartsPage::Field f{&p.add<forms::Label>("lbl_" + name, caption), &p.add<forms::TextBox>("txt_" + name, Value(std::string()))};
        f.box->set_read_only(true);
        f.box->set_max_length(static_cast<int>(width));
        return f;
    };
    pp.part_code = field("part_code", "Part Code", 20);
    pp.desc = field("item_desc", "Description", 45);
    pp.extra = field("extra", "Extra Desc.", 45);
    pp.bins = field("bins", "Bin Locations", 32);
    pp.qty_stk = field("qty_stk", "Qty in Stock", 10);
    pp.qty_pop = field("qty_pop", "Qty on Order", 10);
    pp.retper = field("retper", "Retail Per", 14);
    pp.surchg = field("surchg", "Surchrge", 14);
    pp.taxcode = &p.add<forms::TextBox>("txt_taxcode", Value(std::string()));
    pp.taxcode->set_read_only(true);
    pp.taxcode->set_max_length(2);
    for (size_t i = 0; i < 6; ++i) pp.price_ex[i] = &p.add<forms::Label>("lbl_price_ex" + std::to_string(i), "");
    pp.special = &p.add<forms::Label>("lbl_special", "");
    pp.special->set_visible(false);
    pp.flag = &p.add<forms::Label>("lbl_supersession", supersession_caption);
    pp.flag->set_font_bold(true);
    pp.flag->set_visible(false);
    pp.lbl_assoc = &p.add<forms::Label>("lbl_assoc", "Associated Parts (often purch. at same time)");
    pp.assoc = &p.add<forms::ListBox>("lst_associated");
    // The first 65 characters of a row are for reading. associated_click takes the item code from
    // the 8 characters after them, so this width and that offset have to change together.
    pp.assoc->set_visible_width(65);
    cmd_item_details_->set_caption("Full Stock Item Details");
    cmd_purchase_history_->set_caption("Purch. History");
    auto button = [&](const char* name, const char* caption) { return &p.add<forms::Button>(name, caption); };
    pp.quote = button("cmd_add_to_quote", "Add to Quote");
    pp.lost = button("cmd_lost_sales", "Register a Lost Sale");
    pp.order = button("cmd_order_part", "Order Stock");
    pp.list_quotes = button("cmd_list_quotes", "List Quoted Stock Items");
    pp.list_previous = button("cmd_list_previous", "List Previously Selected Items");
    pp.alternatives = button("cmd_list_alternatives", "Alternatives");
    pp.full_search = button("cmd_full_search", "Full Search");
    pp.images = button("cmd_item_images", "Images");
    pp.notes = button("cmd_notes", "Notes");
    pp.suppliers = button("cmd_list_suppliers", "Suppliers");
    pp.sales_analysis = button("cmd_sales_analysis", "Sales Analysis");
    pp.sales_history = button("cmd_sales_history", "Sales History");
    pp.kit = button("cmd_kit", "Kit");
    pp.barcode = button("cmd_barcode", "Enter/Chg Bar Code for Item");
    // show_item enables it again for an item whose kit flag is "Y".
    pp.kit->set_enabled(false);
    // Placing and wiring dereference the pointers set above, so both steps have to follow the
    // creation of the last control.
    place_item_page();
    wire_parts();
}

// Three columns: the search and its grid with the associated parts; the item and its
// prices; the page's buttons.
void gw_part_sales_counter::place_item_page() {
    PartsPage& pp = *parts_;
    // A wide window gives its 250 extra units to the first column and shifts the other two by as
    // much: the item column starts at 666 instead of 416, the buttons at 1010 instead of 760.
    const int extra = wide_ ? 250 : 0;
    const int aw = 400 + extra, bx = 416 + extra, cx = 760 + extra;
    pp.lbl_search->move(8, 8, 160, 22);
    pp.txt_search->move(170, 8, 180, 22);
    pp.mode[1]->move(8, 36, 124, 26);
    pp.mode[2]->move(136, 36, 150, 26);
    pp.mode[3]->move(290, 36, 110, 26);
    pp.grid->move(8, 68, aw, 236);
    pp.lbl_assoc->move(8, 310, aw, 20);
    pp.assoc->move(8, 332, aw, 180);
    // The item.
    PartsPage::Field* rows[] = {&pp.part_code, &pp.desc, &pp.extra, &pp.bins};
    // y runs down the item column, and each block starts where the one before left it. Four rows
    // of 26 bring it from 8 to 112.
    int y = 8;
    for (PartsPage::Field* f : rows) {
        f->caption->move(bx, y, 96, 22);
        f->box->move(bx + 98, y, 238, 22);
        y += 26;
    }
    const std::pair<forms::Control*, forms::Control*> pairs[] = {
        {pp.qty_stk.caption, pp.qty_stk.box}, {pp.qty_pop.caption, pp.qty_pop.box}, {pp.retper.caption, pp.retper.box},
        {lbl_cost_caption_, txt_cost_},       {pp.surchg.caption, pp.surchg.box},   {lbl_tax_code_, pp.taxcode}};
    // Two pairs to a line: the remainder picks the column and the quotient the line. The cost, at
    // i = 3, lands at bx + 170 on the second line. The last pair is the two-character tax code,
    // hence its narrower box.
    for (size_t i = 0; i < 6; ++i) {
        const int x = bx + static_cast<int>(i % 2) * 170, yy = y + static_cast<int>(i / 2) * 26;
        pairs[i].first->move(x, yy, 84, 22);
        pairs[i].second->move(x + 86, yy, i == 5 ? 30 : 80, 22);
    }
    // Three lines of pairs and a gap of 4 take y from 112 to 194, where the price headings go.
    y += 3 * 26 + 4;
    // The prices.
    lbl_inc_head_->move(bx + 100, y, 76, 20);
    lbl_ex_head_->move(bx + 180, y, 76, 20);
    lbl_pct_head_->move(bx + 260, y, 66, 20);
    for (size_t i = 0; i < 6; ++i) {
        const int yy = y + 22 + static_cast<int>(i) * 22;
        price_caption_[i]->move(bx, yy, 96, 20);
        price_[i]->move(bx + 100, yy, 76, 20);
        pp.price_ex[i]->move(bx + 180, yy, 76, 20);
        // A price row may have no percentage label, so the pointer is tested here and wherever
        // else the labels are used.
        if (pct_[i]) pct_[i]->move(bx + 260, yy, 66, 20);
    }
    // The heading line, six price rows and a gap take y from 194 to 352 for the notices below.
    y += 22 + 6 * 22 + 4;
    pp.special->move(bx, y, 336, 20);
    pp.flag->move(bx, y + 22, 140, 20);
    lbl_price_notice_->move(bx + 144, y + 22, 192, 20);
    lbl_this_sale_->move(bx, y + 44, 336, 20);
    // The buttons.
    forms::Button* buttons[] = {cmd_sell_,          pp.quote,       pp.lost,          pp.order,
                                pp.list_quotes,     pp.list_previous, pp.alternatives, pp.full_search,
                                pp.images,          cmd_item_details_, pp.notes,       pp.suppliers,
                                pp.sales_analysis,  pp.sales_history, cmd_purchase_history_, pp.kit,
                                pp.barcode};
    // The array's order is the order down the screen, and its size drives the loop, so a new
    // button needs just an entry. The seventeenth and last starts at 6 + 16 * 29 = 470.
    for (size_t i = 0; i < std::size(buttons); ++i) buttons[i]->move(cx, 6 + static_cast<int>(i) * 29, 226, 27);
}

// Connects the controls to the methods below. The handlers read parts_ and item_ when they run,
// not when they are wired, so they act on whatever item is on view at that moment.
void gw_part_sales_counter::wire_parts() {
    PartsPage& pp = *parts_;
    pp.txt_search->on_interactive_change = [this] { search(); };
    pp.txt_search->on_key_press = [this](int key, int) {
        // Backspace in an empty search box keeps the focus there.
        return key == forms::key::backspace && text::trim(text_of(parts_->txt_search->value())).empty();
    };
    // A mode button repeats the search with the text already in the box. With an empty box
    // search() returns at once, and just the mode and its bold caption change. m is captured by
    // value because the loop variable is gone by the time of a click.
    for (int m = 1; m <= 3; ++m)
        pp.mode[static_cast<size_t>(m)]->on_click = [this, m] {
            parts_->search_mode = m;
            show_modes();
            search();
        };
    pp.grid->on_click = [this] { grid_click(); };
    pp.assoc->on_click = [this] { associated_click(); };
    pp.assoc->on_mouse_enter = [this] { frame::list_mouse_enter(*this, *parts_->assoc); };
    cmd_sell_->on_click = [this] { sell_click(); };
    pp.quote->on_click = [this] { quote_click(); };
    pp.lost->on_click = [this] { lost_sale_click(); };
    pp.order->on_click = [this] { order_click(); };
    pp.barcode->on_click = [this] { barcode_click(); };
    // The true flag makes pick_item switch to mode 0. The three list pickers below pass false and
    // leave the user's search mode alone.
    pp.full_search->on_click = [this] { pick_item(text_of(app().call("sc_stock_search", {Value("R")})), true); };
    pp.list_quotes->on_click = [this] { pick_item(text_of(app().call("gw_part_find_quoted_item")), false); };
    pp.list_previous->on_click = [this] { pick_item(text_of(app().call("gw_part_find_prev_item")), false); };
    pp.alternatives->on_click = [this] {
        if (parts_->has_item)
            pick_item(text_of(app().call("gw_part_find_alternative_item", {Value(item_.scode)})), false);
    };
    // The item's own windows, for the item on view.
    const auto item_window = [this](forms::Button* b, std::function<void(const Value&)> open) {
        // open is copied into the handler, which outlives this call. The item's code is read at
        // the click, so the window opened belongs to the item then on view, and nothing opens
        // before a first item has been selected.
        b->on_click = [this, open] {
            if (parts_->has_item) open(Value(item_.scode));
        };
    };
    item_window(cmd_item_details_, [this](const Value& v) { app().doform("sc_stock_details", {v}); });
    item_window(pp.notes, [this](const Value& v) { app().open("sc_stock_notes", {v}); });
    item_window(pp.images, [this](const Value& v) {
        app().open("app_images", {Value("I"), v, Value(item_.sku), Value(item_.desc)});
    });
    item_window(pp.suppliers, [this](const Value& v) { app().doform("sc_list_item_suppliers", {v}); });
    item_window(pp.sales_analysis, [this](const Value& v) { app().open("sc_stock_analysis", {v}); });
    item_window(pp.sales_history, [this](const Value& v) { app().open("sc_list_stock_sales_history", {v}); });
    item_window(cmd_purchase_history_, [this](const Value& v) { app().open("sc_list_item_purchases", {v}); });
    item_window(pp.kit, [this](const Value& v) { app().open("sc_stock_kit_list", {v}); });
    // Keys pressed on the page's buttons, boxes, grid and list go to the bar code reader.
    std::vector<forms::Control*> readers = {cmd_sell_, cmd_item_details_, cmd_purchase_history_, txt_cost_,
                                            pp.grid, pp.assoc, pp.taxcode};
    // The search box is left out on purpose of this list: it has its own key handler above, and
    // keys typed there have to reach the box as search text.
    for (forms::Button* b : {pp.quote, pp.lost, pp.order, pp.list_quotes, pp.list_previous, pp.alternatives,
                             pp.full_search, pp.images, pp.notes, pp.suppliers, pp.sales_analysis, pp.sales_history,
                             pp.kit, pp.barcode, pp.mode[1], pp.mode[2], pp.mode[3]})
        readers.push_back(b);
    for (PartsPage::Field* f : {&pp.part_code, &pp.desc, &pp.extra, &pp.bins, &pp.qty_stk, &pp.qty_pop, &pp.retper,
                                &pp.surchg})
        readers.push_back(f->box);
    // Keys held with Ctrl or Alt never reach bar_code, so shortcuts keep their usual effect. For
    // other keys, the answer of bar_code becomes the handler's own result.
    for (forms::Control* c : readers)
        c->on_key_press = [this](int key, int shift) {
            return (shift & (forms::mod::ctrl | forms::mod::alt)) == 0 && bar_code(key);
        };
}

void gw_part_sales_counter::show_modes() {
    // In mode 0 no button matches, so all three captions lose their bold.
    for (int m = 1; m <= 3; ++m) parts_->mode[static_cast<size_t>(m)]->set_font_bold(parts_->search_mode == m);
}

// The page as the window opens: mode 2, no prices, the first stock code selected.
void gw_part_sales_counter::open_parts() {
    PartsPage& pp = *parts_;
    const frame::CompanyContext& co = app().company();
    pp.search_mode = 2;
    show_modes();
    frame::use_list_font(app(), {pp.lbl_assoc, pp.assoc});
    if (co.app_notax) {
        // The percentages take the place of the prices without tax.
        pp.taxcode->set_visible(false);
        // The percentages move from bx + 260 to bx + 180, the column the hidden prices leave free.
        // The positions are read back from the labels, so place_item_page has to have run before
        // this.
        for (size_t i = 0; i < 6; ++i) {
            pp.price_ex[i]->set_visible(false);
            if (pct_[i]) pct_[i]->move(pp.price_ex[i]->left(), pct_[i]->top(), pct_[i]->width(), pct_[i]->height());
        }
        // The headings follow the columns: this one goes to the place of the first price heading,
        // and the percentage heading to the left edge of the hidden prices.
        lbl_ex_head_->move(lbl_inc_head_->left(), lbl_inc_head_->top(), lbl_inc_head_->width(), lbl_inc_head_->height());
        lbl_pct_head_->move(pp.price_ex[0]->left(), lbl_pct_head_->top(), lbl_pct_head_->width(), lbl_pct_head_->height());
    }
    db::Cursor& sf = session().get("sc_sf");
    sf.set_order(sc_sf::by_sku);
    sf.go_top();
    // The selection comes before the grid because it works on the record go_top has just reached.
    // In an empty table the pointer is at the end, and the user gets the no-data message instead
    // of an item.
    select_current(false);
    refresh_item_grid();
}

// Loads and shows the item at the current sc_sf record, so each caller positions the cursor first.
// Redrawing the grid is left to the caller as well.
void gw_part_sales_counter::select_current(bool from_associated) {
    PartsPage& pp = *parts_;
    db::Cursor& sf = session().get("sc_sf");
    // Past the end there is no code to read. The empty string leads to the refusal below without a
    // call to select_item.
    const std::string start = sf.eof() ? std::string() : sf.text(sc_sf::sf_scode);
    // With no customer on the counter yet, the item is priced for a default PricedFor.
    const PricedFor customer = account_ ? priced_for(*account_) : PricedFor{};
    auto r = start.empty() ? Result<ItemOnView>::refused(no_item_data_text)
                           : counter::select_item(book(), customer, start, from_associated, &item_);
    // Returning before item_ is assigned keeps the earlier item and its has_item state intact, so
    // the page's actions still match what is shown.
    if (!r) {
        app().message_box(r.reason(), no_item_data_title, Icon::Stop);
        return;
    }
    item_ = std::move(r.value());
    pp.from_associated = from_associated;
    pp.has_item = true;
    show_item();
}

// Prices the item on view again for the new customer. Stock, cost and descriptions stay as they
// are, and the prices are redrawn when reprice returns true. The tests let it be called before the
// page exists, before an item is chosen or with no account.
void gw_part_sales_counter::customer_changed() {
    if (!parts_ || !parts_->has_item || !account_) return;
    if (reprice(book(), priced_for(*account_), item_)) show_prices();
}

void gw_part_sales_counter::show_item() {
    PartsPage& pp = *parts_;
    frame::Session& s = app();
    const ItemData& d = item_.data;
    pp.flag->set_visible(item_.superseded);
    pp.part_code.box->set_value(Value(text::rtrim(item_.sku)));
    pp.desc.box->set_value(Value(text::rtrim(item_.desc)));
    pp.extra.box->set_value(Value(d.extra[0]));
    // The blanks between the three bins are kept even when one is empty, since the trim works on
    // the ends: "A1", "" and "C3" show with two blanks between them.
    pp.bins.box->set_value(Value(text::trim(d.bins[0] + " " + d.bins[1] + " " + d.bins[2])));
    pp.qty_stk.box->set_value(Value(frame::money_text(s, item_.qty_stk, "999,999.99")));
    pp.qty_pop.box->set_value(Value(frame::money_text(s, d.qty_pop, "999,999.99")));
    pp.retper.box->set_value(Value(frame::money_text(s, d.retper, "999,999,999.99")));
    pp.surchg.box->set_value(Value(frame::money_text(s, d.surchg, "999,999,999.99")));
    pp.taxcode->set_value(Value(std::to_string(d.taxcode)));
    txt_cost_->set_value(Value(frame::money_text(s, item_.average_cost, "999,999.9999")));
    // Bold tells the user, without opening a window, that this item has something behind the
    // button. Each flag is set both ways, so the bold of the previous item does not linger.
    pp.images->set_font_bold(item_.images);
    pp.notes->set_font_bold(d.has_notes);
    pp.alternatives->set_font_bold(item_.alternatives);
    pp.suppliers->set_font_bold(item_.suppliers);
    pp.barcode->set_font_bold(!d.barcode.empty());
    pp.kit->set_enabled(d.kit == "Y");
    std::vector<std::string> rows;
    rows.reserve(item_.associated.size());
    // Each row's text has to carry the item code from position 65 on, as associated_click reads it
    // back from there.
    for (const AssociatedPart& a : item_.associated) rows.push_back(a.row());
    pp.assoc->set_rows(std::move(rows));
    show_prices();
}

// Fills the price matrix from item_ without reading the stock file, so customer_changed can call
// it alone after a reprice.
void gw_part_sales_counter::show_prices() {
    PartsPage& pp = *parts_;
    frame::Session& s = app();
    for (size_t i = 0; i < 6; ++i) {
        price_[i]->set_caption(frame::money_text(s, item_.sell_price[i][inc_tax], price_mask));
        pp.price_ex[i]->set_caption(frame::money_text(s, item_.sell_price[i][ex_tax], price_mask));
        // The percentages are stored one place lower than the price rows: row 1 shows
        // band_percent[0]. The index is valid only if row 0 has no percentage label.
        if (pct_[i]) pct_[i]->set_caption(frame::money_text(s, item_.band_percent[i - 1], "999.99"));
    }
    // The company's stock setting picks the column for the special price, not the tax basis of the
    // sale that sell_click uses. The tax suffix appears in the inclusive case alone.
    const bool stored_inc = text::left(s.company().app_sc_taxinc, 1) == "Y";
    pp.special->set_visible(item_.has_special());
    if (item_.has_special())
        pp.special->set_caption("Special Price: " +
                                frame::money_text(s, item_.sell_price[special_row][stored_inc ? inc_tax : ex_tax],
                                                  "999,999,999.99") +
                                (stored_inc ? " (inc. " + s.company().app_tax_short + ")" : std::string()));
}

// The grid's page from the record under the pointer, in the search's order.
void gw_part_sales_counter::refresh_item_grid() {
    PartsPage& pp = *parts_;
    db::Cursor& sf = session().get("sc_sf");
    // Filling the grid walks the cursor forward. The place is kept so that the caller finds the
    // pointer on the same record afterwards.
    const db::Cursor::Place at = sf.place();
    std::vector<std::vector<Value>> rows;
    pp.shown.clear();
    {
        // The inner block ends the narrowing before the pointer is put back, so later reads
        // through the cursor are not held to these two fields.
        db::Cursor::Narrow narrow(sf, {sc_sf::sf_sku, sc_sf::sf_desc});
        // A search that ran past the last record still gets a page: the last record and the nine
        // before it.
        if (sf.eof()) {
            sf.go_bottom();
            sf.skip(-(grid_rows - 1));
        }
        for (int n = 0; n < grid_rows && !sf.eof(); ++n, sf.skip(1)) {
            pp.shown.push_back(sf.recno());
            rows.push_back({Value(sf.text(sc_sf::sf_sku)), Value(sf.trimmed(sc_sf::sf_desc))});
        }
    }
    sf.put_back(at);
    pp.grid->set_rows(std::move(rows));
    pp.grid->nRecNo = static_cast<int>(at.recno);
    pp.grid->redraw();
}

void gw_part_sales_counter::search() {
    if (!parts_) return;
    PartsPage& pp = *parts_;
    // Trimming makes a box filled with blanks count as empty, which grid_click and sell_click rely
    // on when they blank it. An empty search leaves both the item and the grid as they were.
    const std::string typed = text::upper(text::trim(text_of(pp.txt_search->value())));
    if (typed.empty()) return;
    db::Cursor& sf = session().get("sc_sf");
    sf.set_order(search_order(pp.search_mode));
    if (sf.seek(typed)) {
        select_current(false);
    } else {
        // The failed seek has left the pointer somewhere, and the bar code lookup may move it. If
        // the lookup fails too, the pointer goes back there and the grid is drawn from that place,
        // while the item on view stays.
        const db::Cursor::Place near = sf.place();
        if (stock::sc_bar_code(book(), typed)) {
            // Found as a bar code: the box shows the item's code in the mode's form.
            std::string shown = sf.text(sc_sf::sf_sku);
            // Cuts the prefix off by keeping the last app_sc_codesize characters: with a size of
            // 5, "XY 12345" becomes "12345". The box then holds text that the current mode's order
            // can seek.
            if (pp.search_mode == 1) shown = text::right(shown, static_cast<size_t>(app().company().app_sc_codesize));
            if (pp.search_mode == 3) shown = text::upper(text::left(sf.text(sc_sf::sf_desc), 20));
            pp.txt_search->set_value(Value(text::trim(shown)));
            select_current(false);
        } else {
            sf.put_back(near);
        }
    }
    refresh_item_grid();
}

void gw_part_sales_counter::grid_click() {
    PartsPage& pp = *parts_;
    const int recno = pp.grid->record_of_row(pp.grid->active_row());
    // A click below the last filled row, or on no row, gives 0 and changes nothing.
    if (recno == 0) return;
    db::Cursor& sf = session().get("sc_sf");
    if (!sf.go(recno)) return;
    // The old search text no longer describes the item. The index order is left alone, so the
    // redrawn grid starts at the clicked record and runs on in the same order.
    pp.txt_search->set_value(Value(std::string(20, ' ')));
    select_current(false);
    refresh_item_grid();
}

void gw_part_sales_counter::associated_click() {
    PartsPage& pp = *parts_;
    const int n = pp.assoc->list_index();
    // List rows count from 1, so 0 means no row is chosen.
    if (n < 1 || n > pp.assoc->row_count()) return;
    const std::string code = text::substr(pp.assoc->row(n), 65, 8);
    if (text::trim(code).empty()) return;
    db::Cursor& sf = session().get("sc_sf");
    // The row carries an internal code, so the exact seek needs this order. The grid drawn below
    // is then in code order too, until a new search or the end of sell_click sets another.
    sf.set_order(sc_sf::by_code);
    if (!sf.seek_exact(code)) return;
    select_current(true);
    refresh_item_grid();
}

// A code handed back by a picker: the item is selected on it, the grid in code order.
void gw_part_sales_counter::pick_item(const std::string& code, bool full_search) {
    PartsPage& pp = *parts_;
    // An empty answer means nothing was picked, so the mode, the item and the search text all
    // stay.
    if (text::trim(code).empty()) return;
    if (full_search) {
        // Mode 0 is remembered so that sell_click can restore code order after a sale. Text typed
        // later seeks by stock code.
        pp.search_mode = 0;
        show_modes();
    }
    db::Cursor& sf = session().get("sc_sf");
    sf.set_order(sc_sf::by_code);
    if (!sf.seek_exact(item_code(code))) return;
    pp.txt_search->set_value(Value(std::string()));
    select_current(false);
    refresh_item_grid();
}

// The item a scanned bar code found: selected, and sold for a user who may sell.
void gw_part_sales_counter::show_scanned(const std::string& scode) {
    // A scan can arrive before the page is built.
    if (!parts_) return;
    db::Cursor& sf = session().get("sc_sf");
    sf.set_order(sc_sf::by_code);
    if (!sf.seek_exact(item_code(scode))) return;
    select_current(false);
    refresh_item_grid();
    // Selling follows the selection because sell_click works from item_, which select_current has
    // just replaced.
    if (!app().rights().view_only(Area::gearwell_parts)) sell_click();
}

void gw_part_sales_counter::sell_click() {
    PartsPage& pp = *parts_;
    if (!pp.has_item || !account_ || app().rights().view_only(Area::gearwell_parts)) return;
    frame::Session& s = app();
    db::Cursor& sf = session().get("sc_sf");
    // The sell window and sell_item may move the shared cursor, so the record is noted before
    // either runs.
    const int64_t remembered = sf.recno();
    const bool inc = taxinc_ == "Y";
    const PricedFor customer = priced_for(*account_);
    const Offer o = offered_price(item_, customer, inc, true);
    const ItemData& d = item_.data;
    // Retail is taken on the tax basis of the sale, the same one given to offered_price, so the
    // difference passed below is a true discount: retail 50.00 and an offer of 45.00 pass 5.00. A
    // zero uoi is passed as 1.
    const Decimal retail = item_.sell_price[retail_row][inc ? inc_tax : ex_tax];
    const Value result = s.call(
        "gw_part_sell",
        {Value(item_.sku), Value(item_.desc), Value(d.uoi.is_zero() ? Decimal(1) : d.uoi), Value(retail),
         Value(Decimal(o.kind)), Value(retail - o.price), Value(o.percent), Value(o.price), Value(item_.average_cost),
         Value(txt_cost_->visible()), Value(taxinc_), Value(d.surchg), Value(o.per), Value(item_.qty_stk),
         Value(Decimal(settings_.no_stock)), Value(d.control), Value(Decimal(settings_.discount_mode))});
    const std::optional<SellResult> sold = read_sell_result(text_of(result));
    // An answer that cannot be read as a sale, or one with a zero quantity, sells nothing and goes
    // straight to restoring the grid. A negative quantity does go on to sell_item.
    if (sold && !sold->qty.is_zero()) {
        SellInput in{*sold, o.per, inc, settings_.sales_analysis_overriding,
                     customer_tax_exemption(book(), account_->customer.acode)};
        auto r = sell_item(book(), sale_, item_, in);
        // A refusal shows its reason and keeps the search text, so the user can try again. The
        // totals and cost data are worked out again after a successful sale alone.
        if (!r) {
            s.message_box(r.reason(), sale_full_title, Icon::Exclamation);
        } else {
            refresh_grid();
            pp.txt_search->set_value(Value(std::string(20, ' ')));
            run_totals();
            load_cost_data();
        }
    }
    // Runs whether or not anything was sold. The order is set before the record is sought again,
    // so the grid continues from the remembered record in the order the search mode calls for.
    sf.set_order(after_sale_order(pp.search_mode));
    if (remembered > 0) sf.go(remembered);
    refresh_item_grid();
}

void gw_part_sales_counter::quote_click() {
    if (!parts_->has_item || !account_) return;
    frame::Session& s = app();
    // The offer is the price the quote window starts from. What gets saved is the price that
    // window hands back.
    const Offer o = offered_price(item_, priced_for(*account_), taxinc_ == "Y", false);
    const std::string result =
        text_of(s.call("gw_part_add_to_quote", {Value(account_->customer.accno), Value(account_->customer.name),
                                                Value(item_.sku), Value(item_.desc), Value(o.price)}));
    if (text::trim(result).empty()) return;
    stock::QuoteEntry e;
    e.scode = item_.scode;
    e.acode = account_->customer.acode;
    // The answer is one fixed-width string: 20 characters of reference, 15 of price, then 15 of
    // the quantity the price is per. A price that cannot be parsed is saved as 0 and a quantity
    // that cannot be parsed as 1.
    e.ref = text::rtrim(text::substr(result, 0, 20));
    e.rwho = s.user.who;
    e.price = Decimal::try_parse(text::trim(text::substr(result, 20, 15))).value_or(Decimal(0));
    e.prcper = Decimal::try_parse(text::trim(text::substr(result, 35, 15))).value_or(Decimal(1));
    auto r = stock::sc_save_quote(book(), e);
    if (!r) s.message_box(r.reason(), "Quote not saved", Icon::Stop);
}

void gw_part_sales_counter::lost_sale_click() {
    if (!parts_->has_item || !account_) return;
    const std::string reason =
        text_of(app().call("gw_part_register_lost_sale", {Value(item_.sku), Value(item_.desc)}));
    // An empty reason counts as a change of mind, and nothing is logged.
    if (text::trim(reason).empty()) return;
    append_log(book(), {"L", item_.scode, account_->customer.acode, reason});
}

void gw_part_sales_counter::order_click() {
    // Unlike the other actions this one needs a customer but no item, and it passes no item on.
    if (!account_) return;
    const std::string cash = default_account(book());
    // The customer counts as a walk-in when there is no default account or when the account
    // numbers match. Both are trimmed so that padding cannot make equal numbers differ. A walk-in
    // passes "N", any other customer "C" followed by the account code.
    const bool walk_in =
        cash.empty() || text::trim(sales::get_sl_accno(book(), cash)) == text::trim(account_->customer.accno);
    app().doform("po_order_create", {Value(walk_in ? std::string("N") : "C" + account_->customer.acode)});
}

void gw_part_sales_counter::barcode_click() {
    if (!parts_->has_item) return;
    frame::Session& s = app();
    const std::string t = text_of(s.call("sc_stock_barcode_edit",
                                         {Value(item_.sku), Value(item_.desc), Value(item_.data.barcode)}));
    // Tested before saving, since the cancel mark would otherwise be stored as a bar code.
    if (cancelled_edit(t)) return;
    auto r = stock::sc_set_item_barcode(book(), item_.scode, t);
    if (!r) {
        s.message_box(r.reason(), "Bar code not saved", Icon::Stop);
        return;
    }
    // The copy on view is updated after the save has succeeded, so the bold caption and the next
    // edit show the new code without selecting the item again.
    item_.data.barcode = text::trim(t);
    parts_->barcode->set_font_bold(!item_.data.barcode.empty());
}

}  // namespace acc::counter
