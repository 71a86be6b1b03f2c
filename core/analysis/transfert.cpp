#include "core/analysis/transfert.h"

#include "core/analysis/suivianalyse.h"
#include "core/analysis/vre.h"
#include "core/foundation/lineencoding.h"
#include "core/foundation/partiesenordre.h"
#include "core/foundation/texts.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/version.h"
#include "core/model/symbols/nomsanscasse.h"
#include "core/platform/cp1252.h"
#include "core/platform/textfile.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Keeps, in their order, the symbols for which AGarder holds, in one pass:
// the working lists of a large document hold hundreds of thousands of
// entries, and taking them out one by one shifts the rest each time. The
// kind of the symbols some places ahead is asked for before its turn.
template <class F>
void GarderSymbolesNetlist(TListObjet& L, F AGarder)
{
    constexpr std::ptrdiff_t avance = 16;
    std::vector<TObjet*> gardes;
    gardes.reserve(static_cast<std::size_t>(L.Count()));
    for (auto i = L.begin(), fin = L.end(); i != fin; ++i) {
        if (fin - i > avance)
            __builtin_prefetch(&static_cast<const TSymbole*>(i[avance])->Divers.Special);
        if (AGarder(*static_cast<const TSymbole*>(*i)))
            gardes.push_back(*i);
    }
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

// Lines encoded straight into a file's bytes, as the text file writer
// encodes a list of lines in the Windows code page: a netlist of a large
// document has hundreds of thousands of lines, which are never made as
// strings. A line is given in pieces; a character outside the basic plane
// split over two pieces still becomes one "?", as in the whole line.
class OctetsNetlist {
public:
    void Texte(QStringView ATexte) { Caracteres(ATexte.data(), ATexte.size()); }
    void Caractere(QChar C)
    {
        const char16_t c = C.unicode();
        // Most characters are their own byte: ASCII and Latin-1 above 0xA0.
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            Reserver(1);
            m_p[m_n++] = static_cast<char>(c);
            m_hautSeul = false;
            return;
        }
        Caracteres(&C, 1);
    }
    void Entier(long long AValeur)
    {
        Reserver(24);
        const auto [fin, code] = std::to_chars(m_p + m_n, m_p + m_n + 24, AValeur);
        m_n = fin - m_p;
        m_hautSeul = false;
    }
    // The integer and the field separator.
    void ChampEntier(long long AValeur)
    {
        Entier(AValeur);
        Caractere(SeparateurChamp);
    }
    void ChampTexte(QStringView ATexte)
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
        m_p[m_n++] = '\r';
        m_p[m_n++] = '\n';
        m_hautSeul = false;
    }
    // The bytes of a part made apart, after these.
    void Joindre(const OctetsNetlist& APartie)
    {
        const char* p = APartie.m_p;
        for (qsizetype reste = APartie.m_n; reste > 0;) {
            // At most a piece at a time: the file takes them as they fill.
            const qsizetype n = std::min(reste, PlaceMorceau);
            Reserver(n);
            std::memcpy(m_p + m_n, p, static_cast<std::size_t>(n));
            m_n += n;
            p += n;
            reste -= n;
        }
        m_hautSeul = false;
    }
    QByteArray Fin()
    {
        m_octets.truncate(m_n);
        m_p = nullptr;
        return std::move(m_octets);
    }

    // From now on the bytes go to the file AFichier, a piece at a time as
    // they are made (those made so far with the first): a large netlist's
    // bytes are never held whole, and the pieces, written while the next are
    // made, stay in cache. False when the file cannot be opened: the bytes are
    // then dropped as they are made, and Valider tells why.
    bool Ouvrir(const QString& AFichier)
    {
        if (m_jeter)
            return false;
        m_fichier = std::make_unique<FichierAtomique>(AFichier);
        if (!m_fichier->Ouvrir(&m_erreur)) {
            m_fichier.reset();
            m_jeter = true;
            m_n = 0;
            return false;
        }
        if (m_octets.size() < TailleMorceau + PlaceMorceau) {
            m_octets.resize(TailleMorceau + PlaceMorceau);
            m_p = m_octets.data();
        }
        return true;
    }
    // The bytes will not be written: they are dropped as they are made.
    void Jeter()
    {
        m_jeter = true;
        m_n = 0;
    }
    // Writes what is left and puts the opened file in place.
    bool Valider(QString* AErreur)
    {
        if (!m_fichier) {
            *AErreur = m_erreur;
            return false;
        }
        m_fichier->Ecrire(m_p, m_n);
        m_n = 0;
        const bool valide = m_fichier->Valider(AErreur);
        m_fichier.reset();
        return valide;
    }

    // Room for n more bytes.
    void Reserver(qsizetype n)
    {
        if (m_n + n > m_octets.size())
            Agrandir(n);
    }

private:
    // The bytes handed to the file at a time, and room past them for a line's pieces.
    static constexpr qsizetype TailleMorceau = qsizetype(256) << 10;
    static constexpr qsizetype PlaceMorceau = 4096;

    void Agrandir(qsizetype n)
    {
        if (m_jeter)
            m_n = 0;
        else if (m_fichier && m_n > 0) {
            m_fichier->EcrireMorceau(m_octets, m_n);
            m_n = 0;
        }
        if (m_n + n > m_octets.size())
            m_octets.resize(std::max(m_octets.size() * 2, m_n + n + 4096));
        m_p = m_octets.data();
    }

    QByteArray m_octets;
    std::unique_ptr<FichierAtomique> m_fichier;
    // Why the file could not be opened.
    QString m_erreur;
    bool m_jeter = false;
    // m_octets' bytes, of which m_n are written.
    char* m_p = nullptr;
    qsizetype m_n = 0;
    // The last piece ended on a high surrogate, written as "?" alone.
    bool m_hautSeul = false;
    void Caracteres(const QChar* c, qsizetype n)
    {
        if (n == 0)
            return;
        Reserver(n);
        // The short texts of a netlist are mostly their own bytes: copied
        // here, the rest (and a piece after a lone high surrogate) encoded.
        qsizetype i = 0;
        if (!m_hautSeul) {
            for (; i < n; ++i) {
                const char16_t u = c[i].unicode();
                if (u >= 0x80 && (u < 0xA0 || u >= 0x100))
                    break;
                m_p[m_n + i] = static_cast<char>(u);
            }
            m_n += i;
            if (i == n)
                return;
        }
        c += i;
        n -= i;
        if (m_hautSeul && c[0].isLowSurrogate()) {
            ++c;
            --n;
        }
        m_hautSeul = false;
        if (n == 0)
            return;
        m_n += EncodeWindows1252(c, n, m_p + m_n);
        m_hautSeul = c[n - 1].isHighSurrogate();
    }
};

void FinNetlist(TResultatNetlist& R, const QString& ATitre)
{
    R.Journal.Ajouter(QStringView(), lnVide);
    R.Journal.Ajouter(u"Processus terminé avec succès", lnSucces);
    R.Journal.Ajouter(ATitre, lnSucces);
    for (const QString& f : R.Fichiers)
        R.Journal.Ajouter(f, lnSucces);
    R.Ecrit = true;
}

// The files of a writer, made while its report is: each net's and each
// component's texts go to the file's bytes right after their journal lines,
// while they are still at hand (a large document's texts lie all over
// memory). The report is made in parts, on several threads: a part's lines
// are made into bytes of its own (Reseau, Composant, from any thread), then
// joined to the file in the parts' order.
class SortieNetlist {
public:
    virtual ~SortieNetlist() = default;
    // The nets are about to come: a sink that writes files opens them.
    virtual void Ouvrir() {}
    // A net's lines into AOctets.
    virtual void Reseau(OctetsNetlist& AOctets, const TReseauNetlist& AReseau) const = 0;
    // A part of the nets' lines, after those joined so far.
    virtual void JoindreReseaux(const OctetsNetlist& APartie) = 0;
    // After the last net.
    virtual void FinReseaux(std::size_t ANombre) = 0;
    // A component's line into AOctets.
    virtual void Composant(OctetsNetlist& AOctets, const TSymbole& S) const = 0;
    // A part of the components' lines, AComposants of them.
    virtual void JoindreComposants(const OctetsNetlist& APartie, std::size_t AComposants) = 0;
};

// Feeds a finished netlist to a sink, as its report would.
void SortirNetlist(const TNetlist& ANetlist, SortieNetlist& ASortie)
{
    OctetsNetlist partie;
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        ASortie.Reseau(partie, r);
    ASortie.JoindreReseaux(partie);
    ASortie.FinReseaux(ANetlist.Reseaux.size());
    OctetsNetlist composants;
    for (const TSymbole* s : ANetlist.Composants)
        ASortie.Composant(composants, *s);
    ASortie.JoindreComposants(composants, ANetlist.Composants.size());
}

// The transfer file.
class SortieTRA final : public SortieNetlist {
public:
    // With AEcrire, Ouvrir opens the file AFileName and the bytes go there.
    SortieTRA(const TSchema& Sch, const QString& AFileName, std::size_t ALignes, bool AEcrire = false)
        : m_sch(Sch), m_fichier(AFileName), m_ecrire(AEcrire)
    {
        o.Reserver(AEcrire ? 1024 : static_cast<qsizetype>(ALignes) * 32 + 1024);
        o.Ligne(AFileName);
        o.Marqueur(QStringLiteral("#Version"));
        o.Ligne(TexteVersionCourte(VersionLogiciel));
        o.ChampTexte(TexteIdentifiant());
        o.ChampTexte(QStringLiteral("Varnelis"));
        o.FinLigne();
        o.Marqueur(QStringLiteral("#Reseaux"));
    }
    // A pin's line, as TSymbole.TexteBrocheTransfertPN writes it after the net's number.
    void Reseau(OctetsNetlist& p, const TReseauNetlist& r) const override
    {
        for (const TBrocheReseau& b : r.Broches) {
            p.ChampEntier(r.Numero);
            p.ChampTexte(b.Symbole->Champ[1].Text.Vue());
            p.ChampTexte(b.Broche->Num().Vue());
            p.ChampEntier(Ord(b.Broche->Genre()));
            p.ChampTexte(b.Broche->Nom().Vue());
            p.FinLigne();
        }
    }
    void JoindreReseaux(const OctetsNetlist& APartie) override { o.Joindre(APartie); }
    void FinReseaux(std::size_t ANombre) override
    {
        o.Marqueur(QStringLiteral("#NombreReseaux"));
        o.ChampEntier(static_cast<long long>(ANombre));
        o.FinLigne();
        o.Marqueur(QStringLiteral("#Symbole"));
    }
    // A component's line, as TSymbole.TexteTransfertPN writes it.
    void Composant(OctetsNetlist& p, const TSymbole& s) const override
    {
        const TChamp* champs[] = {&s.Champ[1], &s.Champ[2], &s.Champ[3], &s.Champ[4]};
        for (const TChamp* c : champs)
            p.ChampTexte(c->Text.Vue());
        p.ChampEntier(s.Origine.X);
        p.ChampEntier(s.Origine.Y);
        for (const TChamp* c : champs)
            p.ChampEntier(c->Visible ? 1 : 0);
        p.FinLigne();
    }
    void JoindreComposants(const OctetsNetlist& APartie, std::size_t AComposants) override
    {
        o.Joindre(APartie);
        m_composants += AComposants;
    }
    void Ouvrir() override
    {
        if (m_ecrire)
            o.Ouvrir(m_fichier);
    }
    QByteArray Fin()
    {
        Terminer();
        return o.Fin();
    }
    bool Valider(QString* AErreur)
    {
        Terminer();
        return o.Valider(AErreur);
    }

private:
    void Terminer()
    {
        o.Marqueur(QStringLiteral("#NombreSymbole"));
        o.ChampEntier(static_cast<long long>(m_composants));
        o.FinLigne();
        o.Marqueur(QStringLiteral("#Parametre"));
        o.ChampEntier(m_sch.ParamT.FUnique ? 1 : 0);
        o.ChampEntier(m_sch.ParamT.EmpCMS ? 1 : 0);
        o.FinLigne();
        o.Marqueur(NomFinSection);
    }

    const TSchema& m_sch;
    const QString m_fichier;
    const bool m_ecrire;
    OctetsNetlist o;
    std::size_t m_composants = 0;
};

void EnteteCalayOctets(OctetsNetlist& o, const QString& AFichier, const QDateTime& AMoment)
{
    for (const QString& l : EnteteCalay(AFichier, AMoment))
        o.Ligne(l);
}

// The Calay pair: the nets and the components, each its own bytes.
class SortieCalay final : public SortieNetlist {
public:
    // ASymboles: about how many symbols the files will name. With AEcrire,
    // Ouvrir opens the files ABase.cmp and ABase.net and the bytes go there.
    SortieCalay(bool AEmpCMS, const QString& ABase, const QDateTime& AMoment, std::size_t ASymboles = 0,
                bool AEcrire = false)
        : m_empCMS(AEmpCMS), m_base(ABase), m_ecrire(AEcrire)
    {
        if (!AEcrire) {
            Net.Reserver(static_cast<qsizetype>(ASymboles) * 32 + 1024);
            Cmp.Reserver(static_cast<qsizetype>(ASymboles) * 24 + 1024);
        }
        EnteteCalayOctets(Net, ABase + QStringLiteral(".net"), AMoment);
        EnteteCalayOctets(Cmp, ABase + QStringLiteral(".cmp"), AMoment);
    }
    void Reseau(OctetsNetlist& p, const TReseauNetlist& r) const override
    {
        p.Caractere(QLatin1Char('/'));
        p.Caractere(QLatin1Char('N'));
        p.Entier(r.Numero);
        p.Caractere(QLatin1Char('\t'));
        bool premier = true;
        for (const TBrocheReseau& b : r.Broches) {
            if (!premier)
                p.Caractere(QLatin1Char(' '));
            premier = false;
            p.Texte(b.Symbole->Champ[1].Text.Vue());
            p.Caractere(QLatin1Char('('));
            p.Texte(b.Broche->Num().Vue());
            p.Caractere(QLatin1Char(')'));
        }
        p.Caractere(QLatin1Char(';'));
        p.FinLigne();
    }
    void JoindreReseaux(const OctetsNetlist& APartie) override { Net.Joindre(APartie); }
    void Ouvrir() override
    {
        if (!m_ecrire)
            return;
        // The ".net" is written only after the ".cmp": without it, not at all.
        if (!Cmp.Ouvrir(m_base + QStringLiteral(".cmp")))
            Net.Jeter();
        else
            Net.Ouvrir(m_base + QStringLiteral(".net"));
    }
    void FinReseaux(std::size_t) override {}
    // A component's line, as TSymbole.TexteTransfertCalay writes it.
    void Composant(OctetsNetlist& p, const TSymbole& s) const override
    {
        p.Texte(s.Champ[2].Text.Vue());
        p.Caractere(QLatin1Char('\t'));
        p.Texte(s.Champ[1].Text.Vue());
        p.Caractere(QLatin1Char('\t'));
        p.Texte((m_empCMS ? s.Champ[4].Text : s.Champ[3].Text).Vue());
        p.FinLigne();
    }
    void JoindreComposants(const OctetsNetlist& APartie, std::size_t) override { Cmp.Joindre(APartie); }
    OctetsNetlist Net;
    OctetsNetlist Cmp;
    // With the files opened: ABase.cmp, then ABase.net put in place.
    bool Valider(TResultatNetlist& R)
    {
        for (auto [octets, extension] : {std::pair{&Cmp, QStringLiteral(".cmp")}, std::pair{&Net, QStringLiteral(".net")}}) {
            if (!octets->Valider(&R.Erreur))
                return false;
            R.Fichiers << m_base + extension;
        }
        return true;
    }

private:
    bool m_empCMS;
    const QString m_base;
    const bool m_ecrire;
};

// A wire that links something on the sheets: not a bus and not of zero
// length (TListFBu.VerifierValidite), or a bus entry.
bool AvecLiaisonNetlist(const TSchema& Sch, const TSetFolio& AFolios)
{
    for (const TObjet* o : Sch.ListE)
        if (IsFolioValideDansSet(static_cast<const TEntreBus*>(o)->Folio(), AFolios))
            return true;
    for (const TObjet* o : Sch.ListF) {
        const auto* f = static_cast<const TFilBus*>(o);
        if (f->A1 != f->A2 && !f->IsBus() && IsFolioValideDansSet(f->Folio(), AFolios))
            return true;
    }
    return false;
}

// The symbols step 4 keeps for the target: for a netlist (target 0) no
// voltage probe, and for the transfer file no initial condition either.
bool SymboleDeLaCible(const TSymbole& S, TGenreNetlist AGenre, int ACible)
{
    return ACible != 0
           || (S.Divers.Special != sSondeU && !(AGenre == TGenreNetlist::Transfert && S.Divers.Special == sInitC));
}

// The component names met, each once: open addressing over their hashes,
// so that a name is compared only with those of the same hash. A place holds
// half the hash and the symbol's index in the list given, which outlives the
// table: eight bytes, so that the table of a large document stays in cache
// and the symbols are read only when two hashes meet.
class NomsVusNetlist {
public:
    explicit NomsVusNetlist(const std::vector<const TSymbole*>& ASymboles) : m_symboles(ASymboles)
    {
        std::size_t taille = 16;
        while (taille < 2 * ASymboles.size())
            taille *= 2;
        m_cases.resize(taille);
        m_masque = taille - 1;
    }
    // Names that differ only in case are one name, and hash alike.
    static std::uint64_t Hash(QStringView ANom) { return HashNomSansCasse(ANom); }
    // The place of a hash is asked for before its turn: the table is large.
    void Precharger(std::uint64_t AHash) const
    {
        __builtin_prefetch(&m_cases[static_cast<std::size_t>(AHash) & m_masque]);
    }
    // True when the name of the symbol AIndice, of hash AHash, was not met
    // yet; it is from now on.
    bool Ajouter(std::size_t AIndice, std::uint64_t AHash)
    {
        // The place comes from the low bits, so the high ones tell hashes apart.
        const auto haut = static_cast<std::uint32_t>(AHash >> 32);
        for (std::size_t i = static_cast<std::size_t>(AHash) & m_masque;; i = (i + 1) & m_masque) {
            Case& c = m_cases[i];
            if (c.Symbole == 0) {
                c = {haut, static_cast<std::uint32_t>(AIndice + 1)};
                return true;
            }
            if (c.Haut == haut
                && MemeNomSansCasse(m_symboles[c.Symbole - 1]->Champ[1].Text.Vue(),
                                    m_symboles[AIndice]->Champ[1].Text.Vue()))
                return false;
        }
    }

private:
    struct Case {
        std::uint32_t Haut = 0;
        // The symbol's index + 1; 0 for an empty place.
        std::uint32_t Symbole = 0;
    };
    const std::vector<const TSymbole*>& m_symboles;
    std::vector<Case> m_cases;
    std::size_t m_masque = 0;
};

// A large document's pins and texts lie all over memory, and a netlist reads
// each once: those of the nets some places ahead are asked for before their
// turn, the objects first, their texts once the objects have come.
constexpr std::size_t AvanceObjetsNetlist = 8;
constexpr std::size_t AvanceTextesNetlist = 4;
// Over the document's symbols, read for themselves: the texts once the fields have come.
constexpr std::size_t AvanceSymbolesNetlist = 32;
constexpr std::size_t AvanceTextesSymbolesNetlist = 8;
// A net's pins lie in a block of their own: asked for before the objects they name.
constexpr std::size_t AvanceBrochesNetlist = 16;

void PrechargerObjetsReseau(const TReseauNetlist& r)
{
    for (const TBrocheReseau& b : r.Broches) {
        __builtin_prefetch(b.Broche);
        __builtin_prefetch(&b.Symbole->Champ[1].Text);
    }
}

void PrechargerTextesReseau(const TReseauNetlist& r)
{
    for (const TBrocheReseau& b : r.Broches) {
        __builtin_prefetch(b.Broche->Num().constData());
        __builtin_prefetch(b.Broche->Nom().constData());
        __builtin_prefetch(b.Symbole->Champ[1].Text.constData());
    }
}

// The same for the symbols of a list: ANiveau 0 their fields and kind, 1 the
// texts of the fields named.
void PrechargerSymbole(const TSymbole& S, int ANiveau, int AChampMax)
{
    for (int c = 1; c <= AChampMax; ++c) {
        if (ANiveau == 0)
            __builtin_prefetch(&S.Champ[c].Text);
        else
            __builtin_prefetch(S.Champ[c].Text.constData());
    }
    if (ANiveau == 0) {
        __builtin_prefetch(&S.Divers.Special);
        __builtin_prefetch(&S.LBr);
    } else if (AChampMax > 1 && !S.LBr.IsVide()) {
        // The pin count, which tells a power symbol, sits with the pins.
        __builtin_prefetch(S.LBr.AdresseEntrees());
    }
}

// AFaire(symbol) for the symbols [ADebut, AFin) of the list, in order.
template <class F>
void PourSymbolesPrecharges(const std::vector<const TSymbole*>& ASymboles, std::size_t ADebut, std::size_t AFin,
                            int AChampMax, F AFaire)
{
    for (std::size_t k = ADebut; k < AFin; ++k) {
        if (k + AvanceObjetsNetlist < AFin)
            PrechargerSymbole(*ASymboles[k + AvanceObjetsNetlist], 0, AChampMax);
        if (k + AvanceTextesNetlist < AFin)
            PrechargerSymbole(*ASymboles[k + AvanceTextesNetlist], 1, AChampMax);
        AFaire(ASymboles[k]);
    }
}

// A part of a netlist's report and files, made apart and joined in order.
struct PartieNetlist {
    TLignesJournal Journal;
    OctetsNetlist Octets;
    std::vector<const TSymbole*> Composants;
};
// Nets or components in a part: enough to keep a thread busy between two
// looks at the work left, few enough that the parts' bytes stay in cache.
constexpr std::size_t ElementsParPartie = 1024;

// The nets, then the components, into N whose journal holds the heading;
// with ASortie, its files are made along.
// The steps PreparerNetlistDans reports, and the writers after it.
constexpr int EtapesNetlist = 3;
constexpr int EtapesFichierNetlist = EtapesNetlist + 1;

void PreparerNetlistDans(TNetlist& N, const TSchema& Sch, TGenreNetlist AGenre, int ACible, const TReseauxVRE* AVerif,
                         SortieNetlist* ASortie = nullptr, TSuiviAnalyse* ASuivi = nullptr)
{
    TSuiviAnalyse sansSuivi(nullptr, 0);
    TSuiviAnalyse& suivi = ASuivi ? *ASuivi : sansSuivi;
    suivi.Etape(QStringLiteral("Recherche des liaisons"));
    const TSetFolio folios = FoliosConcernes(Sch.ParamT);
    const bool reprendre = AVerif && AVerif->Cible == ACible && AVerif->Folios == folios
                           && !(AGenre == TGenreNetlist::Transfert && ACible == 0 && AVerif->AvecInitC);
    // The working symbols once the probes are out: the components come from
    // them. And the hashes of their names, for the duplicate gates.
    std::vector<const TSymbole*> symboles;
    std::vector<std::uint64_t> hashs;
    TRecordListSch R;
    TListRech rech;
    if (reprendre) {
        // The check's nets stand for the search: only the symbols are needed,
        // and whether anything links them. The names are hashed in the same
        // pass: a large document's symbols are read from memory once.
        symboles.reserve(static_cast<std::size_t>(Sch.ListS.Count()));
        hashs.reserve(static_cast<std::size_t>(Sch.ListS.Count()));
        // In parts on several threads, joined in the list's order.
        struct Gardes {
            std::vector<const TSymbole*> Symboles;
            std::vector<std::uint64_t> Hashs;
        };
        TranchesEnOrdre<Gardes>(
            static_cast<std::size_t>(Sch.ListS.Count()), ElementsParPartie,
            [&](Gardes& g, std::size_t premier, std::size_t dernier) {
                const auto debut = Sch.ListS.begin() + static_cast<std::ptrdiff_t>(premier);
                const auto fin = Sch.ListS.begin() + static_cast<std::ptrdiff_t>(dernier);
                for (auto i = debut; i != fin; ++i) {
                    if (fin - i > static_cast<std::ptrdiff_t>(AvanceSymbolesNetlist)) {
                        const auto* suivant = static_cast<const TSymbole*>(i[AvanceSymbolesNetlist]);
                        __builtin_prefetch(suivant);
                        __builtin_prefetch(&suivant->Divers.Special);
                        __builtin_prefetch(&suivant->Champ[1].Text);
                    }
                    if (fin - i > static_cast<std::ptrdiff_t>(AvanceTextesSymbolesNetlist))
                        __builtin_prefetch(
                            static_cast<const TSymbole*>(i[AvanceTextesSymbolesNetlist])->Champ[1].Text.constData());
                    const auto* s = static_cast<const TSymbole*>(*i);
                    if (IsFolioValideDansSet(s->Folio(), folios) && SymboleDeLaCible(*s, AGenre, ACible)
                        && s->Divers.Special != sSondeI) {
                        g.Symboles.push_back(s);
                        g.Hashs.push_back(NomsVusNetlist::Hash(s->Champ[1].Text.Vue()));
                    }
                }
            },
            [&](const Gardes& g) {
                symboles.insert(symboles.end(), g.Symboles.begin(), g.Symboles.end());
                hashs.insert(hashs.end(), g.Hashs.begin(), g.Hashs.end());
                suivi.Partie();
            });
        N.AvecLiaison = AvecLiaisonNetlist(Sch, folios);
    } else {
        Sch.GarderNetSelonFeuille(R, folios);
        if (ACible == 0)
            GarderSymbolesNetlist(R.ListS,
                                  [&](const TSymbole& S) { return SymboleDeLaCible(S, AGenre, ACible); });
        rech.Init(R.ListS, R.ListF, R.ListJ, R.ListLa, R.ListE, ACible);
        // The search reads the symbol list as it stands: without the current probes.
        GarderSymbolesNetlist(R.ListS, [](const TSymbole& S) { return S.Divers.Special != sSondeI; });
        symboles.reserve(static_cast<std::size_t>(R.ListS.Count()));
        for (const TObjet* o : R.ListS)
            symboles.push_back(static_cast<const TSymbole*>(o));
        hashs.reserve(symboles.size());
        PourSymbolesPrecharges(symboles, 0, symboles.size(), 1, [&](const TSymbole* s) {
            hashs.push_back(NomsVusNetlist::Hash(s->Champ[1].Text.Vue()));
        });
        N.AvecLiaison = AvecLiaisonNetlist(Sch, folios);
    }
    TLignesJournal& J = N.Journal;
    J.Ajouter(u"1 - Recherche des liaisons", lnEtape);
    if (!N.AvecLiaison) {
        J.Ajouter(u"Aucune liaison dans ce schéma", lnSansLiaison);
        return;
    }
    if (ASortie)
        ASortie->Ouvrir();

    if (reprendre) {
        const TBrochesDesReseaux& verifies = AVerif->Reseaux;
        const qsizetype lignes = verifies.Count() + static_cast<qsizetype>(verifies.Broches.size());
        const auto nombreSymboles = static_cast<qsizetype>(symboles.size());
        J.Reserver(lignes + nombreSymboles + 8, lignes * 16 + nombreSymboles * 24);
        N.Reseaux.reserve(static_cast<std::size_t>(verifies.Count()));
        for (int k = 0; k < verifies.Count(); ++k)
            N.Reseaux.push_back({k + 1, verifies.Reseau(k)});
    } else {
        // About a net and two pins per item of a small net, a line for each.
        J.Reserver(static_cast<qsizetype>(rech.Count()) + static_cast<qsizetype>(symboles.size()) + 8,
                   static_cast<qsizetype>(rech.Count()) * 16 + static_cast<qsizetype>(symboles.size()) * 24);
        TReseauRech reseau;
        // Where each net's pins end in BrochesTrouvees.
        std::vector<std::size_t> fins;
        while (TRech* premier = rech.Premier()) {
            suivi.Objet();
            rech.ChercherReseau(*premier, reseau);
            const std::vector<TBrocheReseau> b = reseau.BrochesDuReseau();
            N.BrochesTrouvees.insert(N.BrochesTrouvees.end(), b.begin(), b.end());
            fins.push_back(N.BrochesTrouvees.size());
            rech.Enlever(reseau);
        }
        // The pins are all in place: the nets can point at them.
        N.Reseaux.reserve(fins.size());
        std::size_t debut = 0;
        for (const std::size_t fin : fins) {
            N.Reseaux.push_back({static_cast<int>(N.Reseaux.size()) + 1,
                                 std::span<const TBrocheReseau>(N.BrochesTrouvees.data() + debut, fin - debut)});
            debut = fin;
        }
    }
    const std::size_t nombreReseaux = N.Reseaux.size();
    suivi.Etape(QStringLiteral("Réseaux"));
    TranchesEnOrdre<PartieNetlist>(
        nombreReseaux, ElementsParPartie,
        [&](PartieNetlist& t, std::size_t debut, std::size_t fin) {
            for (std::size_t k = debut; k < fin; ++k) {
                if (k + AvanceBrochesNetlist < fin)
                    __builtin_prefetch(N.Reseaux[k + AvanceBrochesNetlist].Broches.data());
                if (k + AvanceObjetsNetlist < fin)
                    PrechargerObjetsReseau(N.Reseaux[k + AvanceObjetsNetlist]);
                if (k + AvanceTextesNetlist < fin)
                    PrechargerTextesReseau(N.Reseaux[k + AvanceTextesNetlist]);
                const TReseauNetlist& r = N.Reseaux[k];
                t.Journal.Piece(u" Réseau n° ");
                t.Journal.PieceEntier(r.Numero);
                t.Journal.Finir(lnTexte);
                for (const TBrocheReseau& b : r.Broches) {
                    t.Journal.Piece(u"Br. ");
                    t.Journal.Piece(b.Broche->Num().Vue());
                    t.Journal.Piece(u" de ");
                    t.Journal.Piece(b.Symbole->Champ[1].Text.Vue());
                    t.Journal.Finir(lnTexte);
                }
                if (ASortie)
                    ASortie->Reseau(t.Octets, r);
            }
        },
        [&](const PartieNetlist& t) {
            J.Ajouter(t.Journal);
            if (ASortie)
                ASortie->JoindreReseaux(t.Octets);
            suivi.Partie();
        });
    if (ASortie)
        ASortie->FinReseaux(nombreReseaux);

    suivi.Etape(QStringLiteral("Nomenclature"));
    J.Ajouter(AGenre == TGenreNetlist::Transfert ? QStringView(u"2 - Nomenclature des symboles")
                                                 : QStringView(u"2 - Création du fichier CMP"),
              lnEtape);
    J.Ajouter(u"2a - Traitement des CI avec portes", lnEtape);
    // Of several gates of one component the last in working order stays;
    // names compare without regard to case, as the programs that read the
    // list do ("R1" and "r1" are one component there, which the rule check
    // tells of).
    // The symbols themselves are read only for a duplicate, or two hashes that meet.
    NomsVusNetlist vus(symboles);
    std::vector<const TSymbole*> composants;
    composants.reserve(symboles.size());
    for (std::size_t k = symboles.size(); k-- > 0;) {
        if (k >= AvanceObjetsNetlist)
            vus.Precharger(hashs[k - AvanceObjetsNetlist]);
        if (vus.Ajouter(k, hashs[k])) {
            composants.push_back(symboles[k]);
            continue;
        }
        J.Piece(u"( Doublon: ");
        J.Piece(symboles[k]->Champ[1].Text.Vue());
        J.Piece(u" )");
        J.Finir(lnTexte);
    }
    J.Ajouter(u"2b - Nomenclature", lnEtape);
    N.Composants.reserve(composants.size());
    // In the reverse of the order found: the last gate of a component came first.
    const std::size_t nombreComposants = composants.size();
    std::reverse(composants.begin(), composants.end());
    TranchesEnOrdre<PartieNetlist>(
        nombreComposants, ElementsParPartie,
        [&](PartieNetlist& t, std::size_t debut, std::size_t fin) {
            PourSymbolesPrecharges(composants, debut, fin, 4, [&](const TSymbole* s) {
                if (s->IsAlim())
                    return;
                t.Composants.push_back(s);
                t.Journal.Piece(s->Champ[1].Text.Vue());
                t.Journal.Piece(u", ");
                t.Journal.Piece(s->Champ[2].Text.Vue());
                t.Journal.Piece(u", ");
                t.Journal.Piece((Sch.ParamT.EmpCMS ? s->Champ[4].Text : s->Champ[3].Text).Vue());
                t.Journal.Finir(lnTexte);
                if (ASortie)
                    ASortie->Composant(t.Octets, *s);
            });
        },
        [&](const PartieNetlist& t) {
            N.Composants.insert(N.Composants.end(), t.Composants.begin(), t.Composants.end());
            J.Ajouter(t.Journal);
            if (ASortie)
                ASortie->JoindreComposants(t.Octets, t.Composants.size());
            suivi.Partie();
        });
}

} // namespace

TNetlist PreparerNetlist(const TSchema& Sch, TGenreNetlist AGenre, int ACible, const TReseauxVRE* AVerif)
{
    TNetlist n;
    PreparerNetlistDans(n, Sch, AGenre, ACible, AVerif);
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
    std::size_t broches = 0;
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        broches += r.Broches.size();
    SortieTRA sortie(Sch, AFileName, broches + 2 * ANetlist.Composants.size());
    SortirNetlist(ANetlist, sortie);
    return sortie.Fin();
}

TResultatNetlist CreerFichierTRA(TSchema& Sch, const QString& AFileName, int ACible, const TReseauxVRE* AVerif,
                                 ProgressionTravail* AProgression)
{
    TResultatNetlist r;
    TNetlist n;
    n.Journal << QStringLiteral("Création d' un fichier TRA ( Transfert vers Plakoran )") << AFileName;
    Sch.VerifierParamTransfert();
    n.Journal << Sch.ParamT.TexteInfo();
    SortieTRA sortie(Sch, AFileName, 0, true);
    TSuiviAnalyse suivi(AProgression, EtapesFichierNetlist);
    PreparerNetlistDans(n, Sch, TGenreNetlist::Transfert, ACible, AVerif, &sortie, &suivi);
    r.Journal = std::move(n.Journal);
    if (!n.AvecLiaison)
        return r;
    suivi.Etape(QStringLiteral("Ecriture du fichier"));
    const bool valide = sortie.Valider(&r.Erreur);
    suivi.Fin();
    if (!valide)
        return r;
    r.Fichiers << AFileName;
    FinNetlist(r, QStringLiteral("Création du fichier:"));
    return r;
}

QStringList LignesCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment)
{
    QStringList l = EnteteCalay(ABase + QStringLiteral(".net"), AMoment);
    for (const TReseauNetlist& r : ANetlist.Reseaux) {
        QStringList groupes;
        for (const TBrocheReseau& b : r.Broches)
            groupes << b.Symbole->Nom() + QLatin1Char('(') + b.Broche->Num() + QLatin1Char(')');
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

QByteArray OctetsCalayNet(const TNetlist& ANetlist, const QString& ABase, const QDateTime& AMoment)
{
    SortieCalay sortie(false, ABase, AMoment);
    OctetsNetlist partie;
    for (const TReseauNetlist& r : ANetlist.Reseaux)
        sortie.Reseau(partie, r);
    sortie.JoindreReseaux(partie);
    return sortie.Net.Fin();
}

QByteArray OctetsCalayCmp(const TSchema& Sch, const TNetlist& ANetlist, const QString& ABase,
                          const QDateTime& AMoment)
{
    SortieCalay sortie(Sch.ParamT.EmpCMS, ABase, AMoment);
    OctetsNetlist partie;
    for (const TSymbole* s : ANetlist.Composants)
        sortie.Composant(partie, *s);
    sortie.JoindreComposants(partie, ANetlist.Composants.size());
    return sortie.Cmp.Fin();
}

TResultatNetlist CreerFichierCallay(const TSchema& Sch, const QString& ABase, int ACible, const QDateTime& AMoment,
                                    const TReseauxVRE* AVerif, ProgressionTravail* AProgression)
{
    TResultatNetlist r;
    TNetlist n;
    n.Journal << QStringLiteral("Création d'une netlist au format Calay") << Sch.FileName << Sch.ParamT.TexteInfo();
    SortieCalay sortie(Sch.ParamT.EmpCMS, ABase, AMoment, 0, true);
    TSuiviAnalyse suivi(AProgression, EtapesFichierNetlist);
    PreparerNetlistDans(n, Sch, TGenreNetlist::Calay, ACible, AVerif, &sortie, &suivi);
    r.Journal = std::move(n.Journal);
    if (!n.AvecLiaison)
        return r;
    suivi.Etape(QStringLiteral("Ecriture des fichiers"));
    const bool valide = sortie.Valider(r);
    suivi.Fin();
    if (!valide)
        return r;
    FinNetlist(r, QStringLiteral("Création des fichiers:"));
    return r;
}
