// What an engine call works with: the narrow context of the ledgers' engines.
//
// A Book is the open company's context, the caller's data session, the user, the clock,
// the number formats, the warning sink and the few hooks a long or waiting run needs
// (BookHost), and the state the engines keep per database environment (BookState: the
// open posting scopes, the account periods they read). It carries no window and no
// session: a Session makes one for its windows (`session.book(data)`, or a Ctx turned
// into one), and an engine test builds one over a test company with a host of its own.
//
//   Book book = session.book(data, "nl_cash_statement");
//   nominal::PostingGroup g(book);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "access/rights.h"
#include "frame/company/company_context.h"
#include "frame/number_formats.h"
#include "platform/db/session.h"
#include "platform/sys/date.h"

namespace acc::frame {

// How a message the host shows is marked.
enum class Tone { information, exclamation, stop };

// What an engine call asks of whoever runs it. A Session is one (it shows messages in a
// message box and lets window events through while a lock is waited for); an engine test
// gives a host that records what it was told.
class BookHost {
public:
    virtual ~BookHost() = default;
    // Tells the user a message and waits until it was read.
    virtual void tell(const std::string& text, const std::string& title, Tone tone) = 0;
    // Whether warnings are shown as they are raised (they are logged either way).
    virtual bool shows_warnings() const = 0;
    // A run-time error met by the call (a table that cannot be opened).
    virtual void error(int number, const std::string& message, const std::string& program) = 0;
    // Called again and again while a record lock is waited for.
    virtual void breathe() = 0;
    // The please-wait window of a long run (frame/busy_run.h): opened with its message
    // (empty: the window's own), its bar set to done / total (`first`: the bar's first
    // showing), closed.
    virtual void busy_open(const std::string& message) = 0;
    virtual void busy_progress(int64_t done, int64_t total, bool first) = 0;
    virtual void busy_close() = 0;
    // What the user calls a table of the company ("" when the host does not know).
    virtual std::string table_description(std::string_view alias) const = 0;
};

// The state the engines keep for one database environment while calls run: one object
// of each kind asked for, made on first use and kept as long as the state. Whoever owns
// the environment owns its state beside it (a Session; a test's book fixture).
class BookState {
public:
    BookState() = default;
    BookState(const BookState&) = delete;
    BookState& operator=(const BookState&) = delete;

    template <class T>
    T& get() {
        std::unique_ptr<Slot>& p = slots_[std::type_index(typeid(T))];
        if (!p) p = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*p).value;
    }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder : Slot {
        T value;
    };
    std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots_;
};

struct Book {
    std::shared_ptr<const CompanyContext> company_ptr;  // never null
    db::DataSession& data;
    BookHost& host;
    BookState& state;
    std::string user;                                   // the user's ID (6)
    const std::function<DateTime()>* clock = nullptr;   // empty or null: the computer's
    NumberFormats formats;
    std::string_view prog = {};                         // the calling window or procedure
    bool basic = false;                                 // the user works in the basic edition

    const CompanyContext& company() const { return *company_ptr; }
    db::Environment& environment() const { return data.env(); }
    DateTime now() const { return clock && *clock ? (*clock)() : DateTime::now(); }
    DateFormat date_format() const { return formats.date; }
    // The user's rights in the company (the company opening gives a supervisor the full
    // rights string, so the string answers alone).
    acc::company::Rights rights() const { return acc::company::Rights(company().user_profile); }
    // The same book for another data session.
    Book over(db::DataSession& other) const {
        Book b{company_ptr, other, host, state, user, clock, formats, prog, basic};
        return b;
    }
};

}  // namespace acc::frame
