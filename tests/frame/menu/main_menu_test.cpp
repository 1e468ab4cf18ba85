// The main menu built for different users and companies: pads, popup captions in
// order, what is disabled, what choosing a bar opens, and the refusals of the actions.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "frame/menu/background.h"
#include "frame/menu/main_menu.h"
#include "frame/menu/not_in_system.h"
#include "platform/forms/registry.h"
#include "frame/report/report_run.h"
#include "support/frame_fixture.h"
#include "support/menu_company.h"
#include "platform/forms/errors.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

using Captions = std::vector<std::string>;
using Path = std::vector<std::string>;

// Full access to every area, all flags allowed.
std::string full_profile() { return text::pad_right("00000000000000     YYYYNN1YNN", 100); }

// Each test starts as a supervisor with full rights, changes user, company or program values,
// calls build() and then reads the menu through the helpers. A Path names one popup or bar: first
// the pad's name, then a bar at each level, so {"_pad_setup", "10", "19"} is a popup two levels
// below the Setup pad. SetUp() builds nothing, because what the menu contains is decided when
// build() runs.
class MenuTest : public FrameTest {
protected:
    // Runs before each test, so no test inherits rights or company values from another.
    void SetUp() override {
        // The base set-up goes first, since everything after it works through app.
        FrameTest::SetUp();
        install_main_menu(*app);
        // While this is false every pad is shown disabled and choosing a bar throws, so without it
        // hardly a test here could choose anything.
        app->program.menu = true;
        supervisor_gbr();
    }
    // A supervisor of a United Kingdom company that uses every module and setting.
    void supervisor_gbr() {
        // Supervisor status and the rights string are separate inputs. A supervisor is still bound
        // by the digits and flags of the string, as the flag and refusal tests show, so both have
        // to be set for full use.
        app->user.super = true;
        every_module_gbr(*app);
        // The rights string is written last, so it holds the known full value whatever the call
        // before it left there. In that value positions 1 to 14 are '0', 15 to 19 are blank, and
        // the flags begin at position 20: YYYY, then NN, 1, Y, NN. Position 27 is therefore 'Y'
        // and position 24 'N'. The blanks up to 100 let set() reach any position in that range.
        change_company(*app, [&](CompanyContext& c) { c.user_profile = full_profile(); });
    }
    // A user of the basic menus in a company outside the United Kingdom, without tax or internet.
    void basic_overseas() {
        // The rights string is left alone, so the bars that go missing under this user come from
        // the basic flag, the country, the tax settings and the program values, not from closed
        // areas.
        app->user.super = false;
        app->user.basic = true;
        // The country is held twice: as a two-letter code in the program and as a three-letter
        // code in the company. Both are changed here, so that no condition still sees the United
        // Kingdom through the other one.
        app->program.iso3166_2 = "US";
        app->program.internet = false;
        // The ledger names set here become captions: the pad and Setup bar that read "Sales
        // Ledger" for the other company read "A/c Receivable" for this one.
        change_company(*app, [&](CompanyContext& c) {
            c.app_iso3166_3 = "USA";
            // These assignments are joined by commas into a single statement that ends at the
            // semicolon after app_sc.
            c.app_sl = "A/c Receivable", c.app_pl = "A/c Payable", c.app_nl = "General Ledger",
            c.app_sc = "Inventory";
            c.app_area.clear();
            c.app_payroll = "USA";
            // The chain gives all three settings the value false; app_cis is set apart from them
            // because it is a Decimal.
            c.app_istax = c.app_istax_pl = c.app_pl_cis = false;
            c.app_cis = Decimal(0);
        });
        // Cleared before build(), so this user gets no Navigate Web pad at all. Cleared after a
        // build, it leaves the pad in place and disables its nine bars, as the test of live
        // conditions shows.
        app->program.web_navigate = false;
    }
    // Positions count from 1 as in the menu conditions, so set(7, '3') writes index 6. The index
    // is not checked: position must lie between 1 and the length of the string. For an area digit
    // the tests use '0' for full access, '1' for add rights, '2' for view only and '3' for no
    // access. A change shows at once in live conditions, but pads and bars come or go at the next
    // build().
    void set(int position, char digit) {
        change_company(*app, [&](CompanyContext& c) { c.user_profile[position - 1] = digit; });
    }

    // Builds the menu from the present state and returns the model. The model object stays the
    // same from build to build while its contents are replaced, so the tests fetch popups and bars
    // again after each call.
    forms::MenuBar& build() {
        app->program.menu_trad();
        return *app->program.menubar;
    }
    // Asks the model what it would show now, in display order. Disabled pads are included, so a
    // pad absent from this list does not exist or is hidden; it is not merely greyed.
    Captions pads() {
        Captions out;
        for (const forms::ShownPad& p : app->program.menubar->show(*app)) out.push_back(forms::plain_caption(p.pad->caption));
        return out;
    }
    // The popup at a path of pad name and bar names.
    forms::Popup& popup(const Path& path) {
        // at() throws on an empty path, so the later index reads start from a path known to have a
        // first element.
        forms::Pad* pad = app->program.menubar->find_pad(path.at(0));
        // A wrong name ends the test with the name in the message, where going on would
        // dereference a null pointer. The loop below does the same for a bar that is absent or
        // opens no popup.
        if (!pad) throw std::runtime_error("no pad " + path[0]);
        forms::Popup* p = &pad->popup;
        for (size_t i = 1; i < path.size(); ++i) {
            // Bars are found by name, not by row: in the supervisor's Sales Ledger popup "49" is
            // the Reports bar, which is the fortieth row shown. A caption works as well, so "53"
            // and "Save Form Image" reach the same bar of the Help pad.
            forms::Bar* b = p->find(path[i]);
            if (!b || !b->submenu) throw std::runtime_error("no sub-popup " + path[i]);
            // The bar keeps ownership of its popup; p only points to it. The reference returned at
            // the end is for use until the next build().
            p = b->submenu.get();
        }
        return *p;
    }
    // Captions as shown; headings in brackets without their centring blanks.
    Captions captions(const Path& path) {
        // The result keeps the order shown, and the tests compare it as a whole, so a bar that is
        // added, lost or moved makes them fail.
        Captions out;
        for (const forms::ShownBar& s : popup(path).show(*app)) {
            std::string c = forms::plain_caption(s.bar->caption);
            // Only headings are trimmed, since their blanks come from centring. An empty heading
            // becomes "[]", and an ordinary caption keeps its own blanks, such as the one at the
            // end of "Database - Re-index ".
            out.push_back(s.bar->heading ? "[" + text::trim(c) + "]" : c);
        }
        return out;
    }
    // Bars disabled by their conditions (not the bars of modules the system leaves out).
    Captions disabled(const Path& path) {
        // Headings are left out because they are disabled at all times, and refused bars because
        // absent() deals with them. What remains is the bars that the user's rights or the
        // settings have switched off.
        Captions out;
        for (const forms::ShownBar& s : popup(path).show(*app))
            if (!s.enabled && !s.bar->heading && !s.bar->refused) out.push_back(forms::plain_caption(s.bar->caption));
        return out;
    }
    // Bars saying their work is not part of this system.
    Captions absent(const Path& path) {
        // Collects the refused bars and checks each one on the way: it must be shown disabled, and
        // its message and tooltip must both carry the same sentence made from its caption. A call
        // can therefore fail the test even when the list it returns is the expected one.
        Captions out;
        for (const forms::ShownBar& s : popup(path).show(*app))
            if (s.bar->refused) {
                EXPECT_FALSE(s.enabled) << s.bar->caption;
                const std::string want = forms::plain_caption(s.bar->caption) + " is not part of this system.";
                EXPECT_EQ(s.bar->message, want);
                EXPECT_EQ(s.bar->tooltip, want);
                out.push_back(forms::plain_caption(s.bar->caption));
            }
        return out;
    }
    // Chooses a bar as the user would. True does not mean that a window opened: it also comes back
    // when the action refuses for lack of rights, and for a bar whose work is not part of the
    // system. A heading, or any bar while the menu is not usable, throws UserActionError instead.
    bool choose(Path path) {
        // The views point into path, which is this function's own copy and outlives the call that
        // uses them.
        std::vector<std::string_view> keys(path.begin(), path.end());
        return app->program.menubar->choose(*app, keys);
    }
};

// ---- Pads.

TEST_F(MenuTest, PadsFollowTheRightsStringTheModeAndTheCountry) {
    // One starting state and the pads it must give. change is kept as a function because it has to
    // run inside the loop, after the state has been put back, and not while the table is being
    // built.
    struct Case {
        const char* what;
        std::function<void()> change;
        Captions pads;
    };
    // The order counts, as the lists are compared element by element. With one area closed the
    // remaining pads close up and keep this order.
    const Captions all = {"Exit",           "Setup",          "General",       "Sales Prospecting",
                          "Sales Orders",   "Sales Ledger",   "Purchase Ledger", "Nominal Ledger",
                          "Stock Control",  "Gearwell",       "Tillcraft",     "HR/Payroll",
                          "Help",           "Navigate Web"};
    // In the cases that close areas, '3' is the digit that removes a pad: position 7 takes away
    // Sales Orders and position 9 Sales Prospecting, each without touching the other.
    const std::vector<Case> cases = {
        {"supervisor", [] {}, all},
        {"basic overseas",
         [this] { basic_overseas(); },
         {"Exit", "Setup", "General", "A/c Receivable", "A/c Payable", "General Ledger", "Inventory", "Gearwell",
          "Tillcraft", "HR/Payroll", "Help"}},
        {"prospecting without orders",
         [this] { set(7, '3'); },
         {"Exit", "Setup", "General", "Sales Prospecting", "Sales Ledger", "Purchase Ledger", "Nominal Ledger",
          "Stock Control", "Gearwell", "Tillcraft", "HR/Payroll", "Help", "Navigate Web"}},
        {"orders without prospecting",
         [this] { set(9, '3'); },
         {"Exit", "Setup", "General", "Sales Orders", "Sales Ledger", "Purchase Ledger", "Nominal Ledger",
          "Stock Control", "Gearwell", "Tillcraft", "HR/Payroll", "Help", "Navigate Web"}},
        {"no setup, general, purchase orders, workshop, till or payroll",
         [this] {
             // Six closed positions take away six pads, Setup, General, Stock Control, Gearwell,
             // Tillcraft and HR/Payroll, leaving 8 of the 14. Position 10, the human resources
             // digit, stays '0', so the HR/Payroll pad goes although that side is still open.
             for (int p : {1, 2, 8, 13, 14, 11}) set(p, '3');
         },
         {"Exit", "Sales Prospecting", "Sales Orders", "Sales Ledger", "Purchase Ledger", "Nominal Ledger", "Help",
          "Navigate Web"}},
        {"developer with documents",
         [this] {
             // The Developer pad comes second, right after Exit, and Documents comes just before
             // Navigate Web. In documents_data the row and column count from 1: column 1 holds the
             // caption and column 2 the file.
             app->program.developer = true;
             app->program.documents = 1;
             app->program.documents_data(1, 1) = Value("Price list");
             app->program.documents_data(1, 2) = Value("/docs/prices.pdf");
         },
         {"Exit", "Developer", "Setup", "General", "Sales Prospecting", "Sales Orders", "Sales Ledger",
          "Purchase Ledger", "Nominal Ledger", "Stock Control", "Gearwell", "Tillcraft", "HR/Payroll", "Help",
          "Documents", "Navigate Web"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the rights string, which the cases change with set(). It must also undo
        // basic_overseas(): the case after that one expects Navigate Web and the usual ledger
        // names again.
        supervisor_gbr();
        // The second case sets basic and the last one developer and documents. They are cleared by
        // hand before each case, so the result does not depend on the order of the table.
        app->user.basic = app->program.developer = false;
        app->program.documents = 0;
        c.change();
        build();
        EXPECT_EQ(pads(), c.pads);
    }
}

// Usability is a live condition: the menu is built once, and program.menu is switched off and on
// without a rebuild. All pads stay in the list, since only their enabled state changes.
TEST_F(MenuTest, EveryPadIsDisabledWhileTheMenuIsNotUsable) {
    build();
    app->program.menu = false;
    for (const forms::ShownPad& p : app->program.menubar->show(*app)) EXPECT_FALSE(p.enabled) << p.pad->caption;
    // The choice itself is blocked too, not just the display, so a call that goes past the greyed
    // pad runs nothing.
    EXPECT_THROW(choose({"_pad_help", "11"}), forms::UserActionError);
    app->program.menu = true;
    for (const forms::ShownPad& p : app->program.menubar->show(*app)) EXPECT_TRUE(p.enabled) << p.pad->caption;
}

TEST_F(MenuTest, ARebuildReplacesTheMenuInTheSameModel) {
    // Kept to prove that the second build returns the same object. Code holding the model by
    // pointer may go on using it, but what it contains can change: here the Sales Ledger pad and
    // the uninstall bar are gone afterwards.
    forms::MenuBar* first = &build();
    set(3, '3');
    app->user.super = false;
    EXPECT_EQ(&build(), first);
    EXPECT_EQ(first->find_pad("_pad_sl"), nullptr);
    EXPECT_EQ(popup({"_pad_setup", "11"}).find("24"), nullptr);  // uninstall is for supervisors
}

// ---- Popups, compared with the bar tables.

TEST_F(MenuTest, PopupsOfASupervisorInAUnitedKingdomCompany) {
    // One build serves the whole table, as none of the checks below changes any state.
    build();
    // Each entry gives the path of a popup and its captions from top to bottom, headings in
    // brackets. The text is compared letter for letter, so a change of spelling or spacing in a
    // caption has to be made here as well.
    const std::vector<std::pair<Path, Captions>> expected = {
        {{"_pad_setup"},
         {"Sales Prospecting and Processing", "Sales Ledger", "Purchase Ledger", "Nominal Ledger", "Stock Control",
          "Purchase Order Processing", "HR/Payroll", "Gearwell", "Tillcraft", "Miscellaneous", "System"}},
        {{"_pad_setup", "1"},
         {"Estimate/Order/Job Type Codes", "Prospect Source/Contact Codes",
          "Order/Jobs and Estimates User Defined Codes", "[Print/PDF Document Layouts]",
          "Estimate Layout (from Estimate, single product)", "Sales Order Confirmation Layout (from Order)",
          "Delivery Note Layout", "[HTML Document Layouts]", "Estimate Layout (from Estimate, single product)",
          "Estimate Layout (from Estimate, multiple product)", "Estimate Layout (from Lead, single product)",
          "Sales Order Confirmation Layout (from Estimate)", "Sales Order Confirmation Layout (from Order)",
          "Delivery Note Layout", "Sales Order Status Layout", "Sales Order 'Thank You' Email Layout",
          "[--------------------------]", "Prospect Address Labels", "Layout Setup & Defaults",
          "PDF and HTML Default File Paths", "Settings"}},
        {{"_pad_setup", "2"},
         {"Sales Analysis Codes", "Sales Business Type Codes", "Sales Invoice/Credit Text",
          "Change Transaction Details", "Customer Defaults/Mandatory Input", "Customer Address Labels",
          "[Print/PDF Document Layouts]", "Invoice/Credit Note Layout", "Statement Layout", "Delivery Note Layout",
          "Advice Note Layout", "Proforma Invoice Layout", "Estimate Layout", "Copy Document Layouts",
          "Layout Setup & Defaults", "[HTML Document Layouts]", "Invoice/Credit Note Layout", "Statement Layout",
          "Delivery Note Layout", "Advice Note Layout", "Proforma Invoice Layout", "Estimate Layout",
          "Receipt for Payment Layout", "Refund Advice Layout", "Layout Defaults", "[--------------------------]",
          "PDF and HTML Default File Paths", "Accounts Archive/Un-archive", "Delete Transaction Image Files",
          "Settings"}},
        {{"_pad_setup", "3"},
         {"Purchase Analysis Codes", "Change Transaction Details", "Supplier Defaults/Mandatory Input",
          "Supplier Address Labels", "Remittance Advice Layout (Print/PDF)", "Debit Note Layout (Print/PDF)",
          "Remittance Advice Layout (HTML)", "Debit Note Layout (HTML)", "Accounts Archive/Un-archive", "Settings"}},
        {{"_pad_setup", "4"},
         {"Asset Types", "P&L and B/S Report Groups", "Cash Flow Statement Groups", "Account Periods",
          "Fix Out of Balance Postings", "Undo Sales Tax/VAT Period", "Settings"}},
        {{"_pad_setup", "5"},
         {"Adjustment Reason Codes", "Discount Band Descriptions", "Markup on Cost Default", "Delete Items Wholesale",
          "Delivery Note Layout (Print/PDF)", "Delivery Note Layout (HTML)", "Barcode Labels",
          "Wholesale changes to Stock Code/SKUs", "Settings"}},
        {{"_pad_setup", "6"}, {"Order Layout (Print/PDF)", "Order Layout (HTML)", "Order Text", "Settings"}},
        {{"_pad_setup", "7"},
         {"Specify Public Holidays/Events", "Setup Holiday/Absence Years", "New Employee Defaults",
          "Payroll Additions/Deductions", "Payroll Tax and NI Rates", "Payslip Layouts (print/PDF)",
          "HMRC RTI End of Year Declarations", "HMRC RTI Setup", "Setup Employee Labels", "Payroll Settings"}},
        {{"_pad_setup", "8"},
         {"Equipment/Vehicle Types", "Equipment/Vehicle Makes", "Workshops", "Job/Service Types",
          "Data Field Descriptions", "Change a Job Status", "Settings"}},
        {{"_pad_setup", "9"}, {"Settings"}},
        {{"_pad_setup", "10"},
         {"Currencies", "Countries/States", "Departments", "Payment Types", "Till & Receipt Printer",
          "Till Open Reason Codes", "VAT Codes and Rates", "Maintain Users", "List Current Users",
          "Maintain Vehicle Drivers", "List Edited Transactions", "List Deleted Transactions",
          "List Deleted Accounts", "Define Tool Bar", "Setup Background Images", "SMTP Hosts for email Shots",
          "Monitor/Control Email Shot Engine", "Setup Email Opted Out List", "Setup Email Footers",
          "Setup Email Document Attachments", "Setup Email User Defined Strings", "Documents to Appear in Menu",
          "General Settings"}},
        {{"_pad_setup", "10", "19"},
         {"Customers - General", "Customers - Membership/Multi Invoice", "Customers - Satements",
          "Customers - Email Shot", "Suppliers - General", "Suppliers - Email Shot", "Sales Prospecting - General",
          "Sales Order Proc. - General", "HR/Payroll - P60s", "HR/Payroll - Payslips"}},
        {{"_pad_setup", "11"},
         {"Database - Re-index ", "Database - Integrity Check", "Database - Fixing", "Database - Clear Down",
          "Database - Clear Record Locks", "Database - Input Field Autocomplete", "Database - Check/Update Structure",
          "Database - Open Table Directly", "Setup Country/Region Data", "View Error/Warning/Install Log",
          "Import Customers, Suppliers, & Transactions", "Import/Export Document Layouts",
          "Upload Document Layouts to Web Site", "List/Edit Document Layouts", "Copy a Layout from other Comp./Org.",
          "Copy a Layout to other Comp./Org.", "Manage (and Move) Image Files",
          "Import/Export/Apply Chart of Accounts", "Invalid Email Address Exceptions List", "List/Maintain Backups",
          "List/Delete Software Update Backups", "Uninstall Velmorant Accounts"}},
        {{"_pad_gen"},
         {"Calulator", "Calendar", "Loan/Mortgage Calculator", "Email Signature", "[]", "List Previous Reports",
          "List Open Forms", "List Current Users", "List User Access Log", "List Ledger Events",
          "List Backup/Restores", "List General Images", "List General Documents", "Vehicle Mileage",
          "List Company Vehicles", "Report User Activity Analysis", "User Option Selection and Data Log",
          "View General Reminders", "View ALL Reminders", "View Recurring Reminders"}},
        {{"_pad_sp"},
         {"Prospect Details", "Search for a Prospect", "Locate Estimate by Estimate Number", "Daily Diary",
          "Potential Prospects/Telesales", "Employee Absence Planner", "[Lists]", "Leads", "Estimates",
          "Estimated Items Analysis", "Saved Profroma Invoices", "Sales Emails to Prospects",
          "Previous Prospect/Contact Email Shots", "Previous Imported Data List Email Shots", "General Diary Entries",
          "[Reports]", "Prospects", "Estimates List", "Estimates Type Analysis", "Estimates Sales Type Analysis",
          "Estimates Cost Analysis", "[Email/Mail Shots]", "Email Shot Prospects/Contacts", "Imported Data Lists"}},
        {{"_pad_so"},
         {"Production Control", "Locate Order by Order Number", "Orders by Employee Analysis", "[Lists]",
          "Tasks Not Done", "List Goods on Order", "List Order/Job Items", "Orders/Jobs (Production)",
          "Orders/Jobs (Accounts)", "Orders/Jobs Not Invoiced", "Orders/Jobs Not Active", "Orders/Jobs Authorized",
          "Compare Orders to Invoices", "Saved Proforma Invoices", "Saved Sales Invoices", "Ordered Items Analysis",
          "Order/Job Emails to Prospects", "[Reports]", "Orders/Jobs List", "Orders/Jobs Type Analysis",
          "Orders/Jobs Sales Analysis", "Orders/Jobs Cost Analysis", "Orders/Jobs User Defined Code Analysis"}},
        {{"_pad_sl"},
         {"Customer Details", "Customer Search", "Debtors Control", "[New Transactions]", "New Invoice",
          "New Credit Note", "Payment Received", "Payment Dishonoured", "Refund Given", "Debit Note Received",
          "Adjustment", "Write Off Debt", "Contra", "Batched Input", "Membership/Multiple Invoices",
          "Create Proforma", "Create Estimate", "Create Advice Note", "Import Transactions", "Locate Transaction",
          "[Lists]", "Customers", "All Transactions", "Aged Invoices", "Printed not Posted Trans.",
          "Saved Transactions", "Customers with Live Advice Notes", "Advice Notes", "Proforma Invoices", "Estimates",
          "Recurring Invoices", "Process Sales Commission", "Sales Commission by Staff", "Emails to All Customers",
          "Disputes", "Disputed Transactions", "List CIS Invoices", "Diary Entries", "[Reports]", "Reports"}},
        {{"_pad_sl", "49"},
         {"Aged Debtors Summary", "Daybook", "Customers", "Statements", "Miscellaneous Reports",
          "Miscellaneous Graphs", "Mail Shots", "Email Shots", "Previous Email Shots", "Overdue Account Letters",
          "Customer Labels", "EC Intrastat (Despatches)", "EC Sales List", "Previous EC Sales Lists",
          "EC Sales List Submissions", "Export Invoice Items"}},
        {{"_pad_pl"},
         {"Supplier Details", "Supplier Search", "Creditors Control", "[New Transactions]", "Invoice Received",
          "Credit Note Received", "Payment Made", "Payment Dishonoured", "Refund Received", "Issue Debit Note",
          "Proforma Received", "Adjustment", "Write Off Debt", "Contra", "Batched Input", "Locate Transaction",
          "[Lists]", "Suppliers", "Invoice Register", "All Transactions", "Aged Invoices",
          "Transactions with Accurals/Prepayments", "Remittance Advices", "Proformas Received",
          "Emails to Suppliers", "Disputes", "Disputed Transactions", "Postponed VAT Transactions",
          "CIS Subcontractors", "CIS Invoices", "CIS Previous Returns", "CIS Submissions",
          "CIS Subcontractor Verification", "Diary Entries", "[Reports]", "Reports"}},
        {{"_pad_pl", "41"},
         {"Aged Creditors", "Daybook", "Suppliers", "Miscellaneous Reports", "Mail Shots", "Email Shots",
          "Previous Email Shots", "Supplier Labels", "EC Intrastat (Arrivals)", "CIS Return"}},
        {{"_pad_nl"},
         {"Account Details", "Cash/Bank Accounts", "Budgets", "Asset Register", "VAT Period End", "Account Periods",
          "Locate Journal by Ref.", "[New Transactions]", "Money Received - Single Account",
          "Money Received - Multiple Accounts", "Money Paid Out - Single Account",
          "Money Paid Out - Multiple Accounts", "Enter Transaction / Journals", "Recurring Transactions",
          "Standing Transactions", "Apply Regular Postings", "Common / Year End Transactions",
          "Import PayPal Sales Transactions", "Import General Transactions", "Locate Transaction", "[Lists]",
          "List Journals", "Trial Balance by Period", "Trial Balance Year to Date", "List VAT Submissions to HMRC",
          "List VAT data held by HMRC", "[Reports]", "Trial Balance", "Profit and Loss",
          "Statement of Financial Position (Balance Sheet)", "Cash Flow Statement", "Audit Trail", "Account Activity",
          "Trading Report", "List of Accounts", "Budgets", "Unreconciled Cash/Bank Transactions", "Asset Register",
          "VAT Analysis", "Old VAT Period End Reports"}},
        {{"_pad_sc"},
         {"Stock Details", "Stock Item Search", "Manufacturer Details", "Sales Discounts", "Purchase Discounts",
          "Wholesale Stock Changes", "Import Data from Supplier", "[New Transactions]", "Receive Stock from Supplier",
          "Send Stock Back to Supplier", "Stock Take Adjustments", "[Lists]", "Stock Items", "Stock Movements",
          "Quoted Stock Items", "Estimated Stock Items", "Reserved Stock Items", "Customer Special Prices",
          "Suppliers", "Stock Kits", "Supersessions", "Archived Items", "Stock List by Supplier Part", "[Reports]",
          "General Stock Report", "Sales Analysis", "Sales Analysis by Periods", "Stock Movement Analysis",
          "Stock Below Minimum Level", "Stock Valuation", "Stock Take", "Price List", "Last Purchase",
          "Stock Item Cost Analysis", "Miscellaneous Reports", "[Purchase Orders]", "Create Purchase Order",
          "Locate Purchase Order", "List Purchase Orders", "List Stock Items on Order", "Purchase Order Reports"}},
        {{"_pad_gw"},
         {"[Parts Sales]", "Parts Counter", "Special Parts Order", "List Saved Sales", "List Lost Sales", "List Sales",
          "End of Day Cash Up", "End of Day Report", "[Workshop/Service Sales]", "Book In for Service/Test",
          "Service Counter", "Work Schedule", "Collection/Delivery Schedule", "Test/MOTs Booked Schedule",
          "List Last Tests", "Service/Test Reminders", "Locate Job by Job Number", "Locate P/O by Order Number",
          "Locate Vehicle by Reg. Number", "[Reports]", "Lost Parts Sales", "List Jobs", "List Vehicles/Equipment",
          "List Reminders", "Workshop Analysis", "Mechanic Analysis", "Service Analysis",
          "Equipment/Vehicle Analysis", "Display Sales Graph"}},
        {{"_pad_tf"},
         {"Sales Counter", "Cash Up Till", "Maintain Price List", "Regular Customers", "[Lists]", "List Receipts",
          "List Cafe Tabs", "List Vouchers", "List Till Openings", "List Till Cash Ups", "[Reports]", "Sales Graph",
          "Receipts List/Summary", "Sales Analysis", "Regular Customers Analysis"}},
        {{"_pad_hr"},
         {"Employee Details", "Employee Planner", "Payroll", "PAYE Calculator", "List Company Vehicles",
          "[Employee Reports]", "List of Employess", "Employee Absence/Holidays", "List Emails Sent to Employees",
          "List Diary Entries", "[Payroll Reports]", "Payroll Analysis", "Deductions/Additions Analysis",
          "HMRC Tax Year End Form P60", "HMRC RTI List Submissions"}},
        {{"_pad_help"},
         {"About", "Setting Up (opens PDF file)", "Basic Guide (opens PDF file)", "How YOU can help US",
          "Getting Started", "Help", "Search the Help Text", "Accounting Terms", "[On Line]",
          "Introduction to Accounting and Bookkeeping", "User Guides", "Support and FAQ",
          "Telephone & On-site Support, and Training", "Download Extra Layouts, Definitions, and Setups",
          "User Forum", "User Forum - Become a Member", "Check for Software Update", "Report a Bug in the Software",
          "[Screen]", "Change Form and Font Sizes", "User Toolbar", "Save Form Image", "Save Screen Image",
          "Print Form Image", "Print Screen Image", "Open Form Image", "Open Screen Image", "[Select Background]",
          "Backgrounds"}},
        {{"_pad_help", "60"},
         {"Background Picture", "Background Menu", "Financial Summary", "Internet", "Plain", "User Guides"}},
        {{"_pad_web"},
         {"Go back one page", "Go forwards one page", "Google Search", "Facebook", "Twitter", "YouTube",
          "www.velmorant.example", "Enter web address", "Print web page"}},
    };
    for (const auto& [path, want] : expected) {
        // Prints the path with any failure. The checks are EXPECTs, so one wrong popup does not
        // stop the rest from being compared, whereas a path that no longer exists throws and ends
        // the test.
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(captions(path), want);
        EXPECT_EQ(disabled(path), Captions{});  // a supervisor with full rights may use everything
    }
}

// The same popups under conditions that remove or replace bars. Some bars go, such as those for
// VAT and HMRC; others keep their place with another caption, such as "Payroll Tax Band and
// Rates"; and the ledger reports move from a popup of their own into the ledger popup.
TEST_F(MenuTest, PopupsOfABasicUserOverseas) {
    // Must come before build(). Afterwards these values would only disable bars of a menu already
    // made for the United Kingdom supervisor.
    basic_overseas();
    build();
    const std::vector<std::pair<Path, Captions>> expected = {
        {{"_pad_setup"},
         {"A/c Receivable", "A/c Payable", "General Ledger", "Inventory", "Purchase Order Processing", "HR/Payroll",
          "Gearwell", "Tillcraft", "Miscellaneous", "System"}},
        {{"_pad_setup", "2"},
         {"Sales Analysis Codes", "Sales Business Type Codes", "Sales Invoice/Credit Text",
          "Change Transaction Details", "Customer Defaults/Mandatory Input", "Customer Address Labels",
          "[Print/PDF Document Layouts]", "Invoice/Credit Note Layout", "Statement Layout", "Delivery Note Layout",
          "Copy Document Layouts", "Layout Setup & Defaults", "[HTML Document Layouts]", "Invoice/Credit Note Layout",
          "Statement Layout", "Delivery Note Layout", "Receipt for Payment Layout", "Refund Advice Layout",
          "Layout Defaults", "[--------------------------]", "PDF and HTML Default File Paths",
          "Accounts Archive/Un-archive", "Delete Transaction Image Files", "Settings"}},
        {{"_pad_setup", "4"},
         {"Asset Types", "P&L and B/S Report Groups", "Cash Flow Statement Groups", "Account Periods",
          "Fix Out of Balance Postings", "Settings"}},
        {{"_pad_setup", "7"},
         {"Specify Public Holidays/Events", "Setup Holiday/Absence Years", "New Employee Defaults",
          "Payroll Additions/Deductions", "Payroll Tax Band and Rates", "Payslip Layouts (print/PDF)",
          "Setup Employee Labels", "Payroll Settings"}},
        {{"_pad_setup", "10"},
         {"Currencies", "Countries/States", "Departments", "Payment Types", "Till & Receipt Printer",
          "Till Open Reason Codes", "Maintain Users", "List Current Users", "Maintain Vehicle Drivers",
          "List Edited Transactions", "List Deleted Transactions", "List Deleted Accounts", "Define Tool Bar",
          "Setup Background Images", "SMTP Hosts for email Shots", "Monitor/Control Email Shot Engine",
          "Setup Email Opted Out List", "Setup Email Footers", "Setup Email Document Attachments",
          "Setup Email User Defined Strings", "Documents to Appear in Menu", "General Settings"}},
        {{"_pad_setup", "10", "19"},
         {"Customers - General", "Customers - Membership/Multi Invoice", "Customers - Satements",
          "Customers - Email Shot", "Suppliers - General", "Suppliers - Email Shot", "Sales Prospecting - General",
          "Sales Order Proc. - General", "HR/Payroll - Payslips"}},
        {{"_pad_setup", "11"},
         {"Database - Re-index ", "Database - Integrity Check", "Database - Fixing", "Database - Clear Down",
          "Database - Clear Record Locks", "Database - Input Field Autocomplete", "Database - Check/Update Structure",
          "Database - Open Table Directly", "Setup Country/Region Data", "View Error/Warning/Install Log",
          "Import Customers, Suppliers, & Transactions", "Import/Export Document Layouts",
          "List/Edit Document Layouts", "Copy a Layout from other Comp./Org.", "Copy a Layout to other Comp./Org.",
          "Manage (and Move) Image Files", "Import/Export/Apply Chart of Accounts",
          "Invalid Email Address Exceptions List", "List/Maintain Backups", "List/Delete Software Update Backups"}},
        {{"_pad_sl"},
         {"Customer Details", "Debtors Control", "[New Transactions]", "New Invoice", "New Credit Note",
          "Payment Received", "Payment Dishonoured", "Refund Given", "Locate Transaction", "[Lists]",
          "All Transactions", "[Reports]", "Aged Debt Summary", "Daybook", "Customers", "Statements",
          "Miscellaneous Reports", "Miscellaneous Graphs", "Mailshots", "Overdue Account Letters",
          "Customer Labels"}},
        {{"_pad_pl"},
         {"Supplier Details", "Creditors Control", "[New Transactions]", "Invoice Received", "Credit Note Received",
          "Payment Made", "Payment Dishonoured", "Refund Received", "Locate Transaction", "[Lists]",
          "All Transactions", "[Reports]", "Aged Creditors", "Daybook", "Suppliers", "Miscellaneous Reports",
          "Supplier Labels"}},
        {{"_pad_nl"},
         {"Account Details", "Cash/Bank Accounts", "Budgets", "Asset Register", "Account Periods",
          "Locate Journal by Ref.", "[New Transactions]", "Money Received - Single Account",
          "Money Received - Multiple Accounts", "Money Paid Out - Single Account",
          "Money Paid Out - Multiple Accounts", "Enter Transaction / Journals", "Recurring Transactions",
          "Standing Transactions", "Apply Regular Postings", "Common / Year End Transactions",
          "Import PayPal Sales Transactions", "Import General Transactions", "Locate Transaction", "[Lists]",
          "List Journals", "Trial Balance by Period", "Trial Balance Year to Date", "[Reports]", "Trial Balance",
          "Profit and Loss", "Statement of Financial Position (Balance Sheet)", "Cash Flow Statement", "Audit Trail",
          "Account Activity", "Trading Report", "List of Accounts", "Budgets", "Unreconciled Cash/Bank Transactions",
          "Asset Register"}},
        {{"_pad_sc"},
         {"Stock Price List", "Stock Item Search", "Wholesale Stock Changes", "Import Data from Supplier", "[Lists]",
          "Stock Items", "Stock Movements", "[Reports]", "General Stock Report", "Sales Analysis",
          "Sales Analysis by Periods", "Stock Movement Analysis", "Price List", "Miscellaneous Reports",
          "[Purchase Orders]", "Create Purchase Order", "Purchase Order Received", "List Purchase Orders",
          "Purchase Order Reports"}},
        {{"_pad_hr"},
         {"Employee Details", "Employee Planner", "Payroll", "List Company Vehicles", "[Employee Reports]",
          "List of Employees", "Employee Absence/Holidays", "List Emails Sent to Employees", "List Diary Entries",
          "[Payroll Reports]", "Payroll Analysis", "Deductions/Additions Analysis"}},
        {{"_pad_help"},
         {"About", "Setting Up (opens PDF file)", "Basic Guide (opens PDF file)", "How YOU can help US",
          "Getting Started", "Help", "Search the Help Text", "Accounting Terms", "[Screen]",
          "Change Form and Font Sizes", "User Toolbar", "Save Form Image", "Save Screen Image", "Print Form Image",
          "Print Screen Image", "Open Form Image", "Open Screen Image", "[Select Background]", "Backgrounds"}},
    };
    // Only the captions are compared here. Which bars are disabled is the business of the tests on
    // rights and live conditions.
    for (const auto& [path, want] : expected) {
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(captions(path), want);
    }
    // A heading with this text is still in the popup; what must be gone is the bar that opens the
    // separate Reports popup. For a basic user its place is taken by single bars such as "Aged
    // Debt Summary".
    EXPECT_EQ(app->program.menubar->find_pad("_pad_sl")->popup.find("Reports"), nullptr);
}

// Company values reach the menu in two ways: as words put into captions, and as conditions
// choosing between bars. This test changes several at once and looks for the affected bars instead
// of repeating whole popups.
TEST_F(MenuTest, CompanyValuesChooseVariantsAndPrompts) {
    change_company(*app, [&](CompanyContext& c) {
        // This text replaces "User Defined Codes" in the Setup caption, and it also appears in the
        // analysis bars of the estimates and orders popups.
        c.app_so_user_code_desc = "Colour";
        c.app_term_p_and_l = "Income Statement";
        c.app_tax = "GST";
        // The term turns up in two popups: "Receivables Control" in the ledger and "Aged
        // Receivables Summary" among its reports.
        c.app_term_debtors = "Receivables";
        c.app_area = "";
    });
    // Only the program's two-letter code changes, yet it is enough to drop the HMRC and CIS bars
    // checked below.
    app->program.iso3166_2 = "IN";
    // Written by index, so 10 here is position 11, the payroll digit; set(11, '3') would do the
    // same.
    change_company(*app, [&](CompanyContext& c) { c.user_profile[10] = '3'; });  // no payroll: no planner on the prospecting popup
    build();
    // Tells whether a popup shows a caption, wherever it stands. It reads the popup afresh at each
    // call, so the menu must have been built first.
    auto has = [&](const Path& p, const std::string& c) {
        Captions all = captions(p);
        return std::find(all.begin(), all.end(), c) != all.end();
    };
    EXPECT_TRUE(has({"_pad_setup", "1"}, "Order/Jobs and Estimates Colour"));
    EXPECT_TRUE(has({"_pad_sp"}, "Estimates Colour Analysis"));
    EXPECT_FALSE(has({"_pad_sp"}, "Employee Absence Planner"));
    EXPECT_TRUE(has({"_pad_so"}, "Orders/Jobs Colour Analysis"));
    EXPECT_TRUE(has({"_pad_nl"}, "Income Statement (Profit & Loss)"));
    EXPECT_TRUE(has({"_pad_nl"}, "GST Period End"));
    EXPECT_FALSE(has({"_pad_nl"}, "List VAT Submissions to HMRC"));
    EXPECT_TRUE(has({"_pad_setup", "10"}, "GST Codes and Rates"));
    EXPECT_TRUE(has({"_pad_sl"}, "Receivables Control"));
    EXPECT_FALSE(has({"_pad_sl"}, "List CIS Invoices"));
    EXPECT_FALSE(has({"_pad_pl"}, "CIS Invoices"));
    // Compared in full because bars are swapped here. Of the 16 reports a United Kingdom company
    // has, the four EC bars go and "HSN/SAC Sales Analysis" comes in, which leaves 13.
    EXPECT_EQ(captions({"_pad_sl", "49"}),
              (Captions{"Aged Receivables Summary", "Daybook", "Customers", "Statements", "Miscellaneous Reports",
                        "Miscellaneous Graphs", "Mail Shots", "Email Shots", "Previous Email Shots",
                        "Overdue Account Letters", "Customer Labels", "HSN/SAC Sales Analysis",
                        "Export Invoice Items"}));
    // A non-UK company opens the general tax period end; without tax, the without-tax journals.
    ASSERT_TRUE(choose({"_pad_nl", "5"}));
    // The suffix of the window name shows which variant was chosen: _wd for the general period end
    // here, _nt for the journal without tax further down.
    EXPECT_NE(app->find_form("nl_report_sales_tax_period_end_wd"), nullptr);
    change_company(*app, [&](CompanyContext& c) { c.app_istax = false; });
    // The menu is built again after the tax setting changes, so the bar is chosen from a menu made
    // for a company without tax.
    build();
    ASSERT_TRUE(choose({"_pad_nl", "12"}));
    EXPECT_NE(app->find_form("nl_journal_receipt_multi_nt"), nullptr);
}

// One Setup bar serves two areas with separate digits. It stays enabled while either is open, and
// its caption becomes "Human Resources" when only that side is open.
TEST_F(MenuTest, SetupAreaBarFollowsHumanResourcesAndPayroll) {
    // The digits for positions 10 and 11, and what bar "7" of the Setup popup must then look like.
    struct Case {
        char hr, payroll;
        const char* caption;
        bool enabled;
    };
    // With payroll open and human resources closed the caption stays "HR/Payroll". With both
    // closed it is also "HR/Payroll", but the bar is disabled, so the caption alone does not tell
    // the two apart.
    for (const Case& c : {Case{'3', '1', "HR/Payroll", true}, Case{'1', '3', "Human Resources", true},
                          Case{'3', '3', "HR/Payroll", false}}) {
        set(10, c.hr);
        set(11, c.payroll);
        build();
        const forms::Bar* bar = popup({"_pad_setup"}).find("7");
        // An ASSERT, because the next check reads through the pointer.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->caption, c.caption);
        // Any disabled bar in the popup counts. That is exact enough here because full rights
        // leave the other Setup bars enabled, so a list that is not empty can only mean bar "7".
        bool disabled_now = !disabled({"_pad_setup"}).empty();
        EXPECT_EQ(disabled_now, !c.enabled) << c.caption;
    }
}

// ---- Rights.

TEST_F(MenuTest, AViewOnlyUserSeesTheWorkBarsDisabled) {
    // Some bars depend on being a supervisor and not on a digit, so this has to be switched off as
    // well, or they would stay enabled.
    app->user.super = false;
    // The digits of the 14 areas all become '2', while the flags from position 20 on are those of
    // the full rights string. What is disabled below thus comes from the view-only digits and from
    // the user not being a supervisor.
    change_company(*app, [&](CompanyContext& c) { c.user_profile = text::pad_right("22222222222222     YYYYNN1YNN", 100); });
    build();
    // Only the disabled bars are listed, in popup order. "Batched Input" is not among them,
    // because a view-only user may open the batches. The Gearwell list is empty because its parts
    // counter refuses when it is chosen instead of being greyed.
    const std::vector<std::pair<Path, Captions>> expected = {
        {{"_pad_sl"},
         {"New Invoice", "New Credit Note", "Payment Received", "Payment Dishonoured", "Refund Given",
          "Debit Note Received", "Adjustment", "Write Off Debt", "Contra", "Membership/Multiple Invoices",
          "Create Proforma", "Create Estimate", "Create Advice Note", "Import Transactions"}},
        {{"_pad_pl"},
         {"Invoice Received", "Credit Note Received", "Payment Made", "Payment Dishonoured", "Refund Received",
          "Issue Debit Note", "Proforma Received", "Adjustment", "Write Off Debt", "Contra"}},
        {{"_pad_nl"},
         {"VAT Period End", "Account Periods", "Money Received - Single Account", "Money Received - Multiple Accounts",
          "Money Paid Out - Single Account", "Money Paid Out - Multiple Accounts", "Enter Transaction / Journals",
          "Apply Regular Postings", "Common / Year End Transactions"}},
        {{"_pad_sc"},
         {"Wholesale Stock Changes", "Import Data from Supplier", "Receive Stock from Supplier",
          "Send Stock Back to Supplier", "Stock Take Adjustments", "Create Purchase Order", "Locate Purchase Order",
          "Purchase Order Reports"}},
        {{"_pad_gw"}, {}},
        {{"_pad_setup", "2"}, {"Change Transaction Details"}},
        {{"_pad_setup", "4"}, {"Undo Sales Tax/VAT Period"}},
        {{"_pad_setup", "5"}, {"Delete Items Wholesale"}},
        {{"_pad_setup", "10"}, {"Maintain Users", "Monitor/Control Email Shot Engine"}},
        {{"_pad_setup", "11"},
         {"Database - Re-index ", "Database - Fixing", "Database - Clear Down", "Database - Clear Record Locks",
          "Database - Check/Update Structure", "Database - Open Table Directly",
          "Import Customers, Suppliers, & Transactions", "Import/Export Document Layouts",
          "Upload Document Layouts to Web Site", "List/Edit Document Layouts", "Copy a Layout from other Comp./Org.",
          "Copy a Layout to other Comp./Org.", "Manage (and Move) Image Files",
          "Import/Export/Apply Chart of Accounts", "List/Maintain Backups", "List/Delete Software Update Backups"}},
        {{"_pad_help"}, {"Check for Software Update"}},
    };
    for (const auto& [path, want] : expected) {
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(disabled(path), want);
    }
    // The open-table bar has no action for a non-supervisor even once enabled.
    EXPECT_FALSE(popup({"_pad_setup", "11"}).find("8")->action);
}

// Closing an area affects more than its own pad: bars for it in other popups have to follow. The
// Setup popup has one bar for each area and shows this best.
TEST_F(MenuTest, NoAccessToAnAreaDisablesItsSharedBars) {
    for (int p : {3, 12, 14}) set(p, '3');
    set(1, '3');  // a setup digit of "3" leaves no Setup pad ...
    // With position 1 also closed there is no Setup popup to look into, so at this stage only the
    // pads and the Help popup are checked.
    build();
    EXPECT_EQ(app->program.menubar->find_pad("_pad_setup"), nullptr);
    EXPECT_EQ(app->program.menubar->find_pad("_pad_sl"), nullptr);
    EXPECT_EQ(app->program.menubar->find_pad("_pad_gw"), nullptr);  // the pad needs both sides
    EXPECT_EQ(disabled({"_pad_help"}), Captions{"Getting Started"});
    set(1, '2');  // ... and a view-only setup digit shows the area bars, the closed ones disabled
    // The Setup pad can come back only through a build, since changing a digit does not add pads
    // to a menu already built.
    build();
    // Positions 3, 12 and 14 give these three bars. Position 13, the other side of Gearwell, is
    // still '0', so one closed side is enough to disable that bar; the flag test closes 13 instead
    // and gets the same result.
    EXPECT_EQ(disabled({"_pad_setup"}), (Captions{"Sales Ledger", "Gearwell", "Tillcraft"}));
}

// Changes one position at a time and expects just the bars that depend on it. The user is still a
// supervisor, so these positions bind supervisors too.
TEST_F(MenuTest, FlagsOfTheRightsStringDisableSingleBars) {
    // The position and value to write, the popup to look at, and the full list of bars that must
    // then be disabled in it.
    struct Case {
        int position;
        char value;
        Path path;
        Captions disabled;
    };
    // A blank does not mean the same everywhere: at position 27 it leaves "New Credit Note"
    // enabled, at position 21 it disables the change of transactions. Position 24 works the other
    // way round from the other flags, since 'Y' takes bars away. An area digit can also ask for
    // full access: with '1' at position 1, "Delete Items Wholesale" is already closed.
    const std::vector<Case> cases = {
        {27, 'N', {"_pad_sl"}, {"New Credit Note"}},
        {27, ' ', {"_pad_sl"}, {}},
        {20, 'N', {"_pad_setup", "2"}, {"Change Transaction Details"}},
        {21, ' ', {"_pad_setup", "3"}, {"Change Transaction Details"}},
        {1, '1', {"_pad_setup", "5"}, {"Delete Items Wholesale"}},
        {8, '2', {"_pad_sc"}, {"Create Purchase Order", "Locate Purchase Order", "Purchase Order Reports"}},
        {13, '3', {"_pad_setup"}, {"Gearwell"}},
        {24, 'Y', {"_pad_nl"},
         {"Account Details", "Budgets", "Asset Register", "VAT Period End", "Account Periods", "Apply Regular Postings",
          "Trial Balance by Period", "Trial Balance Year to Date", "Trial Balance", "Profit and Loss",
          "Statement of Financial Position (Balance Sheet)", "Cash Flow Statement", "Audit Trail", "Trading Report",
          "Budgets", "VAT Analysis", "Old VAT Period End Reports"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "=" + c.value);
        // Puts the whole string back, so only the position of this case differs from full rights.
        // Inside the lambda c is the company and hides the case of the same name.
        change_company(*app, [&](CompanyContext& c) { c.user_profile = full_profile(); });
        set(c.position, c.value);
        build();
        // "Budgets" stands twice in the expected list for position 24, because the Nominal Ledger
        // popup has two bars with that caption, one for the work and one for the report.
        EXPECT_EQ(disabled(c.path), c.disabled);
    }
}

// Conditions are of two kinds: some decide at build time whether a bar exists, others are read
// each time the popup is shown and only enable or disable it. Here everything is changed after the
// build, so only the second kind may act.
TEST_F(MenuTest, LiveConditionsActOnTheNextShow) {
    // Built with the internet on, which gives the Help popup 29 rows. A menu built without it has
    // 19, as the On Line heading and its nine bars are left out; the count below must stay at 29
    // although the internet has been switched off meanwhile.
    build();
    app->program.internet = false;
    change_company(*app, [&](CompanyContext& c) { c.app_pl_cis = false; });
    app->user.super = false;
    EXPECT_EQ(disabled({"_pad_sl", "49"}), Captions{"Email Shots"});
    // These five bars were in the popup when it was built, so they stay visible and are disabled
    // together.
    EXPECT_EQ(disabled({"_pad_pl"}), (Captions{"CIS Subcontractors", "CIS Invoices", "CIS Previous Returns",
                                               "CIS Submissions", "CIS Subcontractor Verification"}));
    EXPECT_EQ(disabled({"_pad_setup", "4"}), Captions{"Undo Sales Tax/VAT Period"});
    // What exists is fixed until the next build.
    EXPECT_EQ(captions({"_pad_help"}).size(), 29u);
    app->program.web_navigate = false;
    // All nine bars of the web popup. The pad itself stays until the next build.
    EXPECT_EQ(disabled({"_pad_web"}).size(), 9u);
}

// For some bars the rights are checked when the action runs, not by greying the bar. The user is
// still a supervisor here, so it is the digit alone that refuses.
TEST_F(MenuTest, AViewOnlyUserIsRefusedWhereTheBarStaysEnabled) {
    // The position of the area digit, the bar to choose, and the window that must or must not
    // open.
    struct Case {
        int position;
        Path path;
        const char* window;
    };
    const std::vector<Case> cases = {
        {5, {"_pad_nl", "20"}, "nl_import_paypal"},
        {5, {"_pad_nl", "21"}, "nl_import_general"},
        {12, {"_pad_gw", "2"}, "gw_part_sales_counter_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Closes the windows of the case before, so find_form() can only find one that this case
        // opened.
        app->release_all();
        ui.clear_messages();
        change_company(*app, [&](CompanyContext& c) { c.user_profile = full_profile(); });
        set(c.position, '2');
        build();
        // Choosing succeeds even though access is refused: the action did run and answered with a
        // message instead of a window.
        EXPECT_TRUE(choose(c.path));
        EXPECT_EQ(app->find_form(c.window), nullptr);
        // Compared as a whole list, so the refusal must be shown once and nothing else with it.
        EXPECT_EQ(ui.message_texts(), Captions{access_refused_text});
        // With add rights the same bar opens its window.
        ui.clear_messages();
        set(c.position, '1');
        // There is no build() after the digit changes. The action reads the rights when it is
        // chosen, so the bar built for a view-only user now opens its window.
        EXPECT_TRUE(choose(c.path));
        EXPECT_NE(app->find_form(c.window), nullptr);
        EXPECT_TRUE(ui.messages().empty());
    }
    // A view-only ledger user may still open the batches.
    for (const Case& c : std::vector<Case>{{3, {"_pad_sl", "14"}, "sl_tran_batch_list"},
                                           {4, {"_pad_pl", "15"}, "pl_tran_batch_list"}}) {
        // No message list is cleared in this loop: the loop above ends with an empty one, and each
        // pass here checks that it stays empty.
        SCOPED_TRACE(c.window);
        app->release_all();
        change_company(*app, [&](CompanyContext& c) { c.user_profile = full_profile(); });
        set(c.position, '2');
        build();
        EXPECT_TRUE(choose(c.path));
        EXPECT_NE(app->find_form(c.window), nullptr);
        EXPECT_TRUE(ui.messages().empty());
    }
}

// The last argument is the least right needed, where a smaller digit means more access. A user
// with '2' passes a check for '2' and fails one for '1'. As a character a blank sorts below '0',
// so a plain comparison would take it for the highest right; it must count as none.
TEST_F(MenuTest, RequireAccessGrantsNothingForABlankDigit) {
    set(3, ' ');
    EXPECT_FALSE(require_access(*app, 3, '2'));
    set(3, '2');
    EXPECT_TRUE(require_access(*app, 3, '2'));
    EXPECT_FALSE(require_access(*app, 3, '1'));
    // Two of the three calls refuse, and each refusal shows one message. The granted call shows
    // none.
    EXPECT_EQ(ui.message_texts().size(), 2u);
}

// ---- Choosing.

TEST_F(MenuTest, BarsOfTheModulesLeftOutSayTheyAreNotPartOfThisSystem) {
    // Some targets belong to modules that this system leaves out. Their bars are kept in the menu
    // but marked as refused, so the user is told why nothing happens.
    build();
    // A popup's own rows: those of a module left out are statements, the rest are not.
    for (const auto& [pad, table] : std::vector<std::pair<std::string, std::string>>{
             {"_pad_gw", "gw_popup"}, {"_pad_tf", "tf_popup"}, {"_pad_hr", "hrpayroll"}, {"_pad_sp", "salesprosp"},
             {"_pad_so", "salesorder"}, {"_pad_gen", "general"}, {"_pad_sc", "stockcontr"}}) {
        SCOPED_TRACE(pad);
        // The expected list is worked out from the menu table itself: the rows present in this
        // build whose target belongs to an absent module and whose act opens a window or layout.
        // The test for an empty condition must come first, because menu_condition() throws on an
        // empty text.
        Captions want;
        for (const MenuRow& r : *menu_rows(*app, table))
            if ((r.built.empty() || menu_condition(*app, r.built)) && absent_module_of(r.target) &&
                (r.act == MenuAct::Window || r.act == MenuAct::Layout))
                want.push_back(menu_text(*app, r.caption));
        EXPECT_EQ(absent({pad}), want);
        // These three popups must have such bars. Without this check the comparison above would
        // also pass if both lists came out empty. The other popups may have none.
        if (pad == "_pad_sp" || pad == "_pad_so" || pad == "_pad_hr") {
            EXPECT_FALSE(want.empty());
        }
    }
    // The Sales Ledger has no such bar while install_not_in_system() has not been called. The next
    // test calls it and gets a different result.
    EXPECT_EQ(absent({"_pad_sl"}), Captions{});
    // Chosen by its key, a statement opens nothing and the status line says why.
    const std::vector<std::pair<Path, std::string>> chosen = {
        {{"_pad_gw", "12"}, "Work Schedule"},
        {{"_pad_so", "23"}, "Ordered Items Analysis"},
    };
    for (const auto& [path, title] : chosen) {
        app->release_all();
        // Cleared for each bar, so the text checked below cannot be left over from the one before.
        app->program.status_note.clear();
        // Makes sure that the key still belongs to the expected bar before it is chosen.
        EXPECT_EQ(forms::plain_caption(popup({path[0]}).find(path[1])->caption), title);
        // Though it is shown disabled, a refused bar can be chosen by key and returns true. In
        // this it differs from a heading, for which choosing throws.
        EXPECT_TRUE(choose(path));
        EXPECT_TRUE(app->stack().empty());
        EXPECT_EQ(app->program.status_note, title + " is not part of this system.");
    }
    // The reason goes to the status line only; no message box may appear.
    EXPECT_TRUE(ui.messages().empty());
}

// After install_not_in_system() the test for a bar is whether its window is registered, in
// addition to whether its module is left out. The registry is read at build time, so registering a
// window makes its bar live only after the next build().
TEST_F(MenuTest, OnceEveryWindowIsKnownWhatNobodyRegistersIsNotPartOfThisSystem) {
    // Has to run before build(), which decides for each bar whether it is refused.
    install_not_in_system(*app);
    build();
    // Nothing is registered in this session: every window bar is a statement ...
    EXPECT_FALSE(absent({"_pad_sl"}).empty());
    const forms::Bar* payment = popup({"_pad_sl"}).find("7");
    // Stops here if the bar is gone, since the next line reads through the pointer.
    ASSERT_NE(payment, nullptr);
    EXPECT_TRUE(payment->refused);
    // ... the frame's procedures stay live ...
    EXPECT_FALSE(popup({"_pad_help"}).find("Save Form Image")->refused);
    // ... and a window registered later makes its bar live at the next build.
    registry.add("sl_tran_payment", [] { return std::make_unique<forms::PlaceholderForm>("sl_tran_payment"); });
    // Needed for the new registration to count. The earlier pointer to the bar is not used again;
    // the bar is looked up anew.
    build();
    EXPECT_FALSE(popup({"_pad_sl"}).find("7")->refused);
    EXPECT_TRUE(popup({"_pad_gw"}).find("12")->refused);  // a module left out stays out
    // Built code opening an unregistered name: the statement once, no window.
    ui.clear_messages();
    // Opening by name from code goes round the menu, so it needs its own answer for unregistered
    // names: open() and doform() return a null pointer and call() a null value, each with one
    // message. Callers therefore have to expect null.
    EXPECT_EQ(app->open("sl_payment_forecast"), nullptr);
    EXPECT_TRUE(app->call("app_help").is_null());
    EXPECT_EQ(app->doform("em_employee_details"), nullptr);
    EXPECT_NE(app->doform("sl_tran_payment"), nullptr);  // no variants: its plain name opens
    // The title in the message comes from the window's name: the part up to the first underscore
    // is dropped and the other words are capitalised, so "sl_payment_forecast" gives "Payment
    // Forecast" and "app_help" gives "Help". The registered window adds no message, which leaves
    // three.
    EXPECT_EQ(ui.message_texts(), (Captions{"Payment Forecast is not part of this system.",
                                            "Help is not part of this system.",
                                            "Employee Details is not part of this system."}));
    EXPECT_NE(app->find_form("sl_tran_payment"), nullptr);
}

// Compares the window opened and its parameters, in order. The menu is built once, and user and
// ledger change only afterwards, so the expected "ANNE" and "SECOND" can appear only if parameters
// are worked out at the moment of choosing.
TEST_F(MenuTest, ChoosingABarOpensItsWindowWithItsParameters) {
    // Returns the same moment at each call, so nothing read from the clock can differ between
    // runs.
    app->program.clock = [] { return DateTime(Date::from_ymd(2024, 5, 17), 3600); };
    build();
    app->user.who = "ANNE";  // read when the bar is chosen, not when the menu was built
    change_company(*app, [&](CompanyContext& c) { c.app_ledger = "SECOND"; });
    // The bar to choose, the exact name of the window including any layout suffix, and the
    // parameters it must receive; an empty list means that it is opened with none.
    struct Case {
        Path path;
        const char* window;
        std::vector<Value> params;
    };
    // A parameter cannot be told from the bar's number: bars "3" and "4" of the email footer popup
    // pass 8 and 2. An empty text is a parameter of its own, so {"N", ""} and {"N"} would not
    // compare equal.
    const std::vector<Case> cases = {
        {{"_pad_exit", "Exit"}, "app_exit", {}},
        {{"_pad_sl", "7"}, "sl_tran_payment", {Value("N"), Value("")}},
        {{"_pad_sl", "5"}, "sl_tran_invoice_2", {Value("NI"), Value("")}},
        {{"_pad_pl", "11"}, "pl_tran_invoice_2", {Value("NP"), Value("")}},
        {{"_pad_sl", "44"}, "app_dispute_list", {Value("S")}},
        {{"_pad_gen", "4"}, "setup_email_signature", {Value("ANNE")}},
        {{"_pad_gen", "23"}, "app_reminder_list", {Value("1"), Value("")}},
        {{"_pad_setup", "11", "21"}, "setup_database_backups", {Value("SECOND")}},
        {{"_pad_setup", "10", "19", "3"}, "setup_email_footers", {Value(8)}},
        {{"_pad_setup", "10", "19", "4"}, "setup_email_footers", {Value(2)}},
        {{"_pad_setup", "2", "9"}, "setup_layout_document1", {Value("SLS")}},
        {{"_pad_setup", "7", "6"}, "setup_layout_document2", {Value("EMP")}},
        {{"_pad_help", "39"}, "app_check_for_update", {Value(true)}},
        {{"_pad_sc", "1"}, "sc_stock_details_2", {}},
        {{"_pad_sc", "54"}, "po_report_menu", {Value("5")}},
        {{"_pad_nl", "22"}, "nl_tran_details", {}},
        {{"_pad_nl", "31"}, "nl_journal_list", {Value(""), Value("JN ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        app->release_all();
        EXPECT_TRUE(choose(c.path));
        forms::Form* f = app->find_form(c.window);
        // The two checks below read through f, so the test has to stop if the window did not open.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->params(), c.params);
        EXPECT_NE(f->find("lbl_message"), nullptr);  // nobody has built it yet: the placeholder
    }
    // A narrow main window takes the narrow layout.
    app->release_all();
    // The width is also read at the time of choosing: without another build the same bar that
    // opened sl_tran_invoice_2 above now opens sl_tran_invoice_1.
    app->app_form_width = 2000;
    EXPECT_TRUE(choose({"_pad_sl", "5"}));
    EXPECT_NE(app->find_form("sl_tran_invoice_1"), nullptr);
}

// A sweep over the entire menu, meant to find bars that are present but do nothing. New bars are
// covered without being listed here, provided that their effect is one of those counted below.
TEST_F(MenuTest, EveryEnabledBarDoesSomething) {
    build();
    // Every bar of every popup, chosen by a supervisor, opens a window or a file or page,
    // or says why it cannot (a bar of a module left out, in the status line).
    std::function<void(const forms::Popup&, Path)> walk = [&](const forms::Popup& p, Path path) {
        for (const forms::Bar& b : p.bars()) {
            // Neither can be chosen, and choosing a heading would throw.
            if (b.heading || b.separator) continue;
            // A copy for each bar, so the names of its neighbours do not pile up in the path.
            Path at = path;
            at.push_back(b.name);
            // A bar with a sub-popup only leads to other bars, so the walk goes into it instead of
            // choosing it.
            if (b.submenu) {
                walk(*b.submenu, at);
                continue;
            }
            // path is that of the popup being walked, so path[1] == "60" means the bars inside the
            // Backgrounds popup. These and the web bars act on the background window and do
            // nothing while there is none, so they would fail the check below.
            if (path[0] == "_pad_web" || (path.size() > 1 && path[1] == "60")) continue;  // background procedures
            // The screen and form image bars ask for a folder or a printer (tested below).
            if (path[0] == "_pad_help" && b.name >= "53" && b.name <= "58") continue;
            SCOPED_TRACE(::testing::PrintToString(at) + " " + b.caption);
            app->release_all();
            // Both lists grow through the whole walk, so their sizes are noted first and only an
            // increase counts for this bar.
            size_t files = ui.shell_opened.size(), told = ui.messages().size();
            // Has to be empty beforehand, as any text in it afterwards is taken as this bar's
            // answer.
            app->program.status_note.clear();
            EXPECT_TRUE(choose(at));
            // A guide that is not installed here is reported instead.
            EXPECT_TRUE(!app->stack().empty() || ui.shell_opened.size() > files || ui.messages().size() > told ||
                        !app->program.status_note.empty());
        }
    };
    // The first element of each path is the pad's name; the checks on path[0] above rely on it.
    for (const forms::Pad& pad : app->program.menubar->pads()) walk(pad.popup, {pad.name});
}

TEST_F(MenuTest, ScreenImageBarsRunTheirProcedures) {
    build();
    // The answer is prepared before the bar is chosen, since the procedure asks for the folder
    // while choose() is running. An empty text stands for a cancelled dialog.
    ui.answer_folder("");  // the user cancels the folder choice
    EXPECT_TRUE(choose({"_pad_help", "53"}));
    // The prepared answer has been taken, which proves that the procedure behind the bar ran up to
    // its question, although it saved nothing.
    EXPECT_TRUE(ui.all_used());  // "Save Form Image" asked where to save
    EXPECT_EQ(app->find_form("save_form_image"), nullptr);  // a procedure, not a window
}

// Guides come either as files in the system folder or as pages on the web. A file is looked for
// before it is opened, and its absence is reported with the full path; the web pages are opened
// without such a check.
TEST_F(MenuTest, HelpBarsOpenTheGuidesThatAreThereAndSayWhichAreNot) {
    const std::string sys = root + "/system/";
    app->program.system_path = sys;
    // The edition follows this code and not the country: the company is otherwise still set up for
    // the United Kingdom, yet "A/R" leads to the -us files and "S/L" to the -uk ones.
    change_company(*app, [&](CompanyContext& c) { c.app_sl_code = "A/R"; });
    app->program.forum_key = "KEY26";
    // Only one of the two guides is created, so a single pass covers both the guide that is found
    // and the one that is not.
    std::ofstream(sys + "setup-us.pdf") << "%PDF";
    build();
    // Four bars are chosen, in this order: two guide files, a web guide and the forum
    // registration. Three of them open something, and bar "13" gives the one message.
    for (const char* bar : {"12", "13", "31", "37"}) EXPECT_TRUE(choose({"_pad_help", bar}));
    EXPECT_EQ(ui.shell_opened,
              (Captions{sys + "setup-us.pdf", "www.velmorant.example/guide-getting-started-us.shtml",
                        "www.velmorant.example/forum/index.php?p=/entry/register&Target=discussions&SecureKey=KEY26"}));
    // An ASSERT, because the lines below index the first message.
    ASSERT_EQ(ui.messages().size(), 1u);  // the basic guide is missing
    EXPECT_EQ(ui.messages()[0].message.text, "File " + sys + "start-us.pdf not found?  ");
    EXPECT_EQ(ui.messages()[0].message.icon, forms::Icon::Stop);

    // A company whose sales source code is "S/L" gets the other edition.
    change_company(*app, [&](CompanyContext& c) { c.app_sl_code = "S/L"; });
    // Now the other guide of the pair is the one on disk, so found and not found change places
    // between bars "12" and "13".
    std::ofstream(sys + "start-uk.pdf") << "%PDF";
    build();
    // The results of the first half are dropped, so the comparisons below see the second company
    // alone.
    ui.shell_opened.clear();
    ui.clear_messages();
    for (const char* bar : {"12", "13"}) EXPECT_TRUE(choose({"_pad_help", bar}));
    EXPECT_EQ(ui.shell_opened, Captions{sys + "start-uk.pdf"});
    EXPECT_EQ(ui.message_texts(), Captions{"File " + sys + "setup-uk.pdf not found?  "});
}

// This caption is fixed when the menu is built. After the toolbar opens or closes, the menu has to
// be built again before the bar says the right thing.
TEST_F(MenuTest, ToolbarBarFollowsTheToolbarAtBuildTime) {
    app->open("app_toolbar");
    build();
    EXPECT_EQ(popup({"_pad_help"}).find("52")->caption, "Close User Toolbar");
    app->release_form("app_toolbar");
    // The toolbar is closed by now but the old caption remains, since nothing has rebuilt the
    // menu.
    EXPECT_EQ(popup({"_pad_help"}).find("52")->caption, "Close User Toolbar");
    build();
    EXPECT_EQ(popup({"_pad_help"}).find("52")->caption, "User Toolbar");
}

// The Documents pad is filled from a table of captions and file names. A row with a file becomes a
// bar, a row without one a heading, and each takes its row number as its name, so "3" is the third
// row although the second is a heading.
TEST_F(MenuTest, DocumentsListGivesBarsAndHeadings) {
    app->program.documents = 3;
    // The table is sized before it is filled: three rows of caption and file name.
    app->program.documents_data.dimension(3, 2);
    const std::string terms = root + "/terms.pdf";
    // Only this file is created. The price list stays in the table without a file, for the case of
    // a document that has gone.
    std::ofstream(terms) << "%PDF";
    const std::string rows[3][2] = {{"Price list", root + "/prices.pdf"}, {"Forms", ""}, {"Terms & conditions", terms}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) app->program.documents_data(i + 1, j + 1) = Value(rows[i][j]);
    build();
    // The ampersand in "Terms & conditions" belongs to the text and must come through unchanged.
    EXPECT_EQ(captions({"_pad_docs"}), (Captions{"Price list", "[Forms]", "Terms & conditions"}));
    EXPECT_TRUE(choose({"_pad_docs", "3"}));
    EXPECT_TRUE(choose({"_pad_docs", "1"}));  // gone from its folder: said, not opened
    EXPECT_EQ(ui.shell_opened, Captions{terms});
    EXPECT_EQ(ui.message_texts(), Captions{"File " + root + "/prices.pdf not found?  "});
    // Row 2 has no file, so it is a heading and choosing it throws instead of reporting a file.
    EXPECT_THROW(choose({"_pad_docs", "2"}), forms::UserActionError);
}

// ---- Headings.

TEST_F(MenuTest, HeadingsAreCentredBoldGreyAndCannotBeChosen) {
    // The heading text and the caption it must become, centring blanks included.
    struct Case {
        std::string text, caption;
    };
    // The blanks on each side are half of what is missing to 20 characters, rounded down. "Lists"
    // has 5, so it gets 7 on each side and ends up 19 long; "New Transactions" has 16 and gets 2
    // and 2; an empty text gives 20 blanks. A text of more than 20 characters stays as it is.
    for (const Case& c : {Case{"", std::string(20, ' ')}, Case{"Lists", "       Lists       "},
                          Case{"New Transactions", "  New Transactions  "},
                          Case{"Print/PDF Document Layouts", "Print/PDF Document Layouts"}})
        EXPECT_EQ(heading_caption(c.text), c.caption);
    build();
    const forms::Bar* h = popup({"_pad_sl"}).find("30");
    ASSERT_NE(h, nullptr);
    // The three properties are checked together: always_disabled keeps the heading out of reach
    // whatever the rights are, the other two set it apart on the screen.
    EXPECT_TRUE(h->heading && h->bold && h->always_disabled);
    EXPECT_EQ(h->fore_colour, forms::rgb(100, 100, 100));
    EXPECT_THROW(choose({"_pad_sl", "30"}), forms::UserActionError);
}

// Conditions and captions are text in the menu tables, so a slip in them cannot be found by the
// compiler. It has to throw at evaluation and not pass quietly as true or false.
TEST_F(MenuTest, MalformedConditionsAreRejected) {
    // In turn: an empty text, a position without a comparison, a position below 1, an operator the
    // wrong way round, an unknown word, an "or" with nothing after it, and a "not" with nothing to
    // apply to.
    for (const char* bad : {"", "p3", "p0=1", "p3=>1", "supper", "p3>1|", "!"})
        EXPECT_THROW(menu_condition(*app, bad), std::invalid_argument) << bad;
    // Position 3 is '0', which is below 1, and the user is a supervisor, so the "and" part holds
    // and basic is not needed.
    EXPECT_TRUE(menu_condition(*app, "p3<1&super|basic"));
    // Position 20 is 'Y' in the full rights string, so the second part holds, whatever the basic
    // flag says.
    EXPECT_TRUE(menu_condition(*app, "basic|p20<>N"));
    // Names in braces are filled in from known values; an unknown one is refused rather than left
    // standing in the caption.
    EXPECT_THROW(menu_text(*app, "{nothing}"), std::invalid_argument);
}

// ---- The background window.

class MenuBackgroundTest : public MenuTest {
protected:
    // The base part comes first, as it sets up the menu and the company. The background windows
    // are registered on top of it, so that opening one gives the real form and not the placeholder
    // seen in the other tests.
    void SetUp() override {
        MenuTest::SetUp();
        register_background_windows(registry);
    }
};

// The web bars and the Backgrounds popup work on a window that is already open. The steps build on
// one another: the pages visited first form the history that back and forward then move through.
TEST_F(MenuBackgroundTest, BackgroundsAndWebBarsDriveTheBackgroundWindow) {
    build();
    EXPECT_TRUE(choose({"_pad_web", "3"}));  // no background window: nothing happens
    // The cast is not checked at run time. It relies on the registration made in SetUp(), without
    // which this name would not give an app_background.
    auto* bg = static_cast<app_background*>(app->open("app_background2"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->shown_page(), 1);

    EXPECT_TRUE(choose({"_pad_help", "60", "4"}));
    // The page frame and the window's own record of the page are both checked, because they have
    // to move together.
    EXPECT_EQ(bg->get<forms::PageFrame>("pageframe1").active_page(), 4);
    EXPECT_EQ(bg->shown_page(), 4);

    // Visits Google and then Facebook. With these two in the history, back leads to the first and
    // forward to the second again.
    EXPECT_TRUE(choose({"_pad_web", "3"}));
    EXPECT_TRUE(choose({"_pad_web", "4"}));
    EXPECT_EQ(bg->address(), "www.facebook.com");
    EXPECT_TRUE(choose({"_pad_web", "1"}));
    EXPECT_EQ(bg->address(), "www.google.com");
    EXPECT_TRUE(choose({"_pad_web", "2"}));
    EXPECT_EQ(bg->address(), "www.facebook.com");

    // Printing sends the page's text to the printer chosen in the print dialog.
    std::vector<std::string> printed;
    // Takes the place of the real printer and writes down the printer, the title and each line. It
    // holds a reference to printed, a variable of this test, so it must not be called after the
    // test has ended.
    report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string& printer) {
        const output::TextDocument d = output::whole_document(pages);
        printed.push_back(printer + ": " + d.title);
        for (const auto& page : d.pages)
            for (const std::string& line : page.lines) printed.push_back(line);
        return true;
    };
    // Prepared before the bar is chosen, because the print dialog asks for its printer during the
    // call.
    ui.answer_printer("Office printer");
    EXPECT_TRUE(choose({"_pad_web", "9"}));
    // One entry for the printer and title and one for the page's only line, which shows the
    // current address.
    EXPECT_EQ(printed, (Captions{"Office printer: Internet", "Internet: www.facebook.com"}));
    ui.answer_printer("");  // the print dialog cancelled: nothing is printed
    EXPECT_TRUE(choose({"_pad_web", "9"}));
    // Still the two entries of the first print, so the cancelled dialog never reached the print
    // function.
    EXPECT_EQ(printed.size(), 2u);
    // An unknown window is not an error: the call returns true, just as a web bar does when no
    // background window is open.
    EXPECT_TRUE(select_background(*app, "no_such_window", 2));
}

}  // namespace
}  // namespace acc::frame::testing
