// The shipped chart-of-accounts templates.
#include "company/chart_templates.h"

#include "frame/session.h"
#include "nominal/nl_template_import.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// Builds the result one character at a time, so the ampersand of an entity just written is not
// escaped again. Quotes pass through unchanged: tag() puts the value between an opening and a
// closing tag, not inside an attribute.
std::string escape(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (ch == '&') out += "&amp;";
        else if (ch == '<') out += "&lt;";
        else if (ch == '>') out += "&gt;";
        else out += ch;
    }
    return out;
}

// The value is escaped but the name is written as given, so callers must pass a valid element
// name. An empty value still gives an opening and a closing tag.
std::string tag(const char* name, std::string_view value) {
    return std::string("<") + name + ">" + escape(value) + "</" + name + ">";
}

// Three accounts get placeholder wording in place of the built-in text, so the template carries no
// fixed ledger or tax name. The other descriptions are copied as they are.
std::string account_description(const defaults::Account& a) {
    if (a.desc == defaults::desc_tax_control) return "#app_tax# Control";
    if (a.desc == defaults::desc_sl_opening) return "#app_sl_code# Opening Balances";
    if (a.desc == defaults::desc_pl_opening) return "#app_pl_code# Opening Balances";
    return std::string(a.desc);
}

}  // namespace

// The fixed part takes 29 characters. install_chart_templates keeps 40, so 11 are left for the
// region: "United Kingdom" is kept as "Standard chart of accounts - United King".
std::string region_chart_name(const defaults::Region& r) { return "Standard chart of accounts - " + std::string(r.name); }

std::string region_chart_template(const defaults::Region& r) {
    using defaults::When;
    const bool gbr = r.iso3 == "GBR";
    std::string x = "<?xml version=\"1.0\"?>\n<chart_template>\n <chart_of_accounts>\n";
    for (const defaults::Account& a : defaults::chart()) {
        // The payroll accounts of the United Kingdom payroll module are left to it.
        if (a.when == When::uk_payroll || a.when == When::uk_payroll_gbr) continue;
        // Accounts tied to or barred from GBR stay in the template of every region and carry a
        // country mark instead. The analysis codes further down are handled differently: they are
        // dropped here, while the template is built.
        std::string filter;
        if (a.when == When::gbr) filter = tag("only_country", "GBR");
        if (a.when == When::not_gbr) filter = tag("exclude_country", "GBR");
        x += "  <account>" + tag("code", a.accno) + tag("type", std::to_string(a.type)) + tag("report_group", a.rcode) +
             tag("cash_flow_group", a.ccode) + tag("description", account_description(a)) +
             tag("cash_book", a.cash ? "Y" : "N") + tag("currency", r.cu_code) + tag("adp", std::to_string(a.direct)) +
             filter + "</account>\n";
    }
    x += " </chart_of_accounts>\n <report_groups>\n";
    // Report groups and cash flow groups come mixed in one list but need a section each. The cash
    // flow rows are collected here and added once the report section is closed.
    std::string flows = " <cash_flow_groups>\n";
    for (const defaults::Group& g : defaults::groups()) {
        const std::string body = tag("code", g.code) + tag("description", g.desc) + tag("type", std::to_string(g.rate)) +
                                 tag("position", std::to_string(g.position));
        if (g.type == 'N') x += "  <report>" + body + "</report>\n";
        else flows += "  <cash_flow>" + body + "</cash_flow>\n";
    }
    x += " </report_groups>\n" + flows + " </cash_flow_groups>\n <sales_analysis_codes>\n";
    // Same method as for the groups: purchase codes wait in their own string until the sales
    // section has been closed.
    std::string purchases = " <purchase_analysis_codes>\n";
    for (const defaults::AnalysisCode& a : defaults::analysis_codes()) {
        if (a.when == When::gbr && !gbr) continue;
        if (a.type == 'S')
            x += "  <sales_analysis>" + tag("code", a.code) + tag("description", a.desc) + tag("account_sales", a.account) +
                 "</sales_analysis>\n";
        else
            purchases += "  <purchase_analysis>" + tag("code", a.code) + tag("description", a.desc) +
                         tag("account_purchase", a.account) + tag("type", std::to_string(a.group)) + "</purchase_analysis>\n";
    }
    x += " </sales_analysis_codes>\n" + purchases + " </purchase_analysis_codes>\n <payment_type_codes>\n";
    // The region's own word decides which of two alternative rows is used. With "Cheque" the
    // other_word rows are skipped; with "Check" the cheque_word rows are skipped, and an
    // other_word row takes "Check" as its description.
    const bool cheque = r.cheque == "Cheque";
    for (const defaults::PaymentType& p : defaults::payment_types()) {
        if ((p.when == defaults::PaymentWhen::cheque_word && !cheque) || (p.when == defaults::PaymentWhen::other_word && cheque))
            continue;
        const std::string desc = p.when == defaults::PaymentWhen::other_word ? std::string(r.cheque) : std::string(p.desc);
        // A payment type gives a sales row "P" and, when it also serves purchases, a second row
        // "Y" with the same code, description and account.
        for (const char* type : {"P", "Y"}) {
            if (*type == 'Y' && !p.purchases) continue;
            x += "  <payment_type>" + tag("code", p.code) + tag("type", type) + tag("description", desc) +
                 tag("account_payment", p.account) + "</payment_type>\n";
        }
    }
    x += " </payment_type_codes>\n <asset_type_codes>\n";
    for (const defaults::AssetType& a : defaults::asset_types())
        x += "  <asset_type>" + tag("code", a.code) + tag("description", a.desc) + tag("account_asset", a.asset) +
             tag("account_deprn_exp", a.dep_expense) + tag("account_deprn_ast", a.acc_dep) +
             tag("depreciaton_rate", "25") + tag("depreciaton_type", "1") + "</asset_type>\n";
    x += " </asset_type_codes>\n</chart_template>\n";
    return x;
}

void install_chart_templates(frame::Session& s) {
    db::Environment& env = s.environment();
    const db::TableDef& def = db::Layouts::instance().get("sys_ca");
    db::Database& dbase = env.database(db::Folder::System);
    // The table has to exist before the session below opens a cursor on it.
    if (!dbase.has_table("sys_ca")) dbase.create_table(def, env.date_format);
    db::DataSession ds(env);
    db::Cursor& ca = ds.open("sys_ca");
    db::Transaction tx(dbase);
    for (const defaults::Region& r : defaults::regions()) {
        const std::string name = region_chart_name(r);
        // The key is cut and padded to 40 characters, the same cut as the stored description, so a
        // second run finds its own rows and adds nothing. Two regions whose names agree in their
        // first 11 characters would share one key, and the second would be passed over.
        if (ca.seek_exact(text::pad_right(text::left(name, 40), 40))) continue;
        ca.append({{"ca_desc", Value(text::left(name, 40))},
                   {"ca_iso", Value(std::string(r.iso3))},
                   {"ca_chart", Value(region_chart_template(r))}});
    }
    tx.commit();
}

void apply_chart_record(frame::Ctx c, int record) {
    frame::Borrowed tables(c.data);
    db::Cursor& ca = tables.open("sys_ca");
    // The ledger call below is given no record number, so the cursor must stand on the template
    // first. When the record can not be reached, nothing is applied and the caller is not told.
    if (!ca.go(record)) return;
    nominal::nl_apply_chart_of_accounts(c);
}

}  // namespace acc::company
