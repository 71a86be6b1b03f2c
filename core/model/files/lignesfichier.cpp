#include "core/model/files/lignesfichier.h"
#include "core/model/files/controlefichier.h"
#include "core/model/files/remarqueslecture.h"

#include "core/foundation/texts.h"
#include "core/model/document/schema.h"
#include "core/model/symbols/symbolefichier.h"
#include "core/model/symbols/symbolelistes.h"
#include "core/platform/checked.h"
#include "core/platform/cp1252.h"
#include "core/platform/messages.h"
#include "core/platform/parallele.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

bool Propres(std::initializer_list<const QString*> textes)
{
    return std::all_of(textes.begin(), textes.end(), [](const QString* t) { return TexteSansCaractereInterdit(*t); });
}

// The same over texts of any kind (compact or not).
template <typename... Textes>
bool PropresTextes(const Textes&... textes)
{
    return (TexteSansCaractereInterdit(textes) && ...);
}

} // namespace

// --- Writing ----------------------------------------------------------------

void NettoyerTexte(QString& t, const QString& quoi, TRapportEcriture& R)
{
    if (TexteSansCaractereInterdit(t))
        return;
    QString vu = t;
    vu.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    R.TextesRemplaces << quoi + QStringLiteral(": ") + vu;
    for (QChar& c : t)
        if (c == SeparateurChamp || c == MarqueSection || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c.unicode() == 0)
            c = QLatin1Char('_');
}

void NettoyerTexte(TexteCompact& t, const QString& quoi, TRapportEcriture& R)
{
    QString s = t;
    NettoyerTexte(s, quoi, R);
    t = std::move(s);
}

void EcrireSymbole(SortieLignes& SL, const TSymbole& s, TRapportEcriture& R)
{
    if (PropresTextes(s.Divers.Fichier.Dossier, s.Divers.Fichier.Fichier, s.LienExterne().Fichier1,
                      s.LienExterne().Fichier2, s.ImageSVG().Fichier)) {
        s.Ecrire(SL);
        return;
    }
    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    const QString quoi = QStringLiteral("Symbole ") + s.Nom();
    NettoyerTexte(copie->Divers.Fichier.Dossier, quoi + QStringLiteral(", dossier"), R);
    NettoyerTexte(copie->Divers.Fichier.Fichier, quoi + QStringLiteral(", fichier"), R);
    NettoyerTexte(copie->LienExterne().Fichier1, quoi + QStringLiteral(", lien"), R);
    NettoyerTexte(copie->LienExterne().Fichier2, quoi + QStringLiteral(", lien"), R);
    if (copie->HasRares())
        NettoyerTexte(copie->Rares().ImageSVG.Fichier, quoi + QStringLiteral(", image SVG"), R);
    copie->Ecrire(SL);
}

namespace {

// The objects of a document lie wherever they were made, so that writing
// them one after the other would wait for the memory at each: the memory of
// the objects a few places ahead is asked for while the current one is
// written.
void PrechargerOctets(const void* p, std::size_t n)
{
    // The lines of cache after p may lie past the object: their addresses
    // are worked out as numbers, a pointer may not step past its object.
    const auto adresse = reinterpret_cast<std::uintptr_t>(p);
    for (std::size_t k = 0; k < n; k += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(adresse + k));
}

// What a symbol's lines are made from besides the symbol itself: its field
// texts and the objects of its lists. Read from the symbol, which must be in
// the cache already to be worth it.
void PrechargerParties(const TSymbole& s)
{
    for (int i = 1; i <= 8; ++i) {
        const TChamp& c = s.Champ[i];
        __builtin_prefetch(static_cast<const QString&>(c.Text).constData());
        __builtin_prefetch(static_cast<const QString&>(c.Police->Nom).constData());
    }
    for (const TListeSymbole& e : ListesSymbole())
        if (e.ListeC)
            for (const TObjet* o : e.ListeC(s))
            PrechargerOctets(o, 128);
}

// How far ahead the objects of a section are asked for.
constexpr std::ptrdiff_t AvanceObjets = 8;

} // namespace

void EcrireBlocsSymbole(SortieLignes& SL, const TListSym& L, TRapportEcriture& R, ProgressionTravail* AProgression)
{
    if (L.IsVide())
        return;
    if (AProgression)
        AProgression->SetTextAction(SecNombreSymbole);
    SL.Marqueur(SecNombreSymbole);
    SL.append(ChampEntier(L.Count()));
    const auto debut = L.begin();
    const std::ptrdiff_t n = L.end() - debut;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // The symbol after next, then the parts of the next, whose symbol
        // came in the step before.
        if (i + 2 < n)
            PrechargerOctets(debut[i + 2], sizeof(TSymbole));
        if (i + 1 < n)
            PrechargerParties(*static_cast<const TSymbole*>(debut[i + 1]));
        SL.Marqueur(PrefixeSymbole, i);
        EcrireSymbole(SL, *static_cast<const TSymbole*>(debut[i]), R);
        if (AProgression && i % IntervalleBattement == 0) {
            AProgression->Avancement(i, n);
            AProgression->Battement();
        }
    }
}

QString LigneObjet(const TTexte& t, const TOptionsEcriture&, TRapportEcriture& R)
{
    if (Propres({&t.Text[0], &t.Text[1]}))
        return t.EcrireFichier();
    std::unique_ptr<TTexte> copie(t.Dupliquer());
    NettoyerTexte(copie->Text[0], QStringLiteral("Texte"), R);
    NettoyerTexte(copie->Text[1], QStringLiteral("Texte"), R);
    return copie->EcrireFichier();
}

QString LigneObjet(const TZoneTexte& z, const TOptionsEcriture& AOptions, TRapportEcriture&)
{
    return z.EcrireFichier(AOptions.FormatZone);
}

QString LigneObjet(const TLogoQV& l, const TOptionsEcriture&, TRapportEcriture& R)
{
    if (TexteSansCaractereInterdit(l.Fichier))
        return l.EcrireFichier();
    std::unique_ptr<TLogoQV> copie(l.Dupliquer());
    NettoyerTexte(copie->Fichier, QStringLiteral("Image"), R);
    return copie->EcrireFichier();
}

QString LigneObjet(const TDeleteF& d, const TOptionsEcriture&, TRapportEcriture&)
{
    return d.F->EcrireFichier();
}

QString LigneObjet(const TDeleteE& d, const TOptionsEcriture&, TRapportEcriture&)
{
    return d.E->EcrireFichier();
}

void EcrireLigneObjet(const TTexte& t, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R)
{
    if (Propres({&t.Text[0], &t.Text[1]}))
        EcrireLigneObjet(t, sortie);
    else
        sortie.append(LigneObjet(t, AOptions, R));
}

void EcrireLigneObjet(const TZoneTexte& z, SortieLignes& sortie, const TOptionsEcriture& AOptions,
                      TRapportEcriture& R)
{
    sortie.append(LigneObjet(z, AOptions, R));
}

void EcrireLigneObjet(const TLogoQV& l, SortieLignes& sortie, const TOptionsEcriture& AOptions, TRapportEcriture& R)
{
    sortie.append(LigneObjet(l, AOptions, R));
}

void EcrireLigneObjet(const TDeleteF& d, SortieLignes& sortie, const TOptionsEcriture&, TRapportEcriture&)
{
    EcrireLigneObjet(*d.F, sortie);
}

void EcrireLigneObjet(const TDeleteE& d, SortieLignes& sortie, const TOptionsEcriture&, TRapportEcriture&)
{
    EcrireLigneObjet(*d.E, sortie);
}

void EcrireSection(SortieLignes& SL, const TSectionObjets& ASection, const TListObjet& L,
                   const TOptionsEcriture& AOptions, TRapportEcriture& R)
{
    if (L.IsVide())
        return;
    if (AOptions.Progression)
        AOptions.Progression->SetTextAction(*ASection.Nom);
    SL.Marqueur(*ASection.Nom);
    const auto debut = L.begin();
    const std::ptrdiff_t n = L.end() - debut;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (i + AvanceObjets < n)
            PrechargerOctets(debut[i + AvanceObjets], 128);
        ASection.Ecrire(*debut[i], SL, AOptions, R);
        if (AOptions.Progression && i % IntervalleBattement == 0) {
            AOptions.Progression->Avancement(i, n);
            AOptions.Progression->Battement();
        }
    }
}

EPerteCaracteres::EPerteCaracteres(QStringList textes)
    : Exception(QStringLiteral("Des caractères ne peuvent pas être écrits dans le codage Windows-1252:\r")
                + textes.join(QLatin1Char('\r'))),
      m_textes(std::move(textes))
{
}

QString TexteQuestionPerte(const QStringList& ATextes)
{
    QString liste;
    for (const QString& t : ATextes)
        liste += QStringLiteral("    « ") + t + QStringLiteral(" »\r");
    return QStringLiteral("Le fichier est enregistré dans le codage Windows-1252, qui ne peut pas contenir certains "
                          "caractères de ces textes:\r\r")
           + liste
           + QStringLiteral("\rOui: l'enregistrer en UTF-8 (avec sa marque), qui garde tous les caractères.\r"
                            "Non: l'enregistrer en Windows-1252, ces caractères remplacés par \"?\".\r"
                            "Annuler: ne rien enregistrer.");
}

bool AccepterPerte(const EPerteCaracteres& AErreur, TOptionsEcriture& AOptions)
{
    const int reponse = AfficherMessage(TexteQuestionPerte(AErreur.Textes()), mtWarning, mbYesNoCancel);
    if (reponse != mrYes && reponse != mrNo)
        return false;
    AOptions.SansPerte = false;
    if (reponse == mrYes)
        AOptions.Encodage = EncodageTexte::Utf8;
    return true;
}

QString TRapportEcriture::Texte() const
{
    QStringList lignes;
    if (!TextesRemplaces.isEmpty()) {
        lignes << QStringLiteral("Caractères interdits remplacés par \"_\" dans les textes suivants:");
        lignes << TextesRemplaces;
    }
    if (!LignesAvecPerte.isEmpty()) {
        QStringList numeros;
        for (int n : LignesAvecPerte)
            numeros << QString::number(n + 1);
        lignes << QStringLiteral("Caractères non représentables remplacés par \"?\", lignes: ") +
                      numeros.join(QStringLiteral(", "));
    }
    return lignes.join(QLatin1Char('\r'));
}

// --- Reading ----------------------------------------------------------------

namespace {

// A record of kind D carrying, whole, an object of kind O made from the line.
template <typename D, typename O>
TObjet* EnregistrementDeLigne(const LigneLue& ALigne)
{
    auto o = std::make_unique<O>(ChampsLigne(ALigne));
    auto* d = new D(true, o.get());
    o.release();
    return d;
}

} // namespace

template <>
TObjet* ObjetDeLigne<TDeleteF>(const LigneLue& ALigne)
{
    return EnregistrementDeLigne<TDeleteF, TFilBus>(ALigne);
}

template <>
TObjet* ObjetDeLigne<TDeleteE>(const LigneLue& ALigne)
{
    return EnregistrementDeLigne<TDeleteE, TEntreBus>(ALigne);
}

void LireSection(const IndexFichier& ix, const TSectionObjets& ASection, TListObjet& L,
                 ProgressionLecture* AProgression, const QString& AEtape, bool APasAPas)
{
    const QString& nom = *ASection.Nom;
    int debut = 0;
    int fin = 0;
    if (!ix.Section(nom, debut, fin))
        return;
    if (AProgression)
        AProgression->SetTextAction(AEtape.isEmpty() ? nom : AEtape);
    // One object a line: the table made once, to its size.
    L.Reserver(L.Count() + (fin - debut));
    // The lines read from the file a piece at a time (see FenetreOctets).
    FenetreOctets fenetre(ix.Fichier());
    for (int p = debut; p < fin; ++p) {
        ix.Relacher(p);
        ix.Couvrir(fenetre, p, p + 1);
        SurLigne(ix, nom, p, [&](const LigneLue& l) { L.Add(ASection.Lire(l)); }, &fenetre);
        if (AProgression) {
            if (APasAPas)
                AProgression->Inc();
            else if ((p - debut) % IntervalleBattement == 0) {
                AProgression->Avancement(p - debut, fin - debut);
                AProgression->Battement();
            }
        }
    }
}

void GarderLignesNonVides(QStringList& brutes, QStringList& lignes, QList<int>& numeros)
{
    // Kept in place: a large file's lines are not held twice.
    numeros.clear();
    numeros.reserve(brutes.size());
    qsizetype garde = 0;
    for (qsizetype i = 0; i < brutes.size(); ++i)
        if (!brutes.at(i).isEmpty()) {
            if (garde != i)
                brutes[garde] = std::move(brutes[i]);
            ++garde;
            numeros.append(VersEntier(i + 1));
        }
    brutes.resize(garde);
    lignes = std::move(brutes);
    brutes = QStringList();
}

IndexFichier::IndexFichier(const QStringList& lignes, const QList<int>& numeros)
    : m_lignes(&lignes), m_numeros(&numeros)
{
    Indexer();
}

IndexFichier::IndexFichier(const LignesOctets& lignes) : m_octets(&lignes)
{
    Indexer();
}

IndexFichier::IndexFichier(LignesChargees& lignes)
{
    if (lignes.EnOctets) {
        m_octets = &lignes.Octets;
        if (lignes.Marqueurs.Lus()) {
            Indexer(lignes.Marqueurs.Prendre());
            return;
        }
    } else {
        m_lignes = &lignes.Lignes;
        m_numeros = &lignes.Numeros;
    }
    Indexer();
}

SourceLignes IndexFichier::Lignes(int debut, int fin, const FenetreOctets* fenetre) const
{
    if (m_octets)
        return SourceLignes(*m_octets, debut, fin - debut, m_estMarqueur, fenetre);
    return SourceLignes(*m_lignes, debut, fin - debut);
}

int IndexFichier::Numero(int p) const
{
    if (m_octets)
        return p < m_octets->Count() ? m_octets->Numero(p) : p + 1;
    return p < m_numeros->size() ? m_numeros->at(p) : p + 1;
}

bool IndexFichier::NomMarqueur(int p, QString& nom) const
{
    if (!m_octets) {
        const QString& l = m_lignes->at(p);
        if (!IsLigneMarqueur(l))
            return false;
        nom = VueNomMarqueur(l).toString();
        return true;
    }
    if (!EstMarqueur(p))
        return false;
    const char* c = nullptr;
    const qsizetype n = m_octets->Vue(p, c);
    // The name is decoded into the same string each time: no allocation
    // once it is long enough.
    const qsizetype longueur = n > 2 ? n - 2 : 0;
    nom.resize(longueur);
    DecodeWindows1252(c + 1, longueur, nom.data());
    return true;
}

namespace {

// A marker name cut into its prefix and the number it ends with, when that
// number is written the plain way (no sign, no leading zero) and has at most
// nine digits, so that it fits an int.
bool NomNumerote(QStringView nom, QStringView& prefixe, int& numero)
{
    qsizetype debut = nom.size();
    while (debut > 0 && nom[debut - 1] >= u'0' && nom[debut - 1] <= u'9')
        --debut;
    const qsizetype chiffres = nom.size() - debut;
    if (chiffres == 0 || chiffres > 9 || (chiffres > 1 && nom[debut] == u'0'))
        return false;
    numero = 0;
    for (qsizetype k = debut; k < nom.size(); ++k)
        numero = numero * 10 + (nom[k].unicode() - u'0');
    prefixe = nom.first(debut);
    return true;
}

// A block "<prefix><i>" whose name is nom: i is what follows the prefix,
// written the plain way.
bool NumeroDeBloc(QStringView nom, QStringView prefixe, int& numero)
{
    if (!nom.startsWith(prefixe))
        return false;
    const QStringView reste = nom.mid(prefixe.size());
    bool ok = false;
    numero = reste.toInt(&ok);
    return ok && numero >= 0 && QString::number(numero) == reste;
}

} // namespace

void MarqueursMorceau::Noter(int p, const LigneLue& ligne)
{
    if (const int* estFin = m_vus.Trouver(ligne)) {
        if (*estFin)
            Fins.push_back(p);
        return;
    }
    // The name is decoded into the same string each time: no allocation
    // once it is long enough.
    if (ligne.EnOctets()) {
        const qsizetype longueur = ligne.size() > 2 ? ligne.size() - 2 : 0;
        m_nom.resize(longueur);
        DecodeWindows1252(ligne.Octets() + 1, longueur, m_nom.data());
    } else {
        m_nom = VueNomMarqueur(*ligne.Chaine()).toString();
    }
    const bool estFin = EstNomFin(m_nom);
    if (estFin)
        Fins.push_back(p);
    QStringView prefixe;
    int numero = 0;
    if (NomNumerote(m_nom, prefixe, numero)) {
        if (!m_tableCourante || prefixe != m_prefixeCourant) {
            m_prefixeCourant = prefixe.toString();
            m_tableCourante = &Numerotes[m_prefixeCourant];
        }
        m_tableCourante->emplace_back(numero, p);
        return;
    }
    const auto it = Premier.constFind(m_nom);
    if (it == Premier.cend())
        Premier.insert(m_nom, p);
    m_vus.Ajouter(ligne, estFin);
}

void MarqueursLus::Preparer(int morceaux)
{
    m_morceaux = std::vector<MarqueursMorceau>(static_cast<std::size_t>(std::max(morceaux, 0)));
    m_lus = true;
}

void MarqueursLus::Marqueur(int morceau, qsizetype rang, const char* octets, qsizetype n)
{
    m_morceaux[static_cast<std::size_t>(morceau)].Noter(VersEntier(rang), LigneLue(octets, n));
}

void MarqueursLus::Placer(int morceau, qsizetype premiere)
{
    m_morceaux[static_cast<std::size_t>(morceau)].Decalage = VersEntier(premiere);
}

std::vector<MarqueursMorceau> MarqueursLus::Prendre()
{
    m_lus = false;
    return std::exchange(m_morceaux, {});
}

void IndexFichier::IndexerMorceau(int debut, int fin, MarqueursMorceau& m) const
{
    // The bits walked with an iterator: indexing each would divide its place again.
    auto bit = m_estMarqueur->cbegin() + debut;
    // Marker lines lie on nearly every page of a large file: the pages behind
    // are let go as the piece is walked, or the whole file would be held at
    // once, and set the peak of reading it.
    constexpr int LignesEntreRelaches = 1 << 15;
    int relache = debut;
    for (int p = debut; p < fin; ++p, ++bit) {
        if (m_octets && p - relache >= LignesEntreRelaches) {
            m_octets->Relacher(relache, p);
            relache = p;
        }
        if (*bit)
            m.Noter(p, LigneVue(p));
    }
}

bool IndexFichier::LigneBlanche(int p) const
{
    // The same characters whether the line is a string or bytes: both ways
    // of reading a file must agree on where it ends.
    const auto blanc = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v'; };
    const LigneLue l = LigneVue(p);
    if (!l.EnOctets())
        return std::all_of(l.Chaine()->cbegin(), l.Chaine()->cend(), [&](QChar c) { return blanc(c.unicode()); });
    const char* c = l.Octets();
    return std::all_of(c, c + l.size(), [&](char o) { return blanc(static_cast<unsigned char>(o)); });
}

void IndexFichier::Indexer(std::vector<MarqueursMorceau> pieces)
{
    const int n = VersEntier(m_octets ? m_octets->Count() : m_lignes->size());
    if (m_octets) {
        m_estMarqueur = &m_octets->Marqueurs();
    } else {
        m_marqueursLignes.assign(static_cast<std::size_t>(n), false);
        for (int p = 0; p < n; ++p)
            m_marqueursLignes[static_cast<std::size_t>(p)] = IsLigneMarqueur(m_lignes->at(p));
    }
    if (pieces.empty()) {
        // A large file's marker lines in pieces, each thread reading only the
        // lines and writing only its piece, and letting go of the pages it passed.
        const int morceaux = m_octets ? LignesOctets::PiecesPour(m_octets->Octets().size()) : 1;
        pieces.resize(static_cast<std::size_t>(morceaux));
        const auto borne = [&](int k) { return static_cast<int>(qint64(n) * k / morceaux); };
        EnParallele(morceaux,
                    [&](int k) { IndexerMorceau(borne(k), borne(k + 1), pieces[static_cast<std::size_t>(k)]); });
        RelacherTout();
    }
    // Joined in the file's order: the first place of a name is that of the
    // first piece that met it.
    std::size_t fins = 0;
    for (const MarqueursMorceau& m : pieces)
        fins += m.Fins.size();
    m_fins.reserve(fins);
    // Each prefix's table made once to the size of all its pieces: grown as
    // it went, a large document's table of blocks was copied several times
    // over, into fresh pages, on this one thread.
    QHash<QString, std::size_t> tailles;
    for (const MarqueursMorceau& m : pieces)
        for (auto it = m.Numerotes.cbegin(); it != m.Numerotes.cend(); ++it)
            tailles[it.key()] += it->size();
    for (MarqueursMorceau& m : pieces) {
        const int d = m.Decalage;
        for (const int p : m.Fins)
            m_fins.push_back(p + d);
        m.Fins = std::vector<int>();
        for (auto it = m.Numerotes.begin(); it != m.Numerotes.end(); ++it) {
            std::vector<std::pair<int, int>>& table = m_numerotes[it.key()];
            const std::size_t taille = tailles.value(it.key());
            // A piece that holds the whole table gives it.
            if (table.empty() && d == 0 && it->size() == taille) {
                table = std::move(*it);
                continue;
            }
            table.reserve(taille);
            for (const auto& [numero, p] : *it)
                table.emplace_back(numero, p + d);
            *it = std::vector<std::pair<int, int>>();
        }
        for (auto it = m.Premier.cbegin(); it != m.Premier.cend(); ++it)
            if (!m_premier.contains(it.key()))
                m_premier.insert(it.key(), it.value() + d);
    }
    // By number, the first place of each kept (the places came in order).
    for (auto& table : m_numerotes) {
        // A file's blocks come by increasing number: nothing to sort then.
        const auto parNumero = [](const auto& a, const auto& b) { return a.first < b.first; };
        if (!std::is_sorted(table.cbegin(), table.cend(), parNumero))
            std::stable_sort(table.begin(), table.end(), parNumero);
        table.erase(std::unique(table.begin(), table.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    table.end());
        table.shrink_to_fit();
    }
    m_fins.shrink_to_fit();
    m_nombre = n;
    while (m_nombre > 0 && LigneBlanche(m_nombre - 1))
        --m_nombre;
}

int IndexFichier::MarqueurSuivant(int p) const
{
    const int n = Count();
    int q = p < 0 ? 0 : p + 1;
    while (q < n && !(*m_estMarqueur)[static_cast<std::size_t>(q)])
        ++q;
    return std::min(q, n);
}

int IndexFichier::Marqueur(const QString& nom) const
{
    QStringView prefixe;
    int numero = 0;
    if (!NomNumerote(nom, prefixe, numero))
        return m_premier.value(nom, -1);
    // The blocks are looked up in runs of one prefix: its table is kept at hand.
    if (!m_tableNumeros || prefixe != m_prefixeNumeros) {
        const auto it = m_numerotes.constFind(prefixe.toString());
        m_prefixeNumeros = prefixe.toString();
        m_tableNumeros = it == m_numerotes.cend() ? nullptr : &*it;
        if (!m_tableNumeros)
            return -1;
    }
    const auto* table = m_tableNumeros;
    const auto it = std::lower_bound(table->cbegin(), table->cend(), numero,
                                     [](const std::pair<int, int>& e, int v) { return e.first < v; });
    return it != table->cend() && it->first == numero ? it->second : -1;
}

bool IndexFichier::Section(const QString& nom, int& debut, int& fin) const
{
    const int m = Marqueur(nom);
    if (m < 0)
        return false;
    debut = m + 1;
    fin = MarqueurSuivant(m);
    return true;
}

std::vector<std::pair<int, int>> IndexFichier::Blocs(const QString& prefixe) const
{
    std::vector<std::pair<int, int>> blocs;
    int i = 0;
    for (auto it = m_premier.cbegin(); it != m_premier.cend(); ++it)
        if (NumeroDeBloc(it.key(), prefixe, i))
            blocs.emplace_back(i, it.value());
    for (auto it = m_numerotes.cbegin(); it != m_numerotes.cend(); ++it) {
        if (it.key() == prefixe) {
            blocs.insert(blocs.end(), it->cbegin(), it->cend());
            continue;
        }
        // A prefix that is a part of the other, or holds it: the whole names decide.
        if (!it.key().startsWith(prefixe) && !prefixe.startsWith(it.key()))
            continue;
        for (const auto& [numero, place] : *it)
            if (NumeroDeBloc(QString(it.key() + QString::number(numero)), prefixe, i))
                blocs.emplace_back(i, place);
    }
    std::sort(blocs.begin(), blocs.end());
    return blocs;
}

std::span<const std::pair<int, int>> IndexFichier::VueBlocs(const QString& prefixe,
                                                            std::vector<std::pair<int, int>>& stockage) const
{
    // Any other name that could be such a block's sends it to Blocs.
    int i = 0;
    bool seule = true;
    for (auto it = m_premier.cbegin(); seule && it != m_premier.cend(); ++it)
        seule = !NumeroDeBloc(it.key(), prefixe, i);
    const std::vector<std::pair<int, int>>* table = nullptr;
    for (auto it = m_numerotes.cbegin(); seule && it != m_numerotes.cend(); ++it) {
        if (it.key() == prefixe)
            table = &*it;
        else
            seule = !it.key().startsWith(prefixe) && !prefixe.startsWith(it.key());
    }
    // The table is by number, one place a number (see Indexer): as Blocs sorts them.
    if (seule)
        return table ? std::span<const std::pair<int, int>>(*table) : std::span<const std::pair<int, int>>();
    stockage = Blocs(prefixe);
    return stockage;
}

std::vector<int> IndexFichier::PremiersNumerotes(const QStringList& prefixes) const
{
    std::vector<int> places;
    bool enOrdre = true;
    for (auto it = m_numerotes.cbegin(); it != m_numerotes.cend(); ++it) {
        if (std::none_of(prefixes.cbegin(), prefixes.cend(),
                         [&](const QString& prefixe) { return it.key().startsWith(prefixe); }))
            continue;
        const auto milieu = static_cast<std::ptrdiff_t>(places.size());
        for (const auto& [numero, place] : *it)
            places.push_back(place);
        // A file's blocks come by increasing number: each table is then in
        // the file's order already, and two are merged.
        if (enOrdre && std::is_sorted(places.cbegin() + milieu, places.cend()))
            std::inplace_merge(places.begin(), places.begin() + milieu, places.end());
        else
            enOrdre = false;
    }
    if (!enOrdre)
        std::sort(places.begin(), places.end());
    return places;
}

void ErreurLigne(const IndexFichier& ix, const QString& section, int p, const QString& message)
{
    QString ligne = p >= 0 && p < ix.Count() ? ix.Ligne(p) : QString();
    if (ligne.size() > 200)
        ligne = ligne.left(200) + QStringLiteral("...");
    // What went wrong is told in full only when it is short: a reader may have quoted a field.
    const QString detail = message.size() > 400 ? message.left(400) + QStringLiteral("...") : message;
    throw EConvertError(QStringLiteral("Section ") + section + QStringLiteral(", ligne ") +
                        QString::number(ix.Numero(p)) + QStringLiteral(": ") + ligne + QLatin1Char('\r') + detail);
}

namespace {

TRemarquesLecture& RemarquesCorrectionsDuFil()
{
    // Each thread's own: documents read on two threads at once keep theirs apart.
    thread_local TRemarquesLecture r;
    return r;
}

} // namespace

void SituerCorrections(const IndexFichier& ix, const QString& section, int p, qsizetype premiere)
{
    std::vector<CorrectionLecture>& liste = CorrectionsLecture();
    TRemarquesLecture& remarques = RemarquesCorrectionsDuFil();
    for (std::size_t k = static_cast<std::size_t>(premiere); k < liste.size(); ++k) {
        const CorrectionLecture& c = liste[k];
        const int ligne = c.Indice >= 0 ? p + 1 + c.Indice : p;
        const QString ou = c.Section.isEmpty() ? section : section + QLatin1Char(' ') + c.Section;
        remarques << QStringLiteral("Section ") + ou + QStringLiteral(", ligne ") +
                         QString::number(ix.Numero(ligne)) + QStringLiteral(": ") + c.Detail;
    }
    liste.resize(static_cast<std::size_t>(premiere));
}

void PrendreCorrections(TRemarquesLecture& remarques)
{
    // Those no line reader placed are told as they are.
    for (const CorrectionLecture& c : CorrectionsLecture())
        RemarquesCorrectionsDuFil() << c.Detail;
    CorrectionsLecture().clear();
    remarques << RemarquesCorrectionsDuFil();
    remarques.AjouterOmises(PrendreCorrectionsOmises());
    RemarquesCorrectionsDuFil().clear();
}

void ReprendreCorrections(const TRemarquesLecture& remarques)
{
    RemarquesCorrectionsDuFil() << remarques;
}

void OublierCorrections()
{
    OublierCorrectionsLecture();
    RemarquesCorrectionsDuFil().clear();
}

void VerifierFinFichier(const IndexFichier& ix)
{
    // A header that is not first: the lines were put in another order, which
    // no cut of the file makes.
    if (ix.Count() > 1) {
        const QString derniere = ix.Ligne(ix.Count() - 1).trimmed();
        if (derniere == EnTeteDocument || derniere == EnTeteBloc || derniere == EnTeteFichierSymbole)
            throw EConvertError(QStringLiteral("Ce fichier n'est pas un document lisible: son en-tête \"%1\" est à "
                                               "la ligne %2, et non à la première.")
                                    .arg(derniere)
                                    .arg(ix.Numero(ix.Count() - 1)));
    }
    if (ix.Count() == 0 || !EstDerniereLigneDeFin(ix.Ligne(ix.Count() - 1)))
        throw EConvertError(QStringLiteral("Fichier incomplet: la marque de fin ") + LigneMarqueur(NomFinSection) +
                            QStringLiteral(" est absente (fichier tronqué)."));
}
