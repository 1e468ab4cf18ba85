// The window base: the tables a window declares, open around its events.
#include "frame/window/window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace acc::frame {

bool Window::opening() {
    // The tables are opened in one read transaction of each database they live in, not
    // one for each of their reads. A table that cannot be opened is opened again once the
    // reads are over, so that its error is told (and may be answered) outside them.
    size_t done = 0;
    {
        std::vector<std::unique_ptr<db::SharedRead>> reads;
        std::vector<db::Database*> read_in;
        try {
            for (; done < tables_.size(); ++done) {
                const std::string& t = tables_[done];
                db::Database& db = session().database_of(t);
                if (std::find(read_in.begin(), read_in.end(), &db) == read_in.end()) {
                    reads.push_back(std::make_unique<db::SharedRead>(db));
                    read_in.push_back(&db);
                }
                session().open(t);
                opened_.push_back(t);
            }
        } catch (const std::exception&) {
        }
    }
    for (; done < tables_.size(); ++done) {
        const std::string& t = tables_[done];
        if (open_data(ctx(), t) != 0) {
            closed();
            return false;
        }
        opened_.push_back(t);
    }
    return true;
}

void Window::closed() {
    for (const std::string& t : opened_) session().close(t);
    opened_.clear();
}

}  // namespace acc::frame
