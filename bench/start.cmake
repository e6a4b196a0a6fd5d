# The start benchmark's floor (scripts/bench-start runs it beside the game).
add_executable(start_floor ${CMAKE_CURRENT_LIST_DIR}/StartFloor.cpp)
target_link_libraries(start_floor PRIVATE PkgConfig::SDL2)
