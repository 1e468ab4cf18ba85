// The pickers of the document window's line keys.
#include "sales/windows/sl_tran_invoice_saved_lines.h"

#include "data/tables_sl.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace sl_sd = data::sl_sd;

// Runs a modal list from which one record is picked. The constructor sets up the controls and
// clicks, Init() fills the list from the derived class's rows(), and a click passes the record
// number to chosen(), whose value goes into return_value before the window is released. rows() and
// chosen() are virtual and are called after construction, when the derived class is complete.
LinePickList::LinePickList(std::string name, std::string caption, std::string table, std::string heading,
                           std::string prompt, Value nothing)
    : Window(std::move(name)),
      nothing_(std::move(nothing)),
      lst_rows_(add<forms::ListBox>("lst_rows")),
      lbl_prompt_(add<forms::Label>("lbl_prompt", std::move(prompt))),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({std::move(table)});
    set_caption(std::move(caption));
    set_modal(true);
    set_close_box(false);
    lst_rows_.set_heading(std::move(heading));
    lst_rows_.set_visible_rows(15);
    cmd_cancel_.set_cancel(true);
    lst_rows_.on_click = [this] {
        const int n = lst_rows_.list_index();
        // list_index() counts from 1, so row 1 is records_[0]; a click with no row selected is
        // ignored.
        if (n < 1 || n > static_cast<int>(records_.size())) return;
        if (std::optional<Value> v = chosen(records_[static_cast<size_t>(n - 1)])) {
            return_value = std::move(*v);
            Release();
        }
    };
    cmd_cancel_.on_click = [this] {
        return_value = nothing_;
        Release();
    };
}

bool LinePickList::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool LinePickList::Init() {
    frame::use_list_font(app(), {&lst_rows_});
    frame::setup_display(*this);
    app().position_form(*this);
    // Set before a row can be clicked, so the result starts out the same as for Cancel.
    return_value = nothing_;
    std::vector<std::string> shown;
    records_.clear();
    // Both lists grow in step; the click relies on row and record having the same position.
    for (Row& r : rows()) {
        records_.push_back(r.record);
        shown.push_back(std::move(r.shown));
    }
    lst_rows_.set_rows(std::move(shown));
    return true;
}

void LinePickList::Unload() { frame::update_form_data(*this); }

sl_tran_invoice_saved_lines::sl_tran_invoice_saved_lines()
    : LinePickList("sl_tran_invoice_saved_lines", "Previous Line Details", "sl_sd",
                   text::pad_right("Date", 10) + text::pad_left("Qty", 13) + "  " + text::pad_right("Description", 50) +
                       text::pad_left("Price", 14),
                   "Click on the line to copy it into the document.", Value(Decimal(0))) {}

std::vector<LinePickList::Row> sl_tran_invoice_saved_lines::rows() {
    std::vector<Row> out;
    // Without a customer code the list stays empty.
    if (param(1).kind() != Value::Kind::Text || text::trim(param(1).text()).empty()) return out;
    db::Cursor& sd = session().get("sl_sd");
    sd.set_order(sl_sd::by_account_date, true);
    // Padded to eight characters, so that a short code is not taken for the start of a longer one.
    sd.scan(text::pad_right(param(1).text(), 8), [&](db::Cursor& r) {
        // The widths 10, 13, 50 and 14 repeat those of the heading in the constructor.
        out.push_back({r.recno(), text::pad_right(r.date(sl_sd::sd_tdate).dtoc(app().date_format()), 10) +
                                      text::pad_left(r.number(sl_sd::sd_qty).to_string(2), 13) + "  " +
                                      text::pad_right(text::left(r.trimmed(sl_sd::sd_desc), 50), 50) +
                                      text::pad_left(r.number(sl_sd::sd_ceach).to_string(2), 14)});
        // Tested after the row is added: the 200th is kept, then false ends the scan.
        return out.size() < max_rows;
    });
    return out;
}

std::optional<Value> sl_tran_invoice_saved_lines::chosen(int64_t record) { return Value(Decimal(record)); }

}  // namespace acc::sales
