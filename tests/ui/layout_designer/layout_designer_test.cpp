// The document layout designer driven with the pointer as a user drives it: elements
// dragged from the palette and dropped on the grid, moved, grouped, lined up, opened in
// their property dialogs and deleted; the guides and the read-out; the data fields'
// markers; the line and the grid line passing the pointer on; and a layout saved, opened
// again and saved to the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "support/company_for_test.h"
#include "support/frame_fixture.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/layout_preview.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "ui/layout_designer/layout_dialogs.h"
#include "ui/layout_designer/layout_document.h"

namespace acc::ui::layout {
namespace {

namespace fl = frame::layout;

// A direct child of a designer page by the name the user sees in the layout.
forms::Control& member(const forms::Control& parent, std::string_view name) {
    forms::Control* c = parent.find(name);
    if (!c) throw std::out_of_range(parent.path() + " has no " + std::string(name));
    return *c;
}
using forms::mod::ctrl;
using forms::mod::shift;
using forms::mouse::left;
using forms::mouse::right;

// The designer, or another host of the same pages under another name, that notes what
// the elements ask of the move check.
class noting_host : public setup_layout_document1 {
public:
    using setup_layout_document1::setup_layout_document1;
    struct Asked {
        std::string path;
        int top, left;
    };
    std::vector<Asked> asked;
    bool accept_all = false;
    bool ok_to_move(const std::string& path, int top, int left) override {
        asked.push_back({path, top, left});
        return accept_all || setup_layout_document1::ok_to_move(path, top, left);
    }
};

class LayoutDesignerTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_layout_designer_windows(registry);
    }
    noting_host& open(const std::string& name = kDocumentDesigner, std::vector<Value> params = {}) {
        auto* f = app->open(std::make_unique<noting_host>(name), std::move(params));
        if (!f) throw std::runtime_error("the designer did not open");
        return static_cast<noting_host&>(*f);
    }
    // The window pixels of a point (dx, dy) from a control's top left corner.
    static std::pair<int, int> at(const forms::Control& c, int dx, int dy) {
        return {c.window_left() + dx, c.window_top() + dy};
    }
    // A user grabs the control (dx, dy) from its corner and lets it go at window (x, y).
    void drag(forms::Form& f, const forms::Control& c, int dx, int dy, int x, int y, int keys = 0) {
        auto [gx, gy] = at(c, dx, dy);
        app->pointer_move(f, gx, gy);
        app->pointer_press(f, left, gx, gy, keys);
        app->pointer_move(f, (gx + x) / 2, (gy + y) / 2, keys);
        app->pointer_release(f, left, x, y, keys);
    }
    void press_release(forms::Form& f, const forms::Control& c, int button, int keys) {
        auto [x, y] = at(c, 3, 3);
        app->pointer_move(f, x, y);
        app->pointer_press(f, button, x, y, keys);
        app->pointer_release(f, button, x, y, keys);
    }
    static forms::Control& area(setup_layout_document1& d, int page) {
        return member(d.pageframe2().page(page), "container1");
    }
    static forms::Control& palette(setup_layout_document1& d, const std::string& key) {
        return *d.find("pageframe1.page" + std::to_string(key == "line" || key == "rectangle" ? 3 :
                                                          key == "logo" || key == "imagefile" || key == "imageitem" ||
                                                                  key == "barcode" || key == "qrcode" ? 2 : 1) +
                       ".layout" + key);
    }
    // A palette element dragged onto page n, let go at (x, y) of the drawing area.
    element& place(setup_layout_document1& d, const std::string& key, int n, int x, int y) {
        app->activate_page(d.pageframe2(), n);
        forms::Control& p = palette(d, key);
        for (int i = 1; i <= 3; ++i)
            if (d.pageframe1().page(i).find(p.name())) app->activate_page(d.pageframe1(), i);
        const size_t before = area(d, n).children().size();
        const auto [ax, ay] = at(area(d, n), x, y);
        drag(d, p, 2, 2, ax, ay);
        if (area(d, n).children().size() != before + 1) throw std::runtime_error("nothing was placed");
        return *element_of(*area(d, n).children().back());
    }
    std::string file(const std::string& name) const { return root + "/" + name; }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// ---- Palette, drop and grid

TEST_F(LayoutDesignerTest, APaletteElementDroppedOnAPageBecomesAPlacedElementOnTheGrid) {
    auto& d = open();
    forms::Control& text = palette(d, "text");
    // Grabbed 5 down and 3 across on the palette: the offset text counts from the palette
    // page frame's top less the class's tab allowance.
    auto [gx, gy] = at(text, 3, 5);
    app->pointer_move(d, gx, gy);
    const int down = gy - d.pageframe1().top() - 30 - text.top();
    const int across = gx - d.pageframe1().left() - 2 - text.left();
    EXPECT_EQ(text.tag(), str_field(down, 4) + str_field(across, 4));
    app->pointer_press(d, left, gx, gy);
    auto [ax, ay] = at(area(d, 1), 103, 57);
    app->pointer_release(d, left, ax, ay);

    forms::Control* placed = area(d, 1).find("header1");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->caption(), "Free text");
    EXPECT_EQ(placed->left(), 100);  // its corner where it was let go, on the grid
    EXPECT_EQ(placed->top(), 60);
    EXPECT_EQ(d.objectheader, std::vector<std::string>{"layout_text"});
    EXPECT_EQ(d.lastobject, "page1.container1.header1");
    EXPECT_EQ(element_of(*placed)->page_number, "1");
    EXPECT_EQ(text.left(), 10);  // the palette element never moves
    // The next one on the detail line's page is named by its band.
    EXPECT_EQ(place(d, "data", 2, 200, 2).control().name(), "linedetail1");
    EXPECT_EQ(d.objectline, std::vector<std::string>{"layout_data"});
}

TEST_F(LayoutDesignerTest, ThePaletteTabAllowanceOfEachClass) {
    auto& d = open();
    struct Case {
        const char* key;
        int allowance;
    } cases[] = {{"text", 30},     {"data", 28},      {"message", 30},  {"notes", 30},  {"taxtable", 30},
                 {"logo", 30},     {"imagefile", 30}, {"imageitem", 30}, {"barcode", 30}, {"qrcode", 30},
                 {"line", 0},      {"rectangle", 0}};
    for (const Case& c : cases) {
        forms::Control& p = palette(d, c.key);
        for (int i = 1; i <= 3; ++i)
            if (d.pageframe1().page(i).find(p.name())) app->activate_page(d.pageframe1(), i);
        auto [x, y] = at(p, 2, 7);
        app->pointer_move(d, x, y);
        // The same grab point: 7 below the element's top, less the allowance, plus the page's tabs.
        EXPECT_EQ(val(p.tag().substr(0, 4)), 7 + kDesignerTabs - c.allowance) << c.key;
        EXPECT_EQ(val(p.tag().substr(4, 4)), 2 - 2) << c.key;
    }
}

TEST_F(LayoutDesignerTest, AClickWithoutMovingDropsTheElementOnItselfAndSnapsIt) {
    auto& d = open();
    element& e = place(d, "text", 1, 40, 40);
    struct Case {
        int top, snapped;
    } cases[] = {{134, 130}, {135, 140}, {131, 130}};
    for (const Case& c : cases) {
        e.control().move(100, c.top);
        d.lastobject.clear();
        auto [x, y] = at(e.control(), 12, 5);
        app->pointer_move(d, x, y);
        EXPECT_EQ(e.control().tag(), "   5  12");
        app->pointer_press(d, left, x, y);
        app->pointer_release(d, left, x, y);
        EXPECT_EQ(e.control().top(), c.snapped) << c.top;
        EXPECT_EQ(e.control().left(), 100);
        EXPECT_EQ(d.lastobject, "page1.container1.header1");
    }
}

TEST_F(LayoutDesignerTest, ADropKeepsTheGrabPointUnderThePointerUnlessTheMoveIsRefused) {
    auto& d = open();
    d.gridscale = 5;
    element& a = place(d, "rectangle", 1, 10, 10);
    element& b = place(d, "text", 1, 300, 100);

    // Let go over the other element: the move is the dragged one's, at the pointer.
    d.asked.clear();
    auto [bx, by] = at(b.control(), 20, 8);
    drag(d, a.control(), 7, 4, bx, by);
    EXPECT_EQ(a.control().left(), snap(b.control().left() + 20 - 7, 5));
    EXPECT_EQ(a.control().top(), snap(b.control().top() + 8 - 4, 5));
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].path, "setup_layout_document1.pageframe2.page1.container1.header1");
    EXPECT_EQ(d.lastobject, "page1.container1.header2");

    // Out of the drawing area: refused, nothing changes.
    d.lastobject = "before";
    const int left_now = a.control().left(), top_now = a.control().top();
    auto [ax, ay] = at(area(d, 1), 5, 5);
    drag(d, a.control(), 40, 40, ax, ay);
    EXPECT_EQ(a.control().left(), left_now);
    EXPECT_EQ(a.control().top(), top_now);
    EXPECT_EQ(d.lastobject, "before");

    // Dropped over a palette element: a move on the active page at the pointer, if allowed.
    d.asked.clear();
    d.accept_all = true;
    app->activate_page(d.pageframe1(), 1);
    auto [px, py] = at(palette(d, "text"), 4, 4);
    drag(d, b.control(), 0, 0, px, py);
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].left, px - area(d, 1).left());
    EXPECT_EQ(d.asked[0].top, py - d.pageframe2().top() - area(d, 1).top() - kDesignerTabs);
    EXPECT_EQ(b.control().left(), snap(d.asked[0].left, 5));
}

// ---- Guides and read-out

TEST_F(LayoutDesignerTest, GuidesAndReadOutFollowThePointerInEitherUnit) {
    struct Case {
        const char* host;
        int tabs;
    } hosts[] = {{kDocumentDesigner, kDesignerTabs}, {"setup_layout_other", 0}};
    for (const Case& h : hosts) {
        auto& d = open(h.host);
        element& e = place(d, "taxtable", 1, 360, 100);
        forms::Page& page = d.pageframe2().page(1);
        const int y = e.control().window_top() + 10;
        for (bool metric : {true, false}) {
            d.metric = metric;
            app->pointer_move(d, 427, y);
            EXPECT_EQ(member(page, "ValueVertical").caption(), metric ? "10.00" : "4.00") << h.host;
            const int down = y - d.pageframe2().top() - h.tabs - 26;
            char want[16];
            std::snprintf(want, sizeof want, "%.2f", down / (metric ? 40.0 : 100.0));
            EXPECT_EQ(member(page, "ValueHorizontal").caption(), want) << h.host;
        }
        EXPECT_EQ(member(page, "LineVertical").left(), 427);
        EXPECT_EQ(member(page, "LineHorizontal").top(), y - d.pageframe2().top() - h.tabs) << h.host;
        for (const char* g : {"LineVertical", "LineHorizontal", "ValueVertical", "ValueHorizontal"})
            EXPECT_TRUE(member(page, g).visible()) << g;
        // The offset: the pointer's place in the drawing area less the element's corner.
        EXPECT_EQ(e.control().tag(), str_field(10, 4) + str_field(427 - area(d, 1).left() - e.control().left(), 4));
        app->release(d);
    }
}

// ---- Item group

TEST_F(LayoutDesignerTest, AGroupDragMovesTheMembersOnTheGridWhereTheMoveCheckAllowsIt) {
    auto& d = open();
    element& a = place(d, "text", 1, 40, 40);
    element& b = place(d, "message", 1, 200, 120);
    element& c = place(d, "notes", 1, 400, 160);
    press_release(d, a.control(), left, shift);
    press_release(d, b.control(), left, shift);
    EXPECT_TRUE(a.selected && b.selected && !c.selected);
    EXPECT_EQ(d.item_group_top, 2);

    // A left press on a member carries the group along by the pointer.
    const int al = a.control().left(), at_ = a.control().top(), bl = b.control().left(), bt = b.control().top();
    auto [x, y] = at(b.control(), 4, 4);
    app->pointer_move(d, x, y);
    app->pointer_press(d, left, x, y);
    EXPECT_EQ(b.mouse_left, x);
    d.asked.clear();
    app->pointer_move(d, x + 23, y + 14, 0);
    EXPECT_EQ(d.asked.size(), 2u);  // each member's place is checked
    EXPECT_EQ(a.control().left(), snap(al + 23, 10));
    EXPECT_EQ(a.control().top(), snap(at_ + 14, 10));
    EXPECT_EQ(b.control().left(), snap(bl + 23, 10));
    EXPECT_EQ(b.control().top(), snap(bt + 14, 10));
    // A move that would take one member off the page moves none of them.
    app->pointer_move(d, x - 100, y, 0);
    EXPECT_EQ(a.control().left(), snap(al + 23, 10));
    EXPECT_EQ(b.control().left(), snap(bl + 23, 10));
    app->pointer_release(d, left, x - 100, y);
    EXPECT_EQ(b.mouse_left, 0);
    EXPECT_EQ(c.control().left(), 400);

    // Ctrl and a left press lines the group up on the element's left, Ctrl and right on its right edge.
    press_release(d, b.control(), left, ctrl);
    EXPECT_EQ(a.control().left(), b.control().left());
    press_release(d, a.control(), right, ctrl);
    EXPECT_EQ(b.control().left() + b.drawn_width(), a.control().left() + a.drawn_width());

    // A selected element opens no dialog; Shift and right on it empties the group.
    press_release(d, a.control(), right, 0);
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Option not currently available");
    EXPECT_EQ(ui.last_message()->message.text,
              "Sorry, properties are not available when the item is selected as part of a group.  ");
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    press_release(d, a.control(), right, shift);
    EXPECT_FALSE(a.selected || b.selected);
    EXPECT_EQ(d.item_group_top, 0);
    // Keys no row names only move the focus.
    press_release(d, c.control(), left, shift | ctrl);
    EXPECT_FALSE(c.selected);
    EXPECT_EQ(d.focus(), d.find("pageframe4.page1.txt_title"));
    EXPECT_TRUE(ui.modal_runs().empty());
}

// ---- Property dialogs and deletion

TEST_F(LayoutDesignerTest, TheRightReleaseOpensTheDialogThatEditsOrDeletesTheElement) {
    auto& d = open();
    element& t = place(d, "text", 1, 40, 40);
    // A right press alone does nothing; the dialog opens at the release.
    auto [x, y] = at(t.control(), 3, 3);
    app->pointer_press(d, right, x, y);
    EXPECT_TRUE(ui.modal_runs().empty());
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_text"], Value("Invoice"));
        app->set_value_as_user(f["txt_width"], Value(Decimal::parse("4.5")));
        app->set_value_as_user(f["chk_bold"], Value(true));
        app->click(f["cmd_ok"]);
    });
    app->pointer_release(d, right, x, y);
    EXPECT_EQ(t.control().caption(), "Invoice");
    EXPECT_EQ(t.model.text, "Invoice");
    EXPECT_EQ(t.model.width, 4.5);
    EXPECT_EQ(t.control().width(), 180);
    EXPECT_TRUE(t.model.font.bold);
    // Cancel changes nothing; Shift and right on an element not selected does nothing.
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_text"], Value("Other"));
        app->click(f["cmd_cancel"]);
    });
    press_release(d, t.control(), right, 0);
    EXPECT_EQ(t.model.text, "Invoice");
    press_release(d, t.control(), right, shift);
    EXPECT_EQ(ui.modal_runs().size(), 2u);

    // Delete: the band entry is marked and the element hidden, not destroyed.
    element& keep = place(d, "text", 1, 300, 40);
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) { app->click(f["cmd_delete"]); });
    press_release(d, t.control(), right, 0);
    EXPECT_FALSE(t.control().visible());
    EXPECT_NE(area(d, 1).find("header1"), nullptr);
    EXPECT_EQ(d.objectheader, (std::vector<std::string>{"*layout_text", "layout_text"}));
    EXPECT_TRUE(keep.control().visible());
    EXPECT_EQ(d.current_layout().header.elements.size(), 1u);
}

TEST_F(LayoutDesignerTest, MessageNotesAndTaxTableAreDeletedThroughTheSameDialog) {
    auto& d = open();
    const char* kinds[] = {"message", "notes", "taxtable"};
    for (int i = 0; i < 3; ++i) {
        element& e = place(d, kinds[i], 4, 10, 0);
        EXPECT_EQ(e.dialog_name(), "setup_layout_field_message");
        ui.on_modal("setup_layout_field_message", [&](forms::Form& f) { app->click(f["cmd_delete"]); });
        press_release(d, e.control(), right, 0);
        EXPECT_FALSE(e.control().visible()) << kinds[i];
        EXPECT_EQ(d.objectfooter[i][0], '*') << kinds[i];
    }
    // A name without a band prefix: only hidden.
    element& s = place(d, "text", 3, 10, 10);
    EXPECT_EQ(s.control().name(), "summary1");
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) { app->click(f["cmd_delete"]); });
    press_release(d, s.control(), right, 0);
    EXPECT_FALSE(s.control().visible());
    EXPECT_EQ(d.objectsummary, std::vector<std::string>{"layout_text"});
}

TEST_F(LayoutDesignerTest, TheImageDialogFollowsTheComment) {
    auto& d = open();
    element& e = place(d, "logo", 1, 10, 10);
    auto& image = static_cast<layout_image&>(e);
    struct Case {
        const char* comment;
        const char* dialog;
    } cases[] = {
        {"sl_th->th_ifile3", "setup_layout_field_image_item"},
        {"sl_th->th_ifile", "setup_layout_field_image_item"},
        {"sp_tr->tr_image1", "setup_layout_field_image_item"},
        {"Image", "setup_layout_field_image_file"},
        {"  Image ", "setup_layout_field_image_file"},
        {"image", "setup_layout_field_image_logo"},
        {"Barcode", "setup_layout_field_image_barcode"},
        {"QRcode", "setup_layout_field_image_qrcode"},
        {"QRCODE", "setup_layout_field_image_logo"},
        {"", "setup_layout_field_image_logo"},
    };
    for (const Case& c : cases) {
        image.Comment = c.comment;
        ui.on_modal(c.dialog, [&](forms::Form& f) { app->click(f["cmd_cancel"]); });
        press_release(d, image.control(), right, 0);
        EXPECT_EQ(ui.modal_runs().back(), c.dialog) << c.comment;
    }
}

// ---- Data markers, line and grid line

TEST_F(LayoutDesignerTest, ADetailLineFieldHasMarkersOnTheHeaderPageThatFollowItsMovesAndDeletion) {
    auto& d = open();
    element& other = place(d, "text", 2, 400, 0);
    element& field = place(d, "data", 2, 100, 0);
    forms::Page& page1 = d.pageframe2().page(1);
    auto markers = [&] {
        const int l = area(d, 1).left() + field.control().left();
        return std::make_pair(member(page1, "linedetail2_line1").left() == l,
                              member(page1, "linedetail2_line2").left() == l + field.control().width());
    };
    EXPECT_EQ(markers(), std::make_pair(true, true));
    // Let go over another element: the markers still follow.
    auto [ox, oy] = at(other.control(), 30, 2);
    drag(d, field.control(), 1, 1, ox, oy);
    EXPECT_EQ(field.control().left(), snap(other.control().left() + 29, 10));
    EXPECT_EQ(markers(), std::make_pair(true, true));
    // A header field has none.
    element& head = place(d, "data", 1, 10, 10);
    EXPECT_EQ(page1.find(head.control().name() + "_line1"), nullptr);
    app->activate_page(d.pageframe2(), 2);
    ui.on_modal("setup_layout_field_data", [&](forms::Form& f) { app->click(f["cmd_delete"]); });
    press_release(d, field.control(), right, 0);
    EXPECT_FALSE(member(page1, "linedetail2_line1").visible());
    EXPECT_FALSE(member(page1, "linedetail2_line2").visible());
}

TEST_F(LayoutDesignerTest, TheLineAndTheGridLinePassThePointerOn) {
    auto& d = open();
    auto& line = static_cast<layout_line&>(place(d, "line", 1, 40, 80));
    // Over the line itself: the element's offset text, its dialog, its drop.
    auto [x, y] = at(line.Line1(), 9, 0);
    ASSERT_EQ(d.control_at(x, y), &line.Line1());
    app->pointer_move(d, x, y);
    EXPECT_EQ(line.tag(), str_field(0, 4) + str_field(9, 4));
    ui.on_modal("setup_layout_field_line", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_pen"], Value(Decimal::parse("0.1")));
        app->click(f["cmd_ok"]);
    });
    app->pointer_press(d, right, x, y);
    app->pointer_release(d, right, x, y);
    EXPECT_EQ(line.model.pen, 0.1);
    element& t = place(d, "text", 1, 400, 200);
    drag(d, t.control(), 0, 0, x, y);
    EXPECT_EQ(d.lastobject, "page1.container1.header1");

    // Over a grid line a palette element is dropped as on the area below it.
    forms::Control& grid = member(area(d, 1), "grid_v3");
    auto [gx, gy] = at(grid, 0, 230);
    ASSERT_EQ(d.control_at(gx, gy), &grid);
    app->activate_page(d.pageframe1(), 3);
    drag(d, palette(d, "rectangle"), 1, 1, gx, gy);
    EXPECT_EQ(d.objectheader.size(), 3u);
}

// ---- Saving and opening

TEST_F(LayoutDesignerTest, ALayoutSavedAndOpenedAgainSavesToTheSameText) {
    auto& d = open(kDocumentDesigner, {Value(file("SLI00001.json"))});
    app->set_value_as_user(d["pageframe4.page1.txt_title"], Value("Invoice"));
    element& title = place(d, "text", 1, 30, 20);
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_text"], Value("INVOICE"));
        app->set_value_as_user(f["txt_font_size"], Value(Decimal(18)));
        app->click(f["cmd_ok"]);
    });
    press_release(d, title.control(), right, 0);
    element& field = place(d, "data", 2, 100, 0);
    ui.on_modal("setup_layout_field_data", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_expr"], Value("td_net"));
        app->set_value_as_user(f["txt_format"], Value("#,##0.00"));
        app->choose_item(f.get<forms::ComboBox>("cbo_align"), Value(2));
        app->click(f["cmd_ok"]);
    });
    press_release(d, field.control(), right, 0);
    element& code = place(d, "barcode", 3, 40, 40);
    ui.on_modal("setup_layout_field_image_barcode", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_expr"], Value("th_ref"));
        app->choose_item(f.get<forms::ComboBox>("cbo_symbology"), Value(1));
        app->click(f["cmd_ok"]);
    });
    press_release(d, code.control(), right, 0);
    place(d, "imageitem", 1, 500, 100);
    place(d, "rectangle", 4, 0, 0);
    place(d, "taxtable", 3, 300, 0);
    ASSERT_TRUE(d.save());

    auto saved = fl::load_layout(file("SLI00001.json"));
    ASSERT_TRUE(saved) << saved.reason();
    EXPECT_EQ(saved->title, "Invoice");
    ASSERT_EQ(saved->header.elements.size(), 2u);
    EXPECT_EQ(saved->header.elements[0].kind, fl::ElementKind::Text);
    EXPECT_EQ(saved->header.elements[0].text, "INVOICE");
    EXPECT_EQ(saved->header.elements[0].font.size, 18);
    EXPECT_EQ(saved->header.elements[1].source, fl::ImageSource::Item);
    EXPECT_EQ(saved->header.elements[1].text, "th_ifile1");
    ASSERT_EQ(saved->detail.elements.size(), 1u);
    EXPECT_EQ(saved->detail.elements[0].kind, fl::ElementKind::Field);
    EXPECT_EQ(saved->detail.elements[0].format, "#,##0.00");
    EXPECT_EQ(saved->detail.elements[0].align, fl::Align::Right);
    EXPECT_EQ(saved->detail.elements[0].left, to_cm(field.control().left()));
    ASSERT_EQ(saved->summary.elements.size(), 2u);
    EXPECT_EQ(saved->summary.elements[0].source, fl::ImageSource::Barcode);
    EXPECT_EQ(saved->summary.elements[0].symbology, fl::Symbology::Code39);
    EXPECT_EQ(saved->summary.elements[1].kind, fl::ElementKind::TaxTable);
    EXPECT_EQ(saved->footer.elements[0].kind, fl::ElementKind::Rectangle);
    app->release(d);

    // Opened again: the same layout, saved to the same text.
    const std::string first = read(file("SLI00001.json"));
    auto& again = open(kDocumentDesigner, {Value(file("SLI00001.json"))});
    EXPECT_EQ(again.current_layout(), *saved);
    ASSERT_TRUE(again.save());
    EXPECT_EQ(read(file("SLI00001.json")), first);
}

TEST_F(LayoutDesignerTest, WhatTheDesignerDoesNotChangeIsSavedAsItWasRead) {
    // Positions between the designer's pixels, fonts and columns the dialogs do not show.
    fl::Layout l;
    l.title = "Statement";
    l.page.orientation = fl::Orientation::Landscape;
    l.header.height = 5.13;
    l.detail.height = 0.55;
    fl::Element text;
    text.text = "Statement";
    text.left = 1.234;
    text.top = 0.517;
    text.width = 3.3333;
    text.height = 0.61;
    text.font.family = "Times";
    text.font.size = 10.5;
    l.header.elements.push_back(text);
    fl::Element table;
    table.kind = fl::ElementKind::TaxTable;
    table.left = 0.2;
    table.width = 9;
    table.height = 2;
    table.columns = {{"Rate", "tx_rate1", 2.0, "0.00", fl::Align::Right}};
    l.summary.elements.push_back(table);
    fl::Element item;
    item.kind = fl::ElementKind::Image;
    item.source = fl::ImageSource::Item;
    item.text = "tr_image2";
    item.width = item.height = 2;
    l.footer.elements.push_back(item);
    ASSERT_TRUE(fl::save_layout(l, file("SLS00001.json")));
    const std::string before = read(file("SLS00001.json"));

    auto& d = open(kDocumentDesigner, {Value(file("SLS00001.json"))});
    EXPECT_EQ(d.current_layout(), l);
    // A dialog left with OK and nothing changed changes nothing either.
    element& t = *element_of(member(area(d, 1), "header1"));
    ui.on_modal("setup_layout_field_text", [&](forms::Form& f) { app->click(f["cmd_ok"]); });
    press_release(d, t.control(), right, 0);
    auto& image = static_cast<layout_image&>(*element_of(member(area(d, 4), "footer1")));
    EXPECT_EQ(image.Comment, "sp_tr->tr_image2");
    ui.on_modal("setup_layout_field_image_item", [&](forms::Form& f) { app->click(f["cmd_ok"]); });
    press_release(d, image.control(), right, 0);
    ASSERT_TRUE(d.save());
    EXPECT_EQ(read(file("SLS00001.json")), before);
    // Moved, the element is written at its new place.
    drag(d, t.control(), 1, 1, t.control().window_left() + 41, t.control().window_top() + 1);
    EXPECT_DOUBLE_EQ(d.current_layout().header.elements[0].left, to_cm(t.control().left()));
}

TEST_F(LayoutDesignerTest, AFileThatIsNoLayoutIsRefusedWithItsReason) {
    std::ofstream(file("bad.json")) << "{\"format\": \"other\"}";
    ui.expect_message("could not be read", forms::Answer::Ok);
    ui.strict = true;
    EXPECT_EQ(app->open(std::make_unique<noting_host>(kDocumentDesigner), {Value(file("bad.json"))}), nullptr);
}

// Open starts in the company's layouts folder; Close asks before changes are lost and
// keeps the designer open on Cancel, saves on Yes, drops them on No; unchanged, it asks nothing.
TEST_F(LayoutDesignerTest, OpenStartsInTheLayoutsFolderAndCloseAsksAboutChanges) {
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_layout_path = file("layouts"); });
    auto& d = open();
    ui.answer_file("");
    app->click(d["cmd_open"]);
    EXPECT_EQ(ui.last_file_folder, file("layouts"));
    app->click(d["cmd_close"]);  // nothing changed
    EXPECT_FALSE(app->is_open(&d));

    auto& changed = open();
    place(changed, "text", 1, 40, 40);
    ui.expect_message("Save the changes to this layout?", forms::Answer::Cancel);
    app->click(changed["cmd_close"]);
    EXPECT_TRUE(app->is_open(&changed));
    ui.expect_message("Save the changes to this layout?", forms::Answer::Yes);
    ui.answer_file(file("kept.json"));
    app->click(changed["cmd_close"]);
    EXPECT_FALSE(app->is_open(&changed));
    auto kept = fl::load_layout(file("kept.json"));
    ASSERT_TRUE(kept) << kept.reason();
    EXPECT_EQ(kept->header.elements.size(), 1u);

    auto& again = open(kDocumentDesigner, {Value(file("kept.json"))});
    place(again, "text", 1, 80, 80);
    ui.expect_message("Save the changes to this layout?", forms::Answer::No);
    app->click(again["cmd_close"]);
    EXPECT_FALSE(app->is_open(&again));
    EXPECT_EQ(fl::load_layout(file("kept.json"))->header.elements.size(), 1u);
    EXPECT_TRUE(ui.all_used());
}

// Opened with a layout type, as the Setup menu opens it: the company's chosen print layout
// of that type, or a new layout saved into the layouts folder when the company has none;
// Preview shows the layout as the pages hold it, saved or not.
TEST_F(LayoutDesignerTest, ALayoutTypeOpensTheCompanysLayoutOfThatTypeAndPreviewShowsIt) {
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_layout_path = file("layouts"); });
    std::filesystem::create_directories(file("layouts"));
    app->program.reptemp_path = file("temp");
    std::filesystem::create_directories(app->program.reptemp_path);
    data::declare_all_tables();
    create("ac_st");
    {
        db::DataSession ds(app->environment());
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 250; ++i) st.append_blank();
        st.go(data::ac_st::layout_slip_print);
        st.replace("st_num", Decimal(7));
    }
    fl::Layout ours;
    ours.title = "Our invoice";
    ours.header.height = 5;
    ours.detail.height = 0.6;
    fl::Element heading;
    heading.text = "INVOICE";
    heading.width = 4;
    heading.height = 0.8;
    ours.header.elements.push_back(heading);
    ASSERT_TRUE(fl::save_layout(ours, file("layouts/SLI00007.json")));

    auto& d = open(kDocumentDesigner, {Value("SLI")});
    EXPECT_EQ(d.file(), file("layouts/SLI00007.json"));
    EXPECT_EQ(d.current_layout(), ours);

    frame::layout::register_layout_windows(registry);
    place(d, "text", 1, 200, 40);  // not saved: the preview still shows it
    app->click(d["cmd_preview"]);
    auto* preview = dynamic_cast<frame::layout::app_report_preview*>(app->find_form("app_report_preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->caption(), "Our invoice");
    int texts = 0;
    bool invoice = false;
    for (const auto& it : preview->get<forms::PageView>("pgv_page").page().items)
        if (it.kind == output::ItemKind::Text) ++texts, invoice = invoice || it.text == "INVOICE";
    EXPECT_TRUE(invoice);
    EXPECT_EQ(texts, 2);
    app->release(*preview);
    ui.expect_message("Save the changes to this layout?", forms::Answer::No);
    app->click(d["cmd_close"]);

    // No statement layout chosen: a new layout, saved from the layouts folder.
    auto& fresh = open(kDocumentDesigner, {Value("SLS")});
    EXPECT_TRUE(fresh.file().empty());
    EXPECT_TRUE(fresh.current_layout().header.elements.empty());
    ui.answer_file(file("layouts/SLS00002.json"));
    ASSERT_TRUE(fresh.save());
    EXPECT_EQ(ui.last_file_folder, file("layouts"));
    EXPECT_TRUE(std::filesystem::exists(file("layouts/SLS00002.json")));
    EXPECT_TRUE(ui.all_used());
}

}  // namespace
}  // namespace acc::ui::layout
