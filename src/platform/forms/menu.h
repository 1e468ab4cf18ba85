// The main menu as a model: a bar of pads, each with a popup of bars.
//
// The frame builds it when a company opens; the Qt front end turns it into a menu bar.
// Skip conditions are code: a pad's is evaluated whenever the menu bar is shown, a
// bar's each time its popup opens (show). Choosing a bar (as the user or a test does)
// shows each level on the way, refuses what is disabled, and runs the action through
// the runtime's error dispatch.
//
// Captions mark their hot key with "&" ("&Sales Ledger"); "&&" is a literal "&".
// Pads and bars are found by name or by caption without the hot-key mark.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"

namespace acc::forms {

class Runtime;
class Popup;

// The caption without its hot-key mark, and the hot key (0 when none).
std::string plain_caption(std::string_view caption);
char hot_key(std::string_view caption);

struct MenuItem {
    std::string name;
    std::string caption;
    // True disables the item; evaluated each time the item is shown.
    std::function<bool()> skip;
    bool always_disabled = false;
    bool bold = false;
    bool italic = false;
    std::optional<Colour> fore_colour;
    std::string key_label;  // shown beside the caption ("Ctrl+F")
    std::string message;    // help text shown while the item is highlighted
    std::string tooltip;    // shown when the pointer rests on the item
};

struct Bar : MenuItem {
    bool separator = false;
    bool heading = false;  // a caption that cannot be chosen
    std::function<void()> action;
    // Run instead of refusing when the bar is chosen while disabled (by its key): it
    // opens nothing and tells the user why.
    std::function<void()> refused;
    std::shared_ptr<Popup> submenu;
};

struct ShownBar {
    const Bar* bar;
    bool enabled;
};

class Popup {
public:
    explicit Popup(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    Bar& add_bar(std::string name, std::string caption, std::function<void()> action = {});
    Bar& add_separator();
    Bar& add_heading(std::string caption);
    // A bar that opens a sub-popup.
    Popup& add_submenu(std::string name, std::string caption);
    const std::deque<Bar>& bars() const { return bars_; }
    std::deque<Bar>& bars() { return bars_; }
    Bar* find(std::string_view name_or_caption);
    // Evaluates every bar's condition now: the bars as the popup shows them.
    std::vector<ShownBar> show(Runtime& rt) const;

private:
    std::string name_;
    std::deque<Bar> bars_;
};

struct Pad : MenuItem {
    Popup popup;
};

struct ShownPad {
    const Pad* pad;
    bool enabled;
};

class MenuBar {
public:
    Pad& add_pad(std::string name, std::string caption);
    const std::deque<Pad>& pads() const { return pads_; }
    std::deque<Pad>& pads() { return pads_; }
    Pad* find_pad(std::string_view name_or_caption);
    void clear() { pads_.clear(); }
    // Evaluates every pad's condition now.
    std::vector<ShownPad> show(Runtime& rt) const;
    // Chooses pad, bar[, sub-bar ...] as a user would. Throws UserActionError when an
    // item is missing, disabled (a disabled bar with `refused` runs that instead), a separator or heading, or opens a sub-popup at the
    // end of the path. Returns false when the action raised an error.
    bool choose(Runtime& rt, const std::vector<std::string_view>& path);

private:
    std::deque<Pad> pads_;
};

}  // namespace acc::forms
