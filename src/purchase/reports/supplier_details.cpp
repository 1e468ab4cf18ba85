#include "purchase/reports/supplier_details.h"

#include <algorithm>

#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"
#include "purchase/internal/pl_bank.h"

namespace acc::purchase {

namespace {

constexpr std::string_view fa_fields[] = {"fa_name",  "fa_addr1", "fa_addr2", "fa_addr3", "fa_addr4", "fa_addr5",
                                          "fa_pcode", "fa_country", "fa_tel1", "fa_tel2", "fa_fax1",  "fa_fax2",
                                          "fa_notes", "fa_cdate", "fa_cwho",  "fa_udate", "fa_uwho"};
constexpr std::string_view ct_fields[] = {"ct_name",  "ct_pos",   "ct_sal",    "ct_tel",     "ct_fax",
                                          "ct_mobile", "ct_email", "ct_mailyn", "ct_emailyn", "ct_notes",
                                          "ct_cdate", "ct_cwho",  "ct_udate",  "ct_uwho"};
// A transaction as the advices' lines print it.
constexpr std::string_view th_fields[] = {"th_tcode", "th_tdate", "th_hist",  "th_type", "th_cisded",
                                          "th_ref",   "th_desc",  "th_value", "th_ostdg"};
constexpr std::string_view td_fields[] = {"td_qty", "td_desc", "td_sanal", "td_taxcode", "td_each", "td_value"};
constexpr std::string_view ra_fields[] = {"ra_rcode", "ra_rdate", "ra_pdate", "ra_cwho", "ra_value"};
constexpr std::string_view po_fields[] = {"th_pcode", "th_odate", "th_ddate", "th_ldate", "th_status", "th_desc",
                                          "th_value"};
constexpr std::string_view pd_fields[] = {"td_desc", "td_qty_ord", "td_qty_rec", "td_each"};

BankText bank(const std::string& shown) { return {shown, shown.empty() ? shown : detail::masked(shown)}; }

}  // namespace

std::string SupplierDetailsAsk::period() const {
    return summary == 1 ? "M" : summary == 2 ? "Q" : summary == 3 ? "A" : "";
}

bool SupplierDetailsAsk::more_than_account() const {
    return factors != 3 || contacts != 3 || transactions != 3 || diary != 3 || tran_inc || proforma || remittance ||
           po || add_inc || stock || letters || disputes;
}

std::vector<const char*> supplier_details_tables(const SupplierDetailsAsk& ask) {
    const bool listed = ask.transactions == 1 || ask.transactions == 2;
    const bool full = ask.supplier == 1;
    return sales::chosen_tables({
        {true, "pl_ac"},
        {full, "ac_cd"},
        {full, "sl_ac"},
        {full, "pl_to"},
        {ask.factors == 1 || ask.factors == 2, "pl_fa"},
        {ask.contacts == 1 || ask.contacts == 2, "pl_ct"},
        {ask.diary == 1 || ask.diary == 2, "ac_dr"},
        {ask.stock, "sc_mo"},
        {ask.letters, "ac_lf"},
        {ask.disputes, "ac_dh"},
        {listed || ask.proforma || !ask.period().empty() || (ask.remittance && ask.add_inc), "pl_th"},
        {(listed && ask.tran_inc) || (ask.proforma && ask.add_inc), "pl_td"},
        {ask.remittance, "pl_ra"},
        {ask.remittance && ask.add_inc, "pl_rd"},
        {ask.po, "po_th"},
        {ask.po && ask.add_inc, "po_td"}});
}

namespace {

constexpr auto& brief_fields = sales::account_brief_fields;
using At = sales::AccountAt;

// The supplier as the abbreviated and one-line forms print it, made from its brief fields
// as the whole record's read makes them; each looked for first where a read of the brief
// fields puts it.
SupplierRead brief_read(const Fields& f) {
    const auto field = [&](size_t k) -> const Value& { return f.get(k, brief_fields[k]); };
    const auto kept = [&](size_t k) { return text::rtrim(field(k).text()); };
    SupplierRead r;
    Supplier& s = r.supplier;
    s.acode = field(At::acode).text();
    s.accno = kept(At::accno), s.name = kept(At::name);
    for (size_t i = 0; i < s.addr.size(); ++i) s.addr[i] = kept(At::addr + i);
    s.pcode = kept(At::pcode), s.country = kept(At::country);
    s.tel1 = kept(At::tel1), s.tel2 = kept(At::tel2), s.fax1 = kept(At::fax1), s.fax2 = kept(At::fax2);
    s.email = kept(At::email), s.web = kept(At::web);
    s.status = static_cast<int>(field(At::status).integer());
    return r;
}

void supplier_blocks(const frame::Book& b, const SupplierRead& read, const SupplierDetailsAsk& ask,
                     SupplierDetailsSink& sink, sales::BatchBlocks* batch);

}  // namespace

std::span<const std::string_view> supplier_brief_fields() { return brief_fields; }

frame::Result<bool> supplier_details(const frame::Book& b, std::string_view acode, const SupplierDetailsAsk& ask,
                                     SupplierDetailsSink& sink, sales::BatchBlocks* batch) {
    const std::string code = text::pad_right(acode, 8);
    if (text::trim(acode).empty()) return frame::Result<bool>::refused(supplier_not_located);
    if (ask.supplier == 1) {
        std::optional<SupplierRead> read = pl_read_supplier(b, code);
        if (!read) return frame::Result<bool>::refused(supplier_not_located);
        supplier_blocks(b, *read, ask, sink, batch);
        return true;
    }
    const std::vector<Fields> su = sales::account_block(b, "pl_ac", data::pl_ac::by_code, code, brief_fields);
    if (su.empty()) return frame::Result<bool>::refused(supplier_not_located);
    supplier_blocks(b, brief_read(su.front()), ask, sink, batch);
    return true;
}

frame::Result<bool> supplier_details(const frame::Book& b, const Fields& su, const SupplierDetailsAsk& ask,
                                     SupplierDetailsSink& sink, sales::BatchBlocks* batch) {
    if (ask.supplier == 1) return supplier_details(b, su.text("ac_acode"), ask, sink, batch);
    supplier_blocks(b, brief_read(su), ask, sink, batch);
    return true;
}

namespace {

// The current transactions of the supplier of `code` dated from `from` to `to`, in the
// list's order (by date, then code): the range of the current letter in the order by
// account and history, which reads those records alone rather than every one of the
// dates; it orders a date's records by reference, so they are put in code order after.
void current_list(db::Cursor& th, const std::string& code, Date from, Date to, DetailList& list) {
    th.set_order(data::pl_th::by_account_history);
    const std::string of = code + "C";
    sales::letter_list(th, of + from.dtos(), of + to.dtos(), list);
    const auto before = [&](const DetailTran& a, const DetailTran& b) {
        return a.tdate != b.tdate ? a.tdate < b.tdate : list.text(a.tcode) < list.text(b.tcode);
    };
    // References mostly follow the codes' order: a list already in code order is left as it is.
    std::vector<DetailTran>& docs = list.docs;
    if (!std::is_sorted(docs.begin(), docs.end(), before)) std::stable_sort(docs.begin(), docs.end(), before);
}

void supplier_blocks(const frame::Book& b, const SupplierRead& read, const SupplierDetailsAsk& ask,
                     SupplierDetailsSink& sink, sales::BatchBlocks* batch) {
    const std::string code = text::pad_right(read.supplier.acode, 8);
    if (ask.supplier >= 1 && ask.supplier <= 3) {
        SupplierAccount a{read, bank(read.supplier.iban), bank(read.supplier.baccnt), bank(read.supplier.bsort)};
        sink.account(a);
    }
    if (ask.factors == 1 || ask.factors == 2)
        sink.factors(sales::block_rows(batch, b, "pl_fa", data::pl_fa::by_account, "", "fa_acode", code, fa_fields));
    if (ask.contacts == 1 || ask.contacts == 2)
        sink.contacts(sales::block_rows(batch, b, "pl_ct", data::pl_ct::by_account_factor, "", "ct_acode", code, ct_fields));
    if (ask.diary == 1 || ask.diary == 2) sink.diary(sales::diary_block(b, "P", code, batch));
    if (ask.stock) sink.stock(sales::stock_block(b, code, 3, 4, batch));
    if (ask.letters) sink.letters(sales::letters_block(b, "P", code, batch));
    if (ask.disputes) sink.disputes(sales::disputes_block(b, "P", code, batch));

    auto lines_of = [&](std::vector<DetailDoc>& docs, const char* table, const db::IndexOrder& order,
                        const char* key_field, std::span<const std::string_view> fields) {
        frame::TableVisit td(b, table);
        td->set_order(order);
        sales::detail_lines(*td, key_field, fields, docs);
    };
    const bool dated = !ask.from.blank() && !ask.to.blank() && ask.from <= ask.to;
    const std::string from = code + ask.from.dtos(), to = code + ask.to.dtos();
    const bool listed = ask.transactions == 1 || ask.transactions == 2;
    // The transaction list and the proformas asked, from one read of the range.
    std::vector<std::string_view> kinds;
    if (listed) kinds.push_back(ask.transactions == 1 ? "" : "C");
    if (ask.proforma) kinds.push_back("P");
    std::vector<DetailList> lists(kinds.size());
    if (dated && !kinds.empty()) {
        if (listed) sink.list_coming(ask.transactions == 1 ? "TA" : "TC");
        frame::TableVisit th(b, "pl_th");
        if (kinds.size() == 1 && kinds[0] == "C") {
            current_list(*th, code, ask.from, ask.to, lists.front());
        } else {
            th->set_order(data::pl_th::by_account_date);
            sales::detail_lists(*th, from, to, kinds, lists, ask.proforma);
        }
    }
    DetailList docs, proformas;
    if (listed) docs = std::move(lists.front());
    if (ask.proforma) proformas = std::move(lists.back());
    const auto list = [&](std::string_view name, bool lines, DetailList& of) {
        if (lines) {
            frame::TableVisit td(b, "pl_td");
            td->set_order(data::pl_td::by_tran_line);
            sales::detail_lines(*td, td_fields, of);
        }
        sink.transactions(name, lines, of);
    };
    if (listed) list(ask.transactions == 1 ? "TA" : "TC", ask.tran_inc, docs);

    const std::string period = ask.period();
    if (!period.empty()) sink.summary(period, sales::account_summary(b, data::pl_th::by_account_date, code, period, ask.from, ask.to));
    if (ask.proforma) list("P", ask.add_inc, proformas);

    if (ask.remittance) {
        std::vector<RemittanceDoc> docs;
        for (Fields& ra : sales::account_block(b, "pl_ra", data::pl_ra::by_account_date, code, ra_fields))
            docs.push_back({std::move(ra), {}});
        if (ask.add_inc) {
            frame::TableVisit rd(b, "pl_rd");
            frame::TableVisit th(b, "pl_th");
            rd->set_order(data::pl_rd::by_advice_tran);
            th->set_order(data::pl_th::by_code);
            for (RemittanceDoc& d : docs) {
                std::vector<std::string> tcodes;
                rd->scan(d.ra.text("ra_rcode"), [&](db::Cursor& c) {
                    tcodes.push_back(c.text("rd_tcode"));
                    return true;
                });
                d.lines = tcodes.size();
                // A line whose transaction is gone is left out.
                for (const std::string& t : tcodes)
                    if (th->seek_exact(t)) d.trans.push_back(sales::read_fields(*th, th_fields));
            }
        }
        sink.remittances(ask.add_inc, docs);
    }
    if (ask.po) {
        std::vector<DetailDoc> docs;
        for (Fields& o : sales::account_block(b, "po_th", data::po_th::by_supplier_date, code, po_fields))
            docs.push_back({std::move(o), {}});
        if (ask.add_inc) lines_of(docs, "po_td", data::po_td::by_order_line, "th_pcode", pd_fields);
        sink.orders(ask.add_inc, docs);
    }
}

}  // namespace

}  // namespace acc::purchase
