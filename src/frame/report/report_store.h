// The saved-report store: `ac_rh` (one header per kept run: name, date, time, lines,
// code from counter slot 202) and `ac_rd` (one record per page: code, the key of the
// page's first line, page, kind "*", the page's lines and their spreadsheet cells) in the
// reports folder. Runs kept by earlier versions hold one record per line (its key, page,
// kind, text and cells) and read back the same. Every run that ends is kept here; the
// saved-report list shows them again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <optional>

#include "frame/procs/data_access.h"
#include "frame/report/report_format.h"

namespace acc::frame {

// Creates ac_rh / ac_rd in the reports folder when missing.
void ensure_report_store(Session& s);
// Keeps a run; returns its ac_rh record number.
int64_t report_store(Ctx c, const ReportRun& run);
// The key of a kept run's line `seq` (from 1) in rd_line's six characters, rising with
// it: six digits up to 999999, then a letter A to Z before five digits. Throws past
// 3,600,000 lines.
std::string report_line_key(int seq);

// A run kept as its pages come: each finished page is packed into the records the store
// will hold, each record written to a nameless scratch file once it is full (memory holds
// none of them), and keep() writes them all into the store in one transaction, as
// report_store does. A writer dropped before keep() keeps nothing.
class StoredRunWriter {
public:
    StoredRunWriter();
    ~StoredRunWriter();
    StoredRunWriter(const StoredRunWriter&) = delete;
    StoredRunWriter& operator=(const StoredRunWriter&) = delete;

    void page(const std::vector<ReportLine>& lines);
    class Packer;  // the pages packed into the store's records as they come
    // Keeps the pages written, under `title`; returns the ac_rh record number.
    int64_t keep(Ctx c, const std::string& title);

private:
    void open_spool();
    std::FILE* spool_ = nullptr;            // made with the first page
    std::unique_ptr<char[]> spool_buffer_;  // the spool's, while it is open
    std::unique_ptr<Packer> packer_;
    int records_ = 0;  // spooled, the pages in records as the store keeps them
    int lines_ = 0;
};
// Loads the kept run of ac_rh record `record`; false when there is none.
bool report_load(Ctx c, int64_t record);
// Sends the loaded run to the output in report_output.
bool report_output_to_user(Ctx c);
// Reads a kept run (nullopt when the record is not there).
std::optional<ReportRun> read_stored_report(Ctx c, int64_t record);

}  // namespace acc::frame
