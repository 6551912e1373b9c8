# Writes OUTPUT, a JavaScript library holding the numbered constants of the
# headers in HEADER_DIR: each "ALLEGRO_NAME = NUMBER," enumerator
# becomes allegro.NAME, so the page's JavaScript takes key codes, event types
# and the like from the headers instead of writing the numbers again.
# Run as: cmake -DHEADER_DIR=... -DOUTPUT=... -P allegro_constants.cmake
file(GLOB HEADERS ${HEADER_DIR}/*.h)
set(entries "")
foreach(header IN LISTS HEADERS)
  file(STRINGS ${header} lines REGEX "^[ \t]*ALLEGRO_[A-Z0-9_]+ = [0-9]+,")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*ALLEGRO_([A-Z0-9_]+) = ([0-9]+),.*" "    \\1: \\2,\n" entry "${line}")
    string(APPEND entries "${entry}")
  endforeach()
endforeach()
if(entries STREQUAL "")
  message(FATAL_ERROR "no constants found in ${HEADER_DIR}")
endif()
file(WRITE ${OUTPUT}.new
     "// Made at build time from platform/web/include/allegro5/*.h; edit those.\n"
     "mergeInto(LibraryManager.library, {\n  $allegro: {\n${entries}  },\n});\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
