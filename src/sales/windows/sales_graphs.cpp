// The customer and whole-ledger sales and payments graph windows.
#include "sales/windows/sales_graphs.h"

#include <algorithm>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/forms/runtime.h"
#include "platform/sys/text.h"
#include "sales/windows/graph_image.h"

namespace acc::ui::graphs {

namespace {

using Figures = sales_graph_window::Figures;
using Scope = sales_graph_window::Scope;

// Design: rows of texts above the graph, the graph, the line option and the buttons.
constexpr int row_height = 24, graph_left = 8, right_column = 480;
// (Two pixels to spare below the caption strip, for the window scaling's rounding.)
constexpr int graph_width = 800, graph_height = graphlarge::rest_height + 34 + 2;

// The rows of texts at the left above the graph: the account, the note, the measure.
int left_rows(Figures f, Scope s) { return (s == Scope::account ? 1 : 0) + 1 + (f == Figures::payments ? 1 : 0); }
// Takes at least two rows even where one is shown, because the read-out at the right ends at pixel
// 33 + 17 = 50. A ledger sales window has one row, so max(1, 2) gives 12 + 48 = 60; one row would
// give 36 and put the graph over the read-out. Account payments has three rows and gives 84, below
// the combo box that ends at 56 + 22 = 78.
int graph_top(Figures f, Scope s) { return 12 + row_height * std::max(left_rows(f, s), 2); }

// Purchases is tested first, so its caption does not depend on the scope. In the ledger scope Init
// later puts the ledger name in front of this text.
std::string caption_of(Figures f, Scope s) {
    if (f == Figures::purchases) return "Supplier Purchase Analysis";
    if (s == Scope::account) return f == Figures::sales ? "Customer Sales/Profit Analysis" : "Customer Payment Analysis";
    return f == Figures::sales ? "Sales/Profit Analysis" : "Payment Analysis";
}

// Gives the form name that graph_right_click opens. The choice follows the same order as
// caption_of, and the parameters passed there must match the window named here.
std::string list_window(Figures f, Scope s) {
    if (f == Figures::purchases) return "pl_graph_account_purchases_list";
    if (s == Scope::account) return f == Figures::sales ? "sl_graph_account_sales_list" : "sl_graph_account_payments_list";
    return f == Figures::sales ? "sl_graph_all_sales_list" : "sl_graph_all_payments_list";
}

// Payments leaves the switch and takes the final return, so the function has a value on every path
// while the switch still names each enumerator.
const char* note_of(Figures f) {
    switch (f) {
        case Figures::sales: return "Right click on graph for list of sales transactions for that month";
        case Figures::purchases: return "Right click on graph for list of purchase transactions for that month";
        case Figures::payments: break;
    }
    return "Right click on graph bar for list of sales invoices for that month";
}

// Captions the first series only. The second caption is fixed as "Profit:" because it is shown for
// sales alone.
const char* first_caption(Figures f) {
    switch (f) {
        case Figures::sales: return "Sales:";
        case Figures::purchases: return "Purchases:";
        case Figures::payments: break;
    }
    return "Payment Days:";
}

// Sets the caption of a control, places it and returns it.
template <class T>
T& placed(T& c, int left, int top, int width, int height) {
    c.move(left, top, width, height);
    return c;
}

}  // namespace

// The element number is passed on unchanged; the window itself checks it against graph_months
// before using it as an index.
void host_graph::graph_display_data(int element) { host_.graph_display_data(element); }
void host_graph::graph_display_off() { host_.graph_display_off(); }
void host_graph::graph_right_click(int element) { host_.graph_right_click(element); }

// Every variant creates the same controls and hides those it does not use, so the other methods
// can use any of the references without asking which window they are in. The initialisers follow
// the order of the members in the class, which is the order C++ runs them in whatever is written
// here.
sales_graph_window::sales_graph_window(std::string name, Figures figures, Scope scope)
    : Window(std::move(name)),
      figures_(figures),
      scope_(scope),
      lbl_acno_caption_(add<forms::Label>("lbl_acno_caption", "A/c:")),
      lbl_acno_(add<forms::Label>("lbl_acno")),
      lbl_name_caption_(add<forms::Label>("lbl_name_caption", "Name:")),
      lbl_name_(add<forms::Label>("lbl_name")),
      lbl_note_(add<forms::Label>("lbl_note", note_of(figures))),
      lbl_based_on_(add<forms::Label>("lbl_based_on", "Graph is based on")),
      cbo_based_on_(add<forms::ComboBox>("cbo_based_on")),
      scroll_left_(add<scroll_left>("scroll_left")),
      lbl_prev_(add<forms::Label>("lbl_prev", "Prev 12 Months")),
      lbl_next_(add<forms::Label>("lbl_next", "Next 12 Months")),
      scroll_right_(add<scroll_right>("scroll_right")),
      lbl_first_caption_(add<forms::Label>("lbl_first_caption", first_caption(figures))),
      lbl_first_value_(add<forms::Label>("lbl_first_value")),
      lbl_second_caption_(add<forms::Label>("lbl_second_caption", "Profit:")),
      lbl_second_value_(add<forms::Label>("lbl_second_value")),
      graph_(add<host_graph>("graph", *this)),
      opt_line_(add<forms::OptionGroup>("opt_line", std::vector<std::string>{"Standard Line", "Bold Line"})),
      cmd_line_graph_(add<forms::Button>("cmd_line_graph", " Line Graph")),
      cmd_bar_graph_(add<forms::Button>("cmd_bar_graph", " Bar Graph")),
      cmd_save_image_(add<forms::Button>("cmd_save_image", "Save Image")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    const bool purchases = figures == Figures::purchases;
    // The account table is declared only where Init looks up an account. transactions() can be
    // called here because figures_ is set before the constructor body runs.
    if (scope_ == Scope::account) uses_tables({purchases ? "pl_ac" : "sl_ac"});
    uses_tables({transactions()});
    set_caption(caption_of(figures, scope));
    set_min_width(figures == Figures::payments ? 771 : 775);
    set_min_height(300);
    set_max_width(2000);
    set_max_height(1000);

    // The texts at the left above the graph, one row each; those a window does not show
    // are hidden in their places.
    int y = 8;
    const bool account = scope == Scope::account;
    // Hidden account labels are still placed, but y moves down only when they are shown. The note
    // therefore stands at 32 in an account window and at 8 in a ledger window.
    for (forms::Label* l : {&lbl_acno_caption_, &lbl_acno_, &lbl_name_caption_, &lbl_name_}) l->set_visible(account);
    placed(lbl_acno_caption_, 8, y, 30, 17);
    placed(lbl_acno_, 40, y, 80, 17);
    placed(lbl_name_caption_, 128, y, 40, 17);
    placed(lbl_name_, 170, y, 300, 17);
    if (account) y += row_height;
    placed(lbl_note_, 8, y, 450, 17);
    y += row_height;
    const bool payments = figures == Figures::payments;
    lbl_based_on_.set_visible(payments);
    cbo_based_on_.set_visible(payments);
    placed(lbl_based_on_, 8, y + 3, 110, 17);
    placed(cbo_based_on_, 120, y, 180, 22);
    // The order of the items matters: measure() goes by the list position and not by the stored
    // value. The second item must stay days overdue.
    if (payments) {
        cbo_based_on_.add_item("Average age of debt", Value(static_cast<int>(PaymentMeasure::age_of_debt)));
        cbo_based_on_.add_item("Average days overdue", Value(static_cast<int>(PaymentMeasure::days_overdue)));
        cbo_based_on_.on_interactive_change = [this] {
            lbl_first_caption_.set_caption(measure() == PaymentMeasure::age_of_debt ? "Payment Days" : "Days Overdue");
            load_data();
        };
    }

    // The arrows and, under them, the read-out.
    placed(scroll_left_, right_column, 4, 26, 24);
    placed(lbl_prev_, right_column + 30, 8, 100, 17);
    placed(lbl_next_, right_column + 196, 8, 100, 17);
    placed(scroll_right_, right_column + 300, 4, 26, 24);
    // An arrow and its label act as one button. The casts give the list a single element type,
    // which the loop needs as the controls are of different classes.
    for (forms::Control* c : {static_cast<forms::Control*>(&scroll_left_), static_cast<forms::Control*>(&lbl_prev_)})
        c->on_click = [this] { step(-12); };
    for (forms::Control* c : {static_cast<forms::Control*>(&scroll_right_), static_cast<forms::Control*>(&lbl_next_)})
        c->on_click = [this] { step(12); };
    lbl_prev_.on_mouse_enter = [this] { scroll_left_.MouseEnter(); };
    lbl_next_.on_mouse_enter = [this] { scroll_right_.MouseEnter(); };
    // Entering one of these controls runs the same colour reset as moving over the window, so an
    // arrow does not stay highlighted once the pointer has gone on to them.
    for (forms::Control* c : {static_cast<forms::Control*>(&lbl_acno_caption_), static_cast<forms::Control*>(&lbl_acno_),
                              static_cast<forms::Control*>(&lbl_name_caption_), static_cast<forms::Control*>(&lbl_name_),
                              static_cast<forms::Control*>(&cmd_close_)})
        c->on_mouse_enter = [this] { MouseMove(); };

    // The width follows the length of the caption. For sales the value runs from 480 + 50 + 2 =
    // 532 to 642, clear of the profit caption at 650. For payments it runs from 577 to 687 and
    // would cross that caption, which is harmless only because the profit labels stay hidden
    // there.
    const int first_width = payments ? 95 : purchases ? 70 : 50;
    placed(lbl_first_caption_, right_column, 33, first_width, 17);
    placed(lbl_first_value_, right_column + first_width + 2, 33, 110, 17);
    placed(lbl_second_caption_, right_column + 170, 33, 45, 17);
    placed(lbl_second_value_, right_column + 217, 33, 110, 17);
    // The read-out starts hidden; graph_display_data shows it and graph_display_off hides it
    // again.
    for (forms::Label* l : {&lbl_first_caption_, &lbl_first_value_, &lbl_second_caption_, &lbl_second_value_})
        l->set_visible(false);

    const int top = graph_top(figures, scope);
    graph_.move(graph_left, top, graph_width, graph_height);

    // The line option and the buttons at the foot.
    const int foot = top + graph_height + 6;
    placed(opt_line_, 8, foot, 150, 52);
    // Option 1 is the standard line and 2 the bold one, as bold() tests. The value is set before
    // the handler is attached, so it cannot start a load while the window is still being built and
    // has no month to start from.
    opt_line_.set_value(Value(1));
    opt_line_.on_interactive_change = [this] { load_data(); };
    int x = 170;
    // Places the buttons from left to right, x holding the next free position: 170, then 170 + 104
    // + 6 = 280, 390, 500 and 596. The order of the calls below is the order on screen.
    auto button = [&](forms::Button& b, const char* picture, int width) {
        placed(b, x, foot + 14, width, 28);
        b.set_picture(picture);
        x += width + 6;
    };
    button(cmd_line_graph_, "graphics\\graph2.png", 104);
    button(cmd_bar_graph_, "graphics\\graph.ico", 104);
    button(cmd_save_image_, "graphics\\save1.ico", 104);
    button(cmd_close_, "graphics\\exit 2.ico", 90);
    button(cmd_help_, "graphics\\help.ico", 90);
    // The type is stored before the reload because load_data passes graph_type to the drawing. It
    // then stays in force for later steps and changes of measure.
    cmd_line_graph_.on_click = [this] {
        graph_type = "L";
        load_data();
    };
    cmd_bar_graph_.on_click = [this] {
        graph_type = "B";
        load_data();
    };
    cmd_save_image_.on_click = [this] { save_image(); };
    cmd_close_.set_cancel(true);  // Esc closes the window
    cmd_close_.on_click = [this] { Release(); };
    cmd_help_.on_click = [this] { runtime().open("app_help"); };

    set_width(graph_left + graph_width + 8);
    set_height(foot + 52 + 8);
}

bool sales_graph_window::Load() {
    frame::setup(*this);
    return true;
}

// Finds the account, sets the opening view and draws it. The graph type, the measure and the first
// month must all be set before load_data, which reads them. A failed lookup does not make Init
// return false: it sets exit, the load is skipped, and Activate then releases the window.
bool sales_graph_window::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    if (scope_ == Scope::ledger) {
        set_caption(app().company().app_sl + "  -  " + caption());
    } else {
        // A parameter that is not text is taken as an empty code, so text() is called only on a
        // text value.
        acode_ = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
        const bool purchases = figures_ == Figures::purchases;
        db::Cursor& ac = session().get(purchases ? "pl_ac" : "sl_ac");
        // The order is set before the seek so that the code is looked up by code and not by
        // whatever order the cursor had before.
        ac.set_order(purchases ? data::pl_ac::by_code : data::sl_ac::by_code);
        if (ac.seek_exact(acode_)) {
            // The code is taken back from the row found, so the later reads and the list windows
            // use the code as the table holds it.
            acode_ = ac.text("ac_acode");
            lbl_acno_.set_caption(ac.text("ac_accno"));
            lbl_name_.set_caption(ac.text("ac_name"));
        } else if (purchases) {
            app().message_box("Supplier account not found?     ", "Lookup failure", forms::Icon::Stop);
            exit = true;
        } else if (figures_ == Figures::sales) {
            app().message_box("Customer account not found?     ", "Lookup failure", forms::Icon::Stop);
            exit = true;
        } else {
            app().message_box("Customer account not found?    ", "Lookup failed", forms::Icon::Stop);
            exit = true;
        }
    }
    graph_.show_cursor_line = true;
    graph_type = "B";
    // Position 1 is the age of debt; positions count from 1. measure() also gives age of debt for
    // any position other than 2, so a list with nothing chosen would read the same way.
    if (figures_ == Figures::payments) cbo_based_on_.set_list_index(1);
    date = first_graph_month(app().now().date());
    if (!exit) load_data();
    return true;
}

void sales_graph_window::Activate() {
    if (exit) Release();
}

void sales_graph_window::Unload() {
    frame::update_form_data(*this);
}

void sales_graph_window::MouseMove() {
    scroll_left_.resetcolor();
    scroll_right_.resetcolor();
}

// Only the width follows the window. It never goes below the minimum width less both margins: for
// payments 771 - 16 = 755.
void sales_graph_window::Resize() { graph_.set_width(std::max(width(), min_width()) - 2 * graph_left); }

// Sales and payments are both worked out from the customer headers; only purchases reads the
// supplier ones.
const char* sales_graph_window::transactions() const { return figures_ == Figures::purchases ? "pl_th" : "sl_th"; }

bool sales_graph_window::bold() const { return opt_line_.value() == Value(2); }

PaymentMeasure sales_graph_window::measure() const {
    return cbo_based_on_.list_index() == 2 ? PaymentMeasure::days_overdue : PaymentMeasure::age_of_debt;
}

// Moves the first month and reloads. The sign picks the routine, which gets a positive count:
// step(-12) calls sub_month(date, 12).
void sales_graph_window::step(int months) {
    date = months < 0 ? frame::sub_month(date, -months) : frame::add_month(date, months);
    load_data();
}

// Every change of view ends here. The labels and figures go into the graph arrays of the
// application, which other graphs share, so what this drawing relies on is filled in again on each
// call. The months read are also kept in the members, from which graph_display_data answers the
// pointer without going back to the database.
void sales_graph_window::load_data() {
    frame::GraphArrays& a = app().graph;
    // The graph arrays count months from 1 and the figures read count from 0. Month 1 is date
    // itself, as add_month gets 0 for it.
    for (int i = 1; i <= graph_months; ++i) {
        const auto caption = month_caption(frame::add_month(date, i - 1));
        a.graph_label(i, 1) = Value(caption[0]);
        a.graph_label(i, 2) = Value(caption[1]);
    }
    db::Cursor& th = session().get(transactions());
    // No account means the whole ledger. The view points into acode_, which must not change while
    // the read is running. Purchases dereferences the account without a test, so a purchases
    // window has to be made with Scope::account.
    const std::optional<std::string_view> account =
        scope_ == Scope::account ? std::optional<std::string_view>(acode_) : std::nullopt;
    int series = 1;
    if (figures_ == Figures::purchases) {
        purchases_ = read_purchase_months(th, date, *account);
        for (int i = 1; i <= graph_months; ++i) a.graph_data(i, 1) = Value(purchases_[i - 1]);
    } else if (figures_ == Figures::sales) {
        sales_ = read_sales_months(th, date, account);
        for (int i = 1; i <= graph_months; ++i) {
            a.graph_data(i, 1) = Value(sales_.sales[i - 1]);
            a.graph_data(i, 2) = Value(sales_.profit[i - 1]);
        }
        // graph_open counts series from 0 while graph_data counts them from 1: entry 1 takes the
        // first month's profit, and entry 0 is set below from series 1 for every kind of window.
        a.graph_open[1] = a.graph_data(1, 2);
        series = 2;
    } else {
        payments_ = read_payment_months(th, date, account, measure());
        for (int i = 1; i <= graph_months; ++i) a.graph_data(i, 1) = Value(Decimal(payments_.days[i - 1]));
    }
    a.graph_open[0] = a.graph_data(1, 1);
    // Bold lines only for this drawing: every other graph draws standard lines.
    struct Widths {
        frame::GraphArrays& a;
        void set(int w) { a.graph_line(1, 1) = a.graph_line(2, 1) = Value(w); }
        // The reset stands in a destructor so that it runs after drawgraph on leaving the
        // function, and also if drawgraph throws. Without it the width 2 would stay in the shared
        // arrays.
        ~Widths() { set(1); }
    } widths{a};
    if (bold()) widths.set(2);
    graph_.drawgraph(a, graph_type, graph_months, series);
}

// Shows the figures load_data last kept for the month. A number outside 1 to graph_months is
// ignored and leaves the read-out as it was; month 1 reads index 0. The formatted text is trimmed
// at the left so that the figure starts right after its caption.
void sales_graph_window::graph_display_data(int month) {
    if (month < 1 || month > graph_months) return;
    if (figures_ == Figures::purchases) {
        lbl_first_value_.set_caption(
            text::ltrim(frame::report_format(app(), Value(purchases_[month - 1]), "999,999,999,999.99")));
    } else if (figures_ == Figures::sales) {
        constexpr const char* mask = "999,999,999,999.99";
        lbl_first_value_.set_caption(text::ltrim(frame::report_format(app(), Value(sales_.sales[month - 1]), mask)));
        lbl_second_value_.set_caption(text::ltrim(frame::report_format(app(), Value(sales_.profit[month - 1]), mask)));
        // Only sales has a second series, so the profit pair is shown here and stays hidden in the
        // other windows.
        lbl_second_caption_.set_visible(true);
        lbl_second_value_.set_visible(true);
    } else {
        lbl_first_value_.set_caption(
            text::ltrim(frame::report_format(app(), Value(Decimal(payments_.days[month - 1])), "999,999")));
    }
    lbl_first_caption_.set_visible(true);
    lbl_first_value_.set_visible(true);
}

void sales_graph_window::graph_display_off() {
    for (forms::Label* l : {&lbl_first_caption_, &lbl_first_value_, &lbl_second_caption_, &lbl_second_value_})
        l->set_visible(false);
}

// Opens the list for the month clicked, whose first day is counted from date: with date at 1
// January, month 3 gives 1 March. An element outside the range opens nothing.
void sales_graph_window::graph_right_click(int month) {
    if (month < 1 || month > graph_months) return;
    const Value first(frame::add_month(date, month - 1));
    // The parameters go by position: code, month and a 1 for purchases; code and month for a
    // customer; the month alone for the ledger, which has no code to send.
    if (figures_ == Figures::purchases)  // the list of net documents
        runtime().open(list_window(figures_, scope_), {Value(acode_), first, Value(Decimal(1))});
    else if (scope_ == Scope::account)
        runtime().open(list_window(figures_, scope_), {Value(acode_), first});
    else
        runtime().open(list_window(figures_, scope_), {first});
}

void sales_graph_window::save_image() {
    // An empty path means the prompt was cancelled. The && below then skips both the write and the
    // failure message.
    const std::string path = app_get_file_name(runtime(), "", "Enter the location and file name for the graph image");
    app().message_box(path);
    // A picture that could not be written is said so, rather than passed over in silence.
    if (!path.empty() && !object_to_file(*this, graph_, path))
        app().message_box("The graph image could not be written to " + path + "  ", "Save Image",
                          forms::Icon::Exclamation);
}

std::string app_get_file_name(forms::Runtime& rt, const std::string& default_name, const std::string& prompt) {
    return rt.ui().put_file("PNG images (*.png)", "", default_name, prompt);
}

}  // namespace acc::ui::graphs
