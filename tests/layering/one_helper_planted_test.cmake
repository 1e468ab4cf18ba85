# Plants a second definition of a shared helper (a function and a lambda) in a small source
# tree beside the helper's own file, and checks that the one-helper check refuses them
# and lets calls pass:
#   cmake -DACC_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P one_helper_planted_test.cmake
set(root "${WORK_DIR}/one_helper_planted")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/src/platform/sys/value.cpp" "std::string text_of(const Value& v, NonText other) {\n")
file(WRITE "${root}/src/nominal/windows/planted_window.cpp"
     "Decimal planted::amount_of(const Value& v) {\n    return Decimal(0);\n}\n")
file(WRITE "${root}/src/assets/planted_lambda.cpp" "    auto text_of = [](const forms::TextBox& b) { return b.value(); };\n")
file(WRITE "${root}/src/nominal/planted_clean.cpp"
     "    return text_of(v);\n    if (x && text_of(v).empty()) f(a, text_of(v), amount_of(w));\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DACC_SOURCE_DIR=${root} -P "${ACC_SOURCE_DIR}/cmake/one_helper.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the one-helper check passed a tree with a second helper")
endif()
foreach(expected
    "src/nominal/windows/planted_window.cpp: a second amount_of"
    "src/assets/planted_lambda.cpp: a second text_of")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the one-helper check did not name \"${expected}\":\n${err}")
  endif()
endforeach()
foreach(clean "planted_clean" "platform/sys/value.cpp")
  string(FIND "${err}" "${clean}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the one-helper check refused ${clean}:\n${err}")
  endif()
endforeach()
message(STATUS "every planted second helper was refused")
