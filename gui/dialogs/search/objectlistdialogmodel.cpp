#include "gui/dialogs/search/objectlistdialogmodel.h"

#include "core/foundation/numbers.h"
#include "core/foundation/policesignes.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsdates.h"
#include "core/model/editing/etapeedition.h"
#include "core/model/objects/arc.h"
#include "core/model/objects/contour.h"
#include "core/model/objects/courbe.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/objects/zonedessin.h"
#include "core/model/symbols/broche.h"
#include "core/model/symbols/symbole.h"

#include <QFileInfo>

TNoeudListe& TNoeudListe::Ajouter(const QString& ATexte, int AImage)
{
    Enfants.push_back({ATexte, AImage, {}});
    return Enfants.back();
}

TModeleDlg107::TModeleDlg107(TSchema& ASch, const QString& AFName) : Sch(ASch), FName(AFName)
{
    InitSetFolioUn(ASch.Dive.FActif, SetFolio);
}

void TModeleDlg107::RemplirListes()
{
    Sch.GarderSelonFolio(R, SetFolio);
}

QString TModeleDlg107::Titre() const
{
    return TitreSetFolio(QStringLiteral("Liste des objets"), SetFolio);
}

int TModeleDlg107::NombrePourProgression() const
{
    return Sch.ListS.Count() + Sch.ListF.Count() + Sch.ListJ.Count() + Sch.ListLa.Count() + Sch.ListE.Count() +
           Sch.ListT.Count() + Sch.ListDst.Count() + Sch.ListDat.Count();
}

namespace {

QString Adresse107(const void* p)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(p), 16).toUpper();
}

QString Feuille107(int AFolio)
{
    return TexteNumFolio(AFolio, 6);
}

// "<n> <words>: " with the items "<prefix><i>: <description>".
template <typename F>
void Compte107(TNoeudListe& AParent, const TListObjet& L, const QString& AMots, const QString& APrefixe, int AImage,
               F ADescription)
{
    TNoeudListe& n = AParent.Ajouter(QString::number(L.Count()) + QLatin1Char(' ') + AMots + QStringLiteral(": "),
                                     AImage);
    for (int i = 0; i < L.Count(); ++i)
        n.Ajouter(APrefixe + QString::number(i) + QStringLiteral(": ") + ADescription(L[i]));
}

void Symbole107(TNoeudListe& N, const TSymbole& s, bool APointeur)
{
    if (APointeur)
        N.Ajouter(QStringLiteral("Pointeur=") + Adresse107(&s));
    N.Ajouter(QStringLiteral("Origine: ") + TextePointCrochets(s.Origine));
    N.Ajouter(Feuille107(s.Folio()));
    N.Ajouter(QStringLiteral("Porte active: ") + s.TextePorteActive());
    N.Ajouter(s.TexteSpecial());
    N.Ajouter(QStringLiteral("Divers: ") + s.TexteDivers());
    for (int k = 1; k <= 8; ++k)
        N.Ajouter(QStringLiteral("Champ: ") + QString::number(k) + QStringLiteral(": ")
                  + TexteVuPolice(s.Champ[k].Police->Nom.toString(), s.TexteChamp(k)));
    TNoeudListe& svg = N.Ajouter(QStringLiteral("Image SVG"));
    svg.Ajouter(TexteImageSVG(s.ImageSVG()));
    svg.Ajouter(QStringLiteral("Fichier:") + s.ImageSVG().Fichier);
    if (s.ImageSVG().SVG && !s.ImageSVG().SVG->Lignes.isEmpty()) {
        TNoeudListe& code = svg.Ajouter(QStringLiteral("Code SVG (XML)"), 0);
        for (const QString& l : s.ImageSVG().SVG->Lignes)
            code.Ajouter(l);
    } else
        svg.Ajouter(QStringLiteral("Pas de code SVG disponible"));
    N.Ajouter(QStringLiteral("Référence constructeur / Produit"))
        .Ajouter(QStringLiteral("Référence constructeur: ") + s.RefConstr().Nom + QStringLiteral(", ") +
                 s.RefConstr().Ref1 + QStringLiteral(", ") + s.RefConstr().Ref2);
    TNoeudListe& liens = N.Ajouter(QStringLiteral("Liens externes"));
    liens.Ajouter(QStringLiteral("Internet 1: ") + s.LienExterne().Internet1);
    liens.Ajouter(QStringLiteral("Internet 2: ") + s.LienExterne().Internet2);
    liens.Ajouter(QStringLiteral("Fichier 1: ") + s.LienExterne().Fichier1);
    liens.Ajouter(QStringLiteral("Fichier 2: ") + s.LienExterne().Fichier2);
    const QString folio = Feuille107(s.Folio());
    Compte107(N, s.LBr, QStringLiteral("broches"), QStringLiteral("Broche "), -1,
              [](const TObjet* o) { return static_cast<const TBroche*>(o)->TexteInfo(true); });
    TListPossedee<TListContour> contours;
    s.ContoursDans(contours);
    Compte107(N, contours, QStringLiteral("contours Ligne"), QStringLiteral("Contour "), 6,
              [](const TObjet* o) { return static_cast<const TContour*>(o)->TexteInfo(); });
    Compte107(N, s.LAr(), QStringLiteral("contours Arc"), QStringLiteral("Arc "), 6,
              [](const TObjet* o) { return static_cast<const TArc*>(o)->TexteInfo(); });
    Compte107(N, s.LCb(), QStringLiteral("courbes de Bézier"), QStringLiteral("Courbe "), 6,
              [](const TObjet* o) { return static_cast<const TCustomCourbe*>(o)->TexteInfo(); });
    Compte107(N, s.LZo(), QStringLiteral("contours fermés"), QStringLiteral("Contour fermé "), 6,
              [](const TObjet* o) { return static_cast<const TZoneDessin*>(o)->TexteInfo(0, true); });
    Compte107(N, s.LMd(), QStringLiteral("mini dessins"), QStringLiteral("Mini-Dessin "), 3,
              [](const TObjet* o) { return static_cast<const TMiniDessin*>(o)->TexteInfo(); });
    Compte107(N, s.LTe(), QStringLiteral("textes"), QStringLiteral("Texte "), 5,
              [&folio](const TObjet* o) { return static_cast<const TTexte*>(o)->TexteInfo(folio); });
    TNoeudListe& portes =
        N.Ajouter(QString::number(s.LPo().Count()) + QLatin1Char(' ') + QStringLiteral("portes") + QStringLiteral(": "), 2);
    for (int i = 0; i < s.LPo().Count(); ++i)
        portes.Ajouter(s.TextePorte(i));
    TNoeudListe& zendral = N.Ajouter(QString::number(s.LWi().Count()) + QLatin1Char(' ') +
                                         QStringLiteral("paramètres Zendral") + QStringLiteral(": "),
                                     2);
    if (s.LWi().IsNotVide() || !s.ChaineZendral.isEmpty()) {
        zendral.Ajouter(QStringLiteral("Chaîne: ") + s.ChaineZendral);
        for (int i = 0; i < s.LWi().Count(); ++i)
            zendral.Ajouter(QStringLiteral("Paramètre ") + QString::number(i) + QStringLiteral(": ") +
                            s.LWi().Item<TZendral>(i)->TexteInfo());
    }
}

} // namespace

std::vector<TNoeudListe> TModeleDlg107::Construire(const std::function<void()>& AProgression) const
{
    const auto avancer = [&AProgression] {
        if (AProgression)
            AProgression();
    };
    std::vector<TNoeudListe> arbre;
    const QFileInfo fichier(FName);

    TNoeudListe& f = arbre.emplace_back(TNoeudListe{QStringLiteral("Fichier"), 9, {}});
    f.Ajouter(QStringLiteral("Qorvela"));
    f.Ajouter(QStringLiteral("Liste des symboles"));
    f.Ajouter(FichierRapport());
    f.Ajouter(TexteDateCreation(QStringLiteral("dd/mm/yyyy")));

    TNoeudListe& sch = arbre.emplace_back(TNoeudListe{QStringLiteral("SCHEMA"), 9, {}});
    sch.Ajouter(QStringLiteral("Nom du fichier: ") + fichier.fileName().toUpper());
    sch.Ajouter(QStringLiteral("Répertoire du fichier: ") + fichier.path() + QLatin1Char('/'));
    sch.Ajouter(QStringLiteral("Origine: ") + TextePointCrochets(Sch.Dive.Origine));
    sch.Ajouter(QStringLiteral("Circuit créé avec la version: ") + QStringLiteral(" ") +
                TexteVersionLogiciel(Sch.Dive.Version));
    sch.Ajouter(QStringLiteral("Feuille visible: ") + TexteNumFolio(Sch.Dive.FActif, 0));

    TNoeudListe& tra = arbre.emplace_back(TNoeudListe{QStringLiteral("Transfert vers Plakoran"), -1, {}});
    tra.Ajouter(Sch.ParamT.TexteInfo());
    tra.Ajouter(Sch.ParamT.TexteInfoSup());

    TNoeudListe& feuilles = arbre.emplace_back(
        TNoeudListe{QStringLiteral("FEUILLE: ") + QString::number(Sch.ListFo.Count()), 13, {}});
    for (int i = 0; i < Sch.ListFo.Count(); ++i) {
        const TFolio& fo = *Sch.GetFolio(i);
        const QString folio = Feuille107(i);
        TNoeudListe& n = feuilles.Ajouter(QStringLiteral("Feuille ") + TexteNumFolio(i, 0));
        n.Ajouter(fo.TexteInfo(0));
        n.Ajouter(fo.TexteInfo(1));
        for (const bool ligne : {true, false}) {
            const TCadreRepere& c = ligne ? fo.CG : fo.CH;
            TNoeudListe& nc = n.Ajouter(ligne ? QStringLiteral("Cadre repère Ligne (CG)")
                                              : QStringLiteral("Cadre repère Colonne (CH)"));
            nc.Ajouter(c.TexteInfo());
            Compte107(nc, c.LTex, QStringLiteral("Texte(s)"), QStringLiteral("Texte "), 1,
                      [&folio](const TObjet* o) { return static_cast<const TTexte*>(o)->TexteInfo(folio); });
            Compte107(nc, c.LDst, QStringLiteral("Dessin(s)"), QStringLiteral("Dessin Dst "), 1,
                      [&folio](const TObjet* o) { return static_cast<const TDessinDsT*>(o)->TexteInfo(folio); });
        }
        TNoeudListe& cart = n.Ajouter(QStringLiteral("Cartouche"));
        Compte107(cart, fo.LCartoucheDst, QStringLiteral("Dessin(s) Dst"), QStringLiteral("Dessin Dst "), 1,
                  [&folio](const TObjet* o) { return static_cast<const TDessinDsT*>(o)->TexteInfo(folio); });
        Compte107(cart, fo.LCartoucheTex, QStringLiteral("Texte(s)"), QStringLiteral("Texte "), 1,
                  [&folio](const TObjet* o) { return static_cast<const TTexte*>(o)->TexteInfo(folio); });
        Compte107(cart, fo.LCartoucheLog, QStringLiteral("Image(s)"), QStringLiteral("Image "), 1,
                  [&folio](const TObjet* o) { return static_cast<const TLogoQV*>(o)->TexteInfo(folio); });
    }

    TNoeudListe& syms = arbre.emplace_back(TNoeudListe{QString(), 8, {}});
    for (int i = 0; i < R.ListS.Count(); ++i) {
        const TSymbole& s = *R.ListS.Symbole(i);
        TNoeudListe& n = syms.Ajouter(QStringLiteral("Symbole n° ") + QString::number(i) + QStringLiteral(": ") +
                                      TexteVuChamp(s.Champ[1]) + QStringLiteral(", ") + TexteVuChamp(s.Champ[2]));
        Symbole107(n, s, AfficherPointer);
        avancer();
    }
    syms.Texte = QStringLiteral("SYMBOLE: ") + QString::number(R.ListS.Count());

    const auto categorie = [&](const TListObjet& L, int AImage, const QString& APrefixe, const QString& AEntete,
                               const std::function<QString(const TObjet*)>& ADescription, bool AProgres) {
        TNoeudListe& c = arbre.emplace_back(TNoeudListe{QString(), AImage, {}});
        for (int i = 0; i < L.Count(); ++i) {
            QString t = APrefixe + QString::number(i) + QStringLiteral(": ") + ADescription(L[i]);
            if (AfficherPointer)
                t = Adresse107(L[i]) + QStringLiteral("--> ") + t;
            c.Ajouter(t);
            if (AProgres)
                avancer();
        }
        c.Texte = AEntete + QString::number(L.Count());
        return std::ref(c);
    };
    const auto folioDe = [](const TObjet* o) { return Feuille107(static_cast<const TAvecFolio*>(o)->Folio()); };
    categorie(R.ListF, 7, QStringLiteral("Fil,Bus  "), QStringLiteral("FIl et BUS: "),
              [](const TObjet* o) { return static_cast<const TFilBus*>(o)->TexteInfo(); }, true);
    categorie(R.ListJ, 4, QStringLiteral("Jonction "), QStringLiteral("JONCTION: "),
              [](const TObjet* o) { return static_cast<const TJonction*>(o)->TexteInfo(); }, true);
    categorie(R.ListLa, 10, QStringLiteral("Label "), QStringLiteral("LABEL: "),
              [](const TObjet* o) { return static_cast<const TLabele*>(o)->TexteInfo(); }, true);
    categorie(R.ListE, 11, QStringLiteral("Entrée de bus "), QStringLiteral("ENTREE DE BUS: "),
              [](const TObjet* o) { return static_cast<const TEntreBus*>(o)->TexteInfo(); }, true);
    categorie(R.ListT, 5, QStringLiteral("Texte "), QStringLiteral("TEXTE: "),
              [&](const TObjet* o) { return static_cast<const TTexte*>(o)->TexteInfo(folioDe(o)); }, true);
    categorie(R.ListZt, 5, QStringLiteral("Zone de texte "), QStringLiteral("ZONE DE TEXTE: "),
              [&](const TObjet* o) { return static_cast<const TZoneTexte*>(o)->TexteInfo(folioDe(o)); }, false);
    categorie(R.ListDst, 12, QStringLiteral("Dessin Dst "), QStringLiteral("DESSIN type DST: "),
              [&](const TObjet* o) { return static_cast<const TDessinDsT*>(o)->TexteInfo(folioDe(o)); }, true);
    categorie(R.ListDat, 12, QStringLiteral("Dessin Dat "), QStringLiteral("DESSIN type DAT: "),
              [&](const TObjet* o) { return static_cast<const TDessinDaT*>(o)->TexteInfo(folioDe(o)); }, true);
    categorie(R.ListDcb, 12, QStringLiteral("Courbe "), QStringLiteral("COURBE: "),
              [&](const TObjet* o) { return static_cast<const TDessinCourbe*>(o)->TexteInfo(folioDe(o)); }, false);
    categorie(R.ListLo, 13, QStringLiteral("Image "), QStringLiteral("IMAGE: "),
              [](const TObjet* o) {
                  const auto* l = static_cast<const TLogoQV*>(o);
                  return l->TexteInfo(Feuille107(l->Folio));
              },
              false);
    TNoeudListe& notes = arbre.emplace_back(TNoeudListe{QString(), 14, {}});
    for (int i = 0; i < R.ListZn.Count(); ++i) {
        const auto* z = R.ListZn.Item<TZoneNote>(i);
        QString t = TexteNumFolio(z->Folio(), 2) + QStringLiteral(", ") + z->TexteInfo1();
        if (AfficherPointer)
            t = Adresse107(z) + QStringLiteral("--> ") + t;
        notes.Ajouter(t).Ajouter(QStringLiteral("Note ") + QString::number(i) + QStringLiteral(": ") +
                                 z->TZoneTexte::TexteInfo(Feuille107(z->Folio())));
    }
    notes.Texte = QStringLiteral("NOTE: ") + QString::number(R.ListZn.Count());
    categorie(R.ListWc, -1, QStringLiteral("Cmd Zendral "), QStringLiteral("Commande Zendral: "),
              [](const TObjet* o) { return static_cast<const TZDCommand*>(o)->TexteInfo(); }, false);
    return arbre;
}

std::array<int, 11> TModeleDlg107::TabMax() const
{
    return {R.ListS.Count(), R.ListF.Count(),  R.ListJ.Count(),  R.ListLa.Count(), R.ListE.Count(), R.ListT.Count(),
            R.ListDst.Count(), R.ListDat.Count(), R.ListLo.Count(), R.ListZt.Count(), R.ListZn.Count()};
}

QString TModeleDlg107::QuestionSuppression(int AGenre, int ANumero)
{
    static const char* const mots[11] = {"le symbole", "le fil ou bus", "la jonction", "le label",
                                         "l'entrée de bus", "le texte", "le dessin Dst", "le dessin Dat",
                                         "l'image", "la zone de texte", "la note"};
    if (AGenre < 1 || AGenre > 11)
        return {};
    return QStringLiteral("Supprimer ") + QString::fromUtf8(mots[AGenre - 1]) + QStringLiteral(" ") +
           QStringLiteral("n°") + QStringLiteral(" ") + QString::number(ANumero) + QStringLiteral(" ?");
}

bool TModeleDlg107::Supprimer(int AGenre, int ANumero, const TSauverEtape& ASauver,
                              const std::function<void(const TObjet*)>& AOublier)
{
    const std::array<std::pair<TListObjet*, TListObjet*>, 11> listes{{
        {&R.ListS, &Sch.ListS},
        {&R.ListF, &Sch.ListF},
        {&R.ListJ, &Sch.ListJ},
        {&R.ListLa, &Sch.ListLa},
        {&R.ListE, &Sch.ListE},
        {&R.ListT, &Sch.ListT},
        {&R.ListDst, &Sch.ListDst},
        {&R.ListDat, &Sch.ListDat},
        {&R.ListLo, &Sch.ListLo},
        {&R.ListZt, &Sch.ListZt},
        {&R.ListZn, &Sch.ListZn},
    }};
    if (AGenre < 1 || AGenre > 11)
        return false;
    const auto [liste, document] = listes[static_cast<std::size_t>(AGenre - 1)];
    if (!liste->IndexValide(ANumero))
        return false;
    TObjet* o = (*liste)[ANumero];
    if (!document->IsDansListe(o))
        return false;
    QString operation = QuestionSuppression(AGenre, ANumero);
    operation.chop(2);
    std::unique_ptr<TEtapeEdition> etape = ASauver ? ASauver(operation) : nullptr;
    // The listed views go first, then whatever else still points at the object.
    for (const auto& [vue, doc] : listes)
        vue->Clear();
    if (AOublier)
        AOublier(o);
    document->FreeDelete(o);
    if (etape)
        etape->Valider();
    Refresh = true;
    RemplirListes();
    return true;
}

QStringList TModeleDlg107::LignesArbre(const std::vector<TNoeudListe>& AArbre)
{
    QStringList lignes;
    const std::function<void(const TNoeudListe&, int)> ecrire = [&](const TNoeudListe& n, int niveau) {
        lignes.append(QString(niveau, QLatin1Char('\t')) + n.Texte);
        for (const TNoeudListe& e : n.Enfants)
            ecrire(e, niveau + 1);
    };
    for (const TNoeudListe& n : AArbre)
        ecrire(n, 0);
    return lignes;
}

QStringList TModeleDlg107::LignesSymboles(bool ARegrouper) const
{
    QStringList corps;
    QStringList ecrits;
    for (int i = 0; i < R.ListS.Count(); ++i) {
        const TSymbole& s = *R.ListS.Symbole(i);
        if (ARegrouper && ecrits.contains(s.Champ[1].Text))
            continue;
        ecrits.append(s.Champ[1].Text);
        corps.append(CompleterEspaces(QString::number(corps.size()), 5) + QStringLiteral("  ") +
                     CompleterEspaces(s.Champ[1].Text, 10) + CompleterEspaces(s.Champ[2].Text, 15) +
                     CompleterEspaces(s.Champ[3].Text, 15));
    }
    QStringList lignes;
    lignes.append(QStringLiteral("Nom du fichier: ") + QFileInfo(FName).fileName().toUpper());
    lignes.append(QStringLiteral("Feuille(s) concernée(s): ") + DecrireSetFolio(SetFolio, 0, Sch.ListFo.Count()));
    lignes.append(QString());
    lignes.append((ARegrouper ? QStringLiteral("Nombre de composant: ") : QStringLiteral("Nombre de symbole: ")) +
                  QString::number(corps.size()));
    lignes.append(QString());
    lignes.append(corps);
    return lignes;
}

QString TModeleDlg107::FichierRapport() const
{
    const QFileInfo f(FName);
    if (FName.isEmpty())
        return {};
    return FName.left(FName.size() - f.suffix().size() - (f.suffix().isEmpty() ? 0 : 1)) + QStringLiteral(".txt");
}
