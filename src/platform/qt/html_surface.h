// The HTML editors' editing widget: Qt's rich-text editor behind a forms::HtmlBox. It
// takes the editors' commands (bold, lists, alignment, fonts, colours, images) on the
// selection or at the caret and hands the document back as HTML.
#pragma once

#include <QTextEdit>

#include "platform/forms/control.h"

namespace acc::qt {

class HtmlSurface : public QTextEdit, public forms::HtmlSurface {
public:
    HtmlSurface(forms::HtmlBox& box, QWidget* parent);
    ~HtmlSurface() override;

    void set_document(const std::string& html) override;
    std::string document() const override;
    void exec_command(const std::string& command, const std::string& value) override;
    void insert_html(const std::string& html) override;
    void print() override;
    void release_box() override { box_ = nullptr; }

private:
    forms::HtmlBox* box_;  // nullptr once the control is gone
};

}  // namespace acc::qt
