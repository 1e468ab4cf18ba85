// The program's entry point. Until the desktop front end is in place it starts the
// command-line part only: it checks the layouts of every table and says so.
#include <cstdio>
#include <exception>

#include "data/tables.h"
#include "platform/db/layout.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    try {
        acc::data::declare_all_tables();
        std::printf("Velmorant Accounting Suite: %zu table layouts ready.\n",
                    acc::db::Layouts::instance().all().size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmorant: %s\n", e.what());
        return 1;
    }
}
