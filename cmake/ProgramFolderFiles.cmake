# Places the shipped files into the program folder (cmake -DSOURCE=<resources> -DDEST=<bin> -P).
# A file the program writes itself in its folder (the settings it saves at every exit) is placed
# only where none is there: a build never undoes what the last run saved. A file the program
# only reads (the language files) is copied whenever it differs, so an edit to it reaches the
# program folder at the next build.
cmake_minimum_required(VERSION 3.25)

# Names, relative to the program folder, of the shipped files the program rewrites.
set(program_written_files
  "default.prj")

if(NOT SOURCE OR NOT DEST)
  message(FATAL_ERROR "usage: cmake -DSOURCE=<resources folder> -DDEST=<program folder> -P ProgramFolderFiles.cmake")
endif()

file(GLOB_RECURSE shipped RELATIVE "${SOURCE}" LIST_DIRECTORIES false "${SOURCE}/*")
foreach(name IN LISTS shipped)
  get_filename_component(folder "${DEST}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  if(name IN_LIST program_written_files)
    if(NOT EXISTS "${DEST}/${name}" AND NOT IS_SYMLINK "${DEST}/${name}")
      file(COPY_FILE "${SOURCE}/${name}" "${DEST}/${name}")
    endif()
  else()
    file(COPY_FILE "${SOURCE}/${name}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
