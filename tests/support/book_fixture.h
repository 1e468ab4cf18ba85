// Engine calls without a session: a test company (its database environment, company
// context, book state and clock) and a host that shows nothing and records what it was
// told, from which a test makes the Book an engine call takes.
//
//   acc::testing::TestBooks co(folder);       // data folder `folder`
//   db::DataSession data(co.env);
//   frame::Book book = co.book(data);
//   nominal::PostingGroup g(book);
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/db/database.h"
#include "platform/db/layout.h"
#include "platform/db/session.h"
#include "support/ledger_check.h"

namespace acc::testing {

// A host with no windows: messages and errors are kept for the test to read.
class RecordingHost : public frame::BookHost {
public:
    void tell(const std::string& text, const std::string& title, frame::Tone) override {
        told.push_back(title + ": " + text);
    }
    bool shows_warnings() const override { return false; }
    void error(int number, const std::string& message, const std::string& program) override {
        errors.push_back(std::to_string(number) + " " + program + ": " + message);
    }
    void breathe() override {}
    void busy_open(const std::string&) override {}
    void busy_progress(int64_t, int64_t, bool) override {}
    void busy_close() override {}
    std::string table_description(std::string_view) const override { return {}; }

    std::vector<std::string> told;
    std::vector<std::string> errors;
};

// One database environment over a company folder (data and reports below `root`), with
// the state the engines keep for it: what a session would own, without the session.
class TestBooks {
public:
    explicit TestBooks(const std::string& root, std::string user = "TEST") : user_(std::move(user)) {
        for (const char* d : {"system", "data", "reports"}) std::filesystem::create_directories(root + "/" + d);
        env.folders() = db::Folders{root + "/system", root + "/data", root + "/reports"};
        company.app_data_path = root + "/data";
        company.app_report_path = root + "/reports";
        company.app_ledger = "DEMO";
        company.app_currency = "GBP";
    }

    // Makes a table of the layout registry in its folder.
    void create(const std::string& code) {
        const auto& def = db::Layouts::instance().get(code);
        env.database(def.folder).create_table(def, env.date_format);
    }

    // The book of a call in `data` (a data session of this environment); the company
    // context as it stands now.
    frame::Book book(db::DataSession& data, std::string_view prog = "test") {
        return frame::Book{std::make_shared<const frame::CompanyContext>(company), data, host, state, user_, &clock,
                           frame::NumberFormats{env.date_format, '.', ','}, prog};
    }

    db::Environment env;
    frame::CompanyContext company;
    frame::BookState state;
    RecordingHost host;
    std::function<DateTime()> clock = [] { return DateTime(Date::from_ymd(2025, 3, 14), 10 * 3600 + 30 * 60); };

private:
    std::string user_;
};

// Every row of the tables, in record order, as text: equal before and after a step
// that must write nothing.
inline std::string table_snapshot(db::Environment& env, std::initializer_list<const char*> tables) {
    return table_text(env, {tables.begin(), tables.end()});
}

// The ledgers' test tax codes: 1 at 20% on `standard`, 2 at 5% on `reduced`, 3 with a
// level 1 of 10% and a level 2 of 5%, both on `standard`.
inline void three_tax_codes(frame::CompanyContext& c, const std::string& standard, const std::string& reduced) {
    auto& rates = c.app_tax_tables.app_tax_rate;
    rates[1].rate[0] = Decimal(20), rates[1].ncode[0] = standard;
    rates[2].rate[0] = Decimal(5), rates[2].ncode[0] = reduced;
    rates[3].rate[0] = Decimal(10), rates[3].ncode[0] = standard;
    rates[3].rate[1] = Decimal(5), rates[3].ncode[1] = standard;
}

}  // namespace acc::testing
