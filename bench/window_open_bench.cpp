// Opening the windows that offer remembered entries, headless, in a company made as the
// company window makes one (the shipped layouts and starting records) with a customer, a
// delivery address, a supplier and a stock item: each window opened with the parameters a
// user's action gives it (a new payment, contra, document of the customer or supplier;
// the item, the address), its controls dumped, and released; timed over many openings.
//
//   build/bench/window_open_bench --benchmark_repetitions=5
//
// Each window's label is the hash of its dump (every control's path, kind, caption,
// value, enabled, visible and read-only state as it opened): two builds of the program
// opening a window the same way give the same label (ACC_WINDOW_DUMPS=<folder> writes
// each dump there, to see what differs). The time of an opening is compared
// between builds, not against plain SQLite: no plain statement opens a window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "data/tables.h"
#include "frame/procs/data_access.h"
#include "frame/session.h"
#include "frame/startup/company_open.h"
#include "frame/startup/startup.h"
#include "frame/window/frame_windows.h"
#include "nominal/windows/nl_windows.h"
#include "platform/db/session.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/forms/scripted_ui.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_windows.h"
#include "sales/sl_account.h"
#include "sales/sl_contacts.h"
#include "sales/windows/sl_windows.h"
#include "stock/sc_item.h"
#include "stock/windows/sc_windows.h"

namespace {

using namespace acc;
namespace fs = std::filesystem;

struct Company {
    fs::path root;
    forms::ScriptedUi ui;
    forms::Registry registry;
    std::unique_ptr<frame::Session> s;
    std::string customer, delivery, supplier = "   90002", item;

    Company() {
        root = fs::temp_directory_path() / bench::per_process("acc-window-open");
        fs::remove_all(root);
        data::declare_all_tables();
        frame::declare_company_tables();
        frame::register_frame_windows(registry);
        sales::register_sales_windows(registry);
        purchase::register_purchase_windows(registry);
        stock::register_stock_windows(registry);
        nominal::register_nominal_windows(registry);
        s = std::make_unique<frame::Session>(ui, registry);
        frame::set_base_folders(*s, (root / "base").string());
        fs::create_directories(s->program.system_path);
        fs::create_directories(s->program.base_path + "/ledgers");
        s->apply_folders();
        for (const db::TableDef* t : db::Layouts::instance().all())
            if (t->folder == db::Folder::System)
                s->environment().database(db::Folder::System).create_table(*t, s->environment().date_format);
        {
            db::DataSession ds(s->environment());
            db::Cursor& st = ds.open("sys_st");
            for (int i = 0; i < 12; ++i) st.append({{"st_num", Decimal(0)}});
        }
        s->program.iso3166_2 = "GB";
        s->user.who = "SUPER";
        s->user.name = "Supervisor";
        s->user.super = true;
        s->errors.warnings_shown = false;
        s->program.clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 36000); };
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
        in.layouts_and_records = company::default_layouts_and_records;
        company::install_system_layouts(*s, (fs::path(ACC_SOURCE_ROOT) / "src/company/layouts").string());
        if (company::create_ledgers(*s, in) != company::CreateResult::created || !frame::app_open(*s, "ACME"))
            throw std::runtime_error("the company could not be made");
        records();
    }
    ~Company() {
        s->release_all();
        s.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void records() {
        db::DataSession ds(s->environment());
        for (const char* t : {"ac_st", "ac_cd"}) ds.open(t);
        const frame::Book book = frame::Ctx{*s, ds, "window_open_bench"};
        sales::Customer cu = sales::sl_new_customer(book);
        cu.accno = "NORTH01";
        cu.name = "Northern Fabrications Limited";
        cu.addr = {"1 Mill Lane", "Holbeck", "Leeds", "West Yorkshire", ""};
        cu.pcode = "LS11 5AB";
        cu.termst = 2;
        cu.terms = 30;
        if (auto c = sales::sl_save_customer(book, cu)) customer = *c;
        else throw std::runtime_error("customer: " + c.reason());
        sales::DeliveryAddress da;
        da.dcode = sales::sl_new_delivery_code(book);
        da.acode = customer;
        da.name = "Northern Fabrications (Goods In)";
        da.addr[0] = "Unit 4, Canal Wharf";
        da.pcode = "LS11 9XY";
        da.country = s->company().app_iso3166_3;
        if (auto d = sales::sl_save_delivery(book, da, true)) delivery = da.dcode;
        else throw std::runtime_error("delivery address: " + d.reason());
        ds.open("pl_ac").append({{"ac_acode", Value(supplier)}, {"ac_accno", Value("CHECK2")},
                                 {"ac_name", Value("Check Supplies Wholesale")}, {"ac_curr", Value("GBP")}});
        const stock::StockItemDefaults defaults = stock::sc_item_defaults(book);
        stock::StockItemForm it;
        it.sku = "CHECK-ITEM";
        it.desc = "Window check item";
        it.qty_unt = "EACH";
        it.retail = Decimal(25);
        it.cost = Decimal(10);
        it.sacode = defaults.sales_analysis;
        it.pacode = defaults.purch_analysis;
        it.sdcode = defaults.sales_discount;
        it.pdcode = defaults.purch_discount;
        it.taxcode = std::to_string(defaults.tax_goods > 0 ? defaults.tax_goods : 1);
        if (auto i = stock::sc_save_item(book, it, std::nullopt, &defaults)) item = i->scode;
        else throw std::runtime_error("stock item: " + i.reason());
    }
};

Company& company() {
    static Company* c = new Company;  // lives to the end (its folder goes with the destructor below)
    static const struct Remove {
        ~Remove() { delete c; }
    } remove;
    return *c;
}

// Each control of the window, depth first, as one line of its state.
void dump(const forms::Control& c, std::string& out) {
    out += c.path();
    out += '|';
    out += std::to_string(static_cast<int>(c.kind()));
    out += '|';
    out += c.caption();
    out += '|';
    out += c.value().to_display();
    out += c.enabled() ? "|E" : "|-";
    out += c.visible() ? "V" : "-";
    out += c.read_only() ? "R\n" : "-\n";
    for (const auto& child : c.children()) dump(*child, out);
}

struct Opening {
    const char* window;
    std::function<std::vector<Value>(const Company&)> params;
    const char* cancel = nullptr;  // a modal window: the button that closes it
};

std::vector<Value> none(const Company&) { return {}; }
std::vector<Value> new_for_customer(const Company& c) { return {Value("N"), Value(c.customer)}; }
std::vector<Value> new_for_supplier(const Company& c) { return {Value("N"), Value(c.supplier)}; }

const std::vector<Opening>& openings() {
    static const std::vector<Opening> o = {
        {"pl_account_details_2", [](const Company& c) { return std::vector<Value>{Value(c.supplier), Value("P2")}; }},
        {"sl_tran_payment", new_for_customer},
        {"sl_tran_bounced", new_for_customer},
        {"sl_tran_refund", new_for_customer},
        {"sl_tran_early_settlement_nt", new_for_customer},
        {"pl_tran_payment", new_for_supplier},
        {"pl_tran_bounced", new_for_supplier},
        {"pl_tran_refund", new_for_supplier},
        {"pl_tran_early_settlement_nt", new_for_supplier},
        {"sl_tran_batch_payment", none},
        {"pl_tran_batch_payment", none},
        {"sl_tran_contra", new_for_customer},
        {"pl_tran_contra",
         [](const Company& c) { return std::vector<Value>{Value("N"), Value(c.supplier), Value(c.customer)}; }},
        {"sc_stock_details_2", [](const Company& c) { return std::vector<Value>{Value(c.item)}; }},
        {"sc_discount_details_sales", none},
        {"sc_discount_details_purchase", none},
        {"sl_list_transactions_1", none},
        {"pl_list_transactions_1", none},
        {"pl_remittance_advice_pay",
         [](const Company&) { return std::vector<Value>{Value("GBP"), Value(Decimal(1440)), Value("CHQ")}; },
         "cmd_cancel"},
        {"sl_delivery_details", [](const Company& c) { return std::vector<Value>{Value(""), Value(c.delivery)}; }},
        {"sl_delivery_new", [](const Company& c) { return std::vector<Value>{Value(c.customer)}; }},
        {"nl_report_profit_loss", none},
        {"nl_report_balance_sheet", none},
        {"nl_report_audit_trail", none},
        {"sl_tran_invoice_2", [](const Company& c) { return std::vector<Value>{Value("NI"), Value(c.customer)}; }},
    };
    return o;
}

void open_window(benchmark::State& state, const Opening& o) {
    Company& c = company();
    const std::vector<Value> params = o.params(c);
    // The dump of the window's first opening in the run: some openings write (a batch
    // window starts a new batch), so a later one shows what the ones before it left.
    static std::map<std::string, std::string> dumps;
    std::string& first = dumps[o.window];
    for (auto _ : state) {
        if (o.cancel) {  // dumped and closed by its script, as it runs
            c.ui.on_modal(o.window, [&](forms::Form& f) {
                if (first.empty())
                    for (const auto& ctl : f.controls()) dump(*ctl, first);
                c.s->click(f.get<forms::Button>(o.cancel));
            });
            c.s->open(o.window, params);
            c.s->release_all();
            continue;
        }
        forms::Form* f = c.s->open(o.window, params);
        if (!f) return state.SkipWithError("the window did not open");
        if (first.empty())
            for (const auto& ctl : f->controls()) dump(*ctl, first);
        c.s->release_all();
    }
    if (const char* to = std::getenv("ACC_WINDOW_DUMPS"))  // the dump itself, to see what differs
        std::ofstream(std::string(to) + "/" + o.window + ".txt") << first;
    char label[32];
    std::snprintf(label, sizeof label, "dump %016llx", static_cast<unsigned long long>(std::hash<std::string>{}(first)));
    state.SetLabel(label);
}

const int registered = [] {
    for (const Opening& o : openings())
        benchmark::RegisterBenchmark(o.window, [&o](benchmark::State& st) { open_window(st, o); })
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Iterations(300)  // the same openings in every run, so the writes some make are the same
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

}  // namespace

ACC_BENCH_MAIN()
