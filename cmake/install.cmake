# Where `cmake --install` puts the game, by the GNU directory conventions: the program
# in the games folder of the prefix, its data in the shared data folder. The program
# finds its data by the path from one to the other, so an installed game works from
# any prefix.
include(GNUInstallDirs)
set(VELKOR_INSTALL_PROGRAMDIR "games" CACHE STRING "Folder of the installed program, under the prefix")
set(VELKOR_INSTALL_CONTENTDIR "${CMAKE_INSTALL_DATADIR}/games/velkor" CACHE STRING
    "Folder of the installed game data, under the prefix")
file(RELATIVE_PATH VELKOR_CONTENT_FROM_PROGRAM "/${VELKOR_INSTALL_PROGRAMDIR}" "/${VELKOR_INSTALL_CONTENTDIR}")
