// The file layer the system's databases are opened through: SQLite's own for every file,
// except that a write-ahead log receives the frames of a commit in one write.
//
// SQLite writes each frame of the log in two calls (its 24-byte header, then the page),
// so a commit of a hundred pages cost two hundred system calls. Here the frames a
// connection writes one after the other are gathered and handed to the file together:
// at the end of the commit's last frame (the frame whose header carries the database
// size), before anything else is done with the file (a read, a sync, its size, a
// truncation, a lock, closing it), when a write does not follow on from the ones
// gathered, or when the next frame would pass the most the default layer writes in one
// call (128 KiB, some thirty pages of 4 KiB). A commit thus reaches the file, whole, before
// SQLite publishes it to the other connections in the log's shared index, so readers
// in other processes never see a frame that is not in the file; and since nothing is
// synced in between, what a crash can leave is what it could leave before. Writes of
// any other shape go through at once, and so does a frame's header written anywhere but
// where the connection's next frame goes: a commit that sums its frames again (it wrote
// over a frame of its own in place) writes the headers of frames in the log anew, with
// no page after them, the last of them at the commit's end.
//
// While a checkpoint copies the log back into the database, or a commit holds the log's
// write lock (inside a LogReadAhead), a log read that follows on from the one before it
// (the next frame, or the next frame's page) reads the next stretch of the file at once,
// and the reads after it that fall inside that stretch are served from it: the copy of a
// large commit, whose frames go back in turn, takes a read call for some sixty pages
// instead of one a page, and so does a large commit that must sum its frames again (a
// page it had written early, changed again, is written over in place, and every frame
// after it is read back and its header written again). Then the frames read stay as they
// are but for this connection's own writes, which go into the stretch as well: no writer
// starts the log over while frames a checkpoint has not copied back remain (and it reads
// no others), and no other connection writes the log while this one holds its write lock.
// The stretch is forgotten when the guard ends. Reads out of turn (frames scattered by
// many small commits) go through as asked.
#pragma once

namespace acc::db {

// The name the layer is registered under (by init_sqlite), for sqlite3_open_v2.
inline constexpr const char* log_file_layer = "acc-log";

// Registers the layer over SQLite's default one (not as the default). Called once, from
// init_sqlite; false when SQLite has no default layer to build on.
bool register_log_file_layer();

// Held around a checkpoint, or the commit of a write transaction, of a connection of this
// thread: the log reads it makes may read ahead (see above). Nothing else may read a log
// on the thread meanwhile. One within another (a commit's checkpoint) reads apart from it.
class LogReadAhead {
public:
    LogReadAhead();
    ~LogReadAhead();
    LogReadAhead(const LogReadAhead&) = delete;
    LogReadAhead& operator=(const LogReadAhead&) = delete;

private:
    unsigned outer_;  // the guard this one is within (0 for none)
};

}  // namespace acc::db
