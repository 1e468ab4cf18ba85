// Window factories by name, and the placeholder window for names without a class.
#include "platform/forms/registry.h"

#include "platform/forms/runtime.h"

namespace acc::forms {

void Registry::add(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool Registry::has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : factories_) out.push_back(n);
    return out;
}

std::unique_ptr<Form> Registry::create(std::string_view name) const {
    auto it = factories_.find(name);
    std::unique_ptr<Form> f;
    if (it != factories_.end()) f = it->second();
    if (!f) f = std::make_unique<PlaceholderForm>(std::string(name));
    f->name_.assign(name);  // mostly the name it was made with: its room serves
    return f;
}

PlaceholderForm::PlaceholderForm(std::string name) : Form(name) {
    set_caption(name);
    set_width(360);
    set_height(120);
    add<Label>("lbl_message", message_text).move(20, 20, 320, 20);
    auto& close = add<Button>("cmd_close", "Close");
    close.move(140, 70, 80, 25);
    close.set_cancel(true);
    close.set_default(true);
    close.on_click = [this] {
        return_value = Value();
        Release();
    };
}

}  // namespace acc::forms
