// Compiled as a source of one layer would be, with that layer's include
// roots: it builds exactly when the header it names lies in a layer below.
#include QUARZEL_PROBE_HEADER
