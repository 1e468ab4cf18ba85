// Declares every table layout once and lists the tables of each re-index group in the
// order the re-index tool rebuilds them.
#include "data/tables.h"

#include <map>

namespace acc::data {

// These are declared here and not in tables.h, so code that includes the header sees
// declare_all_tables() and not the single groups. A file that defines one of them without this
// declaration in view is not checked against it: a changed parameter list would surface at link
// time.
void declare_so_sp_tables(db::Layouts& L);
void declare_sl_tables(db::Layouts& L);
void declare_pl_po_tables(db::Layouts& L);
void declare_nl_tables(db::Layouts& L);
void declare_sc_tables(db::Layouts& L);
void declare_em_tables(db::Layouts& L);
void declare_ac_fm_tables(db::Layouts& L);
void declare_gw_tables(db::Layouts& L);
void declare_tf_tables(db::Layouts& L);

// Later calls return at the flag without touching the registry. If a group throws, the flag stays
// false and the next call starts again from the first group, so groups that had already gone in
// are declared a second time.
void declare_all_tables() {
    // Set only once every group went in, so a failed start can try again.
    static bool declared = false;
    if (declared) return;
    db::Layouts& L = db::Layouts::instance();
    declare_so_sp_tables(L);
    declare_sl_tables(L);
    declare_pl_po_tables(L);
    declare_nl_tables(L);
    declare_sc_tables(L);
    declare_em_tables(L);
    declare_ac_fm_tables(L);
    declare_gw_tables(L);
    declare_tf_tables(L);
    declared = true;
}

const std::vector<std::string>& group_tables(std::string_view group) {
    // The system tables ("SYS") are rebuilt by their own routine, not from this list.
    static const std::map<std::string, std::vector<std::string>, std::less<>> groups = {
        {"SP",
         {"so_th", "so_td", "so_tc", "so_dt", "so_dc", "so_hc", "so_da", "so_dh", "so_dd", "so_ev",
          "so_vp", "sp_pd", "sp_as", "sp_ct", "sp_da", "sp_ld", "sp_th", "sp_td", "sp_tc", "sp_tg",
          "sp_hc", "sp_pp", "sp_pc", "sp_pr", "sp_ph", "sp_dh", "sp_dd", "sp_di"}},
        {"SL",
         {"sl_ac", "sl_to", "sl_da", "sl_ct", "sl_th", "sl_tx", "sl_td", "sl_sd", "sl_tc", "sl_ta",
          "sl_sc", "sl_pd", "sl_pf", "sl_pt", "sl_sh", "sl_sl", "sl_ss"}},
        {"PL",
         {"pl_ac", "pl_to", "pl_fa", "pl_ct", "pl_th", "pl_tx", "pl_td", "pl_ap", "pl_ta", "pl_ra",
          "pl_rd", "pl_ch", "pl_cd", "pl_cs", "pl_cr", "pl_ci", "pl_pl", "po_th", "po_td", "po_qr"}},
        {"NL",
         {"nl_ac", "nl_ap", "nl_th", "nl_te", "nl_rh", "nl_rd", "nl_pd", "nl_bu", "nl_ar", "nl_ih",
          "nl_ic", "nl_gd", "nl_gf", "nl_gt", "nl_vt", "nl_vd"}},
        {"SC",
         {"sc_sf", "sc_st", "sc_to", "sc_sd", "sc_rq", "sc_mc", "sc_xr", "sc_sp", "sc_dc", "sc_mh",
          "sc_mo", "sc_md", "sc_dd", "sc_df"}},
        {"HR",
         {"em_ed", "em_ec", "em_ea", "em_vh", "em_pc", "em_pp", "em_ph", "em_pe", "em_ps", "em_pa",
          "em_pt", "em_pr", "em_py"}},
        {"CLF",
         {"ac_ac", "ac_rm", "ac_rn", "ac_im", "ac_rs", "ac_to", "ac_bh", "ac_bt", "ac_rf", "ac_rx",
          "ac_dh", "ac_dt", "ac_dl", "ac_lf", "ac_lh", "ac_wp", "ac_em", "ac_es", "ac_ea", "ac_ex",
          "ac_dr", "ac_cd", "ac_rh", "ac_rd", "ac_au", "fm_vm", "fm_cv"}},
        {"GW", {"gw_pc", "gw_ev", "gw_dt", "gw_jh", "gw_jd", "gw_jc", "gw_rm", "gw_ws", "gw_we", "gw_mm"}},
        {"TF", {"tf_rh", "tf_rd", "tf_rx", "tf_py", "tf_ch", "tf_cd", "tf_vo"}},
    };
    // Static because the function returns a reference: a local vector would be gone before the
    // caller could read it.
    static const std::vector<std::string> none;
    // The std::less<> comparator lets find() take the string_view directly, without building a
    // std::string. The match is exact, so "sp" does not find "SP".
    auto it = groups.find(group);
    // Both branches are const vectors that live until the program ends, so this yields a reference
    // and copies nothing. "SYS" and an unknown code both give the empty list.
    return it == groups.end() ? none : it->second;
}

}  // namespace acc::data
