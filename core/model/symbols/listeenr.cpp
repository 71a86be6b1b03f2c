/*
 * Groups symbols into bill-of-materials entries and formats them. RegrouperSymboles takes each
 * symbol's key from CleRegroupement and hands the symbol's name to TListEnr. TListEnr finds or
 * creates the group by the exact key text, and TEnr formats the group's text and CSV lines. The
 * remaining functions pick the grid's symbols and convert prices between cell text and integer
 * hundredths.
 */
#include "core/model/symbols/listeenr.h"

#include "core/foundation/exporttableur.h"
#include "core/foundation/numbers.h"
#include "core/model/document/setfolio.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/textfile.h"

#include <cmath>

QString TEnr::ListeDesNoms() const
{
    return Nom.join(QStringLiteral(", "));
}

QString TEnr::Text(bool AUseTab) const
{
    // The count is the number of names, so a name added twice by AddNewSimple counts twice; "R1",
    // "R2" with "10k" gives "R1, R2: 2 x 10k".
    const QString compte = QString::number(Nom.size()) + QStringLiteral(" x ") + Valeur;
    return ListeDesNoms() + (AUseTab ? QStringLiteral("\t\t") : QStringLiteral(": ")) + compte;
}

QString TEnr::ExportCVS(const QString& ASeparateur) const
{
    return ListeDesNoms() + ASeparateur + QString::number(Nom.size()) + ASeparateur + Valeur;
}

TEnr* TListEnr::Ajouter(const QString& ANom, const QString& AValeur, bool AUnique)
{
    // Groups are matched by exact, case-sensitive text; only the name check for gates ignores
    // case.
    if (TEnr* e = ValeurExiste(AValeur)) {
        if (!AUnique || !e->Nom.contains(ANom, Qt::CaseInsensitive))
            e->Nom.append(ANom);
        return e;
    }
    auto e = std::make_unique<TEnr>();
    e->Nom.append(ANom);
    e->Valeur = AValeur;
    m_enr.push_back(std::move(e));
    return m_enr.back().get();
}

void TListEnr::AddNewSimple(const QString& ANom, const QString& AValeur)
{
    Ajouter(ANom, AValeur, false);
}

void TListEnr::AddNewCIPorte(const QString& ANom, const QString& AValeur)
{
    Ajouter(ANom, AValeur, true);
}

TEnr* TListEnr::ValeurExiste(const QString& AValeur) const
{
    for (const auto& e : m_enr)
        if (e->Valeur == AValeur)
            return e.get();
    return nullptr;
}

TEnr* TListEnr::NomExiste(const QString& ANom) const
{
    for (const auto& e : m_enr)
        if (!e->Nom.isEmpty() && e->Nom.first() == ANom)
            return e.get();
    return nullptr;
}


QStringList TListEnr::ExportCSV() const
{
    QStringList lignes;
    for (const auto& e : m_enr)
        lignes.append(ChampCSV(e->ListeDesNoms()) + QLatin1Char(';') + QString::number(e->Nom.size()) +
                      QLatin1Char(';') + ChampCSV(e->Valeur));
    return lignes;
}

bool TListEnr::ExportCSV(const QString& AFileName) const
{
    return EcrireLignes(AFileName, ExportCSV(), EncodageTexte::Utf8);
}

QStringList CriteresRegroupement()
{
    return {QStringLiteral("Valeur"),
            QStringLiteral("Empreinte"),
            QStringLiteral("Empreinte CMS"),
            QStringLiteral("Champ 5"),
            QStringLiteral("Champ 6"),
            QStringLiteral("Champ 7"),
            QStringLiteral("Champ 8"),
            QStringLiteral("Réf. Constructeur: Nom"),
            QStringLiteral("Réf. Constructeur: Réf 1"),
            QStringLiteral("Réf. Constructeur: Réf 2"),
            QStringLiteral("Nom du fichier"),
            QStringLiteral("Commentaire")};
}

QString CleRegroupement(const TSymbole& S, int ACritere)
{
    switch (ACritere) {
    case 7:
        return S.RefConstr().Nom;
    case 8:
        return S.RefConstr().Ref1;
    case 9:
        return S.RefConstr().Ref2;
    case 10:
        return S.Divers.Fichier.Fichier;
    case 11:
        return S.Divers.Commentaire;
    // Any criterion outside 7..11 is clamped into 0..6 and shifted by two. So 0 reads field 2, 3
    // ("Champ 5") reads field 5, 12 reads field 8 and -1 reads field 2.
    default:
        // 0..6: fields 2 to 8.
        return S.Champ[qBound(0, ACritere, 6) + 2].Text;
    }
}

void ConstruireListeGrille(const TListSym& ASource, const TSetFolio& ASetFolio, bool AIgnorer1Broche,
                           TListSym& AResultat)
{
    AResultat.Clear();
    for (int i = 0; i < ASource.Count(); ++i) {
        TSymbole* s = ASource.Symbole(i);
        // Power symbols and symbols on sheets outside the set are dropped before the pin test.
        if (s->IsAlim() || !IsFolioDansSet(s->Folio(), ASetFolio))
            continue;
        if (AIgnorer1Broche && s->LBr.Count() == 1)
            continue;
        AResultat.Add(s);
    }
    AResultat.TrierSelonOrdre(1, taAlphaN);
}

void RegrouperSymboles(const TListSym& AListe, int ACritere, TListEnr& AResultat)
{
    AResultat.Clear();
    for (int i = 0; i < AListe.Count(); ++i) {
        const TSymbole* s = AListe.Symbole(i);
        const QString cle = CleRegroupement(*s, ACritere);
        // HasPorte decides whether a repeated name is kept once or added again.
        if (s->HasPorte())
            AResultat.AddNewCIPorte(s->Nom(), cle);
        else
            AResultat.AddNewSimple(s->Nom(), cle);
    }
}

QStringList LignesGroupes(const TListEnr& AListe, bool AUseTab, bool ASeparerLettres)
{
    QStringList lignes;
    // Starting from a blank gives the first group an empty line before it unless its own text
    // starts with a space. For example, groups C1, C2, R1 give an empty line, C1, C2, an empty
    // line, then R1.
    QString precedente = QStringLiteral(" ");
    for (int i = 0; i < AListe.Count(); ++i) {
        const QString l = AListe.Text(i, AUseTab);
        if (ASeparerLettres && l.left(1) != precedente.left(1))
            lignes.append(QString());
        lignes.append(l);
        precedente = l;
    }
    return lignes;
}

std::optional<int> LirePrixCellule(const QString& ACellule)
{
    const QString t = ACellule.trimmed();
    if (t.isEmpty())
        return 0;
    double x = 0;
    if (!LireReel(t, x) || !std::isfinite(x))
        return std::nullopt;
    // nearbyint rounds in the current rounding mode (to nearest by default); 12.5 gives 1250.
    const double centimes = std::nearbyint(x * 100);
    // The same bound as the dialog's price entry, so the value fits.
    if (std::fabs(centimes) > 2000000.0 * 100)
        return std::nullopt;
    return static_cast<int>(centimes);
}

QString TextePrix(int APrix)
{
    // Dividing by 100.0 keeps the hundredths: 1250 gives the text for 12.5.
    return TexteReel(2, APrix / 100.0);
}
