// Built only by the layer tests: one source that includes the header they name, compiled
// with exactly the include folders of the library it links.
#include LOLLAN_PROBE_HEADER
