#pragma once
// The heap of the window's start on a huge page (Linux with the GNU C library).
//
// Every page of memory that a process touches for the first time costs a page fault,
// and on a virtual machine a fault is dear (about 10 µs each on the machines measured,
// where a start to the mapped window touches a few hundred pages of heap). With
// transparent huge pages allowed for memory that asks for them (the kernel's "madvise"
// or "always" setting), a 2 MB page is one fault. The window's start asks for them for
// the heap it is about to use, and gives the rest back to the ordinary rules once the
// windows are made.

namespace dg::start {

// Call first thing in main, while no other thread runs. Moves the top of malloc's heap
// to the next 2 MB boundary (the room below stays unused: address space, not memory),
// keeps an 8 MB reserve above it and asks the kernel for huge pages there. Also makes
// every thread allocate from this one heap, so that the start's own thread uses the
// same huge page instead of an arena of its own. Returns whether the heap's top now
// lies on the boundary with huge pages asked for; false when the kernel gives no huge
// pages on request (nothing changed), or malloc is not the GNU C library's, its heap
// is not one contiguous break, or the kernel refuses the request (the reserve is then
// malloc's default again). Once tried, the size from which malloc gives a block a
// mapping of its own stays at its first value (128 KB) instead of rising with the
// blocks freed: setting any of malloc's sizes fixes it.
bool prepareStartHeap();

// Call once the windows are made: the heap's reserve goes back to malloc's default
// (128 KB), so that freed memory at the top goes back to the system as usual.
void endStartHeap();

} // namespace dg::start
