// The checks of the stock item window's Selling and Purchasing inputs: each runs when the
// user leaves its input (and when the window runs it itself), shows what the rules of
// stock/sc_item_prices.h answer (colour, description, help line, message) and lets the
// window decide on Save. Whether a check validates follows the input itself: read-only,
// it only refreshes the descriptions and the band prices of a sales discount code.
#include <vector>

#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "stock/sc_item_prices.h"
#include "stock/windows/sc_stock_details.h"
#include "stock/windows/sc_stock_details_pages.h"

namespace acc::stock {

namespace {

// Trimmed, so an input of blanks counts as empty.
std::string typed(const forms::Control& b) { return text::trim(text_of(b.value())); }
Decimal amount(const forms::Control& b) { return amount_of(b.value()); }
bool editable(const forms::Control& c) { return !c.read_only() && c.enabled(); }

void tell(sc_stock_details& w, const std::optional<CheckMessage>& m) {
    // `over_button` silences just the message: the callers mark the input and run check_ok() all
    // the same, so Save still follows the entry.
    if (!m || w.over_button) return;
    using K = CheckMessage::Kind;
    const forms::Icon icon = m->kind == K::stop       ? forms::Icon::Stop
                             : m->kind == K::question ? forms::Icon::Question
                                                      : forms::Icon::Exclamation;
    w.app().message_box(m->text, m->title, icon, m->kind == K::question ? forms::Buttons::YesNo : forms::Buttons::Ok);
}

void check_tax(sc_stock_details& w) {
    forms::TextBox& b = *w.selling.taxcode;
    const bool edit = editable(b);
    // The description is refreshed for a read-only input too, which is why the early return comes
    // after it; `edit` goes into the lookup as well.
    const CodeCheck r = check_item_code(w.book(), ItemCode::tax, typed(b), edit);
    w.selling.tax_desc->set_caption(text::trim(r.description));
    if (!edit) return;
    w.set_mandatory(b, !r.valid);
    if (!r.help.empty()) w.set_help_line(r.help);
    tell(w, r.message);
    // Comes last, so that Save is decided with the mark that set_mandatory() has just set or
    // cleared.
    w.check_ok();
}

// Reads the code and Our Price from their inputs, so both must hold their current values before
// the call. Besides marking the code it drives the five band inputs and the copy button, and does
// so before the return for read-only, so band prices also appear for an item that is only viewed.
void check_discount(sc_stock_details& w) {
    SellingControls& s = w.selling;
    const bool edit = editable(*s.sdcode);
    const SalesDiscountCheck r = check_sales_discount(w.book(), typed(*s.sdcode), amount(*s.retail), edit, w.inserting());
    s.copy_price->set_enabled(r.copy_enabled);
    s.sdcode_desc->set_caption(text::trim(r.code.description));
    // Both band answers are optional: without one, the inputs keep their read-only state or their
    // prices.
    if (r.bands_read_only)
        for (forms::TextBox* p : s.price) p->set_read_only(*r.bands_read_only);
    if (r.bands)
        for (int n = 0; n < 5; ++n) s.price[n]->set_value(Value((*r.bands)[n]));
    if (!edit) return;
    w.set_mandatory(*s.sdcode, !r.code.valid);
    if (!r.code.help.empty()) w.set_help_line(r.code.help);
    tell(w, r.message);
    w.check_ok();
}

// Serves the three codes that differ only by kind. The help line is set even when the answer's
// help is empty, unlike in check_tax() and check_discount().
void check_code(sc_stock_details& w, ItemCode kind, forms::TextBox& b, forms::Label& desc) {
    const bool edit = editable(b);
    const CodeCheck r = check_item_code(w.book(), kind, typed(b), edit);
    desc.set_caption(text::trim(r.description));
    if (!edit) return;
    w.set_mandatory(b, !r.valid);
    w.set_help_line(r.help);
    w.check_ok();
}

void check_retail(sc_stock_details& w) {
    forms::TextBox& b = *w.selling.retail;
    if (!editable(b)) {
        // Clears a mark left from when the price could be edited, and has Save decided anew.
        w.set_mandatory(b, false);
        w.check_ok();
        return;
    }
    const InputCheck r = check_details_number(DetailsInput::retail, amount(b), w.defaults().mandatory_retail);
    w.set_mandatory(b, !r.valid);
    tell(w, r.message);
    // Band prices can depend on Our Price, so the discount check runs again with the new amount.
    // It returns before its own check_ok() when the code is read-only, hence the call that follows
    // here.
    if (r.recompute_bands) check_discount(w);
    w.check_ok();
}

void check_number(sc_stock_details& w, forms::TextBox& b, DetailsInput input) {
    if (!editable(b)) return;
    const InputCheck r = check_details_number(input, amount(b));
    w.set_mandatory(b, !r.valid);
    tell(w, r.message);
    w.check_ok();
}

void check_flag(sc_stock_details& w, forms::TextBox& b, DetailsInput input) {
    if (!editable(b)) return;
    const InputCheck r = check_details_flag(input, typed(b));
    w.set_mandatory(b, !r.valid);
    tell(w, r.message);
    w.check_ok();
}

void check_ctype(sc_stock_details& w) {
    forms::ComboBox& c = *w.selling.ctype;
    if (!editable(c)) return;
    // The position in the list is judged, not the text.
    const InputCheck r = check_details_number(DetailsInput::comm_type, Decimal(c.list_index()));
    w.set_mandatory(c, !r.valid);
    tell(w, r.message);
    w.check_ok();
}

template <class Check>
void on_leave(forms::Control& c, Check check) {
    // The handler returns true whatever the check found; a wrong entry shows in its mark, its
    // message and the state of Save. The check is copied into the handler, so it outlives this
    // call.
    c.on_valid = [check] {
        check();
        return true;
    };
}

}  // namespace

void check_details_tax(sc_stock_details& w) { check_tax(w); }

// Run it after the inputs are filled, since each check reads its own. check_code() sets the help
// line each time, so with an editable purchase analysis code the line ends with that code's
// answer.
void run_details_code_checks(sc_stock_details& w) {
    check_tax(w);
    check_discount(w);
    check_code(w, ItemCode::sales_analysis, *w.selling.sacode, *w.selling.sacode_desc);
    check_code(w, ItemCode::purch_discount, *w.purchasing.pdcode, *w.purchasing.pdcode_desc);
    check_code(w, ItemCode::purch_analysis, *w.purchasing.pacode, *w.purchasing.pacode_desc);
}

// Runs at each change by the user, so it updates only the mark and Save; the message and the
// recomputed bands wait for check_retail() on leaving.
void details_retail_changed(sc_stock_details& w) {
    forms::TextBox& b = *w.selling.retail;
    if (!editable(b)) return;
    w.set_mandatory(b, retail_typing_invalid(amount(b), w.defaults().mandatory_retail));
    w.check_ok();
}

// Needs both pages built and stored in the window, as their control pointers are dereferenced
// here. The handlers keep the window and its controls by address, so these must outlive them.
void wire_details_pages(sc_stock_details& w) {
    SellingControls& s = w.selling;
    PurchasingControls& p = w.purchasing;
    sc_stock_details* win = &w;
    on_leave(*s.retail, [win] { check_retail(*win); });
    s.retail->on_interactive_change = [win] { details_retail_changed(*win); };
    const std::pair<forms::TextBox*, DetailsInput> numbers[] = {
        {s.retper, DetailsInput::retail_per}, {s.uoi, DetailsInput::uoi},       {s.surchg, DetailsInput::surcharge},
        {s.comm, DetailsInput::commission},   {p.qty_min, DetailsInput::qty_min}, {p.qty_max, DetailsInput::qty_max},
        {p.qty_ord, DetailsInput::qty_ord},   {p.cost, DetailsInput::cost},     {p.cstper, DetailsInput::cost_per}};
    for (auto [b, input] : numbers) on_leave(*b, [win, b, input] { check_number(*win, *b, input); });
    for (forms::TextBox* b : s.price) on_leave(*b, [win, b] { check_number(*win, *b, DetailsInput::band); });
    const std::pair<forms::TextBox*, DetailsInput> flags[] = {
        {s.sell, DetailsInput::sell}, {p.nsi, DetailsInput::nsi}, {p.isa, DetailsInput::isa}};
    for (auto [b, input] : flags) on_leave(*b, [win, b, input] { check_flag(*win, *b, input); });
    on_leave(*s.ctype, [win] { check_ctype(*win); });
    on_leave(*s.taxcode, [win] { check_tax(*win); });
    on_leave(*s.sdcode, [win] { check_discount(*win); });
    struct Coded {
        ItemCode kind;
        forms::TextBox* input;
        forms::Button* find;
        forms::Label* desc;
        const char* picker;
        const char* details;  // the window its description opens
        forms::Control* next;  // the focus after a choice
    };
    // After a choice, sales analysis leads to the first band price, purchase discount to purchase
    // analysis, and that to the minimum quantity. The names are string literals, so the handlers
    // may keep the bare pointers.
    const Coded coded[] = {
        {ItemCode::sales_analysis, s.sacode, s.find_sacode, s.sacode_desc, "find_sales_analysis", "app_details_sales_code",
         s.price[0]},
        {ItemCode::purch_discount, p.pdcode, p.find_pdcode, p.pdcode_desc, "find_purchase_discount_code",
         "sc_discount_details_purchase", p.pacode},
        {ItemCode::purch_analysis, p.pacode, p.find_pacode, p.pacode_desc, "find_purchase_analysis",
         "app_details_purchase_code", p.qty_min},
    };
    // A code chosen in a picker goes into its field and is checked; the focus moves on.
    auto picker = [win](forms::Button& b, forms::TextBox& box, const char* name, std::function<void()> check,
                        forms::Control& next) {
        b.on_click = [win, &box, name, check = std::move(check), &next] {
            const std::string code = text::trim(text_of(win->app().call(name)));
            // An empty answer leaves the input, its mark and the focus unchanged.
            if (code.empty()) return;
            box.set_value(Value(code));
            // The value was set by code, so the check is called directly instead of waiting for
            // the user to leave the input.
            check();
            win->app().set_focus(next);
        };
    };
    auto details = [win](forms::Label& l, forms::TextBox& box, const char* name) {
        l.on_click = [win, &box, name] {
            const std::string code = typed(box);
            // Passed at the full width of 8: "AB" goes out as "AB" and six blanks. An empty code
            // opens nothing.
            if (!code.empty()) win->app().call(name, {Value(text::pad_right(code, 8))});
        };
    };
    for (const Coded& k : coded) {
        // Copied out of `k`, because the array ends with this function while the handlers live on.
        const ItemCode kind = k.kind;
        forms::TextBox* input = k.input;
        forms::Label* desc = k.desc;
        auto check = [win, kind, input, desc] { check_code(*win, kind, *input, *desc); };
        on_leave(*input, check);
        picker(*k.find, *input, k.picker, check, *k.next);
        details(*desc, *input, k.details);
    }
    picker(*s.find_tax, *s.taxcode, "find_sales_tax_code", [win] { check_tax(*win); }, *s.surchg);
    picker(*s.find_sdcode, *s.sdcode, "find_sales_discount_code", [win] { check_discount(*win); }, *s.sacode);
    details(*s.sdcode_desc, *s.sdcode, "sc_discount_details_sales");
    s.tax_desc->on_click = [win] {
        // The tax code goes out as a whole number, not as padded text: 07 is passed as 7.
        win->app().call("app_details_tax_code", {Value(amount(*win->selling.taxcode).trunc())});
    };

    // An input explains itself also when it receives the focus.
    std::vector<forms::Control*> inputs = {s.retail, s.retper, s.uoi, s.sell, s.taxcode, s.surchg, s.comm, s.ctype,
                                           s.sdcode, p.qty_min, p.qty_max, p.qty_ord, p.nsi, p.isa, p.pdcode,
                                           p.cost, p.cstper, p.cstsup};
    // sacode and pacode are not in this list, because ledger_help() below gives them a focus
    // handler of their own.
    inputs.insert(inputs.end(), s.price.begin(), s.price.end());
    for (forms::Control* c : inputs) c->on_got_focus = [win, c] { win->set_help_line(c->help_text()); };
    // The analysis codes' explanations name the nominal ledger of the company.
    auto ledger_help = [win](forms::Control& c, const char* kind, const char* verb, bool focus) {
        // The text is built at each event, so it takes the ledger's name as it is at that moment.
        auto explain = [win, kind, verb] {
            win->set_help_line(std::string(kind) + " code.  This is used in some reports to analyse " + verb + ", also the " +
                               nominal::nl_short_name(win->app()) + " account is determined by the " + kind + " code.");
        };
        c.on_mouse_enter = explain;
        if (focus) c.on_got_focus = explain;
    };
    ledger_help(*s.sacode, "Sales Analysis", "sales", true);
    ledger_help(*s.sacode_desc, "Sales Analysis", "sales", false);
    ledger_help(*p.pacode, "Purchase Analysis", "purchases", true);
    ledger_help(*p.pacode_desc, "Purchase Analysis", "purchases", false);
    // Over an empty part of a page the help line is cleared.
    for (forms::Page* pg : {&w.pg_selling, &w.pg_purchasing}) pg->on_mouse_move = [win] { win->set_help_line(""); };

    s.copy_price->on_click = [win] {
        // With Our Price at 12.50 all five bands become 12.50, whatever they held.
        for (forms::TextBox* b : win->selling.price) b->set_value(Value(amount(*win->selling.retail)));
    };
    // Off until check_discount() runs and sets it by its answer.
    s.copy_price->set_enabled(false);
}

}  // namespace acc::stock
