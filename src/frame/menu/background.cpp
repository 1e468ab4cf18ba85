// The background window and select_background, navigate_background, print_background.
#include "frame/menu/background.h"

#include "frame/report/report_run.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Page n takes caption n - 1, so the order must follow the page numbers. Outside the web page the
// caption is also the page's text.
constexpr const char* page_captions[] = {"Background Picture", "Background Menu", "Financial Summary",
                                         "Internet",           "Plain",           "User Guides"};

bool is_background_layout(const forms::Form& f) {
    std::string n = text::upper(f.name());
    return n == "APP_BACKGROUND1" || n == "APP_BACKGROUND2";
}

// The background window opened last, nullptr when none is open.
app_background* open_background(Session& s) {
    app_background* found = nullptr;
    uint64_t newest = 0;
    for (forms::Form* f : s.stack()) {
        // Other windows fail the cast and are skipped. The highest handle wins, so the result does
        // not depend on the order of the stack.
        auto* bg = dynamic_cast<app_background*>(f);
        if (bg && is_background_layout(*f) && f->handle() > newest) found = bg, newest = f->handle();
    }
    return found;
}
}  // namespace

app_background::app_background(std::string name)
    : Window(std::move(name)),
      pageframe1_(add<forms::PageFrame>("pageframe1")) {
    set_caption("Velmorant Accounts");
    set_tag("dnc");
    for (int n = 1; n <= 6; ++n) {
        auto& page = pageframe1_.add_page("page" + std::to_string(n), page_captions[n - 1]);
        auto& txt = page.add<forms::EditBox>("txt_page");
        // Kept so that show_page can reach the text by page number; the control itself belongs to
        // the page.
        txt_page_[n - 1] = &txt;
        txt.set_read_only(true);
        if (n == 4) {
            web_ = &page.add<forms::TextBox>("web");
            web_->set_read_only(true);
        }
        // `n` is captured by value, which gives each page its own number after the loop has moved
        // on.
        page.on_click = [this, n] { show_page(n); };
    }
}

bool app_background::Load() { return setup(*this); }

bool app_background::Init() {
    setup_display(*this);
    int n = app().user.bkgrnd;
    // The user's setting may hold any number, and show_page uses it as an index without a check of
    // its own.
    if (n < 1 || n > 6) n = 1;
    auto& pf = pageframe1_;
    pf.set_active_page(n);
    show_page(n);
    return true;
}

void app_background::show_page(int n) {
    shown_ = n;
    if (n == 4) {
        // The start address is opened only while there is no history, so coming back to this page
        // keeps the place the user had reached.
        if (history_.empty()) {
            // The user's own address comes first, the program's web site when that is blank. If
            // both are blank, nothing is opened and the page shows only its caption.
            const std::string& start = text::trim(app().user.bkurl).empty() ? app().program.web_site : app().user.bkurl;
            if (!text::trim(start).empty()) navigate(start);
        }
        show_address();
        return;
    }
    txt_page_[n - 1]->set_value(Value(std::string(page_captions[n - 1])));
}

// The web page shows the address it is on, in its control and in its text.
void app_background::show_address() {
    std::string text = page_captions[3];
    if (!history_.empty()) {
        web_->set_value(Value(history_[at_]));
        text += ": " + history_[at_];
    }
    txt_page_[3]->set_value(Value(text));
}

void app_background::navigate(std::string_view url) {
    std::string u = text::trim(url);
    // Blank addresses are dropped, so the history holds no empty entries.
    if (u.empty()) return;
    // A new address discards what lay ahead. With a, b, c in the history and b on show, going to d
    // leaves a, b, d. The cut must come before the push, or it would remove the new entry.
    if (!history_.empty()) history_.resize(at_ + 1);
    history_.push_back(u);
    at_ = history_.size() - 1;
    show_address();
}

void app_background::go_back() {
    if (history_.empty() || at_ == 0) return;
    --at_;
    show_address();
}

void app_background::go_forward() {
    // Adding to the position, rather than subtracting from the size, keeps the test right for an
    // empty history, where size() - 1 would wrap round.
    if (at_ + 1 >= history_.size()) return;
    ++at_;
    show_address();
}

const std::string& app_background::address() const {
    // A reference is returned, so the empty answer needs a string that outlives the call. A
    // reference into the history holds only until the history changes.
    static const std::string none;
    return history_.empty() ? none : history_[at_];
}

bool app_background::print_page() {
    if (history_.empty()) return false;
    // The page as it is shown: its text, line by line, through the printer the user picks.
    forms::Page& page = pageframe1_.page(4);
    ReportRun run{.title = page.caption(), .pages = {{}}};
    std::string text = txt_page_[3]->value().text();
    // The `<=` lets an empty text, or one that ends in a line break, still give its last, empty
    // line.
    for (size_t from = 0; from <= text.size();) {
        size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos) end = text.size();
        run.pages[0].push_back(ReportLine{.kind = 'D', .text = text.substr(from, end - from), .cells = {}});
        // "\r\n" is passed as one break. For "a\r\nb" the lines start at 0 and 3. At the end of
        // the text the comparison fails, and the step of 1 goes past the size and ends the loop.
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return report_engine(app()).delivery.print_select(app(), run);
}

bool select_background(Session& s, std::string_view form_name, int page) {
    std::string prefix = text::upper(form_name);
    std::vector<forms::Form*> forms = s.stack();  // a click handler may open or close windows
    for (forms::Form* f : forms) {
        // The order matters: the window may have been closed by an earlier click, so it must be
        // known to be open before its name is read. The name is matched by its beginning, so
        // "app_background" reaches both background windows.
        if (!s.is_open(f) || text::upper(f->name()).rfind(prefix, 0) != 0) continue;
        auto* bg = dynamic_cast<app_background*>(f);
        forms::PageFrame* pf = bg ? &bg->pages() : nullptr;
        if (!pf || page < 1 || page > pf->page_count()) continue;
        pf->set_active_page(page);
        forms::Page& p = pf->page(page);
        // The click is sent as well as the page being made active, because the page's click
        // handler is what fills its text through show_page.
        s.dispatch(f, p.where("Click"), [&] { p.Click(); });
    }
    // Answered true even when no window matched or the page number was out of range.
    return true;
}

void navigate_background(Session& s, int /*background*/, int action, std::string_view url) {
    app_background* bg = open_background(s);
    if (!bg) return;
    s.dispatch(bg, bg->name() + ".pageframe1.page4.web", [&] {
        // Actions are 1 back, 2 forward and 3 open `url`; other numbers do nothing.
        if (action == 1) bg->go_back();
        else if (action == 2) bg->go_forward();
        else if (action == 3) bg->navigate(url);
    });
}

void print_background(Session& s, int /*background*/) {
    app_background* bg = open_background(s);
    if (!bg) return;
    // The outcome is dropped, so a caller cannot tell a printed page from one without an address.
    s.dispatch(bg, bg->name() + ".pageframe1.page4.web", [&] { bg->print_page(); });
}

void register_background_windows(forms::Registry& r) {
    // Both windows are the same class. Only the name differs, and it must be passed on because
    // open_background and select_background find the windows by it.
    r.add("app_background1", [] { return std::make_unique<app_background>("app_background1"); });
    r.add("app_background2", [] { return std::make_unique<app_background>("app_background2"); });
}

}  // namespace acc::frame
