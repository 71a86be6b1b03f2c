#pragma once
// Valid pictures of any size made at run time, black, written without the
// picture ever being in memory: a photograph's dimensions or far more, for
// the bounds of the picture readers, with no large file in the sources. The
// PNG is compressed (a picture of hundreds of millions of pixels takes a few
// megabytes); the bitmap, uncompressed as the format is, is as large as its
// pixels, as a photograph's file can be.

#include <QString>

// An 8-bit RGB PNG of `largeur` × `hauteur` pixels. False when the file could
// not be written.
bool EcrirePngNoir(const QString& chemin, int largeur, int hauteur);
// A 24-bit bitmap of `largeur` × `hauteur` pixels.
bool EcrireBmpNoir(const QString& chemin, int largeur, int hauteur);
