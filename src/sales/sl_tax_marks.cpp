// The marks a tax period end leaves on a sales transaction and its tax lines.
#include "sales/sl_tax_marks.h"

#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {
// The order matches the index of the tax amounts in a report line, so tax[0] goes to tx_tpetx1.
constexpr std::string_view tax_marks[] = {"tx_tpetx1", "tx_tpetx2", "tx_tpetx3", "tx_tpetx4"};
}

std::vector<db::Assignment> tax_line_marks(const db::Cursor& tx, const TaxReportLine& l) {
    std::vector<db::Assignment> v = {{"tx_tpegds", Value((tx.number("tx_tpegds") + l.goods).round(2))}};
    for (int k = 0; k < 4; ++k) v.push_back({tax_marks[k], Value((tx.number(tax_marks[k]) + l.tax[k]).round(2))});
    return v;
}

// Goods of 100.00 with tax of 20.00 raise th_tpeval by 120.00 and th_tpetax by 20.00.
std::vector<db::Assignment> tax_header_marks(const Book& c, const db::Cursor& th, const TaxReport& r) {
    return {{"th_taxrep", Value(r.period_end)},
            {"th_tpeval", Value((th.number("th_tpeval") + r.goods + r.tax).round(2))},
            {"th_tpetax", Value((th.number("th_tpetax") + r.tax).round(2))},
            {"th_log", Value(frame::add_log(c, th.text("th_log"), r.log_line))}};
}

// Opens no transaction itself. A refusal at a later line comes after earlier lines were written,
// so undoing them is up to the caller's transaction.
frame::Result<bool> mark_tax_report(const Book& c, db::Cursor& th, db::Cursor& tx, const TaxReport& r) {
    const auto no_transaction = [&] {
        return frame::Result<bool>::refused("Transaction " + text::trim(r.tcode) + " could not be found?");
    };
    const auto no_line = [&] {
        return frame::Result<bool>::refused("Transaction tax record " + text::trim(r.tcode) + " could not be found?");
    };
    // The sums start from the amounts carried in the report and not from the records, so a change
    // made since they were read would be overwritten; hence the caller must hold the records.
    if (r.marks_read) {
        // The caller holds the records and read their marks: written by number.
        if (r.recno <= 0) return no_transaction();
        for (const TaxReportLine& l : r.lines) {
            std::vector<db::Assignment> v = {{"tx_tpegds", Value((l.goods_before + l.goods).round(2))}};
            for (int k = 0; k < 4; ++k) v.push_back({tax_marks[k], Value((l.tax_before[k] + l.tax[k]).round(2))});
            if (l.recno <= 0 || !tx.replace_at(l.recno, v)) return no_line();
        }
        const std::vector<db::Assignment> head = {
            {"th_taxrep", Value(r.period_end)},
            {"th_tpeval", Value((r.tpeval_before + r.goods + r.tax).round(2))},
            {"th_tpetax", Value((r.tpetax_before + r.tax).round(2))},
            {"th_log", Value(frame::add_log(c, r.log_before, r.log_line))}};
        if (!th.replace_at(r.recno, head)) return no_transaction();
        return true;
    }
    if (!land_on(th, r.recno, {{"th_tcode", r.tcode}}, r.tcode)) return no_transaction();
    for (const TaxReportLine& l : r.lines) {
        // The key is the transaction code followed directly by the tax code, so r.tcode has to
        // come at its full stored width.
        if (!land_on(tx, l.recno, {{"tx_tcode", r.tcode}, {"tx_taxcode", l.taxcode}}, r.tcode + l.taxcode))
            return no_line();
        tx.replace(tax_line_marks(tx, l));
    }
    th.replace(tax_header_marks(c, th, r));
    return true;
}

bool land_on(db::Cursor& c, int64_t recno, std::initializer_list<std::pair<std::string_view, std::string_view>> expected,
             const std::string& key) {
    // The record number is a shortcut that counts only if the record is not deleted and still has
    // the expected fields, trailing spaces aside. Otherwise the key is sought in the cursor's
    // current order.
    if (recno > 0 && c.go(recno) && !c.deleted()) {
        bool same = true;
        for (const auto& [field, value] : expected) same = same && text::rtrim(c.text(field)) == text::rtrim(value);
        if (same) return true;
    }
    return c.seek_exact(key);
}

SlTaxMarks::SlTaxMarks(const Book& c) : c_(c), tables_(std::make_unique<frame::Borrowed>(c)) {
    th_ = &tables_->open("sl_th");
    tx_ = &tables_->open("sl_tx");
    // These orders must stay set, as land_on seeks by transaction code in one table and by
    // transaction and tax code in the other. Both cursors belong to tables_.
    th_->set_order(data::sl_th::by_code);
    tx_->set_order(data::sl_tx::by_transaction);
}

SlTaxMarks::~SlTaxMarks() = default;

frame::Result<bool> SlTaxMarks::mark(const TaxReport& r) { return mark_tax_report(c_, *th_, *tx_, r); }

}  // namespace acc::sales
