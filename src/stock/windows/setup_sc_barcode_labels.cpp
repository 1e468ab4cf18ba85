// The bar code label set-ups' maintenance window.
#include "stock/windows/setup_sc_barcode_labels.h"

#include "data/settings_slots.h"
#include "frame/procs/settings.h"
#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {

// Runs the maintenance window for label sheet set-ups on top of CodeWindow, with LabelSheet as the
// one shape its data moves in. show() spreads a sheet over the controls and typed() gathers them
// back into one, so a new field has to go into both. A number box being left has the whole typed
// sheet tested, while saving and deleting hand over to engine calls whose refusal text is shown as
// it comes. After a successful save or delete load_data() runs again.
company::CodeType label_type() {
    company::CodeType t;
    t.type = "b";
    t.window = "setup_sc_barcode_labels";
    t.caption = "Setup  -  Barcode Labels";
    t.hint = "Click on the label set-up to select.";
    t.heading = "Code      Name                          Across  Bar code";
    t.lock_message = "Could not lock this label set-up record.";
    t.in_use_message = "Set-up code already in use, please use another.  ";
    t.empty_message = "Can not save, you need to enter a set-up code.  ";
    t.delete_question = "Delete this label set-up?  ";
    t.ok_question = "Save label set-up?  ";
    t.new_caption = "New Set-up";
    t.delete_caption = "Delete Code";
    t.noun = "label set-up";
    t.copy_from = false;
    t.row_width = 30;
    t.rights_area = company::Area::stock;
    return t;
}

// The company's standard set-up, which a new one starts from.
LabelSheet standard_sheet() {
    // The columns take 5 + 3 * 60 + 2 * 5 = 195 across: the left margin, three labels and the two
    // gaps between them.
    LabelSheet s;
    s.setup.across = 3;
    s.setup.height = Decimal(35);
    s.setup.kept_free = Decimal(3);
    s.setup.line1 = s.setup.line2 = true;
    s.setup.kind = 7;
    s.setup.bar_width = Decimal(2);
    s.width = Decimal(60);
    s.top = Decimal(9);
    s.left = s.gap = Decimal(5);
    return s;
}

// Blank or unreadable input counts as zero, so typed() has a number for each box; whether zero
// will do is left to label_sheet_fault().
Decimal number_in(const forms::TextBox& box) { return company::typed_number(box.value()).value_or(Decimal(0)); }

}  // namespace

// The caption is made before the box, in the order the braces list them. The check captures the
// box itself, not the row, because the row is a local that is returned by value. A read-only box
// passes unchecked, so a closed record can be left freely.
setup_sc_barcode_labels::NumberRow setup_sc_barcode_labels::number_row(const char* name, const char* caption,
                                                                      const char* mask) {
    NumberRow r{&add<forms::Label>(std::string("lbl_") + name, caption), &add<forms::TextBox>(std::string("txt_") + name)};
    forms::TextBox& box = *r.box;
    box.set_input_mask(mask);
    box.on_valid = [this, &box] { return box.read_only() || check_sheet(box); };
    return r;
}

std::array<forms::TextBox*, 8> setup_sc_barcode_labels::number_boxes() const {
    return {across_.box, height_.box, free_.box, bar_width_.box, width_.box, top_.box, left_.box, gap_.box};
}

setup_sc_barcode_labels::setup_sc_barcode_labels()
    : CodeWindow("setup_sc_barcode_labels", label_type()),
      across_(number_row("across", "Labels across (1 to 6)", "9")),
      height_(number_row("height", "Label height", "999.99")),
      free_(number_row("free", "Height kept free of the bar code", "999.99")),
      chk_line1_(add<forms::CheckBox>("chk_line1", "First text line (stock code)")),
      chk_line2_(add<forms::CheckBox>("chk_line2", "Second text line (description)")),
      lbl_kind_(add<forms::Label>("lbl_kind", "Bar code")),
      cbo_kind_(add<forms::ComboBox>("cbo_kind")),
      bar_width_(number_row("bar_width", "Bar width", "99.99")),
      width_(number_row("width", "Label width", "999.99")),
      top_(number_row("top", "Top margin", "999.99")),
      left_(number_row("left", "Left margin", "999.99")),
      gap_(number_row("gap", "Gap between labels", "999.99")) {
    lbl_name_.set_caption("Name");
    // Kinds are numbered from 1 and added in that order, so a kind equals its list index; typed()
    // and show() rely on this.
    for (int k = 1; k <= barcode_kind_count(); ++k) cbo_kind_.add_item(barcode_kind_name(k), Value(Decimal(k)));
    // is_default() reads its setting from this table.
    extra_tables = {"ac_st"};
}

bool setup_sc_barcode_labels::Load() {
    if (!CodeWindow::Load()) return false;
    cmd_delete_->on_click = [this] { delete_selected(); };
    return true;
}

LabelSheet setup_sc_barcode_labels::typed() const {
    LabelSheet s;
    s.setup.code = code_text();
    s.setup.desc = text::trim(box_text(txt_name_));
    s.setup.across = static_cast<int>(number_in(*across_.box).to_int64());
    s.setup.height = number_in(*height_.box);
    s.setup.kept_free = number_in(*free_.box);
    s.setup.line1 = chk_line1_.checked();
    s.setup.line2 = chk_line2_.checked();
    s.setup.kind = cbo_kind_.list_index();
    s.setup.bar_width = number_in(*bar_width_.box);
    s.width = number_in(*width_.box);
    s.top = number_in(*top_.box);
    s.left = number_in(*left_.box);
    s.gap = number_in(*gap_.box);
    return s;
}

void setup_sc_barcode_labels::show(const LabelSheet& s) {
    across_.box->set_value(Value(Decimal(s.setup.across)));
    height_.box->set_value(Value(s.setup.height.with_scale(2)));
    free_.box->set_value(Value(s.setup.kept_free.with_scale(2)));
    chk_line1_.set_value(Value(Decimal(s.setup.line1 ? 1 : 0)));
    chk_line2_.set_value(Value(Decimal(s.setup.line2 ? 1 : 0)));
    // A stored kind outside 1 to barcode_kind_count() shows as index 0, no choice.
    cbo_kind_.set_list_index(s.setup.kind >= 1 && s.setup.kind <= barcode_kind_count() ? s.setup.kind : 0);
    bar_width_.box->set_value(Value(s.setup.bar_width.with_scale(2)));
    width_.box->set_value(Value(s.width.with_scale(2)));
    top_.box->set_value(Value(s.top.with_scale(2)));
    left_.box->set_value(Value(s.left.with_scale(2)));
    gap_.box->set_value(Value(s.gap.with_scale(2)));
    // Fresh values drop the marks that earlier faults left on the boxes.
    for (forms::TextBox* b : number_boxes()) mark(*b, false);
}

// The name is cut to 30 and then padded to 30, so the columns after it line up whatever its
// length.
std::string setup_sc_barcode_labels::list_row(db::Cursor& cd) {
    return cd.text("cd_code") + "  " + text::pad_right(text::left(cd.text("cd_desc"), 30), 30) +
           cd.number("cd_rate1").str(6, 0) + "  " + barcode_kind_name(static_cast<int>(cd.number("cd_rate9").to_int64()));
}

void setup_sc_barcode_labels::show_record(db::Cursor& cd) {
    // The cursor row supplies only the code; the sheet itself is read by that code, because show()
    // needs more fields than the list does.
    if (auto s = sc_label_sheet(ctx(), cd.text("cd_code"))) show(*s);
}

void setup_sc_barcode_labels::clear_more() { show(standard_sheet()); }

void setup_sc_barcode_labels::open_more(bool open, bool) {
    for (forms::TextBox* b : number_boxes()) b->set_read_only(!open);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&chk_line1_, &chk_line2_, &cbo_kind_}) c->set_enabled(open);
}

// The test covers the whole typed sheet, yet the mark goes on the box being left, so a fault in
// another field is reported there too.
bool setup_sc_barcode_labels::check_sheet(forms::TextBox& box) {
    LabelSheet s = typed();
    s.setup.code = "A";  // the code is checked by itself
    const auto fault = label_sheet_fault(s);
    mark(box, fault.has_value());
    if (fault) app().message_box(*fault, "Invalid input", forms::Icon::Exclamation);
    return !fault;
}

bool setup_sc_barcode_labels::save_data() {
    const auto done = save_label_sheet(ctx(), typed(), new_record_);
    if (!done) {
        // The refusal is recognised by its text: the code box is marked only if the engine's
        // wording equals in_use_message from label_type(), so the two have to stay the same.
        if (done.reason() == code_type().in_use_message) mark(txt_code_, true);
        app().message_box(done.reason(), "Invalid input", forms::Icon::Exclamation);
        return false;
    }
    // Cleared only after success, so a refused new set-up still counts as new when it is saved
    // again.
    new_record_ = false;
    load_data();
    return true;
}

// Case and outer blanks do not count: a setting of "a1 " matches the code "A1".
bool setup_sc_barcode_labels::is_default(const std::string& code) const {
    return text::upper(text::trim(code)) ==
           text::upper(text::trim(frame::read_setting(ctx(), data::ac_st::sc_default_bar_code_layout)));
}

bool setup_sc_barcode_labels::delete_guard(db::Cursor& cd) { return !is_default(cd.text("cd_code")); }

void setup_sc_barcode_labels::delete_selected() {
    if (selected_ == 0) return;
    if (app().message_box(code_type().delete_question, "Confirm", forms::Icon::Question, forms::Buttons::YesNo) !=
        forms::Answer::Yes)
        return;
    const auto done = delete_label_sheet(ctx(), code_text());
    if (!done) {
        app().message_box(done.reason(), "Delete not possible", forms::Icon::Exclamation);
        return;
    }
    load_data();
}

void register_barcode_label_windows(forms::Registry& r) {
    r.register_form_class<setup_sc_barcode_labels>("setup_sc_barcode_labels");
}

}  // namespace acc::stock
