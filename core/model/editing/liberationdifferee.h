#pragma once
// Freeing documents off the interactive path. A whole-document undo snapshot
// of a large drawing holds hundreds of thousands of objects, and freeing them
// (the document an undo replaces, the oldest snapshot a new edit pushes out
// of the store) takes as long as copying them. Nothing points into such a
// document any more, so a worker thread frees it while the window goes on.
//
// The worker owns what it is handed until it has freed it. The objects of a
// document share only atomically counted texts and pictures, and the picture
// cache locks itself, so freeing them beside the interactive thread is safe.
// Documents still waiting when the program ends are freed before it exits.

#include <memory>

class TObjet;

// Frees AObjet: on the worker when it is a document, at once otherwise (other
// objects are small, and their owners' tests count them as they go).
void LibererPlusTard(std::unique_ptr<TObjet> AObjet);

// Returns once everything handed over so far has been freed.
void AttendreLiberations();
