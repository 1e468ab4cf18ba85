// Menu model: building, finding, showing (conditions evaluated) and choosing.
#include "platform/forms/menu.h"

#include "platform/forms/errors.h"
#include "platform/forms/names.h"
#include "platform/forms/runtime.h"

namespace acc::forms {

// Builds the menu as deques of pads and bars, finds items in them by name or plain caption, and
// works out on demand which are enabled. choose walks a path of keys, the pad first and then one
// popup per key, showing each popup through Popup::show so that its skip conditions run afresh.
// Conditions and actions run through Runtime::dispatch with no window, so an error that the hook
// takes comes back as false.
std::string plain_caption(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A doubled mark yields one "&" and both are passed over, while a single mark is
            // dropped: "R&&D &Tools" becomes "R&D Tools".
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

// Stops one short of the end, so a trailing "&" gives no hot key. The letter comes back in the
// caption's own case.
char hot_key(std::string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

namespace {
// The name matches in either case, the plain caption only exactly. An empty name is not compared,
// or an empty key would match each unnamed item.
bool item_is(const MenuItem& m, std::string_view key) {
    return (!m.name.empty() && detail::same_name(m.name, key)) || plain_caption(m.caption) == key;
}

// Evaluated through the error dispatch: a failing condition disables the item.
bool item_enabled(Runtime& rt, const MenuItem& m, const std::string& where) {
    if (m.always_disabled) return false;
    if (!m.skip) return true;
    bool skip = true;
    // Without an error hook dispatch throws instead, and the error leaves show or choose.
    if (!rt.dispatch(nullptr, where, [&] { skip = m.skip(); })) return false;
    return !skip;
}

std::string label(const MenuItem& m) { return m.name.empty() ? plain_caption(m.caption) : m.name; }
}  // namespace

// Adding at the end of a deque moves no element, so the returned reference stays good while more
// bars are added.
Bar& Popup::add_bar(std::string name, std::string caption, std::function<void()> action) {
    Bar& b = bars_.emplace_back();
    b.name = std::move(name);
    b.caption = std::move(caption);
    b.action = std::move(action);
    return b;
}

Bar& Popup::add_separator() {
    Bar& b = bars_.emplace_back();
    b.separator = true;
    return b;
}

Bar& Popup::add_heading(std::string caption) {
    Bar& b = bars_.emplace_back();
    b.caption = std::move(caption);
    b.heading = true;
    return b;
}

Popup& Popup::add_submenu(std::string name, std::string caption) {
    Bar& b = add_bar(name, std::move(caption));
    // The bar above took a copy of the name, so the popup can have the original.
    b.submenu = std::make_shared<Popup>(std::move(name));
    return *b.submenu;
}

Bar* Popup::find(std::string_view key) {
    for (Bar& b : bars_)
        if (!b.separator && item_is(b, key)) return &b;
    return nullptr;
}

std::vector<ShownBar> Popup::show(Runtime& rt) const {
    std::vector<ShownBar> out;
    for (const Bar& b : bars_) {
        // The tests stand in this order so that the condition of a separator or heading is not
        // run.
        bool enabled = !b.separator && !b.heading && item_enabled(rt, b, "menu " + name_ + "." + label(b) + ".skip");
        out.push_back({&b, enabled});
    }
    return out;
}

Pad& MenuBar::add_pad(std::string name, std::string caption) {
    Pad& p = pads_.emplace_back();
    p.name = name;
    p.caption = std::move(caption);
    p.popup = Popup(std::move(name));
    return p;
}

Pad* MenuBar::find_pad(std::string_view key) {
    for (Pad& p : pads_)
        if (item_is(p, key)) return &p;
    return nullptr;
}

std::vector<ShownPad> MenuBar::show(Runtime& rt) const {
    std::vector<ShownPad> out;
    for (const Pad& p : pads_) out.push_back({&p, item_enabled(rt, p, "menu " + label(p) + ".skip")});
    return out;
}

bool MenuBar::choose(Runtime& rt, const std::vector<std::string_view>& path) {
    if (path.size() < 2) throw UserActionError("a menu choice names a pad and a bar");
    Pad* pad = find_pad(path[0]);
    if (!pad) throw UserActionError("no menu pad \"" + std::string(path[0]) + "\"");
    if (!item_enabled(rt, *pad, "menu " + label(*pad) + ".skip"))
        throw UserActionError("menu pad \"" + std::string(path[0]) + "\" is disabled");
    Popup* popup = &pad->popup;
    std::string where = "menu " + plain_caption(pad->caption);
    for (size_t i = 1; i < path.size(); ++i) {
        const std::string key(path[i]);
        const Bar* chosen = nullptr;
        for (const ShownBar& s : popup->show(rt)) {
            if (s.bar->separator || !item_is(*s.bar, key)) continue;
            // Only the last key of the path runs refused; a disabled bar on the way down throws.
            if (!s.enabled && s.bar->refused && i + 1 == path.size()) {
                auto refused = s.bar->refused;
                return rt.dispatch(nullptr, where, refused);
            }
            if (!s.enabled) throw UserActionError("menu bar \"" + key + "\" is disabled");
            chosen = s.bar;
            break;
        }
        if (!chosen) throw UserActionError("no menu bar \"" + key + "\" in " + where);
        where += " / " + plain_caption(chosen->caption);
        // For the path "Sales", "Reports", "Aged" the first round descends into Reports and the
        // second runs Aged, with where at "menu Sales / Reports / Aged".
        if (i + 1 < path.size()) {
            if (!chosen->submenu) throw UserActionError("menu bar \"" + key + "\" opens no sub-menu");
            popup = chosen->submenu.get();
            continue;
        }
        if (chosen->submenu) throw UserActionError("menu bar \"" + key + "\" opens a sub-menu: name a bar in it");
        if (!chosen->action) return true;
        auto action = chosen->action;  // the action may rebuild the menu
        return rt.dispatch(nullptr, where, action);
    }
    return true;
}

}  // namespace acc::forms
