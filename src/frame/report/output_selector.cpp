// The report and document output selectors and the device chooser.
#include "frame/report/output_selector.h"

#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"

namespace acc::ui {

namespace {

// The on and off pairs are applied by enable(), the hover and left colours by the mouse handlers.
// The report box therefore starts at 250 and rests at 255 once the pointer has left it, while the
// document box uses 250 for both.
constexpr forms::Colour name_on = forms::rgb(0, 0, 0), name_off = forms::rgb(100, 100, 100);
constexpr forms::Colour box_on = forms::rgb(250, 250, 250), box_off = forms::rgb(240, 240, 240);
constexpr forms::Colour report_box_hover = forms::rgb(213, 233, 253), report_box_left = forms::rgb(255, 255, 255);
constexpr forms::Colour document_box_hover = forms::rgb(235, 252, 254), document_box_left = forms::rgb(250, 250, 250);
constexpr const char* printer_picture = "graphics\\print-20.bmp";

// The device chooser's answer: the index chosen, 0 when cancelled.
int chooser(frame::Session& s, int count, int current) {
    // The two arguments arrive in the chooser window as param(1) and param(2), so their order
    // matters.
    Value v = s.call("app_print_select_report", {Value(count), Value(current)});
    if (v.kind() != Value::Kind::Integer && v.kind() != Value::Kind::Number) return 0;
    long long n = v.number().trunc().to_int64();
    // Callers use the result as a list index without checking it again. With a count of 13, an
    // answer of 13 passes and 14 becomes 0, the same as a cancel.
    return n >= 1 && n <= count ? static_cast<int>(n) : 0;
}

}  // namespace

// ---- reportoutput

reportoutput::reportoutput(std::string name)
    : forms::Container(std::move(name)),
      Combo1_(add<forms::ComboBox>("Combo1")),
      Shape3_(add<forms::Shape>("Shape3")),
      cmd_report_(add<forms::Button>("cmd_report", "           Run Report           ")),
      Shape1_(add<forms::Shape>("Shape1")),
      Label2_(add<forms::Label>("Label2")),
      Image1_(add<forms::Image>("Image1", printer_picture)) {
    set_tag("dnc");
    // The hidden combo box holds the selector's choice: Init() fills it, choose() moves its index,
    // and run() and load_image() read it.
    Combo1_.set_visible(false);
    // Blank rows give index 1 something to point at until Init() replaces them with the real list.
    for (int i = 0; i < 8; ++i) Combo1_.add_item({});
    Combo1_.set_list_index(1);
    Combo1_.on_valid = [this] {
        if (Combo1_.list_index() < 1) {
            app().message_box(invalid_output_text, invalid_output_title, forms::Icon::Exclamation);
            return false;
        }
        app().report.output = Combo1_.list_index();
        return true;
    };
    cmd_report_.set_picture("graphics\\refresh1-24.bmp");
    cmd_report_.on_click = [this] { run(); };
    // Box, name and picture act as one target: whichever of them the pointer enters, it is the box
    // that changes colour, and a click on any of the three opens the chooser.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Shape1_, &Label2_, &Image1_}) {
        c->set_tool_tip(output_tool_tip);
        c->on_click = [this] { choose(); };
        c->on_mouse_enter = [this] {
            // The test keeps the grey set by enable(false) from being painted over while the
            // pointer passes.
            if (enabled()) box().set_back_colour(report_box_hover);
        };
        c->on_mouse_leave = [this] {
            if (enabled()) box().set_back_colour(report_box_left);
        };
    }
    // This has to follow the loop above, which gave the picture the same tip as the box and the
    // name.
    Image1_.set_tool_tip({});  // the picture carries the hand pointer only
    // Movement over a child control is passed on to the selector's own MouseMove(). The button is
    // included here, though it takes no part in the hover colours.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cmd_report_, &Shape1_, &Label2_, &Image1_})
        c->on_mouse_move = [this] { MouseMove(); };
    Label2_.set_fore_colour(name_on);
    Shape1_.set_back_colour(box_on);
    // Inside the control's 300 x 70: the button above, the chosen device below it.
    Shape3_.move(0, 0, 300, 70);
    cmd_report_.move(0, 0, 300, 30);
    Shape1_.move(0, 34, 300, 36);
    Image1_.move(6, 38, 28, 28);
    Label2_.move(40, 43, 254, 20);
}

// The session is found through the form, so the selector must already stand on one. The
// constructor calls this inside event handlers only, not while it is building the controls.
frame::Session& reportoutput::app() const { return frame::Session::of(*form()); }

forms::ComboBox& reportoutput::combo() const { return Combo1_; }
forms::Button& reportoutput::button() const { return cmd_report_; }
forms::Shape& reportoutput::box() const { return Shape1_; }
forms::Label& reportoutput::name_label() const { return Label2_; }
forms::Image& reportoutput::image() const { return Image1_; }

// The combo box is left alone, so the choice survives switching off and on. The button's state
// matters beyond its looks, because choose() tests it before opening the chooser.
bool reportoutput::enable(std::optional<bool> on) {
    if (!on) return enabled();
    set_enabled(*on);
    button().set_enabled(*on);
    image().set_enabled(*on);
    name_label().set_fore_colour(*on ? name_on : name_off);
    box().set_back_colour(*on ? box_on : box_off);
    return *on;
}

// The chosen index is turned into a device code, and the code is looked up in the standard lists.
// In the built-in list, index 3 is View (PDF), found at i = 2. A code that is not there, such as
// that of an installed printer, keeps the plain printer picture.
void reportoutput::load_image() {
    frame::Session& s = app();
    const std::string code = frame::report_device_code(s, combo().list_index());
    std::string picture = printer_picture;
    for (int i = 0; i < s.report.std_top && i < static_cast<int>(s.report.std_dev.size()); ++i)
        if (s.report.std_dev[static_cast<size_t>(i)] == code) {
            picture = s.report.std_image[static_cast<size_t>(i)];
            break;
        }
    image().set_picture(picture);
}

void reportoutput::Init() {
    frame::Session& s = app();
    if (s.report.output < 1) s.report.output = 1;
    // This call rebuilds the type, code and picture lists that the rest of the method reads, so it
    // must come first.
    const int count = frame::app_get_report_types(s);
    auto& c = combo();
    c.clear_items();
    for (const auto& t : s.report.types) c.add_item(t);
    // An output number left from a longer list selects nothing: with output 12 and 10 types the
    // index becomes 0, the name is blank, and run() asks for a choice.
    c.set_list_index(s.report.output <= count ? s.report.output : 0);
    name_label().set_caption(frame::report_type_name(s, s.report.output));
    load_image();
}

// Only the selector changes here; s.report.output keeps its value until run() or the combo box's
// validation copies the index. A cancelled chooser leaves name, index and picture as they were.
void reportoutput::choose() {
    if (!button().enabled()) return;
    frame::Session& s = app();
    auto& c = combo();
    const int n = chooser(s, static_cast<int>(c.items().size()), c.list_index());
    box().set_back_colour(report_box_left);
    if (n > 0) {
        name_label().set_caption(frame::report_type_name(s, n));
        c.set_list_index(n);
        // load_image() reads the combo box's index, so it must come after the index has been set.
        load_image();
        try {
            s.set_focus(button());
        } catch (const forms::UserActionError&) {
            // The window is behind another one: the focus stays where it is.
        }
    }
}

void reportoutput::run() {
    frame::Session& s = app();
    // The busy test comes before s.report.output is written, so a click during a run cannot change
    // that run's device.
    if (s.report.running) {
        s.message_box(frame::report_busy_text, frame::report_busy_title, forms::Icon::Stop);
        return;
    }
    if (combo().list_index() < 1) {
        s.message_box(invalid_output_text, invalid_output_title, forms::Icon::Exclamation);
        return;
    }
    s.report.output = combo().list_index();
    // The output is set first because the host's report goes to the device it names. On a form
    // that is not a ReportHost the click ends here without a report.
    if (auto* host = dynamic_cast<ReportHost*>(form())) host->run_report();
}

// ---- documentoutput

documentoutput::documentoutput(std::string name)
    : forms::Container(std::move(name)),
      Shape1_(add<forms::Shape>("Shape1")),
      Label1_(add<forms::Label>("Label1")) {
    Label1_.set_tool_tip(output_tool_tip);
    // Both child controls hand their events to the selector's own methods, so the name and the box
    // behave as one surface.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Shape1_, &Label1_}) {
        c->on_click = [this] { Click(); };
        c->on_mouse_move = [this] { MouseMove(); };
        c->on_mouse_enter = [this] { MouseEnter(); };
        c->on_mouse_leave = [this] { MouseLeave(); };
    }
    Label1_.set_fore_colour(name_on);
    Shape1_.set_back_colour(box_on);
}

frame::Session& documentoutput::app() const { return frame::Session::of(*form()); }

forms::Shape& documentoutput::box() const { return Shape1_; }
forms::Label& documentoutput::name_label() const { return Label1_; }

bool documentoutput::enable(std::optional<bool> on) {
    if (!on) return enabled();
    set_enabled(*on);
    name_label().set_fore_colour(*on ? name_on : name_off);
    box().set_back_colour(*on ? box_on : box_off);
    return *on;
}

void documentoutput::Init() {
    frame::Session& s = app();
    report_type_top = frame::app_get_report_types(s);
    if (s.company().report_document_output_device.empty()) {
        if (s.report.output < 1) s.report.output = 1;
        report_type_current = s.report.output;
    } else {
        // The company's device code is compared exactly with each code in the list, and the first
        // match wins. If none matches, the first device is taken. On this path s.report.output is
        // neither read nor changed.
        int n = 1;
        for (int i = 1; i <= report_type_top; ++i)
            if (frame::report_device_code(s, i) == s.company().report_document_output_device) {
                n = i;
                break;
            }
        report_type_current = n;
    }
    name_label().set_caption(frame::report_type_name(s, report_type_current));
}

void documentoutput::Click() {
    if (!enabled()) return;
    frame::Session& s = app();
    // The choice is kept in report_type_current alone. Init() must have run before, since it sets
    // the count that limits the chooser's answer.
    const int n = chooser(s, report_type_top, report_type_current);
    box().set_back_colour(document_box_left);
    if (n > 0) {
        name_label().set_caption(frame::report_type_name(s, n));
        report_type_current = n;
    }
}

void documentoutput::MouseEnter() {
    if (enabled()) box().set_back_colour(document_box_hover);
}

void documentoutput::MouseLeave() {
    if (enabled()) box().set_back_colour(document_box_left);
}

}  // namespace acc::ui

namespace acc::frame {

app_print_select_report::app_print_select_report()
    : Window("app_print_select_report"),
      List1_(add<forms::ListBox>("List1")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Select output");
    set_modal(true);
    set_width(260);
    set_height(300);
    // Starting from 0 means that closing the window without a choice reads as a cancel to the
    // caller.
    return_value = Value(0);
    List1_.move(8, 8, 244, 240);
    List1_.on_dbl_click = [this] { choose(List1_.list_index()); };
    cmd_ok_.move(90, 260, 76, 26);
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { choose(List1_.list_index()); };
    cmd_cancel_.move(176, 260, 76, 26);
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] {
        return_value = Value(0);
        Release();
    };
}

bool app_print_select_report::Load() {
    setup(*this);
    return true;
}

bool app_print_select_report::Init() {
    setup_display(*this);
    app().position_form(*this);
    Session& s = app();
    auto as_int = [](const Value& v) {
        return v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number
                   ? static_cast<int>(v.number().trunc().to_int64())
                   : 0;
    };
    // The requested count is capped by the types the session holds, and a negative one is raised
    // to 0 below, so the copy stays inside the list. Asked for 20 with 13 types it shows 13 rows;
    // asked for -3 it shows none.
    const int count = std::min(as_int(param(1)), static_cast<int>(s.report.types.size()));
    std::vector<std::string> rows(s.report.types.begin(), s.report.types.begin() + std::max(count, 0));
    auto& list = List1_;
    list.set_rows(std::move(rows));
    const int current = as_int(param(2));
    // List indexes start at 1. A current index outside the rows is skipped; a valid one is
    // selected and also scrolled to the top.
    if (current >= 1 && current <= list.row_count()) {
        list.set_list_index(current);
        list.set_top_index(current);
    }
    return true;
}

void app_print_select_report::Unload() { update_form_data(*this); }

void app_print_select_report::choose(int n) {
    // With no row selected, OK and double click do nothing and the window stays open.
    if (n < 1) return;
    return_value = Value(n);
    Release();
}

void register_output_windows(forms::Registry& r) {
    // The name must stay equal to the one chooser() passes to s.call().
    r.register_form_class<app_print_select_report>("app_print_select_report");
}

}  // namespace acc::frame
