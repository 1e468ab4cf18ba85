// The window classes of the program, by window name.
//
// Each area registers its window classes once (`register_form_class<sl_tran_payment>
// ("sl_tran_payment")`); menus, doform and drill-downs then open windows by name.
// A name nobody registered opens a placeholder window that says it is not available
// yet, so an unfinished area never stops the rest of the program.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/form.h"

namespace acc::forms {

class Registry {
public:
    using Factory = std::function<std::unique_ptr<Form>()>;

    // Registers (or replaces) the factory of a window name.
    void add(std::string name, Factory factory);
    template <class T>
    void register_form_class(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

    // A new window of that name (the placeholder when the name is not registered);
    // the window carries the name it was created by.
    std::unique_ptr<Form> create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// The window opened for a name that has no window class yet: caption = the name,
// label `lbl_message` "This window is not yet available.", button `cmd_close`
// (the cancel button) that closes it. Opened modally it hands back a null value.
class PlaceholderForm : public Form {
public:
    explicit PlaceholderForm(std::string name);
    static constexpr const char* message_text = "This window is not yet available.";
};

}  // namespace acc::forms
