# torquin_library(NAME DIRS dir... DEPS target... [SEPARATE_UNITS])
# Gathers the .cpp/.h files of the given folders (relative to the source root) into one static
# library. A folder holds one subsystem; adding a file to it needs no change here.
# With TORQUIN_UNITY_BUILD the library's units are compiled in batches of eight, which parses the
# Qt headers once per batch instead of once per unit: names in an unnamed namespace must then be
# unique within the library: a helper several units use lives in one header, a unit's own helper
# and design table carry a name of its own. SEPARATE_UNITS keeps a whole library out of the
# batches; SKIP_UNITY_BUILD_INCLUSION on a source keeps one unit out.
function(torquin_library name)
  cmake_parse_arguments(ARG "SEPARATE_UNITS" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(TORQUIN_UNITY_BUILD AND NOT ARG_SEPARATE_UNITS)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    # With Ninja, moc reruns only when a file it already knew changes, so a header added to
    # the folder later would never be moc'ed in an existing build. When the gathered files
    # change, the moc stamp is removed and moc runs again.
    set(inputs ${CMAKE_BINARY_DIR}/autogen-inputs/${name}.txt)
    set(old_listing "")
    if(EXISTS ${inputs})
      file(READ ${inputs} old_listing)
    endif()
    if(NOT old_listing STREQUAL "${sources}")
      file(WRITE ${inputs} "${sources}")
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# torquin_libraries_for(OUT KEY ROW...)
# What a program links, from a table of "key|libraries" rows: the first row whose key is KEY or
# a folder KEY lies in ("app/link" for "app/link/LinkUnits_test") wins; an empty key matches
# everything. The test and benchmark programs pick their libraries this way.
function(torquin_libraries_for out key)
  foreach(row IN LISTS ARGN)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 row_key)
    list(GET row 1 libs)
    if(row_key STREQUAL "" OR key STREQUAL row_key OR key MATCHES "^${row_key}/")
      separate_arguments(libs UNIX_COMMAND "${libs}")
      set(${out} ${libs} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# torquin_moc_only_if_needed(TARGET SOURCE...)
# Turns moc off for a program whose sources declare no Q_OBJECT or Q_GADGET: the moc step and the
# unit it generates would otherwise cost every test and benchmark program a few seconds for nothing.
function(torquin_moc_only_if_needed target)
  foreach(src IN LISTS ARGN)
    file(READ ${src} content)
    if(content MATCHES "Q_OBJECT|Q_GADGET")
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()
