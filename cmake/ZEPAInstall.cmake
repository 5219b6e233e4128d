# The installed copy: the programs in bin, the layer's headers in include/zepa,
# its libraries in lib, and the CMake package in lib/cmake/ZEPA. The build
# folder holds the same package for use in place.
set(ZEPA_PACKAGE_DESTINATION lib/cmake/ZEPA)

file(GLOB ZEPA_PUBLIC_HEADERS
  ${CMAKE_SOURCE_DIR}/src/*.h
  ${CMAKE_SOURCE_DIR}/src/arduino_shim/*.h
  ${CMAKE_SOURCE_DIR}/src/draw_core/*.h
  ${CMAKE_SOURCE_DIR}/src/gfx_shim/*.h
  ${CMAKE_SOURCE_DIR}/src/touch_shim/*.h
  ${CMAKE_SOURCE_DIR}/src/tft_espi_shim/*.h)
foreach(dir IN LISTS ZEPA_SERVICE_DIRS)
  file(GLOB service_headers ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  list(APPEND ZEPA_PUBLIC_HEADERS ${service_headers})
endforeach()
list(FILTER ZEPA_PUBLIC_HEADERS EXCLUDE REGEX "/(number_text|pin_state|task_scheduler|preferences_store|host_socket|host_folder|file_impl)\\.h$")
install(FILES ${ZEPA_PUBLIC_HEADERS} ${CMAKE_SOURCE_DIR}/src/zepa/zepa.h DESTINATION include/zepa)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/freertos_shim/freertos DESTINATION include/zepa)

install(TARGETS zepa_core zepa_main zepa-sketch EXPORT ZEPATargets
  ARCHIVE DESTINATION lib
  OBJECTS DESTINATION lib/zepa
  RUNTIME DESTINATION bin)
install(EXPORT ZEPATargets NAMESPACE ZEPA:: DESTINATION ${ZEPA_PACKAGE_DESTINATION})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/ZEPASketch.cmake DESTINATION ${ZEPA_PACKAGE_DESTINATION})

set(ZEPA_SKETCH_MODULE "\${CMAKE_CURRENT_LIST_DIR}/ZEPASketch.cmake")
configure_file(${CMAKE_SOURCE_DIR}/cmake/ZEPAConfig.cmake.in ${CMAKE_BINARY_DIR}/install-package/ZEPAConfig.cmake @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install-package/ZEPAConfig.cmake DESTINATION ${ZEPA_PACKAGE_DESTINATION})

# The package in the build folder: ZEPA_DIR=<build folder> finds it.
export(EXPORT ZEPATargets NAMESPACE ZEPA:: FILE ${CMAKE_BINARY_DIR}/ZEPATargets.cmake)
set(ZEPA_SKETCH_MODULE ${CMAKE_SOURCE_DIR}/cmake/ZEPASketch.cmake)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ZEPAConfig.cmake.in ${CMAKE_BINARY_DIR}/ZEPAConfig.cmake @ONLY)
