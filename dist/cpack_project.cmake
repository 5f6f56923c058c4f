# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE). The package's
# times are the date of the changelog's latest entry, so that building the
# same sources again, later or elsewhere, makes the same file; a builder that
# sets SOURCE_DATE_EPOCH itself (a distribution's) keeps its own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND dpkg-parsechangelog -l "${CPACK_GRIMVEIL_CHANGELOG}" -S Timestamp
    RESULT_VARIABLE status
    OUTPUT_VARIABLE epoch
    ERROR_VARIABLE error
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date in ${CPACK_GRIMVEIL_CHANGELOG}'s latest entry (dpkg-parsechangelog: ${status}: ${error})")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
