// The sales document engine's test fixture: a sales and stock company with open periods,
// the document-number counters set apart, and helpers that build a Document as the
// window does, save or post it, load a stored one and read its header back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/procs/dates.h"
#include "sales/sl_doc_save.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {

class SalesDocumentTest : public SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        for (const char* t : {"sl_sd", "sl_da", "em_ed", "ac_dt"}) create(t);
        const std::vector<std::string> periods = frame::account_periods(book());
        change([&](frame::CompanyContext& c) {
            c.app_prds = periods;
            c.app_istax = true;
        });
        db::Cursor& st = ds->get("ac_st");
        for (auto [slot, value] : {std::pair{4, 100}, {5, 200}, {13, 300}, {14, 400}, {25, 500}, {231, 7}}) {
            st.go(slot);
            st.replace("st_num", Value(Decimal(value)));  // the slot's text holds a setting
        }
    }

    // A new document of `kind` for a customer, dated 10 March 2025.
    Document make(std::string_view kind, const std::string& acode) {
        Document doc;
        clear(doc, d(2025, 3, 10));
        doc.tran_type = kind;
        doc.tran_status = "N";
        doc.tcode = new_transaction_code(book());
        doc.tdate = d(2025, 3, 10);
        doc.curr = "GBP";
        doc.tax_rate[1].rate[0] = Decimal(20);
        doc.tax_rate[1].ncode[0] = tax;
        customer_ = *read_customer(book(), acode);
        load_delivery_addresses(book(), doc, customer_);
        return doc;
    }
    // Adds a line: quantity x price at tax code 1 (20%); a stock item gives it a paired
    // cost line at `cost` each.
    static void add(Document& doc, const char* qty, const char* price, const std::string& desc,
                    const std::string& sanal = "GOODS", const std::string& item = {}, const char* cost = "0") {
        int k = 1;
        while (!doc.line(k).qty.is_zero() || !text::trim(doc.line(k).desc).empty()) ++k;
        DocLine& l = doc.line(k);
        doc.invoice_top = std::max(doc.invoice_top, k);
        l.qty = n(qty);
        l.each = n(price);
        l.amount = (l.qty * l.each).round(2);
        l.desc = desc;
        l.sanal = sanal;
        l.taxcode = "1 ";
        const Decimal t = (l.amount * Decimal(20) / Decimal(100)).round(2);
        TaxAnalysisRow& a = doc.tax_anal[1];
        a.cgoods += l.amount, a.goods += l.amount, a.ctax[0] += t, a.tax[0] += t;
        doc.value += l.amount;
        doc.tax += t;
        if (item.empty()) return;
        l.scode = item;
        l.ident = doc.ident++;
        CostLine& c = doc.costs_array[static_cast<size_t>(doc.costs_top++)];
        c.qty = l.qty;
        c.desc = "Cost " + desc;
        c.each = n(cost);
        c.value = (c.qty * c.each).round(2);
        c.ident = l.ident;
        c.scode = item;
        c.sanal = sanal;
        c.cmeth = "I";
    }
    SaveInput input() {
        SaveInput in;
        in.customer = customer_;
        in.account_box = customer_.accno;
        return in;
    }
    Result<Saved> save(Document& doc, std::string_view action, SaveInput in) {
        return tran_save(book(), doc, read_document_settings(book()), action, "N", in);
    }
    Result<Saved> save(Document& doc, std::string_view action) { return save(doc, action, input()); }
    // Loads a stored document into a fresh Document, as the window shows it.
    Document load(const std::string& code) {
        header(*ds, code);
        Document doc;
        auto r = load_document(book(), doc, read_document_settings(book()));
        EXPECT_TRUE(r) << r.reason();
        customer_ = *read_customer(book(), doc.stored.acode);
        load_delivery_addresses(book(), doc, customer_);
        return doc;
    }
    // The posted document `code` loaded for an edit whose first line, a stock line at 25
    // each costing 4.00, now holds `qty`.
    Document edited(const std::string& code, const char* qty) {
        Document e = load(code);
        e.tran_edit = true;
        e.tcode = new_transaction_code(book());
        e.line(1).qty = e.costs_array[0].qty = n(qty);
        e.line(1).amount = (n(qty) * Decimal(25)).round(2);
        e.costs_array[0].value = (n(qty) * Decimal(4)).round(2);
        e.tax_anal[1] = {};
        e.tax_anal[1].cgoods = e.tax_anal[1].goods = e.line(1).amount;
        e.tax_anal[1].ctax[0] = e.tax_anal[1].tax[0] = (e.line(1).amount * Decimal(20) / Decimal(100)).round(2);
        e.value = e.line(1).amount;
        e.tax = e.tax_anal[1].tax[0];
        return e;
    }
    // A field of a stored header.
    std::string field(const std::string& code, std::string_view f) {
        db::DataSession s(environment());
        db::Cursor& th = header(s, code);
        const Value& v = th.get(f);
        if (v.kind() == Value::Kind::Text) return th.text(f);
        if (v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer)
            return th.number(f).to_string(th.def().field(f).decimals);
        return v.to_display();
    }
    int64_t rows(const char* table, const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& t = s.open(table);
        t.set_order(1);
        int64_t k = 0;
        t.scan(code, [&](db::Cursor&) { return ++k, true; });
        return k;
    }

    DocumentCustomer customer_;
};

}  // namespace acc::sales::testing
