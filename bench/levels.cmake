# Level content: generating every level, parsing every shipped level, loading the dictionary.
if(TARGET levelgen_lib)
  file(GLOB levels_bench_game_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/puzzle/level/*.cpp")
  lollan_bench(levels_bench
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/LevelsBench.cpp" ${levels_bench_game_sources}
    DEPS levelgen_lib lollan_core)
endif()
