#pragma once
// The memory of document objects. Reading a large document is mostly the
// first touch of the fresh pages its objects take, one fault for every 4 KB:
// the objects are made instead in blocks of 2 MB, aligned on 2 MB and marked
// for transparent huge pages, so that one fault brings in 2 MB. Nothing here
// depends on the C library's settings.
//
// One pool serves the whole process, whatever thread makes or frees an
// object (the reader, the undo steps, the worker that frees old snapshots).
// A pool per document would free a document's objects at once, but objects
// move between documents: an undo takes a snapshot's objects into the live
// document, a paste takes the clipboard's, and any of them would then outlive
// the pool of the document that made it. Freed objects go back to the shared
// pool, where the next document reads into them.
//
// Strings and Qt containers inside objects stay on the ordinary heap.

#include <cstddef>

class TPoolObjets;

// The process's pool of document objects. Made at the first object and never
// destroyed: an object freed while the program ends still has it.
TPoolObjets& PoolObjets();

// What the objects' operator new and delete call: the process's pool.
void* AllouerObjet(std::size_t AOctets, std::size_t AAlignement);
void LibererObjet(void* p, std::size_t AOctets, std::size_t AAlignement) noexcept;
