#include "core/analysis/resultatsngspice.h"

#include "core/analysis/vecteurngspice.h"

#include <array>

namespace {

// The analyses a circuit may ask for, in the order the commands name their
// results; each makes a plot of results named after it ("tran1" for the first
// transient analysis of the session, which the fresh ngspice is).
constexpr std::array<const char*, 9> AnalysesNgspice{"op", "dc", "ac", "tran", "noise", "tf", "sens", "pz", "disto"};

bool EstAnalyseNgspice(const QString& AMot)
{
    for (const char* a : AnalysesNgspice)
        if (AMot == QLatin1String(a))
            return true;
    return false;
}

// The circuit's statements: continuation lines joined to the line they
// continue, comments left out (whole lines and what follows ";" or " $"),
// nothing after ".end".
QStringList InstructionsCircuit(const QStringList& ALignes)
{
    QStringList instructions;
    for (QString l : ALignes) {
        const qsizetype pointVirgule = l.indexOf(QLatin1Char(';'));
        if (pointVirgule >= 0)
            l.truncate(pointVirgule);
        const qsizetype dollar = l.indexOf(QStringLiteral(" $"));
        if (dollar >= 0)
            l.truncate(dollar);
        l = l.simplified();
        if (l.isEmpty() || l.startsWith(QLatin1Char('*')))
            continue;
        if (l.startsWith(QLatin1Char('+'))) {
            if (!instructions.isEmpty())
                instructions.last() += QLatin1Char(' ') + l.mid(1).trimmed();
            continue;
        }
        if (l.section(QLatin1Char(' '), 0, 0).compare(QLatin1String(".end"), Qt::CaseInsensitive) == 0)
            break;
        instructions.append(l);
    }
    return instructions;
}

// A text of the circuit as the journal shows it: one line of a readable
// length, without the control characters a document may hold.
QString TexteJournalNgspice(QStringView ATexte, qsizetype AMax)
{
    QString t;
    const qsizetype n = std::min(ATexte.size(), AMax);
    t.reserve(n + 32);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = ATexte.at(i);
        t += c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ? QChar(u'?') : c;
    }
    if (ATexte.size() > AMax)
        t += QStringLiteral(" [...] (%1 caractères)").arg(ATexte.size());
    return t;
}

// The vectors of a request: words between blanks, a blank inside
// parentheses belonging to its word ("v(a, b)").
QList<QStringView> MotsSortieNgspice(QStringView AArguments)
{
    QList<QStringView> mots;
    qsizetype debut = -1;
    int profondeur = 0;
    for (qsizetype i = 0; i < AArguments.size(); ++i) {
        const QChar c = AArguments.at(i);
        if (c == QLatin1Char(' ') && profondeur <= 0) {
            if (debut >= 0)
                mots.append(AArguments.mid(debut, i - debut));
            debut = -1;
            continue;
        }
        if (debut < 0)
            debut = i;
        if (c == QLatin1Char('('))
            ++profondeur;
        else if (c == QLatin1Char(')'))
            --profondeur;
    }
    if (debut >= 0)
        mots.append(AArguments.mid(debut));
    return mots;
}

// The vectors of a request that ngspice may receive, joined by blanks; the
// others are reported against the line ALigne.
QString VecteursSursNgspice(QStringView AArguments, const QString& ALigne, QList<TRefusNgspice>& ARefus)
{
    QStringList pris;
    QStringList raisons;
    int refuses = 0;
    for (QStringView mot : MotsSortieNgspice(AArguments)) {
        const TVecteurNgspice v = VerifierVecteurNgspice(mot);
        if (v.Accepte()) {
            pris << v.Vecteur;
            continue;
        }
        // A few reasons tell enough; a line of thousands would flood the journal.
        if (++refuses <= 3)
            raisons << QStringLiteral("« %1 » : %2").arg(TexteJournalNgspice(mot, 60), v.Raison);
    }
    if (refuses > 3)
        raisons << QStringLiteral("et %1 autre(s)").arg(refuses - 3);
    if (refuses > 0)
        ARefus.append({TexteJournalNgspice(ALigne, 120), raisons.join(QStringLiteral(", "))});
    return pris.join(QLatin1Char(' '));
}

// One ".print" or ".plot": the analysis whose results it shows (empty when
// the line names none) and the vectors.
struct TSortieNgspice {
    QString Analyse;
    QString Vecteurs;
};

TSortieNgspice LireSortieNgspice(const QString& ALigne, const QString& AArguments, const QStringList& AAnalyses,
                                 QList<TRefusNgspice>& ARefus)
{
    const QString premier = AArguments.section(QLatin1Char(' '), 0, 0).toLower();
    if (EstAnalyseNgspice(premier)) {
        const QString vecteurs = AArguments.section(QLatin1Char(' '), 1);
        return {premier, VecteursSursNgspice(vecteurs, ALigne, ARefus)};
    }
    return {AAnalyses.isEmpty() ? QString() : AAnalyses.first(), VecteursSursNgspice(AArguments, ALigne, ARefus)};
}

void AjouterSortieNgspice(QStringList& ACommandes, const char* ACommande, const TSortieNgspice& ASortie)
{
    if (ASortie.Vecteurs.isEmpty())
        return;
    if (!ASortie.Analyse.isEmpty())
        ACommandes.append(QStringLiteral("setplot ") + ASortie.Analyse + QLatin1Char('1'));
    ACommandes.append(QLatin1String(ACommande) + QLatin1Char(' ') + ASortie.Vecteurs);
}

} // namespace

TCommandesNgspice CommandesResultatsNgspice(const QStringList& ALignesCircuit)
{
    TCommandesNgspice resultat;
    QStringList analyses;
    QList<TSortieNgspice> tables;
    QList<TSortieNgspice> traces;
    QStringList sondes;
    const QStringList instructions = InstructionsCircuit(ALignesCircuit);
    for (const QString& l : instructions) {
        const QString mot = l.section(QLatin1Char(' '), 0, 0).toLower();
        if (mot == QLatin1String(".control"))
            return {};
        if (mot.size() > 1 && EstAnalyseNgspice(mot.mid(1)) && !analyses.contains(mot.mid(1)))
            analyses.append(mot.mid(1));
    }
    for (const QString& l : instructions) {
        const QString mot = l.section(QLatin1Char(' '), 0, 0).toLower();
        const QString arguments = l.section(QLatin1Char(' '), 1);
        if (mot == QLatin1String(".print")) {
            tables.append(LireSortieNgspice(l, arguments, analyses, resultat.Refus));
        } else if (mot == QLatin1String(".plot")) {
            traces.append(LireSortieNgspice(l, arguments, analyses, resultat.Refus));
        } else if (mot == QLatin1String(".probe")) {
            const QString vecteurs = VecteursSursNgspice(arguments, l, resultat.Refus);
            if (!vecteurs.isEmpty())
                sondes.append(vecteurs);
        }
    }

    // Pages of the terminal would wait for a key at every screenful.
    QStringList c{QStringLiteral("* Résultats de la simulation, montrés dès la lecture du circuit"),
                  QStringLiteral(".control"), QStringLiteral("set nomoremode"), QStringLiteral("set noaskquit"),
                  QStringLiteral("run")};
    for (const TSortieNgspice& t : tables)
        AjouterSortieNgspice(c, "print", t);
    for (const TSortieNgspice& t : traces)
        AjouterSortieNgspice(c, "plot", t);
    // The probed signals against time, else against the sweep: a window of
    // each analysis that has an axis to draw them on.
    if (!sondes.isEmpty()) {
        for (const char* a : {"tran", "ac", "dc"}) {
            if (!analyses.contains(QLatin1String(a)))
                continue;
            const QString analyse = QLatin1String(a);
            AjouterSortieNgspice(c, "plot", {analyse, sondes.join(QLatin1Char(' '))});
        }
    }
    c.append(QStringLiteral(".endc"));
    resultat.Lignes = std::move(c);
    return resultat;
}
