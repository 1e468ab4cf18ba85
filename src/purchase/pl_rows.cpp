// The purchase ledger's rows: each one's fields bound once to its members, read and
// written through the same table.
#include "purchase/pl_rows.h"

#include "purchase/internal/bound_row.h"

namespace acc::purchase {

namespace {

using internal::Bound;
using internal::read_bound;
using internal::row_bound;

using H = Header;
// Ties the record layouts of five ledger tables to plain structs through lists of column and
// member pairs. A read copies the record under a cursor into a value, and row() turns such a value
// back into assignments, so a value can be read, changed and written as a new record. Both
// directions walk the same list: a member added to a struct but not here would keep its default on
// reading and be missing from what is written. The lists hold no state and are never changed.
const Bound<H> header_fields[] = {
    {pl_th::th_tcode, &H::tcode},     {pl_th::th_acode, &H::acode},     {pl_th::th_type, &H::type},
    {pl_th::th_hist, &H::hist},       {pl_th::th_tdate, &H::tdate},     {pl_th::th_ref, &H::ref},
    {pl_th::th_desc, &H::desc},       {pl_th::th_po_ref, &H::po_ref},   {pl_th::th_dept, &H::dept},
    {pl_th::th_value, &H::value},     {pl_th::th_tax, &H::tax},         {pl_th::th_tax1, &H::tax1},
    {pl_th::th_tax2, &H::tax2},       {pl_th::th_tax3, &H::tax3},       {pl_th::th_tax4, &H::tax4},
    {pl_th::th_ostdg, &H::ostdg},     {pl_th::th_curr, &H::curr},       {pl_th::th_cvalue, &H::cvalue},
    {pl_th::th_ctax, &H::ctax},       {pl_th::th_ctax1, &H::ctax1},     {pl_th::th_ctax2, &H::ctax2},
    {pl_th::th_ctax3, &H::ctax3},     {pl_th::th_ctax4, &H::ctax4},     {pl_th::th_disc, &H::disc},
    {pl_th::th_adisc, &H::adisc},     {pl_th::th_cisamt, &H::cisamt},   {pl_th::th_cisrte, &H::cisrte},
    {pl_th::th_cisded, &H::cisded},   {pl_th::th_eper, &H::eper},       {pl_th::th_edate, &H::edate},
    {pl_th::th_eval, &H::eval},       {pl_th::th_pdate, &H::pdate},     {pl_th::th_ddate, &H::ddate},
    {pl_th::th_ptype, &H::ptype},     {pl_th::th_advttr, &H::advttr},   {pl_th::th_postvat, &H::postvat},
    {pl_th::th_taxrep, &H::taxrep},   {pl_th::th_tpeval, &H::tpeval},   {pl_th::th_tpetax, &H::tpetax},
    {pl_th::th_ldate, &H::ldate},     {pl_th::th_nlpost, &H::nlpost},   {pl_th::th_href, &H::href},
    {pl_th::th_xtran, &H::xtran},     {pl_th::th_xacnt, &H::xacnt},     {pl_th::th_xref, &H::xref},
    {pl_th::th_input, &H::input},     {pl_th::th_edcode, &H::edcode},   {pl_th::th_dispute, &H::dispute},
    {pl_th::th_discode, &H::discode}, {pl_th::th_idate, &H::idate},     {pl_th::th_who_has, &H::who_has},
    {pl_th::th_who_on, &H::who_on},   {pl_th::th_chck_by, &H::chck_by}, {pl_th::th_chck_on, &H::chck_on},
    {pl_th::th_auth_by, &H::auth_by}, {pl_th::th_auth_on, &H::auth_on}, {pl_th::th_altaddr, &H::altaddr},
    {pl_th::th_notes, &H::notes},     {pl_th::th_log, &H::log},         {pl_th::th_cdate, &H::cdate},
    {pl_th::th_ctime, &H::ctime},     {pl_th::th_cwho, &H::cwho},       {pl_th::th_eddate, &H::eddate},
    {pl_th::th_edtime, &H::edtime},   {pl_th::th_edwho, &H::edwho},     {pl_th::th_dldate, &H::dldate},
    {pl_th::th_dltime, &H::dltime},   {pl_th::th_dlwho, &H::dlwho},
};

using L = Line;
// td_line is bound as text, not as a number. Its right alignment is what makes text order follow
// line order: "  9" sorts before " 10", while an unpadded "9" would sort after "10".
const Bound<L> line_fields[] = {
    {pl_td::td_tcode, &L::tcode}, {pl_td::td_line, &L::line},   {pl_td::td_qty, &L::qty},
    {pl_td::td_desc, &L::desc},   {pl_td::td_scode, &L::scode}, {pl_td::td_sanal, &L::sanal},
    {pl_td::td_taxcode, &L::taxcode}, {pl_td::td_each, &L::each}, {pl_td::td_value, &L::value},
    {pl_td::td_ceach, &L::ceach}, {pl_td::td_cvalue, &L::cvalue}, {pl_td::td_pcode, &L::pcode},
    {pl_td::td_pline, &L::pline}, {pl_td::td_ocode, &L::ocode}, {pl_td::td_mref, &L::mref},
};

using X = TaxRow;
// The four-level fields and the single-level ncode, rate, tax and ctax are all bound, so a row of
// either kind comes back whole. TaxRow::levels() adds only tax1 to tax4: a row that carries its
// tax in tx_tax alone gives 0 there.
const Bound<X> tax_fields[] = {
    {pl_tx::tx_tcode, &X::tcode},   {pl_tx::tx_taxcode, &X::taxcode}, {pl_tx::tx_tdate, &X::tdate},
    {pl_tx::tx_desc, &X::desc},     {pl_tx::tx_goods, &X::goods},     {pl_tx::tx_cgoods, &X::cgoods},
    {pl_tx::tx_rate1, &X::rate1},   {pl_tx::tx_rate2, &X::rate2},     {pl_tx::tx_rate3, &X::rate3},
    {pl_tx::tx_rate4, &X::rate4},   {pl_tx::tx_tax1, &X::tax1},       {pl_tx::tx_tax2, &X::tax2},
    {pl_tx::tx_tax3, &X::tax3},     {pl_tx::tx_tax4, &X::tax4},       {pl_tx::tx_ctax1, &X::ctax1},
    {pl_tx::tx_ctax2, &X::ctax2},   {pl_tx::tx_ctax3, &X::ctax3},     {pl_tx::tx_ctax4, &X::ctax4},
    {pl_tx::tx_ncode1, &X::ncode1}, {pl_tx::tx_ncode2, &X::ncode2},   {pl_tx::tx_ncode3, &X::ncode3},
    {pl_tx::tx_ncode4, &X::ncode4}, {pl_tx::tx_tpegds, &X::tpegds},   {pl_tx::tx_tpetx1, &X::tpetx1},
    {pl_tx::tx_tpetx2, &X::tpetx2}, {pl_tx::tx_tpetx3, &X::tpetx3},   {pl_tx::tx_tpetx4, &X::tpetx4},
    {pl_tx::tx_ncode, &X::ncode},   {pl_tx::tx_rate, &X::rate},       {pl_tx::tx_tax, &X::tax},
    {pl_tx::tx_ctax, &X::ctax},
};

using A = Allocation;
// The value is carried with the sign it is stored with. Code that sums allocations has to know
// which of the two transactions, tcode or atran, it is looking from.
const Bound<A> allocation_fields[] = {
    {pl_ta::ta_tcode, &A::tcode}, {pl_ta::ta_atran, &A::atran}, {pl_ta::ta_tdate, &A::tdate},
    {pl_ta::ta_date, &A::date},   {pl_ta::ta_cdate, &A::cdate}, {pl_ta::ta_value, &A::value},
    {pl_ta::ta_who, &A::who},
};

using T = Turnover;
// The year is text like the supplier code, so a lookup must give it in its stored form.
const Bound<T> turnover_fields[] = {
    {pl_to::to_acode, &T::acode}, {pl_to::to_year, &T::year}, {pl_to::to_value, &T::value}};

}  // namespace

// The cursor is taken as const and is not moved, so the caller must already have it standing on
// the wanted record. The same holds for the other reads below.
Header Header::read(const db::Cursor& th) { return read_bound(th, header_fields); }
// The key th_tcode is among the assignments. A copy meant as a new document needs its own code put
// in tcode before this is called.
std::vector<db::Assignment> Header::row() const { return row_bound(*this, header_fields); }
Line Line::read(const db::Cursor& td) { return read_bound(td, line_fields); }
std::vector<db::Assignment> Line::row() const { return row_bound(*this, line_fields); }
TaxRow TaxRow::read(const db::Cursor& tx) { return read_bound(tx, tax_fields); }
std::vector<db::Assignment> TaxRow::row() const { return row_bound(*this, tax_fields); }
Allocation Allocation::read(const db::Cursor& ta) { return read_bound(ta, allocation_fields); }
std::vector<db::Assignment> Allocation::row() const { return row_bound(*this, allocation_fields); }
Turnover Turnover::read(const db::Cursor& to) { return read_bound(to, turnover_fields); }
std::vector<db::Assignment> Turnover::row() const { return row_bound(*this, turnover_fields); }

}  // namespace acc::purchase
