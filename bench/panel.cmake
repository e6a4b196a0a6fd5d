lollan_bench(panel_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PanelBench.cpp DEPS lollan_app)
