# Where an installed Kestrin keeps its parts, the same under any prefix (/usr for the
# Debian package, ~/.local for a player's own install):
#   bin/                  the game's launcher and the command-line tools
#   lib/kestrin/          the game's program, with its board picture beside it
#   share/kestrin/        the board picture and the music
#   share/man/manN/       a manual page for every command, compressed as Debian does
include(GNUInstallDirs)

set(KESTRIN_PROGRAM_FOLDER lib/kestrin)
set(KESTRIN_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/kestrin)

find_program(GZIP_PROGRAM gzip REQUIRED)

# kestrin_install_manual_page(<page>): installs a hand-written troff page, whose file name
# ends in its section ("kestrin.6"), compressed into that section's folder.
function(kestrin_install_manual_page page)
    get_filename_component(source ${page} ABSOLUTE)
    get_filename_component(name ${page} NAME)
    string(REGEX MATCH "[1-9]$" section ${name})
    if(NOT section)
        message(FATAL_ERROR "the manual page ${page} does not end in its section number")
    endif()
    # gzip -n leaves out the name and time, so the package's bytes depend on the page alone.
    set(copy ${PROJECT_BINARY_DIR}/man/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${GZIP_PROGRAM} -9 -n -f ${copy}
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    add_custom_target(manual_page_${name} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# kestrin_install_command(<target> <manual page>): a command-line tool goes to bin/ with
# its manual page; every installed command has one. The pairs are kept, so that a test
# can hold each page against its command's usage.
function(kestrin_install_command target page)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    kestrin_install_manual_page(${page})
    get_filename_component(source ${page} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY KESTRIN_INSTALLED_COMMANDS "${target}=${source}")
endfunction()
