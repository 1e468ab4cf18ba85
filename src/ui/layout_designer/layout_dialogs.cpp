// The property dialogs of the layout elements: the frame they share (the element, font,
// size, OK, Cancel and Delete) and what each kind adds.
#include "ui/layout_designer/layout_dialogs.h"

#include <cstdio>

#include "platform/forms/runtime.h"
#include "platform/sys/text.h"
#include "ui/layout_designer/layout_document.h"

namespace acc::ui::layout {

namespace fl = frame::layout;

namespace {

// A length in cm as the inputs show it, and back.
Value cm_value(double cm) {
    // Going through text with three decimals drops the binary noise of a double, so 0.1 + 0.2
    // becomes 0.300. The apply methods also use this form to tell whether the user changed a
    // length.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", cm);
    return Value(Decimal::parse(buf));
}
Value one_decimal(double v) {
    // The same way for font sizes, which are shown and compared with one decimal.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return Value(Decimal::parse(buf));
}
double cm_of(const forms::Control& c) { return c.value().number().to_double(); }

void fill(forms::ComboBox& box, const std::vector<std::string>& names) {
    // The item values count from 0, but list_index counts from 1 with 0 for no choice. That is why
    // the dialogs add 1 to an enum value to select it and take 1 off to read it back.
    for (size_t i = 0; i < names.size(); ++i) box.add_item(names[i], Value(static_cast<int>(i)));
}

}  // namespace

// Sets up only the frame. A derived constructor makes its own rows with row() and then calls
// end_rows, which adds the shared inputs and buttons and sets the height.
layout_field_dialog::layout_field_dialog(std::string name, std::string caption, bool with_font)
    : Window(std::move(name)), with_font_(with_font) {
    set_caption(std::move(caption));
    set_modal(true);
    set_width(380);
}

// To be called once, after the class's own rows, because each part is placed at next_ and the
// window height follows from where next_ ends. Load and ok use the size inputs without a test, so
// a dialog that skipped this call would fail there.
void layout_field_dialog::end_rows() {
    if (with_font_) {
        auto& size = row<forms::TextBox>("Font size", "txt_font_size", 60, Value(Decimal(10)));
        txt_font_size_ = &size;
        // Both ends are allowed: 4 and 72 pass, 3.9 and 72.1 do not.
        size.on_valid = [&size] { return size.value().number() >= Decimal(4) && size.value().number() <= Decimal(72); };
        // The two check boxes share one line, so they are placed by hand and next_ is advanced
        // once for both, which row() does by itself for a single input.
        chk_bold_ = &add<forms::CheckBox>("chk_bold", "Bold");
        chk_bold_->move(150, next_, 80, 22);
        chk_italic_ = &add<forms::CheckBox>("chk_italic", "Italic");
        chk_italic_->move(240, next_, 80, 22);
        next_ += 30;
        cbo_align_ = &row<forms::ComboBox>("Alignment", "cbo_align", 120);
        fill(*cbo_align_, {"Left", "Centre", "Right"});
    }
    // Zero has to pass, since a line is placed with a height of 0.
    auto positive = [](forms::TextBox& b) {
        b.on_valid = [&b] { return b.value().number() >= Decimal(0); };
        return &b;
    };
    txt_width_ = positive(row<forms::TextBox>("Width (cm)", "txt_width", 90, cm_value(0)));
    txt_height_ = positive(row<forms::TextBox>("Height (cm)", "txt_height", 90, cm_value(0)));
    next_ += 8;
    auto& ok_button = add<forms::Button>("cmd_ok", "OK");
    ok_button.move(12, next_, 100, 28);
    ok_button.set_default(true);
    ok_button.on_click = [this] { ok(); };
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.move(140, next_, 100, 28);
    cancel.set_cancel(true);
    cancel.on_click = [this] { Release(); };
    auto& del = add<forms::Button>("cmd_delete", "Delete");
    del.move(268, next_, 100, 28);
    // Delete only reports the wish to the caller. The element is not touched here, and edits made
    // in the inputs are dropped because ok() does not run.
    del.on_click = [this] {
        return_value = Value(kDelete);
        Release();
    };
    // Leaves 12 pixels below the 28 pixel buttons. The logo dialog has only the two size rows: 12
    // + 2 * 32 + 8 = 84, so it is 124 high.
    set_height(next_ + 40);
}

// Finds the element to edit through the host window and fills the inputs from it. Without a usable
// handle, a matching open window or an element being edited, target_ stays null; the dialog still
// opens, with the inputs at their starting values.
bool layout_field_dialog::Load() {
    frame::setup(*this);
    return_value = Value("");
    if (param_count() >= 1 && param(1).kind() == Value::Kind::Integer) {
        const uint64_t handle = static_cast<uint64_t>(param(1).number().to_double());
        // The handle is looked up among the open forms rather than turned into a pointer, so a
        // handle that no longer belongs to an open form simply finds nothing. The cast accepts
        // whichever window class implements layout_host.
        for (forms::Form* f : runtime().stack())
            if (f->handle() == handle)
                if (auto* h = dynamic_cast<layout_host*>(f)) target_ = h->editing;
    }
    if (!target_) return true;
    element& e = *target_;
    show(e);
    if (with_font_) {
        txt_font_size_->set_value(one_decimal(e.model.font.size));
        chk_bold_->set_value(Value(e.model.font.bold));
        chk_italic_->set_value(Value(e.model.font.italic));
        // The enum counts from 0 and the list from 1.
        cbo_align_->set_list_index(static_cast<int>(e.model.align) + 1);
    }
    // The size as the page shows it; written back only when changed here.
    const double w = e.drawn_width() == e.model_width ? e.model.width : to_cm(e.drawn_width());
    // While the drawn size equals the pixels recorded with the model, the stored centimetres are
    // shown. Only a size changed on the page since then is converted from pixels, which brings in
    // pixel rounding.
    const double h = e.drawn_height() == e.model_height ? e.model.height : to_cm(e.drawn_height());
    txt_width_->set_value(cm_value(w));
    txt_height_->set_value(cm_value(h));
    // The texts are read back from the inputs and not made from w and h, so that ok() compares two
    // strings produced in the same way.
    shown_width_ = txt_width_->value().number().to_string();
    shown_height_ = txt_height_->value().number().to_string();
    return true;
}

bool layout_field_dialog::Init() {
    frame::setup_display(*this);
    return true;
}

// Writes the class's own inputs first, then the font, then the size, and refreshes the control
// last. Without a target it only closes the dialog.
void layout_field_dialog::ok() {
    if (element* e = target_) {
        apply(*e);
        if (with_font_) {
            const Decimal size = txt_font_size_->value().number();
            // Compared as shown, with one decimal: a stored size of 9.96 appears as 10.0 and stays
            // 9.96 when the user leaves it alone.
            if (size != one_decimal(e->model.font.size).number()) e->model.font.size = size.to_double();
            e->model.font.bold = chk_bold_->checked();
            e->model.font.italic = chk_italic_->checked();
            // With nothing chosen the index is 0 and the alignment stays as it was.
            if (int i = cbo_align_->list_index(); i > 0) e->model.align = static_cast<fl::Align>(i - 1);
        }
        auto& w = *txt_width_;
        auto& h = *txt_height_;
        // Width and height are judged separately, so typing a new width does not round a height
        // that was left alone.
        const bool new_w = w.value().number().to_string() != shown_width_;
        const bool new_h = h.value().number().to_string() != shown_height_;
        if (new_w || new_h) {
            // set_size takes both measures; the one not changed is passed as it is drawn now.
            e->set_size(new_w ? to_pixels(cm_of(w)) : e->drawn_width(), new_h ? to_pixels(cm_of(h)) : e->drawn_height());
            // A size typed here is kept as typed.
            if (new_w) e->model.width = cm_of(w), e->model_width = e->drawn_width();
            // The recorded pixels are taken after set_size, so model and page count as matching.
            // Otherwise current_layout would see a difference and replace the typed centimetres
            // with a value converted from pixels.
            if (new_h) e->model.height = cm_of(h), e->model_height = e->drawn_height();
            e->moved();
        }
        // Must follow all changes to the model, because caption, comment and font style are copied
        // from it.
        show_model(*e);
    }
    return_value = Value("");
    Release();
}

namespace {

// The row is made in the initialiser list, where its reference member is bound, and end_rows runs
// in the constructor body. This order puts the class's own input above the shared ones; the other
// dialogs here rely on it too.
class setup_layout_field_text : public layout_field_dialog {
public:
    setup_layout_field_text()
        : layout_field_dialog("setup_layout_field_text", "Free Text", true),
          txt_text_(row<forms::TextBox>("Text", "txt_text", 210)) {
        end_rows();
    }
    void show(element& e) override { txt_text_.set_value(Value(e.model.text)); }
    // Blanks at either end are not kept.
    void apply(element& e) override { e.model.text = text::trim(text_of(txt_text_.value())); }

private:
    forms::TextBox& txt_text_;
};

// Edits the expression and the number picture of a field; show_model then uses the expression as
// caption and hands the picture to the control as print_format.
class setup_layout_field_data : public layout_field_dialog {
public:
    setup_layout_field_data()
        : layout_field_dialog("setup_layout_field_data", "Data Field", true),
          txt_expr_(row<forms::TextBox>("Expression", "txt_expr", 210)),
          txt_format_(row<forms::TextBox>("Number picture", "txt_format", 120)) {
        end_rows();
    }
    void show(element& e) override {
        txt_expr_.set_value(Value(e.model.text));
        txt_format_.set_value(Value(e.model.format));
    }
    void apply(element& e) override {
        e.model.text = text::trim(text_of(txt_expr_.value()));
        e.model.format = text::trim(text_of(txt_format_.value()));
    }

private:
    forms::TextBox& txt_expr_;
    forms::TextBox& txt_format_;
};

// Message, notes and tax table: the expression shown (the first two) or the row height.
class setup_layout_field_message : public layout_field_dialog {
public:
    setup_layout_field_message()
        : layout_field_dialog("setup_layout_field_message", "Message, Notes or Tax Table", true),
          txt_expr_(row<forms::TextBox>("Expression", "txt_expr", 210)),
          txt_row_height_(row<forms::TextBox>("Row height (cm)", "txt_row_height", 90, cm_value(0.5))) {
        end_rows();
    }
    void show(element& e) override {
        // One dialog serves three kinds, so the kind of the element decides on each opening which
        // of the two inputs can be used.
        const bool table = e.model.kind == fl::ElementKind::TaxTable;
        txt_expr_.set_value(Value(e.model.text));
        txt_expr_.set_enabled(!table);
        txt_row_height_.set_value(cm_value(e.model.row_height));
        txt_row_height_.set_enabled(table);
    }
    void apply(element& e) override {
        if (e.model.kind == fl::ElementKind::TaxTable) {
            const double rh = cm_of(txt_row_height_);
            // A row height of 0.5004 is shown as 0.500 and keeps its fourth decimal unless another
            // value is typed.
            if (cm_value(rh).number() != cm_value(e.model.row_height).number()) e.model.row_height = rh;
        } else {
            e.model.text = text::trim(text_of(txt_expr_.value()));
        }
    }

private:
    forms::TextBox& txt_expr_;
    forms::TextBox& txt_row_height_;
};

// The image attached to the document: which of the record's image files.
class setup_layout_field_image_item : public layout_field_dialog {
public:
    setup_layout_field_image_item()
        : layout_field_dialog("setup_layout_field_image_item", "Attached Image", false),
          cbo_image_(row<forms::ComboBox>("Image", "cbo_image", 120)) {
        // The six entries are numbered from 1, so the list position is also the image number used
        // in show and apply.
        for (int i = 1; i <= 6; ++i) cbo_image_.add_item("Image " + std::to_string(i), Value(i));
        end_rows();
    }
    void show(element& e) override {
        const std::string& field = e.model.text;
        // Reads the number from the first digit on: "th_ifile3" gives 3. An empty field stands for
        // image 1, and a field without digits passes an empty text to val instead of an invalid
        // position to substr.
        const long long n = field.empty() ? 1 : val(field.substr(field.find_first_of("0123456789") == std::string::npos
                                                                     ? field.size()
                                                                     : field.find_first_of("0123456789")));
        // A number outside 1 to 6 selects the first image.
        cbo_image_.set_list_index(n >= 1 && n <= 6 ? static_cast<int>(n) : 1);
    }
    void apply(element& e) override {
        const int n = cbo_image_.list_index();
        if (n < 1) return;
        // The prefix tells which record the image comes from and has to survive the edit: with 5
        // chosen, "tr_image2" becomes "tr_image5", while a name without that prefix becomes
        // "th_ifile5".
        const bool estimate = e.model.text.rfind("tr_image", 0) == 0;
        e.model.text = (estimate ? "tr_image" : "th_ifile") + std::to_string(n);
    }

private:
    forms::ComboBox& cbo_image_;
};

class setup_layout_field_image_file : public layout_field_dialog {
public:
    setup_layout_field_image_file()
        : layout_field_dialog("setup_layout_field_image_file", "Picture File", false),
          txt_file_(row<forms::TextBox>("Picture file", "txt_file", 170)),
          cmd_browse_(add<forms::Button>("cmd_browse", "...")) {
        // Placed by hand beside the first row, whose input runs from 150 to 320, so 6 pixels stay
        // free between them.
        cmd_browse_.move(326, 12, 40, 24);
        cmd_browse_.on_click = [this] {
            const std::string f = runtime().ui().get_file("Pictures (*.png *.jpg *.bmp)", "", "Picture File");
            // An empty answer leaves the input alone. A chosen file reaches the model only with
            // OK.
            if (!f.empty()) txt_file_.set_value(Value(f));
        };
        end_rows();
    }
    void show(element& e) override { txt_file_.set_value(Value(e.model.file)); }
    void apply(element& e) override { e.model.file = text::trim(text_of(txt_file_.value())); }

private:
    forms::TextBox& txt_file_;
    forms::Button& cmd_browse_;
};

class setup_layout_field_image_barcode : public layout_field_dialog {
public:
    setup_layout_field_image_barcode()
        : layout_field_dialog("setup_layout_field_image_barcode", "Barcode", false),
          txt_expr_(row<forms::TextBox>("Value", "txt_expr", 210)),
          cbo_symbology_(row<forms::ComboBox>("Kind", "cbo_symbology", 150)) {
        // The names have to come in the order of fl::Symbology, because show and apply convert
        // between list position and enum value by adding or taking off 1.
        fill(cbo_symbology_, fl::symbology_names());
        end_rows();
    }
    void show(element& e) override {
        txt_expr_.set_value(Value(e.model.text));
        cbo_symbology_.set_list_index(static_cast<int>(e.model.symbology) + 1);
    }
    void apply(element& e) override {
        e.model.text = text::trim(text_of(txt_expr_.value()));
        // Without a choice the symbology stays as it was.
        if (int i = cbo_symbology_.list_index(); i > 0) e.model.symbology = static_cast<fl::Symbology>(i - 1);
    }

private:
    forms::TextBox& txt_expr_;
    forms::ComboBox& cbo_symbology_;
};

class setup_layout_field_image_qrcode : public layout_field_dialog {
public:
    setup_layout_field_image_qrcode()
        : layout_field_dialog("setup_layout_field_image_qrcode", "QR Code", false),
          txt_expr_(row<forms::TextBox>("Value", "txt_expr", 210)),
          cbo_level_(row<forms::ComboBox>("Error correction", "cbo_level", 80)) {
        // The same dependence on order as for the barcode kinds, here with fl::QrLevel.
        fill(cbo_level_, fl::qr_level_names());
        end_rows();
    }
    void show(element& e) override {
        txt_expr_.set_value(Value(e.model.text));
        cbo_level_.set_list_index(static_cast<int>(e.model.qr_level) + 1);
    }
    void apply(element& e) override {
        e.model.text = text::trim(text_of(txt_expr_.value()));
        if (int i = cbo_level_.list_index(); i > 0) e.model.qr_level = static_cast<fl::QrLevel>(i - 1);
    }

private:
    forms::TextBox& txt_expr_;
    forms::ComboBox& cbo_level_;
};

// The company's logo: only its size.
class setup_layout_field_image_logo : public layout_field_dialog {
public:
    // The base class handles width and height, so there is no row to add; show and apply are
    // overridden only because they are pure virtual.
    setup_layout_field_image_logo() : layout_field_dialog("setup_layout_field_image_logo", "Logo", false) { end_rows(); }
    void show(element&) override {}
    void apply(element&) override {}
};

// Line and rectangle: the line width.
class pen_dialog : public layout_field_dialog {
public:
    // Takes name and caption from the derived class because two dialogs share this body. The 0.03
    // is only a starting value, which show replaces with the element's own line width.
    pen_dialog(std::string name, std::string caption)
        : layout_field_dialog(std::move(name), std::move(caption), false),
          txt_pen_(row<forms::TextBox>("Line width (cm)", "txt_pen", 90, cm_value(0.03))) {
        end_rows();
    }
    void show(element& e) override { txt_pen_.set_value(cm_value(e.model.pen)); }
    void apply(element& e) override {
        const double pen = cm_of(txt_pen_);
        // A width of 0.0353 is shown as 0.035 and is not cut down to that when the input is left
        // alone.
        if (cm_value(pen).number() != cm_value(e.model.pen).number()) e.model.pen = pen;
    }

private:
    forms::TextBox& txt_pen_;
};

class setup_layout_field_line : public pen_dialog {
public:
    setup_layout_field_line() : pen_dialog("setup_layout_field_line", "Line") {}
};

class setup_layout_field_rectangle : public pen_dialog {
public:
    setup_layout_field_rectangle() : pen_dialog("setup_layout_field_rectangle", "Rectangle") {}
};

}  // namespace

// Each class is registered under the same name that its constructor gives the window; the two have
// to be kept alike when a dialog is renamed.
void register_layout_field_dialogs(forms::Registry& r) {
    r.register_form_class<setup_layout_field_text>("setup_layout_field_text");
    r.register_form_class<setup_layout_field_data>("setup_layout_field_data");
    r.register_form_class<setup_layout_field_message>("setup_layout_field_message");
    r.register_form_class<setup_layout_field_image_item>("setup_layout_field_image_item");
    r.register_form_class<setup_layout_field_image_file>("setup_layout_field_image_file");
    r.register_form_class<setup_layout_field_image_barcode>("setup_layout_field_image_barcode");
    r.register_form_class<setup_layout_field_image_qrcode>("setup_layout_field_image_qrcode");
    r.register_form_class<setup_layout_field_image_logo>("setup_layout_field_image_logo");
    r.register_form_class<setup_layout_field_line>("setup_layout_field_line");
    r.register_form_class<setup_layout_field_rectangle>("setup_layout_field_rectangle");
}

}  // namespace acc::ui::layout
