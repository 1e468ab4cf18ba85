// A report run from report_start to report_end and the page state of report procedures;
// lists printed to an output of the user's choice and the spreadsheet of a list.
#include "frame/report/report_run.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_store.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace report_detail {

Setting company_setting(Session& s, int slot) {
    Setting out;
    if (!has_table(s, "ac_st")) return out;
    db::DataSession ds(s.environment());
    db::Cursor& st = ds.open("ac_st");
    if (st.go(slot)) {
        out.str = st.trimmed("st_str");
        out.num = st.number("st_num");
    }
    return out;
}

}  // namespace report_detail

using namespace report_detail;

ReportEngine& report_engine(Session& s) {
    if (!s.report.engine) s.report.engine = std::make_shared<ReportEngine>();
    return *s.report.engine;
}

namespace {

// The page lengths last read on a connection, each with the settings table's change
// stamp taken before its read: while the table cannot have changed for the connection
// (no write to it here, no rollback, no commit by another), the length read stands and
// the table is not opened again for it.
struct PageLengthsRead {
    struct Seen {
        bool kept = false;
        db::Database::ChangeStamp stamp;
        long long lines = 0;
    };
    Seen narrow, wide;
};

}  // namespace

// The setting read through the run's own data session (the table borrowed for the read),
// not a session of its own; the slot's field alone, by its record number.
int report_end_line(Ctx c, bool wide, int fallback) {
    if (!has_table(c.app, "ac_st")) return fallback;
    db::Database& d = c.data.database_of("ac_st");
    // The stamp's test and the slot's read in one read transaction, not one each.
    db::SharedRead snapshot(d);
    PageLengthsRead::Seen& seen = wide ? d.state<PageLengthsRead>().wide : d.state<PageLengthsRead>().narrow;
    if (!seen.kept || !d.unchanged("ac_st", seen.stamp)) {
        // Taken before the read: a change committed meanwhile counts as after it.
        seen.stamp = d.change_stamp("ac_st");
        seen.kept = false;
        Borrowed tables(c.data);
        seen.lines =
            read_setting(tables.open("ac_st"), wide ? data::ac_st::wide_lines_per_page : data::ac_st::lines_per_page)
                .trunc()
                .to_int64();
        seen.kept = true;
    }
    return seen.lines < 5 ? fallback : static_cast<int>(seen.lines);
}

// ---- The run.

namespace {

// A page with every clear text of `masks` replaced by its mask, in its lines and cells.
std::vector<ReportLine> masked_page(std::vector<ReportLine> page,
                                    const std::vector<std::pair<std::string, std::string>>& masks) {
    auto mask = [&](std::string& t) {
        for (const auto& [clear, masked] : masks)
            for (size_t at = t.find(clear); at != std::string::npos; at = t.find(clear, at + masked.size()))
                t.replace(at, clear.size(), masked);
    };
    for (ReportLine& l : page) {
        mask(l.text);
        for (ReportCell& c : l.cells)
            if (c.value.kind() == Value::Kind::Text) {
                std::string t = c.value.text();
                mask(t);
                c.value = Value(t);
            }
    }
    return page;
}

}  // namespace

void report_detail::keep_room(ReportEngine& e, std::vector<ReportLine>& lines) {
    constexpr size_t most = 256;
    const size_t had = e.spare_texts.size();
    for (ReportLine& l : lines)
        if (l.text.capacity() > 15 && e.spare_texts.size() < most) {
            l.text.clear();
            e.spare_texts.push_back(std::move(l.text));
        }
    std::reverse(e.spare_texts.begin() + static_cast<std::ptrdiff_t>(had), e.spare_texts.end());
    lines.clear();
    if (lines.capacity() > e.spare_page.capacity()) e.spare_page = std::move(lines);
}

namespace {

// The page being written is finished: it goes to the device, then to the store (the
// viewer shows page 1 before the store has encoded it).
void hand_over_page(Session& s, ReportEngine& e) {
    ReportRun& run = *e.run;
    if (run.pages.empty()) return;
    e.first_reads.reset();  // before the device shows anything
    e.last_page_lines = run.pages.back().size();  // before a device takes the lines whole
    const std::vector<ReportLine>& shown = e.device ? e.device->page(s, run.pages.back()) : run.pages.back();
    if (e.kept && e.kept_masks.empty()) e.kept->page(shown);
    else if (e.kept) e.kept->page(masked_page(shown, e.kept_masks));
    keep_room(e, run.pages.back());
    run.pages.clear();
}

// The page state of the run gone; the room of the lines it held serves the next run's,
// whose pages begin with room for as many lines as its longest.
void drop_run(ReportEngine& e) {
    e.first_reads.reset();
    if (e.run)
        for (std::vector<ReportLine>& page : e.run->pages) {
            e.last_page_lines = std::max(e.last_page_lines, page.size());
            keep_room(e, page);
        }
    e.run.reset();
    e.last_line = -1;
    e.kept_masks.clear();
}

// The run's reads before page 1 begun in one read transaction of the company's data,
// when its database is open (a run on a company whose data nothing has read yet takes
// the transactions of its reads as they come).
void begin_first_reads(Session& s, ReportEngine& e) {
    db::Environment& env = s.environment();
    const std::string& dir = env.path_of(db::Folder::Data);
    if (!dir.empty() && env.is_open(dir)) e.first_reads.emplace(env.database_at(dir));
}

}  // namespace

void report_start(Session& s, const std::string& title) {
    auto& e = report_engine(s);
    // A run left open by its procedure is abandoned first.
    if (e.device) e.device->clear(s);
    e.device.reset();
    e.kept.reset();
    e.first_reads.reset();
    e.run = ReportRun{title, {}};
    e.last_line = -1;
    e.kept_masks.clear();
    e.kept = std::make_unique<StoredRunWriter>();
    e.device = report_page_sink(s, s.report.output, title);
    begin_first_reads(s, e);
    s.report.running = true;
    s.report.email.clear();
    s.report.info.clear();
}

namespace {

ReportEngine& open_engine(Session& s) {
    auto& e = report_engine(s);
    if (!e.run) throw std::logic_error("report_line called with no report run open");
    return e;
}

// The page a write to `line` goes to: a new one when the line is above the last one
// written. The line becomes the last one written, of kind `kind`.
std::vector<ReportLine>& page_to_write(Session& s, ReportEngine& e, int line, char kind) {
    ReportRun& run = *e.run;
    if (run.pages.empty() || line < e.last_line) {
        hand_over_page(s, e);
        run.pages.push_back(std::exchange(e.spare_page, {}));
        run.pages.back().reserve(e.last_page_lines);
        e.ascii_lines.assign(e.last_page_lines, 1);  // the lines to come are empty
    }
    e.last_line = line;
    e.last_kind = kind;
    return run.pages.back();
}

// Writes a piece at a line and column of the page, the line taking the kind when it had
// none. A line every piece of which was plain ASCII (a character a byte) takes the next
// ASCII piece in place, without looking through what it holds.
// The page made `n` lines long, when it is shorter, its new lines taking the room of
// lines handed over before.
void lengthen(ReportEngine& e, std::vector<ReportLine>& page, size_t n) {
    while (page.size() < n) {
        ReportLine& l = page.emplace_back();
        if (e.spare_texts.empty()) continue;
        l.text = std::move(e.spare_texts.back());
        e.spare_texts.pop_back();
    }
}

// A piece of plain ASCII at a column of a line of plain ASCII (a character a byte).
void put_ascii(std::string& text, int col, std::string_view piece) {
    const size_t c = static_cast<size_t>(std::max(col, 0));
    if (text.size() <= c + piece.size()) {
        // A row is written left to right: room for a report's usual width at once, not
        // grown a piece at a time.
        if (text.capacity() < c + piece.size()) text.reserve(std::max<size_t>(c + piece.size(), 256));
        text.resize(c + piece.size(), ' ');
        if (!piece.empty()) std::memcpy(text.data() + c, piece.data(), piece.size());
    } else {
        text.replace(c, piece.size(), piece);
    }
}

// `ascii`: the piece is plain ASCII (nothing when it is not known).
void put_piece(ReportEngine& e, std::vector<ReportLine>& page, size_t at, char kind, int col, std::string_view piece,
               std::optional<bool> known_ascii = std::nullopt) {
    if (page.size() <= at) lengthen(e, page, at + 1);
    if (e.ascii_lines.size() < page.size()) e.ascii_lines.resize(page.size(), 1);
    ReportLine& l = page[at];
    if (l.kind == ' ') l.kind = kind;
    if (piece.empty()) return;
    const bool ascii = known_ascii ? *known_ascii : text::ascii_prefix(piece) == piece.size();
    char& line_ascii = e.ascii_lines[at];
    if (!(ascii && line_ascii)) {
        put_text(l.text, col, piece);
        line_ascii = line_ascii && ascii ? 1 : 0;
        return;
    }
    put_ascii(l.text, col, piece);
}

// Whether every byte is a printable ASCII character or a blank (no line break, a
// character a byte), eight bytes at a time: the last eight taken again where the text
// does not end on a word, a text shorter than a word tested as a word of its bytes
// padded with blanks.
bool printable_ascii(std::string_view t) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    // A high bit, or a byte below the blank.
    const auto unprintable = [](uint64_t w) { return (w & highs) | ((w - ones * ' ') & ~w & highs); };
    const auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const char* const p = t.data();
    const size_t n = t.size();
    if (n < 8) {
        uint64_t w = ones * ' ';
        if (n != 0) std::memcpy(&w, p, n);
        return unprintable(w) == 0;
    }
    uint64_t seen = unprintable(word(p + n - 8));
    for (size_t i = 0; i + 8 <= n; i += 8) seen |= unprintable(word(p + i));
    return seen == 0;
}

// A number through a picture with a mask, the picture taken apart once while the same
// one comes again (a row's amounts share theirs); null for any other value or picture.
const AmountPicture* amount_picture(ReportEngine& e, const Value& value, const std::string& picture) {
    if (value.kind() != Value::Kind::Number && value.kind() != Value::Kind::Integer) return nullptr;
    if (!e.last_picture || e.last_picture->picture() != picture) e.last_picture.emplace(picture);
    const PictureParts& p = e.last_picture->parts();
    return p.none || p.mask_size == 0 ? nullptr : &*e.last_picture;
}

// A sheet column as a cell names it: without blanks, in capitals.
std::string sheet_column(std::string_view col) {
    const bool plain = std::all_of(col.begin(), col.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
    return plain ? std::string(col) : text::upper(std::string(text::trim_view(col)));
}

// The cell of sheet column `col` a piece makes on its line, its value to be set.
Value& add_cell(ReportLine& l, std::string_view col, bool right) {
    std::vector<ReportCell>& cells = l.cells;
    if (cells.empty()) cells.reserve(8);  // a row's cells, without moving them as they grow
    return cells.emplace_back(ReportCell{sheet_column(col), Value(), right ? "R" : ""}).value;
}
// A text's cell holds it without blanks at either end.
void add_text_cell(ReportLine& l, std::string_view col, std::string_view t, bool right = false) {
    add_cell(l, col, right) = Value(text::trim_view(t));
}

}  // namespace

int report_line(Session& s, const std::string& kind, int line, int col, const Value& value,
                const std::string& picture, const std::string& sheet_col) {
    auto& e = open_engine(s);
    if (line < 0) line = 0;
    const char k = kind.empty() ? 'D' : static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    auto& page = page_to_write(s, e, line, k);

    size_t count = 1;
    if (value.kind() == Value::Kind::Text && text::has_line_break(value.text())) {
        const std::vector<std::string> pieces =
            memo_lines(value.text(), static_cast<size_t>(std::max(s.report.memo_width, 1)));
        lengthen(e, page, static_cast<size_t>(line) + pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) put_piece(e, page, static_cast<size_t>(line) + i, k, col, pieces[i]);
        count = pieces.size();
    } else if (value.kind() == Value::Kind::Text && (picture.empty() || picture == "R")) {
        put_piece(e, page, static_cast<size_t>(line), k, col, value.text());  // a text without a picture stands as it is
    } else if (const AmountPicture* amount = amount_picture(e, value, picture)) {
        e.piece.clear();
        append_amount(e.piece, s.number_formats(), value.number(), *amount);
        put_piece(e, page, static_cast<size_t>(line), k, col, e.piece);
    } else {
        put_piece(e, page, static_cast<size_t>(line), k, col, report_format(s, value, picture));
    }
    if (!sheet_col.empty()) {
        ReportLine& l = page[static_cast<size_t>(line)];
        if (value.kind() == Value::Kind::Text) add_text_cell(l, sheet_col, value.text(), picture == "R");
        else add_cell(l, sheet_col, picture == "R") = value;
    }
    return static_cast<int>(count);
}

void report_text(Session& s, char kind, int line, int col, std::string_view t) {
    const bool plain = printable_ascii(t);
    if (!plain && text::has_line_break(t)) {
        report_line(s, std::string(1, kind), line, col, Value(t));
        return;
    }
    auto& e = open_engine(s);
    if (line < 0) line = 0;
    put_piece(e, page_to_write(s, e, line, kind), static_cast<size_t>(line), kind, col, t,
              plain ? std::optional<bool>(true) : std::nullopt);
}

void report_amount(Session& s, char kind, int line, int col, const Decimal& v, const AmountPicture& picture) {
    auto& e = open_engine(s);
    if (line < 0) line = 0;
    auto& page = page_to_write(s, e, line, kind);
    e.piece.clear();
    append_amount(e.piece, s.number_formats(), v, picture);
    put_piece(e, page, static_cast<size_t>(line), kind, col, e.piece);
}

ReportRow::ReportRow(Session& s, char kind, int line)
    : s_(s), e_(open_engine(s)), kind_(kind), line_(std::max(line, 0)) {
    find_line();
}

// The row's line made and taken as report_text takes it, and whether its pieces go in
// place.
void ReportRow::find_line() {
    std::vector<ReportLine>& page = page_to_write(s_, e_, line_, kind_);
    const size_t at = static_cast<size_t>(line_);
    put_piece(e_, page, at, kind_, 0, {});
    row_ = &page[at];
    plain_ = e_.ascii_lines[at] ? &row_->text : nullptr;
}

void ReportRow::text(int col, std::string_view t) {
    if (plain_ && printable_ascii(t)) return put_ascii(*plain_, col, t);
    report_text(s_, kind_, line_, col, t);
    find_line();
}

void ReportRow::amount(int col, const Decimal& v, const AmountPicture& picture) {
    const size_t c = static_cast<size_t>(std::max(col, 0));
    if (plain_ && plain_->size() <= c) {
        // Past the end of a plain line: the amount is written there, and stays when it is
        // plain ASCII too (as a grouped mask writes it with printable separators).
        std::string& t = *plain_;
        const size_t was = t.size();
        put_ascii(t, col, {});
        const NumberFormats& f = s_.number_formats();
        append_amount(t, f, v, picture);
        const auto printable = [](char ch) { return ch >= ' ' && ch < 0x7f; };
        if (picture.parts().grouped.whole && printable(f.point) && printable(f.separator)) return;
        if (printable_ascii(std::string_view(t).substr(c))) return;
        e_.piece.assign(t, c);
        t.resize(was);
    } else {
        e_.piece.clear();
        append_amount(e_.piece, s_.number_formats(), v, picture);
    }
    if (plain_ && printable_ascii(e_.piece)) return put_ascii(*plain_, col, e_.piece);
    put_piece(e_, page_to_write(s_, e_, line_, kind_), static_cast<size_t>(line_), kind_, col, e_.piece);
    find_line();
}

void ReportRow::text(int col, std::string_view t, std::string_view sheet) {
    text(col, t);
    add_text_cell(*row_, sheet, t);
}

void ReportRow::amount(int col, const Decimal& v, const AmountPicture& picture, std::string_view sheet) {
    amount(col, v, picture);
    add_cell(*row_, sheet, false) = Value(v);
}

void ReportRow::date(int col, Date d) {
    char t[8];
    put_two_digit_date(t, d, s_.number_formats().date);
    text(col, std::string_view(t, sizeof t));
}

void report_keep_masked(Session& s, const std::string& clear, const std::string& masked) {
    if (clear.empty() || clear == masked) return;
    report_engine(s).kept_masks.emplace_back(clear, masked);
}

void report_center(Session& s, int line, const std::string& t, int width) {
    if (width <= 0) width = 80;
    int col = std::max(0, (width - static_cast<int>(text::length(t))) / 2);
    // The centred line belongs with what came before it: a heading in a header, a
    // footer after the totals.
    report_line(s, std::string(1, report_engine(s).last_kind), line, col, Value(t));
}

void report_clear(Session& s) {
    auto& e = report_engine(s);
    std::unique_ptr<ReportPageSink> device = std::move(e.device);
    e.kept.reset();
    drop_run(e);
    s.report.running = false;
    if (device) device->clear(s);
}

void report_end(Ctx c) {
    Session& s = c.app;
    auto& e = report_engine(s);
    struct Ended {
        Session& s;
        ~Ended() { s.report.running = false; }
    } ended{s};
    if (!e.run) return;
    hand_over_page(s, e);
    const std::string title = e.run->title;
    std::unique_ptr<ReportPageSink> device = std::move(e.device);
    std::unique_ptr<StoredRunWriter> kept = std::move(e.kept);
    drop_run(e);
    // A store that fails takes back what the device began.
    struct Undone {
        Session& s;
        ReportPageSink* device;
        ~Undone() {
            if (device) device->clear(s);
        }
    } undone{s, device.get()};
    if (kept) kept->keep(c, title);
    undone.device = nullptr;
    if (device) device->end(s);
}

// ---- Lists and spreadsheets.

void print_list(Ctx c, const std::string& title, const std::string& heading, int n_lines, int width,
                const std::vector<std::string>& lines, int option) {
    Session& s = c.app;
    if (s.report.running) {
        s.message_box(report_busy_text, report_busy_title, forms::Icon::Stop);
        return;
    }
    const int count = app_get_report_types(s);
    if (s.report.output < 1 || s.report.output > count) s.report.output = 1;
    Value chosen = s.call("app_print_select_report", {Value(count), Value(s.report.output)});
    int n = chosen.kind() == Value::Kind::Integer || chosen.kind() == Value::Kind::Number
                ? static_cast<int>(chosen.number().trunc().to_int64())
                : 0;
    if (n < 1 || n > count) return;
    s.report.output = n;
    auto& e = report_engine(s);
    const std::string code = report_device_code(s, n);
    if (option == 2 && (code == device::spreadsheet || code == device::file_csv)) {
        e.sheet = output::Sheet{};
        e.sheet_formats.clear();
        e.sheet_title = title;
        e.sheet_device = code;
        s.report.spreadsheet = 1;
        return;
    }

    const int w = std::max(width, 1);
    const int page_width = std::max(w, 80);
    ReportPageState p{.m_end_line = report_end_line(c)};
    std::vector<std::string> heads;
    if (!heading.empty())
        for (auto& h : split_on(heading, '\r')) {
            if (!h.empty() && h[0] == '\n') h.erase(0, 1);
            heads.push_back(h);
        }
    const std::string today = two_digit_date(s.now().date(), s.date_format());
    auto header = [&] {
        report_line(s, "H", 0, 0, Value(s.company().app_company));
        std::string page_text = "Page " + text::pad_left(std::to_string(p.m_page), 4);
        report_line(s, "H", 0, page_width - static_cast<int>(page_text.size()), Value(page_text));
        report_line(s, "H", 1, 0, Value(text::upper(title)));
        std::string date_text = "Date " + today;
        report_line(s, "H", 1, page_width - static_cast<int>(date_text.size()), Value(date_text));
        p.m_line = 3;
        for (const auto& h : heads) report_line(s, "H", p.m_line++, 0, Value(h));
        report_line(s, "H", p.m_line++, 0, Value(std::string(static_cast<size_t>(w), '-')));
        ++p.m_page;
    };
    report_start(s, title);
    header();
    const int rows = std::min(n_lines, static_cast<int>(lines.size()));
    for (int i = 0; i < rows; ++i) {
        if (p.m_line > p.m_end_line) header();
        std::string row = text::rtrim(text::left(lines[static_cast<size_t>(i)], static_cast<size_t>(w)));
        report_line(s, "D", p.m_line, 0, Value(row), {}, "A");
        ++p.m_line;
    }
    report_end(c);
}

void spreadsheet_cell_row(Session& s, const std::string& col, const Value& value, const std::string& format) {
    auto& e = report_engine(s);
    const std::string name = text::upper(text::trim(col));
    const int n = excel_column_number(name);
    if (n < 1) return;
    if (name == "A" || e.sheet.rows.empty()) {
        e.sheet.rows.emplace_back();
        e.sheet_formats.emplace_back();
    }
    auto& row = e.sheet.rows.back();
    auto& fmt = e.sheet_formats.back();
    if (static_cast<int>(row.size()) < n) {
        row.resize(static_cast<size_t>(n));
        fmt.resize(static_cast<size_t>(n));
    }
    Value v = value;
    if (v.kind() == Value::Kind::Number && (format == "D4" || format == "D6"))
        v = Value(v.number().with_scale(format == "D4" ? 4 : 6));
    if (v.kind() == Value::Kind::Text) v = Value(text::rtrim(v.text()));
    row[static_cast<size_t>(n - 1)] = v;
    fmt[static_cast<size_t>(n - 1)] = format;
}

void spreadsheet_close(Session& s) {
    auto& e = report_engine(s);
    struct Closed {
        Session& s;
        ReportEngine& e;
        ~Closed() {
            s.report.spreadsheet = 0;
            e.sheet = output::Sheet{};
            e.sheet_formats.clear();
        }
    } closed{s, e};
    e.sheet.name = text::left(e.sheet_title.empty() ? std::string("Sheet1") : e.sheet_title, 31);
    if (e.sheet_device == device::file_csv) {
        save_text_as(s, csv_slot, s.report.folder_csv, e.sheet_title, ".csv", "CSV files (*.csv)",
                     [&] { return sheet_csv(s, e.sheet); });
        return;
    }
    if (!e.delivery.xlsx_file) {
        unavailable(s, "Spreadsheet");
        return;
    }
    std::string path = temp_file(s, e.sheet_title, ".xlsx");
    if (e.delivery.xlsx_file(e.sheet, e.sheet_formats, path)) s.ui().shell_open(path);
}

}  // namespace acc::frame
