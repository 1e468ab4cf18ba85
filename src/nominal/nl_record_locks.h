// Record locks on several records of one table at once (the data session's rule of one
// lock per work area does not serve there). The settings windows of the nominal ledger
// lock only the `ac_st` slots they write, just for the write, never the whole table
// while they are open, so counters and postings on other workstations go on meanwhile;
// the account periods window locks the periods of a year it closes or deletes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/procs/data_access.h"

namespace acc::nominal {

class RecordLocks {
public:
    RecordLocks(const frame::Book& c, std::string table) : c_(c), table_(std::move(table)) {}
    ~RecordLocks() { release(); }
    RecordLocks(const RecordLocks&) = delete;
    RecordLocks& operator=(const RecordLocks&) = delete;

    // Locks every record (by record number), each waited for in half-second steps, at
    // most `tries` attempts (window events are let through meanwhile). False, with none
    // of them held, when one could not be had: another session holds it or the table.
    bool lock(const std::vector<int64_t>& records, int tries = 7);
    void release();
    // The record the last lock() could not have (0 when it had them all).
    int64_t refused() const { return refused_; }

private:
    frame::Book c_;
    std::string table_;
    std::vector<int64_t> held_;
    int64_t refused_ = 0;
};

}  // namespace acc::nominal
