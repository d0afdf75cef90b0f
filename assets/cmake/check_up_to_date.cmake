# Runs assetgen into a fresh folder and compares its output, file by file
# and image by image, with the pictures committed in the source tree (see
# assetgen --compare for what counts as the same picture).
#   -DASSETGEN=<assetgen>  -DCOMMITTED=<assets folder>  -DFRESH=<scratch folder>

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${FRESH}")
file(MAKE_DIRECTORY "${FRESH}")
execute_process(COMMAND "${ASSETGEN}" "${FRESH}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "assetgen failed (${rc})")
endif()

execute_process(COMMAND "${ASSETGEN}" --compare "${COMMITTED}" "${FRESH}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The committed pictures are not what assetgen draws (${rc})")
endif()
