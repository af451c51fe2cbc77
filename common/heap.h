// How the process's heap hands memory back to the system. A large week's
// update takes and frees tens of megabytes in a few milliseconds, and the
// system's work of giving pages back and taking them again can cost more
// than the work done in them.
#pragma once

namespace kz {

// Has every thread of the process share one heap: with a heap a thread, the
// lists freed by the threads a large week is scored on stay apart, and a
// walk's peak grows with the weeks. Only counts before the first thread.
void ShareOneHeap();

// Has the process keep what it frees, large blocks included, for its next
// allocations rather than hand it back to the system at once: a large
// update's passes then reuse the pages of the passes before them. For the
// rest of the process, which then stays near its peak resident memory; a
// large update's peak grows a little, as what is kept is not always the
// size the next pass asks for (at 100k players, 21 -> 25.5 MB).
void KeepFreedMemory();

}  // namespace kz
