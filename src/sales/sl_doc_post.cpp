// The posting step of a document save: stock, ledger, and the allocation of a credit
// note made from an invoice.
#include "sales/internal/sl_doc_post.h"

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_alloc.h"
#include "sales/internal/sl_alloc_support.h"
#include "sales/internal/sl_stock_support.h"
#include "sales/sl_stock.h"

namespace acc::sales {

namespace sl_th = data::sl_th;
using detail::r2;
using detail::tcode_key;

frame::Result<PostStep> tran_post(const Book& c, frame::Borrowed& tables, std::string_view kind, bool edit,
                                  bool update_sopdel, DocumentRows& rows, std::string_view pay, std::string_view csource,
                                  bool allocate) {
    using R = frame::Result<PostStep>;
    const std::string code = rows.header.tcode;
    PostStep out;
    db::Cursor& th = tables.open("sl_th");
    const bool no_order = text::trim(rows.header.ocode).empty();

    // Stock: invoices, notes, advice notes and a template's invoice.
    const bool stock_kind = kind == doc_kind::invoice || kind == doc_kind::debit_note ||
                            kind == doc_kind::credit_note || kind == doc_kind::advice_note ||
                            kind == doc_kind::recurring;
    if (stock_kind && (no_order || update_sopdel)) {
        auto s = edit ? detail::sl_stock_update(c, rows) : detail::sl_post_stock(c, rows);
        if (!s) return R::refused(s.reason());
    }

    // Ledger: invoices, notes and a template's invoice.
    const bool ledger_kind = kind == doc_kind::invoice || kind == doc_kind::debit_note ||
                             kind == doc_kind::credit_note || kind == doc_kind::recurring;
    if (!ledger_kind) return out;
    auto p = sl_post_invoice(c, tables, rows, pay);
    if (!p) return R::refused(p.reason());
    out.posted = *p;
    if (p->legs_posted && !text::trim(p->group).empty())
        out.nl_label = nominal::nl_short_name(c.company()) + " transaction number: N" + text::trim(p->group);

    // A credit note made from another document, the user agreeing: as much of it as the
    // source (a posted invoice with something outstanding) still owes.
    const std::string source = text::trim(csource);
    if (kind != doc_kind::credit_note || source.empty() || !allocate) return out;
    const std::string source_key = tcode_key(source);
    th.set_order(sl_th::by_code);
    if (!th.seek_exact(source_key)) {
        out.source_missing = true;
        return out;
    }
    const bool source_open = th.trimmed(sl_th::th_hist) == status::current && th.number(sl_th::th_ostdg) > Decimal(0);
    const Decimal credit = -rows.header.ostdg;
    if (source_open && credit > Decimal(0)) {
        auto a = sl_allocate(c, code, source_key);
        if (!a) return R::refused(a.reason());
        out.allocated = r2(a->amount.abs());
    } else {
        // Nothing to allocate on either side: the credit note still records the day the
        // allocation was settled.
        th.replace_at(rows.header.rec, {{sl_th::th_ldate, Value(detail::working_date(c))}});
    }
    return out;
}

}  // namespace acc::sales
