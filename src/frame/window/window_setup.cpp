// Window set-up: data-session options, the forced log-out check, display set-up with
// look, scale, remembered size and resize limits, what is recorded on closing, and the
// lists' focus and font.
#include "frame/window/window_setup.h"

#include "frame/session.h"
#include "frame/startup/exit.h"
#include "frame/window/form_data.h"
#include "frame/window/scaling.h"
#include "frame/window/themes.h"
#include "platform/db/session.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Another user (or the administrator) logged this session out: the run ends.
void check_forced_logout(Session& s, forms::Form& form) {
    if (s.user.sys_ul_recno <= 0) return;
    Ctx c{s, form.session(), form.name()};
    std::string opened = check_open(c, "log_ul");
    db::Cursor* ul = form.session().find("log_ul");
    bool out = ul && s.user.sys_ul_recno <= ul->reccount() && ul->go(s.user.sys_ul_recno) &&
               !ul->date("ul_odate").blank();
    check_close(c, opened);
    if (!out) return;
    s.message_box("You have been logged out.  Velmorant Accounts system will now close down.  ", "System halted",
                  forms::Icon::Exclamation);
    if (s.registry().has("app_close_down"))
        s.open("app_close_down");
    else
        app_close(s);
}

}  // namespace

bool setup(forms::Form& form, const std::string&, const std::string&) {
    Session& s = Session::of(form);
    // The data session's fixed options (deleted records hidden, near seek, one record
    // lock per table, no lock retries) are the database layer's; shared opening and the
    // regional formats are set here.
    form.session().exclusive = false;
    s.apply_regional();
    if (s.program.date_use_todays_date) s.program.date = s.now().date();
    if (s.app_modal > 0) {
        // Opened from a code picker, or while one is open: modal, closed only by its buttons.
        if (forms::Form* first = s.front()) {
            first->set_modal(true);
            first->set_close_box(false);
        }
    }
    check_forced_logout(s, form);
    trace_form_open(form);
    return true;
}

void setup_display(forms::Form& form) {
    Session& s = Session::of(form);
    const auto& stack = s.stack();
    size_t pos = stack.size();
    for (size_t i = 0; i < stack.size(); ++i)
        if (text::lower(stack[i]->name()) == text::lower(form.name())) {
            pos = i + 1;
            break;
        }
    if (pos < stack.size() && stack[pos]->modal()) form.set_close_box(false);

    form.set_themes(s.display.form_themes);
    form.set_back_colour(s.display.form_backcolor < 0 ? std::nullopt
                                                  : std::optional<forms::Colour>(forms::Colour(s.display.form_backcolor)));
    if (s.user.form_data) setup_form_data(form);
    if (s.display.use_background_images) setup_form_images(form);
    if (s.display.size_inc != 1.0) setup_form_size(form);

    if (form.max_height() == -1) form.set_max_height(form.height());
    if (form.max_width() == -1) form.set_max_width(form.width());
    if (form.min_height() == -1) form.set_min_height(form.height());
    if (form.min_width() == -1) form.set_min_width(form.width());
    if (s.user.form_data) restore_form_size(form);
}

void update_form_data(forms::Form& form) {
    Session& s = Session::of(form);
    s.app_last_form_closed = form.name();
    if (s.user.form_data) record_form_size(form);
    if (s.user.trace) trace_form_close(form);
    if (s.display.looks) s.display.looks->forget(form);
}

void list_mouse_enter(forms::Form& form, forms::ListBox& list) {
    Session& s = Session::of(form);
    forms::Form* active = s.front();
    if (!list.effectively_enabled() || !active || text::lower(active->name()) != text::lower(form.name())) return;
    try {
        s.set_focus(list);
    } catch (const forms::UserActionError&) {
        // Not reachable by the user just now (hidden, or behind a modal window).
    }
}

void use_list_font(const Session& s, std::initializer_list<forms::Control*> controls) {
    for (forms::Control* c : controls) {
        c->set_font_name(s.display.listfontname);
        c->set_font_size(s.display.listfontsize);
    }
}

}  // namespace acc::frame
