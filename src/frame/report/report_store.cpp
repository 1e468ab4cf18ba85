// The saved-report store: every run that ends is kept in ac_rh / ac_rd of the reports
// folder under a code from company counter slot 202, and is read back from there.
#include "frame/report/report_store.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "frame/procs/codes.h"
#include "frame/report/report_internal.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

using namespace report_detail;

namespace {

long long code_number(const std::string& code) { return Decimal::val(code).trunc().to_int64(); }

// One above the highest code among the kept runs.
long long next_free_code(db::Cursor& rh, db::Cursor& rd) {
    long long high = 0;
    const int rd_order = rd.order();
    rd.set_order(data::ac_rd::by_run_line);
    if (rd.go_bottom()) high = code_number(rd.text("rd_code"));
    rd.set_order(rd_order);
    const int rh_order = rh.order();
    rh.set_order(db::record_order);
    if (rh.go_bottom()) high = std::max(high, code_number(rh.text("rh_code")));
    rh.set_order(rh_order);
    return high + 1;
}

// The code the counter (slot 202) gives a new run; empty when the company has no counter.
std::string counter_code(Ctx c) {
    if (!c.data.is_open("ac_st") || c.data.get("ac_st").reccount() < counter_slot) return {};
    return get_new_code(c, counter_slot, data::ac_rd::by_run_line, "rd_code");
}

// The code of a new run, chosen inside the store's write transaction: the counter's
// code, or when the store has it already (or there is no counter) one above the
// highest code in use. Other sessions append only after this transaction, so no two
// runs get one code.
std::string free_code(db::Cursor& rh, db::Cursor& rd, const std::string& counted) {
    rd.set_order(data::ac_rd::by_run_line);
    if (!counted.empty() && !rd.seek(counted)) return counted;
    return Decimal(next_free_code(rh, rd)).str(8, 0);
}

// Moves the counter past a code the store chose itself.
void raise_counter(Ctx c, const std::string& code) {
    if (!c.data.is_open("ac_st")) return;
    db::Cursor& st = c.data.select("ac_st");
    if (!st.go(counter_slot) || !st.lock_record_wait([&] {
            c.app.process_events();
            return true;
        }))
        return;
    st.refresh();
    st.replace("st_num", Decimal(std::max(st.number("st_num").trunc().to_int64(), code_number(code) + 1)));
    st.unlock_record();
}

}  // namespace

void ensure_report_store(Session& s) {
    if (!db::Layouts::instance().find("ac_rh")) data::declare_all_tables();
    for (const char* code : {"ac_rh", "ac_rd"}) {
        if (has_table(s, code)) continue;
        const auto& def = db::Layouts::instance().get(code);
        s.environment().database(def.folder).create_table(def, s.environment().date_format);
    }
}

std::string report_line_key(int seq) {
    char num[16];
    if (seq <= 999'999) {
        std::snprintf(num, sizeof num, "%06d", seq);
        return num;
    }
    const int over = seq - 1'000'000;
    if (over / 100'000 >= 26) throw std::runtime_error("The report is too long to keep (over 3,600,000 lines)");
    std::snprintf(num, sizeof num, "%c%05d", 'A' + over / 100'000, over % 100'000);
    return num;
}

namespace {

// The pages of a run as the store keeps them: ac_rd records (kind page_record) of their
// lines in turn, each record under the page of its first line, whose rd_text holds each
// line as its kind, the length of its packed text, ':' and the packed text, a page_break
// entry (of no text) where the next page begins, and whose rd_cells holds, after
// cells_mark, for each entry that has cells the number of entries without any since the
// one before it, ':', the cells' length, ':' and encode_cells (blank when no entry has
// any). Records kept before cells_mark held a piece (length, ':', cells) for every entry
// from the first with cells, "0:" for an entry without. Records of any other kind hold
// one line each, as runs kept before did.
constexpr char page_record = '*';
constexpr char page_break = '\f';
constexpr char cells_mark = '+';

// A line's text packed: a run of `shortest_run` bytes or more that stands as it does in
// the line above (at the same columns, whole characters) becomes the escape and a count
// ('\x02' for 1 byte to '\x1f' for 30, longer runs in several), any other run of
// `shortest_run` blanks or more the escape and a count ('!' for 1 blank to '~' for 94),
// and the escape itself the escape and a blank. Columns of a report are mostly blanks,
// and a row mostly repeats the one above in its dates, codes and words. The packed text
// is UTF-8 as the line is.
constexpr char run_escape = '\x01';
constexpr size_t shortest_run = 4, longest_run = '~' - '!' + 1, longest_copy = 0x1f - 0x02 + 1;
constexpr unsigned char first_copy = 0x02;

static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");

// The bytes of a word of eight that are zero, each exactly as its high bit (no carry
// passes from one byte to the next).
constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull, blanks = ones * ' ',
                   lows = highs - ones;
uint64_t zero_bytes(uint64_t w) { return ~(((w & lows) + lows) | w) & highs; }
uint64_t word_at(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
// The bytes at which a run of four marked bytes begins.
uint64_t fours(uint64_t b) { return b & (b >> 8) & (b >> 16) & (b >> 24); }

// The first byte of `q` up to `stop` unlike the byte of `against(q)` (`stop` when none),
// sixteen bytes at a time, then eight, then one.
template <class Against>
const char* first_unlike(const char* q, const char* stop, Against against) {
#if defined(__SSE2__)
    for (; stop - q >= 16; q += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(against(q)));
        if (const unsigned unlike = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, a))) & 0xffffu)
            return q + std::countr_zero(unlike);
    }
#endif
    for (; stop - q >= 8; q += 8)
        if (const uint64_t x = word_at(q) ^ word_at(against(q))) return q + __builtin_ctzll(x) / 8;
    while (q < stop && *q == *against(q)) ++q;
    return q;
}

// A line being packed against the line above it: the piece of `t` at `p` lies over the
// byte of `above` at the same column, while `above` reaches.
struct Packing {
    const char* t;
    const char* end;
    const char* above;
    const char* above_end;  // where the line above stops being beside the line (its end or the line's)

    size_t beside(const char* p) const { return p < above_end ? static_cast<size_t>(above_end - p) : 0; }
    const char* over(const char* p) const { return above + (p - t); }
    static bool inside_character(const char* p) { return (static_cast<unsigned char>(*p) & 0xc0) == 0x80; }
    bool same_four(const char* p) const {
        return beside(p) >= 4 && std::memcmp(p, over(p), 4) == 0 && !inside_character(p);
    }
    bool blank_four(const char* p) const {
        return end - p >= 4 && p[0] == ' ' && p[1] == ' ' && p[2] == ' ' && p[3] == ' ';
    }

    // The first place at or after `p` where an escape stands or a run of `shortest_run`
    // the same as above or of blanks begins (`end` when none): what comes before it is
    // packed as it stands. A word of eight read at every fifth byte holds whole every run
    // of four that begins in its first five.
    bool packed_at(const char* p) const { return *p == run_escape || same_four(p) || blank_four(p); }
    const char* next_packed(const char* p) const {
        static_assert(shortest_run == 4, "the word at a time finds runs of four");
#if defined(__SSE2__)
        // Sixteen bytes at a time hold whole every run of four that begins in their first
        // thirteen.
        const __m128i blank16 = _mm_set1_epi8(' '), escape16 = _mm_set1_epi8(run_escape);
        while (end - p >= 16) {
            const size_t b = beside(p);
            if (b > 0 && b < 16) break;  // the line above ends among these bytes
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            unsigned blank = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, blank16)));
            if (b > 0) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over(p)));
                const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, a)));
                blank = (blank & (blank >> 1) & (blank >> 2) & (blank >> 3)) |
                        (same & (same >> 1) & (same >> 2) & (same >> 3));
            } else {
                blank &= (blank >> 1) & (blank >> 2) & (blank >> 3);
            }
            const unsigned hit =
                (blank | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, escape16)))) & 0x1fffu;
            if (hit)
                for (const char* q = p + std::countr_zero(hit); q < p + 13; ++q)
                    if (packed_at(q)) return q;
            p += 13;
        }
#endif
        constexpr uint64_t first_five = 0x0000008080808080ull;
        while (end - p >= 8) {
            const size_t b = beside(p);
            if (b > 0 && b < 8) {  // the line above ends among these bytes: up to its end a byte at a time
                for (const char* const stop = p + b; p < stop; ++p)
                    if (packed_at(p)) return p;
                continue;
            }
            const uint64_t w = word_at(p);
            uint64_t hit = fours(zero_bytes(w ^ blanks)) | zero_bytes(w ^ (ones * run_escape));
            if (b > 0) hit |= fours(zero_bytes(w ^ word_at(over(p))));
            if ((hit &= first_five))  // a run the same as above may begin inside a character
                for (const char* q = p + __builtin_ctzll(hit) / 8; q < p + 5; ++q)
                    if (packed_at(q)) return q;
            p += 5;
        }
        for (; p < end; ++p)
            if (packed_at(p)) return p;
        return end;
    }

    // The end of the run at `p` the same as above, at the end of a character.
    const char* same_end(const char* p) const {
        const char* q = first_unlike(p, p + beside(p), [this](const char* at) { return over(at); });
        while (q < end && q > p + 1 && inside_character(q)) --q;
        return q;
    }
};

// The end of the run of blanks at `p`.
const char* blanks_end(const char* p, const char* end) {
    static constexpr char sixteen_blanks[17] = "                ";
    return first_unlike(p, end, [](const char*) { return sixteen_blanks; });
}

// `n` bytes from `from` into `o`; the end of what was written. What stands between two
// runs is mostly a byte or two: up to sixteen go in as two pieces of fixed size that
// overlap (reading and writing only those `n` bytes), the rest through memcpy.
char* copy_bytes(char* o, const char* from, size_t n) {
    if (n >= 8 && n <= 16) {
        std::memcpy(o, from, 8);
        std::memcpy(o + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(o, from, 4);
        std::memcpy(o + n - 4, from + n - 4, 4);
    } else if (n < 4) {
        for (size_t i = 0; i < n; ++i) o[i] = from[i];
    } else {
        std::memcpy(o, from, n);
    }
    return o + n;
}

// A run of `n` bytes as escapes and counts from `first`, `longest` at most each.
char* put_run(char* o, size_t n, unsigned char first, size_t longest) {
    for (; n > 0; n -= std::min(n, longest)) {
        *o++ = run_escape;
        *o++ = static_cast<char>(first + std::min(n, longest) - 1);
    }
    return o;
}

// A line's text packed into `o` against the line above it (empty for a record's first),
// which has room for twice its bytes (an escape takes two, a run packed no more than it
// had); the end of what was written.
char* pack_into(char* o, std::string_view t, std::string_view above) {
    const char* const end = t.data() + t.size();
    const Packing line{t.data(), end, above.data(), t.data() + std::min(t.size(), above.size())};
    const char* p = t.data();
    while (p < end) {
        // What stands as it is (shorter runs among it), up to the next escape or long run,
        // goes in at once.
        const char* const stop = line.next_packed(p);
        o = copy_bytes(o, p, static_cast<size_t>(stop - p));
        p = stop;
        if (p == end) break;
        if (line.same_four(p)) {
            const char* const after = line.same_end(p);
            o = put_run(o, static_cast<size_t>(after - p), first_copy, longest_copy);
            p = after;
        } else if (*p == run_escape) {
            *o++ = run_escape;
            *o++ = ' ';
            ++p;
        } else {
            const char* const after = blanks_end(p, end);
            o = put_run(o, static_cast<size_t>(after - p), '!', longest_run);
            p = after;
        }
    }
    return o;
}

[[noreturn]] void damaged_page() { throw std::runtime_error("A kept report's page is damaged"); }

// A packed line's text, against the line above it.
std::string unpacked(std::string_view t, std::string_view above) {
    std::string o;
    o.reserve(t.size() * 2);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != run_escape) {
            o += t[i];
            continue;
        }
        if (++i == t.size()) damaged_page();
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == ' ') {
            o += run_escape;
        } else if (c >= '!' && c <= '~') {
            o.append(static_cast<size_t>(c - '!' + 1), ' ');
        } else if (c >= first_copy && c < first_copy + longest_copy) {
            const size_t n = c - first_copy + 1u;
            if (above.size() < o.size() + n) damaged_page();
            o.append(above.substr(o.size(), n));
        } else {
            damaged_page();
        }
    }
    return o;
}

struct StoredPage {
    int lines = 0;
    std::string text, cells;
};

void put_length(std::string& o, size_t n) {
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits - 1, n).ptr;
    *end = ':';
    o.append(digits, static_cast<size_t>(end + 1 - digits));
}

// The digits of `n`.
size_t digits_of(size_t n) {
    size_t digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// The most text a record holds, a line longer than it alone: a record fills most of a
// page of the store's file (of 4 KiB), with room for its other fields and the cells of
// the lines a report commonly gives them (a page's heading).
constexpr size_t record_text_most = 3400;

// A run's pages as the store keeps them, handed in turn: records of `record_text_most`
// bytes of text at most, each handed to `put` with the number of its first line's page
// (the pages that have lines counted from 1). A record holds the lines of the pages that
// fit, a page_break entry before each page's first line but its own first; a record's
// first line, and a page's, is packed against none. Its cells are those of the entries
// that have any, each after the count of entries without any before it.
}  // namespace

class StoredRunWriter::Packer {
public:
    template <class Put>
    void page(const std::vector<ReportLine>& lines, Put&& put) {
        if (lines.empty()) return;
        ++pages_;
        std::string_view above;
        for (size_t i = 0; i < lines.size(); ++i) {
            const ReportLine& l = lines[i];
            const size_t mark = i == 0 && entries_ > 0 ? page_mark_size : 0;  // the page begun in the record
            size_t end = place(used_ + mark, l, above);
            if (p_.lines > 0 && end > record_text_most) {
                this->end(put);
                above = {};
                end = place(0, l, above);
            } else if (mark > 0) {
                std::memcpy(p_.text.data() + used_, page_mark, page_mark_size);
                add_cells({});
            }
            if (entries_ == 0) page_ = pages_;
            used_ = end;
            add_cells(l.cells);
            ++p_.lines;
            above = l.text;
        }
    }
    // The last record, when it holds anything.
    template <class Put>
    void finish(Put&& put) {
        if (entries_ > 0) end(put);
    }

private:
    static constexpr char page_mark[] = {page_break, '0', ':'};  // a page_break entry
    static constexpr size_t page_mark_size = sizeof page_mark;

    // Writes line `l` packed against `above` as the record's entry at `at` of its text
    // (the room after what the record holds is the packing's); the entry's end.
    size_t place(size_t at, const ReportLine& l, std::string_view above) {
        // Its kind, the length's digits (as many as the line's, one more when escapes
        // make it longer), ':' and the packed text, twice the line at most.
        const size_t guess = digits_of(l.text.size()), room = at + 3 + guess + 2 * l.text.size();
        if (p_.text.size() < room) p_.text.resize(std::max(room, record_text_most + 64));
        char* const b = p_.text.data() + at;
        char* const packed = b + 2 + guess;
        const auto n = static_cast<size_t>(pack_into(packed, l.text, above) - packed);
        const size_t digits = digits_of(n);
        if (digits != guess) std::memmove(b + 2 + digits, packed, n);
        b[0] = l.kind;
        std::to_chars(b + 1, b + 1 + digits, n);
        b[1 + digits] = ':';
        return at + 2 + digits + n;
    }
    // Counts an entry, and writes its cells when it has any.
    void add_cells(const std::vector<ReportCell>& cells) {
        ++entries_;
        if (cells.empty()) {  // most lines
            ++plain_;
            return;
        }
        if (p_.cells.empty()) p_.cells += cells_mark;
        put_length(p_.cells, plain_);
        plain_ = 0;
        encoded_.clear();
        encode_cells_into(encoded_, cells);
        put_length(p_.cells, encoded_.size());
        p_.cells += encoded_;
    }
    template <class Put>
    void end(Put&& put) {
        p_.text.resize(used_);
        put(page_, static_cast<const StoredPage&>(p_));
        p_.lines = 0;
        p_.cells.clear();
        used_ = entries_ = plain_ = 0;
    }

    StoredPage p_;          // its text holds the record's first `used_` bytes, then room
    size_t used_ = 0;
    std::string encoded_;        // room for a line's cells
    int pages_ = 0, page_ = 0;   // pages with lines so far; the record's first
    size_t entries_ = 0;         // in the record: lines and page breaks
    size_t plain_ = 0;           // of them, those since the last with cells
};

namespace {

// The number of `t` at `at` written by put_length; moves `at` past its ':'.
size_t read_length(const std::string& t, size_t& at) {
    const size_t colon = t.find(':', at);
    if (colon == std::string::npos || colon == at) damaged_page();
    size_t n = 0;
    for (size_t i = at; i < colon; ++i) {
        if (t[i] < '0' || t[i] > '9') damaged_page();
        n = n * 10 + static_cast<size_t>(t[i] - '0');
    }
    at = colon + 1;
    return n;
}
// The piece of `t` at `at` written by put_length and its text; moves `at` past it.
std::string_view take_piece(const std::string& t, size_t& at) {
    const size_t n = read_length(t, at);
    if (n > t.size() - at) damaged_page();
    at += n;
    return std::string_view(t).substr(at - n, n);
}

// The cells of a page record's entries in turn, as either form of rd_cells holds them.
class RecordCells {
public:
    explicit RecordCells(const std::string& cells) : cells_(cells) {
        counted_ = !cells.empty() && cells[0] == cells_mark;
        if (counted_) next_counted(1);
    }
    // The next entry's cells (empty when it has none).
    std::string_view next() {
        if (!counted_) return at_ < cells_.size() ? take_piece(cells_, at_) : std::string_view();
        if (before_ > 0) {
            --before_;
            return {};
        }
        if (at_ > cells_.size()) return {};  // none after the last with cells
        const std::string_view c = take_piece(cells_, at_);
        next_counted(at_);
        return c;
    }

private:
    void next_counted(size_t from) {
        at_ = from;
        if (at_ < cells_.size()) before_ = read_length(cells_, at_);
        else at_ = cells_.size() + 1;
    }
    const std::string& cells_;
    bool counted_ = false;  // the form with cells_mark
    size_t at_ = 0;
    size_t before_ = 0;  // entries without cells before the next with
};

// Appends the lines of a page record to the last of `pages`, and the pages its breaks
// begin after it.
void decode_record(const std::string& text, const std::string& cells, std::vector<std::vector<ReportLine>>& pages) {
    size_t first = pages.back().size();  // the page's lines before the record's: its first is packed against none
    RecordCells entry_cells(cells);
    for (size_t at = 0; at < text.size();) {
        const char kind = text[at++];
        const std::string_view piece = take_piece(text, at);
        const std::string_view c = entry_cells.next();
        if (kind == page_break) {
            if (!piece.empty() || !c.empty()) damaged_page();
            pages.emplace_back();
            first = 0;
            continue;
        }
        std::vector<ReportLine>& page = pages.back();
        ReportLine l;
        l.kind = kind;
        l.text = unpacked(piece, page.size() > first ? std::string_view(page.back().text) : "");
        if (!c.empty()) l.cells = decode_cells(std::string(c));
        page.push_back(std::move(l));
    }
}

// Hands every record of a run's pages to `page`: the page's number (from 1) and the
// record's lines as the store keeps them.
using PageFn = std::function<void(int page, const StoredPage& lines)>;

// The run under `title` with `lines` lines in records of pages, each given by `each`,
// kept in one transaction; returns the ac_rh record number.
int64_t store_pages(Ctx c, const std::string& title, int lines, const std::function<void(const PageFn&)>& each) {
    if (lines > 0) report_line_key(lines);  // a run too long to keep is refused before anything is written
    Session& s = c.app;
    ensure_report_store(s);
    Borrowed tables(c);
    tables.open("ac_rh");
    tables.open("ac_rd");
    if (has_table(s, "ac_st")) tables.open("ac_st");
    const std::string counted = counter_code(c);
    db::Cursor& rh = c.data.select("ac_rh");
    db::Cursor& rd = c.data.get("ac_rd");
    const auto name_width = static_cast<size_t>(rh.def().field("rh_name").width);
    const DateTime now = s.now();
    // A long run's pages go in through a page cache of bounded size (not the memory
    // map), taken before the transaction begins: its memory is the same however long.
    db::BoundedMemory bounded(rh.database());
    db::Transaction tx(rh.database());
    const std::string code = free_code(rh, rd, counted);
    rh.append({{"rh_code", code},
               {"rh_name", text::left(title, name_width)},
               {"rh_date", now.date()},
               {"rh_time", now.time_text().substr(0, 5)},
               {"rh_lines", Decimal(lines)}});
    const int64_t recno = rh.recno();
    int seq = 0;
    each([&](int page, const StoredPage& p) {
        if (p.lines == 0) return;
        rd.append({{"rd_code", code},
                   {"rd_line", report_line_key(seq + 1)},
                   {"rd_page", Decimal(page)},
                   {"rd_kind", std::string(1, page_record)},
                   {"rd_text", p.text},
                   {"rd_cells", p.cells}});
        seq += p.lines;
    });
    tx.commit();
    if (code != counted && !counted.empty()) raise_counter(c, code);
    return recno;
}

void spool_fault() { throw std::runtime_error("Cannot write the report's scratch file"); }

void spool_number(std::FILE* f, uint32_t n) {
    if (std::fwrite(&n, sizeof n, 1, f) != 1) spool_fault();
}
void spool_text(std::FILE* f, const std::string& t) {
    spool_number(f, static_cast<uint32_t>(t.size()));
    if (!t.empty() && std::fwrite(t.data(), 1, t.size(), f) != t.size()) spool_fault();
}
// A record as the scratch file holds it: its page, its lines, its text and cells; counted
// into `records` and `lines`.
void spool_record(std::FILE* f, int page, const StoredPage& p, int& records, int& lines) {
    spool_number(f, static_cast<uint32_t>(page));
    spool_number(f, static_cast<uint32_t>(p.lines));
    spool_text(f, p.text);
    spool_text(f, p.cells);
    ++records;
    lines += p.lines;
}
uint32_t unspool_number(std::FILE* f) {
    uint32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1) throw std::runtime_error("The report's scratch file is short");
    return n;
}
void unspool_text(std::FILE* f, std::string& t) {
    t.resize(unspool_number(f));
    if (!t.empty() && std::fread(t.data(), 1, t.size(), f) != t.size())
        throw std::runtime_error("The report's scratch file is short");
}

}  // namespace

int64_t report_store(Ctx c, const ReportRun& run) {
    return store_pages(c, run.title, run.line_count(), [&](const PageFn& put) {
        StoredRunWriter::Packer packer;
        for (const auto& page : run.pages) packer.page(page, put);
        packer.finish(put);
    });
}

// The scratch file is made with the first page, which the screen has by then: the run's
// first page shows without waiting for the file system.
StoredRunWriter::StoredRunWriter() : packer_(std::make_unique<Packer>()) {}

StoredRunWriter::~StoredRunWriter() {
    if (spool_) std::fclose(spool_);
}

void StoredRunWriter::open_spool() {
    spool_ = std::tmpfile();
    if (!spool_) throw std::runtime_error("Cannot make the report's scratch file");
    // A long run's pages go out and come back a stretch at a time, not a block each call.
    // The buffer is left as it comes: a run of a page or two touches only the part it uses.
    spool_buffer_ = std::make_unique_for_overwrite<char[]>(scratch_buffer_bytes);
    std::setvbuf(spool_, spool_buffer_.get(), _IOFBF, scratch_buffer_bytes);
}

void StoredRunWriter::page(const std::vector<ReportLine>& lines) {
    if (!spool_) open_spool();
    packer_->page(lines, [&](int page, const StoredPage& p) { spool_record(spool_, page, p, records_, lines_); });
}

int64_t StoredRunWriter::keep(Ctx c, const std::string& title) {
    if (spool_) packer_->finish([&](int page, const StoredPage& p) { spool_record(spool_, page, p, records_, lines_); });
    if (spool_) {
        if (std::fflush(spool_) != 0) spool_fault();
        std::rewind(spool_);
    }
    return store_pages(c, title, lines_, [&](const PageFn& put) {
        StoredPage p;
        for (int i = 0; i < records_; ++i) {
            const int page = static_cast<int>(unspool_number(spool_));
            p.lines = static_cast<int>(unspool_number(spool_));
            unspool_text(spool_, p.text);
            unspool_text(spool_, p.cells);
            put(page, p);
        }
    });
}

std::optional<ReportRun> read_stored_report(Ctx c, int64_t record) {
    Session& s = c.app;
    if (!has_table(s, "ac_rh") || !has_table(s, "ac_rd")) return std::nullopt;
    Borrowed tables(c);
    db::Cursor& rh = tables.open("ac_rh");
    db::Cursor& rd = tables.open("ac_rd");
    std::optional<ReportRun> out;
    if (record >= 1 && rh.go(record)) {
        ReportRun run;
        run.title = rh.trimmed("rh_name");
        const std::string code = rh.text("rh_code");
        rd.set_order(data::ac_rd::by_run_line);
        int page_no = 0;
        rd.scan(code, [&](db::Cursor& r) {
            int p = static_cast<int>(r.number("rd_page").trunc().to_int64());
            if (run.pages.empty() || p != page_no) {
                run.pages.emplace_back();
                page_no = p;
            }
            std::string k = r.text("rd_kind");
            const Value& t = r.get("rd_text");
            const Value& cells = r.get("rd_cells");
            const std::string& text = t.kind() == Value::Kind::Text ? t.text() : std::string();
            const std::string& cell_text = cells.kind() == Value::Kind::Text ? cells.text() : std::string();
            if (!k.empty() && k[0] == page_record) {
                const size_t pages = run.pages.size();
                decode_record(text, cell_text, run.pages);
                page_no += static_cast<int>(run.pages.size() - pages);
                return true;
            }
            ReportLine l;
            l.kind = k.empty() ? ' ' : k[0];
            l.text = text;
            if (!cell_text.empty()) l.cells = decode_cells(cell_text);
            run.pages.back().push_back(std::move(l));
            return true;
        });
        out = std::move(run);
    }
    return out;
}

bool report_load(Ctx c, int64_t record) {
    auto& e = report_engine(c.app);
    e.loaded = read_stored_report(c, record);
    return e.loaded.has_value();
}

bool report_output_to_user(Ctx c) {
    auto& e = report_engine(c.app);
    if (!e.loaded) return false;
    return e.delivery.deliver(c.app, *e.loaded, c.app.report.output);
}

}  // namespace acc::frame
