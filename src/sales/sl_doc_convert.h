// Turning the sales document in memory into a new document of another kind for the same
// customer, and the schedule of a recurring invoice template.
//
// A conversion works on the Document the window holds, loaded from the header on which
// the book's `sl_th` stands (the window holds that header's record lock): it takes a new
// internal code (company counter 1), changes kind, state, dates and, for a credit note,
// the signs; refreshes the quantities in stock and recosts the stock cost lines where the
// new kind needs it; and writes one line into the source's event log, in one
// transaction, when its lock is had. Nothing else is written: the new document is stored
// only when it is saved or posted (sales/sl_doc_save.h), which also gives the source its
// cross reference.
//
//   auto r = sales::convert_document(book, doc, Conversion::credit_note, customer, app_date);
//   if (r) { show r->kind_caption, r->help; preset outputs from r->output_field; totals }
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "sales/sl_document.h"

namespace acc::sales {

enum class Conversion {
    credit_note,        // a posted or saved invoice into a credit note
    invoice,            // a proforma or saved invoice into an invoice
    estimate_invoice,   // an estimate into an invoice
    estimate_proforma,  // an estimate into a proforma
    estimate,           // a posted invoice into an estimate
};

struct Converted {
    std::string kind_caption;  // "CREDIT NOTE", "INVOICE", "PROFORMA INVOICE", "ESTIMATE"
    std::string help;          // the window's help line
    std::string source;        // the source's internal code
    bool logged = false;       // the source's event log took its line
    // The workstation output default (an `ac_wp` field) of the source's kind.
    std::string_view output_field;
    // The dates and early-settlement inputs are read-only (a credit note).
    bool dates_read_only = false;
};

// Converts `d` (a stored document, the book's `sl_th` standing on its header) for
// `customer` on the working date `app_date`:
// - credit note: kind "C"; tax date the working date, delivery, payment due and
//   early-settlement dates empty, percentage 0; quantities, line amounts (quantity x price
//   each / per, a per of 0 read as 1), cost quantities and values, tax and every tax cell
//   negated; stock movement links emptied.
// - invoice: kind "I"; payment due by the customer's terms, early settlement by its
//   percentage and days.
// - from an estimate: kind "I" as above, or "P" due on the working date without early
//   settlement; the estimate keeps no link from the new document (`old_tcode` empty) and
//   names it in `xref_source`.
// - estimate: kind "E"; tax date the working date, delivery, payment due and
//   early-settlement dates empty, percentage 0, no order number; no link either way
//   (`old_tcode` and `xref_source` empty); the invoice's workstation output default.
// Invoices, proformas and estimates take every line's quantity in stock (up to the last line in use)
// from the item's record, when it is found, and are recosted at the valuation method.
// The source's `th_log` gets "<Kind> created, transaction S<code>" when its record lock
// is had (the caller's, or one attempt); without it the conversion goes on unlogged.
// Refused, with `d` unchanged, when the document shown is not a stored one.
Result<Converted> convert_document(const Book& c, Document& d, Conversion how, const DocumentCustomer& customer,
                                   Date app_date);

// The next due date of a recurring template from its schedule (`th_period` 1 weeks, else
// months; `th_every`; start, end and last dates; number wanted, 0 no limit; number made):
// the start date before any invoice; empty once the number wanted is made, once the last
// invoice reached the end date, or when the next date would fall after the end date;
// else the last date moved on by the interval (a month on: the same day, or the last day
// of a shorter month).
struct Schedule {
    int period = 2, every = 1;
    Date start, end, last;
    int wanted = 0, made = 0;
};
Schedule schedule_of(const Document& d);
Date next_date(const Schedule& s);
inline Date next_date(const Document& d) { return next_date(schedule_of(d)); }

// The schedule as the schedule window hands it back: 26 characters, the period (1), the
// interval (2), the start and end dates (10 each, the date format in force with a 4-digit
// year; blanks for no end) and the number wanted (3).
std::string schedule_text(const Document& d, const DateFormat& f);
// Takes a schedule text into the document's schedule; false (nothing changed) when it is
// not 26 characters or its start date is not a date.
bool apply_schedule(Document& d, std::string_view text, const DateFormat& f);

// The payment choice a posting of the document gets ("Y" offer a payment, "N", "A" open
// the allocation): for an invoice of a customer not on cash terms, "A" when the company's
// allocation-after-posting setting is 2, or 1 with the customer's balance below 0;
// `choice` otherwise.
std::string allocate_after_post(const Book& c, const Document& d, const DocumentCustomer& customer,
                                std::string_view choice);

}  // namespace acc::sales
