// A new company's default layouts and records: the paper change for North America,
// the layout choice of every document type, and the records of every module (see
// default_records.h). Fields that a table's declared layout does not carry are left out,
// so the step writes what each module's table holds today.
#include "company/default_records.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "company/company_record.h"
#include "company/create_ledgers.h"
#include "company/default_layouts.h"
#include "data/tables_ac_fm.h"
#include "data/tables_sys.h"
#include "frame/layout/layout.h"
#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

namespace {

// An unreadable file gives an empty string rather than an error; parse_layout_header then finds no
// header in it and the file is passed over.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lower case with the dot, so "SLI00001.JSON" yields ".json" and the comparisons in the callers
// need no case handling of their own.
std::string extension(const fs::path& p) { return text::lower(p.extension().string()); }

bool is_layout_file(const fs::path& p) {
    const std::string ext = extension(p);
    return ext == ".json" || ext == ".html";
}

// Appends a record with the fields its table declares. A text wider than its field is
// an error of the table layer, which stops the creation run.
void append_known(db::Cursor& t, const std::vector<db::Assignment>& values) {
    // A field name the table does not declare is dropped without a report, so a misspelt name in
    // the lists below shows only as a field left unset.
    std::vector<db::Assignment> known;
    for (const auto& v : values)
        if (t.def().field_index(v.first) >= 0) known.push_back(v);
    t.append(known);
}

// Opens a table of the data set for one step; none (and nothing written) when the
// data set has no such table.
db::Cursor* open_for_step(frame::Ctx c, std::string_view code) {
    // Null stands for two cases, a table with no declared layout and one that fails to open.
    // Callers do their work and call close_data only inside the non-null branch.
    if (!db::Layouts::instance().find(code)) return nullptr;
    return frame::open_data(c, code) == 0 ? &c.data.get(code) : nullptr;
}

bool contains_nocase(std::string_view hay, std::string_view needle) {
    return text::lower(hay).find(text::lower(needle)) != std::string::npos;
}

}  // namespace

// ---- Layout files.

std::optional<LayoutHeader> parse_layout_header(std::string_view t) {
    // Only the first line counts. A line holding "layout slih 00001 Plain invoice" gives key
    // "SLIH", code "00001" and description "Plain invoice"; whatever follows the closing comment
    // mark is cut off.
    std::string line(t.substr(0, t.find('\n')));
    size_t at = line.find("layout ");
    if (at == std::string::npos) return std::nullopt;
    std::string rest = line.substr(at + 7);
    if (size_t end = rest.find("-->"); end != std::string::npos) rest.erase(end);
    rest = text::trim(rest);
    // Ten characters are the least that can hold a four-character key, a blank and a
    // five-character code. The check keeps the fixed positions below inside the string, and a
    // header of exactly ten characters gets an empty description.
    if (rest.size() < 10 || rest[4] != ' ') return std::nullopt;
    LayoutHeader h{text::upper(rest.substr(0, 4)), rest.substr(5, 5), text::trim(rest.substr(10))};
    // The cast to unsigned char matters: isdigit is undefined for the negative values that a plain
    // char can hold for non-ASCII bytes.
    if (!std::all_of(h.code.begin(), h.code.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return std::nullopt;
    return h;
}

// An HTML layout names itself in its first line, whereas a JSON layout takes type and code from
// its file name. Other extensions, and names that do not fit the pattern, give no header.
std::optional<LayoutHeader> layout_file_header(const std::string& path) {
    const fs::path p(path);
    if (extension(p) == ".html") return parse_layout_header(read_file(p));
    if (extension(p) != ".json") return std::nullopt;
    // "<type><code>.json": three letters and five digits.
    const std::string stem = p.stem().string();
    // The length is tested first, because the ranges after it step three characters into the stem.
    if (stem.size() != 8 || !std::all_of(stem.begin(), stem.begin() + 3, [](unsigned char c) { return std::isalpha(c); }) ||
        !std::all_of(stem.begin() + 3, stem.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    // The file must also load as a layout. A well-named file with broken content gets no header,
    // so install_system_layouts neither copies nor registers it.
    frame::Result<frame::layout::Layout> l = frame::layout::load_layout(path);
    if (!l) return std::nullopt;
    const DefaultLayout* shipped = find_default_layout(p.filename().string());
    // The "P" makes the three-letter type a four-character key like those in HTML headers, which
    // end in "H" in the slot table below. "sli00001.json" becomes "SLIP", "00001", "Plain
    // invoice"; a file that is not among the default layouts is described by its own title.
    return LayoutHeader{text::upper(stem.substr(0, 3)) + "P", stem.substr(3), shipped ? shipped->desc : l->title};
}

// Copies the layouts into the system folder and registers them in sys_dl. The result counts files
// copied, not records added, and is 0 when the source folder cannot be read.
int install_system_layouts(frame::Session& s, const std::string& source_folder) {
    declare_layout_tables();
    std::error_code ec;
    const fs::path target = fs::path(s.program.system_path) / "layouts";
    fs::create_directories(target, ec);
    db::Environment& env = s.environment();
    db::Database& sys = env.database(db::Folder::System);
    if (!sys.has_table("sys_dl")) sys.create_table(db::Layouts::instance().get("sys_dl"), env.date_format);
    db::DataSession ds(env);
    db::Cursor& dl = ds.open("sys_dl");
    // seek_exact below looks up a bare code, so this order has to be active before the loop
    // starts.
    dl.set_order(data::sys_dl::by_code);
    int copied = 0;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(source_folder, ec))
        if (e.is_regular_file() && is_layout_file(e.path())) files.push_back(e.path());
    // Directory iteration has no defined order. Sorting makes the run repeatable, which matters
    // when two files carry the same code: both are copied, but the first in path order supplies
    // the record.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        auto h = layout_file_header(f.string());
        if (!h) continue;  // not a layout of ours
        std::error_code fe;
        // A file of the same name in the target is overwritten. If the copy fails the file is
        // skipped before registration, so this run adds no record for a file it could not place.
        if (!fs::copy_file(f, target / f.filename(), fs::copy_options::overwrite_existing, fe)) continue;
        ++copied;
        // A code already registered keeps its record, including its description, even though the
        // file itself has just been replaced.
        if (dl.seek_exact(h->code)) continue;
        // The key is split over three fields: "SLIP" is stored as "SL", "I" and "P". The
        // description is cut to 40 characters.
        dl.append({{"dl_code", Value(h->code)},
                   {"dl_type1", Value(h->key.substr(0, 2))},
                   {"dl_type2", Value(h->key.substr(2, 1))},
                   {"dl_type3", Value(h->key.substr(3, 1))},
                   {"dl_desc", Value(text::left(h->desc, 40))}});
    }
    return copied;
}

// ---- North American paper.

int north_american_paper(const std::string& layout_folder) {
    // Counts the files rewritten. A second run finds Letter instead of A4 in them and leaves them
    // alone, so repeating the step does no further work.
    int changed = 0;
    std::error_code ec;
    // The paths are collected before any file is saved, so the folder is not being iterated while
    // its files are rewritten.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(layout_folder, ec))
        if (e.is_regular_file() && extension(e.path()) == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        // A file that does not read as a layout is left as it is.
        frame::Result<frame::layout::Layout> l = frame::layout::load_layout(f.string());
        if (!l || l->page.paper != frame::layout::Paper::A4) continue;
        // Only paper and orientation are set; the elements keep their positions, which is why the
        // default layouts stay within sizes that fit both papers.
        frame::layout::Layout letter = *l;
        letter.page.paper = frame::layout::Paper::Letter;
        letter.page.orientation = frame::layout::Orientation::Portrait;
        // A file that cannot be saved is not counted and does not stop the others.
        if (frame::layout::save_layout(letter, f.string())) ++changed;
    }
    return changed;
}

// ---- The layout choice.

namespace {

// One slot of the company record holds the codes of several document types in a single string. A
// type is found by its position alone, with no key stored beside it.
struct HtmlSlot {
    int slot;
    std::vector<const char*> keys;  // 5 characters each, side by side
};
// The order of the keys is part of the stored format. "SLDH" is third in its list, so its code
// takes characters 10 to 14 counting from 0; inserting a key before it would shift that and every
// later code.
const HtmlSlot html_layouts[] = {
    {data::ac_st::html_layouts_sl, {"SLIH", "SLSH", "SLDH", "SLAH", "SLPH", "SLEH", "SLRH", "SLFH"}},
    {data::ac_st::html_layouts_pl, {"PLRH", "PLDH", "POOH"}},
    {data::ac_st::html_layouts_sp, {"SPEH", "SPOH", "SPLH", "SOOH", "SODH", "SOTH", "SOSH", "SPMH"}},
};

// The first layout of the key in order 1 whose description passes the test; none when
// no layout of the key passes.
std::optional<std::string> first_layout(db::Cursor& dl, std::string_view key,
                                        const std::function<bool(const std::string&)>& test) {
    // The callback returns true to go on to the next record and false to stop, so the scan ends at
    // the first description that passes.
    std::optional<std::string> found;
    dl.scan(key, [&](db::Cursor& r) {
        if (!test(r.text("dl_desc"))) return true;
        found = r.text("dl_code");
        return false;
    });
    return found;
}

// The single-layout slots take the code as a number, so "00012" is stored as 12; the HTML slots
// keep the five characters as text.
Decimal code_number(const std::string& code) { return Decimal::val(text::trim(code)); }

}  // namespace

// Without an ac_dl table that opens, the choices already in the company record stay untouched.
void choose_default_layouts(frame::Ctx c) {
    if (frame::open_data(c, "ac_dl") != 0) return;
    db::Cursor& dl = c.data.get("ac_dl");
    // The order decides which layout counts as the first of its key, so it must be set before the
    // searches below.
    dl.set_order(data::ac_dl::by_types_desc);
    const bool canada = c.app.program.iso3166_2 == "CA";
    for (const data::ac_st::DocumentLayoutSlots& p : data::ac_st::document_layout_slots) {
        const std::string key = std::string(p.type) + "P";
        // In Canada the invoice must have both "plain" and "canada" in its description. "Plain
        // invoice" alone does not pass there and can be chosen only by the fallback, which takes
        // the first layout of the key whatever its description.
        const bool canadian_invoice = canada && key == "SLIP";
        auto code = first_layout(dl, key, [&](const std::string& desc) {
            return contains_nocase(desc, "plain") && (!canadian_invoice || contains_nocase(desc, "canada"));
        });
        if (!code) code = first_layout(dl, key, [](const std::string&) { return true; });
        // A type with no layout at all leaves both its print and its PDF slot as they were.
        if (!code) continue;
        ac_st(c, p.print, "", code_number(*code));
        ac_st(c, p.pdf, "", code_number(*code));
    }
    // A missing layout is filled with five blanks to keep the later codes in place. If only the
    // second of the three purchase keys has a layout, the slot gets five blanks, its code and five
    // more blanks.
    for (const HtmlSlot& h : html_layouts) {
        std::string codes;
        for (const char* key : h.keys)
            codes += first_layout(dl, key, [](const std::string&) { return true; }).value_or(std::string(5, ' '));
        ac_st(c, h.slot, codes);
    }
    // The stock despatch layout has a numeric slot of its own, so a missing one needs no blanks
    // and the slot is simply not written.
    if (auto code = first_layout(dl, "SCDH", [](const std::string&) { return true; }))
        ac_st(c, data::ac_st::sc_despatch_layout, "", code_number(*code));
    frame::close_data(c, "ac_dl");
}

// ---- The default records.

namespace {

const char* const account_note = "Account created by system on installation.\r";

// The tables below fill this by position, so a new member belongs at the end with a default. For
// the optional members, absent differs from zero or empty: a value of 0 or a text of "" is passed
// on, while nullopt or nullptr leaves the field unset.
struct PayrollCode {
    const char* code;
    const char* desc;
    const char* ncode1;  // visible account; empty: blank
    const char* ncode2;
    const char* ncode3;
    const char* ncode4;  // visible account; nullptr: not written
    std::optional<long long> value = std::nullopt;
    std::optional<long long> rate1 = std::nullopt, rate2 = std::nullopt;
    const char* text = nullptr;
};

const PayrollCode every_country[] = {
    {"PRDBONUS", "Bonus", "", "BAA", "Y", nullptr},
    {"PRDCOM", "Sales Commission", "", "BAA", "Y", nullptr},
    {"PRDCCFO", "Company Car Fuel, Own Use", "", "AAD", "Y", nullptr},
    {"PRDEXP", "Company Expenses", "", "AAA", "Y", nullptr},
    {"PRDPCMA", "Private Car Mileage", "", "AAA", "Y", nullptr},
    {"PRDPEN", "Pension Contribution", "2510", "BAD", "Y", nullptr},
};
// Written in addition to the common codes, and only when the program's country is GB.
const PayrollCode united_kingdom[] = {
    {"PRDSLD", "Student Loan Deduction", "", "AAD", "N", nullptr, 0, std::nullopt, std::nullopt,
     "Use this code to enter a value manually, rather than having it calculated for you."},
    {"PRDSLD1", "Student Loan Deduction Plan 1", "", "APD", "N", nullptr, -9, 20195, 9999999, ""},
    {"PRDSLD2", "Student Loan Deduction Plan 2", "", "APD", "N", nullptr, -9, 27295, 9999999, ""},
    {"PRDSLD4", "Student Loan Deduction Plan 4", "", "APD", "N", nullptr, -9, 25375, 9999999, ""},
    {"PRDPLD", "Post Graduate Loan Deduction", "", "APD", "N", nullptr, -6, 21000, 9999999, ""},
    {"PRDSSP", "Statutory Sick Pay", "", "BAA", "Y", nullptr},
    {"PRDSMP", "Statutory Maternity Pay", "", "BAA", "Y", nullptr},
    {"PRDSPP", "Ord. Statutory Paternity Pay", "", "BAA", "Y", nullptr},
    {"PRDASPP", "Add. Statutory Paternity Pay", "", "BAA", "Y", nullptr},
    {"PRDSAP", "Statutory Adoption Pay", "", "BAA", "Y", nullptr},
    {"PRDSPBP", "Statutory Parental Bereavement Pay", "", "BAA", "Y", nullptr},
    {"PRDWPS", "Workplace Pension (Employee)", "2510", "APD", "Y", nullptr, -4, 6240, 50270,
     "This is using RAS (relief at source). Where the employee contributes an amount based on gross pay which is "
     "deducted after tax and NI.  The goverment then add to the contribution effectively making it up to 5%."},
    {"PRDWPSEM", "Workplace Pension (Employer)", "7120", "BPE", "Y", "2510", 3, 6240, 50270, ""},
};

// ncode1 and ncode4 are visible account numbers and go through get_nl_ncode; ncode2 and ncode3 are
// passed as they stand. PRDWPSEM therefore looks up "7120" and "2510", and sets value 3, rate1
// 6240 and rate2 50270.
void write_payroll_code(frame::Ctx c, const PayrollCode& p) {
    CodeFields f;
    f.ncode1 = *p.ncode1 ? nominal::get_nl_ncode(c, p.ncode1) : std::string();
    f.ncode2 = p.ncode2;
    f.ncode3 = p.ncode3;
    if (p.ncode4) f.ncode4 = nominal::get_nl_ncode(c, p.ncode4);
    // Set for every code, unlike rate1 and rate2, which are set only where the table gives them.
    f.rate = Decimal(0);
    if (p.value) f.value = Decimal(*p.value);
    if (p.text) f.text = std::string(p.text);
    if (p.rate1) f.rate1 = Decimal(*p.rate1);
    if (p.rate2) f.rate2 = Decimal(*p.rate2);
    ac_cd(c, "X", p.code, p.desc, f);
}

}  // namespace

// Each block stands alone: a table that is absent or does not open skips its own records and no
// others. The blocks that append do not look for an existing record first.
void write_default_records(frame::Ctx c) {
    frame::Session& s = c.app;
    const Date today = s.now().date();
    // Internal codes are right-aligned in eight characters, so the digit sits in the last place.
    const std::string one = text::pad_left("1", 8);

    // The miscellaneous cash customer and cash supplier: internal code 1 of each ledger.
    if (db::Cursor* ac = open_for_step(c, "sl_ac")) {
        // Country and currency come from the company record, which must hold them before this step
        // runs.
        append_known(*ac, {{"ac_acode", Value(one)},
                           {"ac_accno", Value("MISC")},
                           {"ac_status", Value(1)},
                           {"ac_name", Value("Miscellaneous cash sales account")},
                           {"ac_country", Value(s.company().app_iso3166_3)},
                           {"ac_stmnt", Value("Y")},
                           {"ac_termst", Value(1)},
                           {"ac_curr", Value(s.company().app_currency)},
                           {"ac_cis", Value("N")},
                           {"ac_po_req", Value("N")},
                           {"ac_cdate", Value(today)},
                           {"ac_cwho", Value(s.user.who)},
                           {"ac_notes", Value(account_note)}});
        frame::close_data(c, "sl_ac");
    }
    if (db::Cursor* ac = open_for_step(c, "pl_ac")) {
        // Has the same internal code and account number as the cash customer, which is possible
        // because each ledger is a table of its own. The statement and order-required fields are
        // given for the customer only.
        append_known(*ac, {{"ac_acode", Value(one)},
                           {"ac_accno", Value("MISC")},
                           {"ac_status", Value(1)},
                           {"ac_name", Value("Miscellaneous cash purchases account")},
                           {"ac_country", Value(s.company().app_iso3166_3)},
                           {"ac_termst", Value(1)},
                           {"ac_curr", Value(s.company().app_currency)},
                           {"ac_cis", Value("N")},
                           {"ac_cdate", Value(today)},
                           {"ac_cwho", Value(s.user.who)},
                           {"ac_notes", Value(account_note)}});
        frame::close_data(c, "pl_ac");
    }

    // Payroll additions and deductions.
    const bool gb = s.program.iso3166_2 == "GB";
    // The cursor itself is not needed here, only the opened table; write_payroll_code writes
    // through ac_cd.
    if (open_for_step(c, "ac_cd")) {
        for (const PayrollCode& p : every_country) write_payroll_code(c, p);
        if (gb) {
            for (const PayrollCode& p : united_kingdom) write_payroll_code(c, p);
        } else {
            // Elsewhere the student loan code has the same accounts but neither the value 0 nor
            // the explanatory text.
            write_payroll_code(c, {"PRDSLD", "Student Loan Deduction", "", "AAD", "N", nullptr});
        }
        frame::close_data(c, "ac_cd");
    }

    // Payroll tax bands: the United Kingdom's tax years come with the payroll module's
    // own procedures; any other country starts with one empty band record.
    if (db::Cursor* pt = open_for_step(c, "em_pt")) {
        // The year is the one after the current date's: a run in 2030 writes "2031". For GB the
        // table is opened and closed without a record.
        if (!gb) {
            std::vector<db::Assignment> v{{"pt_year", Value(std::to_string(today.year() + 1))},
                                          {"pt_type", Value("TY")}};
            for (const char* f : {"pt_mvalue", "pt_wvalue", "pt_rate_a", "pt_rate_b", "pt_rate_c", "pt_rate_m",
                                  "pt_rate_z", "pt_rate_j", "pt_rate_r", "pt_rate_me", "pt_rate_ze"})
                v.emplace_back(f, Value(Decimal(0)));
            append_known(*pt, v);
        }
        frame::close_data(c, "em_pt");
    }

    // A monthly payroll, code 0 (the payroll counter starts at 1).
    if (db::Cursor* pr = open_for_step(c, "em_pr")) {
        // The three accounts are stored as get_nl_ncode returns them, not as the visible numbers
        // written here.
        append_known(*pr, {{"pr_payroll", Value(text::pad_left("0", 8))},
                           {"pr_desc", Value("Monthly Paid")},
                           {"pr_dept", Value("ANY")},
                           {"pr_freq", Value(4)},
                           {"pr_peom", Value("N")},
                           {"pr_paymeth", Value("CSH")},
                           {"pr_nl_pay", Value(nominal::get_nl_ncode(c, "2500"))},
                           {"pr_nl_sal", Value(nominal::get_nl_ncode(c, "7100"))},
                           {"pr_nl_nir", Value(nominal::get_nl_ncode(c, "7110"))},
                           {"pr_notes", Value("Created automatically on software installation.")}});
        frame::close_data(c, "em_pr");
    }

    // The motor-trade module's vehicle/equipment types.
    if (db::Cursor* ev = open_for_step(c, "gw_ev")) {
        // Each pair becomes one record with format 1, so a further type needs only another pair.
        for (auto [type, desc] : {std::pair{"CAR", "Car"}, std::pair{"VAN", "Van"}})
            append_known(*ev, {{"ev_type", Value(type)},
                               {"ev_desc", Value(desc)},
                               {"ev_format", Value(1)},
                               {"ev_notes", Value("Equipment/Vehicle type created by system on installation.")}});
        frame::close_data(c, "gw_ev");
    }

    // The list of addresses e-mail shots must skip.
    if (db::Cursor* dh = open_for_step(c, "sp_dh")) {
        append_known(*dh, {{"dh_lcode", Value("DNELIST")},
                           {"dh_status", Value(1)},
                           {"dh_desc", Value("Email addresses that should not be in an email shot")},
                           {"dh_cdate", Value(today)},
                           {"dh_ctime", Value(text::left(s.now().time_text(), 5))},
                           {"dh_cwho", Value(s.user.who)}});
        frame::close_data(c, "sp_dh");
    }
}

// The paper change touches only the JSON files in the company's layout folder, and its count is
// ignored, so a file that cannot be changed does not hold up the choice of layouts or the records.
void default_layouts_and_records(frame::Ctx c) {
    const std::string& iso2 = c.app.program.iso3166_2;
    if (iso2 == "CA" || iso2 == "US" || iso2 == "MX") north_american_paper(c.app.company().app_layout_path);
    choose_default_layouts(c);
    write_default_records(c);
}

}  // namespace acc::company
