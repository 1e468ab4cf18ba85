// Goods received against a purchase order.
#include "purchase/windows/po_order_receive.h"

#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/registry.h"
#include "platform/sys/text.h"
#include "purchase/po_owner.h"
#include "purchase/po_receive.h"
#include "purchase/po_records.h"

namespace acc::purchase {

using forms::Icon;

namespace {
// A quantity cell: a number typed or kept; nothing for text that is not one.
std::optional<Decimal> quantity_of(const Value& v) {
    // A cell already holding a number is taken as it stands; everything else goes through its text
    // below.
    if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer) return v.number();
    const std::string t = text::trim(text_of(v));
    // A cleared cell counts as 0, nothing received on that line, so the user need not type a zero.
    // Text that is not a number comes back empty from the parse, which lets the callers tell it
    // from 0.
    if (t.empty()) return Decimal(0);
    return Decimal::try_parse(t);
}
// A quantity as the grid shows it, at 2 decimals.
Value shown(const Decimal& q) { return Value(Decimal::parse(q.to_string(2))); }
}  // namespace

po_order_receive::po_order_receive()
    : Window("po_order_receive"),
      lbl_pcode_caption_(add<forms::Label>("lbl_pcode_caption", "P/O Number")),
      lbl_pcode_(add<forms::Label>("lbl_pcode")),
      lbl_supplier_caption_(add<forms::Label>("lbl_supplier_caption", "Supplier")),
      lbl_supplier_(add<forms::Label>("lbl_supplier")),
      lbl_date_caption_(add<forms::Label>("lbl_date_caption", "Date Received")),
      txt_date_(add<forms::TextBox>("txt_date")),
      lbl_del_no_caption_(add<forms::Label>("lbl_del_no_caption", "Delivery Note")),
      txt_del_no_(add<forms::TextBox>("txt_del_no", Value(std::string()))),
      grd_lines_(add<forms::Grid>("grd_lines")),
      cmd_receive_all_(add<forms::Button>("cmd_receive_all", "Receive All")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"po_th", "po_td", "po_qr", "pl_ac", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_mc", "sc_to", "ac_st"});
    set_caption("Purchase Order Processing  -  Receive Goods");
    set_width(760);
    set_height(444);
    lbl_pcode_caption_.move(10, 12, 90, 20);
    lbl_pcode_.move(104, 12, 120, 20);
    lbl_supplier_caption_.move(240, 12, 70, 20);
    lbl_supplier_.move(314, 12, 436, 20);
    lbl_date_caption_.move(10, 42, 90, 20);
    txt_date_.move(104, 40, 100, 22);
    lbl_del_no_caption_.move(240, 42, 90, 20);
    txt_del_no_.move(334, 40, 200, 22);
    txt_del_no_.set_max_length(20);
    grd_lines_.move(10, 74, 740, 320);
    forms::Grid& g = grd_lines_;
    // The columns must be added in the order of Col, which counts from 1: "now" is the sixth,
    // addressed as col_now = 6. A column put in between needs its place in the enum and in the
    // rows Init builds as well.
    g.add_column("line", "Line", 4).read_only = true;
    g.add_column("desc", "Description", 30).read_only = true;
    g.add_column("ordered", "Ordered", 11).read_only = true;
    g.add_column("received", "Received", 11).read_only = true;
    g.add_column("outstanding", "Outstanding", 11).read_only = true;
    g.add_column("now", "Receive Now", 11).valid = [this](int row) { return valid_now(row); };
    cmd_receive_all_.move(10, 404, 110, 28);
    cmd_ok_.move(540, 404, 100, 28);
    cmd_cancel_.move(650, 404, 100, 28);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    txt_date_.set_help_text("The date the goods were received.");
    txt_del_no_.set_help_text("The supplier's delivery note number.");
    grd_lines_.set_help_text("Enter the quantity of each line received now.");
    cmd_receive_all_.set_help_text("Receive everything still outstanding on the order.");
    cmd_ok_.set_help_text("Save the goods received into stock against this purchase order.");
    cmd_cancel_.set_help_text("Close without receiving anything.");
    cmd_receive_all_.on_click = [this] { receive_all(); };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] { Release(); };
}

bool po_order_receive::Load() {
    frame::setup(*this);
    return true;
}

bool po_order_receive::Init() {
    frame::Session& s = app();
    app().formpos(*this);
    frame::setup_display(*this);
    // The order is looked up by the first 8 characters of the opening parameter, while the message
    // below shows the parameter whole.
    const std::optional<OrderHeader> h = po_read_order(ctx(), text::left(text_of(param(1)), 8));
    if (!h) {
        s.message_box("Purchase Order ref. " + text::trim(text_of(param(1))) + " not found?     ", "Lookup failed",
                      Icon::Stop);
        return false;
    }
    if (!counts_on_order(h->status)) {
        s.message_box("Purchase order " + visible_order_code(h->pcode) + " is not on order (" +
                          text::trim(po_status_text(h->status)) + "): no goods can be received against it.  ",
                      "Receive Goods", Icon::Exclamation);
        return false;
    }
    // The code is kept as the record gave it and trimmed for the label alone, because the same key
    // reads the lines here and names the order in the receipt.
    pcode_ = h->pcode;
    lbl_pcode_.set_caption(text::trim(pcode_));
    frame::TableVisit ac(ctx(), "pl_ac");
    // The index order must be chosen before the seek, which looks for the supplier's account code.
    // A missing supplier changes the caption but does not stop the receipt.
    ac->set_order(data::pl_ac::by_code);
    lbl_supplier_.set_caption(ac->seek_exact(h->acode) ? ac->trimmed(data::pl_ac::ac_name) : "Supplier not found?");
    // The program's working date is offered when one is set, otherwise today's; the user can still
    // change it.
    txt_date_.set_value(Value(s.program.date.blank() ? s.now().date() : s.program.date));
    std::vector<std::vector<Value>> rows;
    for (const OrderLine& l : po_read_lines(ctx(), pcode_)) {
        if (l.qty_ord.is_zero() && l.qty_rec.is_zero()) continue;  // a text line
        // The three lists and the rows must grow together, because ok() finds the data of grid row
        // n at index n - 1. outstanding_ keeps the figure as calculated, where the cell shows it
        // at 2 decimals.
        lcodes_.push_back(l.lcode);
        outstanding_.push_back(l.outstanding());
        line_texts_.push_back(text::trim(l.line));
        // The first 20 characters of the item and its description share one cell; the outer trim
        // drops the joining blank when either is empty.
        rows.push_back({Value(text::trim(l.line)), Value(text::trim(text::trim(l.desc.substr(0, 20)) + " " + l.description())),
                        shown(l.qty_ord), shown(l.qty_rec), shown(l.outstanding()), shown(Decimal(0))});
    }
    grd_lines_.set_rows(std::move(rows));
    return true;
}

void po_order_receive::Unload() { frame::update_form_data(*this); }

// A quantity received now: a number of 0 or more.
bool po_order_receive::valid_now(int row) {
    // Returning false refuses the entry and leaves the cell as typed. An accepted one is written
    // back at 2 decimals, so a cleared cell turns into a zero.
    const auto q = quantity_of(grd_lines_.cell(row, col_now));
    if (!q || *q < 0) {
        app().message_box("The quantity received must be a number of 0 or more.  ", "Invalid input", Icon::Exclamation);
        return false;
    }
    grd_lines_.set_cell(row, col_now, shown(*q));
    return true;
}

void po_order_receive::receive_all() {
    // Grid rows count from 1. Quantities already typed are overwritten, and nothing is saved until
    // OK.
    for (int r = 1; r <= grd_lines_.row_count(); ++r)
        grd_lines_.set_cell(r, col_now, grd_lines_.cell(r, col_outstanding));
}

// Saves the receipt and closes; a refusal is told and the window stays.
void po_order_receive::ok() {
    // A date box that holds no date gives a blank Date, since date() is read only from a value of
    // that kind.
    PoReceipt r{.pcode = pcode_, .date = txt_date_.value().kind() == Value::Kind::Date ? txt_date_.value().date() : Date{},
                .del_no = text_of(txt_del_no_.value())};
    for (int row = 1; row <= grd_lines_.row_count(); ++row) {
        const auto q = quantity_of(grd_lines_.cell(row, col_now));
        const size_t i = static_cast<size_t>(row - 1);
        // Text that is no number goes in as -1 and not as 0, which would pass for a line with
        // nothing received. The outstanding figure is the one read at opening, so the engine can
        // compare it with the order as it stands now.
        PoReceipt::Line line{.lcode = lcodes_[i], .qty = q ? *q : Decimal(-1), .outstanding = outstanding_[i]};
        // More than the line still wants in is received only when the user says so.
        if (line.qty.round(2) > outstanding_[i]) {
            // The comparison is made at 2 decimals: with 5 outstanding, 5.004 counts as 5.00 and
            // is not asked about, while 5.01 is. Answering No returns before anything is saved;
            // the receipt is local, so lines already confirmed are asked about again at the next
            // OK.
            if (app().message_box(more_than_outstanding_text(line.qty, outstanding_[i], line_texts_[i]) + " Receive all " +
                                      quantity_text(line.qty) + "?",
                                  "Receive Goods", Icon::Question, forms::Buttons::YesNo) != forms::Answer::Yes)
                return;
            // Tells the engine that the user agreed to the excess on this line.
            line.more_confirmed = true;
        }
        // Rows with a quantity of 0 are handed over too.
        r.lines.push_back(std::move(line));
    }
    const frame::Result<std::string> done = po_receive_goods(ctx(), r);
    if (!done) {
        app().message_box(done.reason(), "Receive Goods", Icon::Stop);
        return;
    }
    // The note is kept by the program and not by the window, so it outlasts the Release below.
    app().program.status_note = "Goods received on purchase order " + visible_order_code(pcode_) +
                                ": stock document " + text::trim(*done) + ".";
    Release();
}

void register_po_order_receive(forms::Registry& r) {
    // One class serves both names, and the window calls itself po_order_receive whichever of them
    // opened it.
    for (const char* n : {"po_order_receive_1", "po_order_receive_2"}) r.register_form_class<po_order_receive>(n);
}

}  // namespace acc::purchase
