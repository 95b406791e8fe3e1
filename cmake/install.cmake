# Installs the two libraries, their headers, the CMake package "toolkit"
# (targets toolkit::toolkit and toolkit::ofxVectorMath, with a version file)
# and toolkit.pc for pkg-config.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(toolkit_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/toolkit)

install(TARGETS toolkit ofxVectorMath EXPORT toolkitTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(TARGET toolkit_shared)
  install(TARGETS toolkit_shared EXPORT toolkitTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS toolkit_live RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Every public header in one folder; the platform header is not among them.
foreach(dir ${toolkit_public_dirs} addons/ofxVectorMath/src)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/toolkit)
endforeach()

install(EXPORT toolkitTargets NAMESPACE toolkit:: DESTINATION ${toolkit_cmake_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/toolkitConfig.cmake.in
  ${PROJECT_BINARY_DIR}/toolkitConfig.cmake INSTALL_DESTINATION ${toolkit_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/toolkitConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/toolkitConfig.cmake
              ${PROJECT_BINARY_DIR}/toolkitConfigVersion.cmake
        DESTINATION ${toolkit_cmake_dir})

# Paths relative to the .pc file, so an installed tree can be moved.
file(RELATIVE_PATH toolkit_pc_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/toolkit.pc.in ${PROJECT_BINARY_DIR}/toolkit.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/toolkit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/toolkit)

# The headless runner and the picture check as programs, for a sketch's own
# picture tests (toolkit_add_sketch_test, in the package's CMake files).
if(TARGET headless AND TARGET png_compare)
  # OPTIONAL: an install of the libraries alone, without building these, still works.
  install(PROGRAMS $<TARGET_FILE:headless> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME toolkit-headless OPTIONAL)
  install(PROGRAMS $<TARGET_FILE:png_compare> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME toolkit-png-compare OPTIONAL)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/toolkitSketchTest.cmake ${PROJECT_SOURCE_DIR}/cmake/toolkitSketch.cmake
        DESTINATION ${toolkit_cmake_dir})
