// The picker of a supplier's purchase orders by status.
#include "purchase/windows/find_purchase_order.h"

#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/po_records.h"

namespace acc::purchase {

namespace po_th = data::po_th;

namespace {
// Brings a text to exactly n characters, clipped on the right or filled with blanks, so the
// columns built from it keep fixed offsets.
std::string cut(std::string_view s, size_t n) { return text::pad_right(text::left(s, n), n); }
}  // namespace

// The visible columns add up to 8+2+8+2+8+20+14+2+13+10 = 87 characters, which is `row_width`; the
// order code follows a second time. The visible code is trimmed, while the copy behind it keeps
// its stored padding because `choose` hands that one back. If a column changes its width, the sum
// and `row_width` must still agree.
std::string find_purchase_order::row_of(const std::string& odate, const std::string& ddate, const std::string& pcode,
                                        const std::string& desc, const std::string& value, int status) {
    const std::string shown = status == 0 ? std::string("Unknown?     ") : std::string(po_status_text(status));
    return cut(odate, 8) + "  " + cut(ddate, 8) + "  " + cut(text::trim(pcode), 8) + cut(desc, 20) + cut(value, 14) +
           "  " + cut(shown, 13) + std::string(10, ' ') + cut(pcode, 8);
}

find_purchase_order::find_purchase_order()
    : Window("find_purchase_order"),
      lbl_accno_caption_(add<forms::Label>("lbl_accno_caption", "A/c Code:")),
      lbl_accno_(add<forms::Label>("lbl_accno")),
      lbl_name_caption_(add<forms::Label>("lbl_name_caption", "Supplier")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_heading_(add<forms::Label>("lbl_heading", heading)),
      list1_(add<forms::ListBox>("list1")),
      lbl_hint_(add<forms::Label>("lbl_hint", "Single left click on the purchase order to select.")),
      cmd_page_up_(add<forms::Button>("cmd_page_up", "Page Up")),
      cmd_page_down_(add<forms::Button>("cmd_page_down", "Page Down")),
      cmd_help_(add<forms::Button>("cmd_help", " Help ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"pl_ac", "po_th"});
    set_caption("Purchase Orders");
    set_modal(true);
    list1_.set_heading(heading);
    list1_.set_visible_width(row_width);
    list1_.set_visible_rows(page_rows);
    cmd_cancel_.set_cancel(true);
    list1_.on_click = [this] { choose(); };
    // On the first page this asks for page -1, which `show_page` turns into 0.
    cmd_page_up_.on_click = [this] { show_page(pages_.page() - 1); };
    cmd_page_down_.on_click = [this] { show_page(pages_.page() + 1); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name())}); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool find_purchase_order::Load() {
    frame::setup(*this);
    return true;
}

bool find_purchase_order::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    frame::use_list_font(s, {&list1_, &lbl_heading_});
    // Set before the early returns below, so a supplier not chosen or not found leaves the caller
    // with an empty text.
    return_value = Value(std::string());
    const std::string given = param(2).kind() == Value::Kind::Text ? text::trim(param(2).text()) : std::string();
    // The default set leaves out orders of status 0, 8 and 9; a caller who wants those must name
    // the digits.
    statuses_ = given.empty() ? "1234567" : given;
    std::string acode = param(1).kind() == Value::Kind::Text ? text::trim(param(1).text()) : std::string();
    db::Cursor& ac = session().get("pl_ac");
    bool found = false;
    if (!acode.empty()) {
        ac.set_order(data::pl_ac::by_code);
        // The internal code is keyed right-aligned in 8 characters, so "123" is sought as five
        // blanks and "123". A longer code counts as not found without a seek.
        found = acode.size() <= 8 && ac.seek_exact(text::pad_left(acode, 8));
    } else {
        const std::string picked = text::trim(text_of(s.call("find_supplier")));
        if (picked.empty()) return false;
        ac.set_order(data::pl_ac::by_number);
        // `find_supplier` hands back the visible code, which is keyed left-aligned and in another
        // order than the internal code, hence the other padding and `by_number`.
        found = picked.size() <= 8 && ac.seek_exact(text::pad_right(picked, 8));
    }
    if (!found) {
        s.message_box("Supplier record could not be found?", "Lookup failed", forms::Icon::None);
        return false;
    }
    // Taken from the record and not from the parameter, so the key for the order pages has the
    // stored form whichever way the supplier was found.
    acode_ = ac.text(data::pl_ac::ac_acode);
    lbl_accno_.set_caption(text::trim(ac.text(data::pl_ac::ac_accno)));
    lbl_name_.set_caption(text::trim(ac.text(data::pl_ac::ac_name)));
    // The pages must be given the supplier's key before the first `show_page` reads them.
    pages_.reset({acode_});
    show_page(0);
    return true;
}

void find_purchase_order::Activate() {
    // One picker at a time: a second one goes at once with nothing chosen.
    if (app().forms_open(name()) > 1) {
        return_value = Value(std::string());
        Release();
    }
}

void find_purchase_order::Unload() { frame::update_form_data(*this); }

void find_purchase_order::show_page(int n) {
    frame::Session& s = app();
    db::Cursor& th = session().get("po_th");
    th.set_order(po_th::by_supplier_date);
    list1_.set_rows(pages_.read(th, n < 0 ? 0 : n, [&](db::Cursor& r) -> std::optional<std::string> {
        const int status = static_cast<int>(r.integer(po_th::th_status));
        // The range test comes first because the status is compared as one digit: 3 becomes '3'
        // and is looked up in `statuses_`, while 10 would become ':'. An order outside the set
        // yields no row.
        if (status < 0 || status > 9 || statuses_.find(static_cast<char>('0' + status)) == std::string::npos)
            return std::nullopt;
        return row_of(frame::list_date(s, r.date(po_th::th_odate)), frame::list_date(s, r.date(po_th::th_ddate)),
                      r.text(po_th::th_pcode), r.text(po_th::th_desc),
                      frame::list_amount(s, r.number(po_th::th_cvalue), "999,999,999.99"), status);
    }));
    // Index 0 means no row is chosen, so a selection does not carry over to another page.
    list1_.set_list_index(0);
    // Both buttons follow the state that the read above has just left in `pages_`, so they are set
    // after it.
    cmd_page_up_.set_enabled(pages_.page() > 0);
    cmd_page_down_.set_enabled(pages_.has_next());
}

void find_purchase_order::choose() {
    const int n = list1_.list_index();
    // List rows count from 1; an index of 0 or one past the end is ignored and the picker stays
    // open.
    if (n < 1 || n > list1_.row_count()) return;
    const std::string pcode = list1_.hidden_text(n);
    if (text::trim(pcode).empty()) return;
    return_value = Value(pcode);
    Release();
}

void register_find_purchase_order(forms::Registry& r) {
    r.register_form_class<find_purchase_order>("find_purchase_order");
}

}  // namespace acc::purchase
