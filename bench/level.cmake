# Frame cost of the level screen over the puzzle, beside the puzzle alone, in the shipped scene.
lollan_bench(level_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelBench.cpp DEPS lollan_app)
