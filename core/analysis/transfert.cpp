#include "core/analysis/transfert.h"

#include "core/analysis/vre.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/version.h"
#include "core/platform/textfile.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>

namespace {

void EnleverSpecialNetlist(TListSym& LS, TSpecialQV ASpecial)
{
    for (int i = LS.Count() - 1; i >= 0; --i)
        if (LS.Symbole(i)->Divers.Special == ASpecial)
            LS.Delete(i);
}

// The three lines that open both Calay files.
QStringList EnteteCalay(const QString& AFichier, const QDateTime& AMoment)
{
    return {QStringLiteral("- Qorvela"), QStringLiteral("- ") + AFichier,
            QStringLiteral("- ") + TexteDateCreation(QStringLiteral("dd/mm/yyyy"), AMoment)};
}

QString EmpreinteNetlist(const TSchema& Sch, const TSymbole& S)
{
    return Sch.ParamT.EmpCMS ? S.Champ[4].Text : S.Champ[3].Text;
}

bool EcrireNetlist(const QString& AFichier, const QStringList& ALignes, TResultatNetlist& R)
{
    QString erreur;
    if (!EcrireLignes(AFichier, ALignes, EncodageTexte::Ansi, &erreur)) {
        R.Erreur = erreur;
        return false;
    }
    R.Fichiers << AFichier;
    return true;
}

void FinNetlist(TResultatNetlist& R, const QString& ATitre)
{
    R.Journal << QString() << QStringLiteral("Processus terminé avec succès") << ATitre;
    R.Journal << R.Fichiers;
    R.Ecrit = true;
}

} // namespace

TNetlist PreparerNetlist(const TSchema& Sch, TGenreNetlist AGenre, int ACible)
{
    TNetlist n;
    TRecordListSch R;
    Sch.GarderNetSelonFeuille(R, FoliosConcernes(Sch.ParamT));
    if (ACible == 0) {
        EnleverSpecialNetlist(R.ListS, sSondeU);
        if (AGenre == TGenreNetlist::Transfert)
            EnleverSpecialNetlist(R.ListS, sInitC);
    }
    TListRech rech;
    rech.Init(R.ListS, R.ListF, R.ListJ, R.ListLa, R.ListE, ACible);
    EnleverSpecialNetlist(R.ListS, sSondeI);
    R.ListF.VerifierValidite();
    for (int i = R.ListF.Count() - 1; i >= 0; --i)
        if (R.ListF.FilBus(i)->IsBus())
            R.ListF.Delete(i);
    n.Journal << QStringLiteral("1 - Recherche des liaisons");
    if (R.ListF.IsVide() && R.ListE.IsVide()) {
        n.Journal << QStringLiteral("Aucune liaison dans ce schéma");
        return n;
    }
    n.AvecLiaison = true;

    while (TRech* premier = rech.Premier()) {
        TReseauRech reseau;
        rech.ChercherReseau(*premier, reseau);
        TReseauNetlist rn;
        rn.Numero = static_cast<int>(n.Reseaux.size()) + 1;
        rn.Broches = reseau.BrochesDuReseau();
        n.Journal << QStringLiteral(" Réseau n° ") + QString::number(rn.Numero);
        for (const TBrocheReseau& b : rn.Broches)
            n.Journal << QStringLiteral("Br. ") % b.Broche->Num % QStringLiteral(" de ") % b.Symbole->Champ[1].Text;
        n.Reseaux.push_back(std::move(rn));
        rech.Enlever(reseau);
    }

    n.Journal << (AGenre == TGenreNetlist::Transfert ? QStringLiteral("2 - Nomenclature des symboles")
                                                     : QStringLiteral("2 - Création du fichier CMP"))
              << QStringLiteral("2a - Traitement des CI avec portes");
    // Of several gates of one component the last in working order stays;
    // names compare exactly, as the nets' pins name their components.
    QSet<QString> vus;
    vus.reserve(R.ListS.Count());
    std::vector<const TSymbole*> composants;
    for (int i = R.ListS.Count() - 1; i >= 0; --i) {
        const TSymbole* s = R.ListS.Symbole(i);
        if (vus.contains(s->Nom())) {
            n.Journal << QStringLiteral("( Doublon: ") + s->Nom() + QStringLiteral(" )");
            continue;
        }
        vus.insert(s->Nom());
        composants.push_back(s);
    }
    std::reverse(composants.begin(), composants.end());
    n.Journal << QStringLiteral("2b - Nomenclature");
    for (const TSymbole* s : composants) {
        if (s->IsAlim())
            continue;
        n.Composants.push_back(s);
        n.Journal << s->Champ[1].Text % QStringLiteral(", ") % s->Champ[2].Text % QStringLiteral(", ")
                         % EmpreinteNetlist(Sch, *s);
    }
    return n;
}

QStringList LignesTRA(const TSchema& Sch, const TNetlist& ANetlist, const QString& AFileName)
{
    QStringList l;
    std::size_t broches = 0;
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        broches += r.Broches.size();
    l.reserve(static_cast<qsizetype>(broches + ANetlist.Composants.size()) + 16);
    l << AFileName << LigneMarqueur(QStringLiteral("#Version")) << TexteVersionCourte(VersionLogiciel)
      << ChampTexte(TexteIdentifiant()) + ChampTexte(QStringLiteral("Varnelis"))
      << LigneMarqueur(QStringLiteral("#Reseaux"));
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        for (const TBrocheReseau& b : r.Broches)
            l << ChampEntier(r.Numero) + b.Symbole->TexteBrocheTransfertPN(*b.Broche);
    l << LigneMarqueur(QStringLiteral("#NombreReseaux")) << ChampEntier(static_cast<long long>(ANetlist.Reseaux.size()))
      << LigneMarqueur(QStringLiteral("#Symbole"));
    for (const TSymbole* s : ANetlist.Composants)
        l << s->TexteTransfertPN();
    l << LigneMarqueur(QStringLiteral("#NombreSymbole"))
      << ChampEntier(static_cast<long long>(ANetlist.Composants.size()))
      << LigneMarqueur(QStringLiteral("#Parametre"))
      << ChampBooleen(Sch.ParamT.FUnique) + ChampBooleen(Sch.ParamT.EmpCMS) << LigneMarqueur(NomFinSection);
    return l;
}

TResultatNetlist CreerFichierTRA(TSchema& Sch, const QString& AFileName, int ACible)
{
    TResultatNetlist r;
    r.Journal << QStringLiteral("Création d' un fichier TRA ( Transfert vers Plakoran )") << AFileName;
    Sch.VerifierParamTransfert();
    r.Journal << Sch.ParamT.TexteInfo();
    const TNetlist n = PreparerNetlist(Sch, TGenreNetlist::Transfert, ACible);
    r.Journal << n.Journal;
    if (!n.AvecLiaison || !EcrireNetlist(AFileName, LignesTRA(Sch, n, AFileName), r))
        return r;
    FinNetlist(r, QStringLiteral("Création du fichier:"));
    return r;
}

QStringList LignesCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment)
{
    QStringList l = EnteteCalay(ABase + QStringLiteral(".net"), AMoment);
    for (const TReseauNetlist& r : ANetlist.Reseaux) {
        QStringList groupes;
        for (const TBrocheReseau& b : r.Broches)
            groupes << b.Symbole->Nom() + QLatin1Char('(') + b.Broche->Num + QLatin1Char(')');
        l << QStringLiteral("/N") + QString::number(r.Numero) + QLatin1Char('\t') + groupes.join(QLatin1Char(' '))
                 + QLatin1Char(';');
    }
    return l;
}

QStringList LignesCalayCmp(const TSchema& Sch, const TNetlist& ANetlist, const QString& ABase,
                           const QDateTime& AMoment)
{
    QStringList l = EnteteCalay(ABase + QStringLiteral(".cmp"), AMoment);
    for (const TSymbole* s : ANetlist.Composants)
        l << s->TexteTransfertCalay(Sch.ParamT.EmpCMS);
    return l;
}

TResultatNetlist CreerFichierCallay(const TSchema& Sch, const QString& ABase, int ACible, const QDateTime& AMoment)
{
    TResultatNetlist r;
    r.Journal << QStringLiteral("Création d'une netlist au format Calay") << Sch.FileName << Sch.ParamT.TexteInfo();
    const TNetlist n = PreparerNetlist(Sch, TGenreNetlist::Calay, ACible);
    r.Journal << n.Journal;
    if (!n.AvecLiaison)
        return r;
    if (!EcrireNetlist(ABase + QStringLiteral(".cmp"), LignesCalayCmp(Sch, n, ABase, AMoment), r)
        || !EcrireNetlist(ABase + QStringLiteral(".net"), LignesCalayNet(n, ABase, AMoment), r))
        return r;
    FinNetlist(r, QStringLiteral("Création des fichiers:"));
    return r;
}
