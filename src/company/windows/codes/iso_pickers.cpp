// The ISO lists the code windows add codes from: `find_currency_iso` (the ISO 4217
// currencies of the iso-codes data, read as it opens; hands back the code and the
// name), `find_country_iso3` (the system's ISO 3166 country table `sys_is`; hands back
// the alpha-3 code and the name) and `find_country_iso` (the same list; characters 3
// and 4 the alpha-2 code, 5 to 7 the alpha-3 code). Modal; Cancel or Esc hands back an
// empty text.
#include "company/windows/codes/code_tables.h"

#include "data/tables_sys.h"
#include "frame/procs/data_access.h"
#include "frame/procs/iso_codes.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

// The constructor only stores `source_`; Init runs it. A source fills two lists in step: the rows
// shown and, at the same positions, the texts handed back, so a click needs nothing but the row
// number.
IsoPicker::IsoPicker(std::string name, std::string caption, std::string heading, Source source)
    : Window(std::move(name)),
      source_(std::move(source)),
      lst_items_(add<forms::ListBox>("lst_items")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Click on a row to select it.")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption(std::move(caption));
    set_modal(true);
    set_key_preview(true);
    lst_items_.set_heading(std::move(heading));
    lst_items_.set_visible_rows(15);
    lst_items_.on_click = [this] {
        const int row = lst_items_.list_index();
        // List rows count from 1 and `results_` from 0: a click on row 1 hands back `results_[0]`.
        // An index of 0, or one past the end, leaves the picker open with nothing chosen.
        if (row < 1 || row > static_cast<int>(results_.size())) return;
        return_value = Value(results_[static_cast<size_t>(row - 1)]);
        Release();
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool IsoPicker::Load() {
    frame::setup(*this);
    return true;
}

// The empty text is set before the list is filled, so it stands as the result until a row is
// clicked. `results_` is cleared first because the sources append; entries left from an earlier
// run would shift every row against its result.
bool IsoPicker::Init() {
    frame::setup_display(*this);
    return_value = Value(std::string());
    std::vector<std::string> rows;
    results_.clear();
    source_(*this, rows, results_);
    auto& list = lst_items_;
    list.set_font_name(app().display.listfontname);
    list.set_font_size(app().display.listfontsize);
    // The rows move into the list, while `results_` stays with the window for the click handler.
    list.set_rows(std::move(rows));
    runtime().set_focus(list);
    return true;
}

// Only a plain Esc is taken here; with a shift key held, or for another key, false is returned and
// nothing changes.
bool IsoPicker::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    return_value = Value(std::string());
    Release();
    return true;
}

namespace {

// The row has two blanks between code and name, the result none: "EUR  Euro" is shown and
// "EUREuro" handed back, so the name starts at character 4.
void currencies(IsoPicker& w, std::vector<std::string>& rows, std::vector<std::string>& results) {
    for (const frame::IsoCurrencyName& c : frame::iso_4217_currencies()) {
        rows.push_back(c.code + "  " + c.name);
        results.push_back(c.code + c.name);
    }
    // An empty list means the data gave no currency. The window still opens, with Cancel as the
    // way out.
    if (rows.empty())
        w.app().message_box("The ISO 4217 currency list (" + std::string(frame::iso_codes_folder) +
                                "/iso_4217.json) could not be read.  ",
                            "Currencies", forms::Icon::Exclamation);
}

// The countries of `sys_is` in alpha-3 order; `result` makes the text handed back.
void countries(IsoPicker& w, std::vector<std::string>& rows, std::vector<std::string>& results,
               std::string (*result)(const std::string& a2, const std::string& a3, const std::string& name)) {
    // Without the country table the list stays empty, and unlike the currencies no message is
    // shown.
    if (!frame::has_table(w.session(), "sys_is")) return;
    frame::TableVisit is(w.ctx(), "sys_is");
    is->set_order(data::sys_is::by_alpha3);
    is->scan("", [&](db::Cursor& r) {
        const std::string a3 = r.text("is_3c"), name = text::trim(r.text("is_country"));
        rows.push_back(a3 + "  " + r.text("is_2c") + "  " + name);
        // Row and result are pushed together in the same visit, which keeps their positions equal.
        results.push_back(result(r.text("is_2c"), a3, name));
        return true;
    });
}

}  // namespace

// Each name is registered with a function that makes a new picker, so no list or result carries
// over from one call to the next.
void register_iso_pickers(forms::Registry& r) {
    r.add("find_currency_iso", [] {
        return std::make_unique<IsoPicker>("find_currency_iso", "ISO 4217 Currencies", "Code Currency", currencies);
    });
    r.add("find_country_iso3", [] {
        return std::make_unique<IsoPicker>(
            "find_country_iso3", "ISO 3166 Countries", "Code ISO2 Country",
            [](IsoPicker& w, std::vector<std::string>& rows, std::vector<std::string>& results) {
                // The alpha-2 code is shown in the row but left out of the result: Germany gives
                // "DEUGermany".
                countries(w, rows, results, [](const std::string&, const std::string& a3, const std::string& name) {
                    return a3 + name;
                });
            });
    });
    r.add("find_country_iso", [] {
        return std::make_unique<IsoPicker>(
            "find_country_iso", "ISO 3166 Countries", "Code ISO2 Country",
            [](IsoPicker& w, std::vector<std::string>& rows, std::vector<std::string>& results) {
                // The two leading blanks put the codes at the positions callers cut from: Germany
                // gives "  DEDEUGermany", with the name from character 8.
                countries(w, rows, results, [](const std::string& a2, const std::string& a3, const std::string& name) {
                    return "  " + a2 + a3 + name;
                });
            });
    });
}

}  // namespace acc::company
