# Who writes which table: each table family (a prefix and "*") or table (by name) with
# the areas whose sources alone may write it. An area is a folder (every source below it)
# or one source file. A name listed on its own wins over its family. The configure step
# (acc_check_table_owners in cmake/layering.cmake) refuses a source under src/ that writes
# a table outside its owners, or a table listed nowhere.
#
# Every table has exactly one owner. The ledgers' own families each have theirs, and the
# engines call the owners below them for the rest (ACC_ENGINE_ORDER). The company's
# shared tables (ac_*) and the system folder's (sys_*, log_*) are listed by name, each
# with its one owner, whose calls the other areas use (src/frame/procs: the code table's
# add_code, set_code_fields, put_code, delete_code and recode, the diary's add_diary_row,
# set_diary_row and delete_diary_row, the attachments' docs_recode and images_refile,
# the dispute links, the settings store and write_setting, the counters' set_next_code
# and give_back_code; src/frame/company: the company list's add_company_row,
# set_company_row and delete_company_row; src/frame/startup: remove_user_record).
set(ACC_TABLE_OWNERS
    # The ledgers' families.
    "nl_*    src/nominal"
    "sc_*    src/stock"
    "sl_*    src/sales"
    "so_*    src/sales"                  # the sales orders' figures and cost lines
    "pl_*    src/purchase"
    "po_*    src/purchase"               # purchase orders live beside the purchase ledger
    # Named apart from their family.
    "nl_ar   src/assets"                 # the fixed asset register
    "gw_pc   src/counter"                # the counter log: parts looked at, lost sales
    "gw_jh   src/sales/sl_post.cpp"      # a workshop job marked invoiced (its module is not built)
    "gw_jc   src/sales/sl_item_repoint.cpp src/purchase/po_job_lines.cpp"  # a merged item's rows; a job's ordered parts
    "sp_td   src/sales/sl_item_repoint.cpp"
    "sp_tc   src/sales/sl_item_repoint.cpp"
    "sp_hc   src/sales/sl_item_repoint.cpp"
    "tf_rd   src/sales/sl_item_repoint.cpp"
    "tf_cd   src/sales/sl_item_repoint.cpp"
    # The company's shared tables.
    "ac_ac   src/sales"                  # contacts' further channels
    "ac_cd   src/frame"                  # code tables: frame/procs/code_table.h
    "ac_dh   src/office"
    "ac_dl   src/company"
    "ac_dr   src/frame"                  # frame/procs/diary.h
    "ac_dt   src/frame"
    "ac_ex   src/sales"
    "ac_bh   src/sales"                  # batches of both ledgers: sales/sl_batch.h
    "ac_bt   src/sales"
    "ac_im   src/frame"
    "ac_lf   src/frame"
    "ac_rd   src/frame"
    "ac_rh   src/frame"
    "ac_rf   src/tax"                    # closed tax periods, written by the tax period end
    "ac_rx   src/tax"
    "ac_rm   src/frame"
    "ac_st   src/frame"                  # settings slots and counters
    "fm_vm   src/office"
    "ac_au   src/frame"                  # remembered entries: frame/procs/remembered.h
    # The system folder's tables.
    "sys_ca  src/company"
    "sys_co  src/frame"                  # frame/company/company_rows.h
    "sys_dl  src/company"
    "sys_hp  src/frame"
    "sys_st  src/frame"
    "sys_uf  src/frame"
    "sys_up  src/company"
    "sys_ur  src/company"
    "sys_us  src/frame"
    "log_er  src/frame"
    "log_ud  src/frame"
    "log_uf  src/frame"
    "log_ul  src/frame")

# The engines in their one order: each calls only the engines before it (its windows may
# call any engine).
set(ACC_ENGINE_ORDER "src/nominal" "src/stock" "src/sales" "src/purchase" "src/counter" "src/tax" "src/maintenance")
# Report libraries that own no table and read every ledger through its owner's calls: they
# sit above every engine (no engine links them), so the engine order does not bind them.
set(ACC_ABOVE_ENGINES "src/stock/reports")
