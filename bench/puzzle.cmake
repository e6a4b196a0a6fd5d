# Frame cost of the puzzle screen while a finger drags across a 7-letter grid level.
lollan_bench(puzzle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PuzzleBench.cpp DEPS lollan_puzzle lollan_sdl lollan_core)
