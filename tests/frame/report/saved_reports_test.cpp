// The saved-report list, driven as a user drives it: the order and form of its rows,
// showing a run again, sending it to another output through the output selector,
// deleting a run, printing the list; and the selectors' own rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "frame/report/output_selector.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_engine.h"
#include "frame/report/saved_reports.h"
#include "support/frame_fixture.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

class SavedReportsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        register_saved_report_windows(registry);
        app->display.number_sp = ',';
        app->program.clock = [this] { return now; };
        data = std::make_unique<db::DataSession>(app->environment());
        app_get_report_types(*app);
        app->report.output = index_of(device::clipboard);  // the runs below go to the clipboard
    }
    void TearDown() override {
        data.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *data, "test"}; }
    int index_of(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (report_device_code(*app, i) == code) return i;
        return 0;
    }
    // Keeps a run of `lines` detail lines, made on the given day and time.
    void keep(const std::string& title, Date day, int seconds, int lines) {
        now = DateTime(day, seconds);
        report_start(*app, title);
        for (int i = 0; i < lines; ++i) report_line(*app, "D", i, 0, Value(title + " line " + std::to_string(i + 1)));
        report_end(ctx());
    }
    app_report_list& open_list() {
        auto* f = dynamic_cast<app_report_list*>(app->open("app_report_list"));
        if (!f) throw std::runtime_error("app_report_list did not open");
        return *f;
    }
    static forms::ListBox& list(forms::Form& f) { return f.get<forms::ListBox>("List1"); }
    // The store's records under a run's code.
    int live_records(const std::string& code) {
        db::DataSession ds(app->environment());
        db::Cursor& rd = ds.open("ac_rd");
        int n = 0;
        rd.scan(code, [&](db::Cursor&) { return ++n, true; });
        return n;
    }

    DateTime now{Date::from_ymd(2024, 1, 1), 0};
    std::unique_ptr<db::DataSession> data;
};

// Functions, not globals: the date tables of another file may not be initialised yet at static initialisation.
Date may3() { return Date::from_ymd(2024, 5, 3); }
Date june1() { return Date::from_ymd(2024, 6, 1); }

TEST_F(SavedReportsTest, ListsRunsByTitleThenDateThenTime) {
    keep("Statement of Financial Position", june1(), 8 * 3600, 1200);
    keep("Statement of Financial Position (2 col.)", may3(), 9 * 3600, 2);
    keep("Statement of Financial Position", may3(), 14 * 3600 + 5 * 60, 3);
    keep("Aged Debtors", june1(), 10 * 3600, 1);
    auto& f = open_list();
    EXPECT_EQ(f.caption(), "List reports");
    EXPECT_EQ(f.get<forms::Label>("lbl_heading").caption(), "Report Name              Date        Time      Lines");
    auto& l = list(f);
    ASSERT_EQ(l.row_count(), 4);
    EXPECT_EQ(l.row(1), "Aged Debtors             01/06/2024  10:00         1       4         4");
    EXPECT_EQ(l.row(2), "Statement of Financial Po03/05/2024  14:05         3       3         3");
    EXPECT_EQ(l.row(3), "Statement of Financial Po01/06/2024  08:00     1,200       1         1");
    EXPECT_EQ(l.row(4), "Statement of Financial Po03/05/2024  09:00         2       2         2");
    EXPECT_EQ(l.visible_text(3), "Statement of Financial Po01/06/2024  08:00     1,200");
    EXPECT_EQ(f.file_list().size(), 3000u);
    EXPECT_TRUE(f.file_list()[4].empty());
    EXPECT_TRUE(f.get<forms::Button>("cmd_print").enabled());
    // Nothing is chosen yet.
    EXPECT_FALSE(f.get<forms::Button>("cmd_view").enabled());
    EXPECT_FALSE(f.get<forms::Button>("cmd_delete").enabled());
    EXPECT_FALSE(f.get<ui::reportoutput>("cmd_report").enable());
}

TEST_F(SavedReportsTest, ShowsARunAgainAndSendsItToAnotherOutput) {
    keep("Trial Balance", may3(), 9 * 3600, 3);
    auto& f = open_list();
    app->select_row(list(f), 1);
    auto& sel = f.get<ui::reportoutput>("cmd_report");
    EXPECT_TRUE(sel.enable());
    EXPECT_TRUE(f.get<forms::Button>("cmd_view").enabled());

    app->click(f["cmd_view"]);
    auto* view = dynamic_cast<app_report_view*>(app->find_form("app_report_view"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->caption(), "Trial Balance");
    EXPECT_EQ(list(*view).rows(),
              (std::vector<std::string>{"Trial Balance line 1", "Trial Balance line 2", "Trial Balance line 3"}));
    app->click((*view)["cmd_ok"]);
    EXPECT_EQ(app->find_form("app_report_view"), nullptr);

    // Another output, chosen in the selector's box, then Run Report.
    const int text_file = index_of(device::file_text);
    ui.answer_modal("app_print_select_report", Value(text_file));
    app->click(sel.box());
    EXPECT_EQ(sel.name_label().caption(), "Text File");
    EXPECT_EQ(sel.image().picture(), "graphics\\text-20.bmp");
    const std::string path = root + "/again.txt";
    ui.answer_file(path);
    app->click(sel.button());
    EXPECT_EQ(app->report.output, text_file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "Trial Balance line 1\r\nTrial Balance line 2\r\nTrial Balance line 3\r\n");
    EXPECT_TRUE(ui.all_used());
}

TEST_F(SavedReportsTest, DeletesARunWithAllItsLinesAndOnlyThose) {
    keep("Statement of Financial Position (2 col.)", may3(), 9 * 3600, 4);
    keep("Trial Balance", may3(), 10 * 3600, 5);
    auto& f = open_list();
    app->select_row(list(f), 1);
    ui.expect_message("Delete report 'Statement of Financial Po'?", forms::Answer::No);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(list(f).row_count(), 2);

    ui.expect_message("Delete report 'Statement of Financial Po'?", forms::Answer::Yes);
    app->click(f["cmd_delete"]);
    ASSERT_EQ(list(f).row_count(), 1);
    EXPECT_EQ(text::left(list(f).row(1), 13), "Trial Balance");
    EXPECT_FALSE(f.get<forms::Button>("cmd_delete").enabled());
    EXPECT_FALSE(f.get<forms::Button>("cmd_view").enabled());
    EXPECT_EQ(live_records("       1"), 0);
    EXPECT_EQ(live_records("       2"), 1);  // its one page
    EXPECT_FALSE(read_stored_report(ctx(), 1).has_value());
    EXPECT_EQ(read_stored_report(ctx(), 2)->line_count(), 5);
    EXPECT_TRUE(ui.all_used());
}

// A run kept one record a line, as earlier versions of the store kept every run, reads
// back as the same run kept now (one record a page): kinds, blank lines, texts that look
// like the page records' lengths, long runs of blanks and the packing's escape, cells on
// some lines only, pages.
TEST_F(SavedReportsTest, ARunKeptOneRecordALineReadsBackAsKeptNow) {
    now = DateTime(may3(), 9 * 3600);
    report_start(*app, "Trial Balance");
    report_line(*app, "H", 0, 0, Value("Trial Balance 12:30"));
    report_line(*app, "D", 2, 0, Value("3:abc  5:"));
    report_line(*app, "D", 2, 20, Value(Decimal::parse("-12.50")), "999,999.99", "B");
    report_line(*app, "T", 3, 0, Value("Total"), "", "A");
    const std::string blanks = "a\x01" + std::string(200, ' ') + "b   c" + std::string(94, ' ') + "d ";
    report_line(*app, "D", 4, 0, Value(blanks));
    report_line(*app, "H", 0, 0, Value("Page 2"));
    report_line(*app, "D", 1, 4, Value(""), "", "C");
    report_end(ctx());
    const std::optional<ReportRun> now_kept = read_stored_report(ctx(), 1);
    ASSERT_TRUE(now_kept);
    ASSERT_EQ(now_kept->pages.size(), 2u);
    ASSERT_EQ(now_kept->pages[0].size(), 5u);
    EXPECT_EQ(now_kept->pages[0][1].kind, ' ');
    EXPECT_EQ(now_kept->pages[0][2].text, "3:abc  5:               -12.50");
    EXPECT_EQ(now_kept->pages[0][3].cells.at(0).value, Value("Total"));
    EXPECT_EQ(now_kept->pages[0][4].text, blanks);
    EXPECT_EQ(live_records("       1"), 1) << "both pages in one record";

    {  // The same run as an earlier version kept it, under code 7.
        db::DataSession ds(app->environment());
        db::Cursor& rh = ds.open("ac_rh");
        db::Cursor& rd = ds.open("ac_rd");
        rh.append({{"rh_code", Value("       7")}, {"rh_name", Value("Trial Balance")}, {"rh_date", Value(may3())},
                   {"rh_time", Value("09:00")}, {"rh_lines", Value(Decimal(7))}});
        int seq = 0;
        for (size_t p = 0; p < now_kept->pages.size(); ++p)
            for (const ReportLine& l : now_kept->pages[p])
                rd.append({{"rd_code", Value("       7")}, {"rd_line", Value(report_line_key(++seq))},
                           {"rd_page", Value(Decimal(static_cast<int64_t>(p + 1)))},
                           {"rd_kind", Value(std::string(1, l.kind))}, {"rd_text", Value(l.text)},
                           {"rd_cells", Value(report_detail::encode_cells(l.cells))}});
    }
    const std::optional<ReportRun> before = read_stored_report(ctx(), 2);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->title, now_kept->title);
    ASSERT_EQ(before->pages.size(), now_kept->pages.size());
    for (size_t p = 0; p < before->pages.size(); ++p) {
        ASSERT_EQ(before->pages[p].size(), now_kept->pages[p].size()) << p;
        for (size_t i = 0; i < before->pages[p].size(); ++i) {
            const ReportLine &a = before->pages[p][i], &b = now_kept->pages[p][i];
            EXPECT_EQ(a.kind, b.kind) << p << "/" << i;
            EXPECT_EQ(a.text, b.text) << p << "/" << i;
            ASSERT_EQ(a.cells.size(), b.cells.size()) << p << "/" << i;
            for (size_t k = 0; k < a.cells.size(); ++k) {
                EXPECT_EQ(a.cells[k].column, b.cells[k].column);
                EXPECT_EQ(a.cells[k].value, b.cells[k].value);
                EXPECT_EQ(a.cells[k].format, b.cells[k].format);
            }
        }
    }
    // Shown again from the list like any other run.
    auto& f = open_list();
    app->select_row(list(f), 2);
    app->click(f["cmd_view"]);
    auto* view = dynamic_cast<app_report_view*>(app->find_form("app_report_view"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(list(*view).rows().at(2), "3:abc  5:               -12.50");
}

// A page record as the store wrote it before it kept only the cells of the lines that
// have any (a piece for every entry from the first with cells, "0:" for one without,
// none after the last in some) reads back with each line's cells where they were.
TEST_F(SavedReportsTest, APageRecordWithACellsPieceForEveryEntryReadsBack) {
    const std::string title = report_detail::encode_cells({{"A", Value("Sales"), ""}});
    const std::string total = report_detail::encode_cells({{"C", Value(Decimal::parse("9.50")), "R"}});
    const auto piece = [](const std::string& t) { return std::to_string(t.size()) + ":" + t; };
    // Heading, detail, total on page 1; heading and detail on page 2.
    const std::string text = "H" + piece("Sales") + "D" + piece("abc") + "T" + piece("9.50") + "\f0:" + "H" +
                             piece("Sales") + "D" + piece("xyz");
    struct Case {
        const char* what;
        std::string cells;
        std::vector<std::vector<size_t>> cells_of;  // by page, each line's number of cells
    };
    const Case cases[] = {
        {"every entry a piece", "0:0:" + piece(total) + "0:" + piece(title) + "0:", {{0, 0, 1}, {1, 0}}},
        {"none after the last with cells", piece(title) + "0:" + piece(total), {{1, 0, 1}, {0, 0}}},
        {"no cells", "", {{0, 0, 0}, {0, 0}}},
    };
    now = DateTime(may3(), 9 * 3600);
    int code = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string run_code = "      " + std::to_string(++code);
        int64_t record = 0;
        {
            db::DataSession ds(app->environment());
            ensure_report_store(*app);
            db::Cursor& rh = ds.open("ac_rh");
            db::Cursor& rd = ds.open("ac_rd");
            rh.append({{"rh_code", Value(run_code)}, {"rh_name", Value("Sales")}, {"rh_date", Value(may3())},
                       {"rh_time", Value("09:00")}, {"rh_lines", Value(Decimal(5))}});
            record = rh.recno();
            rd.append({{"rd_code", Value(run_code)}, {"rd_line", Value(report_line_key(1))},
                       {"rd_page", Value(Decimal(1))}, {"rd_kind", Value("*")}, {"rd_text", Value(text)},
                       {"rd_cells", Value(k.cells)}});
        }
        const std::optional<ReportRun> run = read_stored_report(ctx(), record);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->pages.size(), 2u);
        EXPECT_EQ(run->pages[1][1].text, "xyz");
        for (size_t p = 0; p < 2; ++p) {
            ASSERT_EQ(run->pages[p].size(), k.cells_of[p].size()) << p;
            for (size_t i = 0; i < k.cells_of[p].size(); ++i)
                EXPECT_EQ(run->pages[p][i].cells.size(), k.cells_of[p][i]) << p << "/" << i;
        }
    }
}

// A kept page holds each line packed against the line above it: every run of four bytes
// or more that stands as above (whole characters) as escapes and counts, then every other run of four
// blanks or more, shorter runs as they stand, the escape itself escaped; found wherever
// a run or an escape falls among the bytes read a word at a time, and wherever the line
// above ends.
TEST_F(SavedReportsTest, APageKeepsItsLinesPackedWhereverTheRunsFall) {
    const auto packed = [](const std::string& t, const std::string& above) {  // the packing, a byte at a time
        const auto inside = [&](size_t i) { return i < t.size() && (static_cast<unsigned char>(t[i]) & 0xc0) == 0x80; };
        const auto same = [&](size_t i) {  // whole characters
            size_t n = 0;
            while (i + n < std::min(t.size(), above.size()) && t[i + n] == above[i + n]) ++n;
            if (n < 4 || inside(i)) return size_t{0};
            while (n > 1 && inside(i + n)) --n;
            return n;
        };
        const auto runs = [](std::string& o, size_t n, int first, size_t longest) {
            for (; n > 0; n -= std::min(n, longest))
                o += std::string("\x01") + static_cast<char>(first + static_cast<int>(std::min(n, longest)) - 1);
        };
        std::string o;
        for (size_t i = 0; i < t.size();) {
            size_t n = 0;
            while (i + n < t.size() && t[i + n] == ' ') ++n;
            if (same(i) >= 4) {
                const size_t k = same(i);
                runs(o, k, 0x02, 30);
                i += k;
            } else if (t[i] == '\x01') {
                o += "\x01 ";
                ++i;
            } else if (n >= 4) {
                runs(o, n, '!', 94);
                i += n;
            } else {
                o += t[i++];
            }
        }
        return o;
    };
    std::vector<std::string> lines;
    for (size_t lead = 0; lead < 10; ++lead)
        for (size_t run = 1; run <= 9; ++run)
            lines.push_back(std::string(lead, 'x') + std::string(run, ' ') + "y\x01" + std::string(run, ' ') + "z" +
                            std::string(lead % 3 == 0 ? 100 : 3, ' ') + "\x01\x01" + std::string(run, ' '));
    // Lines much like the one above: the same bytes in runs of every length up to past the
    // longest count, lines above that end inside or before them, escapes among them.
    const std::string row = "01/01/23 A100001   Inv  R1       Transaction 1" + std::string(150, ' ') + "42.29  GB1\x01" "ab";
    for (size_t cut = 0; cut < row.size(); cut += 7) {
        std::string changed = row;
        changed[cut] = '#';
        lines.push_back(changed);
        lines.push_back(row.substr(0, row.size() - cut));
        lines.push_back(row);
    }
    // Characters of several bytes that differ from above only in their last bytes, or
    // stand as above in part of a run, some across the bytes' 64th and 128th.
    for (const size_t lead : {0, 58, 60, 61, 123})
        for (const char* word : {"caf\u00e9", "caf\u00e8", "a\u20ac\u20acb", "a\u20ac\u20a4b", "\U0001F600xyz", "\U0001F601xyz"})
            lines.push_back(std::string(lead, 'n') + "Name " + word + "    " + word + " end");
    report_start(*app, "Packing");
    for (size_t i = 0; i < lines.size(); ++i)  // some lines with a cell, in every record
        report_line(*app, "D", static_cast<int>(i), 0, Value(lines[i]), "", i % 7 == 0 ? "A" : "");
    report_end(ctx());
    // The page's records in turn, each from its first line on: a line packed against the
    // one above in its record, a record's text no longer than most of a file page (a line
    // longer alone).
    db::DataSession ds(app->environment());
    db::Cursor& rd = ds.open("ac_rd");
    std::vector<std::pair<size_t, std::string>> records;  // first line, text
    for (int64_t r = 1; rd.go(r); ++r) {
        EXPECT_EQ(rd.number("rd_page"), Decimal(1));
        records.emplace_back(static_cast<size_t>(std::stoi(rd.text("rd_line")) - 1), rd.text("rd_text"));
    }
    ASSERT_GT(records.size(), 1u);
    EXPECT_EQ(records.front().first, 0u);
    for (size_t k = 0; k < records.size(); ++k) {
        const size_t first = records[k].first, end = k + 1 < records.size() ? records[k + 1].first : lines.size();
        ASSERT_LT(first, end) << k;
        std::string expected;
        for (size_t i = first; i < end; ++i) {
            const std::string p = packed(lines[i], i == first ? "" : lines[i - 1]);
            expected += "D" + std::to_string(p.size()) + ":" + p;
        }
        EXPECT_EQ(records[k].second, expected) << k;
        if (end - first > 1) {
            EXPECT_LE(records[k].second.size(), 3400u) << k;
        }
        if (end < lines.size()) {  // the next line would not have fitted
            const std::string p = packed(lines[end], lines[end - 1]);
            EXPECT_GT(expected.size() + 1 + std::to_string(p.size()).size() + 1 + p.size(), 3400u) << k;
        }
    }
    const std::optional<ReportRun> run = read_stored_report(ctx(), 1);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pages.size(), 1u);
    ASSERT_EQ(run->pages[0].size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(run->pages[0][i].text, lines[i]) << i;
        ASSERT_EQ(run->pages[0][i].cells.size(), i % 7 == 0 ? 1u : 0u) << i;
        if (i % 7 == 0) {
            EXPECT_EQ(run->pages[0][i].cells[0].value, Value(text::trim(lines[i]))) << i;
        }
    }
}

// Pages of every length, some with cells, share records and read back as written: a
// page that begins a record or is begun in one, one that spreads over several.
TEST_F(SavedReportsTest, PagesSharingRecordsReadBackAsWritten) {
    const size_t lengths[] = {1, 3, 60, 2, 200, 1, 45, 45, 7, 120, 1};
    struct Line {
        std::string text;
        bool cell;
    };
    std::vector<std::vector<Line>> written;
    report_start(*app, "Pages");
    for (size_t p = 0; p < std::size(lengths); ++p) {
        // Each page its heading at line 0 (with a cell on every third), its lines below.
        written.push_back({{"Page " + std::to_string(p + 1), p % 3 == 0}});
        report_line(*app, "H", 0, 0, Value(written.back()[0].text), "", p % 3 == 0 ? "A" : "");
        for (size_t i = 0; i < lengths[p]; ++i) {
            const Line l{"01/02/25  Invoice  R" + std::to_string(i % 5) + std::string(20, ' ') +
                             std::to_string(p * 1000 + i) + (i % 9 == 4 ? "  \x01" : ""),
                         (p + i) % 11 == 3};
            report_line(*app, "D", static_cast<int>(i) + 1, 0, Value(l.text), "", l.cell ? "B" : "");
            written.back().push_back(l);
        }
    }
    report_end(ctx());
    const std::optional<ReportRun> run = read_stored_report(ctx(), 1);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pages.size(), written.size());
    for (size_t p = 0; p < written.size(); ++p) {
        ASSERT_EQ(run->pages[p].size(), written[p].size()) << p;
        for (size_t i = 0; i < written[p].size(); ++i) {
            EXPECT_EQ(run->pages[p][i].text, written[p][i].text) << p << "/" << i;
            EXPECT_EQ(run->pages[p][i].cells.size(), written[p][i].cell ? 1u : 0u) << p << "/" << i;
        }
    }
    EXPECT_LT(live_records("       1"), static_cast<int>(written.size())) << "short pages share records";
}

TEST_F(SavedReportsTest, PrintsTheListWithoutItsHiddenKeys) {
    keep("Trial Balance", may3(), 9 * 3600, 2);
    auto& f = open_list();
    ui.clipboard.clear();
    ui.answer_modal("app_print_select_report", Value(index_of(device::clipboard)));
    app->click(f["cmd_print"]);
    std::vector<std::string> lines;
    std::stringstream ss(ui.clipboard);
    for (std::string r; std::getline(ss, r);) lines.push_back(text::rtrim(r.substr(0, r.size() - 1)));
    ASSERT_EQ(lines.size(), 6u);  // company, title, blank, caption line, rule, the one row
    EXPECT_EQ(text::left(lines[1], 12), "LIST REPORTS");
    EXPECT_EQ(lines[3], "Report Name              Date        Time      Lines");
    EXPECT_EQ(lines[5], "Trial Balance            03/05/2024  09:00         2");
    EXPECT_TRUE(ui.all_used());
}

TEST_F(SavedReportsTest, AnEmptyStoreGivesAnEmptyListThatCannotPrint) {
    auto& f = open_list();
    EXPECT_EQ(list(f).row_count(), 0);
    EXPECT_FALSE(f.get<forms::Button>("cmd_print").enabled());
}

TEST_F(SavedReportsTest, RunReportRefusesWhileAnotherReportIsInProgress) {
    keep("Trial Balance", may3(), 9 * 3600, 2);
    auto& f = open_list();
    app->select_row(list(f), 1);
    auto& sel = f.get<ui::reportoutput>("cmd_report");
    report_start(*app, "Paused report");
    // The box still opens the chooser; Run Report refuses.
    ui.answer_modal("app_print_select_report", Value(index_of(device::file_text)));
    app->click(sel.box());
    const int before = app->report.output;
    app->click(sel.button());
    ASSERT_NE(ui.last_message(), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, report_busy_text);
    EXPECT_EQ(ui.last_message()->message.title, report_busy_title);
    EXPECT_EQ(ui.last_message()->message.icon, forms::Icon::Stop);
    EXPECT_EQ(app->report.output, before);
    EXPECT_TRUE(ui.all_used());  // no file was asked for
    report_clear(*app);
}

// A bare window to hold selectors.
class selector_host : public Window {
public:
    selector_host() : Window("selector_host") {
        add<ui::reportoutput>("sel_report");
        add<ui::documentoutput>("sel_document");
    }
    bool Init() override {
        get<ui::reportoutput>("sel_report").Init();
        get<ui::documentoutput>("sel_document").Init();
        return true;
    }
};

TEST_F(SavedReportsTest, SelectorsStartingChoiceColoursAndPictures) {
    app->report.output = 0;
    change_company(*app, [&](CompanyContext& c) { c.report_document_output_device = "NOSUCH"; });
    auto* f = app->open(std::make_unique<selector_host>());
    ASSERT_NE(f, nullptr);
    auto& r = f->get<ui::reportoutput>("sel_report");
    auto& d = f->get<ui::documentoutput>("sel_document");
    EXPECT_EQ(app->report.output, 1);
    EXPECT_EQ(r.name_label().caption(), "View (text)");
    EXPECT_EQ(r.image().picture(), "graphics\\viewtext-20.bmp");
    EXPECT_EQ(d.report_type_current, 1);  // a default no longer in the list: the first device

    // A named printer shows the printer picture.
    app->report.types.push_back("Back Office");
    app->report.device.push_back("BACKOFF");
    r.combo().add_item("Back Office");
    ui.answer_modal("app_print_select_report", Value(static_cast<int>(app->report.types.size())));
    app->click(r.box());
    EXPECT_EQ(r.image().picture(), "graphics\\print-20.bmp");

    // Colours follow enable, and the mouse only while enabled.
    app->mouse_enter(r.box());
    EXPECT_EQ(r.box().back_colour(), forms::rgb(213, 233, 253));
    app->mouse_leave(r.box());
    EXPECT_EQ(r.box().back_colour(), forms::rgb(255, 255, 255));
    r.enable(false);
    EXPECT_EQ(r.name_label().fore_colour(), forms::rgb(100, 100, 100));
    EXPECT_EQ(r.box().back_colour(), forms::rgb(240, 240, 240));
    EXPECT_FALSE(r.enable());
    EXPECT_EQ(r.box().back_colour(), forms::rgb(240, 240, 240));  // asking changes nothing

    // The document selector changes its own choice only.
    app->report.output = 2;
    ui.answer_modal("app_print_select_report", Value(3));
    app->click(d.name_label());
    EXPECT_EQ(d.report_type_current, 3);
    EXPECT_EQ(d.name_label().caption(), report_type_name(*app, 3));
    EXPECT_EQ(app->report.output, 2);
    ui.answer_modal("app_print_select_report", Value(0));  // cancelled
    app->click(d.box());
    EXPECT_EQ(d.report_type_current, 3);
    EXPECT_TRUE(ui.all_used());
}

}  // namespace
}  // namespace acc::frame::testing
