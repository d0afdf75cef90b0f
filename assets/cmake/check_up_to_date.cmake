# Runs assetgen into a fresh folder and compares its output, file by file,
# with the pictures committed in the source tree.
#   -DASSETGEN=<assetgen>  -DCOMMITTED=<assets folder>  -DFRESH=<scratch folder>

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${FRESH}")
file(MAKE_DIRECTORY "${FRESH}")
execute_process(COMMAND "${ASSETGEN}" "${FRESH}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "assetgen failed (${rc})")
endif()

file(GLOB_RECURSE generated LIST_DIRECTORIES false RELATIVE "${FRESH}" "${FRESH}/*")
list(SORT generated)
if(NOT generated)
  message(FATAL_ERROR "assetgen wrote nothing into ${FRESH}")
endif()

set(problems "")
foreach(name IN LISTS generated)
  if(NOT EXISTS "${COMMITTED}/${name}")
    list(APPEND problems "missing:  ${name}")
    continue()
  endif()
  file(SHA256 "${FRESH}/${name}" fresh_hash)
  file(SHA256 "${COMMITTED}/${name}" committed_hash)
  if(NOT fresh_hash STREQUAL committed_hash)
    list(APPEND problems "differs:  ${name}")
  endif()
endforeach()

# Pictures left behind by an older generator would still be shipped.
file(GLOB_RECURSE committed LIST_DIRECTORIES false RELATIVE "${COMMITTED}"
  "${COMMITTED}/*.png" "${COMMITTED}/*.ico" "${COMMITTED}/*.qrc")
foreach(name IN LISTS committed)
  if(NOT name IN_LIST generated)
    list(APPEND problems "stale:    ${name} (no longer generated)")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "Committed pictures are out of date:\n  ${report}\n"
    "Rebuild them with the 'regenerate-assets' target and commit the result.")
endif()
list(LENGTH generated count)
message(STATUS "All ${count} generated files match the committed ones.")
