#include "core/analysis/cir.h"

#include "core/analysis/horsdossiercir.h"
#include "core/analysis/noeudsngspice.h"
#include "core/analysis/portecir.h"
#include "core/analysis/rech.h"
#include "core/analysis/sourcestension.h"
#include "core/analysis/stimuli.h"
#include "core/analysis/suivianalyse.h"
#include "core/analysis/vecteurngspice.h"
#include "core/analysis/vre.h"
#include "core/foundation/files.h"
#include "core/foundation/partiesenordre.h"
#include "core/foundation/textecompact.h"
#include "core/foundation/textsdates.h"
#include "core/foundation/textsfilenames.h"
#include "core/model/objects/entrebus.h"
#include "core/model/objects/labele.h"
#include "core/model/objects/texte.h"
#include "core/model/objects/zdcommand.h"
#include "core/model/objects/zonetexte.h"
#include "core/platform/checked.h"
#include "core/platform/parallele.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>

namespace {

const QString NomOperationCIR = QStringLiteral("Création: Fichier simulation CIR");

// Where the document's ".include" and ".lib" files are looked for: its own
// folder, or the circuit's for a document never saved.
QString DossierInclusionsCIR(const TSchema& ASch, const QString& AFileName)
{
    const QString document = ASch.FileName.isEmpty() ? AFileName : ASch.FileName;
    return QFileInfo(CheminFichierSysteme(document)).absolutePath();
}

// A node name holds no blank: a blank would end the name in the element line.
QString SansBlancCIR(const QString& ANom)
{
    // Most names have no blank: they are given back shared, not copied.
    if (std::none_of(ANom.cbegin(), ANom.cend(), [](QChar c) { return c.isSpace(); }))
        return ANom;
    QString n = ANom;
    for (QChar& c : n)
        if (c.isSpace())
            c = QLatin1Char('_');
    return n;
}

// SPICE reads node names without regard to case: names that differ only by
// case are one node to the simulator, so they are compared in this form.
QString CleNoeudCIR(const QString& ANom)
{
    return ANom.toCaseFolded();
}

// The line of a plain part (no special kind, no power symbol) whose pins
// inside the simulation all have a node and whose parameters make a line:
// what the writer gives it, made from the symbol alone, so that any thread
// can make it. Its characters are appended to ATexte; false, and nothing
// appended, for any other symbol, which the writer takes on its own.
bool LigneSimpleCIR(const TSymbole& S, bool AValeur, std::vector<char16_t>& ATexte)
{
    if (S.Divers.Special != sNone || S.IsAlim())
        return false;
    for (int i = 0; i < S.LBr.Count(); ++i) {
        const TBroche* b = S.LBr.Broche(i);
        if (!b->IsHorsSimulation() && b->Noeud.isEmpty())
            return false;
    }
    QString parametres;
    if (AValeur)
        parametres = S.Champ[2].Text.toString();
    else if (!S.ParamZendral(parametres))
        return false;
    const auto ajouter = [&ATexte](QStringView t) { ATexte.insert(ATexte.end(), t.utf16(), t.utf16() + t.size()); };
    ajouter(S.Champ[1].Text.Vue());
    for (int i = 0; i < S.LBr.Count(); ++i) {
        const TBroche* b = S.LBr.Broche(i);
        if (b->IsHorsSimulation())
            continue;
        ATexte.push_back(u' ');
        ajouter(b->Noeud.Vue());
    }
    ATexte.push_back(u' ');
    ajouter(parametres);
    return true;
}

// The symbols whose lines a thread makes at a time.
constexpr std::size_t SymbolesParPartieCIR = 1024;

// AFaire(debut, fin) for the symbols [debut, fin) of ANombre, in parts of
// SymbolesParPartieCIR on the free processors; each part writes only what is
// its own.
template <class Faire>
void EnTranchesCIR(std::size_t ANombre, Faire&& AFaire)
{
    PartiesEnOrdre(
        (ANombre + SymbolesParPartieCIR - 1) / SymbolesParPartieCIR,
        [&](std::size_t k) {
            AFaire(k * SymbolesParPartieCIR, std::min(ANombre, (k + 1) * SymbolesParPartieCIR));
        },
        [](std::size_t) {});
}

// Which technology a bridge serves, and its levels.
enum class TTechnoPont { CMOS, TTL };

// Whether a net's pins make Ponts give it bridges: an analogue pin, and a
// digital output or input of a known technology.
bool PontsPossiblesCIR(std::span<const TBrocheReseau> ABroches)
{
    bool analogique = false;
    bool numerique = false;
    for (const TBrocheReseau& r : ABroches) {
        const TBroche& b = *r.Broche;
        analogique = analogique || b.IsAnalogique();
        numerique = numerique || b.IsSortieD_cmos() || b.IsSortieDCO_cmos() || b.IsEntreeD_cmos() || b.IsSortieD_ttl()
                    || b.IsSortieDCO_ttl() || b.IsEntreeD_ttl();
        if (analogique && numerique)
            return true;
    }
    return false;
}

const QString MasseCIR = QStringLiteral("0");

// "GND" in any case is the ground's name to the simulator, as "0" is.
bool NomMasseCIR(const QString& ANom)
{
    return ANom == MasseCIR
           || (ANom.size() == 3 && ANom.compare(QLatin1String("GND"), Qt::CaseInsensitive) == 0);
}

// What names a net, from its items in the order they were made: a ground
// anywhere makes it the ground; else a supply names it, so that its source
// line drives this net; else its first name. Ordre: the net holds two
// different names that could name it, and which one does is the first met by
// a net-by-net search from its first item (Alim and Label then stay empty).
struct ChoixNomCIR {
    bool Masse = false;
    bool Ordre = false;
    QString Alim;
    QString Label;
};

// AItems' names as ALabel1(item) and ALabel2(item) give them (the ground's
// "0" for its names), and the symbol or bus entry each stands for as
// AObjet(item) does (nil for a wire); the power symbols met go to AAlims.
template <class Item, class Label1, class Label2, class Objet>
ChoixNomCIR ChoisirNomCIR(std::span<const Item> AItems, Label1&& ALabel1, Label2&& ALabel2, Objet&& AObjet,
                          std::vector<const TSymbole*>& AAlims)
{
    ChoixNomCIR c;
    AAlims.clear();
    // The first of each kind of name met in the order of the items, and
    // whether another one differs from it.
    QString alimPremiere;
    bool alimsDiverses = false;
    const QString* label1 = nullptr;
    bool labels1Divers = false;
    const QString* label2 = nullptr;
    bool labels2Divers = false;
    const auto noter = [](const QString*& premier, bool& divers, const QString& nom) {
        if (nom.isEmpty())
            return;
        if (!premier)
            premier = &nom;
        else if (*premier != nom)
            divers = true;
    };
    for (const Item& r : AItems) {
        const QString& l1 = ALabel1(r);
        const QString& l2 = ALabel2(r);
        if (l1 == MasseCIR || l2 == MasseCIR)
            c.Masse = true;
        noter(label1, labels1Divers, l1);
        noter(label2, labels2Divers, l2);
        const TObjet* o = AObjet(r);
        // Most items stand for their own wire, which is no symbol.
        if (!o)
            continue;
        const auto* s = dynamic_cast<const TSymbole*>(o);
        if (!s || !s->IsAlim())
            continue;
        AAlims.push_back(s);
        if (s->IsAlimGND())
            continue;
        // A supply without a name names nothing.
        const QString nom = s->Nom();
        if (alimPremiere.isEmpty())
            alimPremiere = nom;
        else if (!nom.isEmpty() && nom != alimPremiere)
            alimsDiverses = true;
    }
    if (c.Masse)
        return c;
    c.Ordre = !alimPremiere.isEmpty() ? alimsDiverses : labels1Divers || (!label1 && labels2Divers);
    if (c.Ordre)
        return c;
    if (!alimPremiere.isEmpty())
        c.Alim = alimPremiere;
    else
        c.Label = label1 ? *label1 : label2 ? *label2 : QString();
    return c;
}

// A named item's first (AQuel 1) or second name, as the circuit's search
// reads it: the ground's names are "0" there.
template <int AQuel>
const QString& LabelNommeCIR(const TNommeReseau& AItem)
{
    const QString& nom = AQuel == 1 ? AItem.Label1 : AItem.Label2;
    return NomMasseCIR(nom) ? MasseCIR : nom;
}

const TObjet* ObjetNommeCIR(const TNommeReseau& AItem)
{
    return AItem.Objet;
}

class EcrivainCIR {
public:
    EcrivainCIR(TSchema& ASch, const QString& AFileName, const TParamCIR& AParam)
        : Sch(ASch), FileName(AFileName), P(AParam), Suivi(AParam.Progression, EtapesCIR),
          m_porte(R, ASch, DossierInclusionsCIR(ASch, AFileName)),
          m_pourNgspice(EstProgrammeNgspice(AParam.Simulateur))
    {
        m_porte.EcrireEnUtf8(m_pourNgspice);
        m_porte.HorsDossier(AParam.HorsDossier, AParam.HorsDossierPermis);
    }

    TResultatCIR Executer();

private:
    TSchema& Sch;
    const QString& FileName;
    const TParamCIR& P;
    TResultatCIR R;
    // The steps Executer reports.
    static constexpr int EtapesCIR = 4;
    TSuiviAnalyse Suivi;
    // Every line of the circuit passes it, and its file.
    TPorteCIR m_porte;
    // What the lines being made come from: the symbol whose lines they are,
    // or the writer itself.
    TOrigineLigneCIR m_origine;
    // Names that label, supply and bus-entry texts of the document use, in
    // the form of CleNoeudCIR: a generated node never takes one of them.
    QSet<QString> m_nomsPris;
    // The numbers of the names of m_nomsPris that have the form of a
    // generated name ("n" and the number, or the number alone, as
    // QString::number writes it), in increasing order: a generated name is
    // checked by its number without making its text first, and as the
    // counter only grows, the next number taken is all there is to look at.
    std::vector<int> m_numerosPrisN;
    std::vector<int> m_numerosPrisSansN;
    std::size_t m_prochainPris = 0;
    // The characters of the last generated name.
    char16_t m_nomGenere[16] = {};
    // The node given to each named net so far, by CleNoeudCIR: a later net
    // whose name only differs by case from one of them gets a name of its own.
    // Generated nodes are not kept: a generated name is never one of
    // m_nomsPris, and every other node is either one of them, the ground "0",
    // a terminal's "#" name or a name with "_" and a number added, none of
    // which has the form of a generated name; the counter never gives one twice.
    std::unordered_map<QString, QString> m_noeudsDonnes;
    // Names whose blanks were replaced, told once each.
    QSet<QString> m_nomsCorriges;
    // For ngspice, the names of the document it does not read are renamed
    // (noeudsngspice.h); for another simulator nothing is.
    bool m_pourNgspice = false;
    TNoeudsNgspice m_noeudsNgspice;
    // ANoeud as the circuit names it.
    QString NoeudPourSimulateur(const QString& ANoeud);
    // The output requests of the lines not yet in the file name the renamed
    // nodes.
    void RequetesNoeudsRenommes();
    void JournalNoeudsRenommes();
    int m_compteurNoeud = 0;
    int m_compteurPont = 0;
    double m_tensionCMOS = 12.0;
    QStringList m_ponts;
    // The node of the net each power symbol's item fell in.
    std::unordered_map<const TSymbole*, QString> m_noeudAlim;
    // The file is written while the lines are made: the lines so far go to
    // its temporary file in pieces, so that a large circuit's bytes are never
    // held whole and the disk works beside the writer. It takes the place of
    // the target only at the end, when no fatal error came; otherwise the
    // temporary file goes and the target stays as it was. Nothing is sent
    // while a fatal error stands.
    void EnvoyerLignes()
    {
        if (R.Fatales == 0)
            m_porte.Envoyer(FileName);
    }

    // The current probes written, for the journal line about their form.
    int m_sondesCourant = 0;
    bool SondesCourantZendral() const
    {
        return P.FormeSondeCourant == TFormeSondeCourant::Destination ? P.ForZendral
                                                                      : P.FormeSondeCourant == TFormeSondeCourant::Zendral;
    }
    void JournalFormeSondes();

    void Journal(TStyleJournalCIR AStyle, const QStringList& ATextes)
    {
        R.Journal.push_back({AStyle, ATextes});
    }
    void Journal(TStyleJournalCIR AStyle, const QString& ATexte) { Journal(AStyle, QStringList{ATexte}); }
    void Avertir(const QStringList& ATextes)
    {
        ++R.Avertissements;
        Journal(TStyleJournalCIR::Avertissement, ATextes);
    }
    void Avertir(const QString& ATexte) { Avertir(QStringList{ATexte}); }
    void ErreurFatale(const QStringList& ATextes)
    {
        ++R.Fatales;
        Journal(TStyleJournalCIR::Fatale, ATextes);
    }

    void AjouterLigneCIR(const QString& ALigne, bool AAutoriserDouble = false)
    {
        m_porte.Ajouter(ALigne, m_origine, AAutoriserDouble);
    }
    QString NomNoeudSuivant() { return NomNoeudSuivantVue().toString(); }
    // The same name, valid until the next one is made: a name given to the
    // pins of a net, or written in a line, needs no string of its own.
    QStringView NomNoeudSuivantVue();
    // The symbol's simulator line, or nothing (with a warning naming the
    // symbol) when its parameters would make it grow without end.
    std::optional<QString> LigneSimulateur(const TSymbole& S);
    QString NomNoeudPont(const QString& ANoeud);
    QString NiveauPont(TTechnoPont ATechno, bool ASortie, bool AHaut) const;
    void CreerPontDAC(const QString& ANoeud, const QString& APont, TTechnoPont ATechno);
    void CreerPontADC(const QString& ANoeud, const QString& APont, TTechnoPont ATechno);
    void NommerBrochesLibres(TSymbole& S);
    // The digital probes of the net follow the first bridge made for it.
    void AffecterNoeudSondeD(std::span<const TBrocheReseau> ABroches, const QString& APont);
    bool m_sondesDuReseauFaites = false;
    QString NomSansBlanc(const QString& ANom);
    bool NomLibre(const QString& ANom) const;
    // Also notes the node as given.
    QString NoeudNomme(const QString& ANom);

    void NotesNomsPris();
    void Entete();
    void Directives(const TRecordListSch& L);
    // The net search of the working lists, the names "GND" made the ground's.
    void ChercherReseaux(TRecordListSch& L, TListRech& rech, TBrochesDesReseaux& tous, TItemsDesReseaux& items);
    // The nodes of the nets found, given to their pins, and the bridges.
    void Noeuds(const TListRech& rech, const TBrochesDesReseaux& tous, const TItemsDesReseaux& items);
    // The check's nets and their named items, when they are the nets the
    // circuit's own search would find from L, and name them as it would;
    // nil otherwise. L is the working lists before the buses go.
    const TReseauxVRE* ReseauxDeLaVerification(const TRecordListSch& L) const;
    // Whether the nets' names are all made from the named items alone: no
    // net's name depends on the order of a net-by-net search, and the names
    // the circuit makes the ground's are one name at most, so that the
    // ground's "0" joins no two nets the check kept apart.
    static bool NommesSuffisent(const TNommesDesReseaux& N);
    // The same nodes from them (NommesSuffisent).
    void NoeudsDesNommes(const TNommesDesReseaux& N, const TBrochesDesReseaux& tous);
    // The node a net's choice names, given to its pins; the bridges.
    void NoeudReseau(const ChoixNomCIR& AChoix, const std::vector<const TSymbole*>& AAlims,
                     std::span<const TBrocheReseau> ABroches);
    // The node a net's choice names, noted as given, and its power symbols'.
    TexteCompact NoeudDuChoix(const ChoixNomCIR& AChoix, const std::vector<const TSymbole*>& AAlims);
    void Ponts(std::span<const TBrocheReseau> ABroches, QStringView ANoeud);
    void NonSimulables(TListSym& LS);
    void Elements(const TListSym& LS, QString& ALigneIC, QList<QPair<QString, QString>>& ASondesD);
    // The lines of one symbol, in the order of the working symbols.
    void Element(TSymbole& S, bool AValeur, QString& ALigneIC, QList<QPair<QString, QString>>& ASondesD);
    void Instrument(TSymbole& S);
    void Modeles(const TListSym& LS);
    // The warnings about voltage sources that leave the circuit without a
    // solution, and about a file with no analysis.
    void AvertirSources(const TListSym& LS);
    void AvertirSansAnalyse();
    void Fin();
};

std::optional<QString> EcrivainCIR::LigneSimulateur(const TSymbole& S)
{
    QString ligne;
    if (S.ParamZendral(ligne))
        return ligne;
    Avertir(S.Nom() + QStringLiteral(": paramètres de simulation qui se répètent l'un dans l'autre, ligne de plus de ")
            + QString::number(S.LongueurMaxLigneZendral()) + QStringLiteral(" caractères: symbole refusé"));
    return std::nullopt;
}

QStringView EcrivainCIR::NomNoeudSuivantVue()
{
    const bool sansN = P.Option.notN && !P.Option.ForZendral;
    // Bare numbers start at 1: a generated "0" would tie its net to the ground.
    if (sansN && m_compteurNoeud == 0)
        m_compteurNoeud = 1;
    const std::vector<int>& pris = sansN ? m_numerosPrisSansN : m_numerosPrisN;
    for (;;) {
        const int numero = m_compteurNoeud;
        m_compteurNoeud = AddChecked(numero, 1);
        while (m_prochainPris < pris.size() && pris[m_prochainPris] < numero)
            ++m_prochainPris;
        if (m_prochainPris < pris.size() && pris[m_prochainPris] == numero)
            continue;
        char chiffres[12];
        const auto fin = std::to_chars(std::begin(chiffres), std::end(chiffres), numero).ptr;
        qsizetype n = 0;
        if (!sansN)
            m_nomGenere[n++] = u'N';
        for (const char* c = chiffres; c != fin; ++c)
            m_nomGenere[n++] = static_cast<char16_t>(*c);
        return QStringView(m_nomGenere, n);
    }
}

QString EcrivainCIR::NomNoeudPont(const QString& ANoeud)
{
    for (;;) {
        const QString n = QStringLiteral("NF") + QString::number(m_compteurPont++) + QLatin1Char('_') + ANoeud;
        if (NomLibre(n))
            return n;
    }
}

bool EcrivainCIR::NomLibre(const QString& ANom) const
{
    const QString cle = CleNoeudCIR(ANom);
    return !m_nomsPris.contains(cle) && m_noeudsDonnes.find(cle) == m_noeudsDonnes.end();
}

// The node of a named net. Two nets of ours whose names differ only by case
// would be one node to the simulator: the first keeps its name, a later one
// gets the name followed by "_" and a number, with a warning, so that the
// circuit keeps the nets apart as the schematic does.
QString EcrivainCIR::NoeudNomme(const QString& ANom)
{
    QString cle = CleNoeudCIR(ANom);
    const auto it = m_noeudsDonnes.find(cle);
    if (it == m_noeudsDonnes.end()) {
        m_noeudsDonnes.emplace(std::move(cle), ANom);
        return ANom;
    }
    if (it->second == ANom)
        return ANom;
    QString n;
    for (int k = 1;; ++k) {
        n = ANom + QLatin1Char('_') + QString::number(k);
        if (NomLibre(n))
            break;
    }
    Avertir(QStringLiteral("Noms de réseau qui ne diffèrent que par la casse: \"") + ANom
            + QStringLiteral("\" remplacé par \"") + n + QStringLiteral("\" (\"") + it->second
            + QStringLiteral("\" est un autre réseau)"));
    m_noeudsDonnes.emplace(CleNoeudCIR(n), n);
    return n;
}

QString EcrivainCIR::NiveauPont(TTechnoPont ATechno, bool ASortie, bool AHaut) const
{
    double v = 0;
    if (ATechno == TTechnoPont::CMOS)
        v = ASortie ? (AHaut ? m_tensionCMOS - 0.05 : 0.05) : m_tensionCMOS / 2;
    else
        v = ASortie ? (AHaut ? 5.0 : 0.0) : 1.4;
    return TexteNiveauPont(v);
}

void EcrivainCIR::CreerPontDAC(const QString& ANoeud, const QString& APont, TTechnoPont ATechno)
{
    const QString s = QLatin1Char('_') + APont + QLatin1Char('_') + ANoeud;
    m_ponts << QStringLiteral("a") + s + QStringLiteral(" [") + APont + QStringLiteral("] [") + ANoeud
                   + QStringLiteral("] dac") + s;
    m_ponts << QStringLiteral(".model dac") + s + QStringLiteral(" dac_bridge (out_low=")
                   + NiveauPont(ATechno, true, false) + QStringLiteral(" out_high=") + NiveauPont(ATechno, true, true)
                   + QLatin1Char(')');
}

void EcrivainCIR::CreerPontADC(const QString& ANoeud, const QString& APont, TTechnoPont ATechno)
{
    const QString s = QLatin1Char('_') + ANoeud + QLatin1Char('_') + APont;
    m_ponts << QStringLiteral("a") + s + QStringLiteral(" [") + ANoeud + QStringLiteral("] [") + APont
                   + QStringLiteral("] adc") + s;
    m_ponts << QStringLiteral(".model adc") + s + QStringLiteral(" adc_bridge  (in_low=")
                   + NiveauPont(ATechno, false, false) + QStringLiteral(" in_high=")
                   + NiveauPont(ATechno, false, true) + QStringLiteral(" rise_delay=1n fall_delay=1n)");
}

void EcrivainCIR::NommerBrochesLibres(TSymbole& S)
{
    for (int i = 0; i < S.LBr.Count(); ++i) {
        TBroche* b = S.LBr.Broche(i);
        if (b->Noeud.isEmpty() && !b->IsHorsSimulation())
            b->Noeud = NomNoeudSuivant();
    }
}

void EcrivainCIR::AffecterNoeudSondeD(std::span<const TBrocheReseau> ABroches, const QString& APont)
{
    if (m_sondesDuReseauFaites)
        return;
    m_sondesDuReseauFaites = true;
    for (const TBrocheReseau& b : ABroches)
        if (b.Broche->IsSondeD())
            b.Broche->Noeud = APont;
}

QString EcrivainCIR::NomSansBlanc(const QString& ANom)
{
    const QString n = SansBlancCIR(ANom);
    if (n != ANom && !m_nomsCorriges.contains(ANom)) {
        m_nomsCorriges.insert(ANom);
        Avertir(QStringLiteral("Nom de réseau avec espace: \"") + ANom + QStringLiteral("\" remplacé par \"") + n
                + QLatin1Char('"'));
    }
    return n;
}

// The number N when ACle is exactly what QString::number(N) writes after
// ADebut characters: ASCII digits, no sign, no leading zero.
std::optional<int> NumeroGenere(const QString& ACle, qsizetype ADebut)
{
    const qsizetype n = ACle.size() - ADebut;
    if (n <= 0 || n > 10 || (n > 1 && ACle[ADebut] == QLatin1Char('0')))
        return std::nullopt;
    qint64 v = 0;
    for (qsizetype i = ADebut; i < ACle.size(); ++i) {
        const char16_t c = ACle[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    if (v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(v);
}

void EcrivainCIR::NotesNomsPris()
{
    const auto noter = [this](const QString& cle) {
        m_nomsPris.insert(cle);
        if (const auto k = NumeroGenere(cle, 0))
            m_numerosPrisSansN.push_back(*k);
        else if (cle.startsWith(QLatin1Char('n')))
            if (const auto kn = NumeroGenere(cle, 1))
                m_numerosPrisN.push_back(*kn);
    };
    const auto prendre = [&noter](const QString& n) {
        noter(CleNoeudCIR(n));
        // A name without blanks is its own form without them.
        const QString sansBlanc = SansBlancCIR(n);
        if (sansBlanc != n)
            noter(CleNoeudCIR(sansBlanc));
    };
    for (TObjet* o : Sch.ListLa)
        prendre(static_cast<const TLabele*>(o)->Text);
    for (TObjet* o : Sch.ListE)
        prendre(static_cast<const TEntreBus*>(o)->Text);
    // The power symbols are found on the free processors: telling one takes
    // a look at each of the document's symbols, which lie all over memory.
    // Their names are taken here, in the order of the list.
    TranchesEnOrdre<std::vector<const TSymbole*>>(
        static_cast<std::size_t>(Sch.ListS.Count()), 4096,
        [this](std::vector<const TSymbole*>& alims, std::size_t debut, std::size_t fin) {
            for (std::size_t i = debut; i < fin; ++i) {
                const TSymbole* s = Sch.ListS.Symbole(static_cast<int>(i));
                if (s->IsAlim())
                    alims.push_back(s);
            }
        },
        [&prendre](const std::vector<const TSymbole*>& alims) {
            for (const TSymbole* s : alims)
                prendre(s->Nom());
        });
    for (std::vector<int>* v : {&m_numerosPrisN, &m_numerosPrisSansN}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
}

QString EcrivainCIR::NoeudPourSimulateur(const QString& ANoeud)
{
    if (!m_pourNgspice)
        return ANoeud;
    const QString n = m_noeudsNgspice.Nom(ANoeud, [this](const QString& ANom) {
        // Nor the form of a generated name, which the counter may give later.
        const QString cle = CleNoeudCIR(ANom);
        return NomLibre(ANom) && !NumeroGenere(cle, 0)
               && !(cle.startsWith(QLatin1Char('n')) && NumeroGenere(cle, 1));
    });
    if (n != ANoeud)
        m_noeudsDonnes.emplace(CleNoeudCIR(n), n);
    return n;
}

void EcrivainCIR::RequetesNoeudsRenommes()
{
    if (m_noeudsNgspice.Renommes().empty())
        return;
    TNoeudsNgspice::Etat etat;
    m_porte.RecrireNonEnvoyees([this, &etat](const QString& ALigne) { return m_noeudsNgspice.Ligne(ALigne, etat); });
}

void EcrivainCIR::JournalNoeudsRenommes()
{
    for (const TNoeudRenommeNgspice& n : m_noeudsNgspice.Renommes())
        Journal(TStyleJournalCIR::Texte, TexteNoeudRenommeNgspice(n));
}

void EcrivainCIR::Entete()
{
    if (P.ForZendral) {
        AjouterLigneCIR(QStringLiteral("* Qorvela - ") + NomFichierSansExtension(FileName));
        AjouterLigneCIR(QStringLiteral("* Fichier simulation CIR"));
        AjouterLigneCIR(QStringLiteral("* Destination: Zendral"));
    } else {
        AjouterLigneCIR(QStringLiteral("* Qorvela"));
        AjouterLigneCIR(QStringLiteral("* Fichier simulation CIR"));
        AjouterLigneCIR(QStringLiteral("* Destination: Simulateur compatible Spice"));
    }
    AjouterLigneCIR(QStringLiteral("* ") + TexteDateCreation(QStringLiteral("dd/mm/yyyy"), P.Moment));
    AjouterLigneCIR(QStringLiteral("* ") + FileName);
    AjouterLigneCIR(QStringLiteral("*"));
}

void EcrivainCIR::Directives(const TRecordListSch& L)
{
    std::vector<const TTexte*> textes;
    for (TObjet* o : L.ListT) {
        const auto* t = static_cast<const TTexte*>(o);
        if (t->Text[0].startsWith(QLatin1Char('|')))
            textes.push_back(t);
    }
    std::stable_sort(textes.begin(), textes.end(),
                     [](const TTexte* a, const TTexte* b) { return a->Pos.Y < b->Pos.Y; });
    // The texts and the zones' lines are one list of commands: a block
    // opened in one closes in the next.
    for (const TTexte* t : textes)
        m_porte.AjouterDocument(t->Text[0].mid(1), {TSourceLigneCIR::Directive, t});
    std::vector<const TZoneTexte*> zones;
    for (TObjet* o : L.ListZt)
        zones.push_back(static_cast<const TZoneTexte*>(o));
    std::stable_sort(zones.begin(), zones.end(),
                     [](const TZoneTexte* a, const TZoneTexte* b) { return a->Pos.Y < b->Pos.Y; });
    for (const TZoneTexte* z : zones)
        for (qsizetype k = 0; k < z->Line.size(); ++k)
            if (z->Line[k].startsWith(QLatin1Char('|')))
                m_porte.AjouterDocument(z->Line[k].mid(1), {TSourceLigneCIR::Directive, z, static_cast<int>(k)});
    m_porte.FermerBloc();
}

void EcrivainCIR::Ponts(std::span<const TBrocheReseau> ABroches, QStringView ANoeud)
{
    const auto existe = [&ABroches](bool (TBroche::*test)() const) {
        return std::any_of(ABroches.begin(), ABroches.end(),
                           [test](const TBrocheReseau& b) { return (b.Broche->*test)(); });
    };
    const auto affecter = [&ABroches](bool (TBroche::*test)() const, const QString& n) {
        for (const TBrocheReseau& b : ABroches)
            if ((b.Broche->*test)())
                b.Broche->Noeud = n;
    };
    if (!existe(&TBroche::IsAnalogique))
        return;
    // The net's name as a string only for a net that gets a bridge.
    QString noeud;
    const auto nomReseau = [&noeud, ANoeud]() -> const QString& {
        if (noeud.isEmpty())
            noeud = ANoeud.toString();
        return noeud;
    };
    m_sondesDuReseauFaites = false;
    struct Techno {
        TTechnoPont T;
        bool (TBroche::*Sortie)() const;
        bool (TBroche::*SortieCO)() const;
        bool (TBroche::*Entree)() const;
    };
    const Techno technos[] = {
        {TTechnoPont::CMOS, &TBroche::IsSortieD_cmos, &TBroche::IsSortieDCO_cmos, &TBroche::IsEntreeD_cmos},
        {TTechnoPont::TTL, &TBroche::IsSortieD_ttl, &TBroche::IsSortieDCO_ttl, &TBroche::IsEntreeD_ttl},
    };
    for (const Techno& t : technos) {
        QString pont;
        if (existe(t.Sortie) || existe(t.SortieCO)) {
            pont = NomNoeudPont(nomReseau());
            affecter(t.Sortie, pont);
            AffecterNoeudSondeD(ABroches, pont);
            CreerPontDAC(nomReseau(), pont, t.T);
        }
        if (existe(t.Entree)) {
            if (pont.isEmpty()) {
                pont = NomNoeudPont(nomReseau());
                affecter(t.Entree, pont);
                AffecterNoeudSondeD(ABroches, pont);
                CreerPontADC(nomReseau(), pont, t.T);
            } else {
                affecter(t.Entree, pont);
            }
        }
    }
}

void EcrivainCIR::ChercherReseaux(TRecordListSch& L, TListRech& rech, TBrochesDesReseaux& tous,
                                  TItemsDesReseaux& items)
{
    L.ListS.InitNoeudBroche();
    rech.Init(L.ListS, L.ListF, L.ListJ, L.ListLa, L.ListE, 2, P.Fiches);
    const QString gnd = QStringLiteral("GND");
    const QString masse = QStringLiteral("0");
    // Most items have no name: the length alone passes them over.
    for (TRech* r : rech.Restants()) {
        if (r->Label1.size() == gnd.size() && r->Label1.compare(gnd, Qt::CaseInsensitive) == 0)
            r->Label1 = masse;
        if (r->Label2.size() == gnd.size() && r->Label2.compare(gnd, Qt::CaseInsensitive) == 0)
            r->Label2 = masse;
    }
    // All the nets and their pins at once, in the order of a net-by-net loop
    // (by their first item).
    rech.TousLesReseaux(tous, items);
}

// A net's name depends on the order of its items only when it holds two
// different names that could name it: those nets alone are searched item by
// item from their first.
void EcrivainCIR::Noeuds(const TListRech& rech, const TBrochesDesReseaux& tous, const TItemsDesReseaux& items)
{
    TReseauRech reseau;
    std::vector<const TSymbole*> alimentations;
    // The items were renamed for the ground before the search.
    const auto label1 = [](const TRech* r) -> const QString& { return r->Label1; };
    const auto label2 = [](const TRech* r) -> const QString& { return r->Label2; };
    const auto objet = [](const TRech* r) -> const TObjet* { return r->ObjetQV == r->Fil ? nullptr : r->ObjetQV; };
    for (int k = 0; k < tous.Count(); ++k) {
        Suivi.Objet();
        const auto dansReseau = std::span<TRech* const>(items.Items)
                                    .subspan(static_cast<std::size_t>(items.Debut[static_cast<std::size_t>(k)]),
                                             static_cast<std::size_t>(items.Debut[static_cast<std::size_t>(k) + 1]
                                                                      - items.Debut[static_cast<std::size_t>(k)]));
        ChoixNomCIR choix = ChoisirNomCIR(dansReseau, label1, label2, objet, alimentations);
        if (choix.Ordre) {
            // As the net-by-net search lists the items.
            rech.ChercherReseau(*dansReseau.front(), reseau);
            for (const TRech* r : reseau.Items()) {
                const auto* s = r->ObjetQV == r->Fil ? nullptr : dynamic_cast<const TSymbole*>(r->ObjetQV);
                if (s && s->IsAlim() && !s->IsAlimGND()) {
                    choix.Alim = s->Nom();
                    if (!choix.Alim.isEmpty())
                        break;
                }
            }
            if (choix.Alim.isEmpty())
                choix.Label = reseau.LabelDuReseau();
        }
        NoeudReseau(choix, alimentations, tous.Reseau(k));
    }
}

void EcrivainCIR::NoeudReseau(const ChoixNomCIR& AChoix, const std::vector<const TSymbole*>& AAlims,
                              std::span<const TBrocheReseau> ABroches)
{
    const TexteCompact noeudBroches = NoeudDuChoix(AChoix, AAlims);
    for (const TBrocheReseau& b : ABroches)
        b.Broche->Noeud = noeudBroches;
    Ponts(ABroches, noeudBroches.Vue());
}

TexteCompact EcrivainCIR::NoeudDuChoix(const ChoixNomCIR& AChoix, const std::vector<const TSymbole*>& AAlims)
{
    QString noeud;
    if (AChoix.Masse) {
        noeud = MasseCIR;
        m_noeudsDonnes.emplace(MasseCIR, MasseCIR);
    } else if (!AChoix.Alim.isEmpty()) {
        noeud = NoeudPourSimulateur(NoeudNomme(NomSansBlanc(AChoix.Alim)));
    } else if (!AChoix.Label.isEmpty()) {
        noeud = NoeudPourSimulateur(NoeudNomme(NomSansBlanc(AChoix.Label)));
    }
    // Made once for the net: its pins share it. Most nets have no name:
    // theirs is made straight into the pins' text.
    TexteCompact noeudBroches = noeud.isEmpty() ? TexteCompact::DeVue(NomNoeudSuivantVue()) : TexteCompact(noeud);
    if (!AAlims.empty()) {
        const QString n = noeud.isEmpty() ? noeudBroches.toString() : noeud;
        for (const TSymbole* s : AAlims)
            m_noeudAlim.emplace(s, n);
    }
    return noeudBroches;
}

const TReseauxVRE* EcrivainCIR::ReseauxDeLaVerification(const TRecordListSch& L) const
{
    const TReseauxVRE* v = P.Reseaux;
    if (!v || !v->Nommes || !v->Fiches)
        return nullptr;
    const TNommesDesReseaux& n = *v->Nommes;
    // The check's symbol records describe these symbols only when no probe
    // left its lists: a current probe splits the circuit's nets, which the
    // check's search joins through it, and a voltage probe's pins are the
    // circuit's too. The buses (the circuit leaves them out) and wires of no
    // length (which it leaves out before its search) are told by the check.
    if (n.AvecBus || n.AvecFilNul || n.Count() != v->Reseaux.Count() || !(v->Folios == FoliosConcernes(Sch.ParamT))
        || n.Fils != L.ListF.Count() || n.Jonctions != L.ListJ.Count() || n.Labels != L.ListLa.Count()
        || n.EntreesBus != L.ListE.Count() || !v->Fiches->Decrit(L.ListS))
        return nullptr;
    return v;
}

bool EcrivainCIR::NommesSuffisent(const TNommesDesReseaux& N)
{
    const QString* masse = nullptr;
    for (const TNommeReseau& r : N.Items)
        for (const QString* nom : {&r.Label1, &r.Label2}) {
            if (!NomMasseCIR(*nom))
                continue;
            if (!masse)
                masse = nom;
            else if (*masse != *nom)
                return false;
        }
    std::vector<const TSymbole*> alimentations;
    for (int k = 0; k < N.Count(); ++k)
        if (ChoisirNomCIR(N.Reseau(k), LabelNommeCIR<1>, LabelNommeCIR<2>, ObjetNommeCIR, alimentations)
                .Ordre)
            return false;
    return true;
}

// Each pin is a block of its own in memory: the pins are given their nodes
// on the free processors once the nodes are named here, in the order of the
// nets. A net that gets bridges is done here in its turn, as the bridges'
// names depend on the names given before.
void EcrivainCIR::NoeudsDesNommes(const TNommesDesReseaux& N, const TBrochesDesReseaux& tous)
{
    const auto nombre = static_cast<std::size_t>(N.Count());
    std::vector<std::uint8_t> avecPonts(nombre);
    EnTranchesCIR(nombre, [&tous, &avecPonts](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k)
            avecPonts[k] = PontsPossiblesCIR(tous.Reseau(static_cast<int>(k))) ? 1 : 0;
    });
    std::vector<TexteCompact> noeuds(nombre);
    std::vector<const TSymbole*> alimentations;
    for (std::size_t k = 0; k < nombre; ++k) {
        Suivi.Objet();
        const ChoixNomCIR choix = ChoisirNomCIR(N.Reseau(static_cast<int>(k)), LabelNommeCIR<1>, LabelNommeCIR<2>,
                                                ObjetNommeCIR, alimentations);
        if (avecPonts[k])
            NoeudReseau(choix, alimentations, tous.Reseau(static_cast<int>(k)));
        else
            noeuds[k] = NoeudDuChoix(choix, alimentations);
    }
    // Each net's text goes to its last pin, or away with the net's part.
    EnTranchesCIR(nombre, [&tous, &noeuds](std::size_t debut, std::size_t fin) {
        for (std::size_t k = debut; k < fin; ++k) {
            TexteCompact noeud = std::move(noeuds[k]);
            if (noeud.isEmpty())
                continue;
            const std::span<const TBrocheReseau> broches = tous.Reseau(static_cast<int>(k));
            for (std::size_t i = 0; i + 1 < broches.size(); ++i)
                broches[i].Broche->Noeud = noeud;
            if (!broches.empty())
                broches.back().Broche->Noeud = std::move(noeud);
        }
    });
}

void EcrivainCIR::NonSimulables(TListSym& LS)
{
    Journal(TStyleJournalCIR::SousTitre, QStringLiteral("Suppression des symboles non simulables"));
    // Which symbols the simulator takes, asked on the free processors; the
    // reason of a refusal is asked again for the journal.
    const auto nombre = static_cast<std::size_t>(LS.Count());
    std::vector<std::uint8_t> simulables(nombre);
    EnTranchesCIR(nombre, [&LS, &simulables](std::size_t debut, std::size_t fin) {
        QString raison;
        for (std::size_t i = debut; i < fin; ++i) {
            const TSymbole* s = LS.Symbole(static_cast<int>(i));
            simulables[i] = s->IsSimulable_Zendral(raison) && RaisonNomElementCIR(*s).isEmpty() ? 1 : 0;
        }
    });
    std::vector<TSymbole*> gardes;
    gardes.reserve(nombre);
    int k = 0;
    for (int i = LS.Count() - 1; i >= 0; --i) {
        TSymbole* s = LS.Symbole(i);
        if (simulables[static_cast<std::size_t>(i)]) {
            gardes.push_back(s);
            continue;
        }
        QString raison;
        if (s->IsSimulable_Zendral(raison))
            raison = RaisonNomElementCIR(*s);
        ++k;
        Journal(TStyleJournalCIR::Texte, s->TexteInfo_sansGNF(0) + QStringLiteral(" [") + raison + QLatin1Char(']'));
    }
    // Rebuilt in one pass rather than removed one by one: a large document
    // of unprepared symbols would otherwise take quadratic time. Left as it
    // is when every symbol stays.
    if (k > 0) {
        LS.Clear();
        for (auto it = gardes.rbegin(); it != gardes.rend(); ++it)
            LS.Add(*it);
    }
    if (k > 0) {
        const QString texte = QStringLiteral("Nombre de composants non simulables, donc non transférés: ")
                              + QString::number(k);
        Journal(TStyleJournalCIR::Gras, texte);
        const QStringList entree{texte, QStringLiteral("Rappel: Il faut utiliser les symboles des"),
                                 QStringLiteral("dossiers Zendral - XXXXXX pour simuler un schéma")};
        if (P.Option.AvertirSiNonSimulable)
            Avertir(entree);
        else
            ErreurFatale(entree);
    } else {
        Journal(TStyleJournalCIR::Texte, QStringLiteral("Aucun composant non simulable"));
    }
    Journal(TStyleJournalCIR::Vide, QString());
}

// ".model NAME ..." and nothing else; no character a line cannot hold.
bool EstCarteModeleCIR(const QString& ACarte)
{
    if (!ACarte.startsWith(QLatin1String(".model "), Qt::CaseInsensitive))
        return false;
    return std::none_of(ACarte.begin(), ACarte.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

QString NoeudBrocheCIR(const TSymbole& S, int AIndex)
{
    return AIndex < S.LBr.Count() ? S.LBr.Broche(AIndex)->Noeud.toString() : QString();
}

void EcrivainCIR::Instrument(TSymbole& S)
{
    const int n = S.LBr.Count();
    const QString nom = S.Nom();
    const auto noeuds = [&S](int ADe, int AA) {
        QStringList l;
        for (int i = ADe; i < AA && i < S.LBr.Count(); ++i)
            l << S.LBr.Broche(i)->Noeud;
        return l.join(QLatin1Char(' '));
    };
    const auto tous = [&S]() {
        QStringList l;
        for (int i = 0; i < S.LBr.Count(); ++i)
            if (!S.LBr.Broche(i)->Noeud.isEmpty())
                l << S.LBr.Broche(i)->Noeud;
        return l.join(QLatin1Char(' '));
    };
    const QString pas3 = QStringLiteral("Instrument virtuel [VI] ") + nom + QStringLiteral(": Nb de broche non égale à 3");
    const QString pas2 = QStringLiteral("Instrument virtuel [VI] ") + nom + QStringLiteral(": Nb de broche non égale à 2");
    switch (S.Divers.Special) {
    case sVI_01:
    case sVi_23: {
        if (n != 3 && n != 5) {
            Avertir(pas3);
            return;
        }
        NommerBrochesLibres(S);
        const QString mot = S.Divers.Special == sVI_01 ? QStringLiteral(".SCOPE ") : QStringLiteral(".SANALYSER ");
        AjouterLigneCIR(mot + noeuds(0, n));
        return;
    }
    default:
        break;
    }
    NommerBrochesLibres(S);
    switch (S.Divers.Special) {
    case sVI_06:
    case sVI_07:
        if (n < 2) {
            Avertir(pas2);
        } else if (NoeudBrocheCIR(S, 0).isEmpty() || NoeudBrocheCIR(S, 1).isEmpty()) {
            Avertir(QStringLiteral("Instrument virtuel [VI]: ") + nom + QStringLiteral(": Problème de connexion"));
        } else {
            AjouterLigneCIR(QStringLiteral("V") + nom + QLatin1Char(' ') + NoeudBrocheCIR(S, 0) + QLatin1Char(' ')
                            + NoeudBrocheCIR(S, 1) + QStringLiteral(" 0"));
            AjouterLigneCIR((S.Divers.Special == sVI_06 ? QStringLiteral(".AMMETERA") : QStringLiteral(".AMMETERD"))
                            + QLatin1Char(' ') + nom);
        }
        return;
    case sVi_08:
    case sVi_09:
    case sVi_10: {
        if (n < 2) {
            Avertir(pas2);
            return;
        }
        const QString mot = S.Divers.Special == sVi_08   ? QStringLiteral(".VOLTMETERA ")
                            : S.Divers.Special == sVi_09 ? QStringLiteral(".VOLTMETERD ")
                                                         : QStringLiteral(".TSTIM ");
        AjouterLigneCIR(mot + noeuds(0, 2));
        return;
    }
    case sVi_15:
    case sVi_17:
        if (n < 3) {
            Avertir(pas3);
            return;
        }
        AjouterLigneCIR((S.Divers.Special == sVi_15 ? QStringLiteral(".FMETER ") : QStringLiteral(".BODE "))
                        + noeuds(0, 3));
        return;
    case sVi_18:
        AjouterLigneCIR(QStringLiteral(".DANALYSER type=") + QString::number(n) + QLatin1Char(' ') + tous());
        return;
    case sVi_25:
        AjouterLigneCIR(QStringLiteral(".DSTIM type=") + QString::number(n) + QLatin1Char(' ') + tous());
        return;
    default:
        return;
    }
}

// Most symbols of a large circuit are plain parts whose pins all have a
// node: their lines are made on several threads (LigneSimple), and taken in
// order here with the others, which are done one by one as they come.
// The threads read only those plain parts: the others' pins may be named
// here meanwhile.
void EcrivainCIR::Elements(const TListSym& LS, QString& ALigneIC, QList<QPair<QString, QString>>& ASondesD)
{
    const bool valeur = P.Option.UseValeur && !P.Option.ForZendral;
    // A part's lines are its characters one after the other: the strings
    // of the file's lines are made here, on this thread, as the part is
    // taken, so that they come from this thread's memory as before instead
    // of leaving the helpers' memory to grow by the whole circuit.
    struct Partie {
        std::size_t Debut = 0;
        std::vector<char16_t> Texte;
        // Per symbol of the part: where its line ends in Texte, or -1 for a
        // symbol taken one by one; and the line's hash.
        std::vector<qsizetype> Fins;
        std::vector<std::size_t> Hashs;
    };
    TranchesEnOrdre<Partie>(
        static_cast<std::size_t>(LS.Count()), SymbolesParPartieCIR,
        [&LS, valeur](Partie& t, std::size_t debut, std::size_t fin) {
            t.Debut = debut;
            t.Fins.assign(fin - debut, -1);
            t.Hashs.assign(fin - debut, 0);
            t.Texte.reserve((fin - debut) * 24);
            for (std::size_t i = debut; i < fin; ++i) {
                const auto avant = static_cast<qsizetype>(t.Texte.size());
                if (!LigneSimpleCIR(*LS.Symbole(static_cast<int>(i)), valeur, t.Texte))
                    continue;
                t.Fins[i - debut] = static_cast<qsizetype>(t.Texte.size());
                t.Hashs[i - debut] =
                    TPorteCIR::Hash(QStringView(t.Texte.data() + avant, t.Fins[i - debut] - avant));
            }
        },
        [&](Partie& t) {
            qsizetype debutLigne = 0;
            for (std::size_t k = 0; k < t.Fins.size(); ++k) {
                Suivi.Objet();
                TSymbole* s = LS.Symbole(static_cast<int>(t.Debut + k));
                if (t.Fins[k] < 0) {
                    m_origine = {TSourceLigneCIR::Symbole, s};
                    Element(*s, valeur, ALigneIC, ASondesD);
                    m_origine = {};
                    continue;
                }
                m_porte.Ajouter(QStringView(t.Texte.data() + debutLigne, t.Fins[k] - debutLigne), t.Hashs[k],
                                {TSourceLigneCIR::Symbole, s});
                debutLigne = t.Fins[k];
            }
            EnvoyerLignes();
        });
}

void EcrivainCIR::Element(TSymbole& S, bool AValeur, QString& ALigneIC, QList<QPair<QString, QString>>& ASondesD)
{
    TSymbole* const s = &S;
    const QString nom = s->Nom();
    const QString n1 = NoeudBrocheCIR(*s, 0);
    if (s->IsAlim()) {
        if (s->IsAlimGND() || s->IsAlimCMOS() || s->IsAlimTTL() || !s->IsAlimContinue())
            return;
        const auto it = m_noeudAlim.find(s);
        const QString noeud = it != m_noeudAlim.end() ? it->second : NoeudPourSimulateur(NomSansBlanc(nom));
        AjouterLigneCIR(NomSansBlanc(nom) + QLatin1Char(' ') + noeud + QStringLiteral(" 0 ") + s->Champ[2].Text);
        return;
    }
    // The element name, then the nodes of the pins inside the simulation.
    const auto ligneElement = [this, s](const QString& ANom) {
        QString ligne = ANom;
        for (int i = 0; i < s->LBr.Count(); ++i) {
            const TBroche* b = s->LBr.Broche(i);
            if (b->IsHorsSimulation())
                continue;
            // A free pin gets a node of its own for this line only.
            ligne += QLatin1Char(' ');
            if (b->Noeud.isEmpty())
                ligne += NomNoeudSuivantVue();
            else
                ligne += b->Noeud.Vue();
        }
        return ligne;
    };
    switch (s->Divers.Special) {
    case sNone:
        if (AValeur)
            AjouterLigneCIR(ligneElement(nom) + QLatin1Char(' ') + s->Champ[2].Text.toString());
        else if (const auto ligne = LigneSimulateur(*s))
            AjouterLigneCIR(ligneElement(nom) + QLatin1Char(' ') + *ligne);
        break;
    case sStimuliV:
    case sStimuliI: {
        // A source whose waveform the stimulus editor stored is an
        // independent source; the others give no line, as before.
        if (!SymboleAvecStimuli(*s))
            break;
        const QString lettre = s->Divers.Special == sStimuliV ? QStringLiteral("V") : QStringLiteral("I");
        const QString element = nom.startsWith(lettre, Qt::CaseInsensitive) ? nom : lettre + nom;
        if (const auto ligne = LigneSimulateur(*s))
            AjouterLigneCIR(ligneElement(element) + QLatin1Char(' ') + *ligne);
        break;
    }
    case sSondeU:
    case sSondeD:
        if (s->LBr.IsVide())
            Avertir(QStringLiteral("Sonde U") + nom + QStringLiteral(": Symbole non valide"));
        else if (n1.isEmpty())
            Avertir(QStringLiteral("Sonde U") + nom + QStringLiteral(": Problème de connexion"));
        else if (s->Divers.Special == sSondeU)
            AjouterLigneCIR(QStringLiteral(".probe v(") + n1 + QLatin1Char(')'));
        else
            ASondesD.append({nom, n1});
        break;
    case sSondeI: {
        const QString n2 = NoeudBrocheCIR(*s, 1);
        if (s->LBr.Count() < 2) {
            Avertir(QStringLiteral("Sonde I") + nom + QStringLiteral(": Symbole non valide"));
        } else if (n1.isEmpty() || n2.isEmpty()) {
            Avertir(QStringLiteral("Sonde I: ") + nom + QStringLiteral(": Problème de connexion"));
        } else {
            AjouterLigneCIR(QStringLiteral("V") + nom + QLatin1Char(' ') + n1 + QLatin1Char(' ') + n2
                            + QStringLiteral(" 0"));
            const QString alias = QStringLiteral(".alias ") + nom + QStringLiteral("=I(V") + nom + QLatin1Char(')');
            ++m_sondesCourant;
            if (SondesCourantZendral()) {
                AjouterLigneCIR(QStringLiteral(".probe ") + nom);
                AjouterLigneCIR(alias);
            } else {
                // A SPICE simulator knows neither a probe by a name of
                // its own nor ".alias" (ngspice stops at it): the probe
                // names the current of its source, and the name it stands
                // for stays as a comment.
                AjouterLigneCIR(QStringLiteral(".probe i(V") + nom + QLatin1Char(')'));
                AjouterLigneCIR(QStringLiteral("* ") + alias);
            }
        }
        break;
    }
    case sInitC:
        if (s->LBr.Count() != 1)
            Avertir(QStringLiteral("Condition initiale: ") + s->Champ[2].Text
                    + QStringLiteral(": Nb de broche non égale à 1"));
        else if (n1.isEmpty())
            Avertir(QStringLiteral("Condition initiale: ") + s->Champ[2].Text
                    + QStringLiteral(": Problème de connexion"));
        else
            ALigneIC += QStringLiteral(" V(") + n1 + QStringLiteral(")=") + s->Champ[2].Text;
        break;
    default:
        Instrument(*s);
        break;
    }
}

// The element lines name their models; the cards follow them, each once
// however many symbols name it.
void EcrivainCIR::Modeles(const TListSym& LS)
{
    std::vector<std::pair<QString, const TSymbole*>> cartes;
    for (TObjet* o : LS) {
        const auto* s = static_cast<const TSymbole*>(o);
        const TSpecialQV k = s->Divers.Special;
        if (s->IsAlim() || (k != sNone && k != sStimuliV && k != sStimuliI))
            continue;
        // A card is a line of its own, which the symbol's parameters hide
        // from the sheet: anything but a model there (".control" and the
        // commands after it) would run in the simulator unseen.
        for (const QString& c : s->CartesModele()) {
            if (EstCarteModeleCIR(c))
                cartes.emplace_back(c, s);
            else
                Avertir(s->Nom() + QStringLiteral(": carte de modèle refusée, elle ne commence pas par \".model\": ")
                        + c.left(60) + (c.size() > 60 ? QStringLiteral("...") : QString()));
        }
    }
    if (cartes.empty())
        return;
    AjouterLigneCIR(QStringLiteral("* Modèles"));
    for (const auto& [c, s] : cartes)
        m_porte.Ajouter(c, {TSourceLigneCIR::Symbole, s});
}

void EcrivainCIR::JournalFormeSondes()
{
    if (m_sondesCourant == 0)
        return;
    if (SondesCourantZendral()) {
        Journal(TStyleJournalCIR::Texte, QStringLiteral("Sondes de courant écrites pour Zendral: "
                                                        ".probe <nom> et .alias <nom>=I(V<nom>)"));
        return;
    }
    const QString lecteur = P.Simulateur.isEmpty() ? QStringLiteral("un simulateur compatible Spice") : P.Simulateur;
    Journal(TStyleJournalCIR::Texte, QStringLiteral("Sondes de courant écrites pour ") + lecteur
                                         + QStringLiteral(": .probe i(V<nom>), l'alias en commentaire"));
}

// The sources as Elements wrote them: a supply's line between its net and
// the ground, once for the symbols that give the same line; a source
// symbol's between the nodes of its two ends (a free pin is a node of its
// own); a probe's or an ammeter's only when both its ends have a node.
void EcrivainCIR::AvertirSources(const TListSym& LS)
{
    std::vector<TSourceTension> sources;
    QSet<QString> alimentations;
    int libres = 0;
    const auto cle = [&libres](const QString& ANoeud) {
        return ANoeud.isEmpty() ? QStringLiteral("#libre") + QString::number(libres++) : CleNoeudCIR(ANoeud);
    };
    for (TObjet* o : LS) {
        const auto* s = static_cast<const TSymbole*>(o);
        if (s->IsAlim()) {
            if (s->IsAlimGND() || s->IsAlimCMOS() || s->IsAlimTTL() || !s->IsAlimContinue())
                continue;
            const QString nom = s->Nom();
            const auto it = m_noeudAlim.find(s);
            const QString noeud = it != m_noeudAlim.end() ? it->second : SansBlancCIR(nom);
            const QString ligne = nom + QChar(0) + noeud + QChar(0) + s->Champ[2].Text.toString();
            if (alimentations.contains(ligne))
                continue;
            alimentations.insert(ligne);
            sources.push_back({nom, true, s, noeud, QStringLiteral("0"), cle(noeud), cle(QStringLiteral("0"))});
            continue;
        }
        int b1 = 0;
        int b2 = 0;
        if (!SourceTensionSymbole(*s, b1, b2))
            continue;
        const QString nom = s->Nom();
        const QString n1 = s->LBr.Broche(b1)->Noeud.toString();
        const QString n2 = s->LBr.Broche(b2)->Noeud.toString();
        const bool sourceSymbole = s->Divers.Special == sNone || s->Divers.Special == sStimuliV;
        if (!sourceSymbole && (n1.isEmpty() || n2.isEmpty()))
            continue;
        sources.push_back({nom, false, s, n1.isEmpty() ? QStringLiteral("?") : n1, n2.isEmpty() ? QStringLiteral("?") : n2,
                           cle(n1), cle(n2)});
    }
    for (const TConflitSources& c : ConflitsSources(sources))
        Avertir(TexteConflitSources(c, sources));
}

// Without an analysis the simulator reads the circuit and computes nothing.
// The document's simulator commands are the user's own: whatever they hold
// counts as one, as does the command file that replaces them.
void EcrivainCIR::AvertirSansAnalyse()
{
    if (Sch.ListWc.IsNotVide() || P.Option.UseCZD)
        return;
    static const QStringList analyses{QStringLiteral(".op"),    QStringLiteral(".dc"),    QStringLiteral(".ac"),
                                      QStringLiteral(".tran"),  QStringLiteral(".noise"), QStringLiteral(".tf"),
                                      QStringLiteral(".disto"), QStringLiteral(".pz"),    QStringLiteral(".sens")};
    for (const QString& l : R.Lignes) {
        // Every analysis begins with a dot: the element lines are passed
        // over without making their first word.
        const auto premier = std::find_if(l.begin(), l.end(), [](QChar c) { return !c.isSpace(); });
        if (premier == l.end() || *premier != QLatin1Char('.'))
            continue;
        const QString mot = l.simplified().section(QLatin1Char(' '), 0, 0).toLower();
        if (analyses.contains(mot))
            return;
    }
    Avertir({QStringLiteral("Le fichier CIR ne contient aucune analyse (.op, .dc, .ac ou .tran)"),
             QStringLiteral("Le simulateur le lira sans rien calculer"),
             QStringLiteral("Ajouter une analyse (par exemple .op) par Transfert > Commandes Zendral...")});
}

void EcrivainCIR::Fin()
{
    m_porte.ResumerRefus();
    Journal(TStyleJournalCIR::Vide, QString());
    if (R.Fatales > 0) {
        m_porte.Abandonner();
        Journal(TStyleJournalCIR::RougeGras, {QStringLiteral("La génération du fichier CIR comporte des erreurs fatales."),
                                              QStringLiteral("Le fichier CIR n'est pas donc créé.")});
        return;
    }
    AjouterLigneCIR(QStringLiteral(".end"), true);
    EnvoyerLignes();
    QString erreur;
    if (!m_porte.Valider(erreur)) {
        ErreurFatale({QStringLiteral("Le fichier CIR n'a pas pu être écrit."), erreur});
        return;
    }
    R.Ecrit = true;
    if (R.Avertissements == 0)
        Journal(TStyleJournalCIR::VertGras,
                {QStringLiteral("Processus terminé avec succès"), QStringLiteral("Création du fichier:"), FileName});
    else
        Journal(TStyleJournalCIR::RougeGras, {QStringLiteral("La génération du fichier CIR comporte des avertissements."),
                                              QStringLiteral("Le fichier CIR est toutefois créé."),
                                              QStringLiteral("Il faut vérifier la pertinence des avertissements")});
}

TResultatCIR EcrivainCIR::Executer()
{
    Journal(TStyleJournalCIR::Titre, {NomOperationCIR, FileName});
    Journal(TStyleJournalCIR::Texte, P.ForZendral ? QStringLiteral("Destination: Zendral")
                                                  : QStringLiteral("Destination: Simulateur compatible Spice"));
    Journal(TStyleJournalCIR::SousTitre, Sch.ParamT.TexteInfo());
    Suivi.Etape(QStringLiteral("Listes de travail"));
    TRecordListSch L;
    Sch.GarderSelonFolio(L, FoliosConcernes(Sch.ParamT));
    L.ListF.VerifierValidite();
    // About one line a symbol: the set of lines is not grown step by step.
    const qsizetype attendues = qsizetype(L.ListS.Count()) + L.ListT.Count() + Sch.ListWc.Count() + 64;
    m_porte.Reserver(attendues);
    Entete();
    const TReseauxVRE* verifies = ReseauxDeLaVerification(L);
    for (int i = L.ListF.Count() - 1; i >= 0; --i)
        if (L.ListF.FilBus(i)->IsBus())
            L.ListF.Delete(i);
    if (L.ListF.IsVide() && L.ListE.IsVide()) {
        // Counted, so that no caller takes an older file for this one.
        ErreurFatale({QStringLiteral("Aucune liaison dans ce schéma")});
        return std::move(R);
    }
    Suivi.Etape(QStringLiteral("Recherche des réseaux"));
    TListRech rech;
    TBrochesDesReseaux tous;
    TItemsDesReseaux items;
    // The names the document takes, the directives and the CMOS supply are
    // read beside the net search when a processor is free: they touch
    // neither its items nor the pins' nodes, and the search adds no line.
    const auto autour = [&] {
        NotesNomsPris();
        Directives(L);
        if (L.ListS.HasSymboleCMOS())
            L.ListS.TensionAlimCMOS(m_tensionCMOS);
    };
    // With the check's nets, the pins' nodes are cleared and the names
    // looked over beside it instead.
    const auto chercher = [&]() -> bool {
        if (verifies) {
            L.ListS.InitNoeudBroche();
            if (NommesSuffisent(*verifies->Nommes))
                return true;
        }
        ChercherReseaux(L, rech, tous, items);
        return false;
    };
    bool parLaVerification = false;
    if (ProcesseursDisponibles(2) >= 2) {
        EnParallele(2, [&](int k) {
            if (k == 0)
                parLaVerification = chercher();
            else
                autour();
        });
    } else {
        autour();
        parLaVerification = chercher();
    }
    R.ReseauxDeLaVerification = parLaVerification;
    if (parLaVerification)
        NoeudsDesNommes(*verifies->Nommes, verifies->Reseaux);
    else
        Noeuds(rech, tous, items);
    // The directives were written before the nodes were named.
    RequetesNoeudsRenommes();
    Suivi.Etape(QStringLiteral("Symboles"));
    NonSimulables(L.ListS);
    QString ic = QStringLiteral(".ic");
    QList<QPair<QString, QString>> sondesD;
    Elements(L.ListS, ic, sondesD);
    JournalFormeSondes();
    JournalNoeudsRenommes();
    Modeles(L.ListS);
    if (ic != QLatin1String(".ic")) {
        AjouterLigneCIR(QStringLiteral("* Condition initiale"));
        AjouterLigneCIR(ic);
    }
    if (!sondesD.isEmpty()) {
        QStringList noeuds;
        QStringList noms;
        QStringList traces;
        for (const auto& [nom, noeud] : sondesD) {
            noms << nom;
            noeuds << noeud;
            traces << QStringLiteral("d(") + nom + QLatin1Char(')');
        }
        AjouterLigneCIR(QStringLiteral("* Sonde D"));
        AjouterLigneCIR(QStringLiteral(".model dac dac_bridge(out_low=0.0 out_high=1.0)"));
        AjouterLigneCIR(QStringLiteral("adac [") + noeuds.join(QLatin1Char(' ')) + QStringLiteral("] [")
                        + noms.join(QLatin1Char(' ')) + QStringLiteral("] dac"));
        AjouterLigneCIR(QStringLiteral(".plot tran ") + traces.join(QLatin1Char(' ')));
    }
    if (!m_ponts.isEmpty()) {
        AjouterLigneCIR(QStringLiteral("* Convertisseurs AD et DA"));
        for (const QString& l : m_ponts)
            AjouterLigneCIR(l);
    }
    if (Sch.ListWc.IsNotVide()) {
        AjouterLigneCIR(QStringLiteral("* Commande Zendral"));
        // The nodes are named by now: the commands name the renamed ones
        // before the gate looks them over.
        TNoeudsNgspice::Etat etat;
        for (TObjet* o : Sch.ListWc) {
            const auto* c = static_cast<const TZDCommand*>(o);
            m_porte.AjouterDocument(m_noeudsNgspice.Ligne(c->Text, etat).value_or(c->Text),
                                    {TSourceLigneCIR::Commande, c}, true);
        }
        m_porte.FermerBloc();
    }
    AvertirSources(L.ListS);
    AvertirSansAnalyse();
    Suivi.Etape(QStringLiteral("Ecriture du fichier"));
    Fin();
    Suivi.Fin();
    return std::move(R);
}

} // namespace

QString RaisonNomElementCIR(const TSymbole& S)
{
    if (S.IsAlim())
        return {};
    switch (S.Divers.Special) {
    case sNone:
    case sStimuliV:
    case sStimuliI:
    case sSondeI:
    case sSondeD:
    case sVI_06:
    case sVI_07:
        break;
    default:
        return {};
    }
    const QString nom = S.Nom();
    if (nom.startsWith(QLatin1Char('.')))
        return QStringLiteral("Nom commençant par \".\": sa ligne serait une commande du simulateur");
    if (nom.startsWith(QLatin1Char('+')))
        return QStringLiteral("Nom commençant par \"+\": sa ligne prolongerait la précédente");
    if (nom.startsWith(QLatin1Char('*')))
        return QStringLiteral("Nom commençant par \"*\": sa ligne serait un commentaire");
    for (const QChar c : nom) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("Nom contenant un caractère de contrôle: sa ligne serait coupée");
        if (c.isSpace())
            return QStringLiteral("Nom contenant un blanc: sa ligne serait coupée");
    }
    return {};
}

QString TexteNiveauPont(double AValeur)
{
    // QString::number formats in the C locale: the process's decimal separator never reaches the file.
    return QString::number(AValeur, 'f', 2);
}

TResultatCIR CreerFichierCIR(TSchema& Sch, const QString& AFileName, const TParamCIR& AParam)
{
    return AvecAccordHorsDossierCIR(AParam, [&Sch, &AFileName](const TParamCIR& p) {
        EcrivainCIR e(Sch, AFileName, p);
        return e.Executer();
    });
}
