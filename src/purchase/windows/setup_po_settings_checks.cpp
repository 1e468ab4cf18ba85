// The purchase order settings window: opening, loading, the checks of its inputs and OK.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "access/rights.h"
#include "data/settings_slots.h"
#include "frame/report/report_delivery.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/windows/setup_po_settings.h"

namespace acc::purchase {

using forms::Icon;
namespace ac_st = data::ac_st;

namespace {

// The order follows the entries of the cost method list, so entry 1 ("FIFO") takes element 0.
// show_method keeps the index within these five.
const char* const method_names[] = {"First In / First Out", "Last In / First Out", "Average Cost", "Item List Cost",
                                    "Last Movement Cost"};

std::string trimmed(const forms::Control& c) { return text::trim(text_of(c.value())); }
// Reads an input as a whole number whether its value is a number or text. Text that can not be
// parsed, including an empty input, counts as 0, so callers can not tell it from an entered 0.
int64_t whole(const forms::Control& c) {
    const Value& v = c.value();
    if (v.kind() == Value::Kind::Number) return v.number().to_int64();
    const auto n = Decimal::try_parse(trimmed(c));
    return n ? n->to_int64() : 0;
}
// Brings a stored layout number into the form of the layout codes: 42 becomes "00042". Numbers of
// five or more digits are left as they are.
std::string five_digits(int64_t n) {
    std::string t = std::to_string(n);
    return t.size() < 5 ? std::string(5 - t.size(), '0') + t : t;
}
// Returns a list position counted from 1, as the drop-downs use it, with 0 for a code that is not
// in the list. The first of several equal codes wins.
int index_of(const std::vector<PoLayout>& list, const std::string& code) {
    for (size_t i = 0; i < list.size(); ++i)
        if (text::trim(list[i].code) == code) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

// ---- the output chooser

int po_output_start(ui::documentoutput& out, const std::string& stored) {
    frame::Session& s = frame::Session::of(*out.form());
    for (int i = 1; i <= out.report_type_top; ++i) {
        // The comparison is by prefix, so the first device in list order is taken even if a later
        // one fits more closely. An empty `stored` is a prefix of every code and therefore selects
        // device 1 when there is one.
        if (!text::trim(frame::report_device_code(s, i)).starts_with(stored)) continue;
        out.report_type_current = i;
        out.name_label().set_caption(frame::report_type_name(s, i));
        return i;
    }
    return 0;
}

void po_settings_output::start(const std::string& stored) {
    // Init has to come first: po_output_start changes nothing when no device matches, and the
    // default set here then stays on show. `code_` keeps the stored code even so, and an OK
    // without a new pick saves it back unchanged.
    Init();  // the chooser's own default
    code_ = stored;
    found_ = po_output_start(*this, stored);
}

void po_settings_output::Click() {
    if (!enabled()) return;
    frame::Session& s = frame::Session::of(*form());
    const Value v = s.call("app_print_select_report", {Value(report_type_top), Value(found_)});
    // A result that is not a number is treated as 0. Anything outside 1 to report_type_top leaves
    // the shown device and `code_` as they were.
    const int64_t n = v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number ? v.number().to_int64() : 0;
    if (n < 1 || n > report_type_top) return;
    report_type_current = static_cast<int>(n);
    name_label().set_caption(frame::report_type_name(s, report_type_current));
    code_ = text::trim(frame::report_device_code(s, report_type_current));
}

// ---- opening

bool setup_po_settings::Load() {
    // Hangs the checks on the inputs made by the constructor. Each on_valid handler returns true
    // even for a wrong value, so the user can leave the input, and the mark or message is the only
    // consequence.
    frame::setup(*this);
    txt_next_order_->on_valid = [this] {
        check_next_order();
        return true;
    };
    const std::string two = "The input field can only contain a maximum of 2 decimal places (the default).  ";
    const std::string six = "The input field can only contain a maximum of 6 decimal places (the default is 4).  ";
    // The handler takes copies of the pointer, the limit and the message, because these locals are
    // gone once Load returns.
    for (auto [box, most, message] : {std::tuple{txt_qty_decimals_, 2, two}, std::tuple{txt_sell_decimals_, 6, six},
                                      std::tuple{txt_cost_decimals_, 6, six}})
        box->on_valid = [this, box, most, message] {
            check_decimals(*box, most, message);
            return true;
        };
    for (size_t i = 0; i < flags_list_.size(); ++i)
        flags_list_[i].box->on_valid = [this, i] {
            check_flag(flags_list_[i]);
            return true;
        };
    for (size_t i = 0; i < picks_.size(); ++i)
        picks_[i].box->on_valid = [this, i] {
            check_pick(picks_[i]);
            return true;
        };
    // The method name follows each selection at once, while the check on leaving the list also
    // sets the mark.
    cbo_cost_method_->on_interactive_change = [this] { show_method(); };
    for (size_t i = 0; i < layouts_.size(); ++i)
        layouts_[i].box->on_valid = [this, i] {
            check_layout(layouts_[i]);
            return true;
        };
    for (forms::TextBox* box : {txt_pdf_folder_, txt_html_folder_})
        box->on_valid = [this, box] {
            check_folder(*box);
            return true;
        };
    cmd_pdf_browse_->on_click = [this] { browse(*txt_pdf_folder_, "Locate default path to save PDF files"); };
    cmd_html_browse_->on_click = [this] { browse(*txt_html_folder_, "Locate default path to save HTML files"); };
    return true;
}

bool setup_po_settings::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const company::Rights& r = app().rights();
    // Both areas are required, and the test comes before anything is loaded. Returning false
    // refuses the window, whereas view-only depends on the setup area alone.
    if (!r.may_open(company::Area::setup) || !r.may_open(company::Area::purchase_orders)) {
        app().message_box("Sorry, you do not have the access rights to the purchase order settings.  ", "Access denied",
                          Icon::Stop);
        return false;
    }
    view_only_ = r.view_only(company::Area::setup);
    set_caption(std::string("Purchase Order Processing  -  Settings") + (view_only_ ? "  (VIEW ONLY)" : ""));
    set_help_line("");
    // The layout lists must be filled before load(), which selects entries by their position in
    // them. Nothing is cleared beforehand, so a second run on the same window would add the
    // layouts again.
    fill_layouts();
    load();
    return true;
}

void setup_po_settings::Unload() { frame::update_form_data(*this); }

void setup_po_settings::fill_layouts() {
    // At most 100 of each kind, in description order.
    for (const PoLayout& l : po_layouts(ctx())) {
        std::vector<PoLayout>& list = l.html ? html_layouts_ : report_layouts_;
        if (list.size() < 100) list.push_back(l);
    }
    // Entries are added in the order of the vectors, so list position n is element n - 1. shown()
    // relies on this to get from the selection back to the code.
    for (const LayoutPick& l : layouts_)
        for (const PoLayout& p : l.html ? html_layouts_ : report_layouts_) l.box->add_item(p.desc, Value(p.code));
}

void setup_po_settings::load() {
    // `loaded_` keeps the values as read. ok() hands them to the save together with the new ones,
    // and shown() starts from them.
    load_po_settings(ctx(), loaded_);
    auto raw = [this](data::SettingSlot s) {
        auto it = loaded_.find(frame::key_of(s));
        return it == loaded_.end() ? Value() : it->second;
    };
    auto num = [&](data::SettingSlot s) {
        // A missing slot or one that does not hold a number reads as 0.
        const Value v = raw(s);
        return v.kind() == Value::Kind::Number ? v.number().to_int64() : int64_t{0};
    };
    auto txt = [&](data::SettingSlot s) { return text_of(raw(s)); };
    txt_next_order_->set_value(Value(Decimal(num(data::counter::po_order))));
    txt_qty_decimals_->set_value(Value(Decimal(num(ac_st::po_quantity_decimals))));
    txt_sell_decimals_->set_value(Value(Decimal(num(ac_st::po_sell_decimals))));
    txt_cost_decimals_->set_value(Value(Decimal(num(ac_st::po_cost_decimals))));
    // Just the first character is shown, and an empty slot becomes one blank.
    for (const Flag& f : flags_list_) f.box->set_value(Value(text::pad_right(text::left(txt(f.slot), 1), 1)));
    for (const Pick& p : picks_) {
        // For the extra description lines a stored 1 gives entry 2, "Yes". A stored 5 gives 6,
        // which is beyond the two entries, so nothing is selected and the list is marked as wrong.
        const int64_t entry = num(p.slot) + p.offset;
        p.box->set_list_index(entry >= 1 && entry <= static_cast<int64_t>(p.box->items().size()) ? static_cast<int>(entry)
                                                                                                 : 0);
        flags_.set(*p.box, p.box->list_index() == 0);
    }
    show_method();
    layouts_[0].box->set_list_index(index_of(report_layouts_, five_digits(num(ac_st::layout_poop_print))));
    layouts_[1].box->set_list_index(
        index_of(html_layouts_, text::trim(text::pad_right(txt(ac_st::html_layouts_pl), 15).substr(10, 5))));
    layouts_[2].box->set_list_index(index_of(report_layouts_, five_digits(num(ac_st::layout_poop_pdf))));
    for (const LayoutPick& l : layouts_) flags_.set(*l.box, l.box->list_index() == 0);
    txt_pdf_folder_->set_value(Value(text::trim(txt(ac_st::po_pdf_folder))));
    txt_html_folder_->set_value(Value(text::trim(txt(ac_st::po_html_folder))));
    edt_message_->set_value(Value(txt(ac_st::po_message)));
    edt_delivery_->set_value(Value(txt(ac_st::po_delivery_address)));
    out_->start(text::trim(txt(ac_st::po_default_output)));
}

// ---- checks

bool setup_po_settings::warn(bool bad, forms::Control& c, const std::string& text, const std::string& title,
                             Icon icon) {
    // The mark is set or cleared on each call, so a corrected input loses it. An empty `text`
    // marks without a message, and the result is true when the input is right.
    flags_.set(c, bad);
    if (bad && !text.empty()) app().message_box(text, title, icon);
    return !bad;
}

void setup_po_settings::check_next_order() {
    const int64_t n = whole(*txt_next_order_);
    // Only a number above 0 is looked up. One already in use is marked but stays in the box, and
    // shown() passes it on to the save.
    warn(n > 0 && po_read_order(ctx(), std::to_string(n)).has_value(), *txt_next_order_,
         "A Purchase Order with this number already exists?\r\nYou can not select this as the 'next' number.   ",
         "Invalid input", Icon::Stop);
}

void setup_po_settings::check_decimals(forms::TextBox& box, int most, const std::string& message) {
    // Too large a value is replaced and not marked: 9 for the quantity becomes 2. The box ends up
    // within the limit, so its mark is cleared in either case.
    flags_.set(box, false);
    if (whole(box) <= most) return;
    box.set_value(Value(Decimal(most)));
    app().message_box(message, "Invalid input", Icon::Stop);
}

void setup_po_settings::check_flag(const Flag& f) {
    // Only the capital letters pass, so "y" is wrong here and would be saved as "N".
    const std::string v = trimmed(*f.box);
    warn(v != "Y" && v != "N", *f.box, f.message);
}

void setup_po_settings::check_pick(const Pick& p) {
    flags_.set(*p.box, p.box->list_index() == 0);
    if (p.box == cbo_cost_method_) show_method();
}

void setup_po_settings::show_method() {
    const int i = cbo_cost_method_->list_index();
    lbl_method_name_->set_caption(i >= 1 && i <= 5 ? method_names[i - 1] : "[REQUIRED!]");
}

void setup_po_settings::check_layout(const LayoutPick& l) {
    warn(l.box->list_index() == 0, *l.box, l.message, "Input Required");
}

void setup_po_settings::check_folder(forms::TextBox& box) {
    const std::string path = trimmed(box);
    std::error_code ec;
    // An empty path is allowed. The error code overload does not throw, so a path that can not be
    // examined is reported as not found.
    warn(!path.empty() && !std::filesystem::is_directory(path, ec), box, "Folder can not be found?  ");
    // The closing slash is added even when the folder was not found: "/data/po" becomes
    // "/data/po/".
    if (!path.empty() && path.back() != '/') box.set_value(Value(path + "/"));
}

void setup_po_settings::browse(forms::TextBox& box, const std::string& title) {
    // An empty result leaves the current path in place.
    const std::string folder = app().ui().get_folder("/", title);
    if (!folder.empty()) box.set_value(Value(folder));
}

// ---- OK

PoSettings setup_po_settings::shown() const {
    // Starting from the values as read keeps every setting that is not overwritten below.
    PoSettings s = po_settings_from(loaded_);
    s.next_order = whole(*txt_next_order_);
    s.quantity_decimals = static_cast<int>(whole(*txt_qty_decimals_));
    s.sell_decimals = static_cast<int>(whole(*txt_sell_decimals_));
    s.cost_decimals = static_cast<int>(whole(*txt_cost_decimals_));
    // A wrong flag is saved as "N".
    for (const Flag& f : flags_list_) s.*f.field = trimmed(*f.box) == "Y";
    auto entry = [this](size_t i) {
        const Pick& p = picks_[i];
        // With nothing chosen the fixed entry stands in, and the offset is then taken off: for the
        // extra description lines, 2 - 1 = 1. The indexes passed below are the order of the pick()
        // calls in build_misc1.
        return (p.box->list_index() == 0 ? p.fixed : p.box->list_index()) - p.offset;
    };
    s.number_taken = entry(0);
    s.cost_method = entry(1);
    s.extra_lines = entry(2) == 1;
    s.retail_update = entry(3);
    s.supplier_part_line = entry(4) == 1;
    // A layout list left without an entry takes its first; an empty list keeps the setting.
    auto chosen = [](const LayoutPick& l, const std::vector<PoLayout>& list) -> std::optional<std::string> {
        if (list.empty()) return std::nullopt;
        const int i = l.box->list_index();
        return text::trim(list[i >= 1 ? i - 1 : 0].code);
    };
    // The reverse of five_digits for the print and PDF layouts: "00042" is saved as 42. The HTML
    // layout is kept as text.
    auto number_of = [](const std::string& code) { return static_cast<int>(Decimal::val(code).to_int64()); };
    if (auto c = chosen(layouts_[0], report_layouts_)) s.print_layout = number_of(*c);
    if (auto c = chosen(layouts_[1], html_layouts_)) s.html_layout = *c;
    if (auto c = chosen(layouts_[2], report_layouts_)) s.pdf_layout = number_of(*c);
    s.pdf_folder = trimmed(*txt_pdf_folder_);
    s.html_folder = trimmed(*txt_html_folder_);
    s.message = text_of(edt_message_->value());
    s.delivery_address = text_of(edt_delivery_->value());
    s.default_output = out_->code();
    return s;
}

void setup_po_settings::ok() {
    if (!view_only_) {
        // Marks do not hold the save back, since shown() has already put fixed values in where it
        // has them. After a refusal the function returns before Release, so the user's entries
        // stay on screen.
        auto saved = save_po_settings(ctx(), loaded_, shown());
        if (!saved) {
            app().message_box(saved.reason(), "Purchase Order Processing  -  Settings", Icon::Stop);
            return;
        }
    }
    Release();
}

}  // namespace acc::purchase
