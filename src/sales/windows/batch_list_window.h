// The list of one ledger's batches ("Batched Transaction Input"): the unposted ones or
// all of them, a new batch of each kind in its window, a listed batch opened in its
// window, and a batch deleted with its lines. The frame of sl_tran_batch_list and the
// purchase ledger's pl_tran_batch_list: a ledger gives its texts (BatchListLedger), its
// rows, the windows of its kinds and its delete (the virtual calls). The list is built
// again whenever the window comes to the front, a screen of rows at a time
// (BatchListPages): the next screen is read when the user goes past the last row shown,
// with no cap on the batches. It writes nothing itself.
#pragma once

#include <string>
#include <vector>

#include "access/rights.h"
#include "frame/result.h"
#include "frame/window/window.h"
#include "sales/sl_batch.h"

namespace acc::sales {

// What a ledger's batch list says.
struct BatchListLedger {
    company::Area area;
    const char* ledger;           // bh_ledger: "S", "P"
    const char* heading;          // with "Created" at columns 25 to 31
    int row_width;
    const char* filter_message;   // a choice in the drop-down that picks no entry
    const char* filter_title;
    const char* delete_question;  // asked before a batch is deleted
};

class BatchListWindow : public frame::Window {
public:
    BatchListWindow(std::string name, const BatchListLedger& ledger);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // The name of a batch kind as the list shows it, 14 characters.
    static std::string type_name(int type);
    // The first 40 characters of a batch's row: kind, code, created (or, of all batches,
    // posted) date and user.
    static std::string row_start(const frame::Session& s, const BatchListRow& r, bool all);

protected:
    virtual bool may_open_ledger() = 0;
    virtual const std::string& ledger_name() = 0;
    // The row of a batch in the list of unposted batches or of all of them.
    virtual std::string row_text(const BatchListRow& r, bool all) = 0;
    // The window of a kind of batch ("I" invoices and credits, "P" payments, "O" opening
    // balances) as this company's settings choose it, opened through doform.
    virtual std::string window_of(char kind) = 0;
    virtual frame::Result<bool> delete_batch(const std::string& code) = 0;

private:
    static constexpr int page_rows = 15;  // the rows the list shows at once
    void load_data();
    void more();
    void row_click();
    void open_batch(const std::string& kind, const std::vector<Value>& params);
    void ask_delete();

    const BatchListLedger& ledger_;
    BatchListPages pages_{page_rows};
    forms::Label& lbl_filter_;
    forms::ComboBox& cbo_filter_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_invoices_;
    forms::Button& cmd_credits_;
    forms::Button& cmd_payments_;
    forms::Button& cmd_obals_;
    forms::Button& cmd_details_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_close_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales
