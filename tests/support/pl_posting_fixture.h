// Purchase transactions posted as the purchase document window posts them, for the tests
// of the engine calls that act on posted transactions (allocation, payment, deletion,
// early settlement): PurchaseBookTest's documents given their legs, balances and
// turnover, a payment type CHQ on the bank account (NOBANK without one), tax code 1 in
// the code table, and the image and dispute tables.
//
//   class MyTest : public acc::testing::PlPostingTest {};
//   TEST_F(MyTest, ...) { const std::string inv = invoice(paper, "120.00"); ... }
//
// An invoice of "120.00" holds 100.00 of goods and 20.00 of tax (code 1): its legs debit
// purchases 100.00 and tax 20.00 and credit creditors control 120.00; the supplier's
// balance and balance tax rise by its value and tax, its year's turnover by its goods.
// Every test ends with the purchase and the ledger check in full.
#pragma once

#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "purchase/pl_batch.h"
#include "purchase/pl_payment.h"
#include "support/stop_mid_write.h"
#include "support/purchase_fixture.h"

namespace acc::testing {

class PlPostingTest : public PurchaseBookTest {
protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        for (db::Cursor& st = tables("ac_st"); st.reccount() < 520;) st.append({});
        tables("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("CHQ")}, {"cd_desc", Value("Cheque")},
                                {"cd_ncode1", Value(bank)}});
        tables("ac_cd").append({{"cd_type", Value("Y")}, {"cd_code", Value("NOBANK")}, {"cd_desc", Value("No account")}});
        for (const char* t : {"ac_im", "ac_dt"}) create(t);
        change([&](frame::CompanyContext& c) {
            c.app_prds = frame::account_periods(book());
            // Code 1 read from the code table (code 77 is not there).
            c.app_tax_tables.app_tax_rate[1].desc = "Standard";
            c.app_tax_tables.app_tax_rate[1].flags = "       ";
        });
    }

    // Posts a document written by document(): goods to purchases, tax to the tax account,
    // the construction-industry deduction to its account, the rest to creditors control.
    std::string posted(const Doc& d) {
        const std::string code = document(d);
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        th.seek_exact(code);
        const Decimal value = th.number("th_value"), tax_amount = th.number("th_tax"), cisded = th.number("th_cisded");
        const Decimal goods = (value - tax_amount).round(2), owed = (value - cisded).round(2);
        nominal::PostingGroup g(book());
        auto leg = [&](const std::string& ac, const Decimal& amount) {  // + debit, - credit
            if (amount.is_zero()) return;
            g.post(ac, "P/L", d.date, "Posting", "", code, amount > 0 ? amount : Decimal(0),
                   amount < 0 ? -amount : Decimal(0));
        };
        leg(purchases, goods);
        leg(tax, tax_amount);
        leg(cis, -cisded);
        leg(creditors, -owed);
        EXPECT_EQ(g.commit().reason(), "");
        th.seek_exact(code);
        th.replace("th_nlpost", Value(g.code()));
        db::Cursor& ac = tables("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(d.acode);
        ac.replace({{"ac_balance", Value((ac.number("ac_balance") + owed).round(2))},
                    {"ac_balvat", Value((ac.number("ac_balvat") + tax_amount).round(2))}});
        const std::string year = nominal::get_nl_period(book(), d.date).substr(0, 4);
        db::Cursor& to = tables("pl_to");
        to.set_order(data::pl_to::by_account_year);
        if (to.seek_exact(d.acode + year)) to.replace("to_value", Value((to.number("to_value") + goods).round(2)));
        else to.append({{"to_acode", Value(d.acode)}, {"to_year", Value(year)}, {"to_value", Value(goods)}});
        return code;
    }

    // An invoice (or, with a negative value, a credit note) of `value`, a sixth of it tax.
    std::string invoice(const std::string& acode, const char* value, Date date = Date::from_ymd(2025, 3, 10)) {
        const Decimal v = Decimal::parse(value), t = (v / 6).round(2), goods = (v - t).round(2);
        return posted({.acode = acode,
                       .type = v < 0 ? 3 : 1,
                       .lines = {{goods.to_string(2)}},
                       .taxes = {{.code = 1, .goods = goods.to_string(2), .tax1 = t.to_string(2)}},
                       .date = date});
    }

    // A payment of `amount` (positive) through pl_money_save.
    std::string payment(const std::string& acode, const char* amount, Date date = Date::from_ymd(2025, 3, 12)) {
        auto r = purchase::pl_money_save(book(), entry(acode, amount, date));
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    purchase::PlMoneyEntry entry(const std::string& acode, const char* amount, Date date = Date::from_ymd(2025, 3, 12)) {
        return {.acode = acode, .date = date, .ptype = "CHQ", .curr = "GBP", .ref = "100234",
                .amount = Decimal::parse(amount)};
    }

    // Runs `work` in a child process over the same company, another user's book; returns
    // its pid. The child exits 0 when the work finished without an exception.
    pid_t in_child(const std::function<void(const frame::Book&)>& work) {
        const frame::CompanyContext company = co->company;
        const pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 1;
        try {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            work(other.book(data, "child"));
            rc = 0;
        } catch (...) {
        }
        _exit(rc);
    }

    // A child posting the saved batch `bcode` stopped after its first row written, then
    // after 1,500, and killed there each time: `tables` as before, the batch unposted.
    void expect_killed_batch_post_leaves_nothing(const std::string& bcode, const std::vector<const char*>& tables) {
        const std::string before = acc::testing::table_text(environment(), {tables.begin(), tables.end()});
        for (int after : {1, 1500}) {
            const char c = acc::testing::kill_mid_write([&](int fd) {
                return in_child([&](const frame::Book& other) {
                    std::optional<purchase::Batch> mine = purchase::pl_batch_read(other, bcode);
                    acc::testing::stop_after_changes(other.data.database_of("pl_th").handle(), after, fd);
                    if (mine) purchase::pl_batch_post(other, *mine);
                    if (write(fd, "d", 1) != 1) _exit(2);  // the posting ended before the stop
                });
            });
            ASSERT_EQ(c, 'k') << "the child's posting ended before its " << after << " rows";
            EXPECT_EQ(acc::testing::table_text(environment(), {tables.begin(), tables.end()}), before);
            EXPECT_FALSE(purchase::pl_batch_read(book(), bcode)->posted());
        }
    }

    // Sets fields of a transaction header (th_eval, th_edate ...).
    void set(const std::string& code, std::initializer_list<std::pair<const char*, Value>> fields) {
        db::Cursor& th = tables("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(code));
        for (const auto& [f, v] : fields) th.replace(f, v);
    }

    // A header's field as read now, in a session of its own.
    Value field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(data::pl_th::by_code);
        return th.seek_exact(code) ? th.get(name) : Value();
    }
    Decimal ostdg(const std::string& code) { return field(code, "th_ostdg").number(); }
    std::string hist(const std::string& code) { return text::trim(field(code, "th_hist").text()); }
    Decimal balance(const std::string& acode, const char* f = "ac_balance") {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        return ac.seek_exact(acode) ? ac.number(f) : Decimal(0);
    }
};

}  // namespace acc::testing
