// The stock item picker.
#include "stock/windows/find_stock_item.h"

#include "data/tables_sc.h"
#include "frame/report/report_format.h"
#include "frame/window/window_setup.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {
namespace sc_sf = data::sc_sf;
namespace sc_st = data::sc_st;
// The masks fill their grid columns exactly: 11 characters for quantities, 14 for prices.
constexpr const char* qty_mask = "999,999,999";
constexpr const char* price_mask = "999,999,999.99";

// What a page reads of each code and of its item's data.
const std::vector<std::string_view> code_fields = {sc_sf::sf_sku, sc_sf::sf_desc, sc_sf::sf_status, sc_sf::sf_scode};
// Both lists are read by position: show() takes field 0 here as the code, 1 and 2 for the
// quantity, and so on, and seek() reads code_fields the same way. Reordering either list means
// renumbering there.
const std::vector<std::string_view> data_fields = {sc_st::st_scode,  sc_st::st_qty_stk, sc_st::st_qty_res, sc_st::st_qty_pop,
                                                   sc_st::st_retail, sc_st::st_retper,  sc_st::st_extra};
}  // namespace

find_stock_item::find_stock_item()
    : Window("find_stock_item"),
      lbl_code_(add<forms::Label>("lbl_code", "Code")),
      txt_code_(add<forms::TextBox>("txt_code", Value(std::string()))),
      lbl_hint_(add<forms::Label>("lbl_hint", "Type in first part of code or description.")),
      lbl_desc_(add<forms::Label>("lbl_desc", "Desc.")),
      txt_desc_(add<forms::TextBox>("txt_desc", Value(std::string()))),
      grd_items_(add<ui::gridfind>("grd_items")),
      lbl_select_(add<forms::Label>("lbl_select",
                                    "Single left click on the stock item to select.  Single right click on a stock item "
                                    "to select from a list of alternatve/equivalent stock items.")),
      chk_archived_(add<forms::CheckBox>("chk_archived", "Include archived stock items")),
      cmd_search_(add<forms::Button>("cmd_search", "Full Stock Search")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_widen_(add<forms::Button>("cmd_widen", ">")) {
    uses_tables({"sc_sf", "sc_st"});
    set_caption("Find a Stock Item");
    set_width(820);
    set_modal(true);
    set_close_box(false);
    set_key_preview(true);
    for (forms::TextBox* b : {&txt_code_, &txt_desc_}) {
        b->set_format("!");
        b->set_max_length(20);
        b->set_typing_changes(true);
        b->on_interactive_change = [this] { seek(); };
    }
    // show() builds its rows in this column order and fills each up to 8 cells, so the columns,
    // the widths and that code have to change together.
    const std::pair<const char*, const char*> columns[] = {
        {"sf_sku", "Stock Code"},    {"sf_desc", "Description"}, {"sf_status", "Spsn"},
        {"quantity", "Quantity"},    {"on_order", "On Order"},   {"st_retail", "Retail Price"},
        {"st_retper", "Price Per"},  {"st_extra", "Extra Description"}};
    const int widths[] = {20, 30, 4, 11, 11, 14, 14, 30};
    for (size_t i = 0; i < 8; ++i) grd_items_.add_column(columns[i].first, columns[i].second, widths[i]);
    // Grid rows count from 1 and shown_ from 0. A row outside the page gives 0, meaning no record.
    grd_items_.record_of_row = [this](int row) {
        return row >= 1 && row <= static_cast<int>(shown_.size()) ? static_cast<int>(shown_[row - 1]) : 0;
    };
    chk_archived_.set_value(Value(false));
    chk_archived_.on_interactive_change = [this] { seek(); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txt_code_, &txt_desc_, &grd_items_})
        c->on_mouse_enter = [this, c] { app().set_focus(*c); };
    // A single click on an item chooses it; a double click too.
    grd_items_.on_click = [this] { choose(); };
    grd_items_.on_dbl_click = [this] { choose(); };
    grd_items_.on_right_click = [this] { alternatives(); };
    // Enter alone chooses, the same as a click; other keys, or Enter with a shift state, are
    // passed on.
    grd_items_.on_key_press = [this](int key, int shift) {
        if (key != forms::key::enter || shift != 0) return false;
        choose();
        return true;
    };
    cmd_search_.on_click = [this] { full_search(); };
    cmd_cancel_.set_cancel(true);
    // Clears the description in the session's return data as well as the return value, so the
    // caller finds nothing from an earlier pick. KeyPress runs this same handler for Escape.
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        app().display.return_data.clear();
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_widen_.on_click = [this] { widen(); };
}

bool find_stock_item::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool find_stock_item::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    return_value = Value(std::string());
    app().display.return_data.clear();
    // Both parameters are optional and count only when they have the expected kind: the first is
    // the text to start from, the second whether an alias may be handed back as itself.
    if (param_count() >= 2 && param(2).kind() == Value::Kind::Logical) return_super_ = param(2).logical();
    const std::string start = param_count() >= 1 && param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
    // Cut to the 20 characters the box accepts, then trimmed and put in capitals as seek() does
    // with its key.
    txt_code_.set_value(Value(text::upper(text::trim(text::left(start, 20)))));
    // Taken after the window has been positioned, as the width that widen() returns to.
    normal_width_ = width();
    seek();
    app().set_focus(txt_code_);
    return true;
}

void find_stock_item::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_stock_item::Unload() { frame::update_form_data(*this); }

// Returns true when the key has been used. Escape is handled before the test for an empty page, so
// it works with nothing listed; paging needs a row to start from.
bool find_stock_item::KeyPress(int key, int shift_state) {
    if (shift_state != 0) return false;
    if (key == forms::key::escape) {
        cmd_cancel_.on_click();
        return true;
    }
    if (shown_.empty()) return false;
    db::Cursor& c = session().get("sc_sf");
    db::Cursor::Narrow narrow(c, code_fields);
    // A page that is not full already ends the list, so there is nothing to page down to.
    // Otherwise the search for the next listed record starts after the last row shown; if none
    // follows, the page stays as it is.
    if (key == forms::key::page_down && static_cast<int>(shown_.size()) == page_rows && c.go(shown_.back())) {
        while (c.skip(1) && !listed(c.text(sc_sf::sf_status))) {
        }
        if (!c.eof()) show_from(c.recno());
        return true;
    }
    if (key == forms::key::page_up && c.go(shown_.front())) {
        // Walks back over page_rows listed records, without counting hidden archived ones. If only
        // 3 precede the page, the new page starts at the first of them and fills up with rows
        // already shown; if none do, it starts where it did.
        int64_t first = shown_.front();
        for (int n = 0; n < page_rows && c.skip(-1) && !c.bof();)
            if (listed(c.text(sc_sf::sf_status))) first = c.recno(), ++n;
        show_from(first);
        return true;
    }
    return false;
}

// The description box wins: as soon as it holds text, both the search and the paging follow the
// description order, whatever the code box holds.
bool find_stock_item::by_desc() const { return !text::trim(text_of(txt_desc_.value())).empty(); }

// Status "A" is hidden unless the box is ticked. Aliases, status "S", are always listed.
bool find_stock_item::listed(const std::string& status) const {
    return chk_archived_.checked() || text::trim(status) != "A";
}

void find_stock_item::seek() {
    // The page a keystroke shows is read in one pass from the key on, only the columns
    // shown, the status and the internal code: no record is landed on. The codes and
    // their item data are read from one snapshot of the file.
    db::Cursor& c = session().get("sc_sf");
    // Kept until the end of the method, because show() reads the item data at the end and must see
    // the same state of the file as the scan.
    db::SharedRead one_read(c.database());
    const bool desc = by_desc();
    c.set_order(desc ? sc_sf::by_desc : sc_sf::by_sku);
    const std::string key = text::upper(text::trim(text_of((desc ? txt_desc_ : txt_code_).value())));
    std::vector<PageRow> page;
    // Shared by all rows of the scan. It is moved into the page only after listed() has tested it,
    // and is set afresh at the next row.
    std::string status;
    // No row is tested for beginning with the typed text: after "BOL" the page runs on into the
    // codes that follow, until it is full or the file ends.
    c.scan_range_stored(key, "", code_fields, {}, [&](const db::Cursor::StoredRow& v) {
        status = text::trim(v.text(2));
        // Returning true goes on to the next record without using up a row of the page.
        if (!listed(status)) return true;
        PageRow& p = page.emplace_back();
        p.recno = v.recno();
        p.sku = v.value(0);
        p.desc = Value(text::rtrim(v.text(1)));
        p.status = Value(std::move(status));
        v.text_into(3, p.scode);
        return static_cast<int>(page.size()) < page_rows;
    });
    show(page);
}

// Fills a page from a given record onward, in the order of the box in use. A first of 0, or a
// record that can't be reached, shows an empty page.
void find_stock_item::show_from(int64_t first) {
    db::Cursor& c = session().get("sc_sf");
    db::SharedRead one_read(c.database());
    db::Cursor::Narrow narrow(c, code_fields);
    c.set_order(by_desc() ? sc_sf::by_desc : sc_sf::by_sku);
    std::vector<PageRow> page;
    // A cursor already on the first record (the page key just landed on it) reads on
    // from there.
    if (first != 0 && ((!c.eof() && c.recno() == first) || c.go(first))) {
        for (; !c.eof() && static_cast<int>(page.size()) < page_rows; c.skip(1)) {
            if (!listed(c.text(sc_sf::sf_status))) continue;
            page.push_back({c.recno(), Value(c.text(sc_sf::sf_sku)), Value(c.trimmed(sc_sf::sf_desc)),
                            Value(text::trim(c.text(sc_sf::sf_status))), c.text(sc_sf::sf_scode)});
        }
    }
    show(page);
}

// Index i stands for the same row in page, shown_, codes and rows. The three cells from the code
// record go in first, and the length of a row later tells whether its item data has arrived.
void find_stock_item::show(const std::vector<PageRow>& page) {
    shown_.clear();
    std::vector<std::string> codes;
    std::vector<std::vector<Value>> rows;
    rows.reserve(page.size());
    for (const PageRow& p : page) {
        shown_.push_back(p.recno);
        codes.push_back(p.scode);
        rows.push_back({p.sku, p.desc, p.status});
        rows.back().reserve(8);
    }
    // The item data of the whole page in one read, by the internal codes, into the rows
    // of its code (of equal codes, the first record).
    const frame::NumberFormats& formats = app().number_formats();
    db::Cursor& st = session().get("sc_st");
    st.set_order(sc_st::by_code);
    st.read_keys_stored(codes, data_fields, [&](const db::Cursor::StoredRow& v) {
        // Padded to the full 8 characters because it is compared with the page's code as a whole
        // text.
        const std::string code = text::pad_right(v.text(0), 8);
        for (size_t i = 0; i < page.size(); ++i) {
            std::vector<Value>& row = rows[i];
            // More than 3 cells means an earlier record of this code has filled the row. The loop
            // does not stop at a match, so several rows with the same code each get the data.
            if (row.size() > 3 || page[i].scode != code) continue;
            // The quantity is what is in stock less what is reserved: 120 and 30 show as 90.
            row.push_back(Value(frame::list_amount(formats, v.number(1) - v.number(2), qty_mask)));
            row.push_back(Value(frame::list_amount(formats, v.number(3), qty_mask)));
            row.push_back(Value(frame::list_amount(formats, v.number(4), price_mask)));
            row.push_back(Value(frame::list_amount(formats, v.number(5), price_mask)));
            row.push_back(Value(text::rtrim(v.text(6))));
        }
        return true;
    });
    // An alias has no item data: its data columns stay empty.
    for (std::vector<Value>& row : rows)
        while (row.size() < 8) row.push_back(Value(std::string()));
    grd_items_.set_rows(std::move(rows));
    // With no rows the active row is 0, which choose() and alternatives() both turn away.
    grd_items_.set_active_cell(shown_.empty() ? 0 : 1, 1);
    grd_items_.mark_current_row();
}

// Gives 0 both for a code that doesn't exist and for one the archived filter hides, so callers
// can't tell the two apart.
int64_t find_stock_item::item_record(const std::string& scode) {
    db::Cursor& c = session().get("sc_sf");
    c.set_order(sc_sf::by_code);
    const bool found = c.seek_exact(text::pad_right(scode, 8)) && listed(c.text(sc_sf::sf_status));
    const int64_t rec = found ? c.recno() : 0;
    // The display order is put back because paging skips from the shown rows in whatever order the
    // cursor has; left on by_code, the next page would follow the internal codes.
    c.set_order(by_desc() ? sc_sf::by_desc : sc_sf::by_sku);
    return rec;
}

// The stock code goes back as the return value and the description through the session's return
// data. If the record can't be reached, nothing is set and the picker stays open.
void find_stock_item::hand_back(int64_t record) {
    db::Cursor& c = session().get("sc_sf");
    if (!c.go(record)) return;
    return_value = Value(c.text(sc_sf::sf_sku));
    app().display.return_data = c.trimmed(sc_sf::sf_desc);
    Release();
}

void find_stock_item::choose() {
    const int row = grd_items_.active_row();
    if (row < 1 || row > static_cast<int>(shown_.size())) return;
    db::Cursor& c = session().get("sc_sf");
    if (!c.go(shown_[static_cast<size_t>(row - 1)])) return;
    // With return_super_ set, the alias's own code is handed back. Otherwise sf_xcode leads to the
    // item behind it, which must pass the archived filter too: an archived target with the box
    // unticked gives the message, and the picker stays open.
    if (text::trim(c.text(sc_sf::sf_status)) == "S" && !return_super_) {
        // An alias stands for the item that supersedes it.
        const int64_t target = item_record(c.text(sc_sf::sf_xcode));
        if (target == 0) {
            app().message_box("The stock item this superceeds to could not be found?", "Lookup failed", forms::Icon::Stop);
            return;
        }
        hand_back(target);
        return;
    }
    hand_back(c.recno());
}

// Does nothing when the alternatives window is not registered, so the picker also works without
// it.
void find_stock_item::alternatives() {
    const int row = grd_items_.active_row();
    if (row < 1 || row > static_cast<int>(shown_.size()) || !runtime().registry().has("find_stock_alternative")) return;
    db::Cursor& c = session().get("sc_sf");
    if (!c.go(shown_[static_cast<size_t>(row - 1)])) return;
    // The internal code goes in and a stock code comes back, so it can be returned as it is. An
    // empty text means nothing was chosen, and the picker stays open.
    const Value got = app().call("find_stock_alternative", {Value(c.text(sc_sf::sf_scode))});
    if (got.kind() == Value::Kind::Text && !text::trim(got.text()).empty()) {
        return_value = got;
        Release();
    }
}

void find_stock_item::full_search() {
    // This search answers with an internal code, unlike the alternatives picker, so item_record
    // has to find the record before it can be handed back.
    const Value got = app().call("sc_stock_search", {Value("R")});
    const std::string scode = got.kind() == Value::Kind::Text ? got.text() : std::string();
    const int64_t rec = text::trim(scode).empty() ? 0 : item_record(scode);
    // Hidden by the archived filter, or gone: the picker stays open.
    if (rec != 0) hand_back(rec);
    else app().set_focus(grd_items_);
}

void find_stock_item::widen() {
    // Comes to 1530. The current width alone decides the direction: at exactly this width the
    // window shrinks back to normal_width_, at any other it widens.
    const int wide = 170 * 9;
    if (width() == wide) {
        set_width(normal_width_);
        cmd_widen_.set_caption(">");
    } else {
        set_width(wide);
        cmd_widen_.set_caption("<");
    }
    app().set_focus(grd_items_);
}

void register_stock_item_picker(forms::Registry& r) { r.register_form_class<find_stock_item>("find_stock_item"); }

}  // namespace acc::stock
