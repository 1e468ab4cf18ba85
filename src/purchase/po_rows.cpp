// The purchase order rows: each one's fields bound once to its members, read and written
// through the same table.
#include "purchase/po_rows.h"

#include "platform/sys/text.h"
#include "purchase/internal/bound_row.h"

namespace acc::purchase {

namespace {

using internal::Bound;
using internal::read_bound;
using internal::row_bound;

using H = OrderHeader;
// Pairs each stored field with its member, and both read and row go through this table. A member
// added to OrderHeader without an entry here would keep its default on reading and be absent from
// the assignments po_save_order writes.
const Bound<H> header_fields[] = {
    {po_th::th_pcode, &H::pcode},     {po_th::th_status, &H::status},   {po_th::th_instat, &H::instat},
    {po_th::th_type, &H::type},       {po_th::th_stock, &H::stock},     {po_th::th_acode, &H::acode},
    {po_th::th_ccode, &H::ccode},     {po_th::th_jcode, &H::jcode},     {po_th::th_ocode, &H::ocode},
    {po_th::th_odate, &H::odate},     {po_th::th_otime, &H::otime},     {po_th::th_ddate, &H::ddate},
    {po_th::th_ldate, &H::ldate},     {po_th::th_rdate, &H::rdate},     {po_th::th_desc, &H::desc},
    {po_th::th_value, &H::value},     {po_th::th_tax, &H::tax},         {po_th::th_curr, &H::curr},
    {po_th::th_cvalue, &H::cvalue},   {po_th::th_ctax, &H::ctax},       {po_th::th_dept, &H::dept},
    {po_th::th_auth_by, &H::auth_by}, {po_th::th_auth_on, &H::auth_on}, {po_th::th_dcs, &H::dcs},
    {po_th::th_dacode, &H::dacode},   {po_th::th_ddcode, &H::ddcode},   {po_th::th_daddr, &H::daddr},
    {po_th::th_notes, &H::notes},     {po_th::th_dispute, &H::dispute}, {po_th::th_discode, &H::discode},
    {po_th::th_name, &H::name},       {po_th::th_tel, &H::tel},         {po_th::th_cpo, &H::cpo},
    {po_th::th_altaddr, &H::altaddr}, {po_th::th_nlcode, &H::nlcode},   {po_th::th_weight, &H::weight},
    {po_th::th_solvent, &H::solvent}, {po_th::th_cdate, &H::cdate},     {po_th::th_ctime, &H::ctime},
    {po_th::th_cwho, &H::cwho},       {po_th::th_udate, &H::udate},     {po_th::th_utime, &H::utime},
    {po_th::th_uwho, &H::uwho},
};

using L = OrderLine;
// read_order also depends on this table: it takes the field names to fetch from here and places
// the fetched values by the same entries, so names and members can not drift apart.
const Bound<L> line_fields[] = {
    {po_td::td_pcode, &L::pcode},     {po_td::td_line, &L::line},       {po_td::td_lcode, &L::lcode},
    {po_td::td_curr, &L::curr},       {po_td::td_qty_ord, &L::qty_ord}, {po_td::td_qty_rec, &L::qty_rec},
    {po_td::td_qty_inv, &L::qty_inv}, {po_td::td_desc, &L::desc},       {po_td::td_panal, &L::panal},
    {po_td::td_taxcode, &L::taxcode}, {po_td::td_ceach, &L::ceach},     {po_td::td_cvalue, &L::cvalue},
    {po_td::td_each, &L::each},       {po_td::td_value, &L::value},     {po_td::td_scode, &L::scode},
    {po_td::td_supsku, &L::supsku},   {po_td::td_sell, &L::sell},       {po_td::td_jitem, &L::jitem},
    {po_td::td_unit, &L::unit},       {po_td::td_weight, &L::weight},   {po_td::td_solvent, &L::solvent},
    {po_td::td_suoi, &L::suoi},       {po_td::td_bins, &L::bins},       {po_td::td_cncode, &L::cncode},
    {po_td::td_cmeth, &L::cmeth},     {po_td::td_icode, &L::icode},
};

using R = Receipt;
// Each entry's member must have a type that suits its field, as the quantities and the cost do
// with Decimal and the codes with string.
const Bound<R> receipt_fields[] = {
    {po_qr::qr_pcode, &R::pcode},   {po_qr::qr_lcode, &R::lcode},   {po_qr::qr_date, &R::date},
    {po_qr::qr_each, &R::each},     {po_qr::qr_qty_rec, &R::qty_rec}, {po_qr::qr_del_no, &R::del_no},
    {po_qr::qr_mref, &R::mref},     {po_qr::qr_scode, &R::scode},
};

}  // namespace

OrderHeader OrderHeader::read(const db::Cursor& th) { return read_bound(th, header_fields); }
// The assignments cover every bound field, not just changed ones. po_save_order uses them both to
// replace a loaded order and to append a new one, so a header should be read or fully filled
// before this is called.
std::vector<db::Assignment> OrderHeader::row() const { return row_bound(*this, header_fields); }
OrderLine OrderLine::read(const db::Cursor& td) { return read_bound(td, line_fields); }
std::vector<db::Assignment> OrderLine::row() const { return row_bound(*this, line_fields); }
// pcode is the stored form, right-aligned in 8 as order_code makes it, and serves as both ends of
// the range so that one order's lines are read. An order without lines gives an empty list.
std::vector<OrderLine> OrderLine::read_order(db::Cursor& td, const std::string& pcode) {
    // Built on the first call and kept, since the table it comes from is constant.
    static const std::vector<std::string_view> names = internal::bound_names(line_fields);
    std::vector<OrderLine> out;
    td.set_order(po_td::by_order_line);
    td.scan_range_fields(pcode, pcode, names, [&](int64_t, const std::vector<Value>& v) {
        out.push_back(internal::read_values(v, line_fields));
        return true;
    });
    return out;
}
Receipt Receipt::read(const db::Cursor& qr) { return read_bound(qr, receipt_fields); }
std::vector<db::Assignment> Receipt::row() const { return row_bound(*this, receipt_fields); }

// fill_line stores the code and the description joined in desc, hence the cut at 20. A shorter
// text is returned whole; substr would throw on it if the length were not tested first.
std::string OrderLine::description() const { return text::trim(desc.size() > 20 ? desc.substr(20) : desc); }

Decimal OrderLine::outstanding() const {
    // Rounding comes before the test, so a remainder such as 0.004 counts as nothing outstanding.
    // 10 ordered and 7.5 received leaves 2.5; 5 ordered and 7 received gives 0, not -2.
    const Decimal d = (qty_ord - qty_rec).round(2);
    return d > 0 ? d : Decimal(0);
}

}  // namespace acc::purchase
