// The purchase order settings window driven as a user would: settings shown as stored and
// saved as changed, the messages and marks of wrong inputs with OK's replacements, Cancel
// and a view-only OK writing nothing, the refused user, the help line, and the purchase
// ledger's part of slot 74 kept across both settings windows.
#include <gtest/gtest.h>

#include <tuple>

#include "frame/report/report_delivery.h"
#include "purchase/po_records.h"
#include "purchase/windows/setup_pl_settings.h"
#include "purchase/windows/setup_po_settings.h"
#include "support/settings_window_fixture.h"
#include "support/temp_folder.h"

namespace acc::purchase {
namespace {

using forms::Answer;
using forms::Form;
namespace ST = data::ac_st;

// The nominal test company with the accounts the purchase ledger settings need, purchase
// order layouts (two report forms, one HTML), a remittance HTML layout of the purchase
// ledger and two orders on file (codes 5 and 9).
class PoSettingsWindow : public acc::testing::SettingsWindowTest {
protected:
    // The base SetUp comes first, since the accounts, slots and tables below are laid on what it
    // prepares. Tests build on these values: po_extra_lines, po_cost_override and layout_poop_pdf
    // are left unset here, so a value given to one of them would change what the tests see as the
    // starting state.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        const std::string creditors = add_account("2100", "Creditors control", nominal::liability);
        const std::string expense = add_account("5000", "Purchases", nominal::expense);
        for (auto slot : {ST::pl_debit_note_account, ST::pl_write_off_account, ST::pl_esd_account,
                          ST::pl_opening_balances, ST::pl_accruals_account, ST::pl_prepayments_account})
            put(slot, Value(expense));
        put(ST::pl_creditors_control, Value(creditors));
        // A new company's order settings.
        for (auto [slot, n] : {std::pair{data::counter::po_order, 1}, {ST::po_number_taken, 1}, {ST::po_cost_method, 4},
                               {ST::po_sell_decimals, 4}, {ST::po_cost_decimals, 4}, {ST::po_retail_update, 2},
                               {ST::po_supplier_part_line, 1}})
            put(slot, Value(Decimal(n)));
        for (auto slot : {ST::po_edit_after_creation, ST::po_delete_on_order}) put(slot, Value("N"));
        put(ST::po_last_cost, Value("Y"));
        // The two tables are created before their first append.
        for (const char* t : {"ac_dl", "po_th"}) create(t);
        db::Cursor& dl = table("ac_dl");
        // Type 1 tells orders (PO) from the purchase ledger (PL), and an H in type 3 marks an HTML
        // layout. "Standard order" is appended ahead of "Boxed order", so a list shown in order of
        // entry rather than by description would give other positions than the tests expect.
        for (auto [code, type1, type2, type3, desc] :
             {std::tuple{"00003", "PO", "O", "", "Standard order"}, std::tuple{"00002", "PO", "O", "", "Boxed order"},
              std::tuple{"00007", "PO", "O", "H", "Order e-mail"},
              std::tuple{"00011", "PL", "R", "H", "Remittance e-mail"}})
            dl.append({{"dl_code", Value(code)}, {"dl_type1", Value(type1)}, {"dl_type2", Value(type2)},
                       {"dl_type3", Value(type3)}, {"dl_desc", Value(desc)}});
        // Order 5 serves as a number already taken, and 9 as the highest, from which OK works out
        // 10 as the next one.
        for (const char* code : {"5", "9"})
            table("po_th").append({{"th_pcode", Value(order_code(code))}, {"th_status", Value(Decimal(2))}});
        // Both windows are registered because the last test opens the purchase ledger's settings
        // as well, once while the order settings are still open.
        register_pl_settings_windows(registry);
        register_po_settings_windows(registry);
    }
    int64_t number_at(data::SettingSlot slot) { return stored(slot).number().to_int64(); }
    // Every field of the settings table, to show that nothing was written.
    std::vector<std::string> all_slots() {
        // Read through a session of its own, one string to a row in table order. Two lists compare
        // equal only if no row was changed, added or removed in the three fields joined here.
        std::vector<std::string> out;
        db::DataSession s(app->environment());
        db::Cursor& c = s.open("ac_st");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(c.text("st_str") + "|" + c.number("st_num").to_string() + "|" + c.text("st_mem"));
        return out;
    }
    // Hides the base class's run to give it a default window. The call inside must keep its class
    // name, or it would call itself without end. A script may call run again to open a second
    // window above the first.
    void run(const std::function<void(Form&)>& script, const char* window = "setup_po_settings") {
        SettingsWindowTest::run(script, window);
    }
    // Entries count from 1; 0 means that the list has nothing chosen.
    int entry(Form& w, const char* name) { return w.get<forms::ComboBox>(name).list_index(); }
    // The colour is compared as an optional, so a box without a colour of its own is simply not
    // marked.
    bool marked(Form& w, const char* name) {
        return w[name].back_colour() == std::optional<forms::Colour>(frame::mandatory_colour);
    }
};

TEST_F(PoSettingsWindow, SettingsShownAsStoredAndSavedAsChanged) {
    acc::testing::TempFolder dir;
    // Stored as the number 3 for the layout with code "00003". Sorted by description that layout
    // comes second, hence entry 2 below: the position in the list is not the code.
    put(ST::layout_poop_print, Value(Decimal(3)));
    // Five characters to a code: "00011" fills positions 1 to 5, five spaces fill 6 to 10, and the
    // orders' "00007" starts at 11.
    put(ST::html_layouts_pl, Value("00011     00007"));
    put(ST::po_delivery_address, Value("Depot\nDock Road"));
    frame::app_get_report_types(*app);
    // The slot holds the trimmed device code, whereas the window shows the name of the report
    // type; both are looked up by the same number, here 2.
    put(ST::po_default_output, Value(text::trim(frame::report_device_code(*app, 2))));
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), "Purchase Order Processing  -  Settings");
        EXPECT_EQ(amount_of(w["txt_next_order"].value()), Decimal(1));
        // Number taken, cost method and retail update store the entry's own number: 1 stored shows
        // as entry 1, 4 as entry 4.
        EXPECT_EQ(entry(w, "cbo_number_taken"), 1);
        EXPECT_EQ(entry(w, "cbo_cost_method"), 4);
        EXPECT_EQ(w.get<forms::Label>("lbl_method_name").caption(), "Item List Cost");
        // The No/Yes lists store one less than their entry: 0 is "No" at entry 1 and 1 is "Yes" at
        // entry 2. So choosing entry 2 for the extra lines below saves 1, and entry 1 for the part
        // line saves 0.
        EXPECT_EQ(entry(w, "cbo_extra_lines"), 1);  // "No"
        EXPECT_EQ(entry(w, "cbo_part_line"), 2);    // "Yes"
        EXPECT_EQ(w["txt_last_cost"].value().text(), "Y");
        // The report-form layouts in description order: "Boxed order", "Standard order".
        EXPECT_EQ(entry(w, "cbo_print_layout"), 2);
        // The only entry is 00007. The remittance layout 00011 is HTML too, but belongs to the
        // purchase ledger and is not listed.
        EXPECT_EQ(entry(w, "cbo_html_layout"), 1);
        EXPECT_EQ(entry(w, "cbo_pdf_layout"), 0);  // 0 stored: none chosen, marked
        EXPECT_TRUE(marked(w, "cbo_pdf_layout"));
        EXPECT_EQ(w["edt_delivery"].value().text(), "Depot\nDock Road");
        auto& out = w.get<po_settings_output>("documentoutput1");
        EXPECT_EQ(out.name_label().caption(), frame::report_type_name(*app, 2));

        type(w, "txt_next_order", Value(Decimal(20)));
        type(w, "txt_qty_decimals", Value(Decimal(1)));
        choose(w, "cbo_number_taken", Value(2));
        // Typed in lower case on purpose: the check after the run expects "Y" in the slot.
        type(w, "txt_edit", Value("y"));
        choose(w, "cbo_cost_method", Value(5));
        EXPECT_EQ(w.get<forms::Label>("lbl_method_name").caption(), "Last Movement Cost");
        choose(w, "cbo_extra_lines", Value(2));
        type(w, "txt_delete", Value("Y"));
        choose(w, "cbo_retail_update", Value(3));
        type(w, "txt_last_cost", Value("N"));
        choose(w, "cbo_part_line", Value(1));
        type(w, "txt_override", Value("Y"));
        type(w, "txt_sell_decimals", Value(Decimal(2)));
        type(w, "txt_pdf_folder", Value(dir.path()));
        EXPECT_EQ(w["txt_pdf_folder"].value().text(), dir.path() + "/");  // the separator added
        // The answer is queued before the click, because the folder question is put and answered
        // while the click is being handled.
        ui.answer_folder(dir.path() + "/html/");
        app->click(w["cmd_html_folder"]);
        EXPECT_EQ(w["txt_html_folder"].value().text(), dir.path() + "/html/");
        // Layout lists are chosen by code, the numbered lists above by entry number. The code
        // "00002" is saved as the number 2.
        choose(w, "cbo_pdf_layout", Value("00002"));
        show_page_of(w, "documentoutput1");
        // Clicking the output's name opens the selection window, which this queued answer closes
        // with type 3. The label changes at once, the slot only at OK.
        ui.answer_modal("app_print_select_report", Value(3));
        app->click(out.name_label());
        EXPECT_EQ(out.name_label().caption(), frame::report_type_name(*app, 3));
        type(w, "edt_message", Value("Quote our order number\non every delivery note"));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(number_at(data::counter::po_order), 20);
    EXPECT_EQ(number_at(ST::po_quantity_decimals), 1);
    EXPECT_EQ(number_at(ST::po_number_taken), 2);
    EXPECT_EQ(text_at(ST::po_edit_after_creation), "Y");
    EXPECT_EQ(number_at(ST::po_cost_method), 5);
    EXPECT_EQ(number_at(ST::po_extra_lines), 1);
    EXPECT_EQ(text_at(ST::po_delete_on_order), "Y");
    EXPECT_EQ(number_at(ST::po_retail_update), 3);
    EXPECT_EQ(text_at(ST::po_last_cost), "N");
    EXPECT_EQ(number_at(ST::po_supplier_part_line), 0);
    EXPECT_EQ(text_at(ST::po_cost_override), "Y");
    EXPECT_EQ(number_at(ST::po_sell_decimals), 2);
    // Not touched in the script, so it must still hold the 4 from SetUp; the print layout and the
    // delivery address below are checked for the same reason.
    EXPECT_EQ(number_at(ST::po_cost_decimals), 4);
    EXPECT_EQ(text_at(ST::po_pdf_folder), dir.path() + "/");
    EXPECT_EQ(text_at(ST::po_html_folder), dir.path() + "/html/");
    EXPECT_EQ(number_at(ST::layout_poop_print), 3);
    EXPECT_EQ(number_at(ST::layout_poop_pdf), 2);
    EXPECT_EQ(text_at(ST::html_layouts_pl), "00011     00007");
    EXPECT_EQ(text_at(ST::po_default_output), text::trim(frame::report_device_code(*app, 3)));
    EXPECT_EQ(stored(ST::po_message).text(), "Quote our order number\non every delivery note");
    EXPECT_EQ(stored(ST::po_delivery_address).text(), "Depot\nDock Road");
}

TEST_F(PoSettingsWindow, WrongInputsAreToldMarkedAndReplacedAtOk) {
    struct Case {
        const char* box;
        Value typed;
        const char* message;  // "" none
        bool marked;
        Value shown;          // what the box holds after its check
    };
    // Two kinds of wrong input. Too many decimals are cut to the maximum at once (9 becomes 2 or
    // 6, 7 becomes 6), so the box ends up valid and unmarked. A taken order number, a wrong letter
    // or an unknown folder stays in the box and is marked. Messages are compared whole, trailing
    // spaces included.
    const Case cases[] = {
        {"txt_next_order", Value(Decimal(5)),
         "A Purchase Order with this number already exists?\r\nYou can not select this as the 'next' number.   ", true,
         Value(Decimal(5))},
        {"txt_qty_decimals", Value(Decimal(9)),
         "The input field can only contain a maximum of 2 decimal places (the default).  ", false, Value(Decimal(2))},
        {"txt_sell_decimals", Value(Decimal(9)),
         "The input field can only contain a maximum of 6 decimal places (the default is 4).  ", false,
         Value(Decimal(6))},
        {"txt_cost_decimals", Value(Decimal(7)),
         "The input field can only contain a maximum of 6 decimal places (the default is 4).  ", false,
         Value(Decimal(6))},
        {"txt_edit", Value("X"), "Allow Purchase Orders ot be edited, you must enter 'Y' or 'N'.  ", true, Value("X")},
        {"txt_delete", Value("Q"), "Allow Purchase Orders ot be deleted, you must enter 'Y' or 'N'.  ", true,
         Value("Q")},
        {"txt_last_cost", Value("W"),
         "Use the last cost of an item if it's lower than the list cost, you must enter 'Y' or 'N'.  ", true, Value("W")},
        {"txt_override", Value("Z"),
         "Override the regular cost method with the method selected above, you must enter 'Y' or 'N'.  ", true,
         Value("Z")},
        {"txt_pdf_folder", Value("/no/such/folder"), "Folder can not be found?  ", true, Value("/no/such/folder/")},
    };
    // One window takes the cases in turn, so by the time OK is clicked the wrong inputs stand in
    // it together.
    run([&](Form& w) {
        for (const Case& c : cases) {
            // Cleared for each case, so that the count of one below covers this input alone.
            ui.clear_messages();
            type(w, c.box, c.typed);
            const auto texts = ui.message_texts();
            if (*c.message) {
                // Must be an ASSERT, as texts[0] is read next. A failure here leaves only the
                // script, and the checks after the run still take place.
                ASSERT_EQ(texts.size(), 1u) << c.box;
                EXPECT_EQ(texts[0], c.message) << c.box;
            } else {
                EXPECT_TRUE(texts.empty()) << c.box;
            }
            EXPECT_EQ(marked(w, c.box), c.marked) << c.box;
            EXPECT_EQ(w[c.box].value(), c.shown) << c.box;
        }
        ui.clear_messages();
        app->click(w["cmd_ok"]);  // no message: OK never refuses a marked input
        EXPECT_TRUE(ui.message_texts().empty());
    });
    // Orders 5 and 9 are on file, so the marked 5 gives way to 9 + 1 = 10, not to the 1 stored
    // before.
    EXPECT_EQ(number_at(data::counter::po_order), 10);  // one above the highest order on file
    EXPECT_EQ(number_at(ST::po_quantity_decimals), 2);
    EXPECT_EQ(number_at(ST::po_sell_decimals), 6);
    EXPECT_EQ(number_at(ST::po_cost_decimals), 6);
    // "N" replaces a wrong letter whatever was stored: po_last_cost held "Y" before this run.
    for (auto slot : {ST::po_edit_after_creation, ST::po_delete_on_order, ST::po_last_cost, ST::po_cost_override})
        EXPECT_EQ(text_at(slot), "N") << slot.number;
    EXPECT_EQ(text_at(ST::po_pdf_folder), "/no/such/folder/");  // saved as it stands
}

TEST_F(PoSettingsWindow, ListsWithoutAnEntryAreMarkedAndTakeTheirFixedEntryAtOk) {
    // Each value is one its list cannot show. 0 is outside the lists that count from 1, but means
    // "No" in the No/Yes lists, which therefore get 5 and 7. No layout has code 99.
    put(ST::po_number_taken, Value(Decimal(0)));
    put(ST::po_cost_method, Value(Decimal(0)));
    put(ST::po_extra_lines, Value(Decimal(5)));
    put(ST::po_retail_update, Value(Decimal(0)));
    put(ST::po_supplier_part_line, Value(Decimal(7)));
    put(ST::layout_poop_print, Value(Decimal(99)));
    // A layout that does exist, so the PDF list is the one left unmarked and keeps its 3 through
    // OK.
    put(ST::layout_poop_pdf, Value(Decimal(3)));
    // The condition goes back to the top before each pass, so the search does not depend on where
    // a delete leaves the cursor. It ends when no row with code 00007 is found.
    for (db::Cursor& dl = table("ac_dl"); dl.go_top(), !dl.eof();) {  // no HTML layout of orders
        while (!dl.eof() && dl.trimmed("dl_code") != "00007") dl.skip();
        if (dl.eof()) break;
        dl.delete_record();
    }
    put(ST::html_layouts_pl, Value("00011     00042"));
    run([&](Form& w) {
        for (const char* list : {"cbo_number_taken", "cbo_cost_method", "cbo_extra_lines", "cbo_retail_update",
                                 "cbo_part_line", "cbo_print_layout", "cbo_html_layout"}) {
            EXPECT_EQ(entry(w, list), 0) << list;
            EXPECT_TRUE(marked(w, list)) << list;
        }
        EXPECT_EQ(w.get<forms::Label>("lbl_method_name").caption(), "[REQUIRED!]");
        EXPECT_FALSE(marked(w, "cbo_pdf_layout"));
        // Queued ahead of the focus moves: the message comes when the focus leaves the print
        // layout list with nothing chosen.
        ui.expect_message("Please click on the down arrow to the right of the input field to select a Purchase Order "
                          "print layout from the list.  ",
                          Answer::Ok);
        show_page_of(w, "cbo_print_layout");
        app->set_focus(w["cbo_print_layout"]);
        app->set_focus(w["cbo_pdf_layout"]);
        app->click(w["cmd_ok"]);
    });
    // The replacement is fixed for each list and not simply its first entry: number taken gets 2
    // and cost method 4.
    EXPECT_EQ(number_at(ST::po_number_taken), 2);       // "Purchase Order is printed/saved"
    EXPECT_EQ(number_at(ST::po_cost_method), 4);        // "LIST"
    EXPECT_EQ(number_at(ST::po_extra_lines), 1);        // "Yes"
    EXPECT_EQ(number_at(ST::po_retail_update), 1);      // "Never"
    EXPECT_EQ(number_at(ST::po_supplier_part_line), 0); // "No"
    // "Boxed order" sorts first, and its code is 00002.
    EXPECT_EQ(number_at(ST::layout_poop_print), 2);     // the first by description
    EXPECT_EQ(number_at(ST::layout_poop_pdf), 3);
    EXPECT_EQ(text_at(ST::html_layouts_pl), "00011     00042");  // no HTML layout: kept
}

TEST_F(PoSettingsWindow, CancelAndAViewOnlyOkWriteNothing) {
    // Taken once and compared after both runs, so the view-only run is also measured against the
    // state before the cancelled one.
    const auto before = all_slots();
    run([&](Form& w) {
        type(w, "txt_next_order", Value(Decimal(300)));
        type(w, "txt_last_cost", Value("N"));
        app->click(w["cmd_cancel"]);
    });
    EXPECT_EQ(all_slots(), before);
    // The profile only comes into play once the user is no longer a super user. Its first
    // character, '2', makes the window view-only.
    app->user.super = false;
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile = "2" + std::string(99, '0'); });
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), "Purchase Order Processing  -  Settings  (VIEW ONLY)");
        type(w, "txt_next_order", Value(Decimal(300)));
        choose(w, "cbo_cost_method", Value(1));
        app->click(w["cmd_ok"]);
        // OK closes the window as usual, so only the unchanged slots show that nothing was saved.
        EXPECT_FALSE(app->is_open(&w));
    });
    EXPECT_EQ(all_slots(), before);
}

TEST_F(PoSettingsWindow, AUserWithoutSetupOrOrderAccessIsRefused) {
    app->user.super = false;
    // Positions count from 1, hence the - 1 below. Each pass sets a '3' in one position alone,
    // which shows that either is enough for the refusal.
    for (int position : {1, 8}) {
        std::string profile(100, '0');
        profile[position - 1] = '3';
        frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.user_profile = profile; });
        ui.clear_messages();
        EXPECT_EQ(app->open("setup_po_settings"), nullptr) << position;
        EXPECT_EQ(ui.message_texts(),
                  std::vector<std::string>{"Sorry, you do not have the access rights to the purchase order settings.  "})
            << position;
    }
}

TEST_F(PoSettingsWindow, HelpLineFollowsThePointer) {
    run([&](Form& w) {
        EXPECT_EQ(w.help_line(), "");
        app->mouse_enter(w["lbl_qty_decimals"]);
        // Only the start of the text is compared, here its first 40 characters.
        EXPECT_EQ(w.help_line().substr(0, 40), "Allows you to set the number of decimal ");
        const std::string caption = w.help_line();
        app->mouse_enter(w["txt_qty_decimals"]);
        EXPECT_EQ(w.help_line(), caption);  // caption and input alike
        // The bare page empties the line, while the page frame around it has a text of its own.
        app->mouse_enter(w.get<forms::PageFrame>("pgf").page(1));
        EXPECT_EQ(w.help_line(), "");
        app->mouse_enter(w["pgf"]);
        EXPECT_EQ(w.help_line().substr(0, 25), "Purchase Order Settings: ");
        show_page_of(w, "cmd_pdf_folder");
        app->mouse_enter(w["cmd_pdf_folder"]);
        EXPECT_EQ(w.help_line(), "Browse your hard drive/s to locate a suitable folder.");
        // Unlike the page, this caption neither sets nor clears the line, so the button's text
        // remains.
        app->mouse_enter(w["lbl_pdf_folder"]);  // the path's caption leaves it
        EXPECT_EQ(w.help_line(), "Browse your hard drive/s to locate a suitable folder.");
        app->mouse_enter(w["cmd_ok"]);
        EXPECT_EQ(w.help_line(), "Save any edits, then exit this form.");
        app->click(w["cmd_cancel"]);
    });
}

// The two settings windows share slot 74's text: the purchase ledger's HTML layouts in
// positions 1 to 10, the orders' in 11 to 15.
TEST_F(PoSettingsWindow, EachSettingsWindowKeepsTheOthersPartOfTheSharedText) {
    // Ten spaces leave the purchase ledger's part empty, with the orders' code in its place behind
    // them.
    put(ST::html_layouts_pl, Value("          00007"));
    run(
        [&](Form& w) {
            show_page_of(w, "cbo_rem_html");
            app->choose_item(w.get<forms::ComboBox>("cbo_rem_html"), Value(std::string("00011")));
            app->click(w["cmd_ok"]);
        },
        "setup_pl_settings");
    EXPECT_EQ(text_at(ST::html_layouts_pl), "00011     00007");
    // OK without any change must write the text back with the 00011 just saved by the other window
    // still in front.
    run([&](Form& w) {
        EXPECT_EQ(entry(w, "cbo_html_layout"), 1);
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::html_layouts_pl), "00011     00007");

    // A purchase ledger save made while the order settings are open refuses their OK,
    // and what it wrote stays.
    table("ac_dl").append({{"dl_code", Value("00012")}, {"dl_type1", Value("PL")}, {"dl_type2", Value("R")},
                           {"dl_type3", Value("H")}, {"dl_desc", Value("Remittance plain e-mail")}});
    // The inner run opens, saves and closes the purchase ledger's window while the order settings
    // still hold what they read earlier.
    run([&](Form& w) {
        type(w, "txt_cost_decimals", Value(Decimal(3)));
        run(
            [&](Form& pl) {
                show_page_of(pl, "cbo_rem_html");
                app->choose_item(pl.get<forms::ComboBox>("cbo_rem_html"), Value(std::string("00012")));
                app->click(pl["cmd_ok"]);
            },
            "setup_pl_settings");
        // Drops whatever the inner window told, so the single message counted below is the
        // refusal.
        ui.clear_messages();
        app->click(w["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&w));
        EXPECT_EQ(ui.message_texts().size(), 1u);
        // The refused OK left the window open, so the script closes it here.
        app->click(w["cmd_cancel"]);
    });
    // The typed 3 was not saved either: the refusal covers the whole save, not just the shared
    // text.
    EXPECT_EQ(number_at(ST::po_cost_decimals), 4);
    EXPECT_EQ(text_at(ST::html_layouts_pl), "00012     00007");
}

}  // namespace
}  // namespace acc::purchase
