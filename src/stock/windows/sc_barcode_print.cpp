// Bar code labels: the procedure and its dialog.
#include "stock/windows/sc_barcode_print.h"

#include "data/tables_ac_fm.h"
#include "frame/layout/layout_output.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::stock {

// Prints or previews bar code labels for a chosen set-up, and provides the dialog that asks for
// the set-up and the output. The dialog receives its items as window parameters, expands them into
// one entry per label and passes them to sc_barcode_print(), which turns set-up and entries into a
// layout and a record source for the layout engine. That function returns false only when the
// set-up is not found; a layout or output failure is told in a message box and still returns true.
// An output other than V, P or D produces nothing.
bool sc_barcode_print(frame::Ctx c, const std::string& setup, const std::vector<LabelEntry>& entries,
                      const std::string& output, int char_height) {
    frame::Session& s = c.app;
    const std::optional<LabelSetup> set = sc_label_setup(c, setup);
    if (!set) return false;
    auto layout = sc_label_layout(s.company(), *set);
    if (!layout) {
        s.message_box(layout.reason(), "Display/print not possible", forms::Icon::Stop);
        return true;
    }
    frame::layout::RecordSource src;
    src.header = {{"bc_setup", set->code},
                  {"bc_height", std::to_string(sc_label_image_height(*set, char_height))},
                  {"bc_width", set->bar_width.to_string(2)},
                  {"bc_kind", std::to_string(set->kind)}};
    // The records are formed for the number of labels across, so the rows handed to the layout
    // depend on the set-up as well as on the entries.
    src.rows = sc_label_records(entries, set->across);
    src.images = frame::layout::company_image_files(c);
    // Tested before the output is chosen, so the three branches below can rely on a usable layout.
    if (!frame::layout::check_report(*layout)) {
        s.message_box("No layout exists for the selected bar code?", "Display/print not possible", forms::Icon::Stop);
        return true;
    }
    if (output == "V") {
        auto r = frame::layout::preview_report_text(s, *layout, src, "Barcode Labels", true);
        if (!r) s.message_box(r.reason(), "Display/print not possible", forms::Icon::Stop);
    } else if (output == "P") {
        auto r = frame::layout::print_report_form_choose(s, *layout, src);
        // Backing out of the print choice comes back as a failure with the reason `cancelled`. It
        // is left out here and in the PDF preview so that the user gets no error for it.
        if (!r && r.reason() != frame::layout::cancelled) s.message_box(r.reason(), "Display/print not possible", forms::Icon::Stop);
    } else if (output == "D") {
        auto r = frame::layout::preview_report_pdf(s, *layout, src, "Preview barcode labels");
        if (!r && r.reason() != frame::layout::cancelled) s.message_box(r.reason(), "Display/print not possible", forms::Icon::Stop);
    }
    return true;
}

sc_barcode_print_dialog::sc_barcode_print_dialog()
    : Window("sc_barcode_print"),
      lbl_setup_(add<forms::Label>("lbl_setup", "Label set-up")),
      cbo_setup_(add<forms::ComboBox>("cbo_setup")),
      lbl_output_(add<forms::Label>("lbl_output", "Output")),
      cbo_output_(add<forms::ComboBox>("cbo_output")),
      lbl_count_(add<forms::Label>("lbl_count", "")),
      cmd_setups_(add<forms::Button>("cmd_setups", "Set-ups")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"ac_cd", "sc_sf", "sc_st"});
    set_caption("Print/View Barcodes");
    set_modal(true);
    cbo_output_.add_item("View on screen", Value("V"));
    cbo_output_.add_item("Print", Value("P"));
    cbo_output_.add_item("Preview as PDF", Value("D"));
    // The set-ups kept while the dialog waits, and the list read again after them.
    cmd_setups_.set_help_text("Add or change the label set-ups.");
    cmd_setups_.on_click = [this] {
        app().call("setup_sc_barcode_labels");
        load_setups();
    };
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { Release(); };
}

bool sc_barcode_print_dialog::Load() {
    frame::setup(*this);
    return true;
}

bool sc_barcode_print_dialog::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    load_setups();
    // List positions count from 1, so this selects "View on screen".
    cbo_output_.set_list_index(1);
    // Counts labels after the repeats are expanded: a code followed by 3 and another code alone
    // show as 4.
    lbl_count_.set_caption(std::to_string(label_items().size()) + " item(s)");
    return true;
}

void sc_barcode_print_dialog::load_setups() {
    // The selected code is noted before the lists are cleared, so that coming back from the
    // set-ups window keeps the user's choice even if its position has moved.
    const int was = cbo_setup_.list_index();
    const std::string kept = was >= 1 && was <= static_cast<int>(setups_.size()) ? setups_[static_cast<size_t>(was - 1)]
                                                                                  : std::string();
    setups_.clear();
    cbo_setup_.clear_items();
    db::Cursor& cd = session().get("ac_cd");
    cd.set_order(data::ac_cd::by_type_code);
    // The company default applies only when nothing was selected. If the kept code has since been
    // deleted, the choice falls to the first set-up and not to this default.
    const std::string def = kept.empty() ? text::trim(app().company().sc_barcode_default_layout) : kept;
    int chosen = 0;
    cd.scan("b", [&](db::Cursor& r) {
        // setups_ and the combo box grow together, so list position i always belongs to setups_[i
        // - 1]. ok() relies on this.
        setups_.push_back(text::trim(r.text("cd_code")));
        cbo_setup_.add_item(text::trim(r.text("cd_desc")), Value(setups_.back()));
        // The size just after the push is the 1-based position of this set-up in the list.
        if (setups_.back() == def) chosen = static_cast<int>(setups_.size());
        return true;
    });
    // With no set-ups the position is 0, which ok() treats as nothing chosen.
    cbo_setup_.set_list_index(chosen > 0 ? chosen : (setups_.empty() ? 0 : 1));
}

// The items as handed over: each code once, or as many times as the number after it.
std::vector<std::string> sc_barcode_print_dialog::label_items() const {
    std::vector<std::string> items;
    for (int n = 1; n <= param_count(); ++n) {
        const Value& v = param(static_cast<size_t>(n));
        // A count is passed over when its own turn comes, having been read with the text before
        // it. Other values that are not text are ignored too.
        if (v.kind() != Value::Kind::Text) continue;
        // The last parameter has no follower, so an empty Value takes its place and the code
        // counts once. "A", 3, "B" gives A, A, A, B.
        const Value& next = n < param_count() ? param(static_cast<size_t>(n + 1)) : Value();
        const bool counted = next.kind() == Value::Kind::Integer || next.kind() == Value::Kind::Number;
        const int64_t times = counted ? next.number().to_int64() : 1;
        // A count of zero or less adds no label for that code.
        for (int64_t k = 0; k < times; ++k) items.push_back(v.text());
    }
    return items;
}

void sc_barcode_print_dialog::Unload() { frame::update_form_data(*this); }

void sc_barcode_print_dialog::ok() {
    const int i = cbo_setup_.list_index();
    if (i < 1) return;
    // The set-up is read again by its code, as the list may be older than the record. If it is no
    // longer found, the dialog simply stays open.
    const std::optional<LabelSetup> set = sc_label_setup(ctx(), setups_[static_cast<size_t>(i - 1)]);
    if (!set) return;
    // Checked while the dialog is still open, so the user can choose another set-up or correct
    // this one.
    if (set->across < 1 || set->across > 6) {
        app().message_box("The labels across of this set-up must be between 1 and 6.", "Invalid input",
                          forms::Icon::Exclamation);
        return;
    }
    // Items, entries and output are all collected before Release(), because they come from the
    // window's parameters and controls.
    const std::vector<std::string> items = label_items();
    const std::vector<LabelEntry> entries = sc_label_entries(ctx(), items);
    const std::string output = text_of(cbo_output_.value());
    Release();
    // No character height is passed, so the default of the declaration applies. The result is not
    // used, as failures past the set-up lookup have already been told to the user.
    sc_barcode_print(ctx(), set->code, entries, output);
}

void register_barcode_windows(forms::Registry& r) {
    // The name is the one the constructor gives to Window, and each opening creates a new dialog.
    r.add("sc_barcode_print", [] { return std::make_unique<sc_barcode_print_dialog>(); });
}

}  // namespace acc::stock
