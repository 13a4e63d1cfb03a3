# The install tree (cmake --install BUILD --prefix P):
#
#   P/lib/vorb/         the programs and the files shipped beside them; each program finds its own
#                       folder from its executable, so it reads its shipped files there
#   P/bin/              relative symbolic links to the programs, so that they are on PATH
#   P/share/man/man1,5  the manual pages
#   P/share/doc/vorb/   README.md and LICENSE
#
# Only these are installed: what a user's runs leave (QELSETUP's VORB.CNF, ZOBRIK's work folder and
# list file) is never part of the install, so a new install neither ships nor overwrites it.
include(GNUInstallDirs)
set(VORB_INSTALL_PROGRAM_DIR lib/vorb)

# A Release or MinSizeRel install strips the programs (install(TARGETS) reads this variable);
# other builds keep their symbols for the debugger.
install(CODE [[
  if(CMAKE_INSTALL_CONFIG_NAME MATCHES "^(Release|MinSizeRel)$")
    set(CMAKE_INSTALL_DO_STRIP TRUE)
  endif()
]])

# vorb_ship_files(SOURCE_DIR NAME...): files a program reads from its own folder, copied unchanged
# beside the programs in the build tree and installed beside them.
function(vorb_ship_files source_dir)
  foreach(name IN LISTS ARGN)
    configure_file(${source_dir}/${name} ${VORB_BIN_DIR}/${name} COPYONLY)
    install(FILES ${source_dir}/${name} DESTINATION ${VORB_INSTALL_PROGRAM_DIR})
  endforeach()
endfunction()

# vorb_install_link(DIR TARGET NAME): a relative symbolic link DIR/NAME -> TARGET in the install
# tree (TARGET relative to DIR), replacing what was there.
function(vorb_install_link dir target name)
  install(CODE "
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}\")
    message(STATUS \"Installing: \${dir}/${name}\")
    file(MAKE_DIRECTORY \"\${dir}\")
    file(REMOVE \"\${dir}/${name}\")
    file(CREATE_LINK \"${target}\" \"\${dir}/${name}\" SYMBOLIC)
  ")
endfunction()

# The programs a user runs, each installed when it is built, with its link on PATH and its manual
# page: a page of its own (man/NAME.1), or a link to the one page of the outside programs.
function(vorb_install_programs)
  set(man ${PROJECT_SOURCE_DIR}/man)
  set(man1 ${CMAKE_INSTALL_MANDIR}/man1)
  file(RELATIVE_PATH to_programs /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VORB_INSTALL_PROGRAM_DIR})
  foreach(program zobrik qelsetup vorbcmd pkzip pkunzip list)
    if(NOT TARGET ${program})
      continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${VORB_INSTALL_PROGRAM_DIR})
    vorb_install_link(${CMAKE_INSTALL_BINDIR} ${to_programs}/${program} ${program})
    if(EXISTS ${man}/${program}.1)
      install(FILES ${man}/${program}.1 DESTINATION ${man1})
    else()
      vorb_install_link(${man1} vorb-outside.1 ${program}.1)
    endif()
  endforeach()
  install(FILES ${man}/vorb-outside.1 DESTINATION ${man1})
  install(FILES ${man}/vorb.cnf.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vorb)
endfunction()
