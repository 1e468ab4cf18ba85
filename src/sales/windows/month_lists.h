// The month lists behind the sales and purchase graphs: five windows of one design,
// each listing the ledger transactions of one calendar month as fixed-width rows with
// their totals, stepping a month back or forward, printing the list and opening a
// listed transaction in its own window. They only read the ledgers, and only the
// transactions of the month they show, through the headers' index orders.
//
//   app().open("sl_graph_account_sales_list", {Value(acode), Value(first_of_month)});
//   app().open("sl_graph_all_sales_list", {Value(first_of_month)});
//   app().open("pl_graph_account_purchases_list", {Value(acode), Value(first_of_month), Value(Decimal(1))});
//
// Each row carries its transaction's record number in 10 characters after the printed
// width, hidden from view, for opening the transaction.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/sys/decimal.h"

namespace acc::forms {
class Registry;
}

namespace acc::ui {

// What sets the five windows apart.
struct MonthListKind {
    enum class Scope { customer, supplier, ledger };
    enum class Measure { net, gross, supplier_mode };  // supplier_mode: net in mode 1, gross in mode 2
    const char* name;
    const char* caption;   // the ledger windows put the sales ledger's name before it
    Scope scope;
    Measure measure;
    bool profit;           // a profit column and total
    bool paid_date;        // the date of the last allocation after the transaction date
    bool invoices_only;    // type 1 alone (the payment windows)
    bool settled_only;     // status "H" alone, else "C" or "H"
    int name_width;        // the ledger windows' customer name column; 0 = none
    const char* heading;   // the column caption line
    int width;             // printed characters of a row
};

class MonthList : public frame::Window {
public:
    explicit MonthList(const MonthListKind& kind);
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    // Reads the month that begins on `date` and shows its rows and totals.
    void load_data();

    // The rows shown, whole (with the hidden record numbers), and the totals.
    const std::vector<std::string>& rows() const { return tran_list_; }
    const Decimal& value_total() const { return value_total_; }
    const Decimal& profit_total() const { return profit_total_; }
    Date date() const { return date_; }

    // The month list windows under their names.
    static const std::vector<MonthListKind>& kinds();

private:
    bool sales() const { return kind_.scope != MonthListKind::Scope::supplier; }
    const char* transactions() const { return sales() ? "sl_th" : "pl_th"; }
    const char* accounts() const { return sales() ? "sl_ac" : "pl_ac"; }
    bool shows_total() const { return kind_.scope != MonthListKind::Scope::supplier || tran_type_ == 1; }
    int value_column() const;
    std::string row_of(db::Cursor& th, const Decimal& value, const Decimal& profit);
    std::string total_line() const;
    std::string separator_line() const;
    std::string amount(const Decimal& v) const;
    void step(int months);
    void print();
    void open_row();

    MonthListKind kind_;
    forms::Label& lbl_month_;
    forms::Label& lbl_accno_;
    forms::TextBox& txt_accno_;
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_total_caption_;
    forms::Label& lbl_totals_;
    forms::Label& lbl_tax_note_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_prev_month_;
    forms::Button& cmd_next_month_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    std::string acode_, accno_, acname_;
    Date date_;
    int tran_type_ = 1;
    std::vector<std::string> tran_list_;
    Decimal value_total_, profit_total_;
    bool exit_ = false;
};

// Registers the five month list windows.
void register_month_list_windows(forms::Registry& r);

}  // namespace acc::ui
