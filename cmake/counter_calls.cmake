# One counter call: every code or number of a company counter comes from
# frame::get_new_code, given the named order of the table it numbers
# (`data::sl_ac::by_code`, or `db::record_order` for document numbers). A call that names
# its table by text or its order by number (or by an order's `.number`), and a second
# counter helper (`take_number`), are refused:
#   cmake -DACC_SOURCE_DIR=<source folder> -P cmake/counter_calls.cmake
cmake_policy(SET CMP0007 NEW)

# Names of counter helpers that get_new_code replaced: none may come back.
set(ACC_RETIRED_COUNTER_CALLS take_number)

function(acc_check_counter_calls root)
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false
       "${root}/src/*.h" "${root}/src/*.cpp" "${root}/app/*.h" "${root}/app/*.cpp"
       "${root}/tests/*.h" "${root}/tests/*.cpp" "${root}/bench/*.h" "${root}/bench/*.cpp")
  set(breaches "")
  foreach(f IN LISTS sources)
    file(READ "${root}/${f}" text)
    foreach(name IN LISTS ACC_RETIRED_COUNTER_CALLS)
      if(text MATCHES "[^A-Za-z0-9_]${name}[ \t]*\\(")
        list(APPEND breaches "  ${f}: a second counter call: ${name}")
      endif()
    endforeach()
    # Each call up to the end of its statement, over as many lines as it takes.
    string(REGEX MATCHALL "get_new_code[ \t]*\\([^;]*" calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "[ \t\r\n]+" " " call "${call}")
      # The third argument (the order) is a number, a text (a table by name) or a
      # brace list, or any argument is an order's or a slot's number.
      if(call MATCHES "^get_new_code ?\\([^,]*,[^,]*, ?([\"0-9{]|[A-Za-z_:]+\\.number)"
         OR call MATCHES "\\.number[^A-Za-z0-9_]")
        string(STRIP "${call}" call)
        list(APPEND breaches "  ${f}: a counter call without a named order: ${call}")
      endif()
    endforeach()
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "Counter calls not through get_new_code with a named order:\n${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT ACC_SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DACC_SOURCE_DIR=<source folder> -P counter_calls.cmake")
  endif()
  acc_check_counter_calls("${ACC_SOURCE_DIR}")
  message(STATUS "every counter call takes a named order")
endif()
