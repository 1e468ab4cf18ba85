// The help window and the Help menu's help windows.
#include "frame/tools/help_window.h"

#include <algorithm>
#include <sstream>

#include "frame/procs/data_access.h"
#include "frame/startup/exit.h"
#include "frame/tools/help_topics.h"
#include "platform/db/session.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// The endings by which a window's variants are named after the window.
constexpr const char* variant_endings[] = {"_1", "_2", "_basic", "_preview"};

// The one form in which topic and window names are compared: topics are stored with it and lookups
// pass through it, so find_topic can compare with plain equality.
std::string lower_trimmed(std::string_view s) { return text::lower(text::trim(s)); }

// Splits at white space and drops the gaps: "Stock  Items " gives "stock" and "items". Blank text
// gives an empty list.
std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(text::lower(s));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Each word may stand anywhere, in any order and inside a longer word: "led" and "sal" both match
// "Sales Ledger". The words must already be in small letters, as words_of returns them. An empty
// list matches everything, which is how an empty search box lists all titled topics.
bool holds_every(const std::string& haystack, const std::vector<std::string>& words) {
    const std::string h = text::lower(haystack);
    return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return h.find(w) != std::string::npos; });
}

// The label standing before a control on its row (or just above it), in the same parent;
// for a control the renderer lays out, the caption label made just before it.
const forms::Label* label_before(const forms::Control& c) {
    // A control without a parent control stands directly on the form, so its neighbours are the
    // form's own controls.
    const auto& siblings = c.parent() ? c.parent()->children() : c.form()->controls();
    // Only a label with a fixed, non-empty caption can name a control; one that shows a value is
    // passed over.
    auto caption_label = [](const forms::Control* s) {
        const auto* l = dynamic_cast<const forms::Label*>(s);
        return l && !l->caption().empty() && !l->shows_value() ? l : nullptr;
    };
    // A negative left edge marks a control without a position of its own, so the order of creation
    // decides instead. Only the control directly before it counts, and the first one has none,
    // hence the start at 1.
    if (c.left() < 0) {
        for (size_t i = 1; i < siblings.size(); ++i)
            if (siblings[i].get() == &c) return caption_label(siblings[i - 1].get());
        return nullptr;
    }
    const forms::Label* best = nullptr;
    int best_gap = 0;
    for (const auto& s : siblings) {
        const forms::Label* l = caption_label(s.get());
        // Without a left edge and a width the label's right edge cannot be worked out.
        if (!l || l->left() < 0 || l->width() < 0) continue;
        const int right = l->left() + l->width();
        // The gap ranks the candidates, and -1 means the label does not belong to this control. A
        // label at left 8, width 84 and top 11 ends at 92; for a box at left 94 and top 8 the tops
        // differ by 3, so it is on the same row with a gap of 2. A label at (8, 38) over a control
        // at (8, 56) is 18 above it and gets 1000, so that a nearby label on the row is preferred.
        int gap = -1;
        if (std::abs(l->top() - c.top()) <= 8 && right <= c.left() + 4) gap = c.left() - right;
        else if (std::abs(l->left() - c.left()) <= 4 && l->top() < c.top() && c.top() - l->top() <= 24) gap = 1000;
        // The smallest gap wins; of two equal ones the first found stays.
        if (gap < 0 || (best && gap >= best_gap)) continue;
        best = l;
        best_gap = gap;
    }
    return best;
}

std::string without_accelerator(std::string s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '<') continue;  // "\<" marks a hot key
        // Drops the "&" that marks a hot key: "&Save" becomes "Save". Of a doubled "&&" the first
        // is kept and the second dropped, so "A && B" becomes "A & B". An "&" at the very end
        // stays.
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] != '&') continue;
        out += s[i];
    }
    return text::trim(out);
}

}  // namespace

// Shows help topics in a searchable list, with the chosen topic's text and, when a calling window
// is known, that window's controls beside it. Load reads all topics into topics_, search puts the
// indexes of the matching ones into listed_, and the list box rows follow listed_ one for one.
// Both a click in the list and an opening with parameters end in show, which fills the right-hand
// side. The same class serves several window names, and the name decides how it behaves.
app_help::app_help()
    : Window("app_help"),
      lbl_search_(add<forms::Label>("lbl_search", "Find a topic:")),
      txt_search_(add<forms::TextBox>("txt_search")),
      lst_topics_(add<forms::ListBox>("lst_topics")),
      lbl_title_(add<forms::Label>("lbl_title")),
      edt_text_(add<forms::EditBox>("edt_text")),
      lbl_controls_(add<forms::Label>("lbl_controls", "What the window holds:")),
      grd_controls_(add<forms::Grid>("grd_controls")),
      cmd_ok_(add<forms::Button>("cmd_ok", " OK")) {
    set_caption("Help");
    set_width(600);
    set_height(420);
    lbl_search_.move(8, 11, 84, 16);
    txt_search_.move(94, 8, 186, 22);
    txt_search_.set_max_length(40);
    txt_search_.set_typing_changes(true);
    txt_search_.set_help_text("Type words of the title you look for; the list shows the topics holding them all");
    txt_search_.on_interactive_change = [this] { search(); };
    lst_topics_.move(8, 38, 272, 340);
    lst_topics_.set_help_text("Click on a topic to read it");
    lst_topics_.on_click = [this] { show_row(lst_topics_.list_index()); };
    lbl_title_.move(292, 8, 300, 18);
    lbl_title_.set_font_bold(true);
    edt_text_.move(292, 30, 300, 160);
    edt_text_.set_read_only(true);
    lbl_controls_.move(292, 198, 300, 16);
    grd_controls_.move(292, 216, 300, 162);
    grd_controls_.add_column("caption", "Caption", 14).read_only = true;
    grd_controls_.add_column("status", "Status text", 28).read_only = true;
    cmd_ok_.move(512, 386, 80, 26);
    cmd_ok_.set_cancel(true);
    cmd_ok_.on_click = [this] { Release(); };
}

bool app_help::Load() {
    // One help window: another opening shows its topic there.
    for (forms::Form* f : runtime().stack())
        if (auto* open = dynamic_cast<app_help*>(f);
            open && open != this && open->is_open() && text::lower(open->name()) == text::lower(name())) {
            // The parameters are worked out by the new window, from its own name, and handed to
            // the open one. Only a window with the same name is reused, so the topic window and
            // the search window can be open side by side. The topic is shown before the activation
            // is tried, so it changes even when the activation is refused.
            open->show_for(opening_params());
            try {
                runtime().activate(*open);
            } catch (const forms::UserActionError&) {
                // Behind a modal window: it shows the topic where it stands.
            }
            // The open window has taken over, so this one stops before its topics are loaded.
            return false;
        }
    setup(*this);
    // Must be done before Init, which searches topics_ and looks the opening topic up in it.
    load_topics();
    return true;
}

bool app_help::Init() {
    setup_display(*this);
    app().formpos(*this);
    use_list_font(app(), {&lst_topics_});
    // Set before search and show_for, since both read it: it widens the search to the texts and
    // keeps show_for from looking for a calling window.
    texts_searched_ = text::lower(name()) == "app_help_search";
    if (texts_searched_) {
        set_caption("Search the Help Text");
        lbl_search_.set_caption("Find the words:");
    }
    // The list has to be filled first, because show_for marks the row of the topic it shows and
    // finds that row through listed_.
    search();
    show_for(opening_params());
    return true;
}

// Lets a menu entry open a topic by window name alone: "app_help_glossary" opened without
// parameters acts as if it had been given its own name, no title and true. The plain help window
// and the search window have no topic of that kind and keep their empty parameters.
std::vector<Value> app_help::opening_params() const {
    const std::string own = lower_trimmed(name());
    if (params().empty() && own != "app_help" && own != "app_help_search") return {Value(own), Value(), Value(true)};
    return params();
}

void app_help::Activate() {
    // Only the search window puts the focus in the search box, ready for typing.
    if (!texts_searched_) return;
    try {
        app().set_focus(txt_search_);
    } catch (const forms::UserActionError&) {
        // Behind a modal window: the focus stays where it is.
    }
}

// No table needs closing here; load_topics closes it as soon as the topics are copied.
void app_help::Unload() { update_form_data(*this); }

// Copies each topic with its name normalised, its title as shown and its text without markup, so
// that searching and showing need no further reads.
void app_help::load_topics() {
    topics_.clear();
    Session& s = app();
    // open_data returns 0 when the table was opened. If the table is missing or does not open, the
    // built-in topics are used, so there is help even before start-up has filled the table.
    if (has_table(s, "sys_hp") && open_data(ctx(), "sys_hp") == 0) {
        db::Cursor& hp = session().select("sys_hp");
        hp.set_order(db::record_order);
        for (hp.go_top(); !hp.eof(); hp.skip())
            topics_.push_back({lower_trimmed(hp.text("hp_name")), shown_help_title(s, text::trim(hp.text("hp_title"))),
                               plain_text(hp.text("hp_notes1"))});
        close_data(ctx(), "sys_hp");
    } else {
        for (const HelpTopic& t : help_topics())
            topics_.push_back({lower_trimmed(t.name), shown_help_title(s, std::string(t.title)), plain_text(std::string(t.text))});
    }
    // Sorted by the title as shown, after the ledger names are replaced. From here on topics_ must
    // not be reordered or resized: listed_ holds indexes into it, and find_topic returns pointers
    // to its elements.
    std::stable_sort(topics_.begin(), topics_.end(), [](const Topic& a, const Topic& b) { return a.title < b.title; });
}

// Tries the name as it is, then takes off one variant ending at a time: "sl_tran_invoice_basic_1"
// becomes "sl_tran_invoice_basic" and then "sl_tran_invoice", which has a topic. A variant with a
// topic of its own is found before anything is cut. Returns null for an empty name or when no
// ending is left to remove.
const app_help::Topic* app_help::find_topic(std::string name) const {
    auto exact = [&](const std::string& n) -> const Topic* {
        for (const Topic& t : topics_)
            if (t.name == n) return &t;
        return nullptr;
    };
    name = lower_trimmed(name);
    if (name.empty()) return nullptr;
    for (;;) {
        if (const Topic* t = exact(name)) return t;
        bool shortened = false;
        // The name must be longer than the ending, so it is never cut down to nothing. Every round
        // shortens it or returns, so the outer loop ends.
        for (const char* end : variant_endings)
            if (name.size() > std::string_view(end).size() && name.ends_with(end)) {
                name.resize(name.size() - std::string_view(end).size());
                shortened = true;
                break;
            }
        if (!shortened) return nullptr;
    }
}

// Works out three things from the parameters: the topic, the title to show and the calling window
// whose controls are listed. Each of them may be missing, and show copes with that.
void app_help::show_for(const std::vector<Value>& params) {
    // Counts parameters from 1. One that is missing or is not text reads as empty, so callers may
    // pass fewer than three.
    auto text_at = [&](size_t n) {
        return params.size() >= n && params[n - 1].kind() == Value::Kind::Text ? text::trim(params[n - 1].text()) : std::string();
    };
    const std::string name = text_at(1);
    const std::string title = text_at(2);
    // True in third place means the caller wants this topic and no other window, so the guess
    // below is left out.
    const bool topic_given = params.size() >= 3 && params[2].kind() == Value::Kind::Logical && params[2].logical();
    const forms::Form* caller = nullptr;
    // The name may also be that of an open window; its controls are then listed beside the topic,
    // whatever the third parameter says.
    if (!name.empty()) caller = runtime().find_form(name);
    if (!caller && !topic_given && !texts_searched_) {
        // The window whose Help button was pressed: the work window in front of the others.
        for (forms::Form* f : runtime().stack())
            if (f != this && !is_frame_window(f->name())) {
                caller = f;
                break;
            }
    }
    // A name such as "app_help_glossary" can lead to this very window, whose own controls are not
    // worth listing.
    if (caller == this) caller = nullptr;
    // A given name goes before the calling window's name.
    const Topic* topic = find_topic(name.empty() && caller ? caller->name() : name);
    // The name led to no topic, so the calling window's own is tried before giving up.
    if (!topic && caller && !name.empty()) topic = find_topic(caller->name());
    // The topic's title comes first, then the title passed in, then the calling window's caption;
    // with none of them it stays empty and show puts "Help" there.
    std::string shown = topic ? topic->title : !title.empty() ? title : caller ? text::trim(caller->caption()) : "";
    // Keeps the name that was asked for even when there is no topic for it.
    topic_name_ = topic ? topic->name : lower_trimmed(name.empty() && caller ? caller->name() : name);
    show(topic, shown, caller);
}

// Sets every part of the right-hand side on each call, so nothing of the previous topic stays
// behind. Both pointers may be null; a topic must point into topics_, because its row is found by
// address.
void app_help::show(const Topic* topic, const std::string& title, const forms::Form* caller) {
    lbl_title_.set_caption(title.empty() ? "Help" : title);
    set_caption(texts_searched_ ? "Search the Help Text" : title.empty() ? "Help" : "Help - " + title);
    std::vector<ControlRow> rows;
    if (caller) rows = control_rows(*caller);
    std::string body;
    // A topic with an empty text is treated like a missing one. With no topic, calling window or
    // title the text box is simply emptied.
    if (topic && !topic->text.empty()) body = topic->text;
    else if (caller) body = "There is no help text for " + (title.empty() ? std::string("this window") : "\"" + title + "\"") +
                            " yet. The controls it holds are listed below, with the texts its status line shows for them.";
    else if (!title.empty()) body = "There is no help text for \"" + title + "\" yet.";
    edt_text_.set_value(Value(body));
    lbl_controls_.set_caption(caller ? "What the window holds:" : "");
    std::vector<std::vector<Value>> grid;
    // The strings are moved out of rows, which is not used after this.
    for (ControlRow& r : rows) grid.push_back({Value(std::move(r.caption)), Value(std::move(r.status))});
    grd_controls_.set_rows(std::move(grid));
    int at = 0;
    // Finds the topic's row, index i being row i + 1. When the search has filtered the topic out,
    // or there is none, the position stays 0, which is no row.
    for (size_t i = 0; topic && i < listed_.size(); ++i)
        if (&topics_[listed_[i]] == topic) at = static_cast<int>(i) + 1;
    lst_topics_.set_list_index(at);
}

void app_help::show_row(int row) {
    // Row 0 means nothing is selected; the test also keeps the index into listed_ in range.
    if (row < 1 || row > static_cast<int>(listed_.size())) return;
    const Topic& t = topics_[listed_[row - 1]];
    topic_name_ = t.name;
    // A topic picked from the list has no calling window, so the list of controls is emptied.
    show(&t, t.title, nullptr);
}

// Rebuilds listed_ and the rows together, one entry each, so that row n of the list box is always
// listed_[n - 1]. The topic on the right is left as it is.
void app_help::search() {
    const std::vector<std::string> words = words_of(text_of(txt_search_.value()));
    listed_.clear();
    std::vector<std::string> rows;
    for (size_t i = 0; i < topics_.size(); ++i) {
        const Topic& t = topics_[i];
        // A topic without a title cannot be listed, but find_topic still finds it by name.
        if (t.title.empty()) continue;
        // The line break between title and text keeps the title's last word and the text's first
        // from running together into a false match.
        if (!holds_every(texts_searched_ ? t.title + "\n" + t.text : t.title, words)) continue;
        listed_.push_back(i);
        rows.push_back(t.title);
    }
    lst_topics_.set_rows(std::move(rows));
}

// Goes through the form's controls and gives each a caption and a status text, leaving out those
// that have neither.
std::vector<app_help::ControlRow> app_help::control_rows(const forms::Form& f) {
    std::vector<ControlRow> out;
    f.for_each_control([&](forms::Control& c) {
        using K = forms::ControlKind;
        const K k = c.kind();
        // These kinds are passed over even when they carry a help text.
        if (k == K::Shape || k == K::Timer || k == K::Page) return;
        // The tool tip stands in only when the control has no help text.
        std::string status = text::trim(!c.help_text().empty() ? c.help_text() : c.tool_tip());
        std::string caption;
        if (k == K::Label) {
            if (status.empty()) return;  // a caption, listed with what it names
            caption = c.caption();
        } else if (k == K::Button || k == K::CheckBox) {
            caption = c.caption();
        } else if (c.is_input() || k == K::Image || k == K::Container) {
            // A control's own caption goes before the label beside it. Kinds not named in these
            // branches get no caption and are listed only if they have a status text.
            if (!c.caption().empty()) caption = c.caption();
            else if (const forms::Label* l = label_before(c)) caption = l->caption();
        }
        // Done before the comparison with the last row, whose caption has been through this
        // already.
        caption = without_accelerator(caption);
        if (caption.empty() && status.empty()) return;
        // Drops a repeat of the row just before it, as with several like controls in a line. Equal
        // rows with another between them both stay.
        if (!out.empty() && out.back().caption == caption && out.back().status == status) return;
        out.push_back({std::move(caption), std::move(status)});
    });
    return out;
}

// Makes one pass over the HTML, dropping tags and turning paragraphs into blank lines:
// "<p>A</p><p>B &amp; C</p>" gives "A", an empty line and "B & C". The first paragraph adds no
// break because nothing stands before it.
std::string app_help::plain_text(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            // A "<" that is never closed ends the text there.
            if (end == std::string::npos) break;
            std::string tag = text::lower(html.substr(i + 1, end - i - 1));
            // Cuts the tag at the first blank or slash, so "br/" and "br" are the same and
            // attributes are ignored. A closing tag starts with the slash and gives an empty name,
            // so it adds nothing.
            const std::string bare = tag.substr(0, tag.find_first_of(" /"));
            // A "br" adds a break each time, while the block tags below only fill up to one empty
            // line: after a "br" a paragraph adds a single break, and after an empty line none.
            if (bare == "br") out += "\n";
            else if ((bare == "p" || bare == "li" || bare == "div") && !out.empty() && !out.ends_with("\n\n"))
                out += out.ends_with("\n") ? "\n" : "\n\n";
            i = end + 1;
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<const char*, const char*> entities[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
            bool done = false;
            // The decoded character goes straight to the output and is not read again, so
            // "&amp;lt;" becomes the literal text "&lt;" and not "<".
            for (const auto& [from, to] : entities)
                if (html.compare(i, std::string_view(from).size(), from) == 0) {
                    out += to;
                    i += std::string_view(from).size();
                    done = true;
                    break;
                }
            // An entity that is not in the list falls through and is copied as it stands,
            // beginning with its "&".
            if (done) continue;
        }
        out += html[i++];
    }
    return text::trim(out);
}

// Registers one class under four names. The name is read again later: Init turns "app_help_search"
// into the text search, and opening_params makes the last two open the topic of the same name.
void register_help_windows(forms::Registry& r) {
    declare_help_table();
    for (const char* n : {"app_help", "app_help_search", "app_help_getting_started", "app_help_glossary"})
        r.register_form_class<app_help>(n);
}

}  // namespace acc::frame
