// The chart of accounts, the edited and deleted legs of a date range and the
// unreconciled legs of the cash and bank accounts, as rows.
#include "nominal/reports/nl_audit.h"

#include <algorithm>
#include <unordered_map>

#include "data/tables_nl.h"
#include "frame/procs/data_access.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::nominal {

namespace {

namespace nl_ac = data::nl_ac;
namespace nl_th = data::nl_th;

// A field holding nothing but spaces counts as blank, so padded text fields can be tested for a
// mark.
bool blank(std::string_view s) { return text::trim(s).empty(); }

// Takes one leg per call, so journals counts legs and not postings: two legs of one posting make
// it 2.
void add(AuditTotals& t, const Decimal& debit, const Decimal& credit) {
    ++t.journals;
    t.debit = (t.debit + debit).round(2);
    t.credit = (t.credit + credit).round(2);
}

// The range of order 6 (journal date, then leg number) from d1 to d2, both included.
template <class Fn>
void legs_dated(db::Cursor& th, Date d1, Date d2, Fn&& fn) {
    // A blank last date selects nothing, while a blank first date leaves the start open. The d1 >
    // d2 test is made only when d1 is given.
    if (d2.blank() || (!d1.blank() && d1 > d2)) return;
    th.set_order(nl_th::by_date_leg);
    // An empty lower key sorts before every date, so the scan then starts at the earliest leg. The
    // upper key is the date without a leg number, so it has to match as a prefix for the whole of
    // d2 to be included.
    th.scan_range(d1.blank() ? std::string() : d1.dtos(), d2.dtos(), fn);
}

}  // namespace

frame::Result<std::vector<AccountLine>> accounts_list(const Book& b) {
    frame::TableVisit ac(b, "nl_ac");
    ac->set_order(nl_ac::by_number);
    std::vector<AccountLine> lines;
    // The empty prefix matches every account, and no status is filtered out here; an archived
    // account is told apart only by its description below.
    ac->scan("", [&](db::Cursor& r) {
        AccountLine l;
        l.accno = r.text(nl_ac::ac_accno);
        l.desc = r.text(nl_ac::ac_desc);
        // The suffix takes 11 of the 40 characters, so it shows whole after a description of up to
        // 29. One of 35 characters comes to 46 and is cut back to 40, ending in " (ARC".
        if (text::trim(r.text(nl_ac::ac_status)) == "A") l.desc = text::left(text::trim(l.desc) + " (ARCHIVED)", 40);
        l.type_name = text::trim(account_type_name(static_cast<int>(r.integer(nl_ac::ac_type))));
        l.rcode = r.text(nl_ac::ac_rcode);
        l.ccode = r.text(nl_ac::ac_ccode);
        l.bcode = r.text(nl_ac::ac_bcode);
        l.cash = text::trim(r.text(nl_ac::ac_cash)) == "Y";
        lines.push_back(std::move(l));
        return true;
    });
    return lines;
}

frame::Result<MarkedLegs> marked_legs(const Book& b, LegMark mark, Date d1, Date d2) {
    frame::Borrowed tables(b);
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ac = tables.open("nl_ac");
    ac.set_order(nl_ac::by_code);
    // The edit and the deletion each have a pair of fields, who and when. Choosing the pair here
    // lets one scan serve both marks.
    const std::string_view who = mark == LegMark::edited ? nl_th::th_ewho : nl_th::th_dlwho;
    const std::string_view when = mark == LegMark::edited ? nl_th::th_edate : nl_th::th_dldate;
    MarkedLegs out;
    legs_dated(th, d1, d2, [&](db::Cursor& r) {
        // The who field decides whether a leg carries the mark; the date beside it is just
        // reported.
        if (blank(r.text(who))) return true;
        MarkedLeg l;
        l.tdate = r.date(nl_th::th_tdate);
        l.marked = r.date(when);
        l.ntran = r.text(nl_th::th_ntran);
        l.source = r.text(nl_th::th_source);
        // The account is sought on its own cursor, so the scan of the legs keeps its place. A leg
        // whose account is missing is still listed and still counted in the totals.
        if (ac.seek_exact(r.text(nl_th::th_ncode))) {
            l.accno = ac.text(nl_ac::ac_accno);
            l.nl_desc = ac.text(nl_ac::ac_desc);
        } else {
            l.accno = std::string(8, ' ');
            l.nl_desc = "Not found?";
        }
        l.debit = r.number(nl_th::th_debit);
        l.credit = r.number(nl_th::th_credit);
        add(out.totals, l.debit, l.credit);
        out.legs.push_back(std::move(l));
        return true;
    });
    return out;
}

frame::Result<Unreconciled> unreconciled(const Book& b, std::string_view accno, Date d1, Date d2) {
    frame::Borrowed tables(b);
    db::Cursor& th = tables.open("nl_th");
    db::Cursor& ac = tables.open("nl_ac");
    Unreconciled out;
    // The same range test as in legs_dated, needed again because the legs are read here account by
    // account and not in one run by date.
    if (d2.blank() || (!d1.blank() && d1 > d2)) return out;
    // The cash and bank accounts whose code begins with the one given.
    std::vector<std::pair<std::string, UnreconciledAccount>> cash;
    ac.set_order(nl_ac::by_number);
    // The code is put in upper case and used as a prefix: "12" takes in 12, 120 and 1205. The list
    // is complete before any leg is read, and its order becomes the order of the result.
    ac.scan(text::upper(std::string(accno)), [&](db::Cursor& r) {
        if (text::trim(r.text(nl_ac::ac_cash)) == "Y")
            cash.push_back({r.text(nl_ac::ac_ncode), UnreconciledAccount{r.text(nl_ac::ac_accno), r.text(nl_ac::ac_desc), {}}});
        return true;
    });
    // The legs are keyed by the internal code ncode, not the visible one, which is why each
    // account is kept paired with its ncode.
    th.set_order(nl_th::by_account_date);
    for (auto& [ncode, account] : cash) {
        // With a blank d1 the lower key is the bare account code, which sorts before all of that
        // account's dated keys. The upper key repeats the code, so the range cannot run on into
        // the next account.
        const std::string from = ncode + (d1.blank() ? std::string() : d1.dtos());
        th.scan_range(from, ncode + d2.dtos(), [&](db::Cursor& r) {
            // A leg is passed over when it has been deleted or when somebody is recorded as having
            // reconciled it.
            if (!blank(r.text(nl_th::th_dlwho)) || !blank(r.text(nl_th::th_rwho))) return true;
            UnreconciledLeg l{r.date(nl_th::th_tdate), r.text(nl_th::th_desc), r.text(nl_th::th_ntran),
                              r.number(nl_th::th_debit), r.number(nl_th::th_credit)};
            // One set of totals runs across all the accounts; there is no subtotal per account.
            add(out.totals, l.debit, l.credit);
            account.legs.push_back(std::move(l));
            return true;
        });
        // The account is moved out of the cash list, which is not read again after its own turn.
        if (!account.legs.empty()) out.accounts.push_back(std::move(account));
    }
    return out;
}

// Holds what lasts between reads: the borrowed tables, their two cursors and the accounts already
// looked up. `tables` has to stay declared before `th` and `ac`, because members are initialised
// in that order and both references come from it. The reads share the cursors and leave them in
// differing orders, so each one sets the order it needs before it scans.
struct GroupLegReader::Impl {
    explicit Impl(const Book& b) : tables(b), th(tables.open("nl_th")), ac(tables.open("nl_ac")) {}
    frame::Borrowed tables;
    db::Cursor& th;
    db::Cursor& ac;
    std::unordered_map<std::string, std::pair<std::string, std::string>> accounts;  // ncode: code, description

    // The accounts of these codes not yet looked up, read in one pass.
    void name_accounts(const std::vector<std::string>& ncodes) {
        std::vector<std::string> wanted;
        for (const std::string& n : ncodes)
            if (!accounts.count(n)) wanted.push_back(n);
        if (wanted.empty()) return;
        // Several legs often post to the same account; sorting and dropping repeats asks for each
        // code once.
        std::sort(wanted.begin(), wanted.end());
        wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
        ac.set_order(nl_ac::by_code);
        static const std::vector<std::string_view> af = {nl_ac::ac_ncode, nl_ac::ac_accno, nl_ac::ac_desc};
        ac.read_keys_fields(wanted, af, [&](int64_t, const std::vector<Value>& v) {
            // Keys are padded to 8 so that they equal the padded codes the legs are looked up by.
            accounts.try_emplace(text::pad_right(v[0].text(), 8), text::pad_right(v[1].text(), 8), text::left(v[2].text(), 33));
            return true;
        });
        // A code that no row answered gets the placeholder, while try_emplace leaves the found
        // ones alone. Every wanted code thus has an entry, which fill_accounts relies on, and a
        // missing account is not sought again by later reads.
        for (const std::string& n : wanted) accounts.try_emplace(n, std::string(8, ' '), "Not found?");
    }
    // Each leg's account and description, from the legs' account codes (in their order).
    void fill_accounts(GroupLegs& g, const std::string* ncodes) const {
        // ncodes must hold at least as many codes as there are legs, in the same order.
        // name_accounts must have run for them first, since at() throws on a code without an
        // entry.
        for (size_t i = 0; i < g.legs.size(); ++i) {
            const auto& [accno, desc] = accounts.at(ncodes[i]);
            g.legs[i].accno = accno;
            g.legs[i].nl_desc = desc;
        }
    }
};

GroupLegReader::GroupLegReader(const Book& b) : impl_(std::make_unique<Impl>(b)) {}
// Defined here, where Impl is complete, because the unique_ptr needs the full type to destroy it.
GroupLegReader::~GroupLegReader() = default;

GroupLegs GroupLegReader::read(std::string_view source, std::string_view tcode) {
    GroupLegs out;
    db::Cursor& th = impl_->th;
    th.set_order(nl_th::by_source);
    // The key has fixed widths of 3 and 8: source "SL" with code "123" becomes "SL 123     ", 11
    // characters.
    const std::string key = text::pad_right(source, 3) + text::pad_right(tcode, 8);
    std::string group;
    static const std::vector<std::string_view> first = {nl_th::th_post};
    th.scan_range_fields(key, key, first, [&](int64_t, const std::vector<Value>& v) {
        // A value that is not text, such as a null, is read as a blank group.
        group = v[0].kind() == Value::Kind::Text ? v[0].text() : std::string();
        out.found = true;
        // Returning false ends the scan at the first leg, whose group is the one wanted.
        return false;
    });
    if (!out.found) return out;
    th.set_order(nl_th::by_group);
    static const std::vector<std::string_view> f = {nl_th::th_ntran, nl_th::th_ncode, nl_th::th_debit,
                                                    nl_th::th_credit, nl_th::th_dldate};
    const std::string g = text::pad_right(group, 8);
    std::vector<std::string> ncodes;
    th.scan_range_fields(g, g, f, [&](int64_t, const std::vector<Value>& v) {
        GroupLeg l;
        l.ntran = text::trim(v[0].kind() == Value::Kind::Text ? v[0].text() : std::string());
        // Padded to 8 to match the keys of the account cache.
        ncodes.push_back(v[1].kind() == Value::Kind::Text ? text::pad_right(v[1].text(), 8) : std::string(8, ' '));
        l.debit = v[2].number();
        l.credit = v[3].number();
        // A value that is no date at all counts as no deletion date, so the leg is live.
        l.live = v[4].kind() != Value::Kind::Date || v[4].date().blank();
        // Deleted legs are added in as well as live ones; a caller wanting live sums has to go by
        // each leg's `live`.
        out.debit = (out.debit + l.debit).round(2);
        out.credit = (out.credit + l.credit).round(2);
        out.legs.push_back(std::move(l));
        return true;
    });
    impl_->name_accounts(ncodes);
    impl_->fill_accounts(out, ncodes.data());
    return out;
}

std::vector<GroupLegs> GroupLegReader::read_each(std::string_view source, const std::vector<std::string>& tcodes) {
    std::vector<GroupLegs> out(tcodes.size());
    if (tcodes.empty()) return out;
    db::Cursor& th = impl_->th;
    // Where a seek of each source and code lands in the order by source: its group when
    // the leg there has them. The landings come in the rising order of the keys sought.
    std::vector<std::string> keys;
    // keys keeps the caller's order and repeats, for handing out the results at the end; sought is
    // its sorted copy without repeats. Codes 7, 3, 7 give three keys but two seeks.
    keys.reserve(tcodes.size());
    for (const std::string& t : tcodes) keys.push_back(text::pad_right(source, 3) + text::pad_right(t, 8));
    std::vector<std::string> sought = keys;
    std::sort(sought.begin(), sought.end());
    sought.erase(std::unique(sought.begin(), sought.end()), sought.end());
    std::vector<std::pair<std::string, std::string>> group_of;  // key, group padded to 8; in the keys' order
    group_of.reserve(sought.size());
    th.set_order(nl_th::by_source);
    static const std::vector<std::string_view> first = {nl_th::th_source, nl_th::th_tcode, nl_th::th_post};
    th.read_landings_fields(sought, first, [&](std::string_view key, const std::vector<Value>& v) {
        // A seek for an absent key can land on the leg of another key, so both fields are
        // compared. A key that fails gets no entry, and its transaction stays not found.
        if (text::pad_right(text_of(v[0]), 3) + text::pad_right(text_of(v[1]), 8) == key)
            group_of.emplace_back(std::string(key), text::pad_right(text_of(v[2]), 8));
        return true;
    });
    // The binary search by key further down depends on this order.
    std::sort(group_of.begin(), group_of.end());
    // The groups' legs in one read, in the groups' rising order, each group's in the order's.
    std::vector<std::string> groups;
    groups.reserve(group_of.size());
    for (const auto& [key, g] : group_of) groups.push_back(g);
    // Two transactions can share one posting group; its legs are then read once.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    struct Read {
        GroupLegs legs;
        std::vector<std::string> ncodes;
    };
    // read[i] collects the legs of groups[i]; the two run in parallel.
    std::vector<Read> read(groups.size());
    std::vector<std::string> ncodes;
    // Gives the first position not below g, which may be the end or a different group, so a caller
    // unsure that g is present must check both.
    const auto group_at = [&](const std::string& g) {
        return static_cast<size_t>(std::lower_bound(groups.begin(), groups.end(), g) - groups.begin());
    };
    if (!groups.empty()) {
        th.set_order(nl_th::by_group);
        static const std::vector<std::string_view> f = {nl_th::th_post,   nl_th::th_ntran,  nl_th::th_ncode,
                                                        nl_th::th_debit, nl_th::th_credit, nl_th::th_dldate};
        size_t at = 0;
        std::string g, ntran;  // their room reused from leg to leg
        th.read_keys_stored(groups, f, [&](const db::Cursor::StoredRow& v) {
            v.text_into(0, g);
            // Successive legs mostly belong to the same group, so the position is searched for
            // only when the group changes.
            if (at >= groups.size() || groups[at] != g) at = group_at(g);
            if (at >= groups.size() || groups[at] != g) return true;
            Read& r = read[at];
            GroupLeg l;
            v.text_into(1, ntran);
            l.ntran = text::trim(ntran);
            // The account code is kept twice: with its group, in leg order for fill_accounts, and
            // in the common list, so that one lookup names the accounts of all groups.
            v.text_into(2, r.ncodes.emplace_back());
            ncodes.push_back(r.ncodes.back());
            l.debit = v.number(3);
            l.credit = v.number(4);
            l.live = v.date(5).blank();
            r.legs.debit = (r.legs.debit + l.debit).round(2);
            r.legs.credit = (r.legs.credit + l.credit).round(2);
            r.legs.legs.push_back(std::move(l));
            return true;
        });
    }
    impl_->name_accounts(ncodes);
    // Each transaction's group: a group that only one transaction has is moved to it.
    std::vector<size_t> group_at_of(tcodes.size(), groups.size());
    std::vector<int> uses(groups.size(), 0);
    for (size_t i = 0; i < tcodes.size(); ++i) {
        const auto g = std::lower_bound(group_of.begin(), group_of.end(), keys[i],
                                        [](const std::pair<std::string, std::string>& e, const std::string& k) { return e.first < k; });
        if (g == group_of.end() || g->first != keys[i]) continue;
        group_at_of[i] = group_at(g->second);
        ++uses[group_at_of[i]];
    }
    for (size_t i = 0; i < tcodes.size(); ++i) {
        const size_t k = group_at_of[i];
        if (k >= groups.size()) continue;
        GroupLegs& o = out[i];
        Read& r = read[k];
        // The count falls with each use, and the last user takes the legs by move while earlier
        // ones copy. With two users the first brings it to 1 and copies, the second to 0 and
        // moves. Only r.legs is moved, so r.ncodes is still whole for fill_accounts.
        if (--uses[k] == 0) o = std::move(r.legs);
        else o = r.legs;
        // Set here because the collected legs carry no found mark; transactions skipped above keep
        // false.
        o.found = true;
        impl_->fill_accounts(o, r.ncodes.data());
    }
    return out;
}

}  // namespace acc::nominal
