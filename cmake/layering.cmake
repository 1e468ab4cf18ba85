# The wall around Qt as a build fact. Only the Qt front end (src/platform/qt), the program
# (app/) and their tests may include a Qt header or link a Qt library; everything else is
# headless and stays so.
#
# Included by the top-level CMakeLists: acc_check_qt_includes() and acc_check_qt_links()
# stop the configure step on a breach. Run as a script (the ctest `layering_test`) it
# checks the includes again, so a file added since the configure step is caught too:
#   cmake -DACC_SOURCE_DIR=<source folder> -P cmake/layering.cmake
#
# A target that may use Qt says so with the target property ACC_QT (ON); a test program
# that needs a Qt library links it explicitly and is marked the same way.

# Folders whose sources may include Qt headers.
set(ACC_QT_FOLDERS "src/platform/qt" "app" "tests/platform/qt" "tests/frontend")

# Appends to the list `out` each line of source `f` (under `root`) that matches `regex`,
# as "  <f>: <line>".
function(acc_lines_matching root f regex out)
  set(lines ${${out}})
  file(STRINGS "${root}/${f}" hits REGEX "${regex}")
  foreach(h IN LISTS hits)
    string(STRIP "${h}" h)
    list(APPEND lines "  ${f}: ${h}")
  endforeach()
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

# Fails with the list of sources outside the Qt folders that include a Qt header.
function(acc_check_qt_includes root)
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false
       "${root}/src/*.h" "${root}/src/*.hpp" "${root}/src/*.cpp"
       "${root}/app/*.h" "${root}/app/*.cpp"
       "${root}/tests/*.h" "${root}/tests/*.cpp"
       "${root}/bench/*.h" "${root}/bench/*.cpp")
  set(breaches "")
  foreach(f IN LISTS sources)
    set(allowed FALSE)
    foreach(folder IN LISTS ACC_QT_FOLDERS)
      string(FIND "${f}" "${folder}/" at)
      if(at EQUAL 0)
        set(allowed TRUE)
      endif()
    endforeach()
    if(allowed)
      continue()
    endif()
    acc_lines_matching("${root}" "${f}" "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]+|Qt[A-Za-z0-9_]*/[^>\"]+)[>\"]"
                       breaches)
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    list(JOIN ACC_QT_FOLDERS ", " folders)
    message(FATAL_ERROR "Qt headers included outside ${folders}:\n${text}")
  endif()
endfunction()

# The build targets of a folder and of the folders below it.
function(acc_build_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    acc_build_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The first Qt library (or target marked ACC_QT) that `target` links, directly or through
# the libraries it links, as "a -> b"; empty when there is none.
function(acc_qt_link_of target out)
  set(queue "${target}")
  set(seen "")
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET "${t}")
      continue()
    endif()
    list(APPEND seen "${t}")
    get_target_property(type "${t}" TYPE)
    set(links "")
    get_target_property(imported "${t}" IMPORTED)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct "${t}" LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface "${t}" INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(l MATCHES "^\\$<" OR l MATCHES "^::@")
        continue()
      endif()
      if(l MATCHES "^Qt[0-9]*::")
        set(${out} "${t} -> ${l}" PARENT_SCOPE)
        return()
      endif()
      if(TARGET "${l}")
        get_target_property(qt "${l}" ACC_QT)
        if(qt)
          set(${out} "${t} -> ${l}" PARENT_SCOPE)
          return()
        endif()
        list(APPEND queue "${l}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Fails when a target not marked ACC_QT links Qt, directly or through other libraries.
function(acc_check_qt_links dir)
  acc_build_targets("${dir}" targets)
  set(breaches "")
  foreach(t IN LISTS targets)
    get_target_property(type "${t}" TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(qt "${t}" ACC_QT)
    if(qt)
      continue()
    endif()
    acc_qt_link_of("${t}" link)
    if(link)
      list(APPEND breaches "  ${t}: ${link}")
    endif()
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "Targets not marked ACC_QT link Qt:\n${text}")
  endif()
endfunction()

cmake_policy(SET CMP0057 NEW)

# The second wall: a ledger is an engine (src/<ledger>/) and its windows
# (src/<ledger>/windows/). An engine source includes no window code: nothing of the window
# runtime (platform/forms/), the frame's windows (frame/window/), the visual class library
# (ui/) or any windows/ folder. An engine's internal headers are included only by the
# engine's own sources. Windows write no table themselves: every write is an engine call.
set(ACC_ENGINE_FOLDERS "src/nominal" "src/assets" "src/sales" "src/purchase" "src/stock" "src/office" "src/company")
set(ACC_ENGINE_FORBIDDEN_INCLUDES "platform/forms/" "frame/window/" "ui/")
set(ACC_ENGINE_INTERNAL_HEADERS "src/nominal/nl_internal.h" "src/nominal/nl_rows.h"
    "src/stock/sc_internal.h" "src/office/office_internal.h")
# A call that writes a table: a cursor's append, delete_record, recall, zap or pack, and
# its replace with the forms a cursor takes (a list of fields, a field named by text or
# by its constant, one or two arguments). A text's replace (std::string::replace takes
# three or more arguments) is not a table write.
set(ACC_TABLE_WRITE
    "[.>](append|delete_record|recall|zap|pack)\\(|[.>]replace\\([ \t]*([{\"]|[A-Za-z_][A-Za-z_0-9]*::|$)|[.>]replace\\([^,;]*(,[^,;]*)?\\)[ \t]*;")

# The engine folder a source belongs to ("" when none), and whether it is one of its windows.
function(acc_engine_of f out_engine out_window)
  set(${out_engine} "" PARENT_SCOPE)
  set(${out_window} FALSE PARENT_SCOPE)
  foreach(folder IN LISTS ACC_ENGINE_FOLDERS)
    string(FIND "${f}" "${folder}/" at)
    if(at EQUAL 0)
      set(${out_engine} "${folder}" PARENT_SCOPE)
      string(FIND "${f}" "${folder}/windows/" w)
      if(w EQUAL 0)
        set(${out_window} TRUE PARENT_SCOPE)
      endif()
    endif()
  endforeach()
endfunction()

# Fails with every breach of the second wall.
function(acc_check_engine_walls root)
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false
       "${root}/src/*.h" "${root}/src/*.cpp" "${root}/app/*.h" "${root}/app/*.cpp"
       "${root}/tests/*.h" "${root}/tests/*.cpp" "${root}/bench/*.h" "${root}/bench/*.cpp")
  set(breaches "")
  foreach(f IN LISTS sources)
    acc_engine_of("${f}" engine is_window)
    file(STRINGS "${root}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" inc "${line}")
      if(engine AND NOT is_window)
        foreach(bad IN LISTS ACC_ENGINE_FORBIDDEN_INCLUDES)
          string(FIND "${inc}" "${bad}" at)
          if(at EQUAL 0)
            list(APPEND breaches "  ${f}: includes ${inc} (window code in an engine)")
          endif()
        endforeach()
        if(inc MATCHES "(^|/)windows/")
          list(APPEND breaches "  ${f}: includes ${inc} (window code in an engine)")
        endif()
      endif()
      foreach(internal IN LISTS ACC_ENGINE_INTERNAL_HEADERS)
        if("src/${inc}" STREQUAL "${internal}")
          get_filename_component(owner "${internal}" DIRECTORY)
          get_filename_component(here "${f}" DIRECTORY)
          if(NOT here STREQUAL owner)
            list(APPEND breaches "  ${f}: includes ${inc} (internal to ${owner})")
          endif()
        endif()
      endforeach()
    endforeach()
    if(is_window)
      file(STRINGS "${root}/${f}" writes REGEX "${ACC_TABLE_WRITE}")
      foreach(w IN LISTS writes)
        string(STRIP "${w}" w)
        list(APPEND breaches "  ${f}: writes a table: ${w}")
      endforeach()
    endif()
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "Engine sources include window code, or windows write tables:\n${text}")
  endif()
endfunction()

# Index orders are taken by name (`data::nl_th::by_group`, declared beside the layouts in
# src/data): no source under src/ sets an order by a bare number.
function(acc_check_named_orders root)
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false "${root}/src/*.h" "${root}/src/*.cpp")
  set(breaches "")
  foreach(f IN LISTS sources)
    acc_lines_matching("${root}" "${f}" "set_order\\([ \t]*[0-9]" breaches)
  endforeach()
  if(breaches)
    list(JOIN breaches "\n" text)
    message(FATAL_ERROR "Index orders set by number instead of by name:\n${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT ACC_SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DACC_SOURCE_DIR=<source folder> -P layering.cmake")
  endif()
  acc_check_qt_includes("${ACC_SOURCE_DIR}")
  acc_check_engine_walls("${ACC_SOURCE_DIR}")
  acc_check_named_orders("${ACC_SOURCE_DIR}")
endif()
