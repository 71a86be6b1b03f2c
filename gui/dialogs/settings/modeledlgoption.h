#pragma once
// What the options dialog holds and does, without a window: a working copy of
// the options and of the folders, filled from the live records when the dialog
// is shown and stored back only by OK, the rules of the few values that the
// controls do not map one to one (the fonts, the copy colour mode, the page to
// open), and the two resets that act on the live records at once.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/foundation/records.h"

#include <QString>

class TModeleDlgOption {
public:
    TOption Option;
    TOptionDossier Dossier;
    // The undo depth when the dialog was shown.
    int OldNbNiveauAnnulation = 0;

    // Takes the live records.
    void Charger();
    // OK once the entries were accepted: the working copies become the live
    // records and both settings files are written. ANiveauChange tells whether
    // the undo depth differs from the one shown. False when a file could not
    // be written (the user was told).
    bool Enregistrer(bool& ANiveauChange);

    // "Défaut" of the colours: the default colours go into the live options at
    // once, and into the working copy.
    void DefautCouleurs();
    // "Défaut (qorvela)" / "Défaut (qorvela+plakoran)": the default folders of
    // the product go into the live folders at once; the working copy takes them.
    void DefautDossiers(TSoft AProduit);
    // "Initialiser": both files deleted, every default taken and written, the
    // working copies filled again.
    void Initialiser();

    // The page shown first: 1 to 8 as given, any other value the first page.
    static int PageInitiale(int AIndexTabSheetActive);
    // A placement font as OK stores it: the chosen font, or the field's
    // default when none is chosen; with the box unticked the stored name stays.
    static QString PoliceStockee(bool ANewPolice, const QString& AChoisie, int AChamp, const QString& AActuelle);
    static TNiveauGris NiveauGris(bool ANoirBlanc, bool AGris);
};

// The default placement font of field 1 and 2, an installed one.
QString PoliceChampDefaut(int AChamp);
