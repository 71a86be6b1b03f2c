#include "core/analysis/transfert.h"

#include "core/analysis/vre.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/version.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// Keeps, in their order, the entries for which AGarder holds, in one pass:
// the working lists of a large document hold hundreds of thousands of
// entries, and taking them out one by one shifts the rest each time.
template <class T, class F>
void GarderSeulementNetlist(TListObjet& L, F AGarder)
{
    std::vector<TObjet*> gardes;
    gardes.reserve(static_cast<std::size_t>(L.Count()));
    for (TObjet* o : L)
        if (AGarder(*static_cast<const T*>(o)))
            gardes.push_back(o);
    if (static_cast<int>(gardes.size()) == L.Count())
        return;
    L.Clear();
    for (TObjet* o : gardes)
        L.Add(o);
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

// Lines encoded straight into a file's bytes, as the text file writer
// encodes a list of lines in the Windows code page: a netlist of a large
// document has hundreds of thousands of lines, which are never made as
// strings. A line is given in pieces; a character outside the basic plane
// split over two pieces still becomes one "?", as in the whole line.
class OctetsNetlist {
public:
    void Texte(const QString& ATexte) { Caracteres(ATexte.constData(), ATexte.size()); }
    void Caractere(QChar C)
    {
        const char16_t c = C.unicode();
        // Most characters are their own byte: ASCII and Latin-1 above 0xA0.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            Reserver(1);
            m_octets[m_n++] = static_cast<char>(c);
            m_hautSeul = false;
            return;
        }
        Caracteres(&C, 1);
    }
    void Entier(long long AValeur)
    {
        char chiffres[24];
        const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, AValeur);
        const qsizetype n = fin - chiffres;
        Reserver(n);
        std::memcpy(m_octets.data() + m_n, chiffres, static_cast<std::size_t>(n));
        m_n += n;
        m_hautSeul = false;
    }
    // The integer and the field separator.
    void ChampEntier(long long AValeur)
    {
        Entier(AValeur);
        Caractere(SeparateurChamp);
    }
    void ChampTexte(const QString& ATexte)
    {
        Texte(ATexte);
        Caractere(SeparateurChamp);
    }
    void Marqueur(const QString& ANom)
    {
        Caractere(MarqueSection);
        Texte(ANom);
        Caractere(MarqueSection);
        FinLigne();
    }
    void Ligne(const QString& ATexte)
    {
        Texte(ATexte);
        FinLigne();
    }
    void FinLigne()
    {
        Reserver(2);
        m_octets[m_n++] = '\r';
        m_octets[m_n++] = '\n';
        m_hautSeul = false;
    }
    QByteArray Fin()
    {
        m_octets.truncate(m_n);
        return std::move(m_octets);
    }

    // Room for n more bytes.
    void Reserver(qsizetype n)
    {
        if (m_n + n > m_octets.size())
            m_octets.resize(std::max(m_octets.size() * 2, m_n + n + 4096));
    }

private:
    QByteArray m_octets;
    qsizetype m_n = 0;
    // The last piece ended on a high surrogate, written as "?" alone.
    bool m_hautSeul = false;
    void Caracteres(const QChar* c, qsizetype n)
    {
        if (n == 0)
            return;
        if (m_hautSeul && c[0].isLowSurrogate()) {
            ++c;
            --n;
        }
        m_hautSeul = false;
        if (n == 0)
            return;
        Reserver(n);
        m_n += EncodeWindows1252(c, n, m_octets.data() + m_n);
        m_hautSeul = c[n - 1].isHighSurrogate();
    }
};

bool EcrireOctetsNetlist(const QString& AFichier, const QByteArray& AOctets, TResultatNetlist& R)
{
    QString erreur;
    if (!EcrireOctetsAtomique(AFichier, AOctets, &erreur)) {
        R.Erreur = erreur;
        return false;
    }
    R.Fichiers << AFichier;
    return true;
}

// " Réseau n° " and the number, made in one string: one line per net.
QString LigneReseauJournal(int ANumero)
{
    static const QString debut = QStringLiteral(" Réseau n° ");
    char chiffres[16];
    const auto [fin, code] = std::to_chars(chiffres, chiffres + sizeof chiffres, ANumero);
    const qsizetype n = fin - chiffres;
    QString ligne(debut.size() + n, Qt::Uninitialized);
    QChar* c = ligne.data();
    std::copy(debut.constBegin(), debut.constEnd(), c);
    for (qsizetype i = 0; i < n; ++i)
        c[debut.size() + i] = QLatin1Char(chiffres[i]);
    return ligne;
}

void FinNetlist(TResultatNetlist& R, const QString& ATitre)
{
    R.Journal << QString() << QStringLiteral("Processus terminé avec succès") << ATitre;
    R.Journal << R.Fichiers;
    R.Ecrit = true;
}

} // namespace

TNetlist PreparerNetlist(const TSchema& Sch, TGenreNetlist AGenre, int ACible, const TReseauxVRE* AVerif)
{
    TNetlist n;
    TRecordListSch R;
    const TSetFolio folios = FoliosConcernes(Sch.ParamT);
    Sch.GarderNetSelonFeuille(R, folios);
    const bool reprendre = AVerif && AVerif->Cible == ACible && AVerif->Folios == folios
                           && !(AGenre == TGenreNetlist::Transfert && ACible == 0 && AVerif->AvecInitC);
    if (ACible == 0) {
        const bool sansInitC = AGenre == TGenreNetlist::Transfert;
        GarderSeulementNetlist<TSymbole>(R.ListS, [&](const TSymbole& S) {
            return S.Divers.Special != sSondeU && !(sansInitC && S.Divers.Special == sInitC);
        });
    }
    TListRech rech;
    if (!reprendre)
        rech.Init(R.ListS, R.ListF, R.ListJ, R.ListLa, R.ListE, ACible);
    GarderSeulementNetlist<TSymbole>(R.ListS, [](const TSymbole& S) { return S.Divers.Special != sSondeI; });
    // The zero-length wires (TListFBu.VerifierValidite), then the buses.
    GarderSeulementNetlist<TFilBus>(R.ListF, [](const TFilBus& F) { return F.A1 != F.A2 && !F.IsBus(); });
    n.Journal << QStringLiteral("1 - Recherche des liaisons");
    if (R.ListF.IsVide() && R.ListE.IsVide()) {
        n.Journal << QStringLiteral("Aucune liaison dans ce schéma");
        return n;
    }
    n.AvecLiaison = true;

    const auto ajouterReseau = [&n](std::vector<TBrocheReseau> ABroches) {
        TReseauNetlist rn;
        rn.Numero = static_cast<int>(n.Reseaux.size()) + 1;
        rn.Broches = std::move(ABroches);
        n.Journal << LigneReseauJournal(rn.Numero);
        for (const TBrocheReseau& b : rn.Broches)
            n.Journal << QStringLiteral("Br. ") % b.Broche->Num % QStringLiteral(" de ") % b.Symbole->Champ[1].Text;
        n.Reseaux.push_back(std::move(rn));
    };
    if (reprendre) {
        qsizetype lignes = 0;
        for (const std::vector<TBrocheReseau>& b : AVerif->Reseaux)
            lignes += 1 + static_cast<qsizetype>(b.size());
        n.Journal.reserve(n.Journal.size() + lignes + R.ListS.Count() + 8);
        n.Reseaux.reserve(AVerif->Reseaux.size());
        for (const std::vector<TBrocheReseau>& b : AVerif->Reseaux)
            ajouterReseau(b);
    } else {
        // About a net and two pins per item of a small net, a line for each.
        n.Journal.reserve(n.Journal.size() + static_cast<qsizetype>(rech.Count()) + R.ListS.Count() + 8);
        TReseauRech reseau;
        while (TRech* premier = rech.Premier()) {
            rech.ChercherReseau(*premier, reseau);
            ajouterReseau(reseau.BrochesDuReseau());
            rech.Enlever(reseau);
        }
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

QByteArray OctetsTRA(const TSchema& Sch, const TNetlist& ANetlist, const QString& AFileName)
{
    OctetsNetlist o;
    std::size_t broches = 0;
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        broches += r.Broches.size();
    o.Reserver(static_cast<qsizetype>(broches * 24 + ANetlist.Composants.size() * 48) + 1024);
    o.Ligne(AFileName);
    o.Marqueur(QStringLiteral("#Version"));
    o.Ligne(TexteVersionCourte(VersionLogiciel));
    o.ChampTexte(TexteIdentifiant());
    o.ChampTexte(QStringLiteral("Varnelis"));
    o.FinLigne();
    o.Marqueur(QStringLiteral("#Reseaux"));
    // A pin's line, as TSymbole.TexteBrocheTransfertPN writes it after the net's number.
    for (const TReseauNetlist& r : ANetlist.Reseaux) {
        for (const TBrocheReseau& b : r.Broches) {
            o.ChampEntier(r.Numero);
            o.ChampTexte(b.Symbole->Champ[1].Text);
            o.ChampTexte(b.Broche->Num);
            o.ChampEntier(Ord(b.Broche->Genre));
            o.ChampTexte(b.Broche->Nom);
            o.FinLigne();
        }
    }
    o.Marqueur(QStringLiteral("#NombreReseaux"));
    o.ChampEntier(static_cast<long long>(ANetlist.Reseaux.size()));
    o.FinLigne();
    o.Marqueur(QStringLiteral("#Symbole"));
    // A component's line, as TSymbole.TexteTransfertPN writes it.
    for (const TSymbole* s : ANetlist.Composants) {
        for (int i = 1; i <= 4; ++i)
            o.ChampTexte(s->Champ[i].Text);
        o.ChampEntier(s->Origine.X);
        o.ChampEntier(s->Origine.Y);
        for (int i = 1; i <= 4; ++i)
            o.ChampEntier(s->Champ[i].Visible ? 1 : 0);
        o.FinLigne();
    }
    o.Marqueur(QStringLiteral("#NombreSymbole"));
    o.ChampEntier(static_cast<long long>(ANetlist.Composants.size()));
    o.FinLigne();
    o.Marqueur(QStringLiteral("#Parametre"));
    o.ChampEntier(Sch.ParamT.FUnique ? 1 : 0);
    o.ChampEntier(Sch.ParamT.EmpCMS ? 1 : 0);
    o.FinLigne();
    o.Marqueur(NomFinSection);
    return o.Fin();
}

TResultatNetlist CreerFichierTRA(TSchema& Sch, const QString& AFileName, int ACible, const TReseauxVRE* AVerif)
{
    TResultatNetlist r;
    r.Journal << QStringLiteral("Création d' un fichier TRA ( Transfert vers Plakoran )") << AFileName;
    Sch.VerifierParamTransfert();
    r.Journal << Sch.ParamT.TexteInfo();
    TNetlist n = PreparerNetlist(Sch, TGenreNetlist::Transfert, ACible, AVerif);
    r.Journal.append(std::move(n.Journal));
    if (!n.AvecLiaison || !EcrireOctetsNetlist(AFileName, OctetsTRA(Sch, n, AFileName), r))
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

namespace {

void EnteteCalayOctets(OctetsNetlist& o, const QString& AFichier, const QDateTime& AMoment)
{
    for (const QString& l : EnteteCalay(AFichier, AMoment))
        o.Ligne(l);
}

} // namespace

QByteArray OctetsCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment)
{
    OctetsNetlist o;
    EnteteCalayOctets(o, ABase + QStringLiteral(".net"), AMoment);
    for (const TReseauNetlist& r : ANetlist.Reseaux) {
        o.Caractere(QLatin1Char('/'));
        o.Caractere(QLatin1Char('N'));
        o.Entier(r.Numero);
        o.Caractere(QLatin1Char('\t'));
        bool premier = true;
        for (const TBrocheReseau& b : r.Broches) {
            if (!premier)
                o.Caractere(QLatin1Char(' '));
            premier = false;
            o.Texte(b.Symbole->Nom());
            o.Caractere(QLatin1Char('('));
            o.Texte(b.Broche->Num);
            o.Caractere(QLatin1Char(')'));
        }
        o.Caractere(QLatin1Char(';'));
        o.FinLigne();
    }
    return o.Fin();
}

QByteArray OctetsCalayCmp(const TSchema& Sch, const TNetlist& ANetlist, const QString& ABase,
                          const QDateTime& AMoment)
{
    OctetsNetlist o;
    EnteteCalayOctets(o, ABase + QStringLiteral(".cmp"), AMoment);
    // A component's line, as TSymbole.TexteTransfertCalay writes it.
    for (const TSymbole* s : ANetlist.Composants) {
        o.Texte(s->Champ[2].Text);
        o.Caractere(QLatin1Char('\t'));
        o.Texte(s->Champ[1].Text);
        o.Caractere(QLatin1Char('\t'));
        o.Texte(Sch.ParamT.EmpCMS ? s->Champ[4].Text : s->Champ[3].Text);
        o.FinLigne();
    }
    return o.Fin();
}

TResultatNetlist CreerFichierCallay(const TSchema& Sch, const QString& ABase, int ACible, const QDateTime& AMoment,
                                    const TReseauxVRE* AVerif)
{
    TResultatNetlist r;
    r.Journal << QStringLiteral("Création d'une netlist au format Calay") << Sch.FileName << Sch.ParamT.TexteInfo();
    TNetlist n = PreparerNetlist(Sch, TGenreNetlist::Calay, ACible, AVerif);
    r.Journal.append(std::move(n.Journal));
    if (!n.AvecLiaison)
        return r;
    if (!EcrireOctetsNetlist(ABase + QStringLiteral(".cmp"), OctetsCalayCmp(Sch, n, ABase, AMoment), r)
        || !EcrireOctetsNetlist(ABase + QStringLiteral(".net"), OctetsCalayNet(n, ABase, AMoment), r))
        return r;
    FinNetlist(r, QStringLiteral("Création des fichiers:"));
    return r;
}
