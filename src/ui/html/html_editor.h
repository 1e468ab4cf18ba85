// The WYSIWYG HTML editors that windows place to edit the body of an HTML e-mail or
// document template: `html_editor` (full toolbar with a help line, read-only switch) and
// `html_editor_small` (shorter toolbar, lists and indents as text buttons, and a
// `set_html` that loads the text as it is given).
//
// The document lives in a work file of its own in the scratch folder; the editing widget
// (`forms::HtmlBox`, Qt's rich-text editor in the front end) shows that file. Content goes
// in by rewriting the file and refreshing the widget, and comes out as the inner HTML of
// the document's body. A second page shows and edits that body's source.
//
//   auto& ed = add<ui::html_editor>("email_body");
//   ed.move(10, 10, 640, 440);
//   ed.Init();                          // once the window is open
//   ed.set_html(stored_body);
//   ...
//   stored_body = ed.get_html();
//
// Merge fields written between ampersands ("&CUSTNAME&") come back from `get_html` as
// they went in, whatever the widget made of their ampersands.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "ui/controls/drawn.h"

namespace acc::ui {

class html_editor_base : public forms::Container {
public:
    std::string empty_document = "<html><body><div></div></body></html>";

    forms::Colour text_backcolor = forms::rgb(255, 255, 255);
    forms::Colour text_forecolor = forms::rgb(0, 0, 0);
    forms::Colour control_back_color = forms::rgb(238, 227, 102);
    std::string html_file_name;
    std::string work_file_name;
    int current_page = 1;
    std::vector<std::string> list_font_names;
    std::vector<std::string> list_font_sizes;
    bool ready = false;
    // The pause between two tries at writing the work file; tests set their own.
    std::function<void()> pause;

    ~html_editor_base() override;

    void Init();
    virtual void set_html(const std::string& html);
    std::string get_html() const;
    void insert_html(const std::string& html);
    virtual void clear_buttons();

    forms::PageFrame& page_frame() const;
    forms::HtmlBox& html_box() const;
    forms::EditBox& source() const;

    // The buttons and pages, as the user clicks them.
    void save_file();
    void load_file();
    void new_file();
    void help();
    void print();
    void visual_page_chosen();
    void source_page_chosen();

protected:
    html_editor_base(std::string name, const char* print_button);
    // Writes the document to the work file and reads it back, up to 20 tries more;
    // refreshes the widget when it took. False (and the user told) when it never did.
    bool load_document(const std::string& document);
    // Sends a command to the document.
    void command(const std::string& name, const std::string& value = {});
    // The compact editor is ready once Init has run.
    bool ready_after_init_ = false;
    void add_picture_button(forms::Page& page, int n, const char* picture, const char* command, int left);
    // The help line the editor writes into; nullptr when it has none.
    virtual forms::Label* help_line() const { return nullptr; }
    virtual void hover_on_picture(int) {}
    void choose_colour(bool background);
    void ask_and_insert(const char* dialog);
    void insert_image();

    // The parts, made with the editor: the pages, the document and its source, the
    // font lists, the colour labels, the five buttons along the foot (Save, Load, New,
    // Help, Print) with the file name beside them, and the toolbar's pictures and their
    // frames by number.
    forms::PageFrame* page_frame_ = nullptr;
    forms::HtmlBox* html_box_ = nullptr;
    forms::EditBox* source_ = nullptr;
    forms::ComboBox* font_names_ = nullptr;
    forms::ComboBox* font_sizes_ = nullptr;
    forms::Label* back_colour_ = nullptr;
    forms::Label* fore_colour_ = nullptr;
    std::array<forms::Button*, 5> buttons_{};
    forms::Label* file_name_ = nullptr;
    std::array<Picture*, 19> images_{};
    std::array<DrawnShape*, 17> frames_{};

private:
    // What the last document loaded held around its body (kept when the source page
    // hands its text back).
    std::string head_, tail_;
};

class html_editor : public html_editor_base {
public:
    explicit html_editor(std::string name);
    // The body fragment wrapped in the standard document.
    void set_html(const std::string& html) override;
    void editor_enable(bool on);
    void clear_buttons() override;
    forms::Label* help_line() const override;

private:
    void hover_on_picture(int n) override;
    forms::Label* help_label_ = nullptr;
};

class html_editor_small : public html_editor_base {
public:
    explicit html_editor_small(std::string name);
    void clear_buttons() override;
};

// A file-name stem (no folder, no extension) unique on this computer.
std::string unique_name_only();

}  // namespace acc::ui
