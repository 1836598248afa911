# Builds one translation (a .qm file) from its .ts file, after checking that
# the .ts file translates every text of the game's and the editor's sources.
# Variables: LUPDATE, LRELEASE, SOURCE_DIR, TS, QM, WORK.

file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${TS}" NAME)
set(check "${WORK}/${name}")
file(COPY_FILE "${TS}" "${check}")
# The texts of the sources as they are now, merged into a copy of the .ts file:
# a text the .ts file lacks arrives there unfinished.
execute_process(
  COMMAND "${LUPDATE}" -silent -I "${SOURCE_DIR}/src" -recursive "${SOURCE_DIR}/src/desktop" "${SOURCE_DIR}/src/editor" -ts "${check}"
          -locations none -no-obsolete
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "lupdate could not read the sources")
endif()
file(READ "${check}" merged)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"unfinished\"" unfinished "${merged}")
if(unfinished)
  list(LENGTH unfinished count)
  string(REGEX REPLACE "</source>[^<]*<translation type=\"unfinished\"" "" untranslated "${unfinished}")
  string(REPLACE "<source>" "\n  " untranslated "${untranslated}")
  message(FATAL_ERROR "${name} has no translation for ${count} text(s) of the game: ${untranslated}\n"
                      "Run lupdate as in cmake/translation.cmake on ${TS} and translate them.")
endif()
get_filename_component(qmFolder "${QM}" DIRECTORY)
file(MAKE_DIRECTORY "${qmFolder}")
execute_process(COMMAND "${LRELEASE}" -silent "${TS}" -qm "${QM}" RESULT_VARIABLE failed)
# lrelease may report a file it could not write with a zero exit status.
if(failed OR NOT EXISTS "${QM}")
  message(FATAL_ERROR "lrelease could not build ${QM}")
endif()
