# Install helpers for every folder that puts files on the system, included before the
# folders. All install rules stay in the default component: the install test installs
# that one.

# Everything an install takes, and nothing else: `make install` and `make package` build
# this target instead of the tests and benchmarks. Its property PELMAR_INSTALLED_FILES lists
# what an install writes outside the help pages (paths relative to the prefix); the install
# test compares it with what an install really wrote.
add_custom_target(pelmar-installable)

# pelmar_expect_installed(PATH...): paths relative to the prefix that the install writes.
function(pelmar_expect_installed)
  set_property(TARGET pelmar-installable APPEND PROPERTY PELMAR_INSTALLED_FILES ${ARGN})
endfunction()

# pelmar_install_helper(TARGET POLICY): a privileged helper program (named after its
# target), installed to libexec/pelmar-free/, and its polkit policy POLICY (a file named
# <action id>.policy.in) to share/polkit-1/actions/. In the policy, @PELMAR_HELPER_PATH@ becomes the helper's
# installed path; the substitution happens at install time, so the path is right for
# `make install` (prefix /usr/local) and for the package (prefix /usr) alike.
function(pelmar_install_helper target policy)
  set(destination ${CMAKE_INSTALL_LIBEXECDIR}/pelmar-free)
  set(program ${destination}/${target}${CMAKE_EXECUTABLE_SUFFIX})
  install(TARGETS ${target} RUNTIME DESTINATION ${destination})
  add_dependencies(pelmar-installable ${target})

  get_filename_component(policy_name ${policy} NAME)
  string(REGEX REPLACE "\\.in$" "" policy_name ${policy_name})
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/install-time/${policy_name})
  set(policy_destination ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
  install(CODE "
    set(PELMAR_HELPER_PATH \"\${CMAKE_INSTALL_PREFIX}/${program}\")
    configure_file(\"${policy}\" \"${staged}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${policy_destination}\" TYPE FILE FILES \"${staged}\")")
  pelmar_expect_installed(${program} ${policy_destination}/${policy_name})
endfunction()
