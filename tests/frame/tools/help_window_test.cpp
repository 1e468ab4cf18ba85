// The help window, opened as the windows and the Help menu open it and driven as a user
// drives it: the caller's topic, the search over the titles (and the texts), a topic
// without text listing the calling window's controls, one help window at a time.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "data/tables_users.h"
#include "frame/tools/form_sizes.h"
#include "frame/tools/help_topics.h"
#include "frame/window/scaling.h"
#include "frame/tools/help_window.h"
#include "frame/window/open_forms.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "support/frame_fixture.h"
#include "support/held_elsewhere.h"

namespace acc::frame::testing {
namespace {

// A window as the built ones are made: captions, status texts, a Help button calling the
// help window without arguments; one input placed beside its label, one the renderer lays out.
class order_window : public Window {
public:
    // No topic is installed under this form name, so its help has to be built from the caption and
    // the controls. The test expects the controls in the order they are added here, so moving a
    // line changes the expected list.
    order_window() : Window("xx_order_entry") {
        set_caption("Order Entry");
        // Read as left, top, width and height, this label ends at x 78 (8 + 70), just short of the
        // text box at 84, and their rows overlap. The box has no caption of its own, so this
        // placement is what lets it be listed as "Order No.".
        add<forms::Label>("lbl_code", "Order No.").move(8, 8, 70, 16);
        auto& code = add<forms::TextBox>("txt_code");
        code.move(84, 6, 80, 22);
        code.set_help_text("The order's number; leave it blank for the next one");
        // Neither this label nor its text box is given a position. The tool tip below stands where
        // txt_code has a help text, so the listing has to accept either as the description.
        add<forms::Label>("lbl_ref", "Reference");
        add<forms::TextBox>("txt_ref").set_tool_tip("The customer's own reference");
        add<forms::Label>("lbl_total");  // a value the window fills in
        // The ampersand marks the access key and is not part of the name; the listing is expected
        // to show "Hold".
        add<forms::CheckBox>("chk_hold", "&Hold").set_help_text("Keep the order from being delivered");
        add<forms::Shape>("shp_box");
        // No arguments are passed, so app_help must work out the calling window by itself. The app
        // is looked up when the button is clicked, not when the window is built.
        add<forms::Button>("cmd_help", "Help").on_click = [this] { app().open("app_help"); };
    }
    bool Load() override { return setup(*this); }
    bool Init() override {
        setup_display(*this);
        return true;
    }
};

class HelpWindowTest : public FrameTest {
protected:
    // The base SetUp comes first because everything after it uses the registry and app. The ledger
    // names set below appear in topic titles such as "Sales Ledger Settings"; the search test
    // changes one after the topics are installed and expects the title to follow.
    void SetUp() override {
        FrameTest::SetUp();
        register_help_windows(registry);
        register_help_list_windows(registry);
        register_frame_setup_windows(registry);
        registry.register_form_class<order_window>("xx_order_entry");
        change_company(*app, [&](CompanyContext& c) {
            c.app_sl = "Sales Ledger";
            c.app_pl = "Purchase Ledger";
            c.app_nl = "Nominal Ledger";
            c.app_sc = "Stock Control";
        });
        install_help_topics(*app);
    }
    // Gives null when the open form is not an app_help, which is why the tests assert on the
    // result before they dereference it.
    app_help* help() { return dynamic_cast<app_help*>(app->find_form("app_help")); }
    static std::string title(app_help& h) { return h.get<forms::Label>("lbl_title").caption(); }
    static std::string body(app_help& h) { return text_of(h.get<forms::EditBox>("edt_text").value()); }
    // Joins each grid row as name|description. A control without a status text therefore ends in a
    // bare bar, as in "Help|".
    static std::vector<std::string> controls(app_help& h) {
        std::vector<std::string> out;
        for (const auto& r : h.get<forms::Grid>("grd_controls").rows()) out.push_back(r[0].text() + "|" + r[1].text());
        return out;
    }
    // Returns a reference, not a copy: call it again after each search, and do not keep the result
    // once the help window is closed.
    static const std::vector<std::string>& listed(app_help& h) { return h.get<forms::ListBox>("lst_topics").rows(); }
    // The key is sought at its full width of 30, so the 14 characters of "app_open_forms" get 16
    // blanks added. The ASSERT leaves only this helper, not the calling test. Call it before
    // opening the help window that should find the topic blank.
    void blank_topic_text(const std::string& name) {
        db::DataSession ds(app->environment());
        db::Cursor& hp = ds.open("sys_hp");
        ASSERT_TRUE(hp.seek_exact(text::pad_right(name, 30)));
        hp.replace("hp_notes1", Value(std::string()));
    }
};

TEST_F(HelpWindowTest, ABuiltWindowsHelpButtonOpensItsTopicAndAnotherShowsInTheSameWindow) {
    forms::Form* forms_list = app->open("app_open_forms");
    ASSERT_NE(forms_list, nullptr);
    // The click goes through the window's own handler, so the topic name checked below was derived
    // from the calling window and not passed in by the test.
    app->click((*forms_list)["cmd_help"]);
    app_help* h = help();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->caption(), "Help - List of Open Windows");
    EXPECT_EQ(h->topic_name(), "app_open_forms");
    EXPECT_TRUE(body(*h).starts_with("The list shows every window that is open")) << body(*h);
    // Checks that no HTML tag is left in the text shown.
    EXPECT_EQ(body(*h).find('<'), std::string::npos);
    EXPECT_EQ(controls(*h), (std::vector<std::string>{"This form always visible|", "Exit|", "Help|"}));
    // The topic is the selected row of the list beside it.
    auto& list = h->get<forms::ListBox>("lst_topics");
    // Rows count from 1, so an index of 0 would mean that nothing is selected. The ASSERT stops
    // the test before row() is asked for such a row.
    ASSERT_GT(list.list_index(), 0);
    EXPECT_EQ(list.row(list.list_index()), "List of Open Windows");

    // The topic list opens its topic in the help window that is open: still one.
    forms::Form* topics = app->open("app_help_list");
    ASSERT_NE(topics, nullptr);
    app->choose_item(topics->get<forms::ComboBox>("cbo_module"), Value(1));
    app->select_row(topics->get<forms::ListBox>("List1"), 1);
    // The old pointer h is still good for the checks below precisely because the open window is
    // reused; a second window would leave h on the first topic.
    EXPECT_EQ(app->forms_open("app_help"), 1);
    EXPECT_EQ(title(*h), "Customer Accounts");
    EXPECT_TRUE(body(*h).starts_with("Find a customer by code or name")) << body(*h);
    EXPECT_TRUE(controls(*h).empty());  // a topic from the list, not a window's
    EXPECT_EQ(app->front(), h);
}

TEST_F(HelpWindowTest, ATopicWithoutTextShowsTheCallersTitleAndItsControls) {
    // A built window whose topic the installation left without text.
    blank_topic_text("app_open_forms");
    forms::Form* forms_list = app->open("app_open_forms");
    ASSERT_NE(forms_list, nullptr);
    app->click((*forms_list)["cmd_help"]);
    app_help* h = help();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(title(*h), "List of Open Windows");
    EXPECT_NE(body(*h).find("There is no help text for \"List of Open Windows\" yet."), std::string::npos) << body(*h);
    EXPECT_EQ(controls(*h), (std::vector<std::string>{"This form always visible|", "Exit|", "Help|"}));
    // Closed so that the next Help click opens a fresh window for another caller. h is dangling
    // from here until it is fetched again below.
    app->close(*h);

    // A window with no topic at all: its own caption, its inputs under their labels'
    // captions, its status texts; labels, shapes and value labels are not listed.
    forms::Form* order = app->open("xx_order_entry");
    ASSERT_NE(order, nullptr);
    app->click((*order)["cmd_help"]);
    h = help();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->caption(), "Help - Order Entry");
    EXPECT_EQ(title(*h), "Order Entry");
    EXPECT_NE(body(*h).find("There is no help text for \"Order Entry\" yet."), std::string::npos);
    // The first two names come from labels, the other two from the controls' own captions. The
    // Help button has no status text, so nothing follows its bar, while lbl_total and shp_box
    // leave no row at all.
    EXPECT_EQ(controls(*h), (std::vector<std::string>{"Order No.|The order's number; leave it blank for the next one",
                                                      "Reference|The customer's own reference",
                                                      "Hold|Keep the order from being delivered", "Help|"}));
}

TEST_F(HelpWindowTest, TheCallersNamesFindTheirTopics) {
    struct Case {
        std::vector<Value> params;
        std::string title;
    };
    // Each row holds the arguments a caller passes: a name, then perhaps a title and a flag. A
    // topic's own title wins over the one passed, so "Invoice" is not shown; without a topic the
    // passed title stays. "APP_EXIT  " shows that letter case and trailing blanks in the name do
    // not matter.
    const Case cases[] = {
        {{Value("sl_account_details")}, "Customer Accounts"},
        {{Value("sc_stock_details_1")}, "Stock Items"},  // a window's variant
        {{Value("sl_tran_invoice_preview"), Value("Invoice")}, "Sales Invoices and Credit Notes"},
        {{Value("HTMLeditor"), Value("HTML Visual Editor"), Value(true)}, "HTML Visual Editor"},  // no topic: the title given
        {{Value("APP_EXIT  ")}, "Leaving a Company/Organization"},
    };
    for (const Case& c : cases) {
        auto* h = dynamic_cast<app_help*>(app->open("app_help", c.params));
        ASSERT_NE(h, nullptr) << c.title;
        EXPECT_EQ(title(*h), c.title);
        // Holds for the name without a topic too: the window never comes up with an empty text.
        EXPECT_FALSE(body(*h).empty()) << c.title;
        app->close(*h);
    }
}

TEST_F(HelpWindowTest, TheSearchListsTheTopicsWhoseTitlesHoldEveryWordTyped) {
    auto* h = dynamic_cast<app_help*>(app->open("app_help", {Value("app_exit")}));
    ASSERT_NE(h, nullptr);
    // With nothing typed yet, the list holds every topic.
    EXPECT_EQ(listed(*h).size(), help_topics().size());
    auto& search = h->get<forms::TextBox>("txt_search");
    // Case is ignored and both words must be present. The three matches come back in alphabetical
    // order.
    app->type_as_user(search, Value("LEDGER settings"));
    EXPECT_EQ(listed(*h), (std::vector<std::string>{"Nominal Ledger Settings", "Purchase Ledger Settings",
                                                    "Sales Ledger Settings"}));
    app->type_as_user(search, Value("remittance"));  // in a text, in no title
    EXPECT_TRUE(listed(*h).empty());
    app->type_as_user(search, Value("sales ledger"));
    // "Sales Invoices and Credit Notes" holds only one of the two words and drops out. The ASSERT
    // guards the selection of row 1 that follows.
    ASSERT_EQ(listed(*h).size(), 1u);
    app->select_row(h->get<forms::ListBox>("lst_topics"), 1);
    EXPECT_EQ(title(*h), "Sales Ledger Settings");
    EXPECT_TRUE(body(*h).starts_with("The defaults of the sales ledger")) << body(*h);
    app->close(*h);

    // The Help menu's search looks in the texts too; the country's ledger names are shown.
    change_company(*app, [&](CompanyContext& c) { c.app_sl = "Accounts Receivable"; });
    h = dynamic_cast<app_help*>(app->open("app_help_search"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->caption(), "Search the Help Text");
    EXPECT_EQ(h->focus(), &h->get<forms::TextBox>("txt_search"));
    app->type_as_user(h->get<forms::TextBox>("txt_search"), Value("remittance"));
    // The same word found nothing in the title search above, so these three matches come from the
    // topic texts.
    EXPECT_EQ(listed(*h), (std::vector<std::string>{"Payments Made to Suppliers", "Purchase Ledger Settings",
                                                    "Supplier Accounts"}));
    // Matches the title as shown under the new ledger name; the settings topic was listed as
    // "Sales Ledger Settings" before the change.
    app->type_as_user(h->get<forms::TextBox>("txt_search"), Value("receivable settings"));
    EXPECT_EQ(listed(*h), (std::vector<std::string>{"Accounts Receivable Settings"}));
}

TEST_F(HelpWindowTest, TheHelpMenusRowsOpenOnTheirTopics) {
    for (const auto& [window, shown] : {std::pair{"app_help_getting_started", "Getting Started"},
                                        std::pair{"app_help_glossary", "Accounting Terms"}}) {
        auto* h = dynamic_cast<app_help*>(app->open(window));
        ASSERT_NE(h, nullptr) << window;
        EXPECT_EQ(title(*h), shown);
        // The std::string is needed because shown is a plain character pointer, and two of those
        // cannot be added.
        EXPECT_EQ(h->caption(), std::string("Help - ") + shown);
        EXPECT_FALSE(body(*h).empty());
        // The Help menu is not a window with controls of its own, so there is nothing to list.
        EXPECT_TRUE(controls(*h).empty());
        app->close(*h);
    }
    EXPECT_NE(body(*dynamic_cast<app_help*>(app->open("app_help_glossary"))).find("Trial balance: the balance"),
              std::string::npos);
}

// The form size the Help menu offers: kept in the user's record, applied to the session.
class FormSizeTest : public FrameTest {
protected:
    // The tables must be declared before create can build sys_us. The user's record, the session's
    // formsiz and the font setup all start at size 1, so a later difference can only come from the
    // window under test.
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_user_tables();
        register_form_size_windows(registry);
        create("sys_us");
        db::DataSession ds(app->environment());
        ds.open("sys_us").append({{"us_who", Value("TEST")}, {"us_formsiz", Value(Decimal(1))}});
        app->user.formsiz = 1;
        setup_font_sizes(*app, 1);
    }
    // Reads the table through a session of its own instead of trusting app->user, so it proves
    // what was really written. The key is padded to six characters. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value.
    int stored() {
        db::DataSession ds(app->environment());
        db::Cursor& us = ds.open("sys_us");
        us.set_order(data::sys_us::by_user);
        EXPECT_TRUE(us.seek_exact("TEST  "));
        return static_cast<int>(us.integer("us_formsiz"));
    }
    // Returns a reference, so a window that fails to open has to throw; the test framework reports
    // the exception as a failure.
    forms::Form& open_sizes() {
        forms::Form* f = app->open("app_help_fontsize");
        if (!f) throw std::runtime_error("app_help_fontsize did not open");
        return *f;
    }
};

TEST_F(FormSizeTest, TheChosenSizeIsKeptAndDrawsTheWindowsOpenedNext) {
    forms::Form& w = open_sizes();
    EXPECT_EQ(w["opt_size"].value(), Value(1));
    app->set_value_as_user(w["opt_size"], Value(3));
    app->click(w["cmd_ok"]);
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(app->user.formsiz, 3);
    // Size 3 scales by 1.25, where size 1 gives 1.0 as the locked-record test shows.
    EXPECT_DOUBLE_EQ(app->display.size_inc, 1.25);
    forms::Form& again = open_sizes();
    EXPECT_EQ(again["opt_size"].value(), Value(3));
    // Cancel must drop the choice of 5: the record stays at 3 and the scale at 1.25.
    app->set_value_as_user(again["opt_size"], Value(5));
    app->click(again["cmd_cancel"]);
    EXPECT_EQ(stored(), 3);
    EXPECT_DOUBLE_EQ(app->display.size_inc, 1.25);
}

TEST_F(FormSizeTest, AUserRecordLockedElsewhereKeepsEverythingAsItWas) {
    // The record stays locked for as long as other lives; other.reset() below lets it go.
    auto other = acc::testing::held_elsewhere(app->environment().folders(), data::sys_us::by_user, "TEST  ");
    forms::Form& w = open_sizes();
    app->set_value_as_user(w["opt_size"], Value(2));
    app->click(w["cmd_ok"]);
    EXPECT_EQ(ui.message_texts(), (std::vector<std::string>{app_help_fontsize::locked_message}));
    // The window stays open with the choice of 2 still set, which is why the second click on OK,
    // after the lock is released, can store it without choosing again.
    EXPECT_TRUE(app->is_open(&w));
    EXPECT_EQ(app->user.formsiz, 1);
    EXPECT_DOUBLE_EQ(app->display.size_inc, 1.0);
    other.reset();
    EXPECT_EQ(stored(), 1);
    app->click(w["cmd_ok"]);
    EXPECT_EQ(stored(), 2);
}

TEST(HelpText, HtmlBecomesPlainText) {
    // A paragraph break becomes a blank line, a br a single line break, and nothing trails at the
    // end. Tags have to be removed before the entities are decoded, or "<five>" would be taken for
    // a tag and lost.
    EXPECT_EQ(app_help::plain_text("<p>One &amp; two.</p><p>Three<br>four &lt;five&gt;</p>"),
              "One & two.\n\nThree\nfour <five>");
    EXPECT_EQ(app_help::plain_text(""), "");
}

}  // namespace
}  // namespace acc::frame::testing
