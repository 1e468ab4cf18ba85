// Inputs bound to the remembered entries of their kind.
#include "frame/window/remembered_inputs.h"

#include <memory>

#include "frame/procs/remembered.h"
#include "platform/sys/text.h"

namespace acc::frame {

bool remembered_kind_on(const Session& s, int kind) {
    if (kind < 1 || static_cast<size_t>(kind) > s.user.autocomp.rows()) return false;
    const Value& mode = s.user.autocomp(kind, 1);
    return (mode.kind() == Value::Kind::Integer || mode.kind() == Value::Kind::Number) && mode.number() > Decimal(0);
}

std::string remembered_source(const Session& s, int kind, const std::string& suffix) {
    std::string key;
    if (kind >= 1 && static_cast<size_t>(kind) <= s.user.autocomp.rows()) {
        const Value& v = s.user.autocomp(kind, 2);
        if (v.kind() == Value::Kind::Text) key = text::trim(v.text());
    }
    if (key.empty()) key = std::string("K") + (kind < 10 ? "0" : "") + std::to_string(kind);
    return key + text::trim(suffix);
}

namespace {
// Binds the box to the entries kept under `source()`.
void bind_entries(Window& w, forms::TextBox& box, int kind, std::function<std::string()> source,
                  std::function<bool()> accepted, std::function<bool()> active = {}) {
    const auto on = [&w, kind, active] { return remembered_kind_on(w.app(), kind) && (!active || active()); };
    // What the box held when it got the focus: passing through it keeps nothing.
    auto held = std::make_shared<Value>();
    auto got = std::move(box.on_got_focus);
    box.on_got_focus = [&w, &box, on, source, got, held] {
        *held = box.value();
        if (got) got();
        if (!w.is_open()) return;
        // A box the user cannot type into offers nothing.
        const bool offers = on() && !box.read_only() && box.effectively_enabled();
        box.set_suggestions(offers ? remembered_entries(w.ctx(), source()) : std::vector<std::string>{});
    };
    auto lost = std::move(box.on_lost_focus);
    box.on_lost_focus = [&w, &box, on, source, lost, accepted, held] {
        if (lost) lost();
        if (!w.is_open() || !on() || box.read_only() || box.value().kind() != Value::Kind::Text) return;
        if (box.value() == *held) return;
        if (accepted && !accepted()) return;
        const std::string typed = text::trim(box.value().text());
        if (!typed.empty()) remember_entry(w.ctx(), source(), typed);
    };
}
}  // namespace

void remember_entries(Window& w, forms::TextBox& box, int kind, std::function<std::string()> suffix,
                      std::function<bool()> accepted, std::function<bool()> active) {
    w.note_remembered(box, kind, suffix ? Window::KeyPart::after_key : Window::KeyPart::none);
    bind_entries(
        w, box, kind, [&w, kind, suffix] { return remembered_source(w.app(), kind, suffix ? suffix() : std::string()); },
        std::move(accepted), std::move(active));
}

void remember_entries_after(Window& w, forms::TextBox& box, int kind, std::function<std::string()> prefix,
                            std::function<bool()> accepted) {
    w.note_remembered(box, kind, Window::KeyPart::before_key);
    bind_entries(
        w, box, kind,
        [&w, kind, prefix] { return text::trim(prefix ? prefix() : std::string()) + remembered_source(w.app(), kind); },
        std::move(accepted));
}

void remember_picked(Window& w, int kind, const std::string& suffix, const std::string& start, const std::string& entry) {
    if (!remembered_kind_on(w.app(), kind)) return;
    remember_entry_unless_begun(w.ctx(), remembered_source(w.app(), kind, suffix), start, entry);
}

}  // namespace acc::frame
