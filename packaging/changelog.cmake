# Writes the package's changelog, in the format Debian reads, from NEWS.
#   cmake -DNEWS=<NEWS> -DOUTPUT=<changelog> -DPACKAGE=<name> -DVERSION=<version>
#         -DMAINTAINER="<name <address>>" -P changelog.cmake
#
# NEWS is a title line, then sections newest first, each a heading at the
# start of a line ("1.0.0 (2026-12-13)", or "Unreleased" above the newest
# release) and its items ("  * ...", continued with four spaces), which are
# already laid out as a Debian changelog's. Each release becomes an entry of
# its version and date. The unreleased section becomes an entry for the
# UNRELEASED distribution: of this build's version if no release has it yet,
# else of that version with "+unreleased"; it carries the newest release's
# date, so that the same source always writes the same file.

cmake_minimum_required(VERSION 3.25)

foreach(required NEWS OUTPUT PACKAGE VERSION MAINTAINER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "changelog.cmake needs -D${required}=...")
  endif()
endforeach()

# "2026-12-13" -> "Sun, 13 Dec 2026 00:00:00 +0000"
function(rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso}")
  if(NOT matched)
    message(FATAL_ERROR "NEWS: '${iso}' is not a date as 2026-12-13")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  # Zeller's congruence, with January and February as months 13 and 14 of
  # the year before; 0 is Saturday.
  set(m ${month})
  set(y ${year})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# The lines as a CMake list: the characters that lists give a meaning to
# are stood in for while the text is split, and put back at the end.
file(READ "${NEWS}" text)
string(REPLACE ";" "@semicolon@" text "${text}")
string(REPLACE "[" "@open@" text "${text}")
string(REPLACE "]" "@close@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
# The sections, in order: their headings, and each one's items as text.
set(sections)
set(current)
set(title_read FALSE)
foreach(line IN LISTS lines)
  if(NOT title_read)
    set(title_read TRUE)
  elseif(line MATCHES "^[^ ]")
    list(LENGTH sections count)
    set(current ${count})
    list(APPEND sections "${line}")
    set(items_${current} "")
  elseif(line MATCHES "^  ")
    if(current STREQUAL "")
      message(FATAL_ERROR "NEWS: an item before the first heading: ${line}")
    endif()
    string(APPEND items_${current} "${line}\n")
  endif()
endforeach()

# The releases' versions and dates, to name the unreleased entry.
set(released_versions)
set(newest_date)
foreach(heading IN LISTS sections)
  if(heading MATCHES "^([0-9][^ ]*) \\(([0-9-]+)\\)$")
    list(APPEND released_versions "${CMAKE_MATCH_1}")
    if(NOT newest_date)
      set(newest_date "${CMAKE_MATCH_2}")
    endif()
  elseif(NOT heading STREQUAL "Unreleased")
    message(FATAL_ERROR "NEWS: '${heading}' is neither 'Unreleased' nor 'VERSION (YYYY-MM-DD)'")
  endif()
endforeach()
if(NOT newest_date)
  message(FATAL_ERROR "NEWS names no release")
endif()

set(changelog "")
set(index 0)
foreach(heading IN LISTS sections)
  if(heading STREQUAL "Unreleased")
    set(entry_version "${VERSION}")
    if(VERSION IN_LIST released_versions)
      set(entry_version "${VERSION}+unreleased")
    endif()
    set(distribution UNRELEASED)
    rfc2822_date("${newest_date}" date)
  else()
    string(REGEX MATCH "^([^ ]+) \\(([0-9-]+)\\)$" matched "${heading}")
    set(entry_version "${CMAKE_MATCH_1}")
    set(distribution unstable)
    rfc2822_date("${CMAKE_MATCH_2}" date)
  endif()
  string(APPEND changelog "${PACKAGE} (${entry_version}) ${distribution}; urgency=medium\n\n"
    "${items_${index}}\n -- ${MAINTAINER}  ${date}\n")
  math(EXPR index "${index} + 1")
  list(LENGTH sections count)
  if(index LESS count)
    string(APPEND changelog "\n")
  endif()
endforeach()

string(REPLACE "@semicolon@" ";" changelog "${changelog}")
string(REPLACE "@open@" "[" changelog "${changelog}")
string(REPLACE "@close@" "]" changelog "${changelog}")
file(WRITE "${OUTPUT}" "${changelog}")
