# Plants one breach of each rule of the second wall in a small source tree and checks
# that the layering check refuses it, naming each one:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P planted_test.cmake
set(root "${WORK_DIR}/planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/nominal/planted_engine.cpp" "#include \"platform/forms/control.h\"\n")
file(WRITE "${root}/src/nominal/planted_engine2.cpp" "#include \"nominal/windows/nl_windows.h\"\n")
file(WRITE "${root}/src/nominal/windows/planted_window.cpp" "void f(Cursor& th) { th.replace({}); }\n")
file(WRITE "${root}/src/assets/planted_internal.cpp" "#include \"nominal/nl_internal.h\"\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp" "#include \"nominal/nl_proc.h\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/layering.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with planted breaches")
endif()
foreach(expected
    "src/nominal/planted_engine.cpp: includes platform/forms/control.h"
    "src/nominal/planted_engine2.cpp: includes nominal/windows/nl_windows.h"
    "src/nominal/windows/planted_window.cpp: writes a table"
    "src/assets/planted_internal.cpp: includes nominal/nl_internal.h (internal to src/nominal)")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
string(FIND "${err}" "planted_clean" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layering check refused a clean engine source:\n${err}")
endif()
message(STATUS "every planted breach was refused")
