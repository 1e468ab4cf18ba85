// The schedule window of a recurring invoice template.
#include "sales/windows/sl_tran_invoice_schedule.h"

#include "platform/sys/text.h"
#include "sales/sl_doc_convert.h"

namespace acc::sales {

namespace {

// Lets the user enter how often a recurring invoice is made, and returns the schedule as one text.
// Init() fills the boxes from the parameters, where 5 and 7 are for show: the date of the last
// invoice and the number made. ok_click() reads the boxes into a temporary Document, checks them
// and hands the result of schedule_text() back; Cancel hands back an empty text. The window itself
// stores nothing, so the caller has to act on the returned text.
Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
// Accepts a number, an integer or a text, since parameters and boxes may hold different kinds.
// Other kinds, a date for instance, give 0.
int number_of(const Value& v) {
    if (v.kind() == Value::Kind::Number) return static_cast<int>(v.number().to_int64());
    if (v.kind() == Value::Kind::Integer) return static_cast<int>(v.integer());
    if (v.kind() == Value::Kind::Text) return static_cast<int>(Decimal::val(v.text()).to_int64());
    return 0;
}

}  // namespace

sl_tran_invoice_schedule::sl_tran_invoice_schedule()
    : Window("sl_tran_invoice_schedule"),
      lbl_period_(add<forms::Label>("lbl_period", "Repeat in")),
      cbo_period_(add<forms::ComboBox>("cbo_period")),
      lbl_every_(add<forms::Label>("lbl_every", "Every")),
      txt_every_(add<forms::TextBox>("txt_every", Value(Decimal(1)))),
      lbl_stdate_(add<forms::Label>("lbl_stdate", "First invoice")),
      txt_stdate_(add<forms::TextBox>("txt_stdate", Value(Date()))),
      lbl_endate_(add<forms::Label>("lbl_endate", "End date")),
      txt_endate_(add<forms::TextBox>("txt_endate", Value(Date()))),
      lbl_tpost_(add<forms::Label>("lbl_tpost", "Number wanted (0 = no limit)")),
      txt_tpost_(add<forms::TextBox>("txt_tpost", Value(Decimal(0)))),
      lbl_lsdate_(add<forms::Label>("lbl_lsdate", "")),
      lbl_made_(add<forms::Label>("lbl_made", "")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Invoice Schedule");
    set_modal(true);
    set_width(360);
    set_height(236);
    // The positions in the list, 1 for weeks and 2 for months, equal the values stored in
    // th_period. Init() and ok_click() work with the position, so the order must stay.
    cbo_period_.add_item("Weeks", Value(Decimal(1)));
    cbo_period_.add_item("Months", Value(Decimal(2)));
    // Two and three characters match the upper limits 99 and 999, but a minus sign still fits, so
    // ok_click() checks both ends.
    txt_every_.set_max_length(2);
    txt_tpost_.set_max_length(3);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    const int lx = 12, bx = 190;
    lbl_period_.move(lx, 14, 170, 20);
    cbo_period_.move(bx, 12, 150, 24);
    lbl_every_.move(lx, 44, 170, 20);
    txt_every_.move(bx, 42, 50, 24);
    lbl_stdate_.move(lx, 74, 170, 20);
    txt_stdate_.move(bx, 72, 100, 24);
    lbl_endate_.move(lx, 104, 170, 20);
    txt_endate_.move(bx, 102, 100, 24);
    lbl_tpost_.move(lx, 134, 170, 20);
    txt_tpost_.move(bx, 132, 50, 24);
    lbl_lsdate_.move(lx, 162, 330, 18);
    lbl_made_.move(lx, 180, 330, 18);
    cmd_ok_.move(154, 202, 90, 26);
    cmd_cancel_.move(250, 202, 90, 26);
    cbo_period_.set_help_text("Whether the interval counts weeks or calendar months.");
    txt_every_.set_help_text("The interval between invoices, from 1 to 99 weeks or months.");
    txt_stdate_.set_help_text("The date of the first invoice.");
    txt_endate_.set_help_text("No invoice is dated after this date; leave it empty for no end.");
    txt_tpost_.set_help_text("How many invoices to make, up to 999; 0 for no limit.");
    cmd_ok_.on_click = [this] { ok_click(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
    // The result is empty from the start, the same as for Cancel, until OK succeeds.
    return_value = Value(std::string());
}

bool sl_tran_invoice_schedule::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_schedule::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    const DateFormat f = app().date_format();
    // A period other than 1, a missing one included, is shown as months; ok_click() falls back in
    // the same way.
    cbo_period_.set_list_index(number_of(param(1)) == 1 ? 1 : 2);
    txt_every_.set_value(Value(Decimal(number_of(param(2)))));
    txt_stdate_.set_value(Value(date_of(param(3))));
    txt_endate_.set_value(Value(date_of(param(4))));
    txt_tpost_.set_value(Value(Decimal(number_of(param(6)))));
    const Date last = date_of(param(5));
    lbl_lsdate_.set_caption("Last invoice made: " + (last.blank() ? std::string("none") : last.dtoc(f)));
    lbl_made_.set_caption("Invoices made so far: " + std::to_string(number_of(param(7))));
    return true;
}

void sl_tran_invoice_schedule::ok_click() {
    frame::Session& s = app();
    Document d;
    d.th_period = cbo_period_.list_index() == 1 ? 1 : 2;
    d.th_every = number_of(txt_every_.value());
    d.th_stdate = date_of(txt_stdate_.value());
    d.th_endate = date_of(txt_endate_.value());
    d.th_tpost = number_of(txt_tpost_.value());
    // Shows the message and puts the cursor in the faulty box. The caller returns at once without
    // Release(), so the window stays open with its entries. As the checks run one after another,
    // the first fault is the one reported.
    auto refuse = [&](const char* text, forms::Control& c) {
        s.message_box(text, "Invalid input", forms::Icon::Stop);
        s.set_focus(c);
    };
    if (d.th_every < 1 || d.th_every > 99) return refuse("The interval must be from 1 to 99.  ", txt_every_);
    if (d.th_tpost < 0 || d.th_tpost > 999) return refuse("The number wanted must be from 0 to 999.  ", txt_tpost_);
    if (d.th_stdate.blank()) return refuse("Please enter the date of the first invoice.  ", txt_stdate_);
    // An empty end date means no end and skips the test. The same day passes: a start and end of 1
    // March are accepted, an end of 28 February is refused.
    if (!d.th_endate.blank() && d.th_endate < d.th_stdate)
        return refuse("The end date can not be before the date of the first invoice.  ", txt_endate_);
    // Set before Release(), and reached only when the four checks have passed.
    return_value = Value(schedule_text(d, s.date_format()));
    Release();
}

}  // namespace acc::sales
