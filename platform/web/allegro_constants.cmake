# Writes OUTPUT, a JavaScript library holding the numbered constants of the
# headers in HEADER_DIR: each "ALLEGRO_NAME = NUMBER," enumerator
# becomes allegro.NAME, so the page's JavaScript takes key codes, event types
# and the like from the headers instead of writing the numbers again.
# A name READER (a JavaScript file) reads as allegro.NAME that the headers do
# not define stops the build, rather than reaching the page as undefined.
# Run as: cmake -DHEADER_DIR=... -DREADER=... -DOUTPUT=... -P allegro_constants.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB HEADERS ${HEADER_DIR}/*.h)
set(entries "")
set(names "")
foreach(header IN LISTS HEADERS)
  file(STRINGS ${header} lines REGEX "^[ \t]*ALLEGRO_[A-Z0-9_]+ = [0-9]+,")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*ALLEGRO_([A-Z0-9_]+) = ([0-9]+),.*" "    \\1: \\2,\n" entry "${line}")
    string(APPEND entries "${entry}")
    string(REGEX REPLACE "^[ \t]*ALLEGRO_([A-Z0-9_]+) = .*" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
endforeach()
file(READ ${READER} reader_text)
string(REGEX MATCHALL "allegro\\.[A-Z0-9_]+" uses "${reader_text}")
foreach(use IN LISTS uses)
  string(REPLACE "allegro." "" name ${use})
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "${READER} reads ${use}, which no header in ${HEADER_DIR} defines")
  endif()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "no constants found in ${HEADER_DIR}")
endif()
file(WRITE ${OUTPUT}
     "// Made at build time from platform/web/include/allegro5/*.h; edit those.\n"
     "mergeInto(LibraryManager.library, {\n  $allegro: {\n${entries}  },\n});\n")
