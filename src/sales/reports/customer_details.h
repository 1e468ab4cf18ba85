// The customer details report as rows: for one customer, every block the user chose (the
// account record, delivery addresses, contacts, diary, stock bought, linked documents,
// disputes, vehicles and equipment, the transaction lists with their lines and the sales
// summary), each read through its own order and handed to a sink as it is read. A block
// holds one customer's records only; a run over many customers holds one block at a
// time. The printing is windows/customer_details_print.h.
//
//   struct Printer : sales::CustomerDetailsSink { ... };
//   sales::customer_details(book, acode, ask, printer);   // refused: no such customer
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/db/cursor.h"
#include "platform/sys/value.h"

namespace acc::sales {

using frame::Book;

// What to print of each customer: option values as the report windows' groups give them.
struct CustomerDetailsAsk {
    int customer = 2;      // 1 full, 2 abbreviated, 3 one line (else none)
    int delivery = 2;      // 1 full, 2 one line, 3 none
    int contacts = 2;      // 1 full, 2 one line, 3 none
    int transactions = 3;  // 1 all posted, 2 current only, 3 none
    int diary = 3;         // 1 full, 2 one line, 3 none
    bool tran_inc = false, proforma = false, advice = false, estimate = false, recurring = false, saved = false,
         internal = false, add_inc = false, stock = false, letters = false, dispute = false, vehicles = false;
    Date from, to;
    int summary = 4;  // 1 monthly, 2 quarterly, 3 annual, else none

    // The summary's period letter: "M", "Q", "A" or empty.
    std::string period() const;
    // Whether anything beyond the account block is chosen (the summary does not count).
    bool more_than_account() const;
    // The report's width: 115 with the account or the addresses one line each, else 95.
    int width() const { return customer == 3 || delivery == 2 ? 115 : 95; }
};

// The fields of one record a block prints, by name; a name not read gives a blank text.
// A record holds a few fields, looked up by name in the order they were set. It keeps
// the names as given, not copies: they are the blocks' field names, which outlive it.
class Fields {
public:
    void set(std::string_view name, Value v);
    const Value& get(std::string_view name) const;
    // The same, looked for at place `at` first: a record read with a list of names
    // (Fields::row) holds the list's k-th name at place k when its table has every name.
    const Value& get(size_t at, std::string_view name) const;
    std::string_view text_view(size_t at, std::string_view name) const;
    std::string text(std::string_view name) const;  // as stored; blank for none
    std::string_view text_view(std::string_view name) const;  // the same, while the record lives
    std::string trimmed(std::string_view name) const;
    Decimal number(std::string_view name) const;
    Date date(std::string_view name) const;

    // The fields of one read row: values[k] under names[k] (distinct names), set in one pass.
    static Fields row(std::span<const std::string_view> names, const std::vector<Value>& values);

private:
    std::vector<std::pair<std::string_view, Value>> v_;
};

// The named fields of a cursor's record; a field its table lacks is left out.
Fields read_fields(const db::Cursor& c, std::span<const std::string_view> names);
// The records of one account's block: every record of `table` whose key in `order`
// begins with `prefix`, read with only the named fields (those the table has) in one
// statement, that `keep` passes; nothing when the company has no such table.
std::vector<Fields> account_block(const Book& b, const char* table, const db::IndexOrder& order,
                                  const std::string& prefix, std::span<const std::string_view> names,
                                  const std::function<bool(const Fields&)>& keep = {});

// The small blocks of a run over many accounts (addresses, factors, contacts, diary,
// stock movements, letters, disputes, vehicles), read a batch of accounts at a time: a
// block's records for every account of the batch in one read of its order, handed out
// account by account as account_block reads them, each account's once. The block of an
// account not of the batch is read alone. What a batch read is kept until the next one.
class BatchBlocks {
public:
    // The accounts (internal codes at their width) whose blocks are read together next.
    void batch(std::vector<std::string> codes);
    // The block of the account of internal code `code` (at its width): the records of
    // `table` whose key in `order` begins with `lead` + code, with the named fields, that
    // `keep` passes; `code_field` holds the account's code in each record.
    std::vector<Fields> rows(const Book& b, const char* table, const db::IndexOrder& order, std::string_view lead,
                             std::string_view code_field, const std::string& code,
                             std::span<const std::string_view> names, const std::function<bool(const Fields&)>& keep = {});

private:
    struct Read {
        db::IndexOrder order;
        std::string lead;
        std::unordered_map<std::string, std::vector<Fields>> by_code;  // by the code without blanks
    };
    void read(const Book& b, Read& r, std::string_view code_field, std::span<const std::string_view> names,
              const std::function<bool(const Fields&)>& keep) const;
    std::vector<std::string> codes_;  // rising
    std::vector<Read> reads_;
};
// A block as above, through `batch` when there is one, else read alone (account_block).
std::vector<Fields> block_rows(BatchBlocks* batch, const Book& b, const char* table, const db::IndexOrder& order,
                               std::string_view lead, std::string_view code_field, const std::string& code,
                               std::span<const std::string_view> names, const std::function<bool(const Fields&)>& keep = {});

// The blocks both ledgers' details reports print for an account (ledger "S" or "P" and
// its internal code): its diary entries and linked documents that the signed-in user may
// see, its disputes, and its stock movements of two kinds (1 and 2 sold and returned by a
// customer, 3 and 4 received from and sent back to a supplier); through `batch` as above.
std::vector<Fields> diary_block(const Book& b, const std::string& ledger, const std::string& code,
                                BatchBlocks* batch = nullptr);
std::vector<Fields> letters_block(const Book& b, const std::string& ledger, const std::string& code,
                                  BatchBlocks* batch = nullptr);
std::vector<Fields> disputes_block(const Book& b, const std::string& ledger, const std::string& code,
                                   BatchBlocks* batch = nullptr);
std::vector<Fields> stock_block(const Book& b, const std::string& code, int kind1, int kind2,
                                BatchBlocks* batch = nullptr);

// The account block: the customer's record (the caller's, not a copy), its turnover of the
// account year and the five before it (year, year - 1, ...), and the sales
// representative's name part.
struct CustomerAccount {
    const Fields& ac;
    std::array<Decimal, 6> turnover{};
    std::string rep_name;
};

// One document (a supplier's purchase order) with its lines when they were asked for.
struct DetailDoc {
    Fields th;
    std::vector<Fields> lines;
};

// One document of a transaction list as its line prints it, read as stored into typed
// fields rather than a value per field: its texts are held by its list (the code at its
// width, the reference without blanks, the description and the order reference as
// stored, which may lack the blanks they end in: a line prints the piece after each at
// the column where the text's width ends), its lines here when they were asked for. A
// supplier's proforma holds its date due and order reference too.
struct DetailTran {
    struct Text {
        uint32_t at = 0, size = 0;  // in DetailList::texts
    };
    Date tdate;
    int type = 0;
    Decimal cisded, value, ostdg;
    Text tcode, ref, desc;
    Date ddate;
    Text po_ref;
    std::vector<Fields> lines;
};
// The documents of one transaction list, in the order read.
struct DetailList {
    std::vector<DetailTran> docs;
    std::string texts;  // every document's texts, one after another

    std::string_view text(DetailTran::Text t) const { return std::string_view(texts).substr(t.at, t.size); }
    // A record read by letter_list or detail_lists (with the proformas' fields or not), as
    // the next document.
    void add(const db::Cursor::StoredRow& row, bool proforma = false);

private:
    DetailTran::Text keep(std::string_view text);
    DetailTran::Text keep(const db::Cursor::StoredRow& row, size_t i);  // at its width
    std::string field_;  // the field being kept, its room reused
};

// One period of the sales summary.
struct SummaryPeriod {
    Date start, end;
    Decimal sales;
};

class CustomerDetailsSink {
public:
    virtual ~CustomerDetailsSink() = default;
    virtual void account(const CustomerAccount& a) = 0;
    virtual void deliveries(std::span<const Fields> rows) = 0;
    virtual void contacts(std::span<const Fields> rows) = 0;
    virtual void diary(std::span<const Fields> rows) = 0;  // only those the user may see
    virtual void stock(std::span<const Fields> rows) = 0;  // sold and returned movements
    virtual void letters(std::span<const Fields> rows) = 0;
    virtual void disputes(std::span<const Fields> rows) = 0;
    virtual void vehicles(std::span<const Fields> rows) = 0;
    // A list: "TA", "TC", "P", "A", "E", "R", "W" or "I".
    virtual void transactions(std::string_view list, bool lines, const DetailList& docs) = 0;
    // The list of that name is read next, and transactions() prints it after the read: a
    // sink may print the list's opening now, so that a page it fills is finished before
    // the rows are read.
    virtual void list_coming(std::string_view /*list*/) {}
    virtual void summary(std::string_view period, std::span<const SummaryPeriod> periods) = 0;
};

inline constexpr const char* customer_not_located = "Account could not be located?     ";

// The blocks of the customer of internal code `acode` in the report's order, each only
// when chosen; refused (nothing handed on) when the customer is not on file.
frame::Result<bool> customer_details(const Book& b, std::string_view acode, const CustomerDetailsAsk& ask,
                                     CustomerDetailsSink& sink);
// The tables of those given whose block is chosen (first true), in their order.
std::vector<const char*> chosen_tables(std::initializer_list<std::pair<bool, const char*>> tables);
// The tables the blocks `ask` chooses read, for a run over many customers to open once.
std::vector<const char*> customer_details_tables(const CustomerDetailsAsk& ask);
// The fields of the customer's record the blocks print with the account in the form
// asked (CustomerDetailsAsk::customer; ac_acode among them): the abbreviated and
// one-line forms' few, else the whole record's.
std::span<const std::string_view> customer_account_fields(int form);
// The fields of an account (customer or supplier) the abbreviated and one-line forms of
// both ledgers' details reports print, and their places in that list (the whole record's
// list begins with them too): where a record read with it holds them.
inline constexpr std::string_view account_brief_fields[] = {
    "ac_acode", "ac_accno", "ac_name", "ac_addr1", "ac_addr2", "ac_addr3", "ac_addr4", "ac_addr5", "ac_pcode",
    "ac_country", "ac_tel1", "ac_tel2", "ac_fax1", "ac_fax2", "ac_email", "ac_web", "ac_status"};
struct AccountAt {
    enum : size_t { acode, accno, name, addr, pcode = addr + 5, country, tel1, tel2, fax1, fax2, email, web, status };
};
static_assert(account_brief_fields[AccountAt::addr + 4] == "ac_addr5" &&
              account_brief_fields[AccountAt::pcode] == "ac_pcode" &&
              account_brief_fields[AccountAt::status] == "ac_status" &&
              std::size(account_brief_fields) == AccountAt::status + 1);
// As above for a customer whose record the caller read with at least the fields of
// customer_account_fields(ask.customer), its small blocks through `batch` when given.
void customer_details(const Book& b, const Fields& ac, const CustomerDetailsAsk& ask, CustomerDetailsSink& sink,
                      BatchBlocks* batch = nullptr);

// Each document's lines: the records of `td` (in an order by document) whose key begins
// with the document's `key_field`, with the named fields.
void detail_lines(db::Cursor& td, const char* key_field, std::span<const std::string_view> names,
                  std::vector<DetailDoc>& docs);

// The documents of the transaction lists, each read as stored into its list's typed row
// (DetailList). letter_list: one history letter's list from a range of an order whose
// key holds the letter after the account (by account and history: from and to begin
// with the account and the letter), every record of which is of that letter, so none is
// tested for it. detail_lists: several lists of one account from one read of `th` (in an
// order by account and date) from `from` to `to`, list k taking the records of history
// letter kinds[k], or every posted one (history and current) when kinds[k] is empty,
// each document with the proformas' fields too when `proforma`. detail_lines: each
// document's lines, the records of `td` (in an order by document) whose key begins with
// the document's code, with the named fields.
void letter_list(db::Cursor& th, const std::string& from, const std::string& to, DetailList& list);
void detail_lists(db::Cursor& th, const std::string& from, const std::string& to, std::span<const std::string_view> kinds,
                  std::span<DetailList> out, bool proforma = false);
void detail_lines(db::Cursor& td, std::span<const std::string_view> names, DetailList& list);

// The periods of the sales summary over the customer's transactions in date order:
// from the period holding `from` to the one holding the last transaction dated by `to`;
// each period sums value less tax of the posted invoices, debit and credit notes
// (types below 4) dated from `from` to the period's end.
struct SummaryTran {
    Date tdate;
    std::string hist;
    int type = 0;
    Decimal value, tax;
};
std::vector<SummaryPeriod> sales_summary_periods(std::span<const SummaryTran> trans, std::string_view period, Date from,
                                                 Date to);
// The same periods over an account's transactions in the ledger's order by account and
// date (sl_th / pl_th), read in one pass from `from` to the end of the period holding `to`.
std::vector<SummaryPeriod> account_summary(const Book& b, const db::IndexOrder& by_account_date, const std::string& code,
                                           std::string_view period, Date from, Date to);

}  // namespace acc::sales
