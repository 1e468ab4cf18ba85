// Purchase batches of invoices, credit notes and opening balances through the engine:
// each kind posts the documents pl_tran_save posts for the same lines, the opening
// balances on their account; the bad lines and batches that post nothing, a supplier
// held by another process; a posting killed in another process; two processes posting
// one batch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "purchase/pl_batch.h"
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"
#include "purchase/pl_proc.h"
#include "support/held_elsewhere.h"
#include "support/pl_posting_fixture.h"
#include "support/stop_mid_write.h"

namespace acc::purchase {
namespace {

namespace nl_th = data::nl_th;
namespace ac_st = data::ac_st;

// Posts purchase batches and compares what reaches the ledger with the same documents entered one
// at a time. PAPER and HAULAGE take the batches, their twin suppliers the single documents. line()
// and batch() build the input, keyed() posts the counterpart, and document() flattens a stored
// document into text so that two can be compared entry by entry. The refusal tests compare table
// snapshots instead. The last two tests save their batch first, because another process has to
// read it by its code.
Decimal n(const char* s) { return Decimal::parse(s); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class PlBatchDocumentsTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"ac_bh", "ac_bt"}) create(t);
        set_slot(frame::counter::batch, 1);
        opening = add_account("9998", "Opening balances", nominal::liability);
        set_text(ac_st::pl_opening_balances, opening);
        // OBAL leads to the same account as the setting above. The batch gets there by the
        // setting, a keyed document by this analysis code, and so their legs can be compared.
        analysis_code("OBAL", opening, "Opening balances");
        db::Cursor& cd = tables("ac_cd");
        for (const char* code : {" 0", " 1", " 2"})
            cd.append({{"cd_type", Value("T")}, {"cd_code", Value(code)}, {"cd_desc", Value("Tax")}});
        // NORTH is the department one invoice line names; SOUTH is not added, and a line naming it
        // is refused.
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("NORTH")}, {"cd_desc", Value("North")}});
        change([&](frame::CompanyContext& c) {
            c.app_pl = "Purchase Ledger";
            c.app_tax_tables.app_tax_rate[0].desc = "Zero rated";
            c.app_tax_tables.app_tax_rate[2].desc = "Reduced";
        });
        // Documents are compared field by field and balances in total, so a twin has to be set up
        // on the same terms as the supplier it mirrors.
        twin_paper = supplier("TPAPER", "Twin of Paper", 2, 30);
        twin_haulage = supplier("THAUL", "Twin of Haulage", 1, 0);
    }

    // A line as the batch stores it: amounts signed for the kind.
    static BatchLine line(const char* accno, const char* net, const char* tax, int code = 1, const char* panal = "MATS",
                          const char* dept = "", Date date = d(2025, 3, 12)) {
        BatchLine l;
        l.accno = accno;
        l.tdate = date;
        // The caller gives the signs: a credit note line of 50.00 and 10.00 tax is passed as
        // "-50.00" and "-10.00".
        l.value = n(net);
        l.tax[0] = n(tax);
        l.taxcode = code;
        l.sanal = panal;
        l.dept = dept;
        l.desc = "Office paper for March";
        l.po_ref = "SUP-4471";
        return l;
    }
    // Writes nothing to the batch tables. A test either saves the result with pl_batch_save or
    // hands it straight to pl_batch_post.
    Batch batch(int type, std::vector<BatchLine> lines) {
        Batch b = pl_batch_new(book(), type);
        b.lines = std::move(lines);
        return b;
    }

    // The same line keyed in the purchase document window for `acode` and posted.
    std::string keyed(const BatchLine& l, const std::string& acode, bool credit, const char* panal) {
        PlDocument doc = pl_new_document(book(), credit ? "NC" : "NI", "").value();
        doc.tdate = l.tdate;
        EXPECT_TRUE(pl_set_supplier(book(), doc, acode));
        doc.ref = l.po_ref;
        // Cut to 20 characters this is "Office paper for Mar"; the document's line below keeps the
        // full text.
        doc.desc = l.desc.substr(0, 20);  // as far as the window's input takes it
        doc.dept = l.dept;
        // The window takes amounts without a sign and the document type carries it: -50.00 is
        // keyed as 50.00 on an "NC". No tax amount is keyed, so the tax in a batch line must equal
        // what the ledger works out for its code, such as 2.00 on 40.00 for code 2.
        const Decimal net = l.value.abs();
        doc.lines = {{.qty = n("1"), .desc = l.desc, .panal = panal,
                      .taxcode = c_notax ? std::string() : std::to_string(l.taxcode), .each = net, .value = net}};
        auto r = pl_tran_save(book(), doc, "P");
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }

    // A document as stored, without what tells one document from another (its code,
    // supplier, batch mark, posting group, description) and with the analysis code
    // `panal` as keyed; its legs as account, debit and credit.
    std::vector<std::string> document(const std::string& tcode, const std::string& panal = {}) {
        std::optional<PlDocumentRows> rows = PlDocumentRows::read(book(), tcode);
        if (!rows) return {"none"};
        // The blanking is done on a copy, since rows->header.nlpost is still needed below to find
        // the legs.
        Header h = rows->header;
        // Blanked on both sides, these fields drop out of the comparison. The test checks the
        // batch mark and the description separately.
        h.tcode = h.acode = h.xref = h.nlpost = h.desc = h.log = "";
        std::vector<std::string> out;
        for (const db::Assignment& a : h.row()) out.push_back(std::string(a.first) + "=" + a.second.to_display());
        for (purchase::Line l : rows->lines) {
            l.tcode = "";
            // An opening balance's line has a blank analysis code where its twin was keyed with
            // OBAL, so the code is put in before comparing, padded to eight characters as stored.
            if (!panal.empty()) l.sanal = text::pad_right(panal, 8);
            for (const db::Assignment& a : l.row()) out.push_back(std::string(a.first) + "=" + a.second.to_display());
        }
        for (TaxRow x : rows->taxes) {
            x.tcode = "";
            for (const db::Assignment& a : x.row()) out.push_back(std::string(a.first) + "=" + a.second.to_display());
        }
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(nl_th::by_group);
        // The posting group is the key, right-aligned in eight characters.
        t.scan(text::pad_left(text::trim(rows->header.nlpost), 8), [&](db::Cursor& r) {
            // The account number comes first and a space follows it, which lets the test look for
            // legs starting with "9998 ". Legs are compared by position, so their order counts as
            // well.
            out.push_back(text::trim(nominal::get_nl_accno(book(), r.text(nl_th::th_ncode))) + " " +
                          r.number(nl_th::th_debit).to_string(2) + " " + r.number(nl_th::th_credit).to_string(2));
            return true;
        });
        return out;
    }

    std::string opening;
    std::string twin_paper, twin_haulage;
    // Must agree with the company's app_notax_pl, as keyed() leaves the tax code blank when it is
    // set; the test sets both together.
    bool c_notax = false;
};

// Each kind, under each scheme and without tax: the batch's documents are those keyed one
// by one for the twin suppliers, field by field, leg by leg, balance and turnover, apart
// from the batch mark and the description's " (batch n)"; opening balances post their
// purchase legs to the opening balances account; a line of nothing is settled ("H").
TEST_F(PlBatchDocumentsTest, EachKindPostsWhatTheDocumentWindowPosts) {
    struct Case {
        const char* what;
        int type;
        bool notax;
        std::vector<BatchLine> lines;
    };
    // The cases run one after another on the same books, so the balances add up from case to case,
    // for the suppliers and their twins alike. The two taxed sorts of opening balance differ in
    // that one brings its tax along under code 1 and the other has code 0 and no tax.
    const std::vector<Case> cases = {
        {"invoices", batch_kind::invoices, false,
         {line("PAPER", "100.00", "20.00"), line("HAULAGE", "40.00", "2.00", 2, "CARR", "NORTH"),
          line("PAPER", "0.00", "0.00")}},
        {"credit notes", batch_kind::credit_notes, false,
         {line("PAPER", "-50.00", "-10.00"), line("HAULAGE", "-8.00", "-0.40", 2, "CARR")}},
        {"opening balances, cash accounting", batch_kind::opening_balances, false,
         {line("PAPER", "300.00", "60.00", 1, ""), line("HAULAGE", "-25.00", "-5.00", 1, "")}},
        {"opening balances, standard scheme", batch_kind::opening_balances, false,
         {line("PAPER", "410.00", "0.00", 0, ""), line("HAULAGE", "-15.00", "0.00", 0, "")}},
        {"invoices without tax", batch_kind::invoices, true,
         {line("PAPER", "70.00", "0.00", 0), line("HAULAGE", "12.00", "0.00", 0, "CARR")}},
        {"opening balances without tax", batch_kind::opening_balances, true,
         {line("PAPER", "90.00", "0.00", 0, ""), line("HAULAGE", "-30.00", "0.00", 0, "")}},
    };
    for (const Case& k : cases) {
        c_notax = k.notax;
        change([&](frame::CompanyContext& c) { c.app_notax_pl = k.notax; });
        Batch b = batch(k.type, k.lines);
        const auto r = pl_batch_post(book(), b);
        ASSERT_TRUE(r) << k.what << ": " << r.reason();
        // One code for each line, in the order of the lines: the loop below pairs them by index.
        ASSERT_EQ(r->tcodes.size(), k.lines.size());
        const bool opening_kind = k.type == batch_kind::opening_balances;
        for (size_t i = 0; i < k.lines.size(); ++i) {
            const BatchLine& l = k.lines[i];
            // An opening balance is a credit when its gross is negative, so HAULAGE's -25.00 is
            // keyed as a credit note and PAPER's 300.00 as an invoice.
            const bool credit = l.gross() < 0 || k.type == batch_kind::credit_notes;
            const std::string twin = l.accno == "PAPER" ? twin_paper : twin_haulage;
            const char* panal = opening_kind ? "OBAL" : l.sanal.c_str();
            const std::string one = keyed(l, twin, credit, panal);
            const std::vector<std::string> mine = document(r->tcodes[i], panal), its = document(one);
            EXPECT_EQ(mine.size(), its.size()) << k.what << ", line " << i + 1;
            // Goes as far as the shorter of the two, so after a difference in length the entries
            // that differ are still reported.
            for (size_t j = 0; j < std::min(mine.size(), its.size()); ++j)
                EXPECT_EQ(mine[j], its[j]) << k.what << ", line " << i + 1;
            EXPECT_EQ(text::trim(field(r->tcodes[i], "th_xref").text()), text::trim(b.bcode)) << k.what;
            // The stored description is 20 characters long: 11 less the length of the code, 8 for
            // " (batch ", the code itself and 1 for the bracket. Batch 1 gives "Office pap (batch
            // 1)".
            EXPECT_EQ(text::trim(field(r->tcodes[i], "th_desc").text()),
                      text::left("Office paper for March", 11 - text::trim(b.bcode).size()) + " (batch " +
                          text::trim(b.bcode) + ")")
                << k.what;
        }
        for (const auto& [mine, its] : {std::pair{paper, twin_paper}, {haulage, twin_haulage}})
            for (const char* f : {"ac_balance", "ac_balvat"}) EXPECT_EQ(balance(mine, f), balance(its, f)) << k.what << f;
        if (opening_kind)
            for (const std::string& t : r->tcodes) {
                // Read without an analysis code this time, as just the legs matter here.
                const std::vector<std::string> legs = document(t);
                EXPECT_TRUE(std::any_of(legs.begin(), legs.end(), [&](const std::string& s) { return s.rfind("9998 ", 0) == 0; }))
                    << k.what;
            }
        for (size_t i = 0; i < k.lines.size(); ++i)
            EXPECT_EQ(hist(r->tcodes[i]), k.lines[i].gross().is_zero() ? "H" : "C") << k.what << ", line " << i + 1;
        std::optional<Batch> after = pl_batch_read(book(), b.bcode);
        EXPECT_TRUE(after->posted()) << k.what;
        EXPECT_EQ(after->trans, static_cast<int>(k.lines.size()));
        EXPECT_EQ(after->value, b.total());
        // Uses the batch as read back, which knows that it is posted; a second posting must be
        // refused.
        EXPECT_FALSE(pl_batch_post(book(), *after)) << k.what;
    }
}

// A batch refused whole: each bad line named (the good one not), the batch unposted and
// every ledger table as before; the batches refused before any line is looked at.
TEST_F(PlBatchDocumentsTest, BadInputPostsNothing) {
    struct Case {
        const char* what;
        int type;
        BatchLine bad;
        const char* reason;
    };
    // Net above zero with tax below it, the mix an opening balance may not have.
    BatchLine mixed = line("PAPER", "100.00", "-20.00", 1, "");
    BatchLine taxed_nowhere = line("PAPER", "100.00", "0.00", 77);
    const std::vector<Case> cases = {
        {"unknown supplier", batch_kind::invoices, line("NOBODY", "5.00", "1.00"),
         "Line 2: Supplier a/c NOBODY could not be found?"},
        {"closed period", batch_kind::invoices, line("PAPER", "5.00", "1.00", 1, "MATS", "", d(2023, 6, 1)),
         "Line 2: date 01/06/2023 in no open account period"},
        {"no date", batch_kind::invoices, line("PAPER", "5.00", "1.00", 1, "MATS", "", Date()), "Line 2: no date"},
        {"unknown tax code", batch_kind::invoices, taxed_nowhere, "Line 2: VAT code 77 not found"},
        {"unknown analysis code", batch_kind::invoices, line("PAPER", "5.00", "1.00", 1, "NOSUCH"),
         "Line 2: purchase analysis code NOSUCH not found"},
        {"unknown department", batch_kind::invoices, line("PAPER", "5.00", "1.00", 1, "MATS", "SOUTH"),
         "Line 2: department SOUTH not found"},
        {"negative invoice", batch_kind::invoices, line("PAPER", "-5.00", "-1.00"), "Line 2: negative amount"},
        {"positive credit note", batch_kind::credit_notes, line("PAPER", "5.00", "1.00"),
         "Line 2: a credit note's amounts can not be above zero"},
        {"opening balance mixing signs", batch_kind::opening_balances, mixed,
         "Line 2: an opening balance's amounts must all carry one sign"},
    };
    for (const Case& k : cases) {
        // Leaves out the batch tables, because the batch itself is saved before its posting is
        // refused.
        const std::string before = snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "nl_th"});
        // The good line has to suit the kind or it would be refused too: negative for credit
        // notes, without an analysis code for opening balances.
        BatchLine good = line("HAULAGE", k.type == batch_kind::credit_notes ? "-1.00" : "1.00", "0.00", 1,
                              k.type == batch_kind::opening_balances ? "" : "MATS");
        Batch b = batch(k.type, {good, k.bad});
        ASSERT_TRUE(pl_batch_save(book(), b)) << k.what;
        const auto r = pl_batch_post(book(), b);
        ASSERT_FALSE(r) << k.what;
        EXPECT_NE(r.reason().find(k.reason), std::string::npos) << k.what << ": " << r.reason();
        EXPECT_EQ(r.reason().find("Line 1"), std::string::npos) << k.what;
        EXPECT_FALSE(pl_batch_read(book(), b.bcode)->posted()) << k.what;
        EXPECT_EQ(snapshot({"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "nl_th"}), before) << k.what;
    }

    // Now the batch tables are included: these batches are refused without having been saved, so
    // not even a header may appear.
    const std::string before = snapshot({"pl_th", "pl_ac", "nl_th", "ac_bh", "ac_bt"});
    Batch empty = batch(batch_kind::invoices, {});
    EXPECT_EQ(pl_batch_post(book(), empty).reason(), "A batch without lines can not be posted.  ");
    // One line above the limit, 1001 against the 1000 in the message.
    Batch full = batch(batch_kind::invoices, std::vector<BatchLine>(sales::batch_line_limit + 1, line("PAPER", "1.00", "0.20")));
    EXPECT_EQ(pl_batch_save(book(), full).reason(), "A batch holds at most 1000 lines.  ");
    EXPECT_FALSE(pl_batch_post(book(), full));
    EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th", "ac_bh", "ac_bt"}), before);

    Batch held = batch(batch_kind::invoices, {line("PAPER", "1.00", "0.20")});
    ASSERT_TRUE(pl_batch_save(book(), held));
    // Taken afresh, since saving `held` has changed the batch tables and `before` no longer fits.
    const std::string quiet = snapshot({"pl_th", "pl_ac", "nl_th", "ac_bh", "ac_bt"});
    {
        // The other process holds the batch header while `other` lives, that is to the end of this
        // block.
        auto other = acc::testing::held_elsewhere(environment().folders(), data::ac_bh::by_code, held.bcode);
        EXPECT_EQ(pl_batch_post(book(), held).reason(), "Batch in use by another user or form?");
        EXPECT_FALSE(pl_batch_save(book(), held));
    }
    // A supplier another workstation holds: waited for, then refused, nothing written.
    {
        // Cuts the wait for a held record to one half second, so the refusal comes quickly.
        co->state.get<frame::LockPatience>().half_seconds = 1;
        auto other = acc::testing::held_elsewhere(environment().folders(), data::pl_ac::by_code, haulage);
        // PAPER is free and only HAULAGE is held, yet the whole batch must fail, and its header
        // must not be left behind either.
        Batch both = batch(batch_kind::invoices, {line("PAPER", "1.00", "0.20"), line("HAULAGE", "2.00", "0.40")});
        EXPECT_EQ(pl_batch_post(book(), both).reason(),
                  "Supplier record locked by another form or user.  It must be released before this transaction can be "
                  "posted.");
        EXPECT_FALSE(pl_batch_read(book(), both.bcode));
    }
    // The cleared setting and the switch to no tax below stay for the rest of the test, so these
    // cases come after those that need the usual settings.
    set_text(ac_st::pl_opening_balances, "");
    Batch obal = batch(batch_kind::opening_balances, {line("PAPER", "1.00", "0.00", 1, "")});
    EXPECT_NE(pl_batch_post(book(), obal).reason().find("no account for opening balances"), std::string::npos);
    change([&](frame::CompanyContext& c) { c.app_notax_pl = true; });
    Batch untaxed = batch(batch_kind::invoices, {line("PAPER", "1.00", "0.20", 0)});
    EXPECT_NE(pl_batch_post(book(), untaxed).reason().find("Line 1: the Purchase Ledger runs without VAT"),
              std::string::npos);
    // Covers each refusal since `quiet` was taken, from the held header to the batch with tax in a
    // ledger without it.
    EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th", "ac_bh", "ac_bt"}), quiet);
    EXPECT_FALSE(pl_batch_read(book(), held.bcode)->posted());
}

// A posting killed in another process leaves the batch unposted and nothing of it; posted
// here afterwards, whole.
TEST_F(PlBatchDocumentsTest, PostingKilledLeavesNothing) {
    std::vector<BatchLine> lines;
    // Odd lines go to PAPER, so it gets 300 of the 600 at 12.00 each, the 3600.00 expected at the
    // end.
    for (int i = 0; i < 600; ++i) lines.push_back(line(i % 2 ? "PAPER" : "HAULAGE", "10.00", "2.00"));
    Batch b = batch(batch_kind::invoices, lines);
    ASSERT_TRUE(pl_batch_save(book(), b));
    const std::string bcode = b.bcode;
    // ac_bh is among the tables compared, so the header must not be marked as posted either.
    expect_killed_batch_post_leaves_nothing(bcode, {"pl_th", "pl_td", "pl_tx", "pl_ac", "pl_to", "nl_th", "ac_bh"});
    // Read again from the tables, so that the second posting starts from what the killed one left.
    std::optional<Batch> again = pl_batch_read(book(), bcode);
    const auto r = pl_batch_post(book(), *again);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tcodes.size(), 600u);
    EXPECT_EQ(balance(paper), n("3600.00"));
}

// Two workstations posting one saved batch at once: one posts it, the other is refused
// (the header held, or the batch posted already); its documents are there once.
TEST_F(PlBatchDocumentsTest, TwoProcessesPostOneBatchOnce) {
    std::vector<BatchLine> lines;
    for (int i = 0; i < 200; ++i) lines.push_back(line(i % 2 ? "PAPER" : "HAULAGE", "10.00", "2.00"));
    Batch b = batch(batch_kind::invoices, lines);
    ASSERT_TRUE(pl_batch_save(book(), b));
    const std::string bcode = b.bcode;
    std::vector<pid_t> children;
    // Both children are started before either is waited for; otherwise they would post one after
    // the other and never compete.
    for (int k = 0; k < 2; ++k)
        children.push_back(in_child([&](const frame::Book& other) {
            std::optional<Batch> mine = pl_batch_read(other, bcode);
            // The exit code carries the result back: 10 for posted, 11 for refused or not read.
            // _exit ends the child without running the exit handlers it inherited from the test
            // program.
            _exit(mine && pl_batch_post(other, *mine) ? 10 : 11);
        }));
    int posted = 0;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The exit code means something only after a normal end, so a child stopped by a signal
        // fails here.
        ASSERT_TRUE(WIFEXITED(status));
        posted += WEXITSTATUS(status) == 10;
    }
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(pl_batch_read(book(), bcode)->posted());
    db::DataSession s(environment());
    // One document for each of the 200 lines; a second posting would have made it 400. PAPER has
    // 100 of them at 12.00, hence the 1200.00.
    EXPECT_EQ(s.open("pl_th").count(), 200);
    EXPECT_EQ(balance(paper), n("1200.00"));
}

}  // namespace
}  // namespace acc::purchase
