# Plants table aliases of another name (TH, th, a second table's name) beside aliases named
# after their table and a shared-fields alias, and checks that the layering check refuses
# exactly the planted ones:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P aliases_planted_test.cmake
set(root "${WORK_DIR}/aliases_planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/sales/planted_upper.cpp" "namespace TH = data::sl_th;\n")
file(WRITE "${root}/src/stock/planted_lower.h" "    namespace st = ::data::sc_st;  // the item\n")
file(WRITE "${root}/src/nominal/planted_other.cpp" "namespace nl_ac = data::nl_th;\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp"
     "namespace nl_th = data::nl_th;\nnamespace ledger_th = data::pl_th;\nnamespace fs = std::filesystem;\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/layering.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with planted table aliases")
endif()
foreach(expected
    "src/sales/planted_upper.cpp: namespace TH = data::sl_th"
    "src/stock/planted_lower.h: namespace st = ::data::sc_st"
    "src/nominal/planted_other.cpp: namespace nl_ac = data::nl_th")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
string(FIND "${err}" "planted_clean" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layering check refused an alias named after its table:\n${err}")
endif()
message(STATUS "every planted table alias was refused")
