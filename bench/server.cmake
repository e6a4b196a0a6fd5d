# The game server under load: user syncs per second on loopback, SQLite and
# PostgreSQL beside a handler that stores nothing.
if(TARGET lollan_server)
  pkg_check_modules(BENCH_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  lollan_bench(server_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServerBench.cpp DEPS lollan_server PkgConfig::BENCH_HTTPLIB)
endif()
