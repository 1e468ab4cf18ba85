// The saved-report store: every run that ends is kept in ac_rh / ac_rd of the reports
// folder under a code from company counter slot 202, and is read back from there.
#include "frame/report/report_store.h"

#include <algorithm>
#include <cstdio>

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

int64_t report_store(Ctx c, const ReportRun& run) {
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
    db::Transaction tx(rh.database());
    const std::string code = free_code(rh, rd, counted);
    rh.append({{"rh_code", code},
               {"rh_name", text::left(run.title, name_width)},
               {"rh_date", now.date()},
               {"rh_time", now.time_text().substr(0, 5)},
               {"rh_lines", Decimal(run.line_count())}});
    const int64_t recno = rh.recno();
    int seq = 0, page_no = 0;
    char num[16];
    for (const auto& page : run.pages) {
        ++page_no;
        for (const auto& l : page) {
            std::snprintf(num, sizeof num, "%06d", ++seq);
            rd.append({{"rd_code", code},
                       {"rd_line", std::string(num)},
                       {"rd_page", Decimal(page_no)},
                       {"rd_kind", std::string(1, l.kind)},
                       {"rd_text", l.text},
                       {"rd_cells", encode_cells(l.cells)}});
        }
    }
    tx.commit();
    if (code != counted && !counted.empty()) raise_counter(c, code);
    return recno;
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
            ReportLine l;
            std::string k = r.text("rd_kind");
            l.kind = k.empty() ? ' ' : k[0];
            const Value& t = r.get("rd_text");
            l.text = t.kind() == Value::Kind::Text ? t.text() : std::string();
            const Value& cells = r.get("rd_cells");
            if (cells.kind() == Value::Kind::Text) l.cells = decode_cells(cells.text());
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
