// When a connection copies the write-ahead log back into the database file.
//
// SQLite copies the log back on its own once a commit leaves 1,000 pages in it, which
// suits postings (a batch writes the same pages again and again and pays for the copy
// and its two syncs once in many commits). Small commits a user's visits make (a window
// stamping its record at opening and clearing it at closing: one page each) leave
// hundreds of copies of one page there meanwhile, and every page a reader fetches is
// looked up among them. So a connection also copies the log back at a moment of rest:
// when a window lets go of its record and the log holds a modest number of pages. The
// copy is passive: it waits for nobody and copies what no reader still needs.
//
// The point of rest weighs the copy's two syncs against the reads' look-ups: each page a
// reader fetches is looked up in the log, and a page with many copies there costs every
// fetch of it a walk over all of them. Measured on a window's opening that stamps one
// record (two commits of its page): copying back from 64 pages spent about 20 us of
// syncing an opening, from 256 pages about a quarter of that, while the look-ups grew by
// about 3 % of the opening's instructions (from 1,000 pages, SQLite's own point alone,
// by 13 %).
#pragma once

namespace acc::db {

class Database;

// Pages in the log from which a moment of rest copies it back.
inline constexpr int idle_log_pages = 256;

// Set on a writable connection when it opens: the copy at 1,000 pages as SQLite's own,
// and the log's size noted after each commit of this connection.
void watch_log(Database& db);

// A moment of rest: when no transaction (nor a read) is open on the connection and its
// last commit left at least idle_log_pages pages in the log, copies the log back,
// passively. True when it copied.
bool checkpoint_at_rest(Database& db);

}  // namespace acc::db
