# Writes OUTPUT, a JavaScript library holding the Allegro constants that the
# platform's JavaScript (READER_DIR/library_*.js) reads as allegro.NAME, or by
# a name it makes as allegro['PREFIX' + ...] (every constant of that prefix),
# with their values from the headers in HEADER_DIR, so the page's JavaScript
# takes key codes, event types and the like from the headers instead of
# writing the numbers again. Every enumerator form the headers use counts: one
# or several to a line, with or without a trailing comma, a number or a
# shifted one ("1 << 4").
# A name or a prefix the reader reads that the headers do not define stops the
# build, rather than reaching the page as undefined.
# Run as: cmake -DHEADER_DIR=... -DREADER_DIR=... -DOUTPUT=... -P allegro_constants.cmake
cmake_minimum_required(VERSION 3.25)
set(names "")
set(ENUMERATOR "ALLEGRO_([A-Z0-9_]+) = ([0-9]+)( << ([0-9]+))?")
file(GLOB HEADERS ${HEADER_DIR}/*.h)
foreach(header IN LISTS HEADERS)
  file(READ ${header} text)
  string(REGEX MATCHALL "${ENUMERATOR}" enumerators "${text}")
  foreach(enumerator IN LISTS enumerators)
    string(REGEX MATCH "${ENUMERATOR}" unused "${enumerator}")
    set(value ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_4)
      math(EXPR value "${CMAKE_MATCH_2} << ${CMAKE_MATCH_4}")
    endif()
    set(value_of_${CMAKE_MATCH_1} ${value})
    list(APPEND names ${CMAKE_MATCH_1})
  endforeach()
endforeach()

file(GLOB READERS ${READER_DIR}/library_*.js)
set(reader_text "")
foreach(reader IN LISTS READERS)
  file(READ ${reader} text)
  string(APPEND reader_text "${text}")
endforeach()
string(REGEX MATCHALL "allegro\\.[A-Z0-9_]+" uses "${reader_text}")
list(TRANSFORM uses REPLACE "allegro\\." "")
foreach(use IN LISTS uses)
  if(NOT DEFINED value_of_${use})
    message(FATAL_ERROR "${READER_DIR}/library_*.js read allegro.${use}, which no header in ${HEADER_DIR} defines")
  endif()
endforeach()
string(REGEX MATCHALL "allegro\\['[A-Z0-9_]+'" prefixes "${reader_text}")
list(TRANSFORM prefixes REPLACE "allegro\\['([A-Z0-9_]+)'" "\\1")
foreach(prefix IN LISTS prefixes)
  set(found ${names})
  list(FILTER found INCLUDE REGEX "^${prefix}")
  if(NOT found)
    message(FATAL_ERROR "${READER_DIR}/library_*.js read allegro['${prefix}' + ...], and no header in ${HEADER_DIR} defines such a name")
  endif()
  list(APPEND uses ${found})
endforeach()
list(REMOVE_DUPLICATES uses)
list(SORT uses)
set(entries "")
foreach(name IN LISTS uses)
  string(APPEND entries "    ${name}: ${value_of_${name}},\n")
endforeach()
file(WRITE ${OUTPUT}
     "// Made at build time from platform/web/include/allegro5/*.h; edit those.\n"
     "mergeInto(LibraryManager.library, {\n  $allegro: {\n${entries}  },\n});\n")
