# The balancing spreadsheet import (authoring only). Include from app/CMakeLists.txt:
#   include(${CMAKE_CURRENT_SOURCE_DIR}/SpellImport.cmake OPTIONAL)
add_executable(ostrelfane-spell-import ${CMAKE_CURRENT_LIST_DIR}/spell_import.cpp)
target_compile_options(ostrelfane-spell-import PRIVATE ${OSTREL_WARNINGS})
target_link_libraries(ostrelfane-spell-import PRIVATE combat engine_io progression_rules)
