# Writes a manual page of section 6 from what a program prints for --help,
# so the page says what the program says and cannot drift from it. The lines
# up to the first blank one are the synopsis, the rest the description; both
# keep their lines as the program laid them out.
# Usage: cmake -DPROGRAM=path -DNAME=quarzel -DSUMMARY="one line" -DVERSION=1.0.0
#              -DOUT=quarzel.6 -P manual_page.cmake
foreach(required PROGRAM NAME SUMMARY VERSION OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "manual_page.cmake needs -D${required}=...")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# Text as roff reads it literally: a backslash is \e, a minus \-, and a line
# that begins with a dot or an apostrophe would be a request.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(FIND "${help}" "\n\n" blank)
if(blank EQUAL -1)
  set(synopsis "${help}")
  set(description "")
else()
  string(SUBSTRING "${help}" 0 ${blank} synopsis)
  math(EXPR rest "${blank} + 2")
  string(SUBSTRING "${help}" ${rest} -1 description)
endif()
string(REGEX REPLACE "^[Uu]sage: *" "" synopsis "${synopsis}")
# The usage lines after the first stand under it, seven columns in.
string(REPLACE "\n       " "\n" synopsis "${synopsis}")
string(STRIP "${description}" description)
roff_text("${synopsis}" synopsis)
roff_text("${description}" description)
roff_text("${SUMMARY}" summary)

string(TOUPPER "${NAME}" title)
set(others quarzel quarzel-edit quarzel-sim)
list(REMOVE_ITEM others ${NAME})
list(TRANSFORM others REPLACE "(.+)" ".BR \\1 (6)")
list(JOIN others ",\n" see_also)
string(REPLACE "-" "\\-" see_also "${see_also}")
file(WRITE ${OUT}
  ".TH ${title} 6 \"\" \"Quarzel ${VERSION}\" \"Games\"\n"
  ".SH NAME\n${NAME} \\- ${summary}\n"
  ".SH SYNOPSIS\n.nf\n${synopsis}\n.fi\n"
  ".SH DESCRIPTION\n.nf\n${description}\n.fi\n"
  ".SH SEE ALSO\n${see_also}\n")
