// The HTML viewer: its layout of the HTML subset, its scroll column and its links.
#include "ui/html/html_viewer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frame/procs/open_file.h"
#include "frame/session.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"
#include "ui/html/image_info.h"

namespace acc::ui {

namespace {

// At a width of 320 the column starts at 320 - 19 = 301, while `panel_width` ends the text at 300,
// so one pixel stays free between them.
constexpr int arrow_box_height = 17;
constexpr int thumb_height = 30;
constexpr int column_width = 19;

// The layout works on 32-bit characters, so the capacity, the positions and the places where a run
// is cut count characters, and a cut can't fall inside a multi-byte sequence.
std::u32string decode(const std::string& s) { return text::to_u32(s); }
std::string encode(const std::u32string& s) { return text::from_u32(s); }

bool is_blank_char(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// True for empty text as well. `process_html` relies on that to step through the document when the
// capacity is zero and its window is empty.
bool blank(const std::u32string& s) { return std::all_of(s.begin(), s.end(), is_blank_char); }

// Changes ASCII letters only and keeps the length, so a position in the result is the same
// position in the source.
std::u32string lower(std::u32string s) {
    for (char32_t& c : s)
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    return s;
}

std::u32string ltrim_spaces(const std::u32string& s) {
    const size_t i = s.find_first_not_of(U' ');
    return i == std::u32string::npos ? std::u32string() : s.substr(i);
}

std::u32string rtrim_spaces(const std::u32string& s) {
    const size_t i = s.find_last_not_of(U' ');
    return i == std::u32string::npos ? std::u32string() : s.substr(0, i + 1);
}

std::u32string trim_spaces(const std::u32string& s) { return ltrim_spaces(rtrim_spaces(s)); }

// The position of the last space that follows the first character that is not a space;
// npos when there is none.
size_t last_inner_space(const std::u32string& s) {
    // A space in front of the first word doesn't count, because cutting there would leave nothing
    // to show. "  ab cd" gives 4; "  abcd" gives npos.
    const size_t first = s.find_first_not_of(U' ');
    if (first == std::u32string::npos) return std::u32string::npos;
    const size_t last = s.find_last_of(U' ');
    return last != std::u32string::npos && last > first ? last : std::u32string::npos;
}

// Any other character counts as 0, so a badly written colour still gives a colour and doesn't stop
// the layout.
int hex_digit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return 0;
}

bool is_quote(char32_t c) { return c == U'"' || c == U'\''; }

// The text between the next double quote from `from` and the one after it; `closing` is
// set to the closing quote's position (the text's end when there is none; `from` when
// there is no opening quote either).
std::u32string quoted(const std::u32string& h, size_t from, size_t& closing) {
    // With `href="a.htm">` and `from` 0 the quotes are at 5 and 11: the result is a.htm and
    // `closing` is 11. A caller recognises a missing opening quote by `closing` still being equal
    // to `from`.
    closing = from;
    const size_t q1 = h.find(U'"', from);
    if (q1 == std::u32string::npos) return {};
    const size_t q2 = h.find(U'"', q1 + 1);
    closing = q2 == std::u32string::npos ? h.size() : q2;
    return h.substr(q1 + 1, closing - q1 - 1);
}

}  // namespace

std::string ascii_string(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return out;
}

// ---- The layout state of one run of process_html.

struct html_viewer::Layout {
    // `pos` is the next character to read. `line_top` and `next_left` are pixels inside the
    // scrolled panel, where the next label or picture goes, and `line_height` is the tallest item
    // so far on the line. `capacity` is an estimate in characters for the current font, so it has
    // to be worked out again whenever `face` or `size` changes.
    std::u32string html;
    size_t pos = 0;
    int labels_used = 0;
    int images_used = 0;
    int line_top = 0;
    int next_left = 0;
    bool bold = false, italic = false, underline = false;
    forms::Colour colour = 0;
    std::string face;
    int size = 10;
    bool centre = false;
    int line_height = 0;
    double capacity = 0;
    int on_line = 0;  // characters placed on the current line
    std::string plain;
    // Set by `display_text` when it has handed a whole run back. `process_html` then starts a new
    // line before it reads that run again.
    bool line_full = false;
};

html_viewer::html_viewer(std::string name)
    : forms::Container(std::move(name)),
      html_window_(add<forms::Container>("html_window")),
      html_scroll_track_(add<DrawnShape>("html_scroll_track")),
      html_scroll_button_(add<forms::Button>("html_scroll_button", "")),
      html_scroll_down_box_(add<DrawnShape>("html_scroll_down_box")),
      html_scroll_up_box_(add<DrawnShape>("html_scroll_up_box")),
      html_scroll_up_button_(add<Picture>("html_scroll_up_button", "graphics\\scrollup.jpg")),
      html_scroll_down_button_(add<Picture>("html_scroll_down_button", "graphics\\scrolldown.jpg")),
      control_monitor_(add<DrawnShape>("control_monitor")) {
    set_tag("dnc");
    auto& track = html_scroll_track_;
    track.set_border_width(1);
    html_scroll_down_box_.set_border_width(1);
    html_scroll_up_box_.set_border_width(1);
    auto& monitor = control_monitor_;
    monitor.set_border_width(0);
    monitor.set_transparent(true);

    html_scroll_up_button().on_click = [this] { scroll_up(); };
    html_scroll_down_button().on_click = [this] { scroll_down(); };
    monitor.on_click = [this] { monitor_click(); };
    // The click handler gets no position, so `track_mouse_move` keeps the last pointer height for
    // `track_click` to use.
    track.on_click = [this] { track_click(); };
    // The pointer over the members, taken to the viewer's own coordinates.
    monitor.on_pointer_move = [this](const forms::PointerEvent& e) {
        monitor_mouse_move(e.x + control_monitor().left(), e.y + control_monitor().top());
    };
    monitor.on_mouse_wheel = [this](int steps, const forms::PointerEvent&) { monitor_wheel(steps); };
    track.on_pointer_move = [this](const forms::PointerEvent& e) {
        track_mouse_move(e.x + html_scroll_track().left(), e.y + html_scroll_track().top());
    };
    forms::Button& thumb = html_scroll_button();
    // Pointer heights arrive relative to the thumb, which moves during a drag. Adding its current
    // top gives a height in the viewer's coordinates, which `thumb_drag` can compare with the
    // track.
    thumb.on_mouse_down = [this](const forms::PointerEvent& e) { thumb_mouse_down(e.y + html_scroll_button().top()); };
    thumb.on_pointer_move = [this](const forms::PointerEvent& e) {
        if (e.button & 1) thumb_drag(e.y + html_scroll_button().top());
    };
}

forms::Container& html_viewer::html_window() const { return html_window_; }
DrawnShape& html_viewer::html_scroll_track() const { return html_scroll_track_; }
forms::Button& html_viewer::html_scroll_button() const { return html_scroll_button_; }
Picture& html_viewer::html_scroll_up_button() const { return html_scroll_up_button_; }
Picture& html_viewer::html_scroll_down_button() const { return html_scroll_down_button_; }
DrawnShape& html_viewer::control_monitor() const { return control_monitor_; }

// Numbers start at 1, as in the control names. A number outside the list gives nullptr, which
// `next_label` takes as the sign to create a label and the clean-up loops in `process_html` as the
// end of the list.
forms::Label* html_viewer::object_label(int n) const {
    return n >= 1 && n <= static_cast<int>(object_labels_.size()) ? object_labels_[static_cast<size_t>(n - 1)] : nullptr;
}
Picture* html_viewer::object_image(int n) const {
    return n >= 1 && n <= static_cast<int>(object_images_.size()) ? object_images_[static_cast<size_t>(n - 1)] : nullptr;
}

int html_viewer::panel_width() const { return std::max(width() - 20, 0); }

// ---- Preparing and laying out

void html_viewer::load_html(const std::string& html) {
    // A text with the `<nocr>` mark loses its first mark, and its line ends and tabs become
    // spaces, so only its tags break lines. Without the mark, outer spaces go and each CR LF pair
    // becomes a `<br>`. The prepared text stays in `cHTML`, from which `Resize` lays it out again.
    const size_t marker = html.find("<nocr>");
    if (marker != std::string::npos) {
        std::string rest = html;
        rest.erase(marker, 6);
        cHTML = ascii_string(rest);
    } else {
        std::string t = html;
        const size_t b = t.find_first_not_of(' ');
        t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
        // The search goes on 4 characters further, just behind the `<br>` that was put in.
        for (size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at + 4)) t.replace(at, 2, "<br>");
        cHTML = t;
    }
    process_html();
}

namespace {
// Measuring text needs the runtime of an open window, so a layout before that ends in a
// `std::logic_error` naming the control.
forms::UiServices& ui_of(const forms::Control& c) {
    if (!c.form() || !c.form()->is_open()) throw std::logic_error(c.path() + ": the viewer lays out text only on an open window");
    return c.form()->runtime().ui();
}
}  // namespace

void html_viewer::work_out_capacity(Layout& st) const {
    // A panel of 300 pixels and an average character of 6 give 300 / 6 - 2 = 48 characters; 250 is
    // the ceiling. This only sets how much text is taken at a time: `display_text` decides by
    // measured pixels what fits.
    const double avg = ui_of(*this).average_char_width(st.face, st.size);
    st.capacity = avg > 0 ? std::min(panel_width() / avg - 2, 250.0) : 0;
}

void html_viewer::new_line(Layout& st) const {
    // The next line starts below the tallest item of this one. The height then restarts at 12, so
    // a line left empty by a second `<br>` still takes 12 pixels.
    st.line_top += st.line_height;
    st.next_left = default_start_left;
    st.line_height = 12;
    st.on_line = 0;
    st.line_full = false;
    st.plain += "\r\n";
}

forms::Label& html_viewer::next_label(Layout& st) {
    // Labels from earlier layouts are used again in order, and a new one is made only when this
    // layout needs more than there are. As `labels_used` can't exceed the list's size, the new
    // label lands at index n - 1, where `object_label` looks for it.
    const int n = st.labels_used + 1;
    forms::Label* l = object_label(n);
    if (!l) {
        l = &html_window().add<forms::Label>("Object" + std::to_string(n));
        object_labels_.push_back(l);
    }
    st.labels_used = n;
    return *l;
}

// A reused label still carries the look of its former text, so the styles are set both on and off
// here. Bold and underline are parameters because a link has both whatever the current state. An
// empty face leaves the label's font name as it is.
void html_viewer::style_label(Layout& st, forms::Label& l, bool bold, bool underline) const {
    l.set_visible(true);
    l.set_font_bold(bold);
    l.set_font_italic(st.italic);
    l.set_font_underline(underline);
    l.set_fore_colour(st.colour);
    l.set_back_colour(std::nullopt);  // transparent
    l.set_font_size(st.size);
    if (!st.face.empty()) l.set_font_name(st.face);
}

// Measures with the label's own font, so the label must be styled and captioned first. An empty
// caption has no width but the height of a space, which keeps the line's height.
forms::Size html_viewer::size_to_caption(forms::Label& l) const {
    forms::FontSpec f{l.font_name(), l.font_size(), l.font_bold(), l.font_italic(), l.font_underline()};
    const forms::Size sz = l.caption().empty() ? forms::Size{0, ui_of(*this).text_extent(f, " ").height}
                                               : ui_of(*this).text_extent(f, l.caption());
    return sz;
}

void html_viewer::display_text(Layout& st, std::u32string run) {
    // Expects `st.pos` to stand behind the run already. What doesn't fit is given back by moving
    // `pos` back, and `process_html` reads it again on its next pass.
    forms::Label& l = next_label(st);
    style_label(st, l, st.bold, st.underline);
    const bool starts_line = st.next_left == default_start_left;
    // Spaces in front are dropped at the start of a line. Only the caption loses them: `run` keeps
    // them, so the count of characters given back stays right.
    auto caption_of = [&](const std::u32string& r) { return starts_line ? ltrim_spaces(r) : r; };
    std::u32string caption = caption_of(run);
    l.set_caption(encode(caption));
    forms::Size sz = size_to_caption(l);
    auto fits = [&] { return st.next_left + sz.width <= width() - 20; };
    auto give_back = [&](size_t n) { st.pos -= n; };
    if (!fits()) {
        bool by_characters = true;
        // A run without an inner space can't be cut between words and goes straight to the cutting
        // by characters below.
        size_t cut = last_inner_space(rtrim_spaces(run));
        if (cut != std::u32string::npos) {
            by_characters = false;
            // Drops one word at a time from the end. "one two three" is cut at 7, giving back the
            // 6 characters of " three"; if "one two" is still too wide, the cut at 3 gives back 4
            // more. The space at the front of the returned text disappears if it opens the next
            // line.
            while (!fits() && cut != std::u32string::npos) {
                give_back(run.size() - cut);
                run.resize(cut);
                caption = caption_of(run);
                l.set_caption(encode(caption));
                sz = size_to_caption(l);
                cut = last_inner_space(rtrim_spaces(run));
            }
            if (!fits()) {
                if (!starts_line) {
                    // The first word goes to the next line whole.
                    give_back(run.size());
                    // Stepping the count back lets `next_label` hand out this same label for the
                    // next text.
                    l.set_visible(false);
                    --st.labels_used;
                    st.line_full = true;
                    return;
                }
                // Even the first word is wider than an empty line, so moving it down wouldn't help
                // and it has to be broken.
                by_characters = true;
            }
        }
        if (by_characters && !fits()) {
            // One character stays in the run even if it is too wide. `pos` therefore moves on and
            // the layout can't repeat the same text forever.
            while (!fits() && run.size() > 1) {
                give_back(1);
                run.pop_back();
                caption = caption_of(run);
                l.set_caption(encode(caption));
                sz = size_to_caption(l);
            }
            // The width at which a word first had to be broken becomes the minimum width; at that
            // width or below, `Resize` no longer lays the text out again.
            if (minimum_width == initial_minimum_width) minimum_width = width();
        }
    }
    l.move(st.next_left, st.line_top, sz.width, sz.height);
    st.plain += (starts_line ? " " : "") + encode(caption);
    st.on_line += static_cast<int>(caption.size());
    st.next_left += sz.width;
    st.line_height = std::max(st.line_height, sz.height);
}

void html_viewer::display_text_center(Layout& st, const std::u32string& run) {
    forms::Label& l = next_label(st);
    style_label(st, l, st.bold, st.underline);
    const std::u32string trimmed = trim_spaces(run);
    // Half the line less half the text, times 1.2, is the number of spaces for either side. With a
    // capacity of 48 and 10 characters that is (24 - 5) * 1.2 = 22.8, so 22 spaces. The run isn't
    // cut here, as `process_html` takes no more than one line's capacity.
    const double pad = (std::floor(st.capacity) / 2.0 - trimmed.size() / 2.0) * 1.2;
    const std::u32string spaces(pad > 0 ? static_cast<size_t>(pad) : 0, U' ');
    const std::u32string caption = spaces + trimmed + spaces;
    l.set_caption(encode(caption));
    const forms::Size sz = size_to_caption(l);
    l.move(st.next_left, st.line_top, sz.width, sz.height);
    st.next_left += sz.width;
    st.line_height = std::max(st.line_height, sz.height);
    st.plain += encode(caption);
    st.on_line += static_cast<int>(caption.size());
}

void html_viewer::process_tag_font(Layout& st) {
    // Starts with `pos` just behind `<font`. Each pass takes one space and the attribute after it,
    // if it is a known one; the loop ends at the first character that isn't a space.
    const std::u32string& h = st.html;
    auto at_end = [&] { return st.pos >= h.size(); };
    auto skip_spaces = [&] {
        while (!at_end() && h[st.pos] == U' ') ++st.pos;
    };
    // A quoted value up to the next quote of either kind; the closing quote is consumed.
    auto quoted_rest = [&] {
        std::u32string v;
        while (!at_end() && !is_quote(h[st.pos])) v.push_back(h[st.pos++]);
        if (!at_end()) ++st.pos;
        return v;
    };
    while (!at_end() && h[st.pos] == U' ') {
        ++st.pos;
        // Five characters are enough for the longest name. The shorter names are compared as
        // prefixes, since the fifth character is then already the "=" or a space.
        const std::u32string name = lower(h.substr(st.pos, 5));
        if (name == U"color") {
            st.pos += 5;
            skip_spaces();
            ++st.pos;  // "="
            skip_spaces();
            st.pos += 2;  // the opening quote and "#"
            // The fixed steps before this can pass the end of the text, and `substr` throws for a
            // start beyond the end.
            const std::u32string hex = st.pos < h.size() ? h.substr(st.pos, 6) : std::u32string();
            auto pair = [&](size_t k) {
                // A pair of digits makes one colour part: "1E90FF" gives 30, 144 and 255. A pair
                // cut off by the end of the text counts as 0.
                return k + 1 < hex.size() ? hex_digit(hex[k]) * 16 + hex_digit(hex[k + 1]) : 0;
            };
            st.colour = forms::rgb(pair(0), pair(2), pair(4));
            // The six digits and the closing quote.
            st.pos += 7;
        } else if (name.rfind(U"face", 0) == 0) {
            st.pos += 4;
            skip_spaces();
            ++st.pos;
            skip_spaces();
            ++st.pos;  // the opening quote
            st.face = encode(quoted_rest());
        } else if (name.rfind(U"size", 0) == 0) {
            st.pos += 4;
            skip_spaces();
            ++st.pos;
            skip_spaces();
            ++st.pos;
            // A sign makes the size relative to the current one: from 10, "+2" gives 12, and "-4"
            // gives 6, which is raised to the smallest size, 8. A plain "14" sets 14. Text that
            // isn't a number counts as 0, which leaves a signed size unchanged and turns an
            // unsigned one into 8.
            int sign = 0;
            if (!at_end() && (h[st.pos] == U'-' || h[st.pos] == U'+')) sign = h[st.pos++] == U'-' ? -1 : 1;
            const std::string digits = encode(quoted_rest());
            int n = 0;
            try {
                n = digits.empty() ? 0 : std::stoi(digits);
            } catch (const std::exception&) {
                n = 0;
            }
            st.size = sign == 0 ? n : st.size + sign * n;
            if (st.size < 8) st.size = 8;
        }
        // Brings `pos` back to the end after fixed steps beyond it, so the `substr` calls on the
        // next pass are given a valid start.
        if (st.pos > h.size()) st.pos = h.size();
    }
    work_out_capacity(st);
    ++st.pos;  // the tag's closing ">"
}

void html_viewer::process_tag_link(Layout& st) {
    // Starts with `pos` still on the "<"; the 7 characters are `<a href`. For `<a
    // href="x.htm">Go</a>` the address ends at the quote at 14, the text starts at 16, `</a>` is
    // at 18 and `pos` ends at 22. Without a closing tag the rest of the document is the link's
    // text.
    const std::u32string& h = st.html;
    const size_t from = std::min(st.pos + 7, h.size());
    size_t closing = 0;
    const std::u32string address = quoted(h, from, closing);
    const size_t p = closing == from ? from : std::min(closing + 1, h.size());
    const size_t gt = h.find(U'>', p);
    const size_t text_start = gt == std::u32string::npos ? h.size() : gt + 1;
    const size_t close = h.find(U"</a>", text_start);
    const std::u32string link_text = h.substr(text_start, close == std::u32string::npos ? std::u32string::npos : close - text_start);
    st.pos = close == std::u32string::npos ? h.size() : close + 4;

    forms::Label& l = next_label(st);
    style_label(st, l, true, true);
    const std::string caption = encode(trim_spaces(link_text));
    l.set_caption(caption);
    const forms::Size sz = size_to_caption(l);
    l.move(st.next_left, st.line_top, sz.width, sz.height);
    // The row is in the panel's coordinates, which scrolling doesn't change; `monitor_mouse_move`
    // adds the panel's current top when it compares.
    link_list.push_back(LinkRow{st.line_top, st.line_top + sz.height, st.next_left, st.next_left + sz.width, encode(address)});
    link_top = static_cast<int>(link_list.size());
    st.next_left += sz.width;
    st.line_height = std::max(st.line_height, sz.height);
    st.plain += caption + " (" + encode(address) + ") ";
}

bool html_viewer::picture_allowed(const std::string& path) const {
    namespace fs = std::filesystem;
    // A picture is shown only if it is an existing regular file below the company's data or report
    // folder. Errors from the file system count as a refusal, and a folder that isn't set allows
    // nothing.
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    // Resolves ".." and links first, so the comparison below sees where the file really lies and
    // not how its path is written.
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const frame::Session& s = frame::Session::of(*form());
    for (const std::string& folder : {s.company().app_data_path, s.company().app_report_path}) {
        if (folder.empty()) continue;
        const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
        if (ec) continue;
        // Compares whole path components, not characters: with the folder /app/data,
        // /app/data/logo.png matches to the folder's end, while /app/data2/logo.png stops at
        // data2.
        const auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (r == root.end()) return true;
    }
    return false;
}

void html_viewer::process_tag_image(Layout& st) {
    const std::u32string& h = st.html;
    size_t p = 0;
    // The 9 characters are `<img src=`. The first quoted value is taken as the file, and width and
    // height are looked for in the rest of the tag behind it.
    const std::u32string file = quoted(h, std::min(st.pos + 9, h.size()), p);
    const size_t gt = h.find(U'>', p);
    const std::u32string rest = h.substr(p, gt == std::u32string::npos ? std::u32string::npos : gt - p);
    // Moved behind the tag before the checks, so a picture that is refused or can't be read is
    // passed over without changing the line.
    st.pos = gt == std::u32string::npos ? h.size() : gt + 1;
    auto attribute = [&](const std::u32string& name) {
        const size_t at = rest.find(name);
        if (at == std::u32string::npos) return 0;
        const size_t a = rest.find(U'"', at + name.size());
        const size_t b = a == std::u32string::npos ? a : rest.find(U'"', a + 1);
        if (b == std::u32string::npos) return 0;
        try {
            return std::stoi(encode(rest.substr(a + 1, b - a - 1)));
        } catch (const std::exception&) {
            return 0;
        }
    };
    // A size that is missing or isn't a number comes back as 0 and is replaced, separately for
    // width and height, by the picture's own.
    int w = attribute(U"width");
    int ht = attribute(U"height");
    const std::string path = encode(file);
    if (!picture_allowed(path)) return;
    const std::optional<forms::Size> info = image_size(path);
    if (!info) return;
    if (w == 0) w = info->width;
    if (ht == 0) ht = info->height;
    const int n = st.images_used + 1;
    Picture* pic = object_image(n);
    if (!pic) {
        pic = &html_window().add<Picture>("ObjectImage" + std::to_string(n));
        object_images_.push_back(pic);
    }
    st.images_used = n;
    pic->set_visible(true);
    pic->set_picture(path);
    pic->move(st.next_left, st.line_top, w, ht);
    pic->set_stretch(true);
    pic->set_keep_proportions(true);
    st.next_left += w;
    st.line_height = std::max(st.line_height, ht);
}

void html_viewer::process_html() {
    html_scroll_button().move(html_scroll_button().left(), html_scroll_track().top(), html_scroll_button().width(),
                              html_scroll_button().height());
    Layout st;
    st.html = decode(cHTML);
    st.colour = forms::rgb(default_fontred, default_fontgreen, default_fontblue);
    st.face = default_fontname;
    st.size = default_fontsize;
    st.line_top = default_start_top;
    st.next_left = default_start_left;
    // The old rows describe positions of the former layout. With `link_object` at 0, a click does
    // nothing until the pointer has moved over a link again.
    link_list.clear();
    link_top = 0;
    link_object = 0;
    work_out_capacity(st);

    struct Tag {
        const char32_t* text;
        enum Kind { Bold, Unbold, Italic, Unitalic, Under, Ununder, Break, Font, Unfont, Centre, Uncentre, Link, Image, Skip } kind;
    };
    // The entries are compared as prefixes and the first match counts. Tags that carry attributes
    // stand without their ">", since more text follows the name.
    static const Tag tags[] = {
        {U"<b>", Tag::Bold},       {U"</b>", Tag::Unbold},         {U"<i>", Tag::Italic},     {U"</i>", Tag::Unitalic},
        {U"<u>", Tag::Under},      {U"</u>", Tag::Ununder},        {U"<br>", Tag::Break},     {U"<font", Tag::Font},
        {U"</font>", Tag::Unfont}, {U"<center>", Tag::Centre},     {U"</center>", Tag::Uncentre}, {U"<a", Tag::Link},
        {U"<img", Tag::Image},     {U"<html>", Tag::Skip},         {U"</html>", Tag::Skip},
    };

    const std::u32string& h = st.html;
    while (st.pos < h.size()) {
        const int cap = static_cast<int>(st.capacity);
        // A new line starts when fewer than 10 characters of room are left: with a capacity of 48,
        // once 39 are on the line.
        if (st.line_full || cap - st.on_line < 10) new_line(st);
        const std::u32string window = h.substr(st.pos, cap > 0 ? static_cast<size_t>(cap) : 0);
        std::u32string run;
        const size_t lt = window.find(U'<');
        if (lt != std::u32string::npos) {
            run = window.substr(0, lt);
            st.pos += lt;
        } else if (blank(window)) {
            // Passes over white space one character at a time, and also an empty window, so the
            // loop ends even when the capacity is zero.
            ++st.pos;
            continue;
        } else {
            // The window may end inside a word, so the run stops behind its last space and the
            // remainder is read on the next pass. A text ending in "Total due" thus comes as
            // "Total " and "due". A single long word is taken as far as the window goes.
            const size_t sp = window.find_last_of(U' ');
            run = sp != std::u32string::npos ? window.substr(0, sp + 1) : window;
            st.pos += run.size();
        }
        if (!blank(run)) {
            if (st.centre) display_text_center(st, run);
            else display_text(st, run);
        }
        // `display_text` may have given text back, in which case `pos` is no longer on the tag and
        // that text comes first.
        if (st.pos >= h.size() || h[st.pos] != U'<') continue;
        // Nine characters hold the longest entry, `</center>`, and lower case lets tags match in
        // either case.
        const std::u32string nine = lower(h.substr(st.pos, 9));
        const Tag* tag = nullptr;
        for (const Tag& t : tags)
            if (nine.rfind(t.text, 0) == 0) {
                tag = &t;
                break;
            }
        if (!tag) {
            // A "<" that opens no known tag is shown as a character, and what follows it is read
            // as ordinary text.
            ++st.pos;
            display_text(st, U"<");
            continue;
        }
        const size_t length = std::char_traits<char32_t>::length(tag->text);
        switch (tag->kind) {
        case Tag::Bold: st.bold = true; break;
        case Tag::Unbold: st.bold = false; break;
        case Tag::Italic: st.italic = true; break;
        case Tag::Unitalic: st.italic = false; break;
        case Tag::Under: st.underline = true; break;
        case Tag::Ununder: st.underline = false; break;
        case Tag::Break: break;
        case Tag::Unfont:
            // Goes back to the viewer's defaults, not to the font before the matching `<font`; no
            // earlier fonts are kept.
            st.colour = forms::rgb(default_fontred, default_fontgreen, default_fontblue);
            st.face = default_fontname;
            st.size = default_fontsize;
            work_out_capacity(st);
            break;
        case Tag::Centre: st.centre = true; break;
        case Tag::Uncentre: st.centre = false; break;
        case Tag::Font: case Tag::Link: case Tag::Image: case Tag::Skip: break;
        }
        // The link and picture methods expect `pos` on the "<" and move it themselves. For the
        // others the matched text is stepped over here, which leaves the font method at its
        // attributes.
        if (tag->kind == Tag::Link) {
            process_tag_link(st);
        } else if (tag->kind == Tag::Image) {
            process_tag_image(st);
        } else {
            st.pos += length;
            if (tag->kind == Tag::Font) process_tag_font(st);
            // Centred text starts on a line of its own, but no second break is made when the
            // current line is still empty.
            if (tag->kind == Tag::Break || (tag->kind == Tag::Centre && st.next_left != default_start_left)) new_line(st);
        }
    }

    // Labels and pictures left over from a longer text are hidden, not removed, and serve again in
    // a later layout.
    for (int n = st.labels_used + 1; n <= object_label_count || object_label(n); ++n)
        if (forms::Label* l = object_label(n)) l->set_visible(false);
    for (int n = st.images_used + 1; n <= object_image_count || object_image(n); ++n)
        if (Picture* p = object_image(n)) p->set_visible(false);
    object_label_count = std::max(object_label_count, st.labels_used);
    object_image_count = std::max(object_image_count, st.images_used);
    ascii_text = st.plain;
    forms::Container& panel = html_window();
    // The panel becomes as high as its text. The scroll methods take their range from this height
    // less the viewer's.
    panel.move(panel.left(), panel.top(), panel.width(), st.line_top + st.line_height);
}

// ---- Scrolling

int html_viewer::thumb_place() const {
    const forms::Container& panel = html_window();
    const DrawnShape& track = html_scroll_track();
    // Turns the panel's offset into a place on the track. A viewer 263 high has a track of 230,
    // which leaves the thumb 200 to travel; with a panel of 663 the span is 400, so a panel top of
    // -100 puts the thumb 50 below the track's top. A span of 0 would divide by zero.
    const int span = panel.height() - height();
    if (span == 0) return track.top();
    return track.top() + static_cast<int>(static_cast<double>(track.height() - thumb_height) / span * -panel.top());
}

void html_viewer::scroll_up() {
    forms::Container& panel = html_window();
    forms::Button& thumb = html_scroll_button();
    // The panel's top is 0 at the start of the text and negative further down, so scrolling up
    // raises it towards 0 and stops there.
    if (panel.top() >= 0) return;
    int top = panel.top() + scroll_step;
    int thumb_top;
    if (top >= 0) {
        top = 0;
        panel.move(panel.left(), top, panel.width(), panel.height());
        thumb_top = html_scroll_track().top();
    } else {
        panel.move(panel.left(), top, panel.width(), panel.height());
        thumb_top = thumb_place();
    }
    thumb.move(thumb.left(), thumb_top, thumb.width(), thumb.height());
}

void html_viewer::scroll_down() {
    forms::Container& panel = html_window();
    forms::Button& thumb = html_scroll_button();
    if (panel.top() + panel.height() <= height()) return;
    const int top = panel.top() - scroll_step;
    panel.move(panel.left(), top, panel.width(), panel.height());
    if (top != 0) {
        const DrawnShape& track = html_scroll_track();
        // The last step can carry the panel's end above the viewer's lower edge, and `thumb_place`
        // would then put the thumb beyond the track.
        const int t = std::min(thumb_place(), track.top() + track.height() - thumb.height());
        thumb.move(thumb.left(), t, thumb.width(), thumb.height());
    }
}

// Keeps how far below the thumb's top it was grabbed, so the thumb doesn't jump to the pointer
// when the drag starts.
void html_viewer::thumb_mouse_down(int y) { thumb_grab_ = y - html_scroll_button().top(); }

void html_viewer::thumb_drag(int y) {
    forms::Button& thumb = html_scroll_button();
    const DrawnShape& track = html_scroll_track();
    const int lowest = track.top() + track.height() - thumb.height();
    const int t = std::max(track.top(), std::min(y - thumb_grab_, lowest));
    thumb.move(thumb.left(), t, thumb.width(), thumb.height());
    forms::Container& panel = html_window();
    const int room = track.height() - thumb.height();
    // The reverse of `thumb_place`: with 200 to travel and 400 of hidden text, a thumb 50 below
    // the track's top sets the panel to -100. A track no longer than the thumb leaves no room to
    // divide by.
    const int top = room == 0 ? 0
                              : static_cast<int>(-static_cast<double>(panel.height() - height()) / room * (t - track.top()));
    panel.move(panel.left(), top, panel.width(), panel.height());
}

void html_viewer::track_mouse_move(int, int y) { track_pointer_y_ = y; }

void html_viewer::track_click() {
    // With the thumb's full height as the grab distance, its lower edge goes to the pointer: a
    // click at 100 with a thumb of 30 puts its top at 70, within the track's limits.
    thumb_grab_ = html_scroll_button().height();
    thumb_drag(track_pointer_y_);
}

void html_viewer::monitor_wheel(int direction) {
    if (direction > 0) scroll_up();
    else scroll_down();
}

// ---- Links

void html_viewer::monitor_mouse_move(int x, int y) {
    if (link_list.empty()) return;
    cursor_left = x;
    cursor_top = y;
    link_object = 0;
    // A row at 200 with the panel scrolled to -150 is met at a pointer height of 50. `link_object`
    // is the row's number counted from 1, with 0 for no link; rows with an empty address are
    // passed over.
    const int offset = html_window().top();
    for (size_t i = 0; i < link_list.size(); ++i) {
        const LinkRow& r = link_list[i];
        if (y >= r.top + offset && y <= r.bottom + offset && x >= r.left && x <= r.right && !r.address.empty()) {
            link_object = static_cast<int>(i) + 1;
            break;
        }
    }
    control_monitor().set_pointer(link_object > 0 ? Pointer::hand : Pointer::normal);
}

void html_viewer::monitor_click() {
    // Uses the link found by the last pointer move, and checks the number against the list before
    // taking the row.
    if (link_object > 0 && link_object <= static_cast<int>(link_list.size()))
        frame::web(frame::Session::of(*form()), link_list[link_object - 1].address);
}

// ---- Placing the scroll column

void html_viewer::place_scroll_column() {
    const int w = width(), h = height();
    DrawnShape& track = html_scroll_track();
    const int track_left = w < 20 ? 0 : w - column_width;
    // The track shares a pixel row with either arrow box so that their borders coincide. At a
    // height of 263 it starts at 16, the upper box's last row, and is 230 high; the lower box
    // starts at 245, the track's last row.
    const int track_top = arrow_box_height - 1;
    track.move(track_left, track_top, column_width, std::max(h - 2 * arrow_box_height + 1, 0));
    forms::Button& thumb = html_scroll_button();
    // A negative top marks a thumb that hasn't been placed yet, as `Init` leaves it; otherwise its
    // height on the track is kept.
    if (thumb.top() < 0) thumb.move(track_left - 1, track_top + 1, column_width, thumb_height);
    else thumb.move(track_left - 1, thumb.top(), column_width, thumb_height);
    auto& up_box = html_scroll_up_box_;
    up_box.move(track_left, 0, column_width, arrow_box_height);
    html_scroll_up_button().move(track_left + 2, 2, column_width - 4, arrow_box_height - 4);
    auto& down_box = html_scroll_down_box_;
    down_box.move(track_left, track.top() + track.height() - 1, column_width, arrow_box_height);
    html_scroll_down_button().move(track_left + 2, down_box.top() + 2, column_width - 4, arrow_box_height - 4);
    // The monitor covers the text but ends before the column, so the thumb, track and arrows get
    // their own pointer events.
    control_monitor().move(0, 0, std::max(track_left - 1, 0), h);
}

void html_viewer::Init() {
    const frame::Session& s = frame::Session::of(*form());
    // The layout reads this default when it starts, so `Init` has to run before the text is loaded
    // for the user's size to count.
    if (s.user.formsiz > 1) default_fontsize = s.display.listfontsize;
    forms::Container& panel = html_window();
    panel.move(0, 0, panel_width(), std::max(panel.height(), 0));
    html_scroll_button().move(-1, -1, column_width, thumb_height);
    place_scroll_column();
    html_scroll_button().move(html_scroll_track().left() - 1, html_scroll_track().top() + 1, column_width, thumb_height);
}

void html_viewer::Resize() {
    place_scroll_column();
    // The column has been placed by now, so it follows the new size even when the text is left as
    // it was.
    if (width() <= minimum_width) return;
    forms::Container& panel = html_window();
    // The text goes back to its start, matching the thumb, which `process_html` puts at the top of
    // the track.
    panel.move(0, 0, panel_width(), std::max(panel.height(), 0));
    control_monitor().move(0, 0, html_scroll_track().left(), height());
    if (!cHTML.empty()) process_html();
}

}  // namespace acc::ui
