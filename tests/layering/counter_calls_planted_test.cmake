# Plants counter calls with a bare order (a number, an order's number, a table by text,
# over one line and over two) and a second counter helper in a small source tree, beside
# calls with named orders, and checks that the counter-call check refuses exactly the
# planted ones:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P counter_calls_planted_test.cmake
set(root "${WORK_DIR}/counter_calls_planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/sales/planted_number.cpp"
     "    acode = frame::get_new_code(c, frame::counter::sl_account, \"sl_ac\", 2, AC::ac_acode);\n")
file(WRITE "${root}/src/sales/planted_dot_number.cpp"
     "    w.tcode = frame::get_new_code(c, frame::counter::sl_transaction.number,\n"
     "                                  TH::by_code.number, TH::th_tcode);\n")
file(WRITE "${root}/tests/planted_literal.cpp"
     "    get_new_code(c, slot,\n                 {\"tf_cx\", 2, \"cx_code\"}, \"cx_code\");\n")
file(WRITE "${root}/bench/planted_take.cpp" "    ref = take_number(st, row->counter);\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp"
     "    code = frame::get_new_code(c, frame::counter::nl_account, data::nl_ac::by_code,\n"
     "                               nl_ac::ac_ncode);\n"
     "    ref = frame::get_new_code(c, row->counter, db::record_order);\n"
     "    std::string take_numbers_of(int);\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/counter_calls.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the counter-call check passed a tree with planted counter calls")
endif()
foreach(expected
    "src/sales/planted_number.cpp: a counter call without a named order"
    "src/sales/planted_dot_number.cpp: a counter call without a named order"
    "tests/planted_literal.cpp: a counter call without a named order"
    "bench/planted_take.cpp: a second counter call: take_number")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the counter-call check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
string(FIND "${err}" "planted_clean" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the counter-call check refused a call with a named order:\n${err}")
endif()
message(STATUS "every planted counter call was refused")
