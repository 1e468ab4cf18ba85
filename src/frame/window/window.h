// The base class of the system's own windows: a form that knows its user session.
//
//   class sl_customer_notes : public frame::Window {
//   public:
//       sl_customer_notes() : Window("sl_customer_notes") { uses_tables({"sl_ac"}); ... add controls ... }
//       bool Load() override { setup(*this); return true; }
//       bool Init() override { setup_display(*this); app().formpos(*this); return true; }
//       void Unload() override { update_form_data(*this); }
//   };
//
// The tables a window declares are open in its data session from Load on and closed
// after its Unload.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

    // The inputs bound to remembered entries (remembered_inputs.h), in the order bound:
    // the input, its kind, and where its source key takes the part that keeps the entries
    // per account (none: the kind's key alone; after or before the kind's key).
    enum class KeyPart { none, after_key, before_key };
    struct RememberedInput {
        const forms::TextBox* box;
        int kind;
        KeyPart account;
    };
    const std::vector<RememberedInput>& remembered_inputs() const { return remembered_; }
    void note_remembered(const forms::TextBox& box, int kind, KeyPart account) {
        remembered_.push_back({&box, kind, account});
    }

protected:
    // Declares tables the window works on (in its constructor). Before Load they are
    // opened in this order; when one cannot be, the error handler is told, the ones
    // opened are closed again and the window does not open. They are closed once the
    // window is gone (after Unload, or after Load refused).
    void uses_tables(std::initializer_list<std::string_view> codes) {
        for (std::string_view c : codes) tables_.emplace_back(c);
    }

private:
    bool opening() override;
    void closed() override;

    std::vector<std::string> tables_;  // declared
    std::vector<std::string> opened_;  // opened by the base, closed by it
    std::vector<RememberedInput> remembered_;
};

}  // namespace acc::frame
