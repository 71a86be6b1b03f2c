#include "core/analysis/noeudsngspice.h"

#include "core/analysis/vecteurngspice.h"

#include <QFileInfo>

#include <algorithm>

#include <utility>

bool EstProgrammeNgspice(const QString& AProgramme)
{
    return QFileInfo(AProgramme).completeBaseName().compare(QLatin1String("ngspice"), Qt::CaseInsensitive) == 0;
}

namespace {

// Letters and digits, "_", "#" and ":": what ngspice reads in a node name in
// every form that names it. In vm(), vp(), vr(), vdb() and vg() it reads
// "-", "+", "/" and "%" as arithmetic ("vm(OUT-A)" asks for "OUT" less "A"),
// and a name with "." is found in none of them, v() included.
bool CaractereNoeudGardeNgspice(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
           || u == u'#' || u == u':';
}

bool ChiffreNoeudNgspice(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool NoeudGardeNgspice(QStringView ANom)
{
    if (ANom.isEmpty() || !std::all_of(ANom.begin(), ANom.end(), CaractereNoeudGardeNgspice))
        return false;
    // A number names a node in every form when it is written as ngspice
    // writes it back ("007" is not); digits then letters ("1a", "1e3") are
    // read as a number in vm() and its kin, and ":" first as nothing.
    if (ChiffreNoeudNgspice(ANom.front()))
        return std::all_of(ANom.begin(), ANom.end(), ChiffreNoeudNgspice)
               && (ANom.size() == 1 || ANom.front() != QLatin1Char('0'));
    if (ANom.front() == QLatin1Char(':'))
        return false;
    // The scales of the analyses' results take the place of such a node.
    return ANom.compare(QLatin1String("frequency"), Qt::CaseInsensitive) != 0
           && ANom.compare(QLatin1String("time"), Qt::CaseInsensitive) != 0;
}

QString FormeNoeudNgspice(QStringView ANom)
{
    // Decomposed, an accented letter is its letter followed by its accents.
    const QString decompose = ANom.toString().normalized(QString::NormalizationForm_D);
    QString n;
    n.reserve(decompose.size());
    for (qsizetype i = 0; i < decompose.size(); ++i) {
        const QChar c = decompose.at(i);
        if (CaractereNoeudGardeNgspice(c)) {
            n += c;
            continue;
        }
        const QChar::Category k = c.category();
        const bool accent =
            k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
        // An accent goes with the character it sits on, kept or replaced.
        if (accent && !n.isEmpty())
            continue;
        // A character beyond the first plane is one, not two.
        if (c.isHighSurrogate() && i + 1 < decompose.size() && decompose.at(i + 1).isLowSurrogate())
            ++i;
        n += QLatin1Char('_');
    }
    if (n.isEmpty())
        n = QStringLiteral("_");
    // A new name never begins with a digit: with "_" and a number added it
    // would no longer be a plain number.
    if (n.front() == QLatin1Char(':'))
        n[0] = QLatin1Char('_');
    else if (ChiffreNoeudNgspice(n.front()))
        n.prepend(QLatin1Char('_'));
    return n;
}

QString TNoeudsNgspice::Nom(const QString& ANoeud, const Libre& ALibre)
{
    if (NoeudGardeNgspice(ANoeud))
        return ANoeud;
    QString cle = ANoeud.toCaseFolded();
    const auto it = m_nouveaux.constFind(cle);
    if (it != m_nouveaux.constEnd())
        return it.value();
    const QString base = FormeNoeudNgspice(ANoeud);
    // The ground's names would tie the net to the ground.
    const auto pris = [this, &ALibre](const QString& n) {
        const QString c = n.toCaseFolded();
        return c == QLatin1String("0") || c == QLatin1String("gnd") || !NoeudGardeNgspice(n) || m_donnes.contains(c)
               || !ALibre(n);
    };
    QString n = base;
    for (qint64 k = 1; pris(n); ++k)
        n = base + QLatin1Char('_') + QString::number(k);
    m_nouveaux.insert(std::move(cle), n);
    m_donnes.insert(n.toCaseFolded());
    m_renommes.push_back({ANoeud, n});
    return n;
}

namespace {

bool EstBlancLigneNgspice(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The cards whose words name nodes: the output requests, the measures and
// the initial conditions ("v(a)=1"). An element line names its nodes as the
// writer made them already.
bool CarteNommantNoeuds(const QString& AMot)
{
    for (const char* c : {".print", ".plot", ".probe", ".save", ".meas", ".measure", ".four", ".ic", ".nodeset"})
        if (AMot == QLatin1String(c))
            return true;
    return false;
}

// The same inside a ".control" block.
bool CommandeNommantNoeuds(const QString& AMot)
{
    for (const char* c : {"print", "plot", "save", "meas", "measure", "fourier"})
        if (AMot == QLatin1String(c))
            return true;
    return false;
}

} // namespace

std::optional<QString> TNoeudsNgspice::Ligne(const QString& ALigne, Etat& AEtat) const
{
    qsizetype i = 0;
    while (i < ALigne.size() && EstBlancLigneNgspice(ALigne.at(i)))
        ++i;
    // A comment, even between a request and its continuation, changes nothing.
    if (i == ALigne.size() || ALigne.at(i) == QLatin1Char('*'))
        return std::nullopt;
    qsizetype debut = 0;
    bool sortie = false;
    if (ALigne.at(i) == QLatin1Char('+') && !AEtat.Controle) {
        sortie = AEtat.Sortie;
        debut = i + 1;
    } else {
        qsizetype j = i;
        while (j < ALigne.size() && !EstBlancLigneNgspice(ALigne.at(j)))
            ++j;
        const QString mot = ALigne.mid(i, j - i).toLower();
        if (mot == QLatin1String(".control") || mot == QLatin1String(".endc")) {
            AEtat = {mot == QLatin1String(".control"), false};
            return std::nullopt;
        }
        sortie = AEtat.Controle ? CommandeNommantNoeuds(mot) : CarteNommantNoeuds(mot);
        AEtat.Sortie = sortie;
        debut = j;
    }
    if (!sortie || m_nouveaux.isEmpty())
        return std::nullopt;

    // The vectors: words between blanks, a blank inside parentheses
    // belonging to its word. Only a vector naming a renamed node is written
    // again; the rest of the line stays as it was.
    QString resultat;
    qsizetype copie = 0;
    const auto vecteur = [&](qsizetype ADebut, qsizetype AFin) {
        bool renomme = false;
        const TRenommerNoeudNgspice renommer = [this, &renomme](QStringView ANoeud) {
            const auto it = m_nouveaux.constFind(ANoeud.toString().toCaseFolded());
            if (it == m_nouveaux.constEnd())
                return ANoeud.toString();
            renomme = true;
            return it.value();
        };
        const TVecteurNgspice v = VerifierVecteurNgspice(QStringView(ALigne).mid(ADebut, AFin - ADebut), &renommer);
        if (v.Accepte()) {
            if (!renomme)
                return;
            resultat += QStringView(ALigne).mid(copie, ADebut - copie);
            resultat += v.Vecteur;
            copie = AFin;
            return;
        }
        // "v(a)=1" of an initial condition, "v(a)=2.5" of a measure: the
        // vector on each side of the first "=".
        const qsizetype egal = ALigne.indexOf(QLatin1Char('='), ADebut);
        if (egal < 0 || egal >= AFin)
            return;
        for (const auto& [debut, fin] : {std::pair{ADebut, egal}, std::pair{egal + 1, AFin}}) {
            if (fin <= debut)
                continue;
            renomme = false;
            const TVecteurNgspice cote = VerifierVecteurNgspice(QStringView(ALigne).mid(debut, fin - debut), &renommer);
            if (!cote.Accepte() || !renomme)
                continue;
            resultat += QStringView(ALigne).mid(copie, debut - copie);
            resultat += cote.Vecteur;
            copie = fin;
        }
    };
    qsizetype mot = -1;
    int profondeur = 0;
    for (qsizetype k = debut; k < ALigne.size(); ++k) {
        const QChar c = ALigne.at(k);
        if (EstBlancLigneNgspice(c) && profondeur <= 0) {
            if (mot >= 0)
                vecteur(mot, k);
            mot = -1;
            continue;
        }
        if (mot < 0)
            mot = k;
        if (c == QLatin1Char('('))
            ++profondeur;
        else if (c == QLatin1Char(')'))
            --profondeur;
    }
    if (mot >= 0)
        vecteur(mot, ALigne.size());
    if (copie == 0)
        return std::nullopt;
    resultat += QStringView(ALigne).mid(copie);
    return resultat;
}

QString TexteNoeudRenommeNgspice(const TNoeudRenommeNgspice& ANoeud)
{
    return QStringLiteral("Nom de réseau adapté à ngspice: \"") + ANoeud.Avant + QStringLiteral("\" remplacé par \"")
           + ANoeud.Apres + QLatin1Char('"');
}
