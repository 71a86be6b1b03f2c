/*
 * Keeps the sheet-index set declared in setfolio.h as bits in its 256 words and builds its texts
 * and its stored form. Each single-index operation goes through VerifierFolio first, so an index
 * outside 0..8191 throws ERangeError before any word changes. Walks such as first, last, next,
 * previous, listing and writing test the indexes 0..3000 one by one, while counting uses popcount
 * over every word. Reading parses stored fields and falls back to one default sheet, optionally
 * taken from an INI file of dialog state.
 */
#include "core/model/document/setfolio.h"

#include "core/foundation/lineencoding.h"
#include "core/platform/checked.h"
#include "core/platform/inifile.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>

namespace {

void VerifierFolio(int N)
{
    if (N < 0 || N > FolioMaxSet)
        throw ERangeError(QStringLiteral("Indice de feuille hors limites (%1)").arg(N));
}

std::uint32_t& Mot(int N, TSetFolio& S)
{
    // For example, N = 40 gives word 255 - 1 = 254 and, through Bit, bit 40 mod 32 = 8.
    return S.Mots[static_cast<std::size_t>(255 - N / 32)];
}

std::uint32_t Bit(int N)
{
    return std::uint32_t{1} << (N % 32);
}

} // namespace

void ViderSetFolio(TSetFolio& S)
{
    S.Mots.fill(0);
}

void RemplirSetFolio(int N, TSetFolio& S)
{
    // Only a count above 8192 is checked, through its last index N - 1, which then throws before S
    // is cleared. A zero or negative N leaves S empty.
    if (N > FolioMaxSet + 1)
        VerifierFolio(N - 1);
    ViderSetFolio(S);
    for (int i = 0; i < N; ++i)
        AjouterFolioAuSet(i, S);
}

void InitSetFolioUn(int N, TSetFolio& S)
{
    // The check comes before the clearing, so a bad N leaves S as it was.
    VerifierFolio(N);
    ViderSetFolio(S);
    AjouterFolioAuSet(N, S);
}

void AjouterFolioAuSet(int N, TSetFolio& S)
{
    VerifierFolio(N);
    Mot(N, S) |= Bit(N);
}

void EnleverFolioDuSet(int N, TSetFolio& S)
{
    VerifierFolio(N);
    Mot(N, S) &= ~Bit(N);
}

bool IsFolioDansSet(int N, const TSetFolio& S)
{
    VerifierFolio(N);
    return (S.Mots[static_cast<std::size_t>(255 - N / 32)] & Bit(N)) != 0;
}

bool IsFolioValideDansSet(int N, const TSetFolio& S)
{
    // The range test comes first, so IsFolioDansSet is never reached with an index that would
    // throw.
    return N >= 0 && N <= FolioMaxSet && IsFolioDansSet(N, S);
}

int NombreFolioDuSet(const TSetFolio& S)
{
    int n = 0;
    for (std::uint32_t m : S.Mots)
        n += std::popcount(m);
    return n;
}

bool IsSetFolioVide(const TSetFolio& S)
{
    return NombreFolioDuSet(S) == 0;
}

bool IsSetFolioEgal(const TSetFolio& S1, const TSetFolio& S2)
{
    return S1 == S2;
}

bool IsSetFolioDifferent(const TSetFolio& S1, const TSetFolio& S2)
{
    return !(S1 == S2);
}

int PremierFolioDuSet(const TSetFolio& S)
{
    for (int i = 0; i <= FolioMaxParcours; ++i) {
        if (IsFolioDansSet(i, S))
            return i;
    }
    // An empty set gives 0, the same answer as a set whose lowest member is 0.
    return 0;
}

int DernierFolioDuSet(const TSetFolio& S)
{
    for (int i = FolioMaxParcours; i >= 0; --i) {
        if (IsFolioDansSet(i, S))
            return i;
    }
    return 0;
}

int FolioSuivantDuSet(const TSetFolio& S, int N)
{
    if (IsSetFolioVide(S))
        return -1;
    // The walk starts after N, with N below -1 treated as -1, so a search from -1 finds the first
    // member. When no member lies above N within 0..3000, N itself is returned; for example, with
    // members {2, 5}, from 2 gives 5 and from 5 gives 5.
    for (int i = std::max(N, -1) + 1; i <= FolioMaxParcours; ++i) {
        if (IsFolioDansSet(i, S))
            return i;
    }
    return N;
}

int FolioPrecedentDuSet(const TSetFolio& S, int N)
{
    if (IsSetFolioVide(S))
        return -1;
    // An N above 3001 is lowered to 3001 so the walk starts at 3000. For example, with members {2,
    // 5}, from 5 gives 2 and from 2 gives 2.
    for (int i = std::min(N, FolioMaxParcours + 1) - 1; i >= 0; --i) {
        if (IsFolioDansSet(i, S))
            return i;
    }
    return N;
}

bool IsIntervalleDansSetFolio(int A, int B, const TSetFolio& S)
{
    // When B is at least A, every index is range-checked, so an A below 0 throws.
    if (B < A)
        return true;
    for (int i = A; i <= B; ++i) {
        if (!IsFolioDansSet(i, S))
            return false;
        if (i == B) // B may be the largest integer
            break;
    }
    return true;
}

QString ListerSetFolio(const QString& Separateur, bool PointFinal, const TSetFolio& S)
{
    QString t;
    for (int i = 0; i <= FolioMaxParcours; ++i) {
        if (IsFolioDansSet(i, S))
            t += QString::number(i + 1) + Separateur;
    }
    // A result of one character or less is returned as it is. For example, members {0, 2} with ",
    // " give "1, 3, ", trimmed to "1, 3", and "1, 3." with PointFinal.
    if (t.size() <= 1)
        return t;
    static const QString fin = QStringLiteral(" +,.");
    while (!t.isEmpty() && fin.contains(t.back()))
        t.chop(1);
    if (PointFinal)
        t += QLatin1Char('.');
    return t;
}

QString DecrireSetFolio(const TSetFolio& S, int Mode, int Total)
{
    const int nb = NombreFolioDuSet(S);
    switch (Mode) {
    case 0:
        return ListerSetFolio(QStringLiteral(", "), true, S);
    case 1:
        if (nb == 0)
            return QStringLiteral("[Aucune]");
        if (nb == Total)
            return QStringLiteral("Toutes");
        return ListerSetFolio(QStringLiteral(", "), true, S);
    case 2: {
        // For example, members {0, 2} out of 5 give "2/5 : Feuilles 1+3". Counts of 2..4 always
        // list their numbers, so a full set of 4 sheets shows them rather than "Toutes".
        const QString prefixe = QStringLiteral("%1/%2 : ").arg(nb).arg(Total);
        if (nb == 0)
            return prefixe + QStringLiteral("Aucune");
        if (nb == 1)
            return prefixe + QStringLiteral("Feuille ") + ListerSetFolio(QString(), false, S);
        if (nb >= 2 && nb <= 4)
            return prefixe + QStringLiteral("Feuilles ") + ListerSetFolio(QStringLiteral("+"), false, S);
        if (nb == Total)
            return prefixe + QStringLiteral("Toutes");
        return prefixe + QStringLiteral("[Sélection]");
    }
    default:
        return QString();
    }
}

QString TitreSetFolio(const QString& Titre, const TSetFolio& S)
{
    // Mode 0 ignores Total, hence the 0.
    return Titre + QStringLiteral(" / Feuille: ") + DecrireSetFolio(S, 0, 0);
}

QString TexteNumFolio(int N, int Style)
{
    // Widened before adding one. Style 0 pads to two digits, so index 4 gives "05" and index 11
    // gives "12".
    const long long n = static_cast<long long>(N) + 1;
    const QString t = QString::number(n);
    switch (Style) {
    case 0:
        return n < 10 ? QStringLiteral("0") + t : t;
    case 1:
        return QStringLiteral("Folio ") + t;
    case 2:
        return QStringLiteral("Folio: ") + t;
    case 3:
        return QStringLiteral("F=") + t;
    case 4:
        return QStringLiteral("F") + t;
    case 5:
        return QStringLiteral("Fe=") + t;
    case 6:
        return QStringLiteral("Feuille ") + t;
    case 7:
        return QStringLiteral("( Feuille ") + t + QStringLiteral(" )");
    default:
        return QString();
    }
}

QString EcrireSetFolio(const TSetFolio& S)
{
    QString t;
    for (int i = 0; i <= FolioMaxParcours; ++i) {
        if (IsFolioDansSet(i, S))
            t += ChampEntier(i);
    }
    return t;
}

bool LireSetFolio(const QString& Texte, TSetFolio& S)
{
    ViderSetFolio(S);
    bool tousBons = true;
    for (const QString& champ : SeparerChamps(Texte)) {
        int n = 0;
        // A field that fails to parse or is out of range clears tousBons, but the good fields
        // after it are still added.
        if (TryStrToInt(champ, n) && n >= 0 && n <= FolioMaxSet)
            AjouterFolioAuSet(n, S);
        else
            tousBons = false;
    }
    return tousBons;
}

void LireSetFolioStocke(const QString& Valeur, int FolioDefaut, TSetFolio& S)
{
    // An empty value or any bad field replaces the whole set with the single sheet FolioDefaut;
    // InitSetFolioUn throws if FolioDefaut is out of range.
    if (Valeur.isEmpty() || !LireSetFolio(Valeur, S))
        InitSetFolioUn(FolioDefaut, S);
}

void LireSetFolioDlg(const QString& Form, const QString& Fichier, const QString& Cle, TSetFolio& S,
                     int FolioDefaut)
{
    QString valeur;
    // Without the file, valeur stays empty and the default applies. The file is only read, with
    // automatic saving turned off.
    if (QFileInfo::exists(Fichier)) {
        TCAOIniFile ini(Fichier);
        ini.SetAutoSave(false);
        valeur = ini.ReadString(Form, Cle, QString());
    }
    LireSetFolioStocke(valeur, FolioDefaut, S);
}

void LireSetFolioDefaut(const QString& Form, const QString& Fichier, int FolioDefaut, TSetFolio& S)
{
    LireSetFolioDlg(Form, Fichier, QStringLiteral("setfolio"), S, FolioDefaut);
}
