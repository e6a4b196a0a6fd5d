# What the safe area costs the layout: every node's screen corners with and without insets.
lollan_bench(shape_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShapeBench.cpp DEPS lollan_core)
