# Precompiled Qt headers, off by default: with GCC and debug information each target's
# precompiled set is over 200 MB, and loading it costs more than it saves. A cold build of the grid
# and Ui families with their tests took 170 s with them against 107 s without (a test's unit
# 8.4 s against 6.2 s, a library unit the same, a moc unit 1.4 s against 0.2 s). Switch them on
# (-DTORQUIN_PCH=ON) to measure again when the units grow: each target then compiles the headers
# below once, and the test programs share one set with GoogleTest, built by torquin_test_pch.
option(TORQUIN_PCH "Precompile the common Qt headers of each target" OFF)
set(TORQUIN_PCH_CORE <QtGlobal> <QByteArray> <QString> <QStringList> <QList> <QObject> <QTimer>
                     <QFile> <QFileInfo> <QDir>)
set(TORQUIN_PCH_WIDGETS ${TORQUIN_PCH_CORE} <QWidget> <QDialog> <QLabel> <QPainter> <QImage>
                        <QComboBox> <QLineEdit> <QPushButton> <QApplication> <QMouseEvent>
                        <QKeyEvent>)
# ccache caches a compile that uses a precompiled header only with this sloppiness; it is set
# for this build alone rather than in anyone's ccache configuration.
if(TORQUIN_PCH AND CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
endif()

# torquin_library(NAME DIRS dir... DEPS target...)
# Gathers the .cpp/.h files of the given folders (relative to the source root) into one static
# library. A folder holds one subsystem; adding a file to it needs no change here.
function(torquin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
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
    if(TORQUIN_PCH)
      # A target that does not use the widgets (the link, the simulated drive) gets only the
      # Core headers: its Qt dependencies would not provide the others.
      if("Qt6::Widgets" IN_LIST ARG_DEPS)
        target_precompile_headers(${name} PRIVATE ${TORQUIN_PCH_WIDGETS})
      else()
        target_precompile_headers(${name} PRIVATE ${TORQUIN_PCH_CORE})
      endif()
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

# torquin_test_precompiled_headers(TARGET)
# Lets a test program reuse the one precompiled set of the test programs. GCC takes a
# precompiled header only under the same compile options, so the set is built by a small target
# that sees what every test sees (the test support library); the libraries a test adds on top
# only add include folders and Qt's *_LIB macros, which the headers do not read.
function(torquin_test_precompiled_headers target)
  if(NOT TORQUIN_PCH)
    return()
  endif()
  if(NOT TARGET torquin_test_pch)
    add_library(torquin_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestPch.cpp)
    target_link_libraries(torquin_test_pch PRIVATE torquin_testsupport)
    target_precompile_headers(torquin_test_pch PRIVATE ${TORQUIN_PCH_WIDGETS} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM torquin_test_pch)
endfunction()
