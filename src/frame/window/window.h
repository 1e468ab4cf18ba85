// The base class of the system's own windows: a form that knows its user session.
//
//   class sl_customer_notes : public frame::Window {
//   public:
//       sl_customer_notes() : Window("sl_customer_notes") { ... add controls ... }
//       bool Load() override { setup(*this); return open_data(ctx(), "sl_ac") == 0; }
//       bool Init() override { setup_display(*this); app().formpos(*this); return true; }
//       void Unload() override { update_form_data(*this); close_data(ctx(), "sl_ac"); }
//   };
#pragma once

#include <string>

#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/forms/form.h"

namespace acc::frame {

class Window : public forms::Form {
public:
    explicit Window(std::string name = {}) : forms::Form(std::move(name)) {}

    // The user session the window runs in (valid from Load on).
    Session& app() const { return Session::of(runtime()); }
    // The window's own data session with the session, for the shared procedures.
    Ctx ctx() const { return Ctx{app(), session(), name()}; }
};

}  // namespace acc::frame
