// The candidates of a sales document's images page: the pictures of the stock items on
// 200 document lines, three each, among the pictures of 10^4 other items, side by side
// with plain SQLite reading the same image rows by their key on the same file.
//
//   build/bench/sl_images_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_images.h"

namespace {

using namespace acc;

// Times the gathering of picture paths for a document's lines, through the engine's
// load_image_data and through one prepared SQLite query per line. Books stores the image rows, but
// builds the document only in memory, and both benchmarks read that same document. Each keeps the
// result of its last pass and turns it into figures, a line's text with one file per row, after
// the timing has ended.
constexpr int kLines = 200, kPictures = 3, kOtherItems = 10'000;

// Image rows and document lines both get their codes here, padded on the left to eight characters,
// so that the plain query's im_code=?1 matches the whole text.
std::string item_code(int k) { return text::pad_left(std::to_string(k), 8); }

struct Books : bench::BenchCompany {
    sales::Document doc;
    std::string pictures;

    Books() : BenchCompany(bench::per_process("acc-sl-images")) {
        open_session();
        create_tables({"ac_st", "ac_im"});
        start_counters({});
        pictures = dir + "/pictures/";
        db::Cursor& im = ds->open("ac_im");
        db::Transaction t(im.database());
        // Makes 10,200 items with three rows each, 30,600 in all, of which the document needs 600.
        // Only paths are stored; no picture file is written.
        for (int k = 1; k <= kLines + kOtherItems; ++k)
            for (int p = 1; p <= kPictures; ++p)
                im.append({{"im_type", Value("I")},
                           {"im_code", Value(item_code(k))},
                           {"im_numb", Value(text::pad_left(std::to_string(p), 3))},
                           {"im_ipath", Value(pictures + "item" + std::to_string(k) + "-" + std::to_string(p) + ".jpg")},
                           {"im_desc", Value("Picture " + std::to_string(p))},
                           {"im_isrc", Value("A")}});
        t.commit();
        // The document's lines name every other item of the first thousands, in no order.
        for (int n = 1; n <= kLines; ++n) {
            sales::DocLine& l = doc.line(n);
            l.scode = item_code(1 + (n * 37) % kLines);
            l.desc = text::pad_right("SKU" + std::to_string(n), 20) + "Line " + std::to_string(n);
        }
        doc.invoice_top = kLines;
        plain = bench::open_like_engine(dir + "/" + db::database_file_name);
        // The first two columns take the query's equality tests and the third supplies its ORDER
        // BY, so no sort is needed.
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_im ON ac_im(im_type, im_code, im_numb)", nullptr,
                     nullptr, nullptr);
    }
};

void BM_LoadImageData_Ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const frame::Book book = b.app->book(*b.ds, "bench");
    sales::ImageCandidates got;
    for (auto _ : state) {
        got = sales::load_image_data(book, b.doc, "");
        benchmark::DoNotOptimize(got);
    }
    bench::Figures f;
    for (const sales::ImageItemRow& r : got.sales)
        for (const std::string& file : r.files) f.row(text::trim(r.text), file);
    bench::ours(state, "the candidates", f);
}

void BM_LoadImageData_Plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sqlite3_stmt* q = bench::prepare(b.plain,
                                     "SELECT im_ipath FROM ac_im WHERE _del=0 AND im_type='I' AND im_code=?1 "
                                     "ORDER BY im_numb");
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    for (auto _ : state) {
        rows.clear();
        for (int n = 1; n <= b.doc.invoice_top; ++n) {
            const sales::DocLine& l = b.doc.line(n);
            // The code is bound without a copy, since the document's string stays unchanged while
            // the query runs.
            sqlite3_bind_text(q, 1, l.scode.c_str(), static_cast<int>(l.scode.size()), SQLITE_STATIC);
            std::vector<std::string> files;
            while (sqlite3_step(q) == SQLITE_ROW)
                files.push_back(text::rtrim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
            sqlite3_reset(q);
            // A line whose item has no pictures leaves no entry.
            if (!files.empty()) rows.emplace_back(text::rtrim(l.desc), std::move(files));
        }
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_finalize(q);
    bench::Figures f;
    // The variable text does not get in the way of text::trim, because a name before :: is looked
    // up among namespaces and types only.
    for (const auto& [text, files] : rows)
        for (const std::string& file : files) f.row(text::trim(text), file);
    bench::plain(state, "the candidates", f);
}

ACC_BENCHMARK(BM_LoadImageData_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_LoadImageData_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()
