// The print preview window of filled document layouts.
#include "frame/layout/layout_preview.h"

#include <algorithm>

#include "frame/layout/layout_output.h"

namespace acc::frame::layout {

// Built on the first call and shared by all preview windows. The position in this list is also the
// position in the zoom box, which the change handler uses to find the zoom, so captions and zooms
// must stay paired in one list.
const std::vector<std::pair<std::string, int>>& app_report_preview::zooms() {
    static const std::vector<std::pair<std::string, int>> z = {
        {"Whole page", forms::PageView::whole_page}, {"Page width", forms::PageView::page_width},
        {"50%", 50}, {"75%", 75}, {"100%", 100}, {"150%", 150}, {"200%", 200}};
    return z;
}

// C++ initialises members in the order the header declares them, whatever the order written here,
// so that order decides how the controls are added.
app_report_preview::app_report_preview()
    : Window("app_report_preview"),
      cmd_first_(add<forms::Button>("cmd_first", "First")),
      cmd_prior_(add<forms::Button>("cmd_prior", "Previous")),
      lbl_page_(add<forms::Label>("lbl_page")),
      cmd_next_(add<forms::Button>("cmd_next", "Next")),
      cmd_last_(add<forms::Button>("cmd_last", "Last")),
      lbl_zoom_(add<forms::Label>("lbl_zoom", "Zoom")),
      cbo_zoom_(add<forms::ComboBox>("cbo_zoom")),
      pgv_page_(add<forms::PageView>("pgv_page")),
      cmd_print_(add<forms::Button>("cmd_print", "Print")),
      cmd_pdf_(add<forms::Button>("cmd_pdf", "PDF")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_caption("Preview");
    set_width(640);
    set_height(600);
    cmd_first_.move(8, 8, 60, 26);
    cmd_first_.on_click = [this] { show_page(1); };
    cmd_prior_.move(72, 8, 72, 26);
    // No check is needed at the ends: on page 1 this asks for page 0, which show_page brings back
    // to 1.
    cmd_prior_.on_click = [this] { show_page(page_ - 1); };
    lbl_page_.move(152, 13, 110, 18);
    cmd_next_.move(266, 8, 60, 26);
    cmd_next_.on_click = [this] { show_page(page_ + 1); };
    cmd_last_.move(330, 8, 60, 26);
    // The page count is read at the click and not now, because the document is filled in after
    // this constructor has run.
    cmd_last_.on_click = [this] { show_page(static_cast<int>(doc_.pages.size())); };
    lbl_zoom_.move(420, 13, 40, 18);
    cbo_zoom_.move(464, 9, 168, 24);
    for (const auto& [caption, zoom] : zooms()) cbo_zoom_.add_item(caption, Value(zoom));
    // List positions count from 1, so this selects "Whole page".
    cbo_zoom_.set_list_index(1);
    cbo_zoom_.on_interactive_change = [this] {
        const int n = cbo_zoom_.list_index();
        // Position 2 takes entry 1 of zooms(), "Page width". A position outside the list, such as
        // 0, leaves the zoom as it is.
        if (n >= 1 && n <= static_cast<int>(zooms().size())) pgv_page_.set_zoom(zooms()[static_cast<size_t>(n - 1)].second);
    };
    pgv_page_.move(8, 42, 624, 516);
    cmd_print_.move(8, 566, 80, 26);
    cmd_print_.on_click = [this] { print(); };
    cmd_pdf_.move(92, 566, 80, 26);
    cmd_pdf_.on_click = [this] { save_pdf(); };
    cmd_close_.move(552, 566, 80, 26);
    cmd_close_.set_cancel(true);
    cmd_close_.on_click = [this] { Release(); };
}

app_report_preview::app_report_preview(FilledDocument doc, std::string title, std::string file_name)
    : app_report_preview() {
    doc_ = std::move(doc);
    title_ = std::move(title);
    file_name_ = std::move(file_name);
    // Tells Load that the document is already here. Testing the document for pages would not do,
    // since a given document may have none.
    given_ = true;
}

bool app_report_preview::Load() {
    setup(*this);
    if (!given_) {
        // Opened by name: the first parameter is the layout path, the second the title. A
        // parameter that is not text counts as not given.
        const std::string layout = param(1).kind() == Value::Kind::Text ? param(1).text() : std::string();
        Result<Layout> l = load_layout(layout_file(layout));
        if (!l) {
            app().message_box(l.reason(), "Can not preview", forms::Icon::Stop);
            return false;
        }
        doc_ = fill_layout(*l, RecordSource{});
        title_ = param(2).kind() == Value::Kind::Text ? param(2).text() : l->title;
    }
    return true;
}

bool app_report_preview::Init() {
    setup_display(*this);
    app().formpos(*this);
    if (!title_.empty()) set_caption(title_);
    // Needs the document that Load or the constructor has put in place, and also sets the first
    // state of the buttons.
    show_page(1);
    return true;
}

void app_report_preview::Unload() { update_form_data(*this); }

void app_report_preview::show_page(int n) {
    const int pages = static_cast<int>(doc_.pages.size());
    // Page 0 stands for a document without pages. That case is split off because std::clamp is
    // undefined when its upper bound is below its lower one, as clamp(n, 1, 0) would be.
    page_ = pages == 0 ? 0 : std::clamp(n, 1, pages);
    pgv_page_.show_page(page_ ? doc_.pages[static_cast<size_t>(page_ - 1)] : output::DrawnPage{}, doc_.width,
                        doc_.height);
    lbl_page_.set_caption(page_ ? "Page " + std::to_string(page_) + " of " + std::to_string(pages) : "No pages");
    cmd_first_.set_enabled(page_ > 1);
    cmd_prior_.set_enabled(page_ > 1);
    // On page 1 of 3 the forward buttons are on and the backward ones off. Without pages, 0 < 0 is
    // false and all four are off.
    cmd_next_.set_enabled(page_ < pages);
    cmd_last_.set_enabled(page_ < pages);
    cmd_print_.set_enabled(pages > 0);
    cmd_pdf_.set_enabled(pages > 0);
}

void app_report_preview::print() {
    Result<std::string> r = print_document_choose(app(), doc_);
    // A cancelled dialog also comes back as a refusal; its reason is compared so that the user's
    // own cancel brings up no message.
    if (!r && r.reason() != cancelled) app().message_box(r.reason(), "Can not print", forms::Icon::Stop);
}

void app_report_preview::save_pdf() {
    // An empty file name falls back to the document's title, not to the window's title, which may
    // differ.
    Result<std::string> r = save_document_pdf(app(), doc_, {}, true, file_name_);
    if (!r && r.reason() != cancelled) app().message_box(r.reason(), "Can not save the PDF", forms::Icon::Stop);
}

}  // namespace acc::frame::layout
