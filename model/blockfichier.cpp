// The block file (".qvb"): the document file's line format with a header of
// its own, the reference point, and the object sections of the document
// without sheets, title blocks, settings or stretch modes. Sections are found
// by name; the marker lines are indexed once.

#include "model/block.h"

#include "foundation/files.h"
#include "foundation/lineencoding.h"
#include "foundation/messages.h"
#include "foundation/texts.h"
#include "foundation/version.h"
#include "model/schema.h"
#include "platform/textfile.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString EnTeteBloc = QStringLiteral("<< Schéma Qorvela [bloc]>>");

const QString SecVersion = QStringLiteral("#Version");
const QString SecPMilieu = QStringLiteral("#PMilieu");
const QString SecNombreSymbole = QStringLiteral("#NombreSymbole");
const QString SecFilBus = QStringLiteral("#FilBus");
const QString SecJonction = QStringLiteral("#Jonction");
const QString SecLabel = QStringLiteral("#Label");
const QString SecEntreBus = QStringLiteral("#EntreBus");
const QString SecTexte = QStringLiteral("#Texte");
const QString SecZoneTexte = QStringLiteral("#ZoneTexte");
const QString SecZoneNote = QStringLiteral("#ZoneNote");
const QString SecDSansTexte = QStringLiteral("#DSansTexte");
const QString SecDAvecTexte = QStringLiteral("#DAvecTexte");
const QString SecCourbe = QStringLiteral("#Courbe");
const QString SecLogo = QStringLiteral("#Logo");

// Each symbol block's marker name is this prefix followed by the block's index, starting at 0.
const QString PrefixeSymbole = QStringLiteral("#Symbole") + SeparateurChamp;

// --- Writing ----------------------------------------------------------------

// "·", "¤" and line breaks would cut a field or a line: they become "_", and
// the report tells which text was changed.
void NettoyerTexte(QString& t, const QString& quoi, TRapportEcriture& R)
{
    // Texts without forbidden characters are left as they are and add nothing to the report.
    if (TexteSansCaractereInterdit(t))
        return;
    // The report shows the text with its line breaks turned into spaces so the entry stays on one
    // line; the text itself has every forbidden character replaced.
    QString vu = t;
    vu.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    R.TextesRemplaces << quoi + QStringLiteral(": ") + vu;
    for (QChar& c : t)
        if (c == SeparateurChamp || c == MarqueSection || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
}

bool Propres(std::initializer_list<const QString*> textes)
{
    return std::all_of(textes.begin(), textes.end(), [](const QString* t) { return TexteSansCaractereInterdit(*t); });
}

void EcrireSymbole(QStringList& SL, const TSymbole& s, TRapportEcriture& R)
{
    // A clean symbol is written as it is. Otherwise a duplicate is cleaned and written, so the
    // symbol in memory keeps its original texts.
    if (Propres({&s.Divers.Fichier.Dossier, &s.Divers.Fichier.Fichier, &s.LienExterne.Fichier1,
                 &s.LienExterne.Fichier2, &s.ImageSVG.Fichier})) {
        s.Ecrire(SL);
        return;
    }
    std::unique_ptr<TSymbole> copie(s.Dupliquer());
    const QString quoi = QStringLiteral("Symbole ") + s.Nom();
    NettoyerTexte(copie->Divers.Fichier.Dossier, quoi + QStringLiteral(", dossier"), R);
    NettoyerTexte(copie->Divers.Fichier.Fichier, quoi + QStringLiteral(", fichier"), R);
    NettoyerTexte(copie->LienExterne.Fichier1, quoi + QStringLiteral(", lien"), R);
    NettoyerTexte(copie->LienExterne.Fichier2, quoi + QStringLiteral(", lien"), R);
    NettoyerTexte(copie->ImageSVG.Fichier, quoi + QStringLiteral(", image SVG"), R);
    copie->Ecrire(SL);
}

QString LigneTexte(const TTexte& t, TRapportEcriture& R)
{
    if (Propres({&t.Text[0], &t.Text[1]}))
        return t.EcrireFichier();
    // As with symbols, only a duplicate is cleaned, and the text object itself is left unchanged.
    std::unique_ptr<TTexte> copie(t.Dupliquer());
    NettoyerTexte(copie->Text[0], QStringLiteral("Texte"), R);
    NettoyerTexte(copie->Text[1], QStringLiteral("Texte"), R);
    return copie->EcrireFichier();
}

QString LigneLogo(const TLogoQV& l, TRapportEcriture& R)
{
    if (TexteSansCaractereInterdit(l.Fichier))
        return l.EcrireFichier();
    std::unique_ptr<TLogoQV> copie(l.Dupliquer());
    NettoyerTexte(copie->Fichier, QStringLiteral("Image"), R);
    return copie->EcrireFichier();
}

// A section of one line per object, written only when the list is not empty.
template <typename T, typename Ligne>
void EcrireSection(QStringList& SL, const QString& nom, const TListObjet& L, Ligne ligne)
{
    // An empty list writes no marker; reading treats a missing section as empty, so the round trip
    // gives the same lists.
    if (L.IsVide())
        return;
    SL.append(LigneMarqueur(nom));
    // The cast relies on every object of the list being a T.
    for (TObjet* o : L)
        SL.append(ligne(*static_cast<const T*>(o)));
}

template <typename T>
void EcrireSection(QStringList& SL, const QString& nom, const TListObjet& L)
{
    EcrireSection<T>(SL, nom, L, [](const T& o) { return o.EcrireFichier(); });
}

// --- Reading ----------------------------------------------------------------

// The marker lines of a block file, indexed once.
class IndexBloc {
public:
    IndexBloc(const QStringList& lignes, const QList<int>& numeros) : m_lignes(lignes), m_numeros(numeros)
    {
        const int n = static_cast<int>(lignes.size());
        m_suivant.resize(n);
        int marqueur = n;
        for (int p = n - 1; p >= 0; --p) {
            m_suivant[p] = marqueur;
            if (IsLigneMarqueur(lignes.at(p)))
                marqueur = p;
        }
        for (int p = 0; p < n; ++p)
            if (IsLigneMarqueur(lignes.at(p))) {
                const QString nom = NomMarqueur(lignes.at(p));
                // Only the first marker of a given name counts; later markers with the same name
                // are never found by name.
                if (!m_premier.contains(nom))
                    m_premier.insert(nom, p);
            }
    }

    int Count() const { return static_cast<int>(m_lignes.size()); }
    const QString& Ligne(int p) const { return m_lignes.at(p); }
    // Without line numbers from the file, each position plus one stands as the line number.
    int Numero(int p) const { return p < m_numeros.size() ? m_numeros.at(p) : p + 1; }
    int Marqueur(const QString& nom) const { return m_premier.value(nom, -1); }
    int MarqueurSuivant(int p) const { return m_suivant[p]; }

    // The first line and the end of a section; false when absent.
    bool Section(const QString& nom, int& debut, int& fin) const
    {
        const int m = Marqueur(nom);
        if (m < 0)
            return false;
        debut = m + 1;
        // A section ends at the next marker of any name, so its lines are those strictly between
        // its marker and that next marker.
        fin = MarqueurSuivant(m);
        return true;
    }

    // The symbol blocks present whose index is below the count, by increasing index.
    std::vector<std::pair<int, int>> BlocsSymbole(int ACompte) const
    {
        std::vector<std::pair<int, int>> blocs;
        for (auto it = m_premier.cbegin(); it != m_premier.cend(); ++it) {
            if (!it.key().startsWith(PrefixeSymbole))
                continue;
            const QString reste = it.key().mid(PrefixeSymbole.size());
            bool ok = false;
            const int i = reste.toInt(&ok);
            // The round trip through QString::number rejects spellings such as "03", so each index
            // has one form. Indices at or above the count are skipped.
            if (ok && i >= 0 && i < ACompte && QString::number(i) == reste)
                blocs.emplace_back(i, it.value());
        }
        // QHash iteration order is unspecified, so the blocks are sorted by index to be read in
        // order.
        std::sort(blocs.begin(), blocs.end());
        return blocs;
    }

private:
    const QStringList& m_lignes;
    const QList<int>& m_numeros;
    std::vector<int> m_suivant;
    QHash<QString, int> m_premier;
};

[[noreturn]] void ErreurLigne(const IndexBloc& ix, const QString& section, int p, const QString& message)
{
    // A position past the end shows an empty line, and lines over 200 characters are cut and end
    // with "...".
    QString ligne = p < ix.Count() ? ix.Ligne(p) : QString();
    if (ligne.size() > 200)
        ligne = ligne.left(200) + QStringLiteral("...");
    // The message names the section and the line number in the file, not the position among the
    // kept lines.
    throw EConvertError(QStringLiteral("Section ") + section + QStringLiteral(", ligne ") +
                        QString::number(ix.Numero(p)) + QStringLiteral(": ") + ligne + QLatin1Char('\r') + message);
}

template <typename Fn>
void SurLigne(const IndexBloc& ix, const QString& section, int p, Fn fn)
{
    try {
        // Any Exception raised while reading the line is turned into an error that points at this
        // line.
        fn(ix.Ligne(p));
    } catch (const Exception& e) {
        ErreurLigne(ix, section, p, e.Message());
    }
}

// One object per line, made by the line constructor and handed to `ajouter`.
template <typename T, typename Ajouter>
void LireSection(const IndexBloc& ix, const QString& nom, Ajouter ajouter)
{
    int debut = 0;
    int fin = 0;
    if (!ix.Section(nom, debut, fin))
        return;
    for (int p = debut; p < fin; ++p)
        SurLigne(ix, nom, p, [&](const QString& l) { ajouter(new T(l)); });
}

template <typename T>
void LireSectionListe(const IndexBloc& ix, const QString& nom, TListObjet& L)
{
    LireSection<T>(ix, nom, [&](T* o) { L.Add(o); });
}

// The lines of a symbol block up to its "#FIN", which belongs to it. A block
// that runs into a section of the file has lost its end.
QStringList LignesSymbole(const IndexBloc& ix, const QString& nom, int marqueur)
{
    static const QStringList sections{SecVersion, SecPMilieu, SecNombreSymbole, SecFilBus, SecJonction,
                                      SecLabel, SecEntreBus, SecTexte, SecZoneTexte, SecZoneNote,
                                      SecDSansTexte, SecDAvecTexte, SecCourbe, SecLogo};
    QStringList lignes;
    for (int p = marqueur + 1; p < ix.Count(); ++p) {
        const QString& l = ix.Ligne(p);
        if (IsLigneMarqueur(l)) {
            const QString n = NomMarqueur(l);
            // The end marker is compared in upper case, so it is found whatever case it was
            // written in.
            if (n.toUpper() == NomFinSection) {
                lignes.append(l);
                return lignes;
            }
            if (n.startsWith(PrefixeSymbole) || sections.contains(n))
                break;
        }
        lignes.append(l);
    }
    // This is reached both when a block runs into another section or symbol and when it runs off
    // the end of the file. The error points at the block's own marker line.
    ErreurLigne(ix, nom, marqueur, QStringLiteral("Bloc incomplet: la marque de fin est absente."));
}

void LireLignesBloc(TBlock& B, const QStringList& SL, const QList<int>& numeros)
{
    const IndexBloc ix(SL, numeros);
    // The file must end with the end marker, so a truncated file is refused before any section is
    // parsed.
    if (ix.Count() == 0 || !IsLigneMarqueur(ix.Ligne(ix.Count() - 1)) ||
        NomMarqueur(ix.Ligne(ix.Count() - 1)).toUpper() != NomFinSection)
        throw EConvertError(QStringLiteral("Fichier incomplet: la marque de fin ") + LigneMarqueur(NomFinSection) +
                            QStringLiteral(" est absente (fichier tronqué)."));

    int debut = 0;
    int fin = 0;
    // The reference point stays at (0,0) when its section is absent or empty.
    B.PMilieu = {0, 0};
    if (ix.Section(SecPMilieu, debut, fin) && debut < fin)
        SurLigne(ix, SecPMilieu, debut, [&](const QString& l) { B.PMilieu = LirePoint(SeparerChamps(l), 0); });

    if (ix.Section(SecNombreSymbole, debut, fin) && debut < fin) {
        int compte = 0;
        // Only the first line of the count section is read. Without that section, no symbol is
        // read at all.
        SurLigne(ix, SecNombreSymbole, debut, [&](const QString& l) { compte = LireEntier(SeparerChamps(l), 0); });
        for (const auto& [indice, marqueur] : ix.BlocsSymbole(compte)) {
            const QString nom = PrefixeSymbole + QString::number(indice);
            const QStringList bloc = LignesSymbole(ix, nom, marqueur);
            auto s = std::make_unique<TSymbole>();
            // An error inside the symbol is reported at the block's marker line.
            SurLigne(ix, nom, marqueur, [&](const QString&) { s->Lire(bloc); });
            // Ownership passes to the list only after a successful read; if Lire throws, the
            // unique_ptr frees the symbol.
            B.ListS.Add(s.release());
        }
    }

    // Wires and bus entries are stored wrapped in TDeleteF and TDeleteE, while writing takes them
    // out through F and E.
    LireSection<TFilBus>(ix, SecFilBus, [&](TFilBus* f) { B.ListDF.Add(new TDeleteF(true, f)); });
    LireSectionListe<TJonction>(ix, SecJonction, B.ListJ);
    LireSectionListe<TLabele>(ix, SecLabel, B.ListLa);
    LireSection<TEntreBus>(ix, SecEntreBus, [&](TEntreBus* e) { B.ListDE.Add(new TDeleteE(true, e)); });
    LireSectionListe<TTexte>(ix, SecTexte, B.ListT);
    LireSectionListe<TZoneTexte>(ix, SecZoneTexte, B.ListZt);
    LireSectionListe<TZoneNote>(ix, SecZoneNote, B.ListZn);
    LireSectionListe<TDessinDsT>(ix, SecDSansTexte, B.ListDst);
    LireSectionListe<TDessinDaT>(ix, SecDAvecTexte, B.ListDat);
    LireSectionListe<TDessinCourbe>(ix, SecCourbe, B.ListDcb);
    LireSectionListe<TLogoQV>(ix, SecLogo, B.ListLo);
}

} // namespace

TRapportEcriture TBlock::Ecrire(QStringList& SL) const
{
    TRapportEcriture R;
    // The write order is header, version, reference point, symbols, object sections, then the end
    // marker.
    SL.append(EnTeteBloc);
    SL.append(LigneMarqueur(SecVersion));
    SL.append(TexteVersionCourte(VersionLogiciel));
    SL.append(ChampTexte(TexteIdentifiant()) + ChampTexte(NomEditeur()));
    SL.append(ChampTexte(TexteVersionLogiciel(VersionLogiciel)));
    SL.append(LigneMarqueur(SecPMilieu));
    SL.append(TextePoint(PMilieu));
    if (ListS.IsNotVide()) {
        SL.append(LigneMarqueur(SecNombreSymbole));
        // The count comes first, followed by the blocks indexed from 0 to count-1, which is
        // exactly the range BlocsSymbole accepts.
        SL.append(ChampEntier(ListS.Count()));
        for (int i = 0; i < ListS.Count(); ++i) {
            SL.append(LigneMarqueur(PrefixeSymbole + QString::number(i)));
            EcrireSymbole(SL, *ListS.Symbole(i), R);
        }
    }
    EcrireSection<TDeleteF>(SL, SecFilBus, ListDF, [](const TDeleteF& d) { return d.F->EcrireFichier(); });
    EcrireSection<TJonction>(SL, SecJonction, ListJ);
    EcrireSection<TLabele>(SL, SecLabel, ListLa);
    EcrireSection<TDeleteE>(SL, SecEntreBus, ListDE, [](const TDeleteE& d) { return d.E->EcrireFichier(); });
    EcrireSection<TTexte>(SL, SecTexte, ListT, [&R](const TTexte& t) { return LigneTexte(t, R); });
    EcrireSection<TZoneTexte>(SL, SecZoneTexte, ListZt,
                              [](const TZoneTexte& z) { return z.EcrireFichier(FormatEcritureZone); });
    EcrireSection<TZoneNote>(SL, SecZoneNote, ListZn);
    EcrireSection<TDessinDsT>(SL, SecDSansTexte, ListDst);
    EcrireSection<TDessinDaT>(SL, SecDAvecTexte, ListDat);
    EcrireSection<TDessinCourbe>(SL, SecCourbe, ListDcb);
    EcrireSection<TLogoQV>(SL, SecLogo, ListLo, [&R](const TLogoQV& l) { return LigneLogo(l, R); });
    // The end marker is always written last, because reading refuses a file that does not end with
    // it.
    SL.append(LigneMarqueur(NomFinSection));
    return R;
}

bool TBlock::EcrireFichier(const QString& AFileName) const
{
    QStringList lignes;
    TRapportEcriture R = Ecrire(lignes);
    QString erreur;
    // Lines the encoding could not represent are added to the report.
    if (!SauverListeAnsi(lignes, CheminFichierSysteme(AFileName), &erreur, &R.LignesAvecPerte)) {
        AfficherAvertissement(QStringLiteral("Le fichier bloc n'a pas pu être enregistré:\r") + AFileName +
                              QLatin1Char('\r') + erreur);
        return false;
    }
    // The corrections are reported only after the file has been saved.
    if (!R.Vide())
        AfficherAvertissement(QStringLiteral("Fichier bloc enregistré avec des corrections:\r") + AFileName +
                              QStringLiteral("\r\r") + R.Texte());
    return true;
}

void TBlock::LireLignes(const QStringList& SLSource, const QList<int>& ANumeros)
{
    // The block is emptied first, so nothing from an earlier read mixes with this one.
    Clear();
    // Whatever is read belongs to the block, even when a bad line stops the reading.
    FProprietaire = true;
    try {
        LireLignesBloc(*this, SLSource, ANumeros);
    } catch (const Exception&) {
        // After a partial read, Valide tells whether anything was read before the error is thrown
        // on.
        Valide = !IsVide();
        throw;
    }
    // Initial takes the reference point only when reading succeeds.
    Initial = PMilieu;
    Valide = !IsVide();
}

void TBlock::Lire(const QStringList& SLSource)
{
    // Without line numbers, errors report positions plus one.
    LireLignes(SLSource, {});
}

void TBlock::LireFichier(const QString& AFileName)
{
    QStringList brutes;
    QString erreur;
    if (!ChargerLignes(CheminFichierSysteme(AFileName), brutes, &erreur))
        throw EInOutError(QStringLiteral("Impossible de lire le fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                          erreur);
    QStringList lignes;
    QList<int> numeros;
    for (int i = 0; i < brutes.size(); ++i)
        if (!brutes.at(i).isEmpty()) {
            lignes.append(brutes.at(i));
            numeros.append(i + 1);
        }
    try {
        LireLignes(lignes, numeros);
    } catch (const Exception& e) {
        // The message from the line reader is kept, preceded by the file's name.
        throw EConvertError(QStringLiteral("Erreur de lecture du fichier bloc:\r") + AFileName + QLatin1Char('\r') +
                            e.Message());
    }
}
