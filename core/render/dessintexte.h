#pragma once
// The plain drawing of a text and of a text zone on any canvas (sheet and
// block previews, the text dialogs), under the drawing state given.

#include "core/render/etatdessin.h"

class Canvas;
class QString;
class TSchema;
class TTexte;
class TZoneTexte;

// Text[0] at the anchor's canvas point, turned by the font angle.
void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte, const TEtatDessin& E);
// The same with Texte written in place of Text[0].
void DessinerTexte(Canvas& ACanvas, const TTexte& ATexte, const QString& Texte, const TEtatDessin& E);
// What a text of sheet Fe shows: a field (a date, the file name, the sheet
// number) its value now, as the document window shows it, whatever value was
// last stored in it; any other text its Text[0].
QString TexteAfficheFolio(const TSchema& Schema, const TTexte& ATexte, int Fe);
// Every line one scaled font height below the previous one, always horizontal.
void DessinerZoneTexte(Canvas& ACanvas, const TZoneTexte& AZone, const TEtatDessin& E);
