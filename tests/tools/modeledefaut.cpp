#include "tests/tools/modeledefaut.h"

#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/texte.h"
#include "core/platform/exceptions.h"

#include <QDir>

namespace {

constexpr TTraitStyle TraitCartouche{clBlack, 20, pSolid, psSolid, bsClear, clWhite};

// Title-block sizes in hundredths of a millimetre: three rows, the lower two
// split in two columns.
constexpr int Largeur = 12000;
constexpr int Ligne = 800;
constexpr int Colonne = 7500;

TPolice Police(int AHaut, bool AGras = false)
{
    TPolice p = PoliceDefaut;
    p.Haut = AHaut;
    if (AGras)
        p.Style.Ajouter(fsBold);
    return p;
}

void Trait(TFolio& F, TPoint A, TPoint B)
{
    F.LCartoucheDst.Add(new TDessinDsT(F.Ordre(), dst_lign, A, B, TraitCartouche));
}

// A caption in small letters and, beside it, the text the user fills in, whose
// second text is the caption's name: the program finds the value by it.
void Rubrique(TFolio& F, TPoint ACoin, const QString& ALibelle, const QString& AValeur, int AChamp = -1,
              int ADecalage = 1700)
{
    F.LCartoucheTex.Add(new TTexte(F.Ordre(), {ACoin.X + 100, ACoin.Y + 100}, ALibelle + QStringLiteral(":"),
                                   QString(), TA_LEFT, Police(200)));
    auto* t = new TTexte(F.Ordre(), {ACoin.X + ADecalage, ACoin.Y + 250}, AValeur, ALibelle, TA_LEFT, Police(350));
    t->IndexChamp = AChamp;
    F.LCartoucheTex.Add(t);
}

TFolio* Feuille(TSchema& S, const QString& ANom, const QString& ANumero, TDimFormat AFormat)
{
    const int ordre = S.ListFo.Count();
    auto* f = new TFolio(ANom, ANumero, ordre, 3);
    f->DimFormat = AFormat;
    f->Orientation = poLandscape;
    f->AffecterDimPage();
    f->MargeH = f->MargeB = f->MargeD = f->MargeG = 0;
    f->CalculerDimTravail();
    f->SetModele(3);
    S.ListFo.Add(f);

    // The title block sits in the frame's lower right corner.
    const TPoint bd = f->PosOrigineCadreBD();
    const TPoint hg{bd.X - Largeur, bd.Y - 3 * Ligne};
    f->LCartoucheDst.Add(new TDessinDsT(ordre, dst_rect, hg, bd, TraitCartouche));
    Trait(*f, {hg.X, hg.Y + Ligne}, {bd.X, hg.Y + Ligne});
    Trait(*f, {hg.X, hg.Y + 2 * Ligne}, {bd.X, hg.Y + 2 * Ligne});
    Trait(*f, {hg.X + Colonne, hg.Y + Ligne}, {hg.X + Colonne, bd.Y});

    Rubrique(*f, hg, QStringLiteral("Titre"), QStringLiteral("Titre du schéma"));
    f->LCartoucheTex.Texte(f->LCartoucheTex.Count() - 1)->Police = Police(450, true);
    // The fields are worked out when drawn and printed; what they hold here is
    // what a reader without that work shows, and no date, so that the file
    // written is the same whatever the day.
    Rubrique(*f, {hg.X, hg.Y + Ligne}, QStringLiteral("Fichier"), QStringLiteral("normal.qm5"), 12);
    Rubrique(*f, {hg.X, hg.Y + 2 * Ligne}, QStringLiteral("Dessiné par"), QStringLiteral("Nom"));
    Rubrique(*f, {hg.X + Colonne, hg.Y + Ligne}, QStringLiteral("Date"), QStringLiteral("jj/mm/aaaa"), 7, 1100);
    const TPoint feuille{hg.X + Colonne, hg.Y + 2 * Ligne};
    Rubrique(*f, feuille, QStringLiteral("Feuille"), QString::number(ordre + 1), 0, 1300);
    f->LCartoucheTex.Add(new TTexte(ordre, {feuille.X + 2000, feuille.Y + 250}, QStringLiteral("/"), QString(),
                                    TA_LEFT, Police(350)));
    auto* nombre = new TTexte(ordre, {feuille.X + 2400, feuille.Y + 250}, QStringLiteral("2"),
                              QStringLiteral("Feuilles"), TA_LEFT, Police(350));
    nombre->IndexChamp = 3;
    f->LCartoucheTex.Add(nombre);
    return f;
}

} // namespace

std::unique_ptr<TSchema> CreerModeleDefaut()
{
    auto S = std::make_unique<TSchema>();
    Feuille(*S, QStringLiteral("Feuille A4"), QStringLiteral("1"), ftA4);
    Feuille(*S, QStringLiteral("Feuille A3"), QStringLiteral("2"), ftA3);
    S->CalculerDimFolio();
    S->CalculerCadreRepere();
    return S;
}

bool EcrireModeleDefaut(const QString& ADossier)
{
    if (!QDir().mkpath(ADossier))
        return false;
    std::unique_ptr<TSchema> S = CreerModeleDefaut();
    S->FileName = QDir(ADossier).filePath(QStringLiteral("normal.qm5"));
    try {
        S->EcrireFichier();
    } catch (const Exception&) {
        return false;
    }
    return true;
}
