// The miscellaneous stock reports window (sc_report_misc.h).
#include "stock/windows/sc_report_misc.h"

#include "frame/procs/dates.h"
#include "frame/report/ledger_report.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_misc_reports.h"
#include "stock/windows/sc_misc_print.h"

namespace acc::stock {

namespace {

// Puts six small reports behind six buttons and runs the one whose page is in view. This table,
// cmd_reports and the Page enum share one order, so entry i belongs to button i and page i + 2.
// The constructor builds the pages and stores pointers to their controls; Init fills and seeds
// those controls. Input handlers keep their verdicts in one flag per checked input, page_ok picks
// the flags that matter for a page, and check_ok enables or disables the output selector to match.
// run_section asks page_ok once more and then calls the report.
constexpr frame::ReportButtonText report_texts[] = {
    {"cmd_manufacturers", "Manufacturers", "MANUFACTURERS",
     "This will produce a simple list of manufacturers, in manufacturer code order."},
    {"cmd_sales_discount", "Sales Discount Codes", "SALES DISCOUNT CODES",
     "This will produce a list of all the sales discount codes.  Please select how much information you require on "
     "the report."},
    {"cmd_purchase_discount", "Purchase Discount Codes", "PURCHASE DISCOUNT CODES",
     "This will produce a list of all the purchase discount codes.  Please select how much information you require "
     "on the report."},
    {"cmd_commission", "Sales Commission", "SALES COMMISSION",
     "This will produce a report detailing staff sales commission due on sales over a given period.  You can specify "
     "a particular staff member, or leave blank to produce a report for all staff.  Staff with no commission will "
     "not be included."},
    {"cmd_special_prices", "Special Prices", "SPECIAL PRICES",
     "This will produce a simple list of customers and any stock items for which they have a special price."},
    {"cmd_adjustments", "Adjustments Analysis", "ADJUSTMENTS ANALYSIS",
     "This will produce a report listing stock adjustments within the given date range, by reason for the "
     "adjustment. It can list for just one specific reason if required."},
};

const std::vector<const char*> detail_entries = {"Code and description (1 line/code)",
                                                 "Above plus disc/markup (3 lines/code)",
                                                 "Full details (6 lines/code, minimum)"};

// A box whose value is not a date reads as a blank date, so callers need to test only blank().
Date date_of(const forms::TextBox* t) {
    const Value v = t->value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

// dow() is used as 1 for Sunday to 7 for Saturday, so a Monday gives 2 and reads names[1]. The
// blank test comes first because a blank date has no place in the table.
std::string day_name(Date d) {
    static const char* const names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return d.blank() ? std::string() : names[d.dow() - 1];
}

// The entry the list shows (typed text that is no entry chooses none): 1-based, 0 none.
int chosen(const forms::ComboBox& l) { return l.index_of(l.value()); }

// Entries keep the order given, because their 1-based position is the number later passed to the
// report. The box is editable, so its text may match no entry; that is why these lists need a
// check.
forms::ComboBox& list(forms::Page& p, const char* name, const std::vector<const char*>& entries) {
    forms::ComboBox& l = p.add<forms::ComboBox>(name);
    for (const char* e : entries) l.add_item(e);
    l.set_editable(true);
    return l;
}

}  // namespace

// The lambda in pgf's initialiser creates the report buttons before the page frame. It can fill
// cmd_reports only because that array is declared ahead of pgf: members are initialised in
// declaration order, and an array declared later would be reset to null pointers after the buttons
// were stored.
sc_report_misc::sc_report_misc()
    : ReportOptionsBase("sc_report_misc"),
      pgf(([this] {
          for (size_t i = 0; i < cmd_reports.size(); ++i)
              cmd_reports[i] = &add<forms::Button>(report_texts[i].button_name, report_texts[i].button);
      }(), add<forms::PageFrame>("Pageframe1"))),
      help_text(add<forms::Label>("help_text")),
      lbl_processing(add<forms::Label>("lbl_processing", "      Processing.....")),
      cmd_report(add<ui::reportoutput>("cmd_report")),
      cmd_help(add<forms::Button>("cmd_help", "Help")),
      cmd_close(add<forms::Button>("cmd_close", "Close")) {
    set_width(900);
    set_height(640);
    for (size_t i = 0; i < cmd_reports.size(); ++i) cmd_reports[i]->move(10, 10 + static_cast<int>(i) * 44, 270, 36);
    pgf.move(290, 10, 600, 460);
    // Without tabs, the page changes through the report buttons and through Init.
    pgf.set_tabs(false);
    help_text.move(290, 478, 600, 60);
    lbl_processing.move(10, 470, 220, 20);
    cmd_report.move(290, 550, 300, 70);
    cmd_help.move(10, 600, 90, 28);
    cmd_close.move(800, 600, 90, 28);
    lbl_processing.set_visible(false);

    // The start page has to be added first. It takes number 1, so the pages added in the loop get
    // 2 to 7, the values of the Page enum.
    forms::Page& intro = pgf.add_page("Page1");
    intro.add<forms::Label>("Label1", "Just left click on any of the report buttons, and you'll see a short description "
                                      "of that report along with any parameters you may need  to select in order to "
                                      "tailor the output to your requirements.");
    // With i = 3 the page is 5, commission, and the button is cmd_reports[3]. A new report needs
    // its table entry, enum value, button slot and this loop's limit changed together.
    for (int i = 0; i < 6; ++i) {
        const Page page = static_cast<Page>(i + manufacturers);
        build(page, pgf.add_page("Page" + std::to_string(page)));
        forms::Button& b = *cmd_reports[static_cast<size_t>(i)];
        // The page is switched before check_ok, which judges whichever page is active. The
        // selector is made visible here because Init leaves it hidden until a report is chosen.
        b.on_click = [this, page] {
            pgf.set_active_page(page);
            cmd_report.set_visible(true);
            check_ok();
        };
        // These handlers set over_button_ themselves, as they also have to drive the help line.
        b.on_mouse_enter = [this, i] {
            over_button_ = true;
            help_text.set_caption(report_texts[i].description);
        };
        b.on_mouse_leave = [this] {
            over_button_ = false;
            help_text.set_caption("");
        };
    }
    pgf.on_mouse_move = [this] { help_text.set_caption(""); };
    help_and_close(cmd_help, cmd_close);
    for (forms::Button* b : {&cmd_help, &cmd_close}) quiet_over(*b);
    // The section number 0 carries no meaning here: run_section ignores its argument and goes by
    // the active page.
    section_selector(cmd_report, 0);
}

// Call this only for the six report pages: manufacturers (2) reads table entry 0, while the start
// page would index before the table. Control names such as "cbo_detail" and "txt_from" repeat from
// page to page, so the rest of the class reaches the controls through the stored pointers.
void sc_report_misc::build(Page page, forms::Page& p) {
    const frame::ReportButtonText& r = report_texts[page - manufacturers];
    p.add<forms::Label>("lbl_title", r.title);
    p.add<forms::Label>("lbl_description", r.description);
    switch (page) {
        case manufacturers: break;
        case sales_codes:
        case purchase_codes: {
            p.add<forms::Label>("lbl_detail", "Detail");
            forms::ComboBox& l = list(p, "cbo_detail", detail_entries);
            // Both pages offer the same entries, but each has its own pointer and flag, so a wrong
            // entry on one page does not block the other.
            if (page == sales_codes) {
                cbo_sales_detail = &l;
                // check_list returns nothing; the comma expression makes the handler answer true
                // whatever the verdict. A wrong entry is held back by the flag and the disabled
                // selector, not by the handler's result.
                l.on_valid = [this] { return check_list(*cbo_sales_detail, sales_detail_ok_, sales_detail_text), true; };
            } else {
                cbo_purchase_detail = &l;
                l.on_valid = [this] {
                    return check_list(*cbo_purchase_detail, purchase_detail_ok_, detail_text), true;
                };
            }
            break;
        }
        case commission: {
            p.add<forms::Label>("lbl_detail", "Detail");
            cbo_comm_detail = &list(p, "cbo_detail", {"Summary Only", "Detail each Sale"});
            p.add<forms::Label>("lbl_total", "Total");
            cbo_comm_total = &list(p, "cbo_total", {"Grand Total Only", "Daily", "Weekly", "Monthly", "Quarterly",
                                                    "Annually"});
            dates(p, comm_dates);
            p.add<forms::Label>("lbl_staff", "Staff");
            txt_staff = &p.add<forms::TextBox>("txt_staff", Value(std::string()));
            txt_staff->set_format("!");
            txt_staff->set_max_length(6);
            cmd_find_staff = &p.add<forms::Button>("cmd_find_staff", "...");
            lbl_staff = &p.add<forms::Label>("lbl_staff_name", "");
            quiet_over(*cmd_find_staff);
            // Entry 1, the summary, makes use of Total and entry 2 switches it off; text that is
            // no entry leaves Total as it was. The second check_ok is needed because check_list
            // made its own before Total changed. Example: with a wrong Total, choosing entry 2
            // first leaves the selector off, then Total is disabled, its verdict stops counting,
            // and the second call can turn the selector on.
            cbo_comm_detail->on_valid = [this] {
                check_list(*cbo_comm_detail, comm_detail_ok_, detail_text);
                const int n = chosen(*cbo_comm_detail);
                if (n == 1) cbo_comm_total->set_enabled(true);
                if (n == 2) cbo_comm_total->set_enabled(false);
                check_ok();
                return true;
            };
            cbo_comm_total->on_valid = [this] { return check_list(*cbo_comm_total, comm_total_ok_, total_text), true; };
            txt_staff->on_valid = [this] { return check_staff(), true; };
            // An empty answer keeps the present reference. A chosen code goes through check_staff,
            // which also sets the name and the id that the report uses.
            cmd_find_staff->on_click = [this] {
                const std::string code =
                    text::trim(text_of(app().call("find_employee", {Value(std::string()), Value("S")})));
                if (code.empty()) return;
                txt_staff->set_value(Value(code));
                check_staff();
                app().set_focus(*cbo_comm_detail);
            };
            break;
        }
        case special_prices:
            p.add<forms::Label>("lbl_width", "Report width:");
            opt_width = &p.add<forms::OptionGroup>("opt_width", std::vector<std::string>{"95 column", "132 column"});
            p.add<forms::Label>("lbl_note", "Note: the 132 column report will include date price last updated and "
                                            "date of next price review.");
            break;
        case adjustments:
            dates(p, adjust_dates);
            p.add<forms::Label>("lbl_reason", "Reason");
            cbo_reason = &p.add<forms::ComboBox>("cbo_reason");
            cbo_reason->set_editable(true);
            cbo_reason->on_valid = [this] { return check_list(*cbo_reason, reason_ok_, reason_text), true; };
            break;
    }
}

// The handlers keep a reference to d, so it must live as long as the controls do. The two callers
// pass members of the window; a local DatePair would leave the handlers with a dangling reference.
void sc_report_misc::dates(forms::Page& p, DatePair& d) {
    p.add<forms::Label>("lbl_from", "From");
    d.from = &p.add<forms::TextBox>("txt_from", Value(Date()));
    d.from_day = &p.add<forms::Label>("lbl_from_day");
    d.find_from = &p.add<forms::Button>("cmd_find_from", "...");
    p.add<forms::Label>("lbl_to", "To");
    d.to = &p.add<forms::TextBox>("txt_to", Value(Date()));
    d.to_day = &p.add<forms::Label>("lbl_to_day");
    d.find_to = &p.add<forms::Button>("cmd_find_to", "...");
    for (forms::TextBox* t : {d.from, d.to}) {
        t->set_input_mask("99/99/9999");
        t->on_valid = [this, &d] { return check_dates(d), true; };
    }
    for (forms::Button* b : {d.find_from, d.find_to}) quiet_over(*b);
    d.find_from->on_click = [this, &d] { pick_date(d, true); };
    d.find_to->on_click = [this, &d] { pick_date(d, false); };
}

// Relies on the constructor having built all the pages, since it uses their control pointers
// without testing them.
bool sc_report_misc::Init() {
    frame::Session& s = app();
    const auto& co = s.company();
    // The reasons: every "K" code, however many.
    reason_desc = {"ALL REASONS"};
    reason_code = {std::string(8, ' ')};
    // Text and code are added in pairs, so list entry n has its code at reason_code[n - 1]. Codes
    // are padded to 8 characters, the same width as the blank code that stands for all reasons.
    for (const frame::CodeRow& r : frame::code_rows(ctx(), "K")) {
        reason_desc.push_back(r.desc);
        reason_code.push_back(text::pad_right(r.code, 8));
    }
    // Clearing first keeps a repeated Init from listing the reasons twice.
    cbo_reason->clear_items();
    for (const std::string& t : reason_desc) cbo_reason->add_item(t);
    // This has to follow the filling of the Reason list, which has no entries before. Entry 1
    // exists in all five lists and agrees with flags that start as true.
    for (forms::ComboBox* l : {cbo_sales_detail, cbo_purchase_detail, cbo_comm_detail, cbo_comm_total, cbo_reason})
        l->set_list_index(1);
    // Value 1 is the first option, "95 column".
    opt_width->set_value(Value(int64_t{1}));
    // Both ranges start as the whole month before the program date: 15 March 2024 gives 1 to 29
    // February 2024.
    const Date month = frame::sub_month(s.program.date, 1);
    for (DatePair* d : {&comm_dates, &adjust_dates}) {
        d->from->set_value(Value(frame::start_month(month)));
        d->to->set_value(Value(frame::end_month(month)));
        // Called directly so that the day names appear beside the seeded dates.
        check_dates(*d);
    }
    frame::setup_display(*this);
    s.formpos(*this);
    set_caption(co.app_sc + "  -  Miscellaneous Reports");
    // Brings the name, the id and the flag into line with whatever the Staff box holds now.
    check_staff();
    help_text.set_caption("");
    pgf.set_active_page(1);
    cmd_report.Init();
    // The start page has no report to run, so the selector stays out of sight until a button is
    // clicked.
    cmd_report.set_visible(false);
    return true;
}

// A range counts as reversed only when both dates are filled and To is earlier; equal dates pass,
// as for a one-day report. Both boxes are coloured because either could be the wrong one. No flag
// is set, so page_ok takes no account of the dates.
void sc_report_misc::check_dates(DatePair& d) {
    const Date from = date_of(d.from), to = date_of(d.to);
    d.from_day->set_caption(day_name(from));
    d.to_day->set_caption(day_name(to));
    const bool reversed = !from.blank() && !to.blank() && to < from;
    for (forms::TextBox* t : {d.from, d.to}) t->set_back_colour(reversed ? frame::mandatory_colour : frame::normal_colour);
}

// The pair is recognised by its address, which works because callers pass the members themselves
// and not copies. Only the commission pair sends a second argument to the picker and leads on to
// the Staff box.
void sc_report_misc::pick_date(DatePair& d, bool from) {
    const bool comm = &d == &comm_dates;
    forms::TextBox* box = from ? d.from : d.to;
    std::vector<Value> args{box->value()};
    if (comm) args.emplace_back(from ? "Sales Commission From" : "Sales Commission To");
    const Value v = app().call("find_date", std::move(args));
    // Without a filled date, the box, its colours and the focus stay as they were.
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    box->set_value(v);
    check_dates(d);
    // For commission the focus goes from From to To, then to Staff. For adjustments it goes from
    // From to To and stays put after To.
    if (comm) app().set_focus(from ? static_cast<forms::Control&>(*d.to) : *txt_staff);
    else if (from) app().set_focus(*d.to);
}

// `ok` refers to the flag of the calling list, so the verdict outlasts the call and page_ok can
// read it later. The message is given only on failure, but check_ok runs either way: a corrected
// entry has to turn the selector back on.
void sc_report_misc::check_list(forms::ComboBox& l, bool& ok, const char* message) {
    ok = chosen(l) != 0;
    l.set_back_colour(ok ? frame::normal_colour : frame::mandatory_colour);
    if (!ok) tell(message, "Invalid selection");
    check_ok();
}

// Starts from the state for all staff: flag true, id empty, normal colour. An empty box therefore
// passes with no lookup, and an id found earlier cannot survive a change of reference.
void sc_report_misc::check_staff() {
    staff_ok_ = true;
    staff_id_.clear();
    txt_staff->set_back_colour(frame::normal_colour);
    const std::string ref = text::trim(text_of(txt_staff->value()));
    if (ref.empty()) {
        lbl_staff->set_caption("");
    } else {
        if (const auto rep = reports::staff_member(ctx(), ref)) {
            lbl_staff->set_caption(rep->name);
            staff_id_ = rep->id;
            // Someone who has left is still accepted, with the id kept and the flag true; the user
            // is only told the leaving date.
            if (!rep->left.blank())
                app().message_box(std::string(staff_left_text) + rep->left.dtoc(app().date_format()) + "     ",
                                  "Check input", forms::Icon::Question);
        } else {
            // Not on file: the report is not run for everybody instead.
            staff_ok_ = false;
            lbl_staff->set_caption("Not found?");
            txt_staff->set_back_colour(frame::mandatory_colour);
            tell(staff_not_found_text, "Invalid input");
        }
    }
    check_ok();
}

// Total counts only while it is enabled, so a wrong Total does not stop a commission report that
// details each sale. The start page falls to the default and can never run.
bool sc_report_misc::page_ok(int page) const {
    switch (page) {
        case sales_codes: return sales_detail_ok_;
        case purchase_codes: return purchase_detail_ok_;
        case commission: return comm_detail_ok_ && (comm_total_ok_ || !cbo_comm_total->enabled()) && staff_ok_;
        case adjustments: return reason_ok_;
        case manufacturers:
        case special_prices: return true;
        default: return false;
    }
}

// Reads the active page and the flags as they stand, so it must be called after any change to
// either.
void sc_report_misc::check_ok() { cmd_report.enable(page_ok(pgf.active_page())); }

void sc_report_misc::run_section(int) {
    // The page is read once, so the page that passes the check is also the one dispatched below.
    const int page = pgf.active_page();
    // The checks that keep Run Report off, made again: nothing runs on a list left
    // without an entry or a staff member not on file.
    if (!page_ok(page)) return;
    frame::Ctx c = ctx();
    lbl_processing.set_visible(true);
    running(cmd_report, cmd_close, [&] {
        switch (page) {
            case manufacturers: reports::sc_manufacturers(c); break;
            case sales_codes: reports::sc_sales_discount_codes(c, Value(int64_t{chosen(*cbo_sales_detail)})); break;
            case purchase_codes:
                reports::sc_purchase_discount_codes(c, Value(int64_t{chosen(*cbo_purchase_detail)}));
                break;
            // The arguments go by position: detail, total, from, to, staff. Total is sent even
            // while it is disabled. An empty staff_id_ becomes 8 blanks, which stands for all
            // staff.
            case commission:
                app().call("sc_sales_commission",
                           {Value(int64_t{chosen(*cbo_comm_detail)}), Value(int64_t{chosen(*cbo_comm_total)}),
                            Value(date_of(comm_dates.from)), Value(date_of(comm_dates.to)),
                            Value(text::pad_right(staff_id_, 8))});
                break;
            case special_prices: {
                // A value that is not numeric falls back to 1, the 95 column report.
                const Value w = opt_width->value();
                reports::sc_special_prices(c, w.kind() == Value::Kind::Integer || w.kind() == Value::Kind::Number
                                                  ? static_cast<int>(w.number().to_int64())
                                                  : 1);
                break;
            }
            case adjustments: {
                // List positions count from 1 and the vector from 0: entry 1, "ALL REASONS", takes
                // reason_code[0], the 8 blanks.
                const int n = chosen(*cbo_reason);
                reports::sc_adjustments_analysis(c, reason_code[static_cast<size_t>(n - 1)],
                                                 date_of(adjust_dates.from), date_of(adjust_dates.to));
                break;
            }
            default: break;
        }
    });
    lbl_processing.set_visible(false);
}

}  // namespace acc::stock
