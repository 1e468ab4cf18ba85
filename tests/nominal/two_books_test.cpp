// Two sessions of one process posting at the same time, through books and no session:
// each has its own database environment, and with it its own open posting scopes and
// the periods they read. On two companies their groups are open at once; on one company
// they take turns group by group. Every group is written whole.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "support/book_fixture.h"
#include "support/ledger_check.h"
#include "support/temp_folder.h"

namespace acc::nominal::testing {
namespace {

using acc::testing::TestBooks;

Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

// A nominal company over `root` reached through a book: made there (tables, settings
// slots, a bank and a sales account, the periods of 2025), or joined when `make` is false.
struct Company {
    Company(const std::string& root, const std::string& user, bool make) : books(root, user) {
        data::declare_all_tables();
        data::declare_company_tables();
        data::declare_frame_tables();
        books.company.app_year = "2025";
        books.company.app_period = " 3";
        books.company.app_prd_sdate = d(2025, 3, 1);
        books.company.app_prd_edate = d(2025, 3, 31);
        books.company.app_fys = d(2025, 1, 1);
        books.company.app_fye = d(2025, 12, 31);
        books.company.app_prd_last = 12;
        data = std::make_unique<db::DataSession>(books.env);
        bank = text::pad_left("1", 8);
        sales = text::pad_left("2", 8);
        if (!make) {
            for (const char* t : {"ac_st", "nl_ac", "nl_th", "nl_ap", "nl_pd"}) data->open(t);
            return;
        }
        for (const char* t : {"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "nl_te", "warning"}) books.create(t);
        db::Cursor& st = data->open("ac_st");
        for (int n = 1; n <= 405; ++n) st.append({{"record", Value(Decimal(n))}});
        auto set_slot = [&](int slot, Decimal num) {
            st.go(slot);
            st.replace({{"st_num", Value(num)}});
        };
        for (int slot : {frame::counter::nl_posting, frame::counter::nl_group, frame::counter::nl_account}) set_slot(slot, 1);
        set_slot(slot::periods_in_year, 12);
        set_slot(slot::period_type, calendar_month);
        db::Cursor& ac = data->open("nl_ac");
        frame::Book b = book();
        EXPECT_EQ(add_account(b, ac, "1200", "Bank", asset, "Y"), bank);
        EXPECT_EQ(add_account(b, ac, "4000", "Sales", income, "N"), sales);
        for (const char* t : {"nl_th", "nl_ap", "nl_pd"}) data->open(t);
        nl_create_periods(b, calendar_month, 12, 2025, d(2025, 1, 1)).value();
    }
    frame::Book book() { return books.book(*data); }

    static std::string add_account(const frame::Book& b, db::Cursor& ac, const std::string& accno, const std::string& desc,
                                   int type, const std::string& cash) {
        std::string ncode = frame::get_new_code(b, frame::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
        ac.append({{"ac_ncode", Value(ncode)}, {"ac_accno", Value(accno)}, {"ac_desc", Value(desc)},
                   {"ac_type", Value(Decimal(type))}, {"ac_cash", Value(cash)}, {"ac_curr", Value("GBP")}});
        return ncode;
    }
    // The legs of a group.
    int64_t legs_of(const std::string& group) {
        db::DataSession s(books.env);
        db::Cursor& t = s.open("nl_th");
        t.set_order(4);
        int64_t n = 0;
        t.scan(group, [&](db::Cursor&) {
            ++n;
            return true;
        });
        return n;
    }

    TestBooks books;
    std::unique_ptr<db::DataSession> data;
    std::string bank, sales;
};

class TwoBooksTest : public ::testing::Test {
protected:
    acc::testing::TempFolder dir{"two-books"};
    const std::string root = dir.path();
};

TEST_F(TwoBooksTest, TwoCompaniesPostWithTheirGroupsOpenAtOnce) {
    Company a(root + "/a", "ANNE", true), b(root + "/b", "BEN", true);
    std::string code_a, code_b;
    {
        PostingGroup ga(a.book());
        ga.post(a.bank, "JN", d(2025, 3, 10), "Anne", "", "", 100, 0);
        PostingGroup gb(b.book());
        EXPECT_EQ(PostingGroup::open_on(a.book(), a.data->database_of("nl_th")), &ga);
        EXPECT_EQ(PostingGroup::open_on(b.book(), b.data->database_of("nl_th")), &gb);
        EXPECT_EQ(PostingGroup::open_on(a.book(), b.data->database_of("nl_th")), nullptr);
        gb.post(b.bank, "JN", d(2025, 4, 2), "Ben", "", "", 0, 40);
        ga.post(a.sales, "JN", d(2025, 3, 10), "Anne", "", "", 0, 100);
        // Ben's second leg goes to no account and is refused: only his group fails.
        gb.post("", "JN", d(2025, 4, 2), "Ben", "", "", 40, 0);
        EXPECT_FALSE(gb.commit());
        EXPECT_EQ(ga.commit().reason(), "");
        code_a = ga.code();
    }
    {
        PostingBatch batch(b.book());
        PostingGroup gb(b.book());
        gb.post(b.bank, "JN", d(2025, 4, 2), "Ben", "", "", 0, 40);
        PostingGroup ga(a.book());  // another environment: not inside Ben's batch
        ga.post(a.bank, "JN", d(2025, 5, 1), "Anne", "", "", 7, 0);
        gb.post(b.sales, "JN", d(2025, 4, 2), "Ben", "", "", 40, 0);
        ga.post(a.sales, "JN", d(2025, 5, 1), "Anne", "", "", 0, 7);
        EXPECT_EQ(gb.commit().reason(), "");
        EXPECT_EQ(ga.commit().reason(), "");
        batch.commit();
        code_b = gb.code();
    }
    EXPECT_EQ(a.legs_of(code_a), 2);
    EXPECT_EQ(b.legs_of(code_b), 2);
    EXPECT_TRUE(a.books.host.errors.empty());
    acc::testing::expect_ledger_consistent(a.books.env);
    acc::testing::expect_ledger_consistent(b.books.env);
}

// One company, two environments: a group holds the company database for writing until
// it ends, so the sessions' groups take turns, and each sees what the other committed
// (the periods the other made, the counter the other moved).
TEST_F(TwoBooksTest, TwoSessionsOnOneCompanyPostGroupByGroup) {
    Company a(root + "/co", "ANNE", true), b(root + "/co", "BEN", false);
    std::vector<std::string> codes;
    for (int round = 0; round < 4; ++round) {
        Company& who = round % 2 == 0 ? a : b;
        PostingGroup g(who.book());
        g.post(who.bank, "JN", d(2025, 3, 1 + round), "Turn", "", "", 10 + round, 0);
        g.post(who.sales, "JN", d(2025, 3, 1 + round), "Turn", "", "", 0, 10 + round);
        EXPECT_EQ(g.commit().reason(), "");
        codes.push_back(g.code());
    }
    // Ben makes next year's periods; Anne's next group files its leg there.
    nl_create_periods(b.book(), calendar_month, 12, 2026, d(2026, 1, 1)).value();
    {
        PostingGroup g(a.book());
        g.post(a.bank, "JN", d(2026, 2, 3), "Next year", "", "", 5, 0);
        g.post(a.sales, "JN", d(2026, 2, 3), "Next year", "", "", 0, 5);
        EXPECT_EQ(g.commit().reason(), "");
        codes.push_back(g.code());
    }
    for (size_t i = 1; i < codes.size(); ++i) EXPECT_LT(codes[i - 1], codes[i]);
    for (const std::string& c : codes) EXPECT_EQ(a.legs_of(c), 2) << c;
    db::DataSession s(a.books.env);
    db::Cursor& ap = s.open("nl_ap");
    ASSERT_TRUE(ap.seek_exact(a.bank + "2026" + " 2"));
    EXPECT_EQ(ap.number("ap_trans"), Decimal(1));
    EXPECT_TRUE(a.books.host.told.empty());
    acc::testing::expect_ledger_consistent(a.books.env);
}

}  // namespace
}  // namespace acc::nominal::testing
