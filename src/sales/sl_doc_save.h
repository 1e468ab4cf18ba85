// Saving and posting the sales document the document window holds.
//
//   SaveInput in = ...;                                    // what the window's boxes say
//   if (auto c = save_check(book, doc, in, "P"))          // the first check that fails
//       ... show c->text (a question: ask, and on Yes set in.positive_confirmed)
//   auto r = tran_save(book, doc, settings, "P", "Y", in);
//   if (!r) show(r.reason());                              // nothing was written
//
// `tran_save` is one transaction of the company database: for a posting the header, its
// tax rows, lines, saved lines and cost lines, the stock movements (sl_post_stock, or the
// re-sync sl_stock_update of an edit), the ledger posting (sl_post_invoice, whose posting
// group is the one nominal group of the document), the allocation of a converted credit
// note and, for an edit, the deletion of the old version (sl_delete_transaction with the
// editing flag) all commit together or not at all. Every record it waits for (the old
// version's stock items and the new one's, the customers and their turnover, the
// transactions the old version's unallocation reopens, the credit note's source) is
// locked before the transaction opens and released after it ends; the window's own
// lock on the header it shows stays with the window until the posting gives it back.
//
// Inside the transaction the save refuses, naming the line, what the line cells refuse
// (for a caller that skipped them, or an item deleted since its line was keyed): a
// negative price each, a cost line naming an item that is not there; the stock posting
// refuses a line beyond the free stock under "Prevent sale" (sl_stock.h).
//
// Document numbers (slots 4, 5, 13, 14, 25) and the edit chain (slot 231) are taken
// inside the transaction under the database's write lock, so a refused save takes no
// number.
//
// Kind and action give the header's type and status:
//
//   kind  save new   post new   post saved (type kept)   counter
//   I     1 W        1 C        C                        4
//   D     2 W        2 C        C                        none
//   C     3 W        3 C        C                        5
//   P     11 W       1 P        P                        14
//   A     12 W       1 A        A                        13
//   E     13 W       1 E        E                        25
//   R     1 R        a new invoice 1 C                   4
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "sales/sl_document.h"
#include "sales/sl_proc.h"

namespace acc::sales {

// What the window's inputs say beside the Document when it saves.
struct SaveInput {
    std::string account_box;  // the customer code box as it stands
    std::string number_box;   // the document number box
    // The customer the window stands on (none: no customer chosen).
    std::optional<DocumentCustomer> customer;
    // The code of the stored version the window shows: the one being edited, or the
    // existing document whose changeable details are saved. Empty for a new document.
    std::string shown_tcode;
    // The user answered Yes to a credit or debit note with a positive total.
    bool positive_confirmed = false;
    // The user answered Yes to allocating a credit note made from an invoice to it.
    bool allocate_to_source = false;
    std::string user_name;  // for the description rule 5
    // Inputs still showing the mandatory colour at the save. The tax date is replaced by
    // the working date; a wrong detail of a document whose details are written refuses
    // the save, naming the field.
    bool bad_tax_date = false, bad_dept = false, bad_srep = false, bad_eper = false, bad_currency = false,
         bad_address = false, bad_rate = false, bad_order = false, bad_po_ref = false;
};

// A check of the save that failed: its message box. `question`: a Yes/No question whose
// Yes lets the save go on (SaveInput::positive_confirmed).
struct SaveCheck {
    std::string text, title;
    frame::Tone tone = frame::Tone::stop;
    bool question = false;
};

// The first check of a save with `action` ("S" or "P") that fails, in the order: a
// positive credit or debit note (unless confirmed), no customer, no tax date, a posting
// of an invoice, credit or debit note dated outside the open periods, no rights to save,
// a detail still wrong.
std::optional<SaveCheck> save_check(const Book& c, const Document& d, const SaveInput& in, std::string_view action);

// The 20-character description of the header: the typed one, else by the company's rule
// (DocumentSettings::no_desc_action, 1 to 9).
std::string get_description(const Book& c, const Document& d, const DocumentSettings& s, const SaveInput& in);

// What the save did.
struct Saved {
    std::string tcode;     // the header written (a template's new invoice)
    std::string ref;       // its reference
    std::string hist;      // its status and type as stored
    int type = 0;
    std::string help;      // the help line: kind caption + " details saved." / " details posted."
    std::string nl_label;  // the nominal posting number label; empty: none posted
    std::optional<PostedDocument> posted;
    Decimal allocated;                  // what a converted credit note took off its source
    bool source_missing = false;        // the credit note's source could not be found
};

// Saves ("S") or posts ("P") the document. `pay` ("Y", "N", "A"; empty as "Y") goes to the
// ledger posting; an edit posts with "N". Refused, with nothing written and `d` unchanged,
// when a check fails (its message) or a step of the posting is refused (its reason). On
// success `d` takes the new state ("S" after saving a new document, "E" after any posting)
// and, for a template posted, the new invoice's code in `tcode` and the template's in
// `old_tcode`.
frame::Result<Saved> tran_save(const Book& c, Document& d, const DocumentSettings& s, std::string_view action,
                               std::string_view pay, const SaveInput& in);

}  // namespace acc::sales
