lollan_bench(boot_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootBench.cpp DEPS lollan_state)
