# Plants one breach of each rule of the second wall in a small source tree, and an index
# order set by number in another, and checks that the layering check refuses them, naming
# each one:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P planted_test.cmake
set(root "${WORK_DIR}/planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/nominal/planted_engine.cpp" "#include \"platform/forms/control.h\"\n")
file(WRITE "${root}/src/nominal/planted_engine2.cpp" "#include \"nominal/windows/nl_windows.h\"\n")
file(WRITE "${root}/src/nominal/windows/planted_window.cpp" "void f(Cursor& th) { th.replace({}); }\n")
# Each form of a cursor's replace is a write; a text's replace is not.
file(WRITE "${root}/src/nominal/windows/planted_fields.cpp"
     "void f(Cursor& ac) {\n    ac.replace(\"ac_desc\", Value(d));\n}\n")
file(WRITE "${root}/src/nominal/windows/planted_field_constant.cpp"
     "void f(Cursor& ac) {\n    ac.replace(nl_ac::ac_desc, Value(f(a, b)));\n}\n")
file(WRITE "${root}/src/nominal/windows/planted_values.cpp" "void f(Cursor& ac) {\n    ac.replace(values);\n}\n")
file(WRITE "${root}/src/nominal/windows/planted_text.cpp"
     "void f(std::string& t) {\n    t.replace(at, 2, \"<br>\");\n    t.replace(t.find(x), x.size(), y);\n}\n")
# An internal header is its folder's own: another engine, a test or a benchmark that
# includes it is refused; the engine's sources and its windows may.
file(WRITE "${root}/src/assets/planted_internal.cpp" "#include \"nominal/internal/nl_internal.h\"\n")
file(WRITE "${root}/src/sales/planted_internal.cpp" "#include \"stock/internal/sc_internal.h\"\n")
file(WRITE "${root}/src/nominal_extra/planted_internal.cpp" "#include \"nominal/internal/nl_rows.h\"\n")
file(WRITE "${root}/tests/nominal/planted_internal_test.cpp" "#include \"nominal/internal/nl_rows.h\"\n")
file(WRITE "${root}/bench/planted_internal_bench.cpp" "#include \"sales/internal/sl_doc_post.h\"\n")
file(WRITE "${root}/src/nominal/reports/planted_own_internal.cpp" "#include \"nominal/internal/nl_rows.h\"\n")
file(WRITE "${root}/src/nominal/windows/planted_window_internal.cpp" "#include \"nominal/internal/nl_rows.h\"\n")
file(WRITE "${root}/src/company/windows/planted_window_internal.cpp"
     "#include \"company/internal/general_settings_store.h\"\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp" "#include \"nominal/nl_proc.h\"\n")
# The company folder and its sub-folders are an engine like a ledger's.
file(WRITE "${root}/src/company/planted_engine.cpp" "#include \"frame/window/window.h\"\n")
file(WRITE "${root}/src/company/users/planted_engine.cpp" "#include \"company/windows/users/user_accounts.h\"\n")
file(WRITE "${root}/src/company/windows/codes/planted_window.cpp" "void f(Cursor& cd) {\n    cd.append(values);\n}\n")
file(WRITE "${root}/src/company/windows/planted_clean.cpp" "#include \"company/codes/code_store.h\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/layering.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with planted breaches")
endif()
foreach(expected
    "src/nominal/planted_engine.cpp: includes platform/forms/control.h"
    "src/nominal/planted_engine2.cpp: includes nominal/windows/nl_windows.h"
    "src/nominal/windows/planted_window.cpp: writes a table"
    "src/nominal/windows/planted_fields.cpp: writes a table"
    "src/nominal/windows/planted_field_constant.cpp: writes a table"
    "src/nominal/windows/planted_values.cpp: writes a table"
    "src/assets/planted_internal.cpp: includes nominal/internal/nl_internal.h (internal to src/nominal)"
    "src/sales/planted_internal.cpp: includes stock/internal/sc_internal.h (internal to src/stock)"
    "src/nominal_extra/planted_internal.cpp: includes nominal/internal/nl_rows.h (internal to src/nominal)"
    "tests/nominal/planted_internal_test.cpp: includes nominal/internal/nl_rows.h (internal to src/nominal)"
    "bench/planted_internal_bench.cpp: includes sales/internal/sl_doc_post.h (internal to src/sales)"
    "src/company/planted_engine.cpp: includes frame/window/window.h"
    "src/company/users/planted_engine.cpp: includes company/windows/users/user_accounts.h"
    "src/company/windows/codes/planted_window.cpp: writes a table")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
foreach(clean "nominal/planted_clean" "company/windows/planted_clean" "planted_text" "planted_own_internal"
              "planted_window_internal")
  string(FIND "${err}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layering check refused a clean source (${clean}):\n${err}")
  endif()
endforeach()

# An order set by number, and one by name beside it that passes.
set(root "${WORK_DIR}/planted_orders")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/frame/planted_order.cpp" "void f(Cursor& c) {\n    c.set_order(2)\n    c.set_order(data::nl_th::by_group)\n}\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/layering.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed an order set by number")
endif()
string(FIND "${err}" "src/frame/planted_order.cpp: c.set_order(2)" at)
string(FIND "${err}" "by_group" named)
if(at EQUAL -1 OR NOT named EQUAL -1)
  message(FATAL_ERROR "the layering check did not name exactly the order set by number:\n${err}")
endif()
message(STATUS "every planted breach was refused")
