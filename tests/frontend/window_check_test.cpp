// The layout check of every registered window, as the Qt renderer draws it on a
// 1366x768 screen in a signed-in supervisor's session with a company open.
//
// Each window of the program's registry is opened (with the parameters below where it
// needs some, on the check company's records where it shows one; a window that does not
// show or speaks as it opens fails by name) and checked as a user would look at it: the window fits the screen (a
// sub-window fits the main window's window area) and lies wholly on it, opened with the
// pointer in the area's bottom right corner, no control lies outside its parent
// or over a sibling, every caption of a label, button, check box, frame, tab and the
// title fits its control in the font and the room the style draws it in, on every page of
// its page frames, every control is in sight without scrolling, every page tab shows its
// whole caption inside its tab bar, no text is drawn smaller than at the smallest form
// size, a value box is no wider than its field needs and a margin, and a value the
// window fills in never stands in the caption column; made as large as the room allows,
// it is checked again, and opened again in the smaller room a desktop leaves on a
// laptop's screen, its texts still show whole. Every window is checked at each of the five form sizes. The windows come from the registry itself, so a window
// added later is checked without new test code.
//
// The same program writes screenshots of a few windows into the build folder
// (screenshots/*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "company/windows/company_details.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "access/rights.h"
#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "data/tables.h"
#include "support/company_for_test.h"
#include "frame/layout/layout_output.h"
#include "frame/procs/settings.h"
#include "frame/startup/company_open.h"
#include "frame/window/frame_windows.h"
#include "maintenance/windows/maintenance_windows.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_windows.h"
#include "purchase/windows/pl_windows.h"
#include "counter/windows/gw_part_sales_counter.h"
#include "stock/windows/sc_stock_details.h"
#include "stock/windows/sc_windows.h"
#include "tax/windows/tax_windows.h"
#include "office/windows/find_transaction.h"
#include "assets/windows/asset_windows.h"
#include "frame/menu/main_menu.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_engine.h"
#include "frame/session.h"
#include "frame/startup/main_window_state.h"
#include "frame/startup/startup.h"
#include "frame/window/scaling.h"
#include "frontend_app.h"
#include "program_windows.h"
#include "platform/db/session.h"
#include "platform/forms/registry.h"
#include "platform/forms/scripted_ui.h"
#include "platform/qt/form_layout.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_output.h"
#include "platform/qt/renderer.h"
#include "platform/sys/text.h"
#include "support/invoice_layout.h"
#include "support/ledger_check.h"
#include "support/sales_check.h"
#include "support/stock_check.h"
#include "support/temp_folder.h"
#include "sales/windows/month_lists.h"
#include "sales/windows/setup_sl_settings.h"
#include "sales/windows/sl_analysis_window.h"
#include "ui/layout_designer/layout_document.h"
#include "ui/register.h"
#include "sales/windows/graph_windows.h"
#include "sales/windows/sl_windows.h"
#include "office/office_proc.h"
#include "sales/sl_account.h"
#include "sales/sl_alloc.h"
#include "sales/sl_contacts.h"
#include "sales/sl_doc_save.h"
#include "sales/sl_document.h"
#include "sales/sl_payment.h"
#include "stock/sc_adjust.h"
#include "stock/sc_codes.h"
#include "stock/sc_item.h"

namespace acc::frontend {
namespace {

namespace fs = std::filesystem;
using forms::Control;
using forms::ControlKind;
using forms::Form;

std::vector<std::string> program_window_names() {
    forms::Registry r;
    register_program_windows(r);
    return r.names();
}

// Windows that need something no session can give them here.
const std::map<std::string, std::string>& skipped() {
    static const std::map<std::string, std::string> s = {
        {"app_close_down", "closes the application down as it opens, so it is never shown"},
        {"sc_print_delivery", "outputs the stock delivery note as it opens (the stock return window calls it by name) "
                              "and shows no window of its own"},
        {"sc_sales_commission", "runs the sales commission report as it opens (the stock and sales report windows "
                                "call it by name) and shows no window of its own"},
        {"sl_deleted_transactions", "runs its report as it opens (called by name) and shows no window of its own"},
        {"sl_edited_transactions", "runs its report as it opens (called by name) and shows no window of its own"},
        {"pl_deleted_transactions", "runs its report as it opens (called by name) and shows no window of its own"},
        {"pl_edited_transactions", "runs its report as it opens (called by name) and shows no window of its own"},

        {"sl_account_search", "a lead: the customer picker, then the account window, each checked by its own name"},
        {"pl_account_search", "a lead: the supplier picker, then the account window, each checked by its own name"},
        {"sl_locate_transaction", "a lead: the customer and transaction pickers, then the transaction's window, "
                                  "each checked by its own name"},
        {"pl_locate_transaction", "a lead: the supplier and transaction pickers, then the transaction's window, "
                                  "each checked by its own name"},
    };
    return s;
}


// Windows known to break a rule at some form sizes, and what is wrong with them. The
// check still runs on them: one that passes fails the check until it is taken off here.
struct KnownFault {
    std::set<int> form_sizes;
    const char* what;
};
const std::map<std::string, KnownFault>& known_faults() {
    static const std::map<std::string, KnownFault> k = {
        {"sc_stock_analysis",
         {{5},
          "the small graph's quarter and year captions (ui/graphs, graphsmall) are placed for the normal font and "
          "overlap at the largest form size"}},
    };
    return k;
}

// Whether known_faults() lists a window at a form size (the screenshot tests' checks skip it).
bool known_fault_at(const std::string& name, int form_size) {
    auto it = known_faults().find(name);
    return it != known_faults().end() && it->second.form_sizes.count(form_size) > 0;
}

// The UI services of the check: questions get their default answer, and a modal window
// is checked while it is open, then closed.
class CheckUi : public forms::ScriptedUi {
public:
    std::function<void(forms::Runtime&, Form&)> on_open_modal;
    forms::Answer message_box(const forms::Message& m) override {
        using forms::Answer;
        using forms::Buttons;
        static const std::map<Buttons, std::vector<Answer>> order = {
            {Buttons::Ok, {Answer::Ok}},
            {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}},
            {Buttons::YesNo, {Answer::Yes, Answer::No}},
            {Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}},
            {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}},
            {Buttons::AbortRetryIgnore, {Answer::Abort, Answer::Retry, Answer::Ignore}},
        };
        // Questions are declined, so that nothing is deleted or overwritten.
        const auto& answers = order.at(m.buttons);
        Answer a = answers.size() > 1 ? answers[1] : answers[0];
        if (m.buttons == Buttons::AbortRetryIgnore) a = Answer::Ignore;
        messages_seen.push_back(m.title + ": " + m.text);
        return a;
    }
    void run_modal(forms::Runtime& rt, Form& form) override {
        if (on_open_modal) on_open_modal(rt, form);
        if (rt.is_open(&form)) rt.release(form);
    }
    std::vector<std::string> messages_seen;
};

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- The check company's records, made through the engines as a user's work makes them.
//
// A customer on 30-day terms with a delivery address and a contact at each; a stock item
// with an adjustment reason and twenty units brought in by an opening adjustment; an
// invoice of two of them and an hour of labour, posted; a payment received and part of it
// allocated to the invoice, so both stay open; a diary entry on the customer and a
// dispute on the invoice. Made once per process, before anything else is written, and
// checked by the ledger, sales and stock checkers as soon as it is made.
struct CheckRecords {
    std::string customer, delivery, contact, delivery_contact;  // internal codes
    std::string item;                                             // the stock item's internal code
    std::string movement;                                         // its opening balance (mo_mref)
    std::string invoice, payment;                                 // th_tcode
    std::string diary, dispute;                                   // their codes
    std::vector<std::string> problems;                            // what went wrong making them
};

CheckRecords make_check_records(frame::Session& s) {
    CheckRecords out;
    db::DataSession ds(s.environment());
    for (const char* t : {"ac_st", "ac_cd"}) ds.open(t);  // open in the work areas of a window, as its engine calls expect
    const frame::Book book = frame::Ctx{s, ds, "window_check"};
    auto failed = [&](const std::string& step, const std::string& why) { out.problems.push_back(step + ": " + why); };
    const Date today = Date::from_ymd(2025, 3, 14);

    sales::Customer cu = sales::sl_new_customer(book);
    cu.accno = "NORTH01";
    cu.name = "Northern Fabrications Limited";
    cu.addr = {"1 Mill Lane", "Holbeck", "Leeds", "West Yorkshire", ""};
    cu.pcode = "LS11 5AB";
    cu.tel1 = "0113 496 0000";
    cu.email = "accounts@northern-fab.example";
    cu.termst = 2;
    cu.terms = 30;
    cu.credit = Decimal(5000);
    if (auto r = sales::sl_save_customer(book, cu)) out.customer = *r;
    else return failed("customer", r.reason()), out;

    sales::DeliveryAddress da;
    da.dcode = sales::sl_new_delivery_code(book);
    da.acode = out.customer;
    da.name = "Northern Fabrications (Goods In)";
    da.addr[0] = "Unit 4, Canal Wharf";
    da.addr[1] = "Leeds";
    da.pcode = "LS11 9XY";
    da.country = s.company().app_iso3166_3;
    da.tel1 = "0113 496 0100";
    if (auto r = sales::sl_save_delivery(book, da, true)) out.delivery = da.dcode;
    else return failed("delivery address", r.reason()), out;

    for (const bool at_delivery : {false, true}) {
        sales::Contact ct;
        ct.acode = out.customer;
        ct.dcode = at_delivery ? out.delivery : std::string();
        ct.name = at_delivery ? "Dev Patel" : "Anna Whitfield";
        ct.pos = at_delivery ? "Goods-in supervisor" : "Purchasing manager";
        ct.sal = at_delivery ? "Dev" : "Anna";
        ct.tel = "0113 496 0001";
        ct.email = at_delivery ? "goods-in@northern-fab.example" : "anna@northern-fab.example";
        if (auto r = sales::sl_save_contact(book, ct)) (at_delivery ? out.delivery_contact : out.contact) = *r;
        else return failed("contact", r.reason()), out;
    }

    // The company's first adjustment reason (a new company has some, without an account),
    // else one made here; it posts to the stock settings' adjustments account.
    std::string reason = "CHECK";
    const auto reasons = stock::sc_adjust_reasons(book, 1);
    if (!reasons.empty()) reason = reasons.front().code;
    if (reasons.empty() || reasons.front().account.empty()) {
        const std::string ncode = text::left(frame::read_setting(book, data::ac_st::sc_adjustment_account), 8);
        const std::string account = text::trim(nominal::get_nl_accno(book, ncode));
        const std::string desc = reasons.empty() ? std::string("Stock check") : reasons.front().desc;
        if (auto r = stock::save_adjust_reason(book, {reason, desc, account}, reasons.empty()); !r)
            return failed("adjustment reason", r.reason()), out;
    }
    const stock::StockItemDefaults defaults = stock::sc_item_defaults(book);
    stock::StockItemForm item;
    item.sku = "CHECK-ITEM";
    item.desc = "Window check item";
    item.qty_unt = "EACH";
    item.retail = Decimal(25);
    item.cost = Decimal(10);
    item.sacode = defaults.sales_analysis;
    item.pacode = defaults.purch_analysis;
    item.sdcode = defaults.sales_discount;
    item.pdcode = defaults.purch_discount;
    item.taxcode = std::to_string(defaults.tax_goods > 0 ? defaults.tax_goods : 1);
    if (auto r = stock::sc_save_item(book, item, std::nullopt, &defaults)) out.item = r->scode;
    else return failed("stock item", r.reason()), out;
    stock::Adjustment in;
    in.cscode = out.item;
    in.opening = true;
    in.quantity = Decimal(20);
    in.assumed_cost = Decimal(10);
    in.reason = reason;
    in.date = Date::from_ymd(2025, 3, 1);
    if (auto r = stock::sc_stock_adjust(book, in); !r) return failed("opening stock", r.reason()), out;
    else out.movement = r->mref;

    // The invoice: two of the item and an hour of labour, at the first tax code's rate.
    const sales::DocumentSettings settings = sales::read_document_settings(book);
    const std::optional<sales::DocumentCustomer> dc = sales::read_customer(book, out.customer);
    if (!dc) return failed("invoice", "the customer cannot be read"), out;
    sales::Document doc;
    sales::clear(doc, today);
    doc.tran_type = "I";
    doc.tran_status = "N";
    doc.tcode = sales::new_transaction_code(book);
    doc.tdate = today;
    doc.curr = s.company().app_currency;
    for (size_t t = 0; t < doc.tax_rate.size(); ++t) {
        doc.tax_rate[t].rate = s.company().app_tax_tables.app_tax_rate[t].rate;
        doc.tax_rate[t].ncode = s.company().app_tax_tables.app_tax_rate[t].ncode;
    }
    sales::load_delivery_addresses(book, doc, *dc);
    const std::string sanal = item.sacode;
    struct Sold {
        const char* desc;
        int qty;
        int each;
        bool stock;
    };
    int k = 0;
    for (const Sold& x : {Sold{"Window check item", 2, 25, true}, Sold{"Fitting, one hour", 1, 40, false}}) {
        sales::DocLine& l = doc.line(++k);
        doc.invoice_top = k;
        l.qty = Decimal(x.qty);
        l.each = Decimal(x.each);
        l.amount = (l.qty * l.each).round(2);
        l.desc = x.desc;
        l.sanal = sanal;
        l.taxcode = "1 ";
        const Decimal rate = doc.tax_rate[1].rate[0];
        const Decimal t = (l.amount * rate / Decimal(100)).round(2);
        sales::TaxAnalysisRow& a = doc.tax_anal[1];
        a.cgoods += l.amount, a.goods += l.amount, a.ctax[0] += t, a.tax[0] += t;
        doc.value += l.amount;
        doc.tax += t;
        if (!x.stock) continue;
        l.scode = out.item;
        l.ident = doc.ident++;
        sales::CostLine& c = doc.costs_array[static_cast<size_t>(doc.costs_top++)];
        c.qty = l.qty, c.each = Decimal(10), c.value = Decimal(20), c.ident = l.ident, c.scode = out.item;
        c.sanal = sanal, c.desc = x.desc, c.cmeth = "I";
    }
    sales::SaveInput save_in;
    save_in.customer = dc;
    save_in.account_box = dc->accno;
    if (auto r = sales::tran_save(book, doc, settings, "P", "N", save_in)) out.invoice = r->tcode;
    else return failed("invoice", r.reason()), out;

    // A payment received by the company's first payment type, part of it allocated.
    std::string ptype;
    {
        db::Cursor& cd = ds.get("ac_cd");
        cd.set_order(1);
        cd.scan("P", [&](db::Cursor& r) {
            if (r.text("cd_type") == "P" && sales::sl_payment_type(book, r.text("cd_code")).found)
                ptype = r.text("cd_code");
            return ptype.empty();
        });
    }
    sales::MoneyEntry pay;
    pay.acode = out.customer;
    pay.date = today;
    pay.ptype = ptype;
    pay.curr = s.company().app_currency;
    pay.ref = "BACS001";
    pay.amount = Decimal(50);
    if (auto r = sales::sl_money_save(book, pay)) out.payment = r->tcode;
    else return failed("payment", r.reason()), out;
    if (auto r = sales::sl_allocate(book, out.payment, out.invoice, Decimal(30)); !r)
        return failed("allocation", r.reason()), out;

    office::DiaryValues dv;
    dv.type = 2;
    dv.date = Date::from_ymd(2025, 3, 12);
    dv.time = "10:30";
    dv.brief = "Visit about the fitting";
    dv.notes = "Agreed to fit the items on site next week.";
    if (auto r = office::diary_create(book, {"S", out.customer, "", ""}, dv)) out.diary = *r;
    else return failed("diary entry", r.reason()), out;
    if (auto r = office::dispute_create(book, {"S", "T", out.invoice})) {
        out.dispute = r->dcode;
        office::DisputeSave ds_in;
        ds_in.texts = true;
        ds_in.brief = "Fitting charged twice";
        ds_in.details = "The customer says the hour of fitting was on an earlier invoice.";
        if (auto saved = office::dispute_save(book, out.dispute, ds_in); !saved)
            return failed("dispute", saved.reason()), out;
    } else {
        return failed("dispute", r.reason()), out;
    }

    for (const std::string& p : acc::testing::ledger_problems(s.environment())) failed("ledger", p);
    for (const std::string& p : acc::testing::sales_problems(s.environment())) failed("sales", p);
    for (const std::string& p : acc::testing::stock_problems(s.environment())) failed("stock", p);
    return out;
}

// The session shared by every check: system folder, supervisor signed in, a company.
struct Program {
    fs::path root;
    CheckUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> session;
    std::unique_ptr<qt::MainWindow> main;
    std::unique_ptr<qt::FormRenderer> renderer;

    Program() {
        application();
        root = acc::testing::make_temp_dir("window-check");
        data::declare_all_tables();
        frame::declare_company_tables();
        register_program_windows(registry);
        session = std::make_unique<frame::Session>(ui, registry);
        frame::Session& s = *session;
        frame::set_base_folders(s, (root / "base").string());
        fs::create_directories(s.program.system_path);
        fs::create_directories(s.program.base_path + "/ledgers");
        s.apply_folders();
        for (const db::TableDef* t : db::Layouts::instance().all())
            if (t->folder == db::Folder::System)
                s.environment().database(db::Folder::System).create_table(*t, s.environment().date_format);
        {
            db::DataSession ds(s.environment());
            db::Cursor& st = ds.open("sys_st");
            for (int i = 0; i < 12; ++i) st.append({{"st_num", Decimal(0)}});
        }
        s.program.version = "v4.280";
        s.program.caption = "Velmorant Accounting Suite " + s.program.version;
        frame::testing::change_company(s, [](frame::CompanyContext& c) { c.app_iso3166_3 = "GBR"; });
        s.program.iso3166_2 = "GB";
        sign_in();
        s.errors.warnings_shown = false;
        s.program.region_known = [](const std::string& c) { return company::find_region(c) != nullptr; };
        s.program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 36000); };
        frame::plug_output_devices(s, qt::paged_devices());

        main = std::make_unique<qt::MainWindow>();
        main->resize(screen_w, screen_h);
        main->show();
        renderer = std::make_unique<qt::FormRenderer>(s, main->mdi_area(), main.get());
        renderer->on_error = [this](const std::exception& e) { errors.push_back(e.what()); };
        frame::install_main_menu(s);
        auto build_menu = s.program.menu_trad;
        s.program.menu_trad = [this, build_menu] {
            if (build_menu) build_menu();
            if (session->program.menubar) main->set_menu(*session->program.menubar, *session);
        };

        company::CompanyRecord r;
        r.code = "ACME";
        r.name = "Acme Trading Limited";
        r.iso3166 = "GBR";
        r.state = "ENG";
        r.registered_for_tax = true;
        company::CreateInput in;
        in.company = r;
        in.iso3166_2 = "GB";
        const std::string answer = company::LedgerSetup{2, 12, 2025, Date::from_ymd(2025, 1, 1), 0}.answer();
        in.ledger_setup = [answer](const std::string&) { return answer; };
        // As the company details window creates it: the shipped layouts chosen into the
        // settings and the records every new company starts with.
        in.layouts_and_records = company::default_layouts_and_records;
        company::install_system_layouts(s, (fs::path(ACC_SOURCE_ROOT) / "src/company/layouts").string());
        company_created = company::create_ledgers(s, in) == company::CreateResult::created;
        company_open = company_created && frame::app_open(s, "ACME");
        if (company_open) {
            // A kept report run, for the saved-report list and the report viewer.
            frame::ReportRun run;
            run.title = "Nominal Ledger Trial Balance";
            run.pages.push_back({{'H', "Trial balance as at 14/03/2025", {}},
                                 {'D', "1200      Bank current account               1,250.00", {}},
                                 {'T', "                                  Total      1,250.00", {}}});
            db::DataSession ds(s.environment());
            frame::ensure_report_store(s);
            saved_report = frame::report_store(frame::Ctx{s, ds, "window_check"}, run);
        }
        if (company_open) try {
                records = make_check_records(s);
            } catch (const std::exception& e) {
                records.problems.push_back(std::string("made with an error: ") + e.what());
            }
        settle();  // the main window takes in its menu bar
    }
    // The supervisor signed in (again: the login window signs the user out first).
    void sign_in() {
        session->user.who = "SUPER";
        session->user.name = "Supervisor";
        session->user.super = true;
    }
    // The session as every check starts from, whatever the last window left behind.
    void restore() {
        session->release_all();
        sign_in();
        if (company_created) frame::app_open(*session, "ACME");
        settle();
    }
    ~Program() {
        renderer.reset();
        if (session) session->release_all();
        session.reset();
        main.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::vector<std::string> errors;
    bool company_created = false;
    bool company_open = false;
    int64_t saved_report = 0;
    CheckRecords records;
};

// The program lives until the process ends (Qt objects are not torn down at exit); its
// folders go at exit, or every check process would leave its company behind.
Program& program() {
    static Program* p = [] {
        auto* made = new Program;
        static const fs::path root = made->root;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(root, ec);
        });
        return made;
    }();
    return *p;
}


// A journal posted in the check company (once), for the windows that show postings:
// its first leg's number, and the account of that leg.
std::string check_journal_leg(std::string* account = nullptr) {
    static std::string leg, first_account;
    if (account) *account = first_account;
    if (!leg.empty()) return leg;
    frame::Session& s = *program().session;
    db::DataSession ds(s.environment());
    db::Cursor& ac = ds.open("nl_ac");
    std::vector<std::string> accounts;
    ac.set_order(1);
    ac.scan("", [&](db::Cursor& r) {
        accounts.push_back(r.text("ac_ncode"));
        return accounts.size() < 2;
    });
    if (accounts.size() < 2) return leg;
    nominal::PostingGroup g(frame::Ctx{s, ds, "window_check"});
    leg = g.post(accounts[0], "JN", Date::from_ymd(2025, 3, 14), "Window check journal", "", "", Decimal(125), 0);
    g.post(accounts[1], "JN", Date::from_ymd(2025, 3, 14), "Window check journal", "", "", 0, Decimal(125));
    EXPECT_EQ(g.commit().reason(), "");
    acc::testing::expect_ledger_consistent(s.environment());
    first_account = accounts[0];
    if (account) *account = first_account;
    return leg;
}

// A user CHECK who logged in twice today and is still logged in.
void add_check_user_sessions() {
    db::DataSession ds(program().session->environment());
    db::Cursor& us = ds.open("sys_us");
    if (us.seek_exact("CHECK ")) return;
    us.append({{"us_who", Value("CHECK")}, {"us_name", Value("Check User")}, {"us_email", Value("check@example.com")}});
    db::Cursor& ul = ds.open("log_ul");
    const Date d = Date::from_ymd(2025, 3, 14);
    ul.append({{"ul_who", Value("CHECK")}, {"ul_netname", Value("PC1 # check")}, {"ul_idate", Value(d)},
               {"ul_itime", Value("08:01:02")}, {"ul_odate", Value(d)}, {"ul_otime", Value("17:30:00")},
               {"ul_company", Value("Logout")}});
    ul.append({{"ul_who", Value("CHECK")}, {"ul_netname", Value("PC1 # check")}, {"ul_idate", Value(d)},
               {"ul_itime", Value("18:00:00")}, {"ul_company", Value("ACME")}});
}

// A customer with a year of invoices, some paid, for the sales graphs: its internal code.
std::string check_customer() {
    const std::string acode = "   90001";
    db::DataSession ds(program().session->environment());
    db::Cursor& ac = ds.open("sl_ac");
    ac.set_order(2);
    if (ac.seek_exact(acode)) return acode;
    ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value("CHECK")}, {"ac_name", Value("Check Customers Limited")}});
    db::Cursor& th = ds.open("sl_th");
    for (int m = 1; m <= 12; ++m) {
        const Date d = Date::from_ymd(2024, m, 10);
        const bool paid = m < 10;
        th.append({{"th_tcode", Value(text::pad_left(std::to_string(91000 + m), 8))}, {"th_acode", Value(acode)},
                   {"th_hist", Value(paid ? "H" : "C")}, {"th_type", Value(Decimal(1))}, {"th_tdate", Value(d)},
                   {"th_ref", Value("INV" + std::to_string(m))}, {"th_desc", Value("Window check sale")},
                   {"th_value", Value(Decimal(1200 * m))}, {"th_tax", Value(Decimal(200 * m))},
                   {"th_cost", Value(Decimal(600 * m))}, {"th_ostdg", Value(Decimal(paid ? 0 : 1200 * m))},
                   {"th_pdate", Value(d.add_days(30))}, {"th_ldate", Value(paid ? d.add_days(20 + m) : Date())}});
    }
    return acode;
}

// A supplier with three purchases in June 2024, for the supplier's month list: its
// internal code.
std::string check_supplier() {
    const std::string acode = "   90002";
    db::DataSession ds(program().session->environment());
    db::Cursor& ac = ds.open("pl_ac");
    ac.set_order(2);
    if (ac.seek_exact(acode)) return acode;
    ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value("CHECK2")}, {"ac_name", Value("Check Supplies Wholesale")}});
    db::Cursor& th = ds.open("pl_th");
    for (int i = 1; i <= 3; ++i)
        th.append({{"th_tcode", Value(text::pad_left(std::to_string(90100 + i), 8))}, {"th_acode", Value(acode)},
                   {"th_type", Value(Decimal(i == 3 ? 3 : 1))}, {"th_hist", Value(i == 1 ? "H" : "C")},
                   {"th_tdate", Value(Date::from_ymd(2024, 6, 2 * i))}, {"th_ref", Value("INV-" + std::to_string(700 + i))},
                   {"th_po_ref", Value("PO-" + std::to_string(300 + i))},
                   {"th_desc", Value(i == 3 ? "Goods returned" : "Machine parts")},
                   {"th_value", Value(Decimal(i == 3 ? -120 : 1440 * i))}, {"th_tax", Value(Decimal(i == 3 ? -20 : 240 * i))}});
    return acode;
}

// A factor of the check supplier, its default, with one contact.
std::string check_factor() {
    const std::string fcode = "   90401";
    const std::string acode = check_supplier();
    db::DataSession ds(program().session->environment());
    db::Cursor& fa = ds.open("pl_fa");
    fa.set_order(2);
    if (fa.seek_exact(fcode)) return acode + fcode;
    fa.append({{"fa_fcode", Value(fcode)}, {"fa_acode", Value(acode)}, {"fa_name", Value("Check Factoring Services")},
               {"fa_addr1", Value("2 Quay Street")}, {"fa_pcode", Value("LS2 7AB")}, {"fa_country", Value("GBR")},
               {"fa_default", Value("Y")}});
    ds.open("pl_ct").append({{"ct_ccode", Value("   90402")}, {"ct_acode", Value(acode)}, {"ct_fcode", Value(fcode)},
                             {"ct_name", Value("Window Check Contact")}, {"ct_tel", Value("0113 496 0000")}});
    return acode + fcode;
}

// An order of the check supplier, not yet on order, with one line part invoiced.
std::string check_order() {
    const std::string pcode = "   90301";
    const std::string acode = check_supplier();
    db::DataSession ds(program().session->environment());
    db::Cursor& th = ds.open("po_th");
    th.set_order(2);
    if (th.seek_exact(pcode)) return pcode;
    th.append({{"th_pcode", Value(pcode)}, {"th_status", Value(Decimal(1))}, {"th_instat", Value(Decimal(2))},
               {"th_acode", Value(acode)}, {"th_type", Value(Decimal(1))}, {"th_odate", Value(Date::from_ymd(2024, 6, 3))},
               {"th_desc", Value("Window check order")}, {"th_value", Value(Decimal(120))}, {"th_curr", Value("GBP")}});
    ds.open("po_td").append({{"td_pcode", Value(pcode)}, {"td_line", Value("  1")}, {"td_lcode", Value("   1")},
                             {"td_desc", Value("Machine parts")}, {"td_qty_ord", Value(Decimal(12))},
                             {"td_qty_inv", Value(Decimal(4))}, {"td_curr", Value("GBP")}});
    return pcode;
}

// An order of the check supplier on order, one line of which is part received: its code.
std::string check_order_on_order() {
    const std::string pcode = "   90302";
    db::DataSession ds(program().session->environment());
    db::Cursor& th = ds.open("po_th");
    th.set_order(2);
    if (th.seek_exact(pcode)) return pcode;
    th.append({{"th_pcode", Value(pcode)}, {"th_status", Value(Decimal(3))}, {"th_instat", Value(Decimal(1))},
               {"th_acode", Value(check_supplier())}, {"th_type", Value(Decimal(1))},
               {"th_odate", Value(Date::from_ymd(2024, 6, 4))}, {"th_desc", Value("Check order on order")},
               {"th_curr", Value("GBP")}});
    ds.open("po_td").append({{"td_pcode", Value(pcode)}, {"td_line", Value("  1")}, {"td_lcode", Value("   1")},
                             {"td_desc", Value("Machine parts")}, {"td_qty_ord", Value(Decimal(12))},
                             {"td_qty_rec", Value(Decimal(5))}, {"td_curr", Value("GBP")}});
    return pcode;
}

// A payment of the check supplier allocated in part, without a remittance advice: its code.
std::string check_pl_payment() {
    const std::string acode = check_supplier(), tcode = "   90110";
    db::DataSession ds(program().session->environment());
    db::Cursor& th = ds.open("pl_th");
    th.set_order(2);
    if (!th.seek_exact(tcode))
        th.append({{"th_tcode", Value(tcode)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(4))},
                   {"th_hist", Value("C")}, {"th_tdate", Value(Date::from_ymd(2025, 3, 14))}, {"th_ref", Value("CHQ")},
                   {"th_ptype", Value("CHQ")}, {"th_desc", Value("Window check payment")},
                   {"th_value", Value(Decimal(-50))}, {"th_cvalue", Value(Decimal(-50))},
                   {"th_ostdg", Value(Decimal(-20))}, {"th_notes", Value("Paid by cheque")}});
    return tcode;
}

// The stock document of the check company's posted invoice (its mh_href).
std::string check_stock_document() {
    db::DataSession ds(program().session->environment());
    db::Cursor& mh = ds.open("sc_mh");
    mh.set_order(4);
    return mh.seek_exact(program().records.invoice) ? mh.text("mh_href") : std::string();
}

// A link of the check item to itself of a kind ("K" kit component, "A" associated item),
// for the windows that show one: its record number.
int64_t check_link(const char* type) {
    const std::string item = program().records.item;
    db::DataSession ds(program().session->environment());
    db::Cursor& xr = ds.open("sc_xr");
    xr.set_order(1);
    if (!xr.seek_exact(type + item + item))
        xr.append({{"xr_type", Value(type)}, {"xr_scode", Value(item)}, {"xr_xcode", Value(item)},
                   {"xr_qty_req", Value(Decimal(2))}});
    return xr.recno();
}
// The check item as a kit of itself: its internal code.
std::string check_kit() {
    check_link("K");
    return program().records.item;
}

// Plausible parameters of the windows that need some.
std::vector<Value> parameters_of(const std::string& name) {
    const CheckRecords& rec = program().records;
    // The tax summary of the current quarter; the adjustments of its end.
    if (name == "nl_report_sales_tax_summary")
        return {Value(Date::from_ymd(2025, 1, 1)), Value(Date::from_ymd(2025, 3, 31)), Value(Decimal(1))};
    if (name == "nl_report_sales_tax_adjustments") return {Value(Date::from_ymd(2025, 3, 31))};
    // The stock windows on the check company's item; the bar code entry on its codes.
    if (name == "sc_stock_adjust" || name == "sc_stock_adjust_auth") return {Value(rec.item)};
    if (name == "sc_stock_details_1" || name == "sc_stock_details_2" || name == "sc_stock_details_basic")
        return {Value(rec.item)};
    if (name == "sc_receive_stock_new_item") return {Value("NEW-ITEM")};
    if (name == "sc_movement_details" || name == "sc_movement_history") return {Value(rec.movement)};
    if (name == "sc_movement_header") return {Value(check_stock_document())};
    if (name == "sc_stock_barcode_edit") return {Value("CHECK-ITEM"), Value("Window check item"), Value("5012345678900")};
    if (name == "sc_stock_notes" || name == "sc_stock_details_stocktake_date" || name == "sc_stock_record_count" ||
        name == "find_stock_alternative" || name == "sc_list_stock_sales_by_month" ||
        name == "sc_list_stock_sales_by_year" || name == "sc_stock_cost_method_analysis" ||
        name == "sc_stock_details_movement_history")
        return {Value(rec.item)};
    if (name == "sc_stock_details_sales") return {Value(rec.item), Value("2025")};
    if (name == "sc_stock_merge" || name == "sc_supplier_part_details" || name == "sc_stock_superceed" ||
        name == "sc_stock_alternative_add" || name == "sc_stock_kit_add_item")
        return {Value(rec.item)};
    if (name == "sc_stock_supercession_add") return {Value(std::string()), Value(rec.item)};
    // The parts counter's small windows on the check company's item.
    if (name == "gw_part_find_alternative_item" || name == "sc_list_item_suppliers_1" ||
        name == "sc_list_item_suppliers_2" || name == "sc_list_stock_sales_history" || name == "sc_list_item_purchases")
        return {Value(rec.item)};
    if (name == "gw_part_register_lost_sale") return {Value("CHECK-ITEM"), Value("Window check item")};
    if (name == "gw_part_add_to_quote")
        return {Value("CHECK"), Value("Window check customer"), Value("CHECK-ITEM"), Value("Window check item"),
                Value(Decimal(12))};
    if (name == "gw_part_sell")
        return {Value("CHECK-ITEM"), Value("Window check item"), Value(Decimal(1)), Value(Decimal(12)), Value(Decimal(1)),
                Value(Decimal(0)), Value(Decimal(0)), Value(Decimal(12)), Value(Decimal(8)), Value(true), Value("N"),
                Value(Decimal(0)), Value(Decimal(1)), Value(Decimal(5)), Value(Decimal(2)), Value("Y"), Value(Decimal(0))};
    if (name == "sc_stock_customer_price" || name == "sc_report_stock_details") return {Value(rec.item)};
    if (name == "sc_stock_kit_list" || name == "sc_stock_age" || name == "sc_stock_analysis") return {Value(check_kit())};
    if (name == "sc_stock_kit_edit_item") return {Value(check_kit()), Value(check_kit())};
    if (name == "sc_stock_customer_sales") return {Value(rec.item), Value(rec.customer)};
    if (name == "sc_stock_associated_item") return {Value(rec.item)};
    if (name == "sc_quote_details" || name == "sc_reserve_details") return {Value("CHECK"), Value(rec.item)};
    // The image windows on the check company's posted invoice.
    if (name == "app_images" || name == "app_images_aquire")
        return {Value("S"), Value(rec.invoice), Value("Invoice"), Value("Window check invoice")};
    if (name == "sl_graph_account_sales" || name == "sl_graph_account_payments") return {Value(check_customer())};
    // The check company's customer in the account window, on its outstanding items.
    if (name.rfind("sl_account_details", 0) == 0) return {Value(rec.customer), Value("P2")};
    // The check company's customer in the details report and its allocation report.
    if (name == "sl_report_account_details") return {Value(rec.customer)};
    if (name == "sl_report_account_tran_alloc")
        return {Value(rec.customer), Value(Date::from_ymd(2000, 1, 1)), Value(Date::from_ymd(2030, 12, 31))};
    // Its contact and delivery address; a new address of it, its addresses, its lines sold.
    if (name == "sl_contact_details") return {Value(""), Value(rec.contact)};
    if (name == "sl_delivery_details") return {Value(""), Value(rec.delivery)};
    if (name == "sl_delivery_new" || name == "find_customer_delivery" || name == "sl_tran_invoice_saved_lines")
        return {Value(rec.customer)};
    // The sales document window on its posted invoice, the basic one on the same.
    if (name == "sl_tran_invoice_1" || name == "sl_tran_invoice_2" || name == "sl_tran_invoice_basic_1" ||
        name == "sl_tran_invoice_basic_2")
        return {Value(""), Value(rec.invoice)};
    // The document window's small windows: a discount, an address, the price options.
    if (name == "sl_tran_invoice_disc")
        return {Value(Decimal(10)), Value(Decimal::parse("13.33")), Value(Decimal::parse("133.33"))};
    if (name == "sl_tran_invoice_address" || name == "pl_tran_invoice_address")
        return {Value("Northern Fabrications Limited\r\n1 Mill Lane\r\nLeeds\r\n\r\n\r\nLS1 4AB"), Value(false)};
    if (name == "sl_tran_invoice_option_each") return {Value(false), Value(true)};
    if (name == "sl_tran_invoice_schedule")
        return {Value(Decimal(2)), Value(Decimal(1)), Value(Date::from_ymd(2025, 1, 31)), Value(Date::from_ymd(2025, 12, 31)),
                Value(Date::from_ymd(2025, 2, 28)), Value(Decimal(12)), Value(Decimal(2))};
    // The month lists: a month of the graphs' customer, the supplier's month.
    if (name == "sl_graph_account_sales_list" || name == "sl_graph_account_payments_list")
        return {Value(check_customer()), Value(Date::from_ymd(2024, 6, 1))};
    if (name == "sl_graph_all_sales_list" || name == "sl_graph_all_payments_list") {
        check_customer();
        return {Value(Date::from_ymd(2024, 6, 1))};
    }
    // The check supplier in its account window, on its current transactions; its CIS details.
    if (name.rfind("pl_account_details", 0) == 0) {
        if (name == "pl_account_details_cis") return {Value(check_supplier())};
        return {Value(check_supplier()), Value("P2")};
    }
    if (name == "pl_graph_account_purchases_list")
        return {Value(check_supplier()), Value(Date::from_ymd(2024, 6, 1)), Value(Decimal(1))};
    if (name == "pl_graph_account_purchases") return {Value(check_supplier())};
    if (name == "pl_factor_details") return {Value(""), Value(check_factor())};
    // The check supplier in the details report and its allocation report (the supplier
    // window's "Tran.Alloc." passes the code alone).
    if (name == "pl_report_account_details" || name == "pl_report_account_tran_alloc") return {Value(check_supplier())};
    if (name == "pl_contact_details") {  // the check factor's contact
        check_factor();
        return {Value(""), Value("   90402")};
    }
    if (name == "po_order_invoice") return {Value(check_order())};
    if (name == "find_purchase_order") return {Value(check_supplier())};
    if (name == "find_order") return {Value("P"), Value(check_supplier())};
    if (name == "po_order_rcvd_history") return {Value(check_order() + "   1")};
    if (name == "po_order_details_1" || name == "po_order_details_2") return {Value(check_order())};
    if (name == "po_order_receive_1" || name == "po_order_receive_2") return {Value(check_order_on_order())};
    // The allocation windows on the payment, open in part; the amount window the invoice's figures.
    if (name == "sl_tran_allocate_list_to" || name == "sl_tran_allocate_1" || name == "sl_tran_allocate_2" ||
        name == "sl_tran_allocate_modal")
        return {Value(rec.payment)};
    if (name == "sl_tran_allocate_amnt")
        return {Value(Date::from_ymd(2025, 3, 14)), Value("Invoice"), Value("INV     Window check item"),
                Value(Decimal(108)), Value(Decimal(78)), Value(Decimal(0)), Value(Decimal(20))};
    // The money windows: the payment shown; a new bounced payment and refund of the customer;
    // the quick payment of the invoice.
    if (name == "sl_tran_payment") return {Value(""), Value(rec.payment)};
    if (name == "sl_tran_bounced" || name == "sl_tran_refund") return {Value("N"), Value(rec.customer)};
    if (name == "sl_tran_adjustment" || name == "sl_tran_write_off") return {Value("N"), Value(rec.customer)};
    if (name == "sl_tran_early_settlement_nt" || name == "sl_tran_early_settlement_wt")
        return {Value("N"), Value(rec.customer)};
    if (name == "sl_tran_contra") return {Value("N"), Value(rec.customer)};
    if (name == "sl_customer_payment") return {Value(rec.invoice)};
    if (name == "sl_tran_delete") return {Value(rec.invoice)};  // (the user is asked, and declines)
    if (name == "pl_tran_allocate_amnt")
        return {Value(Date::from_ymd(2025, 3, 14)), Value("Invoice"), Value("INV-702"), Value(Decimal(2880)),
                Value(Decimal(2880)), Value(Decimal(0)), Value(Decimal(500))};
    if (name == "pl_tran_payment") return {Value(""), Value(check_pl_payment())};
    if (name == "pl_tran_bounced" || name == "pl_tran_refund" || name == "pl_tran_early_settlement_nt" ||
        name == "pl_tran_early_settlement_wt")
        return {Value("N"), Value(check_supplier())};
    if (name == "pl_tran_allocate_list_to" || name == "pl_tran_allocate_1" || name == "pl_tran_allocate_2")
        return {Value(check_pl_payment())};
    // The check supplier's open items, a new advice for it, an invoice's amount to pay,
    // a payment's details and the invoice put on the payment list.
    if (name == "pl_credit_control_list_trans") return {Value(check_supplier())};
    if (name == "pl_remittance_advice_1" || name == "pl_remittance_advice_2") return {Value("N"), Value(check_supplier())};
    if (name == "pl_remittance_advice_alloc") {  // a payment of the check supplier allocated to its invoice
        const std::string acode = check_supplier();
        db::DataSession ds(program().session->environment());
        db::Cursor& th = ds.open("pl_th");
        th.set_order(2);
        if (!th.seek_exact("   90111")) {
            th.append({{"th_tcode", Value("   90111")}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(4))},
                       {"th_hist", Value("H")}, {"th_tdate", Value(Date::from_ymd(2025, 3, 14))}, {"th_ref", Value("CHQ")},
                       {"th_ptype", Value("CHQ")}, {"th_desc", Value("Window check advice")},
                       {"th_value", Value(Decimal(-30))}, {"th_cvalue", Value(Decimal(-30))}});
            ds.open("pl_ta").append({{"ta_tcode", Value("   90111")}, {"ta_atran", Value("   90102")},
                                     {"ta_date", Value(Date::from_ymd(2025, 3, 14))}, {"ta_value", Value(Decimal(-30))}});
        }
        return {Value("   90111")};
    }
    if (name == "pl_remittance_advice_value") {
        check_supplier();
        db::DataSession ds(program().session->environment());
        db::Cursor& th = ds.open("pl_th");
        th.set_order(2);
        return {Value(Decimal(th.seek_exact("   90102") ? th.recno() : 0)), Value(Decimal(1440))};
    }
    if (name == "pl_remittance_advice_pay") return {Value("GBP"), Value(Decimal(1440)), Value("CHQ")};
    if (name == "pl_invoice_register_details") {
        check_supplier();
        return {Value("   90102")};
    }
    if (name == "pl_list_payments_add") {
        check_supplier();
        return {Value("I"), Value("   90102")};
    }
    if (name == "pl_tran_adjustment" || name == "pl_tran_write_off") return {Value("N"), Value(check_supplier())};
    if (name == "pl_tran_invoice_order_lines") return {Value(check_supplier()), Value("")};
    if (name.rfind("pl_tran_invoice", 0) == 0) return {Value("NI"), Value(check_supplier())};
    if (name == "pl_tran_contra") return {Value("N"), Value(check_supplier()), Value(rec.customer)};
    if (name == "pl_tran_delete") {  // a payment of the check supplier dated as the check invoice
        const std::string acode = check_supplier();
        db::DataSession ds(program().session->environment());
        db::Cursor& sl = ds.open("sl_th");
        sl.set_order(2);
        const Date when = sl.seek_exact(rec.invoice) ? sl.date("th_tdate") : Date::from_ymd(2025, 3, 14);
        db::Cursor& th = ds.open("pl_th");
        th.set_order(2);
        if (!th.seek_exact("   90109"))
            th.append({{"th_tcode", Value("   90109")}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(4))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(when)}, {"th_ref", Value("CHQ")},
                       {"th_desc", Value("Window check payment")}, {"th_value", Value(Decimal(-50))},
                       {"th_ostdg", Value(Decimal(-50))}});
        return {Value("   90109"), Value("N")};
    }
    // A new batch of invoices in the batch windows of invoices and credit notes.
    if (name.rfind("sl_tran_batch_invoice_", 0) == 0 || name.rfind("pl_tran_batch_invoice_", 0) == 0)
        return {Value("I")};
    if (name == "nl_tran_details" || name == "setup_nl_single_entry") return {Value(check_journal_leg())};
    if (name == "nl_tran_postings") {  // a sales transaction holding the check journal's group
        const std::string leg = check_journal_leg();
        db::DataSession ds(program().session->environment());
        db::Cursor& th = ds.open("nl_th");
        th.set_order(2);
        const std::string group = th.seek_exact(leg) ? th.text("th_post") : std::string();
        db::Cursor& sl = ds.open("sl_th");
        sl.set_order(2);
        if (!sl.seek_exact("  900001"))
            sl.append({{"th_tcode", Value("  900001")}, {"th_type", Value(Decimal(1))},
                       {"th_tdate", Value(Date::from_ymd(2025, 3, 14))}, {"th_ref", Value("INV9001")},
                       {"th_desc", Value("Window check sale")}, {"th_nlpost", Value(group)}});
        return {Value("S  900001")};
    }
    if (name == "nl_journal_list") return {Value("Delivery van"), Value("ASR"), Value("     A01")};
    if (name == "nl_account_details_1" || name == "nl_account_details_2") {
        std::string account;
        check_journal_leg(&account);
        return {Value(account)};
    }
    if (name == "app_report_view") return {Value(program().saved_report)};
    if (name == "app_report_preview") {  // the fixture invoice in the company's layouts folder
        const std::string layout = program().session->company().app_layout_path + "/SLI00001";
        fs::create_directories(program().session->company().app_layout_path);
        frame::layout::save_layout(test::invoice_layout(), frame::layout::layout_file(layout));
        return {Value(layout), Value("Preview Sales Ledger Invoice or Credit Note")};
    }
    if (name == "nl_cash_statement_1" || name == "nl_cash_statement_2") {  // the company's first cash account
        db::DataSession ds(program().session->environment());
        db::Cursor& ac = ds.open("nl_ac");
        ac.set_order(3);
        return {Value(ac.seek("Y") ? ac.text("ac_ncode") : std::string())};
    }
    if (name == "setup_user_profile") {  // a user's profile in the open company
        db::DataSession ds(program().session->environment());
        db::Cursor& up = ds.open("sys_up");
        if (!up.seek_exact("CHECK ACME    "))
            up.append({{"up_who", Value("CHECK")}, {"up_company", Value("ACME")},
                       {"up_profile", Value(company::default_profile())}});
        return {Value("CHECK"), Value("Check User"), Value("ACME")};
    }
    if (name == "find_transaction") {  // a supplier with two invoices
        db::DataSession ds(program().session->environment());
        db::Cursor& ac = ds.open("pl_ac");
        ac.set_order(2);
        if (!ac.seek_exact("   90001")) {
            ac.append({{"ac_acode", Value("   90001")}, {"ac_accno", Value("CHECK")},
                       {"ac_name", Value("Check Supplies Limited")}});
            db::Cursor& th = ds.open("pl_th");
            for (int i = 1; i <= 2; ++i)
                th.append({{"th_tcode", Value(text::pad_left(std::to_string(90000 + i), 8))},
                           {"th_acode", Value("   90001")}, {"th_type", Value(Decimal(1))}, {"th_hist", Value("C")},
                           {"th_tdate", Value(Date::from_ymd(2025, 3, i))}, {"th_ref", Value("INV-" + std::to_string(i))},
                           {"th_desc", Value("Lathe and tooling")}, {"th_value", Value(Decimal(1200 * i))},
                           {"th_ostdg", Value(Decimal(1200 * i))}});
        }
        return {Value("P"), Value("   90001"), Value(""), Value(Decimal(1))};
    }
    // The office windows on the check company's customer: its diary and the dispute on its invoice.
    if (name == "find_diary") return {Value("S"), Value(rec.customer)};
    if (name == "app_diary_details") return {Value("S"), Value(""), Value(rec.diary)};
    if (name == "app_dispute") return {Value(""), Value(""), Value(rec.dispute)};
    if (name == "nl_journal_history") {  // the check journal's group
        db::DataSession ds(program().session->environment());
        db::Cursor& th = ds.open("nl_th");
        th.set_order(2);
        if (th.seek_exact(check_journal_leg())) return {Value(th.text("th_post"))};
    }
    // The cash posting windows work on a cash account of the company (the receipts
    // window on one that takes money received directly).
    static const std::set<std::string> cash_windows = {"nl_cash_transfer", "nl_cash_opening_balance",
                                                       "nl_cash_revaluation", "nl_journal_receipt_multi_wt"};
    if (cash_windows.count(name)) {
        db::DataSession ds(program().session->environment());
        db::Cursor& ac = ds.open("nl_ac");
        ac.set_order(3);
        std::string ncode;
        ac.scan("Y", [&](db::Cursor& r) {
            const int64_t direct = r.integer("ac_direct");
            const bool takes = name != "nl_journal_receipt_multi_wt" || (direct != 1 && direct != 3);
            if (r.text("ac_cash") == "Y" && takes) ncode = r.text("ac_ncode");
            return ncode.empty();
        });
        if (!ncode.empty()) return {Value(ncode)};
    }
    if (name == "setup_layout_document1") {  // the fixture invoice, in a file of its own
        const std::string path = (program().root / "check_layout.json").string();
        frame::layout::save_layout(test::invoice_layout(), path);
        return {Value(path)};
    }
    if (name == "setup_user_activity" || name == "app_user_list") {  // a user with two sessions, one open
        add_check_user_sessions();
        return name == "app_user_list" ? std::vector<Value>{} : std::vector<Value>{Value("CHECK")};
    }
    if (name == "nl_asset_register") {  // an asset part depreciated
        db::DataSession ds(program().session->environment());
        db::Cursor& ar = ds.open("nl_ar");
        if (ar.reccount() == 0)
            ar.append({{"ar_acode", Value("       1")}, {"ar_desc", Value("Delivery van")}, {"ar_atype", Value("VEHICLE")},
                       {"ar_dtype", Value(Decimal(1))}, {"ar_dep", Value(Decimal(25))},
                       {"ar_cost", Value(Decimal::parse("18500.00"))}, {"ar_dtot", Value(Decimal::parse("4625.00"))},
                       {"ar_pdate", Value(Date::from_ymd(2024, 1, 15))}});
    }
    if (name == "setup_reindex") {  // this session alone inside the company (each check opens it again)
        db::DataSession ds(program().session->environment());
        db::Cursor& st = ds.open("ac_st");
        st.go(data::ac_st::user_count);
        st.replace(data::ac_st::user_count.field_name(), Value(Decimal(1)));
    }
    return {};
}

// The other ways a window with a record is opened: on a new record.
std::vector<std::vector<Value>> also_opened_as(const std::string& name) {
    const CheckRecords& rec = program().records;
    if (name == "sl_contact_details" || name == "sl_delivery_details" || name == "sl_tran_payment")
        return {{Value("N"), Value(rec.customer)}};
    if (name == "sl_tran_invoice_1" || name == "sl_tran_invoice_2") return {{Value("NI"), Value(rec.customer)}};
    if (name == "app_diary_details") return {{Value("S"), Value("N"), Value(rec.customer)}};
    if (name == "app_dispute_list") return {{Value("P")}};  // the purchase ledger's disputes
    if (name == "pl_tran_payment") return {{Value("N"), Value(check_supplier())}};
    if (name == "pl_factor_details") return {{Value("N"), Value(check_supplier())}};
    if (name == "pl_contact_details") return {{Value("N"), Value(check_supplier())}};
    if (name == "sc_stock_associated_item") return {{Value(check_link("A"))}};
    if (name == "app_help") return {{Value("sl_account_details")}, {Value("HTMLeditor"), Value("HTML Visual Editor"), Value(true)}};
    if (name.rfind("pl_tran_invoice", 0) == 0) {  // the check supplier's second invoice, shown
        check_supplier();
        return {{Value(""), Value("   90102")}};
    }
    return {};
}

// ---- What a user would find wrong with an open window.

QString plain(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove('&');
    caption.replace(QChar(1), QChar('&'));
    return caption;
}

// The room a widget's caption needs beyond its text, and whether it fits.
std::optional<QString> caption_problem(const QWidget* w) {
    const QFontMetrics fm(w->font());
    auto too_narrow = [&](const QString& text, int room) -> std::optional<QString> {
        const int need = fm.horizontalAdvance(text);
        if (need <= room) return std::nullopt;
        return QStringLiteral("caption \"%1\" needs %2 px, has %3").arg(text).arg(need).arg(room);
    };
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return std::nullopt;
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            const int need = l->heightForWidth(room.width());
            if (need > room.height() + 1)
                return QStringLiteral("wrapped text \"%1\" needs %2 px of height, has %3")
                    .arg(l->text().left(40))
                    .arg(need)
                    .arg(room.height());
            return std::nullopt;
        }
        const QString text = l->buddy() ? plain(l->text()) : l->text();
        int widest = 0;
        for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > room.width())
            return QStringLiteral("label \"%1\" needs %2 px, has %3").arg(text.left(40)).arg(widest).arg(room.width());
        if (fm.height() > room.height() + 1)
            return QStringLiteral("label \"%1\" needs %2 px of height, has %3")
                .arg(text.left(40))
                .arg(fm.height())
                .arg(room.height());
        return std::nullopt;
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().trimmed().isEmpty()) return std::nullopt;
        // The room the style draws the caption in: the button less its frame and margins.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return too_narrow(plain(b->text()).trimmed(), room - icon);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty()) return std::nullopt;
        if (b->sizeHint().width() > b->width())
            return QStringLiteral("\"%1\" needs %2 px, has %3").arg(plain(b->text())).arg(b->sizeHint().width()).arg(b->width());
        return std::nullopt;
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty()) return std::nullopt;
        return too_narrow(plain(g->title()), g->width() - 12);
    }
    return std::nullopt;
}

// The part of a widget a user sees: clipped by every ancestor up to the window.
QRect visible_part(const QWidget* w) {
    QRect r = w->rect();
    QPoint offset(0, 0);
    const QWidget* at = w;
    while (at && !at->isWindow()) {
        offset += at->pos();
        const QWidget* parent = at->parentWidget();
        if (!parent) break;
        r = r.intersected(QRect(-offset, parent->size()));
        at = parent;
    }
    return r;
}

bool shown(const QWidget* w) { return w && w->isVisibleTo(w->window()) && !w->isHidden(); }

// Controls that may lie over others on purpose: frames drawn around controls, background pictures.
bool decoration(const Control& c) { return c.kind() == ControlKind::Shape || c.kind() == ControlKind::Image; }

// The point size a control's text has at the smallest form size: the form size option
// scales the fonts a window sets by `inc`; the others are the application's.
double smallest_size_font(const Control& c, double inc) {
    if (c.font_size() > 0) return c.font_size() / std::max(inc, 1.0);
    const QFont base = c.kind() == ControlKind::ListBox ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                                        : QApplication::font();
    return c.kind() == ControlKind::ListBox ? 0.0 : QFontInfo(base).pointSizeF();
}

// Tabs a user cannot see whole: past the end of the bar, or cut.
std::vector<std::string> tab_problems(const QTabBar& bar) {
    std::vector<std::string> out;
    const QFontMetrics fm(bar.font());
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i)) continue;
        const QRect t = bar.tabRect(i);
        const QString text = plain(bar.tabText(i));
        if (!bar.rect().contains(t) || visible_part(&bar).intersected(t) != t)
            out.push_back(QStringLiteral("tab \"%1\" lies outside its tab bar (%2,%3 %4x%5 in %6x%7)")
                              .arg(text)
                              .arg(t.x())
                              .arg(t.y())
                              .arg(t.width())
                              .arg(t.height())
                              .arg(bar.width())
                              .arg(bar.height())
                              .toStdString());
        else if (fm.horizontalAdvance(text) + 8 > t.width())
            out.push_back(QStringLiteral("tab caption \"%1\" needs %2 px, has %3")
                              .arg(text)
                              .arg(fm.horizontalAdvance(text) + 8)
                              .arg(t.width())
                              .toStdString());
    }
    return out;
}

// Whether the control after a label (timers aside) is an input the label names.
bool names_an_input(const std::vector<std::unique_ptr<Control>>& kids, const Control* label) {
    auto at = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == label; });
    while (at != kids.end() && (at->get() == label || (*at)->kind() == ControlKind::Timer)) ++at;
    if (at == kids.end()) return false;
    static const std::set<ControlKind> inputs = {ControlKind::TextBox,     ControlKind::EditBox, ControlKind::ComboBox,
                                                 ControlKind::OptionGroup, ControlKind::ListBox, ControlKind::Grid};
    return inputs.count((*at)->kind()) > 0;
}

// What is wrong with an open window; `text_only`: only whether its texts show whole
// (captions, tabs, its title), for a window opened in a room too small for it.
std::vector<std::string> problems_of(qt::FormRenderer& r, Form& f, double form_size_inc = 1.0, bool text_only = false) {
    std::vector<std::string> out;
    auto layout_fault = [&](std::string what) {
        if (!text_only) out.push_back(std::move(what));
    };
    QWidget* top = r.window_of(f);
    if (!top) return {"no window was shown"};
    // The window fits its screen, a sub-window the window area.
    QSize room(screen_w, screen_h);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) room = sub->mdiArea()->viewport()->size();
    const QSize size = top->frameGeometry().size();
    if (size.width() > room.width() || size.height() > room.height())
        layout_fault(QStringLiteral("window %1x%2 does not fit %3x%4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(room.width())
                          .arg(room.height())
                          .toStdString());

    // It lies wholly on its screen (a sub-window in the window area): a window opened at
    // the pointer is moved up or left as far as it needs.
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(top);
        const QRect placed = sub ? sub->geometry() : top->frameGeometry();
        const QRect on = sub ? QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size())
                             : top->screen() ? top->screen()->availableGeometry() : placed;
        if (!on.contains(placed))
            layout_fault(QStringLiteral("window at %1,%2 %3x%4 runs off %5")
                              .arg(placed.x())
                              .arg(placed.y())
                              .arg(placed.width())
                              .arg(placed.height())
                              .arg(sub ? QStringLiteral("the window area") : QStringLiteral("the screen"))
                              .toStdString());
    }

    // Its title bar shows the whole caption beside the icon and the buttons, in the font
    // and the room the style gives a sub-window's title (a window the window system
    // frames, in bold beside a tall title bar's icon and buttons), when the room allows it.
    if (const QString title = top->windowTitle(); !title.isEmpty()) {
        const int need = qt::title_bar_width(top, title);
        if (size.width() < std::min(need, room.width()))
            out.push_back(QStringLiteral("title \"%1\" needs %2 px, the window is %3 wide")
                              .arg(title)
                              .arg(need)
                              .arg(size.width())
                              .toStdString());
    }

    std::function<void(const std::vector<std::unique_ptr<Control>>&)> walk =
        [&](const std::vector<std::unique_ptr<Control>>& kids) {
            std::vector<std::pair<const Control*, QWidget*>> visible;
            for (const auto& k : kids) {
                QWidget* w = r.outer_widget_of(*k);
                if (!w || !k->effectively_visible() || !shown(w)) continue;
                visible.push_back({k.get(), w});
                const std::string who = k->path() + ": ";
                // Inside its parent.
                if (QWidget* p = w->parentWidget(); p && !qobject_cast<QScrollArea*>(p->parentWidget())) {
                    if (!p->rect().contains(w->geometry()))
                        layout_fault(who + QStringLiteral("lies outside its parent (%1,%2 %3x%4 in %5x%6)")
                                                .arg(w->x())
                                                .arg(w->y())
                                                .arg(w->width())
                                                .arg(w->height())
                                                .arg(p->width())
                                                .arg(p->height())
                                                .toStdString());
                }
                // Its caption fits.
                QWidget* inner = r.widget_of(*k);
                for (QWidget* x : {w, inner}) {
                    if (!x) continue;
                    if (auto p = caption_problem(x)) {
                        out.push_back(who + p->toStdString());
                        break;
                    }
                }
                if (k->kind() == ControlKind::OptionGroup)
                    for (auto* rb : w->findChildren<QRadioButton*>())
                        if (auto p = caption_problem(rb)) out.push_back(who + p->toStdString());
                // In sight without scrolling (and not cut by the window's edge).
                if (visible_part(w) != w->rect())
                    layout_fault(who + QStringLiteral("is not fully in sight without scrolling (%1x%2 of %3x%4 shown)")
                                            .arg(visible_part(w).width())
                                            .arg(visible_part(w).height())
                                            .arg(w->width())
                                            .arg(w->height())
                                            .toStdString());
                // Its text is not drawn smaller than at the smallest form size.
                if (inner && k->kind() != ControlKind::Shape) {
                    const double least = smallest_size_font(*k, form_size_inc);
                    const double drawn = QFontInfo(inner->font()).pointSizeF();
                    if (least > 0 && drawn + 1.0 < least)  // (sizes are rounded up to even points)
                        layout_fault(who + QStringLiteral("text drawn at %1 pt, %2 pt at the smallest form size")
                                                .arg(drawn, 0, 'f', 1)
                                                .arg(least, 0, 'f', 1)
                                                .toStdString());
                }
                // A value box no wider than its field needs, and a margin: twice that, or
                // 160 pixels more.
                if (auto* edit = qobject_cast<const QLineEdit*>(inner); edit && k->kind() == ControlKind::TextBox)
                    if (const int chars = qt::field_chars(static_cast<const forms::TextBox&>(*k)); chars > 0) {
                        const QFontMetrics fm(edit->font());
                        const int need = fm.averageCharWidth() * (std::max(chars, 4) + 1) + 16;
                        if (edit->width() > std::max(2 * need, need + 160))
                            layout_fault(who + QStringLiteral("value box %1 px wide, its field of %2 characters needs %3")
                                                    .arg(edit->width())
                                                    .arg(chars)
                                                    .arg(need)
                                                    .toStdString());
                    }
                // A value the window fills in stands beside what it belongs to, never in
                // the caption column of a window laid out in rows (unless it names the
                // input after it: a caption the window words itself).
                if (k->kind() == ControlKind::Label && static_cast<const forms::Label&>(*k).shows_value() &&
                    !k->caption().empty() && !names_an_input(kids, k.get()))
                    if (QWidget* host = w->parentWidget())
                        for (const QFormLayout* form : host->findChildren<QFormLayout*>()) {
                            int row = -1;
                            QFormLayout::ItemRole role = QFormLayout::FieldRole;
                            form->getWidgetPosition(w, &row, &role);
                            if (row >= 0 && role == QFormLayout::LabelRole)
                                layout_fault(who + "value \"" + k->caption() + "\" stands in the caption column");
                        }
                // A list's heading in the font of its rows.
                if (auto* tree = qobject_cast<const QTreeView*>(inner); tree && !tree->isHeaderHidden() &&
                                                                       QFontInfo(tree->header()->font()).pointSizeF() !=
                                                                           QFontInfo(tree->font()).pointSizeF())
                    layout_fault(who + "list heading not in the font of its rows");
                // Every page tab inside its bar, its caption whole.
                if (auto* tabs = qobject_cast<const QTabWidget*>(inner); tabs && !tabs->tabBar()->isHidden())
                    for (const std::string& p : tab_problems(*tabs->tabBar())) out.push_back(who + p);
                walk(k->children());
                // The other pages of a page frame, each shown in turn as the user would
                // see it (its window not told: nothing runs), then the page it showed.
                if (auto* tabs = qobject_cast<QTabWidget*>(inner); tabs && k->kind() == ControlKind::PageFrame) {
                    const int current = tabs->currentIndex();
                    const QSignalBlocker quiet(tabs);
                    for (int i = 0; i < tabs->count(); ++i) {
                        if (i == current || !tabs->isTabVisible(i)) continue;
                        tabs->setCurrentIndex(i);
                        settle();
                        walk(k->children());
                    }
                    if (tabs->currentIndex() != current) {
                        tabs->setCurrentIndex(current);
                        settle();
                    }
                }
            }
            // No sibling lies over another.
            for (size_t i = 0; i < visible.size(); ++i)
                for (size_t j = i + 1; j < visible.size(); ++j) {
                    auto [a, wa] = visible[i];
                    auto [b, wb] = visible[j];
                    if (decoration(*a) || decoration(*b)) continue;
                    if (wa->parentWidget() != wb->parentWidget()) continue;
                    // (The form size option rounds positions and sizes each on its own, so
                    // neighbours may share a pixel, two once drawn larger.)
                    const QRect both = wa->geometry().intersected(wb->geometry());
                    if (both.width() > 2 && both.height() > 2)
                        layout_fault(a->path() + " and " + b->path() + " overlap");
                }
        };
    walk(f.controls());
    return out;
}

// ---- The check.

// The main window's height on a laptop's screen once a desktop panel and its own title
// bar are taken off it.
constexpr int desktop_h = screen_h - 72;

// A window's name and the user's form size option (1 normal ... 5 largest).
class EveryWindow : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(EveryWindow, FitsTheScreenWithEveryControlInSight) {
    const auto& [name, form_size] = GetParam();
    if (auto it = skipped().find(name); it != skipped().end()) GTEST_SKIP() << it->second;
    Program& p = program();
    ASSERT_TRUE(p.company_open) << "the company could not be created and opened";
    ASSERT_TRUE(p.records.problems.empty()) << "the check company's records: " << ::testing::PrintToString(p.records.problems);
    std::vector<std::vector<Value>> openings = {parameters_of(name)};
    for (std::vector<Value>& also : also_opened_as(name)) openings.push_back(std::move(also));
    std::vector<std::string> found;
    for (const std::vector<Value>& params : openings) {
        std::string how;
        if (openings.size() > 1) {
            for (const Value& v : params) how += (how.empty() ? "" : ", ") + ("\"" + v.to_display() + "\"");
            how = " opened with (" + how + ")";
        }
        frame::setup_font_sizes(*p.session, form_size);
        p.session->user.formsiz = form_size;
        std::set<std::string> checked;
        std::vector<std::string> said;  // what the window said before it showed
        auto check = [&](Form& f) {
            settle();
            if (f.name() == name && !checked.count(name)) said = p.ui.messages_seen;
            for (const std::string& problem : problems_of(*p.renderer, f, p.session->display.size_inc))
                found.push_back(f.name() + how + ": " + problem);
            // Made as large as the room allows, it is laid out again and still holds together.
            if (QWidget* top = p.renderer->window_of(f); top && top->maximumSize().width() >= QWIDGETSIZE_MAX / 2) {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) sub->showMaximized();
                else top->resize(QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(16, 40));
                settle();
                for (const std::string& problem : problems_of(*p.renderer, f, p.session->display.size_inc))
                    found.push_back(f.name() + how + " (made larger): " + problem);
            }
            // A window that breaks a rule is photographed for a person to look at.
            if (!found.empty())
                if (QWidget* top = p.renderer->window_of(f)) {
                    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR "/rules_broken");
                    QDir().mkpath(dir);
                    top->grab().save(dir + QStringLiteral("/%1_form_size_%2.png").arg(QString::fromStdString(f.name())).arg(form_size));
                }
            checked.insert(f.name());
        };
        p.ui.on_open_modal = [&](forms::Runtime&, Form& f) { check(f); };
        // The pointer in the bottom right corner of the window area: a window placed at
        // the pointer must move up and left to stay on the screen.
        const QSize area = p.main->mdi_area()->viewport()->size();
        p.ui.main_size = {area.width(), area.height()};
        p.ui.mouse = {area.width() - 2, area.height() - 2};
        p.ui.messages_seen.clear();
        p.errors.clear();
        Form* f = p.session->open(name, params);
        if (f && p.session->is_open(f)) check(*f);
        p.ui.on_open_modal = nullptr;
        const std::vector<std::string> after = p.ui.messages_seen;
        frame::setup_font_sizes(*p.session, 1);
        p.session->user.formsiz = 1;
        p.restore();
        // A window that did not show, or said something as it opened (a record not
        // found, a refusal), was not reached: the check needs a record or a parameter
        // for it, or a place on skipped() with the reason.
        EXPECT_TRUE(checked.count(name)) << name << how << " did not open; it said " << ::testing::PrintToString(after);
        EXPECT_TRUE(said.empty()) << name << how << " said as it opened " << ::testing::PrintToString(said);
        EXPECT_TRUE(p.errors.empty()) << name << how << ": " << ::testing::PrintToString(p.errors);
    }
    // In the room a desktop leaves the main window of a laptop's screen (less a panel and
    // the main window's own title bar), smaller than the one above: its texts still show
    // whole (the window may scroll in it).
    {
        frame::setup_font_sizes(*p.session, form_size);
        p.session->user.formsiz = form_size;
        p.main->resize(screen_w, desktop_h);
        settle();
        const QSize area = p.main->mdi_area()->viewport()->size();
        p.ui.main_size = {area.width(), area.height()};
        p.ui.mouse = {area.width() - 2, area.height() - 2};
        auto check = [&](Form& f) {
            settle();
            for (const std::string& problem : problems_of(*p.renderer, f, p.session->display.size_inc, true))
                found.push_back(f.name() + " (in a smaller room): " + problem);
        };
        p.ui.on_open_modal = [&](forms::Runtime&, Form& f) { check(f); };
        Form* f = p.session->open(name, openings.front());
        if (f && p.session->is_open(f)) check(*f);
        p.ui.on_open_modal = nullptr;
        frame::setup_font_sizes(*p.session, 1);
        p.session->user.formsiz = 1;
        p.restore();
        p.main->resize(screen_w, screen_h);
        settle();
    }
    if (auto it = known_faults().find(name); it != known_faults().end() && it->second.form_sizes.count(form_size)) {
        EXPECT_FALSE(found.empty()) << name << " passes at form size " << form_size << ": take it off known_faults()";
        if (!found.empty()) GTEST_SKIP() << "known fault: " << it->second.what << " " << ::testing::PrintToString(found);
        return;
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The check's own lists name registered windows only: a window renamed or taken out
// leaves no stale entry behind that would hide its successor.
TEST(EveryWindowLists, NameOnlyRegisteredWindows) {
    const std::vector<std::string> names = program_window_names();
    const std::set<std::string> registered(names.begin(), names.end());
    for (const auto& [name, why] : skipped()) EXPECT_TRUE(registered.count(name)) << "skipped(): " << name;
    for (const auto& [name, fault] : known_faults()) EXPECT_TRUE(registered.count(name)) << "known_faults(): " << name;
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindow,
                         ::testing::Combine(::testing::ValuesIn(program_window_names()), ::testing::Values(1, 2, 3, 4, 5)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, int>>& i) {
                             return std::get<0>(i.param) + "_form_size_" + std::to_string(std::get<1>(i.param));
                         });

// ---- Screenshots for a person to look at.

TEST(Screenshots, OfTheWindowsUsersSeeFirst) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (const std::string name :
         {"accounts_login", "accounts_start", "accounts_company_details", "app_calendar", "app_errorlog",
          "app_report_list", "nl_account_details_2", "find_nominal", "setup_users", "nl_tran_details",
          "setup_nl_single_entry", "nl_tran_postings", "nl_journal_list", "nl_recurring_list", "nl_recurring_details",
          // the code tables
          "setup_department", "setup_payment_type", "setup_currency_type", "setup_country", "setup_sl_sales_analysis",
          // the stock windows
          "sc_stock_adjust", "setup_sc_disc_descriptions", "setup_sc_adjustment", "setup_sc_settings", "sc_stock_search",
          "find_stock_item", "sc_stock_details_2",
          "sc_quote_details", "sc_reserve_details", "sc_list_stock_quotes", "sc_list_stock_reserved",
          "sc_stock_customer_price", "sc_stock_kit_list", "sc_stock_associated_item", "sc_stock_age",
          "sc_movement_header", "sc_list_stock_movements", "po_order_receive_2", "pl_contact_details", "find_order",
          // the general stock report's window
          "sc_report_general_stock",
          "sc_report_misc",

          // the stock value reports' windows
          "sc_report_valuation", "sc_report_general_price_list", "sc_report_last_purchase", "sc_report_cost_analysis",
          // the HTML document viewer
          "app_view_html",
          // the nominal reports' options windows
          "nl_report_trial_balance", "nl_report_profit_loss", "nl_report_balance_sheet", "nl_report_cash_flow",
          "nl_report_budgets",
          // the fixed asset register
          "setup_nl_asset_type", "find_transaction", "nl_asset_register",
          // diary, disputes and the mileage log
          "app_diary_details", "find_diary", "app_dispute", "app_vehicle_mileage", "app_vehicle_mileage_report", "nl_asset_details", "nl_report_asset_register", "nl_regular_postings",
          // journals and cash postings
          "nl_journal_entry_2", "nl_journal_entry_notes", "nl_journal_history", "nl_journal_payment",
          "nl_journal_receipt_multi_wt", "nl_cash_transfer", "nl_cash_opening_balance",
          // users logged in, a user's logins, the user picker
          "app_user_list", "setup_user_activity", "find_user",
          // maintenance
          "setup_reindex", "setup_settings", "setup_database_integrity", "setup_deleted_transactions", "setup_database_fix", "setup_database_fix_dup_sl", "setup_database_fix_dup_pl", "setup_database_fix_alloc_sl", "setup_database_fix_alloc_pl",
          // the tax return's windows and the ledgers' daybooks
          "nl_report_sales_tax_summary", "nl_report_sales_tax_period_end_uk", "nl_report_sales_tax_adjustments",
          "nl_report_tax_analysis", "sl_report_daybook", "pl_report_daybook",
          // the sales miscellaneous reports, the Intrastat lists, the edited transactions
          "sl_report_misc", "sl_report_ec_intrastat", "pl_report_ec_intrastat", "setup_edited_transactions",
          // the parts counter
          "gw_part_sales_counter_1", "gw_work_list_customer_jobs", "app_till_open",
          // tax codes, the tax calculator and the layout choice
          "setup_sales_tax", "app_tax_calculator", "app_print_layout_select",
          // the image windows and the bar code label set-ups
          "app_images_aquire", "setup_sc_barcode_labels",
          // the purchase ledger
          "find_supplier", "setup_pl_settings", "setup_pl_supplier_defaults", "pl_account_details_2",
          "po_list_orders_2", "po_report_menu", "pl_report_misc",
          "setup_pl_purchase_analysis", "sc_discount_details_purchase", "pl_graph_account_purchases",
          // the purchase payment types, allocation and delete
          "find_payment_type_purchases", "pl_tran_delete", "pl_tran_allocate_amnt",
          // the purchase money windows on the supplier transaction frame, allocation
          "pl_tran_payment", "pl_tran_contra", "pl_tran_allocate_list_to", "pl_tran_allocate_1", "pl_tran_allocate_2",
          // purchase credit control, the enquiry lists and remittance advices
          "pl_credit_control_2", "pl_credit_control_list_trans", "pl_list_proformas_2", "pl_list_transactions_2",
          "pl_list_remittances", "pl_remittance_advice_2", "pl_remittance_advice_value", "pl_remittance_advice_pay",
          "pl_list_payments_add", "pl_invoice_register", "pl_invoice_register_details", "pl_factor_details",
          "pl_tran_adjustment", "pl_tran_write_off",
          // the purchase document window
          "pl_tran_invoice_1", "pl_tran_invoice_2", "pl_tran_invoice_basic_1", "pl_tran_invoice_basic_2",
          "pl_tran_invoice_quick",
          // purchase orders
          "setup_po_settings",
          "po_order_create_2",
          // the invoice schedule, credit control and the sales lists
          "sl_tran_invoice_schedule", "sl_credit_control_2", "sl_list_transactions_2", "sl_list_saved_invs",
          // the statement run, its simpler form, the e-mail shot and the business type picker
          "sl_report_statements", "sl_report_statements_basic", "app_email_shot", "find_sales_business_type",
          // the nominal ledger's checking reports
          "nl_report_audit_trail", "nl_report_account_activity", "nl_report_unreconciled_transactions",
          // account periods
          "setup_nl_periods", "find_period", "nl_period_create", "setup_nl_settings",
          // cash and bank
          "nl_cash_book", "nl_cash_account", "nl_cash_statement_2",
          // the sales graphs
          "sl_graph_menu", "sl_graph_account_sales", "sl_graph_account_payments", "sl_graph_all_sales",
          "sl_graph_all_payments",
          // the sales ledger's pickers and the discount code window
          "find_customer", "find_payment_type_sales", "find_sales_discount_code", "sc_discount_details_sales",
          "find_sales_tax_code", "sl_contact_details", "sl_delivery_details", "find_customer_delivery",
          // allocation and delete
          "sl_tran_allocate_amnt", "sl_tran_allocate_list_to", "sl_tran_delete",
          // the money windows on the customer transaction frame
          "sl_tran_payment", "sl_tran_bounced", "sl_tran_refund", "sl_customer_payment",
          "sl_tran_adjustment", "sl_tran_write_off",
          "sl_tran_early_settlement_nt", "sl_tran_early_settlement_wt", "sl_tran_contra",
          "sl_tran_invoice_1", "sl_tran_invoice_2", "sl_tran_invoice_saved_lines", "find_sales_invoice_text",
          "sl_tran_invoice_disc", "sl_tran_invoice_address", "sl_tran_invoice_option_each",
          "sl_tran_invoice_schedule",
          "sl_account_details_2",
          // the month lists of the graphs
          "sl_graph_account_sales_list", "sl_graph_account_payments_list", "sl_graph_all_sales_list",
          "sl_graph_all_payments_list", "pl_graph_account_purchases_list",
          // the print preview of a document layout
          "app_report_preview",
          // the document layout designer and its property dialogs
          "setup_layout_document1", "setup_layout_field_text", "setup_layout_field_data",
          "setup_layout_field_message", "setup_layout_field_image_file", "setup_layout_field_line"}) {
        bool saved = false;
        auto grab = [&](Form& f) {
            if (f.name() != name) return;
            settle();
            QWidget* top = p.renderer->window_of(f);
            ASSERT_NE(top, nullptr);
            saved = top->grab().save(dir + "/" + QString::fromStdString(name) + ".png");
        };
        p.ui.on_open_modal = [&](forms::Runtime&, Form& f) { grab(f); };
        Form* f = p.session->open(name, parameters_of(name));
        if (f && p.session->is_open(f)) grab(*f);
        p.ui.on_open_modal = nullptr;
        p.restore();
        EXPECT_TRUE(saved) << name;
    }
}

// The pages of the user accounts window, each shown with a user loaded, as a supervisor
// goes through them.
TEST(Screenshots, EveryPageOfTheUserAccountsWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    add_check_user_sessions();
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    Form* f = p.session->open("setup_users");
    ASSERT_NE(f, nullptr);
    auto& users = f->get<forms::ListBox>("lst_users");
    for (int i = 1; i <= users.row_count(); ++i)
        if (users.row(i).rfind("CHECK", 0) == 0) p.session->select_row(users, i);
    auto& pages = f->get<forms::PageFrame>("pgf");
    for (const char* page : {"pg_security", "pg_restrict", "pg_appearance", "pg_email", "pg_general", "pg_output"}) {
        ASSERT_TRUE(p.session->activate_page(pages, page)) << page;
        settle();
        for (const std::string& problem : problems_of(*p.renderer, *f)) ADD_FAILURE() << page << ": " << problem;
        QWidget* top = p.renderer->window_of(*f);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->grab().save(dir + "/setup_users_" + QString::fromStdString(page) + ".png"));
    }
    p.restore();
}

// The two inner pages of the stock item window's Details page, with an item loaded.
TEST(Screenshots, TheDetailsPagesOfTheStockItemWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    Form* f = p.session->open("sc_stock_details_2", parameters_of("sc_stock_details_2"));
    ASSERT_NE(f, nullptr);
    auto& pages = f->get<forms::PageFrame>("pgf_details");
    for (const char* page : {"Selling", "Purchasing"}) {
        ASSERT_TRUE(p.session->activate_page(pages, page)) << page;
        settle();
        for (const std::string& problem : problems_of(*p.renderer, *f)) ADD_FAILURE() << page << ": " << problem;
        QWidget* top = p.renderer->window_of(*f);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->grab().save(dir + "/sc_stock_details_" + QString::fromStdString(page) + ".png"));
    }
    p.restore();
}

// ---- A new company's stock defaults.

// In the new VAT-registered company a stock item made with New (the basic menus' "Stock
// Price List" and the stock item window) takes the standard-rate code; with the
// setting blank it takes 0.
TEST(NewCompany, ANewStockItemTakesTheStandardRateUnlessTheSettingIsBlank) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    p.restore();
    auto new_item_tax_code = [&](const char* window) {
        auto* w = dynamic_cast<stock::sc_stock_details*>(p.session->open(window));
        EXPECT_NE(w, nullptr) << window;
        if (!w) return std::string("not opened");
        settle();
        EXPECT_TRUE(p.session->click(w->cmd_new)) << window;
        const std::string code = text::trim(text_of(w->selling.taxcode->value()));
        p.restore();
        return code;
    };
    for (const char* window : {"sc_stock_details_basic", "sc_stock_details_2"}) {
        EXPECT_EQ(new_item_tax_code(window), "1") << window;
    }
    std::string kept;
    {
        db::DataSession ds(p.session->environment());
        db::Cursor& st = ds.open("ac_st");
        ASSERT_TRUE(st.go(data::ac_st::sc_default_tax_codes));
        kept = st.text("st_str");
        st.replace("st_str", Value(std::string()));
    }
    EXPECT_EQ(new_item_tax_code("sc_stock_details_basic"), "0");
    {
        db::DataSession ds(p.session->environment());
        db::Cursor& st = ds.open("ac_st");
        ASSERT_TRUE(st.go(data::ac_st::sc_default_tax_codes));
        st.replace("st_str", Value(kept));
    }
}

// ---- Regional formats.

// A workstation whose locale names no region (C.UTF-8, whose own short date is month
// first): a UK company's dates are shown and read day first, and one a box cannot read
// is refused with a message.
TEST(RegionalFormats, UnderTheCLocaleAUkCompanysDatesAreDayFirst) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    frame::Session& s = *p.session;
    s.program.region_date_order = [](const std::string& c) { return company::region_date_order(c); };
    const char* was = std::getenv("LC_ALL");
    const std::string kept = was ? was : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    frame::apply_regional_info(s, frame::locale_regional_info());  // as the program starts
    if (was) setenv("LC_ALL", kept.c_str(), 1);
    else unsetenv("LC_ALL");
    p.restore();  // the company opened again
    EXPECT_EQ(s.display.date_format, DateOrder::DMY);

    Form* f = s.open("nl_cash_statement_2", parameters_of("nl_cash_statement_2"));
    ASSERT_NE(f, nullptr);
    settle();
    auto& from = f->get<forms::TextBox>("txt_from");
    auto* edit = qobject_cast<QLineEdit*>(p.renderer->widget_of(from));
    ASSERT_NE(edit, nullptr);
    auto type = [&](const char* text) {
        edit->setFocus();
        edit->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        settle();
    };
    type("15/04/2024");
    EXPECT_EQ(from.value(), Value(Date::from_ymd(2024, 4, 15)));
    EXPECT_EQ(edit->text().toStdString(), "15/04/2024");
    p.ui.messages_seen.clear();
    type("15/31/2024");
    EXPECT_EQ(from.value(), Value(Date::from_ymd(2024, 4, 15)));
    EXPECT_EQ(edit->text().toStdString(), "15/04/2024");
    ASSERT_EQ(p.ui.messages_seen.size(), 1u);
    EXPECT_NE(p.ui.messages_seen[0].find("\"15/31/2024\" is not a date. Type it as dd/mm/yyyy."), std::string::npos)
        << p.ui.messages_seen[0];
    p.restore();
}

// ---- The main window's title and status bar.

void show(qt::MainWindow& w, const frame::MainWindowState& st) {
    QStringList sections;
    for (const auto& s : st.status) sections << QString::fromStdString(s);
    w.show_state(QString::fromStdString(st.title), sections);
}

TEST(MainWindowState, CaptionCompanyUserAndWorkingDateFollowTheSession) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    p.restore();
    frame::Session& s = *p.session;
    s.program.date = Date::from_ymd(2025, 3, 14);
    show(*p.main, frame::main_window_state(s));
    EXPECT_EQ(p.main->windowTitle().toStdString(), "Velmorant Accounting Suite v4.280  -  Acme Trading Limited");
    EXPECT_EQ(p.main->status_sections().join(" | ").toStdString(),
              "Company: ACME  Acme Trading Limited | User: SUPER  Supervisor | Working date: 14/03/2025");
    settle();
    QDir().mkpath(QStringLiteral(ACC_SCREENSHOT_DIR));
    p.main->grab().save(QStringLiteral(ACC_SCREENSHOT_DIR "/main_window.png"));

    // Leaving the company takes it out of the title and the status bar.
    frame::app_leave_company(s);
    show(*p.main, frame::main_window_state(s));
    EXPECT_EQ(p.main->windowTitle().toStdString(), "Velmorant Accounting Suite v4.280");
    EXPECT_EQ(p.main->status_sections().join(" | ").toStdString(), "User: SUPER  Supervisor | Working date: 14/03/2025");
    ASSERT_TRUE(frame::app_open(s, "ACME"));
}

}  // namespace
}  // namespace acc::frontend

namespace acc::frontend {
namespace {

// ---- What a window shows after the user acted.

// A caption set by what the user did is shown whole: the result of applying the
// regular postings, in a window opened small.
TEST(AfterAnAction, TheRegularPostingsResultIsShownWhole) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    p.restore();
    Form* f = p.session->open("nl_regular_postings");
    ASSERT_NE(f, nullptr);
    settle();
    ASSERT_TRUE(p.session->click(f->get<forms::Button>("cmd_apply")));
    settle();
    auto& result = f->get<forms::Label>("lbl_result");
    EXPECT_NE(result.caption().find("asset(s) charged"), std::string::npos) << result.caption();
    for (const std::string& problem : problems_of(*p.renderer, *f)) ADD_FAILURE() << problem;
    p.renderer->window_of(*f)->grab().save(QStringLiteral(ACC_SCREENSHOT_DIR "/nl_regular_postings_applied.png"));
    p.restore();
}

// Every output selector of a report window, laid out in rows or placed, has its Run
// Report button across the whole top of its frame.
TEST(ReportWindows, TheRunReportButtonSpansItsFrame) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    for (const std::string name : {"nl_report_trial_balance", "nl_report_audit_trail", "app_report_list",
                                   "nl_cash_statement_2"}) {
        SCOPED_TRACE(name);
        p.restore();
        Form* f = p.session->open(name, parameters_of(name));
        ASSERT_TRUE(f && p.session->is_open(f));
        settle();
        int selectors = 0;
        f->for_each_control([&](Control& c) {
            if (c.kind() != ControlKind::Container) return;
            QWidget *frame = nullptr, *button = nullptr;
            for (const auto& k : c.children()) {
                if (k->name() == "Shape3") frame = p.renderer->widget_of(*k);
                if (k->name() == "cmd_report") button = p.renderer->widget_of(*k);
            }
            if (!frame || !button || !button->isVisible()) return;
            ++selectors;
            EXPECT_EQ(button->geometry().left(), frame->geometry().left()) << c.path();
            EXPECT_EQ(button->width(), frame->width()) << c.path();
        });
        EXPECT_GT(selectors, 0);
        p.restore();
    }
}

}  // namespace
}  // namespace acc::frontend

namespace acc::frontend {
namespace {

// The pages of the general settings window as a supervisor goes through them: every
// page passes the check, the standard output devices are listed to choose from.
TEST(Screenshots, EveryPageOfTheGeneralSettingsWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    p.restore();
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    bool seen = false;
    p.ui.on_open_modal = [&](forms::Runtime&, Form& f) {
        if (f.name() != "setup_settings") return;
        seen = true;
        auto& pages = f.get<forms::PageFrame>("pgf");
        for (const char* page : {"page_misc", "page_email", "page_devices", "page_paths", "page_network"}) {
            ASSERT_TRUE(p.session->activate_page(pages, page)) << page;
            settle();
            for (const std::string& problem : problems_of(*p.renderer, f)) ADD_FAILURE() << page << ": " << problem;
            QWidget* top = p.renderer->window_of(f);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->grab().save(dir + "/setup_settings_" + QString::fromStdString(page) + ".png"));
        }
        EXPECT_GT(f.get<forms::ListBox>("lst_std").row_count(), 0);  // (none is selected in a new installation)
        // The networking note reads as one paragraph, its lines one under the other.
        for (const char* pair : {"lbl_net1lbl_net2", "lbl_net2lbl_net3", "lbl_net3lbl_net4"}) {
            const std::string both(pair);
            const QWidget* upper = p.renderer->outer_widget_of(f[both.substr(0, 8)]);
            const QWidget* lower = p.renderer->outer_widget_of(f[both.substr(8)]);
            ASSERT_TRUE(upper && lower);
            EXPECT_LE(lower->y() - upper->geometry().bottom(), upper->height()) << both;
        }
    };
    p.session->open("setup_settings");
    p.ui.on_open_modal = nullptr;
    EXPECT_TRUE(seen);
    p.restore();
}

// The seven pages of the sales ledger settings window, each at the smallest and the
// largest form size: every page passes the check.
TEST(Screenshots, EveryPageOfTheSalesLedgerSettingsWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (int form_size : {1, 5}) {
        p.restore();
        frame::setup_font_sizes(*p.session, form_size);
        p.session->user.formsiz = form_size;
        bool seen = false;
        p.ui.on_open_modal = [&](forms::Runtime&, Form& f) {
            if (f.name() != "setup_sl_settings") return;
            seen = true;
            auto& pages = f.get<forms::PageFrame>("pgf");
            for (const char* page : {"page_counters", "page_accounts", "page_misc", "page_invoices1", "page_invoices2",
                                     "page_lists", "page_batched"}) {
                ASSERT_TRUE(p.session->activate_page(pages, page)) << page;
                settle();
                for (const std::string& problem : problems_of(*p.renderer, f, p.session->display.size_inc))
                    ADD_FAILURE() << page << " at form size " << form_size << ": " << problem;
                QWidget* top = p.renderer->window_of(f);
                ASSERT_NE(top, nullptr);
                EXPECT_TRUE(top->grab().save(dir + "/setup_sl_settings_" + QString::fromStdString(page) +
                                             QStringLiteral("_%1.png").arg(form_size)));
            }
        };
        p.session->open("setup_sl_settings");
        p.ui.on_open_modal = nullptr;
        EXPECT_TRUE(seen);
    }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

// Every report page of the sales miscellaneous reports window, each shown by its button,
// at the smallest and the largest form size: every page passes the check.
TEST(Screenshots, EveryReportPageOfTheSalesMiscellaneousReportsWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (int form_size : {1, 5}) {
        p.restore();
        frame::setup_font_sizes(*p.session, form_size);
        p.session->user.formsiz = form_size;
        Form* f = p.session->open("sl_report_misc");
        ASSERT_TRUE(f && p.session->is_open(f));
        for (const char* button :
             {"cmd_profit", "cmd_costs", "cmd_customers_by_sales", "cmd_customers_by_profit", "cmd_sales_analysis",
              "cmd_sales_by_rep", "cmd_sales_by_area", "cmd_tax_analysis", "cmd_sales_by_dept", "cmd_payments",
              "cmd_customer_sales_analysis", "cmd_activity", "cmd_terms", "cmd_business_types",
              "cmd_estimates", "cmd_commission"}) {
            auto& b = f->get<forms::Button>(button);
            if (!b.visible()) continue;  // (the tax analysis of a company not registered for tax)
            p.session->click(b);
            settle();
            for (const std::string& problem : problems_of(*p.renderer, *f, p.session->display.size_inc))
                ADD_FAILURE() << button << " at form size " << form_size << ": " << problem;
            QWidget* top = p.renderer->window_of(*f);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->grab().save(dir + "/sl_report_misc_" + QString::fromStdString(button) +
                                         QStringLiteral("_%1.png").arg(form_size)));
        }
    }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

// The supplier window's transaction pages, the Balances page with its aged balance
// panel, the remittance, proforma and factor pages, the orders and purchased stock pages
// and the diary, contacts and General pages, at each of the five form sizes.
TEST(Screenshots, TheCurrentAndBalancesPagesOfTheSupplierWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (int form_size = 1; form_size <= 5; ++form_size) {
        p.restore();
        frame::setup_font_sizes(*p.session, form_size);
        p.session->user.formsiz = form_size;
        Form* f = p.session->open("pl_account_details_2", parameters_of("pl_account_details_2"));
        ASSERT_NE(f, nullptr);
        auto& pages = f->get<forms::PageFrame>("pgf");
        for (const char* page : {"pg_current", "pg_history", "pg_balances", "pg_remittance", "pg_proforma", "pg_orders",
                                 "pg_purchased", "pg_diary", "pg_contacts", "pg_general"}) {
            ASSERT_TRUE(p.session->activate_page(pages, page)) << page;
            settle();
            if (!known_fault_at("pl_account_details_2", form_size))
                for (const std::string& problem : problems_of(*p.renderer, *f, p.session->display.size_inc))
                    ADD_FAILURE() << page << " at form size " << form_size << ": " << problem;
            QWidget* top = p.renderer->window_of(*f);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->grab().save(dir + "/pl_account_details_" + QString::fromStdString(page) +
                                         QStringLiteral("_%1.png").arg(form_size)));
        }
        p.restore();
    }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

// A window opened afresh at a form size with its opening parameters.
Form* open_at_form_size(Program& p, const std::string& name, int form_size) {
    p.restore();
    frame::setup_font_sizes(*p.session, form_size);
    p.session->user.formsiz = form_size;
    return p.session->open(name, parameters_of(name));
}

// The stock movement list with its filters over its list, the goods receipt grid with
// its headings and the delivery note's line grid, at each of the five form sizes, as
// they open and made as large as the room allows.
TEST(Screenshots, TheStockMovementListAndTheReceivingGridsAtEachFormSize) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (const std::string name : {"sc_list_stock_movements", "po_order_receive_2", "sc_receive_stock_1"})
        for (int form_size = 1; form_size <= 5; ++form_size) {
            Form* f = open_at_form_size(p, name, form_size);
            ASSERT_NE(f, nullptr) << name;
            settle();
            QWidget* top = p.renderer->window_of(*f);
            ASSERT_NE(top, nullptr) << name;
            const QString file = dir + "/" + QString::fromStdString(name) + QStringLiteral("_%1").arg(form_size);
            EXPECT_TRUE(top->grab().save(file + ".png"));
            if (auto* sub = qobject_cast<QMdiSubWindow*>(top)) sub->showMaximized();
            else top->resize(QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(16, 40));
            settle();
            for (const std::string& problem : problems_of(*p.renderer, *f, p.session->display.size_inc))
                ADD_FAILURE() << name << " made larger at form size " << form_size << ": " << problem;
            EXPECT_TRUE(top->grab().save(file + "_large.png"));
            p.restore();
        }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

// The Costs page of both layouts of the sales document window, with a new cost line open
// and every figure and note the entry can show, at each of the five form sizes.
TEST(Screenshots, TheCostsPageOfTheSalesDocumentWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (const char* name : {"sl_tran_invoice_1", "sl_tran_invoice_2"})
        for (int form_size = 1; form_size <= 5; ++form_size) {
            Form* f = open_at_form_size(p, name, form_size);
            ASSERT_NE(f, nullptr) << name;
            ASSERT_TRUE(p.session->activate_page(f->get<forms::PageFrame>("Page"), "Costs"));
            p.session->click((*f)["Page.Costs.cmd_new"]);
            for (const char* l : {"Label18", "Label19", "Label21", "Label22", "Label14", "Label15", "Label17"}) {
                forms::Control& c = (*f)[std::string("Page.Costs.") + l];
                if (c.caption().empty())
                    c.set_caption(std::string(l) == "Label17" ? "STOCK ITEM:  Any changes will update the quantity in "
                                                                "stock as well as cost/profit figures."
                                                              : "999,999,999.99");
                c.set_visible(true);
            }
            settle();
            if (!known_fault_at(name, form_size))
                for (const std::string& problem : problems_of(*p.renderer, *f, p.session->display.size_inc))
                    ADD_FAILURE() << name << " at form size " << form_size << ": " << problem;
            QWidget* top = p.renderer->window_of(*f);
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->grab().save(dir + "/" + QString::fromStdString(name) +
                                         QStringLiteral("_costs_%1.png").arg(form_size)));
            p.restore();
        }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

// The images page of both layouts of the sales document window, each of its four
// sub-pages shown, at each of the five form sizes.
TEST(Screenshots, TheImagesPageOfTheSalesDocumentWindow) {
    Program& p = program();
    ASSERT_TRUE(p.company_open);
    const QString dir = QStringLiteral(ACC_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    for (const char* name : {"sl_tran_invoice_1", "sl_tran_invoice_2"})
        for (int form_size = 1; form_size <= 5; ++form_size)
            for (const char* sub : {"Sales", "Costs", "Images", "Instructions"}) {
                p.restore();
                frame::setup_font_sizes(*p.session, form_size);
                p.session->user.formsiz = form_size;
                Form* f = p.session->open(name, parameters_of(name));
                ASSERT_NE(f, nullptr) << name;
                ASSERT_TRUE(p.session->activate_page(f->get<forms::PageFrame>("Page"), "Images"));
                ASSERT_TRUE(p.session->activate_page(f->get<forms::PageFrame>("Page.Images.Pageframe1"), sub));
                settle();
                if (!known_fault_at(name, form_size))
                    for (const std::string& problem : problems_of(*p.renderer, *f, p.session->display.size_inc))
                        ADD_FAILURE() << name << " at form size " << form_size << ", " << sub << ": " << problem;
                QWidget* top = p.renderer->window_of(*f);
                ASSERT_NE(top, nullptr);
                if (std::string(sub) == "Instructions") {
                    EXPECT_TRUE(top->grab().save(dir + "/" + QString::fromStdString(name) +
                                                 QStringLiteral("_images_%1.png").arg(form_size)));
                }
                p.restore();
            }
    frame::setup_font_sizes(*p.session, 1);
    p.session->user.formsiz = 1;
    p.restore();
}

}  // namespace
}  // namespace acc::frontend
