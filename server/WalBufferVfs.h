#pragma once
// A SQLite file layer for the one writer connection: the write-ahead log's
// writes are gathered in memory and handed to the OS in one write per commit,
// instead of one write per page and another per page header. Everything else
// goes straight to SQLite's own unix layer, locks and shared memory included,
// so other connections and processes see the files as they always do.
//
// What another reader could see never changes: the gathered writes reach the
// file before the write that ends a commit returns (a failure there fails the
// commit), and before any other use of the log (a read, a sync, a size, a
// truncation, closing it). Only writes of a transaction still under way wait
// in memory, and those were never visible to anyone.

namespace lollan::server {

// The layer's name for sqlite3_open_v2, registered on first use. Call it
// after any sqlite3_config, since it starts SQLite.
const char* walBufferVfs();

}  // namespace lollan::server
