# One definition of each shared reading and formatting helper. A file that defines (or
# declares) a function or lambda of one of these names beside the helper's own files is
# refused, so a second, slightly different helper cannot creep back in:
#   cmake -DACC_SOURCE_DIR=<source folder> -P cmake/one_helper.cmake
#
# Each entry: the name, then the files (under src/) where it is defined (none: nowhere).
cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
set(ACC_ONE_HELPERS
  "text_of=platform/sys/value.h,platform/sys/value.cpp"
  "amount_of=platform/sys/value.h,platform/sys/value.cpp"
  "money_of=platform/sys/value.h,platform/sys/value.cpp"
  "list_amount=frame/report/report_format.h,frame/report/report_format.cpp"
  "money_text=frame/report/report_format.h,frame/report/report_format.cpp"
  "read_setting=frame/procs/settings.h,frame/procs/settings.cpp"
  # Names of the settings readers read_setting replaced: none may come back.
  "slot_text="
  # Names of the money formatters list_amount replaced: none may come back.
  "money="
  "amount_text="
  # The engines' own settings number reader, replaced by read_setting.
  "slot_number="
  )

# Words that stand before a call but do not declare anything.
set(ACC_NOT_A_TYPE return else case throw co_return co_yield not and or new delete)

function(acc_check_one_helper root)
  file(GLOB_RECURSE sources RELATIVE "${root}/src" LIST_DIRECTORIES false
       "${root}/src/*.h" "${root}/src/*.hpp" "${root}/src/*.cpp")
  set(breaches "")
  foreach(entry IN LISTS ACC_ONE_HELPERS)
    string(REGEX REPLACE "=.*" "" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" homes "${entry}")
    string(REPLACE "," ";" homes "${homes}")
    foreach(f IN LISTS sources)
      if(f IN_LIST homes)
        continue()
      endif()
      file(STRINGS "${root}/src/${f}" lines REGEX "${name}")
      foreach(line IN LISTS lines)
        # A type (or `auto`) and then the name, with a parameter list or a lambda after it:
        # "std::string text_of(", "Decimal Window::amount_of(", "auto text_of = [".
        string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_:<>]*)[&*]?[ \t]+[&*]?([A-Za-z0-9_]+::)*${name}[ \t]*(\\(|=[ \t]*\\[)"
               hit "${line}")
        if(NOT hit)
          continue()
        endif()
        string(REGEX REPLACE "^([A-Za-z_][A-Za-z0-9_:<>]*).*" "\\1" word "${hit}")
        if(word IN_LIST ACC_NOT_A_TYPE)
          continue()
        endif()
        string(STRIP "${line}" line)
        string(REPLACE ";" "," line "${line}")
        list(APPEND breaches "  src/${f}: a second ${name}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "Helpers defined twice (use the one in its own file):\n${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND ACC_SOURCE_DIR)
  acc_check_one_helper("${ACC_SOURCE_DIR}")
  message(STATUS "one definition of each helper")
endif()
