// The data side of sales document output: kinds, settings, layout precedence, generated
// lines, print copies, file names and the event line.
#include "sales/sl_doc_output.h"
#include "sales/sl_statement.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/tables.h"
#include "data/tables_ac_fm.h"
#include "data/tables_company.h"
#include "data/tables_em.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace fs = std::filesystem;
namespace sl_th = data::sl_th;

// Collects the header, the customer, the lines and the tax rows into one SalesDocument of copied
// records, which make_print_copies and generated_lines then work from. Only a missing header
// refuses the load; a missing customer or an absent tax table leaves that part empty.
Result<SalesDocument> load_sales_document(const Book& b, std::string_view tcode) {
    using R = Result<SalesDocument>;
    frame::Borrowed t(b);
    db::Cursor& h = t.open("sl_th");
    h.set_order(sl_th::by_code);
    // Document codes are matched right-aligned in eight characters, so "123" is looked up as five
    // spaces and "123". note_document_output builds its key the same way.
    const std::string code = text::pad_left(text::trim(tcode), 8);
    if (text::trim(tcode).empty() || !h.seek_exact(code)) return R::refused("No sales document " + text::trim(tcode));
    SalesDocument doc;
    doc.th = doc_record(h);
    db::Cursor& ac = t.open("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    // Without a customer record the definition is still set, since assignments() walks
    // def->fields. With no values beside it, the customer copy is then written from an empty list.
    if (ac.seek_exact(doc.th.text(sl_th::th_acode))) doc.ac = doc_record(ac);
    else doc.ac.def = &ac.def();
    db::Cursor& td = t.open("sl_td");
    td.set_order(data::sl_td::by_line);
    // The scan is bound to this document's code and runs in line order; returning true asks for
    // the next record.
    td.scan(code, [&](db::Cursor& c) {
        doc.lines.push_back(doc_record(c));
        return true;
    });
    // The tax table need not exist in a company's data, so it is looked for before it is opened.
    if (frame::has_table(b.data, "sl_tx")) {
        db::Cursor& tx = t.open("sl_tx");
        tx.set_order(data::sl_tx::by_transaction);
        tx.scan(code, [&](db::Cursor& c) {
            doc.taxes.push_back(doc_record(c));
            return true;
        });
    }
    return doc;
}

// ---- Settings.

int OutputSettings::layout_number(data::NumberSlot slot) const {
    // Searches the pairs gathered by read_output_settings; a slot that was not read gives 0, the
    // same as a slot whose setting is 0.
    for (const auto& [n, v] : layout_numbers)
        if (n == slot.number) return v;
    return 0;
}

// An empty result covers both a slot outside the range that was read and a folder left blank in
// the settings.
std::string OutputSettings::folder(int slot) const {
    for (const auto& [n, v] : folders)
        if (n == slot) return v;
    return {};
}

// Takes the five characters that start at the 1-based position at: 21 gives characters 21 to 25. A
// string that ends early is filled with spaces, and a position of 0 or less gives five x's.
std::string OutputSettings::html_code(int at) const {
    return at > 0 ? text::pad_right(text::substr(html_codes, static_cast<size_t>(at - 1), 5), 5) : std::string(5, 'x');
}

// Builds the decimal part of a number picture from the n-th digit of html_decimals: a 3 gives
// ".999" and a 0 gives no decimals and no point. A blank, a character that is not a digit, or an n
// outside 1 to 11 counts as 2.
std::string OutputSettings::decimals(int n) const {
    const std::string digits = text::pad_right(html_decimals, 11);
    const char ch = n >= 1 && n <= 11 ? digits[static_cast<size_t>(n - 1)] : '2';
    const int d = ch >= '0' && ch <= '9' ? ch - '0' : 2;
    return d == 0 ? std::string() : "." + std::string(static_cast<size_t>(d), '9');
}

// Reads the settings in one visit to ac_st, so that later steps such as generated_lines need no
// table access for them. Missing or out-of-range values get their defaults here, and the users of
// the struct do not test them again.
OutputSettings read_output_settings(const Book& b) {
    namespace ac_st = data::ac_st;
    OutputSettings s;
    frame::TableVisit v(b, "ac_st");
    db::Cursor& c = *v;
    s.es_text = text::trim(frame::read_setting(c, ac_st::sl_esd_invoice_text));
    s.reverse_charge = text::trim(frame::read_setting(c, ac_st::sl_reverse_charge_text));
    s.company_message = frame::read_setting(c, ac_st::sl_text_document_message);
    const int subject = frame::read_setting(c, ac_st::sl_email_subject).round(0).to_int64();
    // Zero stands for a setting never made and becomes choice 1; other numbers pass through, and
    // email_subject_suffix treats the ones it does not know like choice 1.
    s.subject_choice = subject == 0 ? 1 : subject;
    const std::string cis = text::trim(frame::read_setting(c, ac_st::sl_print_cis));
    // A blank setting means that the CIS lines are printed; generated_lines looks at the first
    // letter only, in either case.
    s.print_cis = cis.empty() ? "Y" : cis;
    // Kept untrimmed because html_code picks codes by position, and removing leading spaces would
    // shift them all.
    s.html_codes = frame::read_setting(c, ac_st::html_layouts_sl);
    const std::string dec = text::trim(frame::read_setting(c, ac_st::sl_html_decimals));
    // A blank setting leaves the default that OutputSettings starts with.
    if (!dec.empty()) s.html_decimals = dec;
    const int receipt = static_cast<int>(frame::read_setting(c, ac_st::sl_receipt_layout).round(0).to_int64());
    // Only receipt layouts 1 to 3 are accepted; anything else falls back to 1.
    s.receipt_layout = receipt < 1 || receipt > 3 ? 1 : receipt;
    s.statement_days = static_cast<int>(frame::read_setting(c, ac_st::sl_statement_age).round(0).to_int64());
    s.statement_message = frame::read_setting(c, ac_st::sl_statement_message);
    // Each value is stored with its slot number, the key that layout_number searches by. A slot
    // missing from this list would read as 0 there.
    for (data::NumberSlot slot : {ac_st::layout_slip_print, ac_st::layout_slip_pdf, ac_st::layout_sldp_print,
                                  ac_st::layout_sldp_pdf, ac_st::layout_slap_print, ac_st::layout_slap_pdf,
                                  ac_st::layout_slpp_print, ac_st::layout_slpp_pdf, ac_st::layout_slep_print,
                                  ac_st::layout_slep_pdf, ac_st::layout_slsp_print, ac_st::layout_slsp_pdf})
        s.layout_numbers.emplace_back(slot.number,
                                      static_cast<int>(frame::read_setting(c, slot).round(0).to_int64()));
    // Walks the slot numbers from first to last, both included, so the folder slots must be
    // numbered without a gap that is not a memo slot.
    for (int n = ac_st::sl_html_folder_first.number; n <= ac_st::sl_pdf_folder_last.number; ++n)
        s.folders.emplace_back(n, text::trim(frame::read_setting(c, data::MemoSlot(n))));
    return s;
}

// ---- Kinds.

LayoutKind invoice_layout_kind(const DocRecord& h) {
    namespace ac_st = data::ac_st;
    // Either the history letter or the type is enough to settle the kind. The tests run in order
    // and the first match wins, so type 12 is an advice note whatever the letter says.
    const std::string hist = h.trimmed(sl_th::th_hist);
    const int type = static_cast<int>(h.integer(sl_th::th_type));
    if (hist == "A" || type == 12)
        return {"SLA", " Advice Note", ac_st::layout_slap_print, ac_st::layout_slap_pdf, folder_slot::advice_pdf};
    if (hist == "P" || type == 11)
        return {"SLP", " Proforma Invoice", ac_st::layout_slpp_print, ac_st::layout_slpp_pdf, folder_slot::proforma_pdf};
    if (hist == "E" || type == 13)
        return {"SLE", " Estimate", ac_st::layout_slep_print, ac_st::layout_slep_pdf, folder_slot::estimate_pdf};
    // Everything not matched above shares the invoice layout, debit and credit notes included.
    return {"SLI", " Invoice or Credit Note", ac_st::layout_slip_print, ac_st::layout_slip_pdf, folder_slot::invoice_pdf};
}

// Only invoices (1) and credit notes (3) have a letter; other types, debit notes among them, give
// an empty text.
std::string transaction_letter(int th_type) { return th_type == 1 ? "I" : th_type == 3 ? "C" : ""; }

// The proforma, advice and estimate tests come before the plain types, so a history letter of P, A
// or E overrules a type of 1 to 3. Invoices, debit notes and credit notes differ in name only and
// share one code, position and folder.
HtmlKind invoice_html_kind(const DocRecord& h) {
    const std::string hist = h.trimmed(sl_th::th_hist);
    const int type = static_cast<int>(h.integer(sl_th::th_type));
    if (hist == "P" || type == 11) return {"Proforma Invoice", "SLPH", 21, folder_slot::proforma_html};
    // An advice note's folder is its own slot.
    if (hist == "A" || type == 12) return {"Advice Note", "SLAH", 16, folder_slot::advice_html};
    if (hist == "E" || type == 13) return {"Estimate", "SLEH", 26, folder_slot::estimate_html};
    if (type == 1) return {"Invoice", "SLIH", 1, folder_slot::invoice_html};
    if (type == 2) return {"Debit Note", "SLIH", 1, folder_slot::invoice_html};
    if (type == 3) return {"Credit Note", "SLIH", 1, folder_slot::invoice_html};
    // Types with no HTML form, such as 4, end here with position 0, for which html_code returns
    // its x's.
    return {"Unknown?", "xxxx", 0, 0};
}

// ---- Texts.

namespace {

// Every occurrence of the placeholder, in any case of its letters.
std::string replace_nocase(std::string s, std::string_view what, const std::string& with) {
    // Both sides are compared in lower case while the replacement is made in the original text, so
    // the rest keeps its letter case. The text is lowered again for each search because every
    // replacement can change its length.
    const std::string needle = text::lower(what);
    for (size_t at = text::lower(s).find(needle); at != std::string::npos;
         at = text::lower(s).find(needle, at + with.size())) {
        // The next search starts after the inserted text, so a value that itself contains the
        // placeholder is not expanded again and the loop ends.
        s.replace(at, what.size(), with);
    }
    return s;
}


}  // namespace

// Fills the placeholders of the settings' text with the document's figures. The discount is what
// remains of the value after the CIS deduction and the settlement amount: a value of 120.00, no
// deduction and 117.60 to pay give a discount of 2.40.
std::string early_settlement_text(const Book& b, const DocRecord& h, std::string_view slot_text) {
    std::string s = text::trim(slot_text);
    s = replace_nocase(s, "#disc%#", h.number(sl_th::th_eper).to_string(2));
    s = replace_nocase(s, "#discamnt#",
                       frame::money_text(b.formats, (h.number(sl_th::th_value) - h.number(sl_th::th_cisded) - h.number(sl_th::th_eval)).round(2)));
    s = replace_nocase(s, "#topay#", frame::money_text(b.formats, h.number(sl_th::th_eval)));
    const Date t = h.date(sl_th::th_tdate), e = h.date(sl_th::th_edate);
    // The days run from the document date to the settlement date, 1 March to 15 March giving 14;
    // if either date is blank the count is 0.
    s = replace_nocase(s, "#days#", std::to_string(t.blank() || e.blank() ? 0 : e - t));
    s = replace_nocase(s, "#date#", e.dtoc(b.date_format()));
    return s;
}

// A blank document currency falls back to the company's own. The signs are written as UTF-8 bytes,
// and a currency without a sign here is shown by its code and a space, as in "CHF 10.00".
std::string currency_sign(const Book& b, std::string_view th_curr) {
    std::string c = text::upper(text::trim(th_curr));
    if (c.empty()) c = text::upper(text::trim(b.company().app_currency));
    if (c == "GBP") return "\xC2\xA3";
    if (c == "EUR") return "\xE2\x82\xAC";
    if (c == "USD" || c == "CAD" || c == "AUD" || c == "NZD") return "$";
    if (c == "JPY") return "\xC2\xA5";
    return c.empty() ? std::string() : c + " ";
}

// Builds up to three blocks of text, each with its own range of line numbers: 900 to 946, 947 to
// 949 and 950 to 999. The ranges lie above the last line a document may hold, so the numbers
// cannot collide with real lines. Each block opens with an empty line as a spacer.
std::vector<GeneratedLine> generated_lines(const Book& b, const SalesDocument& doc, const OutputSettings& set) {
    std::vector<GeneratedLine> out;
    const DocRecord& h = doc.th;
    auto line = [](int n) { return std::to_string(n); };
    const Decimal rvta = h.number(sl_th::th_ukrvta);
    if (!rvta.is_zero() && !set.reverse_charge.empty()) {
        out.push_back({"900", ""});
        int n = 901;
        for (const std::string& l : wrap_lines(set.reverse_charge, 40))
            if (n <= 945) out.push_back({line(n++), l});
        out.push_back({"946", "Total subject to reverse charge: " + frame::money_text(b.formats, rvta)});
    }
    const Decimal cis = h.number(sl_th::th_cisded);
    if (!cis.is_zero() && text::upper(text::left(set.print_cis, 1)) == "Y") {
        const std::string sign = currency_sign(b, h.text(sl_th::th_curr));
        out.push_back({"947", ""});
        out.push_back({"948", "A CIS deduction of " + sign + frame::money_text(b.formats, cis) + " applies."});
        // The balance is the value less the deduction: 1,000.00 with 200.00 deducted leaves
        // 800.00.
        out.push_back({"949", "The balance to pay is " + sign + frame::money_text(b.formats, (h.number(sl_th::th_value) - cis).round(2))});
    }
    if (h.number(sl_th::th_eper) > Decimal(0) && !set.es_text.empty()) {
        out.push_back({"950", ""});
        int n = 951;
        // The placeholders are filled before wrapping, so the width of 40 applies to the final
        // text. Numbers 951 to 999 leave room for 49 pieces.
        for (const std::string& l : wrap_lines(early_settlement_text(b, h, set.es_text), 40))
            if (n <= 999) out.push_back({line(n++), l});
    }
    return out;
}

// Turns an employee id into the reference people know. If the employee table is absent or holds no
// such id, the trimmed id itself is returned, so a subject line still names someone.
std::string employee_ref(const Book& b, std::string_view id) {
    const std::string code = text::trim(id);
    if (code.empty()) return {};
    if (!frame::has_table(b.data, "em_ed")) return code;
    frame::TableVisit ed(b, "em_ed");
    ed->set_order(data::em_ed::by_id);
    if (ed->seek_exact(text::pad_right(code, 8))) return ed->trimmed("ed_ref");
    return code;
}

// A choice whose field is blank breaks out of the switch and falls back to the description, as do
// choice 1 and unknown ones. Choice 2 with order 4711 gives " for P/O 4711"; without an order
// number it gives " for " and the description, or nothing if that is blank too.
std::string email_subject_suffix(const Book& b, const DocRecord& h, int choice) {
    switch (choice) {
        case 2:
            if (!h.trimmed(sl_th::th_po_ref).empty()) return " for P/O " + h.text(sl_th::th_po_ref);
            break;
        case 3:
            if (!h.trimmed(sl_th::th_srep).empty()) return " Sales rep: " + employee_ref(b, h.text(sl_th::th_srep));
            break;
        case 4:
            if (!h.trimmed(sl_th::th_dept).empty()) return " Department: " + h.text(sl_th::th_dept);
            break;
        default: break;
    }
    const std::string desc = h.trimmed(sl_th::th_desc);
    return desc.empty() ? std::string() : " for " + desc;
}

// ---- Print copies.

PrintCopyNames print_copy_names(std::string_view user) {
    std::string u;
    // Characters other than letters and digits become underscores so that the name can serve as a
    // table code: "j.smith" gives GR_J_SMITH_T. The unsigned char matters because isalnum is
    // undefined for negative values.
    for (unsigned char ch : text::trim(user)) u += std::isalnum(ch) ? static_cast<char>(std::toupper(ch)) : '_';
    if (u.empty()) u = "_";
    return {"GR_" + u + "_T", "GR_" + u + "_A", "GR_" + u + "_D"};
}

namespace {

// The layout of a copy: the structure of its table under the copy's code, no index.
const db::TableDef& copy_layout(const std::string& code, std::string_view of) {
    db::Layouts& L = db::Layouts::instance();
    // A copy's layout is declared once per code and found again on later outputs, so a code must
    // stay tied to one source table. Invoices and statements share the names and keep to this.
    if (const db::TableDef* d = L.find(code)) return *d;
    const db::TableDef& src = L.get(of);
    return L.declare(db::TableDef{.code = code, .description = "Print copy of " + src.description,
                                  .field_notation = src.field_notation});
}

// Writes each field under its name as text, replacing what the record held under that name. This
// is how the header and customer copies merge into one header record.
void put_fields(const Book& b, const db::Cursor& c, frame::layout::Record& r) {
    const auto& fields = c.def().fields;
    for (size_t i = 0; i < fields.size(); ++i) r[fields[i].name] = doc_field_text(b, c.get(static_cast<int>(i)));
}

// Null values are left out, so those fields get whatever an append gives an unset field. The
// second bound allows a record with fewer values than fields, such as a customer that was not
// found.
std::vector<db::Assignment> assignments(const DocRecord& r) {
    std::vector<db::Assignment> out;
    for (size_t i = 0; i < r.def->fields.size() && i < r.values.size(); ++i)
        if (!r.values[i].is_null()) out.push_back({r.def->fields[i].name, r.values[i]});
    return out;
}

// The field's value in the assignments set to `v` (added when absent).
void assign(std::vector<db::Assignment>& a, std::string_view field, Value v) {
    for (db::Assignment& x : a)
        if (x.first == field) {
            x.second = std::move(v);
            return;
        }
    a.emplace_back(field, std::move(v));
}

// One print copy: its table code, the table it copies, the alias the layouts know it by,
// the records written into it and whether they come back as the detail rows (else the
// first one joins the header).
struct CopySpec {
    // A reference, not a copy: the PrintCopyNames it points into must outlive the list of copies,
    // which is why both callers hold it in a local variable.
    const std::string& code;
    std::string_view of;
    const char* alias;
    std::vector<std::vector<db::Assignment>> records;
    bool rows = false;
};

// Makes the copies anew, fills them and reads them back into `src`, in one transaction of
// the scratch database. Refused `copies_busy` when this user's header copy is in use, and
// naming the folder when the scratch database cannot be made there.
Result<bool> write_copies(const Book& b, std::vector<CopySpec>& copies, frame::layout::RecordSource& src) {
    using R = Result<bool>;
    db::Environment& env = b.environment();
    const std::string folder = env.path_of(db::Folder::Scratch);
    const PrintCopyNames names = print_copy_names(b.user);
    if (folder.empty()) return R::refused("Failed to create file " + names.th + " (no temp folder)");
    auto not_made = [&](const std::string& why) {
        return R::refused("The print copies could not be made in the folder " + folder + ": " + why + ".");
    };
    std::error_code ec;
    // An existing folder is no error here; only a failure to create it sets the code.
    fs::create_directories(folder, ec);
    if (ec) return not_made(ec.message());
    // The copies' layouts are known before any copy is opened: a copy an earlier run of
    // the program left is opened (to see whether it is in use) and replaced by them.
    for (const CopySpec& c : copies) copy_layout(c.code, c.of);
    db::DataSession ds(env);
    // Exclusive use makes opening a copy fail while another output holds it, which the check of
    // the header copy below depends on, and it lets the tables be dropped and made again.
    ds.exclusive = true;
    db::Database* scratch = nullptr;
    try {
        scratch = &env.database(db::Folder::Scratch);
    } catch (const db::DbError& e) {
        return not_made(e.what());
    }
    // Remembers the copy being worked on for the error message. It starts at the first copy, so
    // callers must pass at least one and put the header copy first, or a table in use would not be
    // reported as busy.
    const CopySpec* at = &copies.front();
    try {
        // This user's header copy in use by another output refuses the output.
        if (scratch->has_table(names.th)) {
            // Opened only to find out whether it can be had; it is closed at once because the
            // table is dropped below.
            ds.open_as(names.th, "rp_th");
            ds.close("rp_th");
        }
        db::Transaction tx(*scratch);
        for (const CopySpec& c : copies) {
            at = &c;
            const db::TableDef& def = copy_layout(c.code, c.of);
            // An old copy is dropped rather than emptied, so the new one has the current structure
            // and no leftover records.
            if (scratch->has_table(c.code)) scratch->drop_table(c.code);
            scratch->create_table(def, env.date_format);
            db::Cursor& cur = ds.open_as(c.code, c.alias);
            for (const auto& r : c.records) cur.append(r);
            // Read back as the layouts see it.
            if (c.rows) {
                // Record order returns the rows as they were appended, which puts the generated
                // lines after the document's own.
                cur.set_order(db::record_order);
                for (bool ok = cur.go_top(); ok && !cur.eof(); ok = cur.skip()) {
                    frame::layout::Record row;
                    put_fields(b, cur, row);
                    // A text line (and every generated line) prints no zero figures.
                    if (c.of == "sl_td" && cur.number("td_qty").is_zero())
                        for (const db::FieldDef& f : def.fields)
                            if (f.type == db::FieldType::Number && cur.number(f.name).is_zero()) row[f.name].clear();
                    // The row is moved out at the end of each pass; a new Record is made for the
                    // next one, so no field carries over.
                    src.rows.push_back(std::move(row));
                }
            } else if (cur.go_top()) {
                // Only the first record is read, and an empty copy adds nothing to the header.
                put_fields(b, cur, src.header);
            }
            ds.close(c.alias);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        ds.close_all();
        // Only the header copy in use means that another output of this user is running; other
        // errors, on whichever table, are reported by file name.
        if (e.number() == db::err_table_in_use && at->of == "sl_th") return R::refused(copies_busy);
        return R::refused("Failed to create file " + (fs::path(folder) / at->code).string());
    }
    return true;
}

// The company's fields of every layout.
void company_fields(const Book& b, frame::layout::RecordSource& src) {
    // Runs after write_copies in both callers, so company fields win over copied fields of the
    // same name.
    const CompanyDetails co = put_company_fields(b, src.header);
    // A tax document carries the company's tax registration number under the tax's name.
    src.header["co_tax_line"] = co.tax_no.empty() ? "" : b.company().app_tax_short + " registration number " + co.tax_no;
}

}  // namespace

// Prepares a document for the layouts in three steps: it lists the records of each copy, has
// write_copies store them and read them back, then adds what has no copy of its own, namely tax
// rows, company fields and captions. With lines false no detail copy is made and extra is ignored.
Result<frame::layout::RecordSource> make_print_copies(const Book& b, const SalesDocument& doc,
                                                      const std::vector<GeneratedLine>& extra, bool lines,
                                                      bool alt_address) {
    using R = Result<frame::layout::RecordSource>;
    const PrintCopyNames names = print_copy_names(b.user);
    std::vector<CopySpec> copies;
    copies.push_back({names.th, "sl_th", "rp_th", {assignments(doc.th)}});
    std::vector<db::Assignment> ac = assignments(doc.ac);
    const std::string alt = doc.th.text(sl_th::th_altaddr);
    // An address typed on the document replaces the customer's for this output only, since the
    // change is made to the list of assignments and not to the customer record.
    if (alt_address && !text::trim(alt).empty()) {
        const db::TableDef& def = copy_layout(names.ac, "sl_ac");
        std::vector<std::string> l = wrap_lines(alt, 1000);
        const char* fields[] = {"ac_name", "ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode"};
        // Lines fill the seven fields in order, each cut to its field's width. Fields beyond the
        // last line are set to an empty text; otherwise parts of the customer's usual address
        // would show through.
        for (size_t i = 0; i < 7; ++i) {
            const int w = def.field(fields[i]).width;
            assign(ac, fields[i], Value(text::left(i < l.size() ? text::trim(l[i]) : "", static_cast<size_t>(w))));
        }
    }
    copies.push_back({names.ac, "sl_ac", "rp_ac", {std::move(ac)}});
    if (lines) {
        CopySpec td{names.td, "sl_td", "rp_td", {}, true};
        for (const DocRecord& l : doc.lines) td.records.push_back(assignments(l));
        const std::string tcode = doc.th.text(sl_th::th_tcode);
        // Generated lines set only the code, the number and the text. Their quantity reads as
        // zero, so write_copies clears their zero figures.
        for (const GeneratedLine& g : extra)
            td.records.push_back({{"td_tcode", Value(tcode)}, {"td_line", Value(g.line)}, {"td_desc", Value(g.text)}});
        copies.push_back(std::move(td));
    }
    frame::layout::RecordSource src;
    if (Result<bool> w = write_copies(b, copies, src); !w) return R::refused(w.reason());
    // Tax rows are turned into text directly from the loaded records, without a scratch table.
    for (const DocRecord& t : doc.taxes) {
        frame::layout::Record row;
        for (size_t i = 0; i < t.def->fields.size() && i < t.values.size(); ++i)
            row[t.def->fields[i].name] = doc_field_text(b, t.values[i]);
        src.tax_rows.push_back(std::move(row));
    }
    company_fields(b, src);
    // The invoice layout's captions by kind: a credit note is sent to the customer and
    // falls due for nobody.
    const bool credit = doc.th.integer(sl_th::th_type) == 3;
    src.header["doc_to_caption"] = credit ? "Credit note to" : "Invoice to";
    src.header["doc_due_caption"] = credit ? "" : "Payment due";
    // Takes th_pdate from the header, so it must come after write_copies has filled it.
    src.header["doc_due"] = credit ? "" : src.header["th_pdate"];
    return src;
}

// Uses the same copy names as make_print_copies, but here the transactions are the detail rows and
// the customer's fields open the header. The same user's documents and statements therefore take
// turns.
Result<frame::layout::RecordSource> make_statement_copies(const Book& b, const DocRecord& ac, const Statement& st,
                                                          Date from, const std::array<Date, 4>& period_ends) {
    using R = Result<frame::layout::RecordSource>;
    const PrintCopyNames names = print_copy_names(b.user);
    CopySpec th{names.th, "sl_th", "rp_th", {}, true};
    // The opening balance becomes a row of its own, dated the day before the statement starts: a
    // start of 1 April shows 31 March. The cost field carries the overdue part of that balance. A
    // zero balance adds no row.
    if (st.kind == StatementKind::brought_forward && !st.brought_forward.is_zero())
        th.records.push_back({{sl_th::th_type, Value(Decimal(15))},
                              {sl_th::th_acode, Value(ac.text("ac_acode"))},
                              {sl_th::th_tdate, Value(from.add_days(-1))},
                              {sl_th::th_ostdg, Value(st.brought_forward)},
                              {sl_th::th_cost, Value(st.brought_forward_overdue)}});
    for (const StatementLine& l : st.lines) {
        // The record's own fields come first and the statement's amounts then overwrite them
        // through assign(), which keeps each field in the list once.
        std::vector<db::Assignment> a = assignments(l.th);
        const StatementAmounts& m = l.amounts;
        assign(a, sl_th::th_value, Value(m.value));
        assign(a, sl_th::th_ostdg, Value(m.ostdg));
        assign(a, sl_th::th_tax, Value(m.tax));
        static constexpr std::string_view levels[] = {"th_tax1", "th_tax2", "th_tax3", "th_tax4"};
        for (size_t k = 0; k < 4; ++k) assign(a, levels[k], Value(m.tax_levels[k]));
        assign(a, sl_th::th_eval, Value(m.eval));
        th.records.push_back(std::move(a));
    }
    std::vector<CopySpec> copies;
    // The transactions go first because write_copies takes the first copy for the one that tells
    // whether an output is running.
    copies.push_back(std::move(th));
    copies.push_back({names.ac, "sl_ac", "rp_ac", {assignments(ac)}});
    frame::layout::RecordSource src;
    if (Result<bool> w = write_copies(b, copies, src); !w) return R::refused(w.reason());
    company_fields(b, src);
    // The names run from m_prd_prev_end0 to m_prd_prev_end3, in the order of period_ends.
    for (size_t k = 0; k < period_ends.size(); ++k)
        src.header["m_prd_prev_end" + std::to_string(k)] = period_ends[k].dtoc(b.date_format());
    return src;
}

// ---- Writes to the document.

const std::vector<std::string>& sl_tran_names() {
    // Indexed by type less 1, so the position of each name matters: Proforma is 11, Advice Note 12
    // and Estimate 13, as in invoice_layout_kind. The twentieth entry serves types out of range.
    static const std::vector<std::string> names{
        "Invoice",  "Debit Note", "Credit Note", "Payment",    "Bounced Payment", "Refund", "Adjustment",
        "Write Off", "Contra",    "Early Settlement", "Proforma", "Advice Note", "Estimate", "Recurring",
        "",         "",           "",            "",           "",                "Unknown?"};
    return names;
}

std::string event_line(const Book&, int th_type, std::string_view std_type) {
    // Type 3 with "Email" gives "Credit Note output to Email"; a type below 1 or above 20 takes
    // entry 20, "Unknown?".
    const int i = th_type >= 1 && th_type <= 20 ? th_type : 20;
    return text::trim(sl_tran_names()[static_cast<size_t>(i - 1)]) + " output to " + text::trim(std_type);
}

// Adds a line to the document's log and, if asked, dates its first output. It works on the stored
// record under a lock, not on a loaded SalesDocument, so a copy loaded earlier does not show the
// change.
Result<bool> note_document_output(const Book& b, std::string_view tcode, const std::string& line, bool set_idate) {
    using R = Result<bool>;
    frame::Borrowed t(b);
    db::Cursor& h = t.open("sl_th");
    h.set_order(sl_th::by_code);
    if (!h.seek_exact(text::pad_left(text::trim(tcode), 8))) return R::refused("No sales document " + text::trim(tcode));
    // The callback runs while another user holds the record and keeps the program responsive;
    // returning true asks for the wait to go on.
    if (!h.lock_record_wait([&] {
            b.host.breathe();
            return true;
        }))
        return R::refused("The document is in use");
    try {
        db::Transaction tx(h.database());
        // The record is read again once locked, because it may have changed since the seek; adding
        // to the older log text would lose another user's entry.
        h.refresh();
        std::vector<db::Assignment> v{{sl_th::th_log, Value(frame::add_log(b, h.text(sl_th::th_log), line))}};
        // Only a blank date is filled, so a repeated output keeps the date of the first.
        if (set_idate && h.date(sl_th::th_idate).blank()) v.push_back({sl_th::th_idate, Value(b.now().date())});
        h.replace(v);
        tx.commit();
    } catch (...) {
        // The transaction's scope has ended by the time this runs, so the record is released only
        // after the transaction is closed, and the error then goes on to the caller.
        h.unlock_record();
        throw;
    }
    h.unlock_record();
    return true;
}

}  // namespace acc::sales
