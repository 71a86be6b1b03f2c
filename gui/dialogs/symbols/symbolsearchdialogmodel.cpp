/*
 * Computes what the symbol search dialog shows, without any window. It provides the three library
 * roots, the grid cell under a point, and symbols read from disk through a cache keyed by path and
 * checked against the file's date and size. It keeps the preview symbol Sc as a copy taken from
 * that cache, and the zoom and centring of the single view and of the thumbnails. It also builds
 * the texts of the labels and of the info panel. Etiquette and Info read whichever list
 * OldRecherche selects, so SLC_D and NomsD have to be filled together, by OuvrirSousDossier.
 */
#include "gui/dialogs/symbols/symbolsearchdialogmodel.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/platform/checked.h"
#include "core/platform/exceptions.h"

#include <QFileInfo>

#include <algorithm>

std::array<QString, 3> TModeleDlg135::Dossiers()
{
    // Entry k of the array is library folder k+1; Info relies on this order when it numbers the
    // folder it gives to NomBibliotheque.
    return {DossierBibliotheque(1), DossierBibliotheque(2), DossierBibliotheque(3)};
}

// Cells are squares of side W / ANb: with W = 400 and ANb = 5, c = 80, so X = 170, Y = 30 and
// scroll 100 give column 2 and row (30+100)/80 = 1, which is entry 5*1+2 = 7, kept only when
// ACount > 7.
int TModeleDlg135::IndiceCellule(int X, int Y, int W, int ANb, int AScroll, int ACount)
{
    if (ANb <= 0 || ACount <= 0)
        return -1;
    const int c = W / ANb;
    if (c <= 0 || X < 0 || Y + AScroll < 0)
        return -1;
    const int colonne = X / c;
    // An X at or past ANb*c falls in the strip left over when W is not a multiple of ANb (W = 403
    // leaves 3 pixels), which belongs to no column.
    if (colonne >= ANb)
        return -1;
    // Computed in 64 bits, so a large scroll times ANb cannot overflow int before the comparison
    // with ACount.
    const long long i = static_cast<long long>(ANb) * ((Y + static_cast<long long>(AScroll)) / c) + colonne;
    return i < ACount ? static_cast<int>(i) : -1;
}

const TSymbole* TModeleDlg135::Symbole(const QString& AChemin)
{
    const QFileInfo f(CheminFichierSysteme(AChemin));
    if (!f.isFile())
        return nullptr;
    // A cached symbol is reused only while the file's modification time and size both match those
    // recorded when it was read; any change makes it be read again.
    auto it = m_cache.find(AChemin);
    if (it != m_cache.end() && it->Date == f.lastModified() && it->Taille == f.size())
        return it->S.get();
    // The new symbol is read before the cache is touched, so a failed read caches nothing, and
    // removing the stale entry makes a later call try the file again.
    auto s = std::make_shared<TSymbole>();
    try {
        s->LireFichier(AChemin);
    } catch (const Exception&) {
        m_cache.remove(AChemin);
        return nullptr;
    }
    // insert replaces any older entry for the path, so the cache no longer keeps alive a symbol
    // handed out earlier for that file.
    m_cache.insert(AChemin, TCache{f.lastModified(), f.size(), s});
    return s.get();
}

// Sc is emptied only once the file is known to be readable, so a failure keeps the previous
// preview; Sc receives a duplicate, so centring it for display leaves the cached symbol untouched.
bool TModeleDlg135::LireSc(const QString& AChemin)
{
    const TSymbole* s = Symbole(AChemin);
    if (!s)
        return false;
    Sc.ClearFreeObjet(true);
    s->DupliquerDans(Sc);
    // The position as read, which RetablirPosition goes back to.
    Origine = Sc.Origine;
    return true;
}

// The paths are built from the current library folder, so IndexDossierActuel must already name the
// folder the names come from; NomsD and SLC_D stay aligned index by index.
void TModeleDlg135::OuvrirSousDossier(const QString& ASousDossier, const QStringList& ANoms)
{
    SousDossier = ASousDossier;
    NomsD = ANoms;
    SLC_D.clear();
    const QString dossier = DossierActuel() + ASousDossier + QLatin1Char('/');
    for (const QString& n : ANoms)
        SLC_D.append(dossier + n + QStringLiteral(".xsy"));
}

namespace {

// Zoom in percent: a symbol L model units wide fills W pixels at W*100/L. The smallest of the two
// axes and AMax is kept, then 80% of it leaves a margin. Example: W = H = 90, a symbol 1800 × 900
// and AMax 30 give zx = 5, zy = 10, so z = 5, then 4. An axis of size 0 counts as 5, and the floor
// of 0.001 keeps callers from dividing by zero.
double ZoomVue135(const TSymbole& S, int W, int H, int AMax)
{
    TTaille t;
    S.CalculerTaille(t, true);
    const double largeur = double(t.Xmax) - t.Xmin;
    const double hauteur = double(t.Ymax) - t.Ymin;
    const double zx = largeur == 0 ? 5.0 : W * 100.0 / largeur;
    const double zy = hauteur == 0 ? 5.0 : H * 100.0 / hauteur;
    double z = std::min({zx, zy, double(AMax)});
    z *= 0.8;
    return std::max(z, 0.001);
}

} // namespace

double TModeleDlg135::PreparerVueUn(TSymbole& S, int W, int H) const
{
    const double z = ZoomVue135(S, W, H, W / 3);
    // The area shown, in model units, is W*100/z by H*100/z, the inverse of the zoom, so Centrer
    // puts S in the middle of exactly what the surface shows.
    S.Centrer(0, 0, Round(W * 100 / z), Round(H * 100 / z));
    return z;
}

double TModeleDlg135::PreparerCellule(TSymbole& S, int C)
{
    // The same as the single view, with a square of side C and a cap of C/3: an 80-pixel cell caps
    // the zoom at 26 before the margin.
    const double z = ZoomVue135(S, C, C, C / 3);
    S.Centrer(0, 0, Round(C * 100 / z), Round(C * 100 / z));
    return z;
}

QString TModeleDlg135::Etiquette(int AIndex, const TSymbole& S) const
{
    // In a sub-folder the name comes from NomsD; for search results it comes from the symbol's own
    // file record. Example: entry 2, named R1 in sub-folder Resist, with both flags set gives
    // 3-Resist\R1.
    QString nom = OldRecherche == orD ? NomsD.value(AIndex) : S.Divers.Fichier.Fichier.toString();
    if (Ol.Dossier)
        nom = (OldRecherche == orD ? SousDossier : S.Divers.Fichier.Dossier.toString()) + QLatin1Char('\\') + nom;
    if (Ol.Numero)
        nom = QString::number(AIndex + 1) + QLatin1Char('-') + nom;
    return nom;
}

QString TModeleDlg135::NomBibliotheque(int N, const QString& ADossier)
{
    QString nom;
    if (NomAfficheDossierSymbole(DossierDonneesCommun(), ADossier, nom)) {
        // N = 2 and the name "resistances" give "Resistances ( D2 )": only a leading ASCII
        // lowercase letter is raised.
        QString t = nom + QStringLiteral(" ( D%1 )").arg(N);
        if (!t.isEmpty() && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z'))
            t[0] = t[0].toUpper();
        return t;
    }
    return QStringLiteral("Dossier ") + ADossier;
}

TInfoDlg135 TModeleDlg135::Info(int AIndex) const
{
    TInfoDlg135 info;
    info.Caption = QStringLiteral("Chercher un symbole");
    const QStringList& l = ListeActuelle();
    // An index out of range keeps the default caption and leaves Valide false.
    if (AIndex < 0 || AIndex >= l.size())
        return info;
    const QString chemin = l[AIndex];
    info.Caption = chemin;
    info.Valide = true;
    if (OldRecherche == orD) {
        info.LabSym = NomsD.value(AIndex);
        return info;
    }
    QString reste = chemin;
    const std::array<QString, 3> racines = Dossiers();
    // The first root that prefixes the path, ignoring case, fills LabDir0 and LabDir1, and the
    // rest of the path is split below.
    for (int k = 0; k < 3; ++k) {
        const QString& r = racines[static_cast<std::size_t>(k)];
        if (!r.isEmpty() && chemin.startsWith(r, Qt::CaseInsensitive)) {
            info.Dir0 = info.Dir1 = true;
            info.LabDir0 = NomBibliotheque(k + 1, r);
            info.LabDir1 = r;
            reste = chemin.mid(r.size());
            break;
        }
    }
    // Separators are made backslashes first, so the split works with either kind. A remainder of
    // "Logique\NAND.xsy" gives LabDir2 "Logique" and LabSym "NAND"; a remainder with no separator
    // gives no LabDir2.
    reste.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype i = reste.indexOf(QLatin1Char('\\'));
    info.LabDir2 = i < 0 ? QString() : reste.left(i);
    const QString fichier = i < 0 ? reste : reste.mid(i + 1);
    info.LabSym = fichier.endsWith(QStringLiteral(".xsy"), Qt::CaseInsensitive) ? fichier.chopped(4) : fichier;
    return info;
}

void TModeleDlg135::RetablirPosition()
{
    // Moves Sc by the gap between Origine and its current origin, undoing any move made for
    // display since LireSc.
    Sc.Deplacer({Origine.X - Sc.Origine.X, Origine.Y - Sc.Origine.Y});
}
