// The transactions of a ledger that share their type and reference (reads only).
#include <algorithm>
#include <map>
#include <unordered_map>

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "maintenance/maintenance.h"
#include "platform/sys/text.h"

namespace acc::maintenance {

// Any ledger other than "S" is read as purchases. Rows come out grouped by type, then by
// upper-cased reference.
std::vector<DuplicateRef> duplicate_refs(const Book& book, std::string_view ledger) {
    const bool sales = ledger == "S";
    frame::Borrowed t(book);
    std::map<std::pair<int, std::string>, std::vector<DuplicateRef>> by_ref;
    t.open(sales ? "sl_th" : "pl_th")
        .scan_storage({"th_tcode", "th_type", "th_ref", "th_hist", "th_tdate", "th_acode", "th_value"},
                      [&](int64_t, const std::vector<Value>& v) {
                          const std::string ref = text::trim(v[2].text());
                          // Blank references would all fall into one false group, so they are left
                          // out, as are rows marked "D".
                          if (ref.empty() || text::trim(v[3].text()) == "D") return true;
                          const int type = static_cast<int>(v[1].number().to_int64());
                          // The key ignores case, so "inv7" and "INV7" of one type match, while
                          // each row keeps its own spelling. The accno field holds the internal
                          // account code until the last loop replaces it.
                          by_ref[{type, text::upper(ref)}].push_back(
                              {v[0].text(), ref, v[5].text(), type, v[4].date(), v[6].number()});
                          return true;
                      });
    std::vector<DuplicateRef> out;
    for (auto& [key, list] : by_ref) {
        if (list.size() < 2) continue;
        std::sort(list.begin(), list.end(), [](const DuplicateRef& a, const DuplicateRef& b) {
            // The code settles equal dates, which keeps the listing the same from run to run.
            return a.date != b.date ? a.date < b.date : a.tcode < b.tcode;
        });
        out.insert(out.end(), list.begin(), list.end());
    }
    // The accounts' visible codes, read for the rows found only.
    std::unordered_map<std::string, std::string> accno;
    db::Cursor& ac = t.open(sales ? "sl_ac" : "pl_ac");
    ac.set_order(sales ? data::sl_ac::by_code : data::pl_ac::by_code);
    for (DuplicateRef& d : out) {
        auto it = accno.find(d.accno);
        // An account that isn't found is remembered as an empty code, so it is sought once.
        if (it == accno.end())
            it = accno.emplace(d.accno, ac.seek_exact(d.accno) ? text::trim(ac.text("ac_accno")) : std::string()).first;
        d.accno = it->second;
    }
    return out;
}

}  // namespace acc::maintenance
