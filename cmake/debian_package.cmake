# CPack runs this on the staged tree of the Debian package before packing it.
# A distribution keeps games in /usr/games, which a local install has no use
# for; the game still finds its data in ../share/quarzel from there. The
# package also carries its changelog, compressed as Debian wants it.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${root}/bin ${root}/games)
execute_process(COMMAND gzip -9n -c ${CPACK_QUARZEL_CHANGELOG} OUTPUT_FILE ${root}/share/doc/quarzel/changelog.gz
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not compress ${CPACK_QUARZEL_CHANGELOG}")
endif()
