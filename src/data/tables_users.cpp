// Layouts of the users' tables of the system folder: the user records `sys_us`, the
// barred sign-in dates `sys_ur`, the users' company rights `sys_up` and the session
// log `log_ul`; and, unless their owners declared them first, the system tables the
// sign-in reads (`sys_st` settings, `sys_co` companies, `sys_cd` system codes).
//
// Stored forms of the users' secrets (see frame/startup/login.h):
// - `us_pass` and `us_sec_a1`: salted slow hashes (sys::hash_password) of the trimmed
//   password or answer; `us_sec_a1` is empty for a user without a recovery answer;
// - `us_super`: the supervisor marker, a random part and an HMAC of it and the user ID
//   under the installation key; empty for a user who is not a supervisor;
// - `us_sec_q1`, `us_smtphst`, `us_smtpnme`, `us_smtppwd`: sealed under the
//   installation key (sys::seal_secret), empty when there is nothing to keep.
#include "data/tables.h"

#include "platform/db/layout.h"

namespace acc::data {

namespace {
void declare_unless_known(db::Layouts& L, db::TableDef def) {
    if (!L.find(def.code)) L.declare(std::move(def));
}
}  // namespace

void declare_user_tables() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& L = db::Layouts::instance();
    L.declare(db::TableDef{
        .code = "sys_us",
        .description = "Users",
        .field_notation =
            "us_who C(6); us_cdate D; us_basic C(1); us_formsiz N(1); us_prefs C(100); us_super C(80);"
            " us_name C(30); us_pass C(120); us_archive C(1); us_sec_q1 C(80); us_sec_a1 C(120);"
            " us_allow C(1); us_aback C(1); us_window N(2); us_formdat C(1); us_fwidth N(5); us_tooluse C(1);"
            " us_toolbar C(30); us_bkgrnd N(1); us_bkimg C(254); us_bkurl C(254); us_theme C(1);"
            " us_email C(60); us_esys N(1); us_smtp N(1); us_smtphst C(208); us_smtpnme C(124);"
            " us_smtppwd C(124); us_smtpamd N(1); us_smtpprt N(5); us_smtpssl N(1); us_smtptls N(1);"
            " us_company C(8); us_ed_ref C(8); us_pdf_sys N(1); us_trace C(1); us_notes M; us_logrest C(1);"
            " us_autocom C(30); us_logtime C(210); us_output M; us_hlp_sys N(1); us_formwin N(2);"
            " us_formmnu N(2); us_formbck N(2); us_sightml M; us_msgnext C(20)",
        .index_keys = {"us_who"},
    });
    L.declare(db::TableDef{
        .code = "sys_ur",
        .description = "Barred sign-in dates",
        .field_notation = "ur_who C(6); ur_date D; ur_reason C(25)",
        .index_keys = {"ur_who+DTOS(ur_date)"},
    });
    L.declare(db::TableDef{
        .code = "sys_up",
        .description = "Users' company rights",
        .field_notation = "up_who C(6); up_company C(8); up_profile C(100); up_notes M; up_cdate D",
        .index_keys = {"up_who+up_company"},
    });
    L.declare(db::TableDef{
        .code = "log_ul",
        .description = "Session log",
        .field_notation = "ul_who C(6); ul_netname C(100); ul_idate D; ul_itime C(8); ul_odate D; ul_otime C(8);"
                          " ul_company C(8)",
        .index_keys = {"ul_who+DTOS(ul_idate)+ul_itime", "DTOS(ul_odate)"},
    });
    // sys_st and sys_co are declared with the company tables (tables_company.cpp).
    declare_unless_known(L, db::TableDef{
        .code = "sys_cd",
        .description = "System codes",
        .field_notation = "cd_type C(1); cd_code C(20); cd_str1 C(40); cd_str2 C(100)",
        .index_keys = {"cd_type+cd_code"},
    });
}

}  // namespace acc::data
