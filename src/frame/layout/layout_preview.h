// The print preview of a filled document layout (`app_report_preview`): one page at a time
// as the sheet looks, stepped first / previous / next / last, at a zoom the user picks,
// printed through the printer dialog or saved as a PDF. The page is painted by the front
// end with the drawing of the PDF maker and the printers (forms::PageView).
//
// `preview_report_text` (layout_output.h) opens it with a filled document. Opened by name
// with a layout path and a title, it shows the layout filled with no records: its fixed
// texts, lines and pictures.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/layout/layout_fill.h"
#include "frame/window/window.h"
#include "platform/forms/page_view.h"

namespace acc::frame::layout {

class app_report_preview : public Window {
public:
    app_report_preview();
    // `file_name`: the name the PDF button offers (empty: the document's title).
    app_report_preview(FilledDocument doc, std::string title, std::string file_name = {});
    bool Load() override;
    bool Init() override;
    void Unload() override;

    const FilledDocument& document() const { return doc_; }
    // The page shown, 1-based; 0 when the document has no page.
    int page_shown() const { return page_; }
    // Shows page n (kept within the document).
    void show_page(int n);

    // The zooms of the zoom list, in its order (forms::PageView zooms).
    static const std::vector<std::pair<std::string, int>>& zooms();

private:
    void print();
    void save_pdf();

    FilledDocument doc_;
    std::string title_;
    std::string file_name_;
    bool given_ = false;
    int page_ = 0;

    // The window's controls, made with it.
    forms::Button& cmd_first_;
    forms::Button& cmd_prior_;
    forms::Label& lbl_page_;
    forms::Button& cmd_next_;
    forms::Button& cmd_last_;
    forms::Label& lbl_zoom_;
    forms::ComboBox& cbo_zoom_;
    forms::PageView& pgv_page_;
    forms::Button& cmd_print_;
    forms::Button& cmd_pdf_;
    forms::Button& cmd_close_;
};

}  // namespace acc::frame::layout
