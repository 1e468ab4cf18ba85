# Plants a table written outside its owners in each form a cursor is opened (assigned, a
# member, a table visit), a write of many records by number, a shared company table written
# beside its one owner, a table listed nowhere, the code table, the diary and the company
# list written outside their one owner, and an engine or a window including a ledger after it, beside
# clean sources, and checks that the owner check refuses exactly the breaches:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P owners_planted_test.cmake
set(root "${WORK_DIR}/owners_planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/sales/planted_assigned.cpp"
     "void f(Borrowed& tables) {\n    db::Cursor& st = tables.open(\"sc_st\");\n    st.replace({{\"st_qty_stk\", Value(1)}});\n}\n")
file(WRITE "${root}/src/stock/planted_member.cpp"
     "Tables::Tables(const Book& c)\n    : t(c),\n      td(t.open(\"sl_td\")) {}\nvoid g(Tables& t) {\n    t.td.append({});\n}\n")
file(WRITE "${root}/src/nominal/planted_visit.cpp"
     "void h(const Book& c) {\n    frame::TableVisit ac(c, \"sl_ac\");\n    ac->delete_record();\n}\n")
file(WRITE "${root}/src/sales/planted_file_owner.cpp"
     "void j(Borrowed& tables) {\n    db::Cursor& jh = tables.open(\"gw_jh\");\n    jh.replace(JH::jh_status, Value(1));\n}\n")
file(WRITE "${root}/src/purchase/planted_each_at.cpp"
     "void w(Borrowed& t, const std::vector<int64_t>& recnos) {\n    db::Cursor& ti = t.open(\"sl_ti\");\n    ti.replace_each_at(recnos, values);\n}\n")
file(WRITE "${root}/src/stock/planted_shared.cpp"
     "void p(Borrowed& t) {\n    db::Cursor& st = t.open(\"ac_st\");\n    st.replace(\"st_num\", Value(2));\n}\n")
# The code table, the diary and the company list, each written beside its one owner by an
# area that wrote it once.
file(WRITE "${root}/src/sales/planted_codes.cpp"
     "void q(Borrowed& t) {\n    db::Cursor& cd = t.open(\"ac_cd\");\n    cd.delete_record();\n}\n")
file(WRITE "${root}/src/office/planted_diary.cpp"
     "void r(Borrowed& t) {\n    db::Cursor& dr = t.open(\"ac_dr\");\n    dr.append(values);\n}\n")
file(WRITE "${root}/src/company/planted_company.cpp"
     "void u(db::DataSession& ds) {\n    db::Cursor& co = ds.open(\"sys_co\");\n    co.replace({{\"co_allow\", Value(\"N\")}});\n}\n")
file(WRITE "${root}/src/frame/planted_unlisted.cpp" "void k(DataSession& ds) {\n    db::Cursor& x = ds.open(\"zz_qq\");\n    x.zap();\n}\n")
file(WRITE "${root}/src/stock/planted_order.cpp" "#include \"sales/sl_proc.h\"\n")
file(WRITE "${root}/src/nominal/planted_order.cpp" "#include \"stock/sc_proc.h\"\n")
# Clean: the owner's own writes, the nearest opening naming the table, a text's replace,
# a cursor handed in, an engine calling one below it, and a window calling its own ledger and
# one below it.
file(WRITE "${root}/src/stock/planted_clean.cpp"
     "#include \"nominal/nl_proc.h\"\nvoid m(Borrowed& t, db::Cursor& given, std::string& s) {\n    db::Cursor& st = t.open(\"sc_st\");\n    st.replace(values);\n    s.replace(a, 2, \"x\");\n    given.append({});\n}\n")
file(WRITE "${root}/src/sales/planted_nearest.cpp"
     "void n(Borrowed& t) {\n    db::Cursor& st = t.open(\"sc_st\");\n    (void)st;\n}\nvoid o(Borrowed& t) {\n    db::Cursor& st = t.open(\"sl_ac\");\n    st.replace(\"ac_balance\", Value(2));\n}\n")
file(WRITE "${root}/src/stock/windows/planted_window_call.cpp" "#include \"stock/sc_proc.h\"\n#include \"nominal/nl_proc.h\"\n")
file(WRITE "${root}/src/stock/windows/planted_window_up.cpp" "#include \"purchase/po_records.h\"\n")
file(WRITE "${root}/src/sales/windows/planted_window_up.h" "#include \"purchase/pl_contra.h\"\n")
file(WRITE "${root}/src/sales/planted_down.cpp" "#include \"stock/sc_proc.h\"\n#include \"nominal/nl_proc.h\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/layering.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the owner check passed a tree with planted breaches")
endif()
foreach(expected
    "src/sales/planted_assigned.cpp: writes sc_st, owned by src/stock"
    "src/stock/planted_member.cpp: writes sl_td, owned by src/sales"
    "src/nominal/planted_visit.cpp: writes sl_ac, owned by src/sales"
    "src/sales/planted_file_owner.cpp: writes gw_jh, owned by src/sales/sl_post.cpp"
    "src/purchase/planted_each_at.cpp: writes sl_ti, owned by src/sales"
    "src/stock/planted_shared.cpp: writes ac_st, owned by src/frame"
    "src/sales/planted_codes.cpp: writes ac_cd, owned by src/frame:"
    "src/office/planted_diary.cpp: writes ac_dr, owned by src/frame:"
    "src/company/planted_company.cpp: writes sys_co, owned by src/frame:"
    "src/frame/planted_unlisted.cpp: writes zz_qq, which has no owner"
    "src/stock/planted_order.cpp: includes sales/sl_proc.h (a ledger, engine or windows, calls only the engines before it"
    "src/nominal/planted_order.cpp: includes stock/sc_proc.h (a ledger, engine or windows, calls only the engines before it"
    "src/stock/windows/planted_window_up.cpp: includes purchase/po_records.h (a ledger, engine or windows, calls only"
    "src/sales/windows/planted_window_up.h: includes purchase/pl_contra.h (a ledger, engine or windows, calls only")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the owner check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
foreach(clean "planted_clean" "planted_nearest" "planted_window_call" "planted_down")
  string(FIND "${err}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the owner check refused a clean source (${clean}):\n${err}")
  endif()
endforeach()
message(STATUS "every planted breach of an owner was refused")
