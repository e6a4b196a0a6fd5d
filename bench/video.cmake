# What the intro clip costs: opening it, each picture decoded, and the main thread's share per frame.
lollan_bench(video_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/VideoBench.cpp DEPS lollan_sdl lollan_desktop lollan_ffmpeg lollan_core)
