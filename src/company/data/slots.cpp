// The default settings slots of a new company that hold the same values in every
// company: the sales, purchase and nominal ledger slots, stock control, the general
// slots and those of the till, motor-trade, prospecting and order, and payroll
// modules. The slots whose values depend on the country, the modules chosen, the tax
// registration or the set-up answer are written by the creation run itself.
#include "company/data/defaults.h"

namespace acc::company::defaults {

namespace {
// Sets only the number; text kind, date kind and memo stay at "none", "none" and nullptr.
constexpr Slot n(int slot, long long num) { return {slot, Txt::none, {}, num}; }
// Without a third argument the number stays at no_num, which is distinct from a real 0. The view
// is stored without copying the characters, so callers must pass literals or other text that
// outlives the table.
constexpr Slot t(int slot, std::string_view text, long long num = no_num) { return {slot, Txt::text, text, num}; }
// Differs from t() only in the kind: Txt::account marks the text as a visible account code and not
// as plain text. a(67, "2105", 0) carries the number 0, a(54, "2100") carries none.
constexpr Slot a(int slot, std::string_view accno, long long num = no_num) {
    return {slot, Txt::account, accno, num};
}
// The date kind comes last here, although it precedes the memo in Slot, so that most calls can
// leave it out.
constexpr Slot m(int slot, long long num, const char* mem, Dte dte = Dte::none) {
    return {slot, Txt::none, {}, num, dte, mem};
}

// Slots 8 and 16 name only a kind, because their value differs by company. Slot 42 is written out
// in full since no helper combines an account with a memo; its account 1610 is a chart row with
// the condition When::gbr. The numbers jump from 50 to 451 because 51 onwards belongs to
// purchase_rows.
constexpr Slot sales_rows[] = {
    n(1, 1),
    a(2, "4000"),
    a(3, "7850"),
    a(4, "1100", 1),
    t(5, "ANY", 1),
    a(6, "7860", 2),
    n(7, 1),
    {8, Txt::iso3},
    n(10, 1),
    n(12, 1),
    n(13, 1),
    a(14, "9980", 1),
    t(15, "Y", 1),
    {16, Txt::currency},
    t(18, "N", 7),
    n(19, 3),
    a(20, "2400", 10),
    n(21, 30),
    n(22, 5),
    t(23, "N", 30),
    n(24, 2),
    t(25, "42422222422", 1),
    t(26, "Y"),
    t(27, "Y"),
    t(28, "N"),
    t(29, "Y", 2),
    t(30, "YYYY", 2),
    a(31, "4000", 1),
    t(32, "N", 1),
    t(36, "Y"),
    t(37, "Y"),
    t(38, "Y"),
    t(39, "Y", 2),
    n(40, 4),
    n(41, 1),
    {42, Txt::account, "1610", 0, Dte::none, "Reverse charge: VAT Act 1994 Section 55A applies. Apply VAT at 20%"},
    n(44, 1),
    n(45, 1),
    n(46, 1),
    t(47, "Y", 24),
    t(48, "N"),
    t(49, "Advice Note reference", 1),
    n(50, 1),
    t(451, "N"),
    t(452, "N", 1),
    t(453, "NNNNN", 1),
    t(454, "NNNN", 1),
    n(455, 1),
    n(456, 1),
};

// Many slots mirror the sales slot 50 below: 4 and 54 hold the control accounts 1100 and 2100, 16
// and 66 the currency. Leading blanks in texts such as slot 65 are part of the value.
constexpr Slot purchase_rows[] = {
    n(51, 1),
    a(52, "5000", 1),
    a(53, "5000", 1),
    a(54, "2100"),
    t(55, "ANY"),
    a(56, "4860", 2),
    n(57, 1),
    {58, Txt::iso3},
    n(60, 1),
    t(62, "N", 1),
    a(64, "9990"),
    t(65, " 2 1 1 4", 1),
    {66, Txt::currency},
    a(67, "2105", 0),
    a(68, "1105", 7),
    n(69, 3),
    t(70, "N", 10),
    n(71, 30),
    n(72, 5),
    t(73, "N", 1),
    a(76, "2610", 4),
    t(77, "Y", 4),
    t(79, "N", 2),
    t(80, "N", 1),
    t(85, "N", 2),
    t(86, "Y", 2),
    t(88, "N", 1),
    t(89, "N", 1),
    t(90, "N", 1),
    n(92, 1),
    t(93, "NNNNN", 2),
    t(94, "YNYN", 100),
    n(95, 1),
    t(96, " 1"),
};

// Slots 106 to 108 repeat the accounts of the PLANT asset type, 0020, 8001 and 0021, and have to
// change together with it. Account 1200 exists under both chart conditions.
constexpr Slot nominal_101_rows[] = {
    a(101, "4000", 1), a(102, "5000", 1), a(103, "2200", 1), a(104, "1200"), a(105, "1200", 1),
    a(106, "0020"),    a(107, "8001", 1), a(108, "0021"),    a(109, "1300", 1),
};

// Every account here is an unconditional chart row, so each of these slots has its account in any
// country.
constexpr Slot nominal_110_rows[] = {
    a(110, "9970", 99999999),
    t(111, "Profit (calculated)", 1),
    a(112, "7930", 0),
    a(113, "4000", 1),
    a(114, "2200", 1),
    a(115, "1210", 1),
    a(116, "7940", 1),
    n(117, 1),
    t(119, "ANY"),
    t(120, "Capital Account", 3),
    a(121, "9000", 1),
    t(123, "N", 4),
    n(124, 1),
    n(125, 1),
    t(126, "YYYY", 0),
    a(137, "4990"),
    a(138, "3100"),
    a(139, "2700"),
    a(140, "2600"),
};

// OPEN and CHECK in slots 165 and 173 are spelled as in the stock reason table; the two places
// must agree.
constexpr Slot stock_rows[] = {
    t(153, "MISC", 1),
    t(154, "MISC", 1),
    n(155, 1),
    n(156, 1),
    n(158, 1),
    a(160, "1000", 1),
    n(161, 1),
    t(162, "N", 20),
    t(165, "OPEN", 1),
    t(166, "N", 1),
    t(168, "Y", 2),
    t(169, "M"),
    n(171, 1),
    n(172, 1),
    t(173, "CHECK", 3),
    t(174, "TEST1", 1),
};

// The number in each file name is the slot less 200, a pattern that general_208_rows continues.
// Dates are kinds to be resolved later, not fixed days.
constexpr Slot general_201_rows[] = {
    m(201, 60, "graphics/backform1.jpg"),
    m(202, 1, "graphics/backform2.jpg"),
    m(203, 1, "graphics/backform3.jpg", Dte::today),
    m(204, 1, "graphics/backform4.jpg", Dte::install),
    m(205, 1, "graphics/backform5.jpg"),
    m(206, 1, "graphics/backform6.jpg"),
};

// Slots 208, 210 and 211 are written out because m() leaves the text kind at none, and these need
// a version or a text beside the memo.
constexpr Slot general_208_rows[] = {
    {208, Txt::version, {}, 0, Dte::none, "graphics/backform8.jpg"},
    m(209, 1, "graphics/backform9.jpg"),
    {210, Txt::text, "N", 0, Dte::none, "graphics/backform10.jpg"},
    {211, Txt::text, "N", 85, Dte::none, "graphics/backform11.jpg"},
    m(212, 1, "graphics/backform12.jpg"),
    t(213, " 3 1 3 1", 1),
    n(218, 1),
};

// 15 characters of code 255, the highest character of the single-byte character set.
#define HIGH5 "\u00ff\u00ff\u00ff\u00ff\u00ff"

// HIGH5 is a macro because only literals join at compile time: three of them make the 15
// characters of slot 370. Where literals are encoded as UTF-8, each takes two bytes and the view's
// size is 30. Slot 301 is written out since t() takes no date kind. A number of -1 is an ordinary
// value, unlike no_num.
constexpr Slot module_rows[] = {
    // Tillcraft till.
    t(251, "VOUCHER", 1),
    t(252, "VOUCHER", 1),
    n(253, 1),
    n(254, 20),
    a(255, "1200", 0),
    a(257, "4000", 1),
    a(258, "7840", 0),
    n(259, -1),
    n(263, 1),
    // Gearwell motor trade.
    {301, Txt::text, "       1", 1, Dte::yesterday},
    t(302, "       1", 1),
    t(303, "ANY", 1),
    t(304, "ANY", 7),
    t(305, "Parts Counter", 0),
    n(310, -1),
    n(311, 1),
    t(320, "Make"),
    t(321, "Model"),
    t(322, "Reg/ID"),
    t(323, "Test Date"),
    t(324, "Km/Hours"),
    t(325, "Reg./ID number"),
    t(326, "Engine serial number"),
    t(327, "Chassis serial number"),
    t(328, "Last test date"),
    // Sales prospecting and sales order processing.
    n(358, 7),
    n(359, 3),
    n(360, 10),
    n(361, 30),
    n(362, 5),
    t(363, "N"),
    t(364, "MISC"),
    t(365, "P"),
    t(367, "N"),
    t(369, "  200  200"),
    t(370, HIGH5 HIGH5 HIGH5),
    n(371, 60),
    n(372, 7),
    n(373, 0),
    t(374, "11 11 "),
    n(380, 1),
    t(381, "N"),
    t(382, "N"),
    n(391, 100),
    // HR and payroll (401, 410, 411 and 420 by the run).
    n(402, 100000),
    a(405, "2500", 0),
    t(406, "PAYEHMRCNI  "),
    n(408, 1),
    t(413, "N"),
    n(418, 7),
    n(419, 3),
    t(421, "Tax Ref.", 30),
    t(422, "Tax Ref.", 5),
    t(424, "Y", 8),
};
#undef HIGH5
}  // namespace

// Rows are in slot order but with gaps, so a slot must be found by its number and not by its
// index.
std::span<const Slot> sales_slots() { return sales_rows; }
std::span<const Slot> purchase_slots() { return purchase_rows; }
std::span<const Slot> nominal_slots_101() { return nominal_101_rows; }
std::span<const Slot> nominal_slots_110() { return nominal_110_rows; }
std::span<const Slot> stock_slots() { return stock_rows; }
std::span<const Slot> general_slots_201() { return general_201_rows; }
std::span<const Slot> general_slots_208() { return general_208_rows; }
// All modules share one span, so a caller that wants one module has to select by slot number: 251
// to 263, 301 to 328, 358 to 391 and 402 to 424.
std::span<const Slot> module_slots() { return module_rows; }

}  // namespace acc::company::defaults
