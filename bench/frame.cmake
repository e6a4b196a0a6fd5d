lollan_bench(frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp DEPS lollan_sdl lollan_core)
