// How SQLite is set up in this process.
#pragma once

namespace acc::db {

// Sets SQLite up for this process, once, before anything else of SQLite runs: its memory
// statistics are off (with them on, every allocation takes a process-wide lock), so nothing
// may read them. Every database opened here calls it first; a program that also opens SQLite
// itself (a benchmark's plain side) calls it before that, or the set-up comes too late.
void init_sqlite();

}  // namespace acc::db
