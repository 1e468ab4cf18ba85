// The supplier window's remittance, proforma and factor lists.
#include "purchase/pl_account_lists.h"

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/data_access.h"
#include "frame/procs/soft_locks.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_factors.h"

namespace acc::purchase {

namespace {

namespace pl_ra = data::pl_ra;
namespace pl_rd = data::pl_rd;
namespace pl_th = data::pl_th;
namespace pl_fa = data::pl_fa;
namespace pl_ct = data::pl_ct;
namespace ac_dr = data::ac_dr;
namespace ac_lf = data::ac_lf;
namespace ac_dh = data::ac_dh;

// The list keys and the index must agree character for character, so the code is right-aligned in
// eight characters before it goes into a key.
std::string code8(std::string_view code) { return text::pad_left(text::trim(code), 8); }

// A blank date still takes its eight characters; otherwise the columns after it, and the code at
// the end of the row, would shift left.
std::string short_date(const Book& c, Date d) {
    return d.blank() ? std::string(8, ' ') : frame::fixed(frame::report_format(c.formats, Value(d), ""), 8);
}
// Right-aligns the figure, so that the decimal points stand under each other. The width counts
// towards the row width given to split.
std::string amount(const Book& c, const Decimal& v, const char* mask, size_t width) {
    return text::pad_left(frame::report_format(c.formats, Value(v), mask), width);
}

// Rows whose code follows their `width` characters.
std::vector<ListedRow> split(const std::vector<std::string>& lines, size_t width) {
    // The width must equal the sum of the row's columns: with 46, positions 0 to 45 are shown and
    // the code starts at 46. Changing a column without changing the width puts part of the text
    // into the code or the reverse. A line no longer than the width gets an empty code.
    std::vector<ListedRow> out;
    for (const std::string& l : lines) out.push_back({l.substr(0, width), l.size() > width ? l.substr(width) : ""});
    return out;
}

}  // namespace

std::string pl_advices_key(std::string_view acode) { return code8(acode); }

std::vector<ListedRow> pl_advice_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit ra(c, "pl_ra");
    // The second argument asks for falling order, so the newest advice comes first.
    ra->set_order(pl_ra::by_account_date, true);
    const DateFormat df = c.date_format();
    return split(pages.read(*ra, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // The columns add up to 46: a date of 10, 2 spaces, code 8, value
                                // 14, 2 spaces, date 10. The dates are not fitted to a width here,
                                // so the date format has to give ten characters. The code is added
                                // once more, untrimmed, as the part split cuts off.
                                return r.date(pl_ra::ra_rdate).dtoc(df) + "  " +
                                       text::pad_right(text::trim(r.text(pl_ra::ra_rcode)), 8) +
                                       amount(c, r.number(pl_ra::ra_value), "999,999,999.99", 14) + "  " +
                                       r.date(pl_ra::ra_pdate).dtoc(df) + r.text(pl_ra::ra_rcode);
                            }),
                 46);
}

std::string pl_advice_lines_key(std::string_view rcode) { return code8(rcode); }

std::vector<ListedRow> pl_advice_line_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit rd(c, "pl_rd");
    frame::TableVisit th(c, "pl_th");
    rd->set_order(pl_rd::by_advice_tran);
    // Set once for the whole page; the row function then only seeks the transaction of each advice
    // line.
    th->set_order(pl_th::by_code);
    return split(pages.read(*rd, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                const std::string tcode = r.text(pl_rd::rd_tcode);
                                // A line without a transaction shows as exactly 54 spaces, which
                                // leaves it an empty code.
                                if (text::trim(tcode).empty()) return std::string(54, ' ');
                                // A transaction that is gone keeps its place in the list as a
                                // message, such as "Item P123 not found?", again with no code
                                // behind it.
                                if (!th->seek_exact(tcode))
                                    return frame::fixed("Item P" + text::trim(tcode) + " not found?", 54);
                                const int type = static_cast<int>(th->integer(pl_th::th_type));
                                // The first 44 characters are the columns: 8, 1, 13, 1, 8 and 13.
                                // The transaction code (8) and its type (2, so 3 is " 3") fill
                                // positions 44 to 53 of the text, and the code follows again from
                                // 54 as the row's code.
                                return short_date(c, th->date(pl_th::th_tdate)) + " " +
                                       frame::fixed(pl_tran_type(type), 13) + " " +
                                       frame::fixed(text::trim(th->text(pl_th::th_ref)), 8) +
                                       amount(c, r.number(pl_rd::rd_payment), "99,999,999.99", 13) +
                                       text::pad_right(tcode, 8) + text::pad_left(std::to_string(type), 2) + tcode;
                            }),
                 54);
}

// The "P" after the account code is the kind within by_account_history, the place where current
// and history transactions have "C" and "H".
std::string pl_proformas_key(std::string_view acode) { return code8(acode) + "P"; }

std::vector<ListedRow> pl_proforma_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit th(c, "pl_th");
    th->set_order(pl_th::by_account_history, true);
    const std::string base = text::trim(c.company().app_currency);
    return split(pages.read(*th, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                const std::string curr = r.trimmed(pl_th::th_curr);
                                // The widths add up to 82, the last being a single mark: "c" for a
                                // transaction in another currency, a space for the base currency.
                                // A blank currency counts as the base.
                                return short_date(c, r.date(pl_th::th_tdate)) + "  " +
                                       short_date(c, r.date(pl_th::th_ddate)) + "  " +
                                       short_date(c, r.date(pl_th::th_pdate)) + "  " +
                                       frame::fixed(r.text(pl_th::th_desc), 20) + "  " +
                                       frame::fixed(r.text(pl_th::th_po_ref), 15) +
                                       amount(c, r.number(pl_th::th_value), "999,999,999.99", 14) +
                                       (!curr.empty() && curr != base ? "c" : " ") + r.text(pl_th::th_tcode);
                            }),
                 82);
}

std::string pl_factors_key(std::string_view acode) { return code8(acode); }

std::vector<ListedRow> pl_factor_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit fa(c, "pl_fa");
    fa->set_order(pl_fa::by_account);
    return split(pages.read(*fa, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // Only the default mark, name, address and post code are filled
                                // in; the other members keep their initial values, so the row
                                // function must not need more.
                                Factor f;
                                f.dflt = r.trimmed(pl_fa::fa_default);
                                f.name = r.trimmed(pl_fa::fa_name);
                                const std::string_view lines[] = {pl_fa::fa_addr1, pl_fa::fa_addr2, pl_fa::fa_addr3,
                                                                  pl_fa::fa_addr4, pl_fa::fa_addr5};
                                for (size_t i = 0; i < 5; ++i) f.addr[i] = r.trimmed(lines[i]);
                                f.pcode = r.trimmed(pl_fa::fa_pcode);
                                // The row text comes from pl_factor_row and has to be 250
                                // characters long, the width given to split; the factor code is
                                // cut off behind it.
                                return pl_factor_row(f) + r.text(pl_fa::fa_fcode);
                            }),
                 250);
}

// Cuts to one less than the width, so at least one space parts a full column from the next: at 20,
// a name of 25 characters shows its first 19 and a space. The width must be at least 1, since 0
// less 1 wraps round to a huge unsigned number.
std::string list_column(std::string_view value, size_t width) {
    return text::pad_right(text::left(text::trim(value), width - 1), width);
}

// Here "P" stands before the account code and names the ledger, unlike the proforma key, where it
// follows the code and names the kind.
std::string pl_diary_key(std::string_view acode) { return "P" + code8(acode); }

std::vector<ListedRow> pl_diary_page(const Book& c, frame::IndexPages& pages, int n,
                                     const std::function<std::string(int)>& kind_name) {
    frame::TableVisit dr(c, "ac_dr");
    dr->set_order(ac_dr::by_account_date, true);
    const DateFormat df = c.date_format();
    return split(pages.read(*dr, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // An entry this user may not see gives no row at all, rather than
                                // a blank one that would show that it exists.
                                if (!frame::private_ok(c.user, r.text(ac_dr::dr_private))) return std::nullopt;
                                const int kind = static_cast<int>(r.integer(ac_dr::dr_type));
                                // The columns add up to 87: 10, 8, 6 and 57 with three gaps of 2.
                                // Kind 0 is shown as "?" without asking kind_name, so the caller's
                                // function is never given 0.
                                return frame::fixed(r.date(ac_dr::dr_date).dtoc(df), 10) + "  " +
                                       frame::fixed(kind == 0 ? "?" : kind_name(kind), 8) + "  " +
                                       frame::fixed(r.text(ac_dr::dr_cwho), 6) + "  " +
                                       frame::fixed(r.text(ac_dr::dr_brief), 57) + r.text(ac_dr::dr_code);
                            }),
                 87);
}

// The account code alone, with no factor part, so contacts match whichever factor they are filed
// under.
std::string pl_contacts_key(std::string_view acode) { return code8(acode); }

std::vector<ListedRow> pl_contact_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit ct(c, "pl_ct");
    ct->set_order(pl_ct::by_account_factor);
    return split(pages.read(*ct, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // Three columns of 20 and the e-mail in 60 make 120. The e-mail is
                                // the last column and needs no space kept after it, so it may use
                                // its full width.
                                return list_column(r.text(pl_ct::ct_name), 20) + list_column(r.text(pl_ct::ct_tel), 20) +
                                       list_column(r.text(pl_ct::ct_mobile), 20) + frame::fixed(r.text(pl_ct::ct_email), 60) +
                                       r.text(pl_ct::ct_ccode);
                            }),
                 120);
}

// The eight spaces fill the transaction's place in the by_transaction key, so only letters filed
// with no transaction match. With the shorter key, as used for disputes, letters belonging to
// single transactions would be listed too.
std::string pl_letters_key(std::string_view acode) { return "P" + code8(acode) + std::string(8, ' '); }

std::vector<ListedRow> pl_letter_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit lf(c, "ac_lf");
    lf->set_order(ac_lf::by_transaction, true);
    return split(pages.read(*lf, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // The same rule as in the diary: a private letter of another user
                                // gives no row.
                                if (!frame::private_ok(c.user, r.text("lf_private"))) return std::nullopt;
                                // 8, 2, 6, 2 and 50 characters make the 68 at which the letter's
                                // code begins.
                                return short_date(c, r.date("lf_cdate")) + "  " + frame::fixed(r.text("lf_cwho"), 6) + "  " +
                                       frame::fixed(r.text("lf_brief"), 50) + r.text("lf_lcode");
                            }),
                 68);
}

std::string pl_disputes_key(std::string_view acode) { return "P" + code8(acode); }

std::vector<ListedRow> pl_dispute_page(const Book& c, frame::IndexPages& pages, int n) {
    frame::TableVisit dh(c, "ac_dh");
    // Falling order, so the disputes created last come first.
    dh->set_order(ac_dh::by_account_date, true);
    return split(pages.read(*dh, n,
                            [&](db::Cursor& r) -> std::optional<std::string> {
                                // Two dates of 8, each with 2 spaces after it, and the 50
                                // characters of text make 70. A blank second date leaves spaces,
                                // so the text stays in its column.
                                return short_date(c, r.date(ac_dh::dh_cdate)) + "  " +
                                       short_date(c, r.date(ac_dh::dh_rdate)) + "  " +
                                       frame::fixed(r.text(ac_dh::dh_brief), 50) + r.text(ac_dh::dh_dcode);
                            }),
                 70);
}

}  // namespace acc::purchase
