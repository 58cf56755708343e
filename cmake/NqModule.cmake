# Helpers shared by the module folders.
#
# nq_module(NAME DEPS...): a static library nq_NAME from every .cpp/.h in the
# calling folder, its folder on the include path.
function(nq_module name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(nq_${name} STATIC ${srcs})
  target_include_directories(nq_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(nq_${name} PUBLIC ${ARGN})
endfunction()

# nq_gtests(LIBS...): one GoogleTest executable per *Tests.cpp in the calling
# folder, linked with the given libraries; Qt-aware main from tests/support
# so that tests may use an event loop. Tests of the layers with widgets
# (nq_ui) get a QApplication; the others a
# QCoreApplication, and they link no widgets at all.
function(nq_gtests)
  set(support nq_testsupport_core)
  if("nq_ui" IN_LIST ARGN)
    set(support nq_testsupport)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Tests.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(name ${t} NAME_WE)
    add_executable(${name} ${t})
    target_link_libraries(${name} PRIVATE ${support} GTest::gtest ${ARGN})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/xdg-config")
  endforeach()
endfunction()

# nq_qtests(LIBS...): one Qt Test executable per *Test.cpp in the calling
# folder (widget tests); each runs offscreen.
function(nq_qtests)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(t IN LISTS tests)
    get_filename_component(name ${t} NAME_WE)
    add_executable(${name} ${t})
    target_link_libraries(${name} PRIVATE nq_testsupport Qt6::Test ${ARGN})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/xdg-config")
  endforeach()
endfunction()
