# The backend stand-in's admin tool. Included from app/CMakeLists.txt.
add_executable(ostrelfane-backend ${CMAKE_CURRENT_LIST_DIR}/backend_admin.cpp)
target_compile_options(ostrelfane-backend PRIVATE ${OSTREL_WARNINGS})
target_compile_definitions(ostrelfane-backend PRIVATE OSTREL_BACKEND_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content/backend")
target_link_libraries(ostrelfane-backend PRIVATE services_backend)
