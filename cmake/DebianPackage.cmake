# The Debian package: `cpack -G DEB` in the build folder makes kestrin_<version>_<arch>.deb
# from everything `cmake --install` puts under /usr (see cmake/Install.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "xiangqi (Chinese chess) against the computer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# There is no address to write to yet: .invalid says so rather than inventing one.
set(KESTRIN_PACKAGE_MAINTAINER "The Kestrin authors <kestrin@example.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRIN_PACKAGE_MAINTAINER})
# Paragraphs of the long description, under the summary; CPack indents them as
# Debian's control file wants.
set(CPACK_PACKAGE_DESCRIPTION "Kestrin is a desktop game of xiangqi. Red and Black are each played by a
person with the mouse, by the computer, which plays at six grades, from a
one-move look-ahead to six moves, or by a UCI or UCCI engine of your choice.
Moves can be taken back and replayed, the move list is written in Chinese
notation, games are saved as PGN files, and a flute and koto arrangement of
Jasmine Flower plays while you think. The interface speaks Simplified Chinese or
English.

The package also holds Kestrin's command-line tools: kestrin-analyse, which
shows how the computer player or an engine sees a position, kestrin-pgn, which
lists, looks into and converts game files, and kestrin-match, which plays
matches between the computer's grades and engines.")

# The libraries the programs link to are found by dpkg-shlibdeps (from dpkg-dev);
# the music needs a General MIDI soundfont, the board's characters and the Chinese texts a
# Chinese font, and Qt's own dialogs (files, buttons) Qt's translations, in either language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont | sf2-soundfont-gm, fonts-noto-cjk, qt6-translations-l10n")

include(CPack)
