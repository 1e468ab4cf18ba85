// The stock take sheets' window (sc_report_stock_take.h).
#include "stock/windows/sc_report_stock_take.h"

#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_reports_print.h"

namespace acc::stock {

namespace {

// Builds the window that gathers the filters of the stock take sheets and starts their printing.
// Leaving a code or bin box, or picking a code, runs a check that stores its outcome in a flag and
// ends in check_ok, which enables Report from the flags together. The supplier check also keeps
// the supplier's internal code in acode_, and ask() sends that instead of the typed account code.
// run_section locks the code and bin boxes while the sheets are made and unlocks them on the way
// out.
std::string typed(const forms::Control& c) { return c.value().kind() == Value::Kind::Text ? c.value().text() : ""; }
// Anything that is not a date gives a blank Date, so ask() can pass the result on without testing
// the kind.
Date date_in(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }

}  // namespace

// ============================================================ the supplier part filter

PartFilterReport::PartFilterReport(std::string name, int top)
    : ReportOptionsBase(std::move(name)),
      txt_manf((add<forms::Label>("lbl_filter", "Filter").move(8, top - 24, 100, 20),
                add<forms::Label>("lbl_manf_caption", "Manufacturer").move(16, top + 2, 110, 20), code_box("txt_manf"))),
      cmd_find_manf(add<forms::Button>("cmd_find_manf", "F")),
      lbl_manf(add<forms::Label>("lbl_manf")),
      txt_supplier((add<forms::Label>("lbl_supplier_caption", "Supplier").move(16, top + 32, 110, 20),
                    code_box("txt_supplier"))),
      cmd_find_supplier(add<forms::Button>("cmd_find_supplier", "F")),
      lbl_supplier(add<forms::Label>("lbl_supplier")) {
    txt_manf.move(150, top, 90, 24);
    cmd_find_manf.move(242, top, 24, 24);
    lbl_manf.move(272, top + 2, 270, 20);
    txt_supplier.move(150, top + 30, 90, 24);
    cmd_find_supplier.move(242, top + 30, 24, 24);
    lbl_supplier.move(272, top + 32, 270, 20);
    for (forms::Button* b : {&cmd_find_manf, &cmd_find_supplier}) quiet_over(*b);
    // check_ok is pure virtual in this class, so this constructor must not run the checks itself.
    // The handlers run them later, when the derived window exists.
    txt_manf.on_lost_focus = [this] { check_manufacturer(); };
    txt_supplier.on_lost_focus = [this] { check_supplier(); };
}

// The supplier handler holds `after` by reference, so that control has to live as long as this
// window. The stock take passes its own Report button.
void PartFilterReport::filter_pickers(forms::Control& after) {
    cmd_find_manf.on_click = [this] {
        const Value got = app().call("find_stock_manufacturer");
        // No text, or a blank one, means nothing was picked, and the box keeps what it had.
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        txt_manf.set_value(Value(text::trim(got.text())));
        // Run here so that the description, the colour and Report follow the picked code at once.
        check_manufacturer();
        app().set_focus(txt_supplier);
    };
    cmd_find_supplier.on_click = [this, &after] {
        // The picker hands back the internal code.
        const Value got = app().call("find_supplier", {txt_supplier.value()});
        if (got.kind() != Value::Kind::Text || text::trim(got.text()).empty()) return;
        // The box holds the account code, so the picked internal code is translated first.
        // check_supplier then looks that account up and sets acode_ from the record it finds.
        txt_supplier.set_value(Value(reports::supplier_accno(ctx(), got.text())));
        check_supplier();
        app().set_focus(after);
    };
}

// Eight spaces trim to an empty code, which both checks accept as no filter. acode_ is blanked
// along with the boxes because ask() reads it and not txt_supplier.
void PartFilterReport::clear_filter() {
    txt_manf.set_value(Value(std::string(8, ' ')));
    txt_supplier.set_value(Value(std::string(8, ' ')));
    lbl_manf.set_caption("");
    lbl_supplier.set_caption("");
    acode_ = std::string(8, ' ');
}

// An empty code passes without a lookup. An unknown one gives the box the mandatory colour, shows
// the message and, through check_ok, keeps Report disabled until a later check passes.
void PartFilterReport::check_manufacturer() {
    lbl_manf.set_caption("");
    const std::string code = text::trim(typed(txt_manf));
    manf_ok_ = true;
    if (!code.empty()) {
        const std::optional<std::string> desc = sc_manufacturer_desc(ctx(), code);
        manf_ok_ = desc.has_value();
        if (manf_ok_) lbl_manf.set_caption(text::rtrim(*desc));
        else tell(manufacturer_missing_text, "Invalid input");
    }
    txt_manf.set_back_colour(manf_ok_ ? frame::normal_colour : frame::mandatory_colour);
    check_ok();
}

void PartFilterReport::check_supplier() {
    lbl_supplier.set_caption("");
    // Cleared before the lookup, so that an emptied or unknown code does not leave the previous
    // supplier in the report's filter.
    acode_ = std::string(8, ' ');
    const std::string code = text::trim(typed(txt_supplier));
    supplier_ok_ = true;
    if (!code.empty()) {
        const std::optional<PartSupplier> s = sc_part_supplier(ctx(), code);
        supplier_ok_ = s.has_value();
        if (supplier_ok_) {
            lbl_supplier.set_caption(text::rtrim(s->name));
            acode_ = s->acode;
        } else {
            tell(supplier_missing_text, "Invalid input");
        }
    }
    txt_supplier.set_back_colour(supplier_ok_ ? frame::normal_colour : frame::mandatory_colour);
    check_ok();
}

// ============================================================ the stock take sheets

sc_report_stock_take::sc_report_stock_take()
    : PartFilterReport("sc_report_stock_take", 32),
      txt_bin1((add<forms::Label>("lbl_range", "Range").move(8, 98, 100, 20),
                add<forms::Label>("lbl_bin", "Bin Location: from").move(16, 124, 130, 20),
                add<forms::TextBox>("txt_bin1"))),
      txt_bin2((add<forms::Label>("lbl_bin_to", "to").move(262, 124, 20, 20), add<forms::TextBox>("txt_bin2"))),
      txt_date((add<forms::Label>("lbl_date", "Last stock take before").move(16, 154, 130, 20),
                add<forms::TextBox>("txt_date", Value(Date())))),
      cmd_find_date(add<forms::Button>("cmd_find_date", "F")),
      chk_quantity(add<forms::CheckBox>("chk_quantity", "Include Quantity in Stock on the report")),
      chk_extra(add<forms::CheckBox>("chk_extra", "Include Extra Description lines")),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")),
      lbl_processing(add<forms::Label>("lbl_processing", "Processing......")) {
    set_width(560);
    set_height(340);
    for (forms::TextBox* b : {&txt_bin1, &txt_bin2}) {
        b->set_format("!");
        b->set_max_length(10);
    }
    txt_bin1.move(150, 122, 100, 24);
    txt_bin2.move(286, 122, 100, 24);
    txt_date.move(150, 152, 100, 24);
    cmd_find_date.move(252, 152, 24, 24);
    chk_quantity.move(16, 186, 300, 22);
    chk_extra.move(16, 210, 300, 22);
    cmd_report.move(8, 240, 323, 75);
    cmd_help.move(420, 250, 100, 26);
    cmd_close.move(420, 284, 100, 26);
    lbl_processing.move(340, 216, 150, 20);
    // The records start with null box pointers. They are tied here, before any handler can reach
    // check_bins and hand them to mark().
    bin1_.box = &txt_bin1;
    bin2_.box = &txt_bin2;

    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close, &cmd_find_date}) quiet_over(*b);
    section_selector(cmd_report, 0);
    filter_pickers(cmd_report.button());
    frame::remember_entries(*this, txt_bin1, 14);
    frame::remember_entries(*this, txt_bin2, 14);
    txt_bin1.on_lost_focus = [this] { check_bins(true); };
    txt_bin2.on_lost_focus = [this] { check_bins(false); };
    cmd_find_date.on_click = [this] {
        const Value got = app().call("find_date", {txt_date.value(), Value("Last stock take")});
        // A blank or missing pick leaves the date alone. No check follows, because the date has no
        // part in check_ok.
        if (got.kind() == Value::Kind::Date && !got.date().blank()) txt_date.set_value(got);
    };
}

bool sc_report_stock_take::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    set_caption(app().company().app_sc + "  -  Stock Take");
    clear_filter();
    // Ten spaces fill the box to its maximum length and trim to empty, which check_bins treats as
    // an end with nothing to compare.
    txt_bin1.set_value(Value(std::string(10, ' ')));
    txt_bin2.set_value(Value(std::string(10, ' ')));
    txt_date.set_value(Value(Date()));
    chk_quantity.set_value(Value(true));
    chk_extra.set_value(Value(false));
    lbl_processing.set_visible(false);
    cmd_report.Init();
    return true;
}

// Both marks are cleared first, then at most the box just left is marked, so correcting either end
// releases the pair. Equal bins pass, and so does a range with one end blank.
void sc_report_stock_take::check_bins(bool from_left) {
    mark(bin1_, true);
    mark(bin2_, true);
    const std::string lo = text::pad_right(text::rtrim(typed(txt_bin1)), 10);
    const std::string hi = text::pad_right(text::rtrim(typed(txt_bin2)), 10);
    // The comparison goes by character and not by number: A2 to A10 is refused, since '1' sorts
    // before '2' in the second place, while A02 to A10 passes.
    if (!text::trim(lo).empty() && !text::trim(hi).empty() && hi < lo) {
        mark(from_left ? bin1_ : bin2_, false);
        tell(from_left ? bin_from_text : bin_to_text, "Invalid input");
    }
    check_ok();
}

void sc_report_stock_take::check_ok() { cmd_report.enable(manf_ok_ && supplier_ok_ && bin1_.ok && bin2_.ok); }

reports::TakeAsk sc_report_stock_take::ask() const {
    reports::TakeAsk a;
    // The bins lose only their trailing blanks, as in check_bins, so a leading blank still counts.
    // The manufacturer is trimmed on both sides.
    a.bin1 = text::rtrim(typed(txt_bin1));
    a.bin2 = text::rtrim(typed(txt_bin2));
    a.date = date_in(txt_date);
    a.manf = text::trim(typed(txt_manf));
    // Left by the last check_supplier: eight spaces when the supplier box was empty or its code
    // was not found.
    a.acode = acode_;
    a.quantity = chk_quantity.checked();
    a.extra = chk_extra.checked();
    return a;
}

void sc_report_stock_take::run_section(int) {
    lbl_processing.set_visible(true);
    for (forms::TextBox* b : {&txt_manf, &txt_supplier, &txt_bin1, &txt_bin2}) b->set_read_only(true);
    for (forms::Button* b : {&cmd_find_manf, &cmd_find_supplier}) b->set_enabled(false);
    // The destructor undoes the lock whenever the function is left, also by an exception. Its
    // lists have to name the same controls as the two loops above, or a box would stay locked.
    struct Unlock {
        sc_report_stock_take& w;
        ~Unlock() {
            for (forms::TextBox* b : {&w.txt_manf, &w.txt_supplier, &w.txt_bin1, &w.txt_bin2}) b->set_read_only(false);
            for (forms::Button* b : {&w.cmd_find_manf, &w.cmd_find_supplier}) b->set_enabled(true);
            w.lbl_processing.set_visible(false);
        }
    } unlock{*this};
    running(cmd_report, cmd_close, [this] { reports::sc_stock_take(ctx(), ask()); });
}

}  // namespace acc::stock
