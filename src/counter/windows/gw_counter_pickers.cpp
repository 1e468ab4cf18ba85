// The Stock Items page's small windows: the lost sale and quote inputs, the three item
// pickers, the sell dialog and the item's supplier, sales and purchase lists.
#include "counter/windows/gw_counter_pickers.h"

#include "frame/report/report_format.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "stock/sc_item_lists.h"
#include "stock/sc_relations.h"

namespace acc::counter {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Parameters count from 1. One that was not passed, or is not text, reads as empty, so a window
// can be opened with fewer parameters than it knows.
std::string text_param(const forms::Form& f, int n) {
    if (f.param_count() < n) return {};
    const Value v = f.param(n);
    return v.kind() == Value::Kind::Text ? v.text() : std::string();
}
// Brings a code to the 8 characters used for item codes here: a shorter one is padded on the left,
// so "123" gets 5 fill characters in front, and a longer one keeps its first 8.
std::string item_code(const std::string& code) {
    return code.size() >= 8 ? code.substr(0, 8) : text::pad_left(code, 8);
}
// The numeric counterpart of text_param: a missing parameter or one of another kind reads as 0, so
// callers can't tell an absent number from a zero.
Decimal number_param(const forms::Form& f, int n) {
    if (f.param_count() < n) return Decimal(0);
    const Value v = f.param(n);
    return v.kind() == Value::Kind::Number ? v.number() : Decimal(0);
}

// The frame every one of these windows shares: modal, centred, no close box, the help
// button, the window set-up on load, opening and closing.
class CounterSmallWindow : public frame::Window {
public:
    // The result is empty text from the start, which callers see as "cancelled". The help button
    // is only created here; each derived constructor has to place it, because its position depends
    // on that window's layout.
    CounterSmallWindow(const std::string& name, const std::string& caption, int w, int h)
        : Window(name), cmd_help_(add<forms::Button>("cmd_help", "Help")) {
        set_caption(caption);
        set_modal(true);
        set_close_box(false);
        set_width(w);
        set_height(h);
        return_value = Value(std::string());
        cmd_help_.on_click = [this] { app().open("app_help", {Value(this->name()), Value(this->caption())}); };
    }
    bool Load() override {
        frame::setup(*this, name(), caption());
        return true;
    }
    void Unload() override { frame::update_form_data(*this); }

protected:
    frame::Book book() { return app().book(session(), name()); }
    // The one way these windows end with a result: the value is stored first, then the window is
    // released. Empty text means nothing was chosen or entered.
    void close_with(const std::string& v) {
        return_value = Value(v);
        Release();
    }
    forms::Button& cmd_help_;
};

// ---- The two input windows.

class gw_part_register_lost_sale : public CounterSmallWindow {
public:
    // The controls are members with initialisers, so they already exist when this body runs and it
    // only has to place them and attach their handlers.
    gw_part_register_lost_sale() : CounterSmallWindow("gw_part_register_lost_sale", "Register Lost Sale", 460, 190) {
        add<forms::Label>("lbl_sku", "Stock Code:").move(8, 10, 100, 22);
        sku_.move(112, 10, 200, 22);
        add<forms::Label>("lbl_desc", "Description:").move(8, 38, 100, 22);
        desc_.move(112, 38, 340, 22);
        add<forms::Label>("lbl_reason", "Reason/Comment").move(8, 72, 100, 22);
        reason_.move(112, 72, 200, 22);
        // The same 20 as the width of the result built on OK, so what the user can type is not cut
        // afterwards.
        reason_.set_max_length(20);
        cmd_ok_.move(112, 120, 90, 28);
        cmd_cancel_.move(206, 120, 90, 28);
        cmd_help_.move(300, 120, 90, 28);
        cmd_ok_.on_click = [this] {
            const std::string r = text_of(reason_.value());
            // A reason of blanks only is refused like an empty one; the window stays open for
            // another try.
            if (text::trim(r).empty()) {
                app().message_box("You must enter a reason for loosing the sale.  ", "Input required", Icon::Exclamation);
                return;
            }
            close_with(frame::fixed(r, 20));
        };
        cmd_cancel_.on_click = [this] { close_with(""); };
    }
    // Parameter 1 is the stock code and 2 the description. Only trailing blanks are dropped, since
    // a code may be padded on the left.
    bool Init() override {
        frame::setup_display(*this);
        app().formpos(*this);
        sku_.set_caption(text::rtrim(text_param(*this, 1)));
        desc_.set_caption(text::rtrim(text_param(*this, 2)));
        return true;
    }

private:
    forms::Label& sku_ = add<forms::Label>("txt_sku", "");
    forms::Label& desc_ = add<forms::Label>("txt_desc", "");
    forms::TextBox& reason_ = add<forms::TextBox>("txt_reason", Value(std::string()));
    forms::Button& cmd_ok_ = add<forms::Button>("cmd_ok", "  OK  ");
    forms::Button& cmd_cancel_ = add<forms::Button>("cmd_cancel", "Cancel");
};

class gw_part_add_to_quote : public CounterSmallWindow {
public:
    gw_part_add_to_quote() : CounterSmallWindow("gw_part_add_to_quote", "Quote Price to a Customer", 480, 290) {
        // The four read-only rows, drawn by one loop at y = 10, 38, 66 and 94. It leaves y at 122
        // for the reference, and the price, the per quantity and the buttons follow at 150, 178
        // and 218.
        const std::pair<const char*, forms::Label*> shown[] = {
            {"Customer A/c", &accno_}, {"Customer", &name_}, {"Stock Code:", &sku_}, {"Description:", &desc_}};
        int y = 10;
        for (const auto& [caption, l] : shown) {
            add<forms::Label>(std::string("lbl_") + l->name(), caption).move(8, y, 120, 22);
            l->move(132, y, 340, 22);
            y += 28;
        }
        add<forms::Label>("lbl_ref", "Customer Name/Ref.").move(8, y, 120, 22);
        ref_.move(132, y, 200, 22);
        ref_.set_max_length(20);
        add<forms::Label>("lbl_price", "Price").move(8, y + 28, 120, 22);
        price_.move(132, y + 28, 130, 22);
        price_.set_input_mask("999999999999.99");
        add<forms::Label>("lbl_per", "Price per").move(8, y + 56, 120, 22);
        per_.move(132, y + 56, 130, 22);
        // Both boxes share one handler. The pointer b is captured by value, because the loop
        // variable is gone by the time the focus event arrives.
        for (forms::TextBox* b : {&price_, &per_}) b->on_lost_focus = [this, b] { left(*b); };
        cmd_ok_.move(132, y + 96, 90, 28);
        cmd_cancel_.move(226, y + 96, 90, 28);
        cmd_help_.move(320, y + 96, 90, 28);
        cmd_ok_.on_click = [this] {
            const std::string r = text_of(ref_.value());
            if (text::trim(r).empty()) {
                app().message_box("You must enter a customer name or reference.  ", "Input required", Icon::Exclamation);
                return;
            }
            // One text of three fields without separators: the reference formatted to 20, then the
            // price and the per quantity, each formatted to 15 with 2 decimals. The reader has to
            // split it by position, so widths and order must not change on one side alone. The
            // price mask is itself 15 characters long, 12 digits, the point and 2 decimals.
            close_with(frame::fixed(r, 20) + amount(price_).str(15, 2) + amount(per_).str(15, 2));
        };
        cmd_cancel_.on_click = [this] { close_with(""); };
    }
    bool Init() override {
        frame::setup_display(*this);
        app().formpos(*this);
        accno_.set_caption(text::trim(text_param(*this, 1)));
        name_.set_caption(text::trim(text_param(*this, 2)));
        sku_.set_caption(text::rtrim(text_param(*this, 3)));
        desc_.set_caption(text::rtrim(text_param(*this, 4)));
        // Parameter 5 is the price proposed, 0 when it was not passed; the per quantity starts at
        // 1.
        price_.set_value(Value(number_param(*this, 5)));
        per_.set_value(Value(Decimal(1)));
        // OK is enabled in left(), so it stays disabled until the price or the per box has lost
        // the focus once.
        cmd_ok_.set_enabled(false);
        return true;
    }

private:
    // A box may hold a number or the text typed into it. Text is trimmed and parsed, and what
    // can't be parsed counts as 0: "abc" gives 0, which left() then marks as invalid.
    static Decimal amount(const forms::TextBox& b) {
        const Value v = b.value();
        return v.kind() == Value::Kind::Number ? v.number() : Decimal::try_parse(text::trim(text_of(v))).value_or(Decimal(0));
    }
    // Leaving the price or the per quantity: marked unless above 0; OK while neither is.
    void left(forms::TextBox& b) {
        marks_.set(b, !(amount(b) > Decimal(0)));
        cmd_ok_.set_enabled(!marks_(price_) && !marks_(per_));
    }
    frame::InputFlags marks_{frame::normal_colour};
    forms::Label& accno_ = add<forms::Label>("txt_accno", "");
    forms::Label& name_ = add<forms::Label>("txt_name", "");
    forms::Label& sku_ = add<forms::Label>("txt_sku", "");
    forms::Label& desc_ = add<forms::Label>("txt_desc", "");
    forms::TextBox& ref_ = add<forms::TextBox>("txt_ref", Value(std::string()));
    forms::TextBox& price_ = add<forms::TextBox>("txt_price", Value(Decimal(0)));
    forms::TextBox& per_ = add<forms::TextBox>("txt_per", Value(Decimal(1)));
    forms::Button& cmd_ok_ = add<forms::Button>("cmd_ok", "  OK  ");
    forms::Button& cmd_cancel_ = add<forms::Button>("cmd_cancel", "Cancel");
};

// ---- The pickers: a list in the list font that hands back an item's code.

class CounterPicker : public CounterSmallWindow {
public:
    // code_at is the column, counted from 1, where the item code starts in a row; it must agree
    // with the function that builds the rows. The positions follow from the width: at 700 the list
    // is 684 wide, Cancel starts at 504 and Help at 598.
    CounterPicker(const std::string& name, const std::string& caption, const char* heading, int width, int code_at,
                  const char* hint)
        : CounterSmallWindow(name, caption, width, 420), code_at_(code_at) {
        heading_.set_caption(heading);
        heading_.move(8, 8, width - 16, 20);
        list_.move(8, 30, width - 16, 300);
        hint_.set_caption(hint);
        hint_.move(8, 336, width - 220, 20);
        cmd_cancel_.move(width - 196, 336, 90, 28);
        cmd_help_.move(width - 102, 336, 90, 28);
        // Lets the window see key presses before the control with the focus does; KeyPress needs
        // this to catch Escape while the list is active.
        set_key_preview(true);
        cmd_cancel_.on_click = [this] { close_with(""); };
        list_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, list_); };
    }
    // The rows are built here and not in the constructor, because build() is pure virtual and a
    // call from the base constructor could not reach the derived class. The heading and the list
    // get the same font so that their columns line up.
    bool Init() override {
        frame::setup_display(*this);
        app().formpos(*this);
        frame::use_list_font(app(), {&heading_, &list_});
        build();
        return true;
    }
    // Takes Escape without a modifier as Cancel and reports it as handled. Other keys return false
    // and go on to their usual handling.
    bool KeyPress(int key, int shift) override {
        if (key != forms::key::escape || shift != 0) return false;
        close_with("");
        return true;
    }
    forms::ListBox& list() { return list_; }

protected:
    // Fills the list; called from Init, and by a picker again when its rows have changed.
    virtual void build() = 0;
    // The code of the row chosen, at its place in the row; empty for none.
    std::string chosen_code() const {
        // An index below 1 means no row is selected, and one above the row count has no text to
        // read.
        const int n = list_.list_index();
        if (n < 1 || n > list_.row_count()) return {};
        // Turns the column counted from 1 into an offset from 0: with code_at_ 82 the code is read
        // from offset 81, which is columns 82 to 89.
        const std::string code = text::substr(list_.row(n), static_cast<size_t>(code_at_ - 1), 8);
        // Trimming serves just to test for blanks. The code itself goes back with its padding, in
        // the 8-character form that item_code also produces.
        return text::trim(code).empty() ? std::string() : code;
    }
    // A click on a row without a code, or on no row, leaves the window open instead of closing it
    // with an empty result that would look like Cancel.
    void choose() {
        const std::string code = chosen_code();
        if (!code.empty()) close_with(code);
    }
    forms::Label& heading_ = add<forms::Label>("lbl_heading", "");
    forms::ListBox& list_ = add<forms::ListBox>("lst_items");
    forms::Label& hint_ = add<forms::Label>("lbl_hint", "");
    forms::Button& cmd_cancel_ = add<forms::Button>("cmd_cancel", "Cancel");
    int code_at_;
};

// A picker whose rows a single click chooses from: the previously selected items and the
// quoted items.
class ClickPicker : public CounterPicker {
public:
    using Rows = std::vector<std::string> (*)(const frame::Book&);
    // The two pickers of this kind differ only in their texts, width, code column, tables and row
    // function, so these are passed in and no further class is needed. The row function is a plain
    // pointer and gets all it needs from the book.
    ClickPicker(const char* name, const char* caption, const char* heading, int width, int code_at, Rows rows,
                std::initializer_list<std::string_view> tables)
        : CounterPicker(name, caption, heading, width, code_at, "Left click on the item to select."), rows_(rows) {
        uses_tables(tables);
        list_.on_click = [this] { choose(); };
    }

private:
    void build() override { list_.set_rows(rows_(book())); }
    Rows rows_;
};

class gw_part_find_alternative_item : public CounterPicker {
public:
    // A row carries two codes: the item handed back at columns 85 to 92, and at columns 93 to 100
    // a code that is blank for a row without a removable link. A double click chooses here,
    // because a single click is needed to select a row for removal.
    gw_part_find_alternative_item()
        : CounterPicker("gw_part_find_alternative_item", "Gearwell :: Parts Counter - Alternative Stock Items",
                        "InStock Part Code            Description", 760, 85, "Double click on the item to select.") {
        uses_tables({"sc_xr", "sc_sf", "sc_st"});
        delete_hint_.move(8, 360, 420, 20);
        cmd_add_.move(440, 370, 150, 28);
        cmd_remove_.move(596, 370, 150, 28);
        list_.on_dbl_click = [this] { choose(); };
        list_.on_click = [this] {
            const int n = list_.list_index();
            // Offset 92 is column 93, directly after the item code. Remove is offered only when
            // these 8 characters are not blank and the user may delete in the stock area.
            const bool has_link = n >= 1 && n <= list_.row_count() && !text::trim(text::substr(list_.row(n), 92, 8)).empty();
            cmd_remove_.set_enabled(has_link && app().rights().may_delete(company::Area::stock));
        };
        // The list is read again after the call whatever the user did there, so it shows the
        // alternatives now on file.
        cmd_add_.on_click = [this] {
            app().call("sc_stock_alternative_add", {Value(item_), Value(std::string())});
            build();
        };
        cmd_remove_.on_click = [this] { remove(); };
    }

private:
    // Runs on opening and after each add or remove. The item is taken from the parameter the first
    // time and kept in item_ from then on.
    void build() override {
        if (item_.empty()) item_ = item_code(text_param(*this, 1));
        const int top = list_.top_index();
        list_.set_rows(alternative_rows(book(), item_));
        // Keeps the scroll position across a rebuild. The old top row may no longer exist once the
        // list is shorter, hence the range check.
        if (top >= 1 && top <= list_.row_count()) list_.set_top_index(top);
        // The rows were just replaced, so Remove waits for a new click that finds a linked row.
        cmd_remove_.set_enabled(false);
    }
    // Checks the selection and the right to delete again by itself instead of relying on the state
    // of the button. Nothing is removed unless the user answers Yes.
    void remove() {
        const int n = list_.list_index();
        if (n < 1 || n > list_.row_count() || !app().rights().may_delete(company::Area::stock)) return;
        const std::string row = list_.row(n);
        // Offset 84 is column 85, the same place from which chosen_code() reads, so the item
        // removed is the one a double click would have chosen.
        const std::string other = text::substr(row, 84, 8);
        if (app().message_box("Are you sure you want to remove this stock item from the list of alternatives?  ",
                              "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;
        auto r = stock::sc_remove_alternative(book(), item_, other);
        if (!r) app().message_box(r.reason(), "Alternative not removed", Icon::Stop);
        // Rebuilds after a failure too: the removal may have been refused because the list on
        // screen was out of date.
        build();
    }
    std::string item_;
    forms::Label& delete_hint_ = add<forms::Label>("lbl_delete_hint", "Single click on the item to enable the Delete button.");
    forms::Button& cmd_add_ = add<forms::Button>("cmd_add", "Add Alternative");
    forms::Button& cmd_remove_ = add<forms::Button>("cmd_remove", "Remove Alternative");
};

// ---- The sell dialog.

class gw_part_sell : public CounterSmallWindow {
public:
    gw_part_sell() : CounterSmallWindow("gw_part_sell", "Sell Part", 480, 300) {
        // The order matters: cost has to stay last, because Init shows or hides its caption
        // through labels_.back(). The seven rows run from y = 10 to 178 in steps of 28, which puts
        // the buttons at 214.
        const std::pair<const char*, forms::Control*> rows[] = {
            {"Stock Code", &sku_},     {"Description", &desc_}, {"Quantity", &qty_},  {"Price", &price_},
            {"Disc/MkUp %", &percent_}, {"Surcharge", &surcharge_}, {"Cost (each)", &cost_}};
        int y = 10;
        for (const auto& [caption, c] : rows) {
            labels_.push_back(&add<forms::Label>("lbl_" + c->name(), caption));
            labels_.back()->move(8, y, 110, 22);
            c->move(122, y, c == &desc_ ? 340 : 150, 22);
            y += 28;
        }
        price_.set_input_mask("999999999.99");
        qty_.set_input_mask("99999999.99");
        cmd_ok_.move(122, y + 8, 90, 28);
        cmd_cancel_.move(216, y + 8, 90, 28);
        cmd_help_.move(310, y + 8, 90, 28);
        cmd_ok_.on_click = [this] { ok(); };
        cmd_cancel_.on_click = [this] { close_with(""); };
    }
    // Reads the parameters by position, and the opener must keep to the same numbering; 3, 6, 11
    // and 13 are not used here. What the user can't change goes straight into r_, while quantity
    // and price are taken from their boxes in ok().
    bool Init() override {
        frame::setup_display(*this);
        app().formpos(*this);
        sku_.set_caption(text::rtrim(text_param(*this, 1)));
        desc_.set_caption(text::rtrim(text_param(*this, 2)));
        r_.retail = number_param(*this, 4);
        // Any value other than 2, a missing parameter included, counts as kind 1.
        r_.kind = number_param(*this, 5) == Decimal(2) ? 2 : 1;
        r_.percent = number_param(*this, 7);
        r_.price = number_param(*this, 8);
        r_.surcharge = number_param(*this, 12);
        available_ = number_param(*this, 14);
        // 2 warns when stock is short and 3 refuses the sale; lower values skip the check. A
        // missing parameter gives 0 and so also skips it.
        no_stock_ = static_cast<int>(number_param(*this, 15).to_int64());
        controlled_ = text::trim(text_param(*this, 16)) == "Y";
        qty_.set_value(Value(Decimal(1)));
        price_.set_value(Value(r_.price));
        // A 2 in parameter 17 locks the price, which is then handed back as it was passed in.
        price_.set_read_only(number_param(*this, 17) == Decimal(2));
        frame::Session& s = app();
        percent_.set_caption(frame::money_text(s, r_.percent, "999.99"));
        surcharge_.set_caption(frame::money_text(s, r_.surcharge, "999,999.99"));
        cost_.set_caption(frame::money_text(s, number_param(*this, 9), "999,999.9999"));
        // The cost is confidential by default: it shows only when parameter 10 is present, is a
        // logical value and is true. The count is tested first so that param(10) is not asked for
        // when it was not passed.
        const bool costs_shown = param_count() >= 10 && param(10).kind() == Value::Kind::Logical && param(10).logical();
        cost_.set_visible(costs_shown);
        labels_.back()->set_visible(costs_shown);
        return true;
    }

private:
    // Reads a box the way the quote window does: a number as it is, text after parsing, and 0 for
    // what can't be parsed.
    static Decimal number_of(const forms::TextBox& b) {
        const Value v = b.value();
        return v.kind() == Value::Kind::Number ? v.number() : Decimal::try_parse(text::trim(text_of(v))).value_or(Decimal(0));
    }
    void ok() {
        r_.qty = number_of(qty_);
        r_.price = number_of(price_);
        // The difference from retail for one unit, not for the quantity: retail 10.00 sold at 8.50
        // gives 1.50, and a price above retail gives a negative amount.
        r_.amount = r_.retail - r_.price;
        // Applies to stock-controlled items only. With 4 available a quantity of 4 passes and 5
        // brings the message; setting 2 then goes on with the sale, while 3 keeps the dialog open
        // so that the quantity can be lowered.
        if (controlled_ && no_stock_ >= 2 && r_.qty > available_) {
            app().message_box("There is not enough stock, only " +
                                  text::trim(frame::report_format(book().formats, Value(available_), "999,999,999")) +
                                  " items are available.  ",
                              "Insufficient stock", Icon::Exclamation);
            if (no_stock_ == 3) return;
        }
        // The whole result travels as one text made by sell_result_text, as a window hands back a
        // single value.
        close_with(sell_result_text(r_));
    }
    SellResult r_;
    Decimal available_;
    int no_stock_ = 1;
    bool controlled_ = false;
    // The captions in row order, kept so that Init can reach the one beside the cost.
    std::vector<forms::Label*> labels_;
    forms::Label& sku_ = add<forms::Label>("txt_sku", "");
    forms::Label& desc_ = add<forms::Label>("txt_desc", "");
    forms::TextBox& qty_ = add<forms::TextBox>("txt_qty", Value(Decimal(1)));
    forms::TextBox& price_ = add<forms::TextBox>("txt_price", Value(Decimal(0)));
    forms::Label& percent_ = add<forms::Label>("txt_percent", "");
    forms::Label& surcharge_ = add<forms::Label>("txt_surcharge", "");
    forms::Label& cost_ = add<forms::Label>("txt_cost", "");
    forms::Button& cmd_ok_ = add<forms::Button>("cmd_ok", "  OK  ");
    forms::Button& cmd_cancel_ = add<forms::Button>("cmd_cancel", "Cancel");
};

// ---- The item's lists, newest first.

class ItemListWindow : public CounterSmallWindow {
public:
    using Lister = std::function<stock::ItemList(const frame::Book&, const std::string&)>;
    // One window serves several lists: the lister supplies the rows, and the tables passed are
    // those declared as used by the window. It is only a viewer, so closing it hands back empty
    // text.
    ItemListWindow(const std::string& name, const std::string& caption, const char* heading, int width, Lister lister,
                   std::initializer_list<std::string_view> tables)
        : CounterSmallWindow(name, caption, width, 400), lister_(std::move(lister)) {
        uses_tables(tables);
        heading_.set_caption(heading);
        heading_.move(8, 8, width - 16, 20);
        list_.move(8, 30, width - 16, 310);
        cmd_close_.move(width - 196, 348, 90, 28);
        cmd_help_.move(width - 102, 348, 90, 28);
        cmd_close_.on_click = [this] { close_with(""); };
    }
    // The code is brought to its 8-character form before the query. Rows appear in the order the
    // lister returns them, and an item without entries simply gives an empty list.
    bool Init() override {
        frame::setup_display(*this);
        app().formpos(*this);
        frame::use_list_font(app(), {&heading_, &list_});
        std::vector<std::string> rows;
        for (const stock::ItemListRow& r : lister_(book(), item_code(text_param(*this, 1))).rows)
            rows.push_back(r.line);
        list_.set_rows(std::move(rows));
        return true;
    }

private:
    Lister lister_;
    forms::Label& heading_ = add<forms::Label>("lbl_heading", "");
    forms::ListBox& list_ = add<forms::ListBox>("lst_items");
    forms::Button& cmd_close_ = add<forms::Button>("cmd_close", "Close");
};

// Both supplier windows show the same data under the same heading; wide changes just the form name
// and the width, 760 instead of 620.
std::unique_ptr<forms::Form> suppliers_list(bool wide) {
    return std::make_unique<ItemListWindow>(
        wide ? "sc_list_item_suppliers_2" : "sc_list_item_suppliers_1", "Suppliers of the Stock Item",
        stock::item_list::suppliers_heading, wide ? 760 : 620,
        [](const frame::Book& b, const std::string& s) { return stock::sc_list_suppliers(b, s); },
        std::initializer_list<std::string_view>{"sc_mc", "pl_ac"});
}

}  // namespace

// Makes the windows available to be opened by name. Classes with a default constructor are
// registered directly; those that take their texts and row source as arguments need a factory,
// which builds a new window on each call. The name appears twice there, as registry key and as
// form name, and the two must stay equal.
void register_counter_pickers(forms::Registry& r) {
    r.register_form_class<gw_part_register_lost_sale>("gw_part_register_lost_sale");
    r.register_form_class<gw_part_add_to_quote>("gw_part_add_to_quote");
    // The code column 82 belongs to the layout of previous_item_rows; if that row format shifts,
    // this number has to move with it.
    r.add("gw_part_find_prev_item", [] {
        return std::make_unique<ClickPicker>("gw_part_find_prev_item", "Previously Selected Stock Items",
                                             "Date     Time  Part Code            Description", 700, 82,
                                             previous_item_rows, std::initializer_list<std::string_view>{"gw_pc", "sc_sf"});
    });
    // Its rows also carry user, customer, price and per quantity, so the code sits further right,
    // at columns 133 to 140, and the window is wider.
    r.add("gw_part_find_quoted_item", [] {
        return std::make_unique<ClickPicker>(
            "gw_part_find_quoted_item", "Find Quoted Stock Item",
            "Date     Time  User   Customer/Ref.                    Price  Per Part Code            Description", 1100,
            133, quoted_item_rows, std::initializer_list<std::string_view>{"sc_rq", "sc_sf"});
    });
    r.register_form_class<gw_part_find_alternative_item>("gw_part_find_alternative_item");
    r.register_form_class<gw_part_sell>("gw_part_sell");
    r.add("sc_list_item_suppliers_1", [] { return suppliers_list(false); });
    r.add("sc_list_item_suppliers_2", [] { return suppliers_list(true); });
    // The sales and purchase lists differ in heading, lister and account table: customers'
    // accounts from sl_ac here, suppliers' from pl_ac below.
    r.add("sc_list_stock_sales_history", [] {
        return std::make_unique<ItemListWindow>(
            "sc_list_stock_sales_history", "Sales History of the Stock Item", stock::item_list::sales_heading, 760,
            [](const frame::Book& b, const std::string& s) { return stock::sc_list_sales(b, s); },
            std::initializer_list<std::string_view>{"sc_mo", "sc_mh", "sl_ac"});
    });
    r.add("sc_list_item_purchases", [] {
        return std::make_unique<ItemListWindow>(
            "sc_list_item_purchases", "Purchases of the Stock Item", stock::item_list::purchases_heading, 760,
            [](const frame::Book& b, const std::string& s) { return stock::sc_list_purchases(b, s, false); },
            std::initializer_list<std::string_view>{"sc_mo", "sc_mh", "pl_ac"});
    });
}

}  // namespace acc::counter
