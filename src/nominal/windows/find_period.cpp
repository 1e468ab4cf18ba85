// The account period picker.
#include "nominal/windows/find_period.h"

#include "data/tables_nl.h"
#include "nominal/nl_period_check.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::nominal {

// Lists the account periods, marks the one holding the working date and hands back the chosen one
// as a fixed 28-character text. Init() builds each row as a visible part followed by that text,
// and choose() cuts it out of the clicked row, so no second read of the table is needed. The row
// layout in Init() and the offsets in choose() must therefore change together.
std::string period_hand_back(std::string_view period, std::string_view year, std::string_view desc, Date start,
                             Date end, const DateFormat& f) {
    // The fields start at offsets 0, 2, 6, 12 and 20; Init() cuts the text at these places, which
    // relies on short_date() giving 8 characters.
    return text::pad_left(text::trim(period), 2) + text::pad_right(text::left(year, 4), 4) +
           text::pad_right(text::left(desc, 6), 6) + short_date(start, f) + short_date(end, f);
}

// The comma expression for cmd_cancel_ adds the label first and then yields the button, which is
// what the reference binds to.
find_period::find_period()
    : Window("find_period"),
      lst_periods_(add<forms::ListBox>("lst_periods")),
      cmd_cancel_((add<forms::Label>("lbl_click", "Click on the period to select."),
                   add<forms::Button>("cmd_cancel", "Cancel"))),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")) {
    uses_tables({"nl_pd"});
    set_caption("Find an Account Period");
    set_close_box(false);
    set_key_preview(true);
    lst_periods_.set_heading("Prd Year  Desc    Start     End");
    lst_periods_.set_visible_width(38);
    lst_periods_.set_visible_rows(15);
    lst_periods_.on_click = [this] { choose(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { cancel(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
}

bool find_period::Load() {
    frame::setup(*this, name(), caption());
    set_modal(true);
    app().position_form(*this, 0, 15);
    return true;
}

bool find_period::Init() {
    frame::setup_display(*this);
    lst_periods_.set_font_name(app().display.listfontname);
    lst_periods_.set_font_size(app().display.listfontsize);
    const DateFormat f = app().date_format();
    const Date today = app().program.date;
    std::vector<std::string> rows;
    db::Cursor& pd = session().get("nl_pd");
    pd.set_order(data::nl_pd::by_year_period, true);
    for (pd.go_top(); !pd.eof(); pd.skip()) {
        const Date s = pd.date("pd_sdate"), e = pd.date("pd_edate");
        const std::string back = period_hand_back(pd.text("pd_period"), pd.text("pd_year"), pd.text("pd_desc"), s, e, f);
        // The visible columns and their gaps take 2+2+4+2+6+2+8+2+8+2 = 38 characters, the list's
        // visible width, so the hand-back text sits just beyond what is shown.
        rows.push_back(back.substr(0, 2) + "  " + back.substr(2, 4) + "  " + back.substr(6, 6) + "  " +
                       back.substr(12, 8) + "  " + back.substr(20, 8) + "  " + back);
        // The last one met that holds the working date: the lowest year and period.
        if (!s.blank() && s <= today && today <= e) selected = static_cast<int>(rows.size());
    }
    lst_periods_.set_rows(std::move(rows));
    if (selected) {
        lst_periods_.set_list_index(selected);
        if (selected >= 16) lst_periods_.set_top_index(selected - 15);
    }
    // Leaves an empty result in place until choose() sets one.
    return_value = Value(std::string());
    return true;
}

void find_period::Activate() {
    if (runtime().forms_open(name()) > 1) cancel();
}

void find_period::Unload() {
    frame::update_form_data(*this);
}

bool find_period::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        cancel();
        return true;
    }
    return false;
}

void find_period::choose() {
    const int n = lst_periods_.list_index();
    if (n < 1 || text::trim(lst_periods_.row(n)).empty()) return;
    // Offset 38 is where the hidden text begins, after the visible columns.
    return_value = Value(text::pad_right(text::substr(lst_periods_.row(n), 38, 28), 28));
    Release();
}

// Shared by the Cancel button, the Escape key and a second picker closing itself in Activate().
void find_period::cancel() {
    return_value = Value(std::string());
    Release();
}

}  // namespace acc::nominal
