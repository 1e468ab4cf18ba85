/*
 * Builds the details windows' shared controls, turns their values into plain numbers, flags and
 * dates, and drives the runs that print accounts. A list run reads accounts in growing batches,
 * asks the caller's `selected` about them and passes the chosen ones to `print`; the session's
 * display.no_cancel turning false stops it. A single run relies on find_account having filled
 * acode_ and email_ first, and closing_ carries a failed lookup on to Activate.
 */
#include "sales/windows/details_options.h"

#include <optional>

#include "frame/procs/data_access.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/busy_bar.h"
#include "frame/window/input_flags.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {
Date date_of(const forms::Control& c) { return c.value().kind() == Value::Kind::Date ? c.value().date() : Date(); }
int group_value(const forms::OptionGroup& g) {
    const Value v = g.value();
    return v.kind() == Value::Kind::Number || v.kind() == Value::Kind::Integer ? static_cast<int>(v.integer()) : 0;
}
void set_group(forms::OptionGroup& g, int n) { g.set_value(Value(int64_t{n})); }
// Cuts the value to the entry's length before comparing. SMART against SMI compares SMA with SMI
// and is below it; SMITH compares equal and so passes both a From and a To of SMI. A value shorter
// than the entry sorts below it: SM is less than SMI.
int compare_typed(const std::string& value, const std::string& entry) {
    return value.substr(0, entry.size()).compare(entry);
}
bool begins(const std::string& value, const std::string& entry) { return value.rfind(entry, 0) == 0; }
}  // namespace

bool AccountRange::passes(const Fields& ac) const {
    // Each field is made into what its test compares only when the test is set.
    if (!code_from.empty() || !code_to.empty()) {
        const std::string accno = ac.trimmed("ac_accno");
        if (!code_from.empty() && compare_typed(accno, code_from) < 0) return false;
        if (!code_to.empty() && compare_typed(accno, code_to) > 0) return false;
    }
    // The name is put into upper case here but the entries are not, so name_from and name_to have
    // to arrive in upper case.
    if (!name_from.empty() || !name_to.empty()) {
        const std::string name = text::upper(ac.text("ac_name"));
        if (!name_from.empty() && compare_typed(name, name_from) < 0) return false;
        if (!name_to.empty() && compare_typed(name, name_to) > 0) return false;
    }
    if (!pcode.empty() && !begins(ac.text("ac_pcode"), pcode)) return false;
    if (!tel.empty() && !begins(ac.text("ac_tel1"), tel) && !begins(ac.text("ac_tel2"), tel)) return false;
    return archived || text::trim_view(ac.text_view("ac_archive")).empty();
}

// The date box's initialiser runs a lambda first, so the window's own controls and the groups are
// added before the dates. It fills groups_, initial_, checks_ and opt_summary_, which the class
// declares ahead of txt_date_from_; declared after it, their own initialisers would run later and
// wipe the pointers. `lead` gets a window still under construction and cannot touch the shared
// controls, whose references are not bound yet.
DetailsOptions::DetailsOptions(std::string name, const DetailsTexts& t, const std::function<void(DetailsOptions&)>& lead)
    : ReportOptionsBase(std::move(name)),
      txt_date_from_(([&] {
          lead(*this);
          add<forms::Label>("lbl_detail", t.group_caption);
          for (size_t k = 0; k < 5; ++k) {
              const DetailsGroup& g = t.groups[k];
              // Drops the name's first four characters: a group named opt_lines gets the label
              // lbl_lines. Group names therefore need a prefix of that length.
              add<forms::Label>(std::string("lbl_") + (g.name + 4), g.label);
              groups_[k] = &add<forms::OptionGroup>(g.name, g.options);
              initial_[k] = g.initial;
          }
          for (size_t k = 0; k < t.checks.size(); ++k) {
              if (k == t.additional_at) add<forms::Label>("lbl_additional", "Additional Items:");
              checks_.push_back(&add<forms::CheckBox>(t.checks[k].first, t.checks[k].second));
          }
          add<forms::Label>("lbl_summary", t.summary_label);
          opt_summary_ = &add<forms::OptionGroup>(
              "opt_summary", std::vector<std::string>{"Monthly", "Quarterly", "Annually", "None"});
          add<forms::Label>("lbl_dates", t.dates_label);
      }(),
                      add<forms::Label>("lbl_date_from", "Date from"), add<forms::TextBox>("txt_date_from", Value(Date())))),
      txt_date_to_((add<forms::Label>("lbl_date_to", "Date to"), add<forms::TextBox>("txt_date_to", Value(Date())))),
      cmd_select_all_(add<forms::Button>("cmd_select_all", "Select Everything")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    help_and_close(cmd_help_, cmd_close_);
    quiet_over(cmd_help_);
    quiet_over(cmd_close_);
    for (forms::TextBox* b : {&txt_date_from_, &txt_date_to_}) {
        b->set_input_mask("99/99/99");
        b->on_valid = [this] { return dates_check(), true; };
    }
    // Choice 1 is taken in the five groups and in the summary, where it means Monthly. The dates
    // stay as they are, and select_all_more comes last so a window can add to or alter the result.
    cmd_select_all_.on_click = [this] {
        for (forms::OptionGroup* g : groups_) set_group(*g, 1);
        set_group(*opt_summary_, 1);
        for (forms::CheckBox* c : checks_) c->set_value(Value(true));
        select_all_more();
    };
}

void DetailsOptions::init_options() {
    for (size_t k = 0; k < 5; ++k) set_group(*groups_[k], initial_[k]);
    set_group(*opt_summary_, 4);
    for (forms::CheckBox* c : checks_) c->set_value(Value(false));
    txt_date_from_.set_value(Value(Date::from_ymd(2000, 1, 1)));
    txt_date_to_.set_value(Value(app().program.date));
    cmd_report_.Init();
}

void DetailsOptions::dates_check() {
    const Date from = date_from(), to = date_to();
    // A blank date counts as in order and equal dates pass. Both boxes get the same colour, so
    // correcting either one restores both.
    const forms::Colour c = !from.blank() && !to.blank() && from > to ? frame::mandatory_colour : frame::normal_colour;
    txt_date_from_.set_back_colour(c);
    txt_date_to_.set_back_colour(c);
}

int DetailsOptions::group(size_t k) const { return group_value(*groups_[k]); }
int DetailsOptions::summary() const { return group_value(*opt_summary_); }
bool DetailsOptions::ticked(size_t k) const { return checks_[k]->checked(); }
Date DetailsOptions::date_from() const { return date_of(txt_date_from_); }
Date DetailsOptions::date_to() const { return date_of(txt_date_to_); }

void DetailsOptions::single_account_lead(DetailsOptions& w) {
    w.add<forms::Label>("lbl_accno_caption", "A/c Code");
    w.add<forms::Label>("lbl_accno", "");
    w.add<forms::Label>("lbl_name_caption", "Name");
    w.add<forms::Label>("lbl_name", "");
    w.add<forms::Button>("cmd_print_tran_alloc", "Transaction Allocations");
    w.add<forms::Label>("lbl_tran_alloc", "Seperate report showing transaction allocations.");
}

void DetailsOptions::find_account(const db::IndexOrder& by_code, const char* missing) {
    const Value& code = param(1);
    acode_ = code.kind() == Value::Kind::Text ? code.text() : std::string();
    frame::Borrowed tables(session());
    db::Cursor& ac = tables.open(by_code.table);
    ac.set_order(by_code);
    // A parameter that was not text has become an empty code and fails here without a seek. The
    // seek takes the code padded to eight characters. Failure sets closing_ rather than releasing
    // the window at this point; Activate does that.
    if (text::trim(acode_).empty() || !ac.seek_exact(text::pad_right(acode_, 8))) {
        app().message_box(missing, "Lookup failed", forms::Icon::Stop);
        closing_ = true;
        return;
    }
    acode_ = ac.text("ac_acode");
    email_ = ac.trimmed("ac_email");
    get<forms::Label>("lbl_accno").set_caption(ac.trimmed("ac_accno"));
    get<forms::Label>("lbl_name").set_caption(ac.trimmed("ac_name"));
}

void DetailsOptions::Activate() {
    if (closing_) Release();
}

DetailsOptions::ListReads::ListReads(DetailsOptions& w, const db::IndexOrder& by_number) {
    // The memory limit is set up before the shared read, and end undoes the two in reverse order.
    db::Database& data = w.ctx().data.database_of(by_number.table);
    bounded_.emplace(data, db::BoundedMemory::Map::kept);
    snapshot_.emplace(data);
}

void DetailsOptions::ListReads::end() {
    snapshot_.reset();
    bounded_.reset();
}

bool DetailsOptions::list_run(ListReads& reads, frame::LedgerReportPage& pg, const ListRun& r,
                              const std::function<bool(const Fields&)>& selected,
                              const std::function<bool(const Fields&, BatchBlocks&)>& print) {
    frame::Session& s = app();
    const frame::Book book(ctx());
    frame::LedgerReportRun run(ctx(), r.title);
    // no_cancel is true while the run may go on. It is set before the busy window opens, so a stop
    // left over from earlier does not end this run at once.
    s.display.no_cancel = true;
    s.open("app_busy_control");
    // Closes the busy window and restores no_cancel on every way out, exceptions from the
    // callbacks included.
    struct Busy {
        frame::Session& s;
        ~Busy() {
            s.release_form("app_busy_control");
            s.display.no_cancel = true;
        }
    } busy{s};
    frame::app_busy_bar_setup(s);
    bool stopped = false;
    {
        // The tables opened inside the run's read transaction, not one each.
        frame::Borrowed tables(book);
        for (const char* t : r.tables)
            if (frame::has_table(ctx().data, t)) tables.try_open(t);
        db::Cursor& ac = tables.open(r.by_number.table);
        // The bar's total, counted after the batch in which page 1 went to its device (page 2
        // begun), or after the last: counting reads every page of an order of the table, and
        // page 1 goes to the screen without waiting for it.
        std::optional<int64_t> total;
        std::vector<std::string_view> fields;
        // Fields the table lacks are dropped, so positions are looked up afterwards in the
        // shortened list; fields.size() stands for not found. Without an archive field no record
        // is skipped as archived, but the key is required since batches resume by it.
        for (std::string_view f : r.fields)
            if (ac.def().field_index(f) >= 0) fields.push_back(f);
        size_t key = fields.size(), archive = fields.size();
        for (size_t k = 0; k < fields.size(); ++k) {
            if (fields[k] == r.by_number.key) key = k;
            if (fields[k] == "ac_archive") archive = k;
        }
        if (key == fields.size()) throw std::logic_error("a details list run reads its order's key field");
        pg.heading();
        // The accounts a batch at a time, the first small: each batch goes on after the key
        // the last one stopped at, passing over the records of that key it already took.
        // The first holds two, as many as a page of accounts in full or abbreviated shows;
        // the one-line form's page 1 takes a few batches more.
        std::string from;
        // Record numbers already taken under the key in `from`. If two accounts share a key and a
        // batch ends after the first, the next scan starts at that key again, skips the first by
        // its number and takes the second.
        std::vector<int64_t> at_from;
        std::vector<Fields> batch;
        BatchBlocks blocks;
        std::vector<char> chosen;
        size_t batch_size = 2;
        int64_t counter = 0;
        for (bool more = true; more && !stopped;) {
            more = false;
            batch.clear();
            batch.reserve(batch_size);
            ac.set_order(r.by_number);
            ac.scan_range_fields(from, "", fields, [&](int64_t recno, const std::vector<Value>& v) {
                const std::string_view k = text_view_of(v[key]);
                if (k == from && std::find(at_from.begin(), at_from.end(), recno) != at_from.end()) return true;
                if (k != from) {
                    from = k;
                    at_from.clear();
                }
                at_from.push_back(recno);
                if (!r.archived && archive < v.size() && v[archive].kind() == Value::Kind::Text &&
                    !text::trim_view(v[archive].text()).empty())
                    return true;
                batch.push_back(Fields::row(fields, v));
                // A full batch stops the read without reading the record after it: the next
                // batch begins there (and finds nothing at the end of the table).
                more = batch.size() >= batch_size;
                return !more;
            });
            // The sizes run 2, 8, 32, 128, 512 and then stay at 512.
            batch_size = std::min<size_t>(batch_size * 4, 512);
            chosen.clear();
            std::vector<std::string> codes;
            // Selection is settled for the whole batch first, because the blocks are read together
            // and need the codes of the chosen accounts. chosen[k] belongs to batch[k].
            for (const Fields& a : batch) {
                chosen.push_back(selected(a));
                if (chosen.back()) codes.push_back(text::pad_right(a.text("ac_acode"), 8));
            }
            blocks.batch(std::move(codes));
            for (size_t k = 0; k < batch.size(); ++k) {
                const Fields& a = batch[k];
                // Looked at between accounts, so an account being printed is finished before the
                // run stops.
                if (!s.display.no_cancel) {
                    stopped = true;
                    break;
                }
                frame::app_busy_bar(s, ++counter, total.value_or(0));
                if (!chosen[k] || !print(a, blocks)) continue;
                if (!r.one_line || r.more) {
                    pg.advance(2, std::nullopt);
                    if (r.more) frame::report_center(s, pg.m_line, std::string(static_cast<size_t>(r.width), '-'), r.width);
                    pg.advance(2, std::nullopt);
                }
            }
            if (!total && !stopped && (pg.m_page > 2 || !more)) {
                total = ac.reccount();
                frame::app_busy_bar(s, counter, *total);
            }
        }
    }
    // The inner block has ended by now, giving back the borrowed tables before the read they were
    // opened in is closed.
    reads.end();
    // Catches a stop asked for during the last account, which the loop had no further pass to
    // notice.
    stopped = stopped || !s.display.no_cancel;
    pg.advance(r.closing_rows, std::nullopt);
    frame::report_center(s, pg.m_line, r.closing(stopped), r.width);
    run.finish();
    return stopped;
}

void DetailsOptions::single_run(frame::LedgerReportPage& pg, const char* title, const std::string& closing,
                                const std::function<bool(const std::string&)>& print) {
    frame::Session& s = app();
    frame::LedgerReportRun run(ctx(), title);
    s.open("app_busy");
    struct Busy {
        frame::Session& s;
        ~Busy() { s.release_form("app_busy"); }
    } busy{s};
    pg.heading();
    s.report.email = email_;
    // When nothing is printed the run leaves without the closing line and without finish; the
    // guard still closes the busy window.
    if (!print(acode_)) return;
    pg.advance(1, std::nullopt);
    frame::report_center(s, pg.m_line, closing);
    run.finish();
}

}  // namespace acc::sales
