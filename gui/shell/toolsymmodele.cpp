#include "gui/shell/toolsymmodele.h"

#include "core/foundation/policesignes.h"
#include "core/foundation/version.h"
#include "core/model/document/schema.h"
#include "core/model/files/controlefichier.h"
#include "core/platform/dossiersession.h"
#include "core/platform/textfile.h"

#include <QFile>

QByteArray DonneesGlisserSymbole(const TSymbole& S)
{
    // Through the symbol file writer, so that the data is exactly a symbol
    // file; the writer's encoding (UTF-16 with the Unicode option) is undone
    // by reading the lines back.
    DossierSession dossier(QStringLiteral("qorvela-glisser-"));
    if (dossier.Chemin().isEmpty())
        return {};
    const QString chemin = dossier.Chemin() + QStringLiteral("glisser.xsy");
    TSymbole copie;
    S.DupliquerDans(copie);
    if (!copie.EcrireFichier(chemin, VersionLogiciel))
        return {};
    QStringList lignes;
    QList<int> numeros;
    QString erreur;
    if (!ChargerLignesFichier(chemin, lignes, numeros, erreur))
        return {};
    return lignes.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool LireDonneesGlisserSymbole(const QByteArray& ADonnees, TSymbole& S, QString* AErreur)
{
    DossierSession dossier(QStringLiteral("qorvela-glisser-"));
    const QString chemin = dossier.Chemin() + QStringLiteral("glisser.xsy");
    // With its byte-order mark, the reader takes the data as UTF-8.
    if (dossier.Chemin().isEmpty() || !EcrireOctetsAtomique(chemin, QByteArray("\xEF\xBB\xBF") + ADonnees)) {
        if (AErreur)
            *AErreur = QStringLiteral("Dossier temporaire indisponible");
        return false;
    }
    S.ClearFreeObjet(true);
    try {
        S.LireFichier(chemin);
    } catch (const Exception& e) {
        if (AErreur)
            *AErreur = e.Message();
        S.ClearFreeObjet(true);
        return false;
    }
    S.AffecterPathName(QString());
    return true;
}

void TModeleToolSym::Init(const TSchema* ASch)
{
    Sch = ASch;
    if (!Sch) {
        ListS.Clear();
        Lignes.clear();
        return;
    }
    // Undo hands a new document of the same file, which keeps the choice.
    if (Sch->FileName != m_fichierChoix)
        ShowFolioActif = true;
    m_fichierChoix = Sch->FileName;
    // Sheets deleted since the choice leave it.
    Sch->ListFo.VerifierSetFolio(SetFolio);
    if (IsSetFolioVide(SetFolio))
        ShowFolioActif = true;
    if (Sch->ListFo.Count() == 1 || ShowFolioActif)
        InitSetFolioUn(std::max(0, Sch->Dive.FActif), SetFolio);
    Remplir();
}

void TModeleToolSym::Remplir()
{
    ListS.Clear();
    Lignes.clear();
    if (!Sch)
        return;
    Sch->ListS.GarderSelonFolio(ListS, SetFolio);
    ListS.TrierSelonOrdre(CodeDeTri, taAlphaN);
    const bool avecFolio = NombreFolioDuSet(SetFolio) > 1 || !IsFolioDansSet(std::max(0, Sch->Dive.FActif), SetFolio);
    for (int i = 0; i < ListS.Count(); ++i) {
        const TSymbole* s = ListS.Symbole(i);
        QString t = TexteVuChamp(s->Champ[1]) + QStringLiteral(" - ") + TexteVuChamp(s->Champ[2]);
        if (avecFolio)
            t = TexteNumFolio(s->Folio(), 0) + QStringLiteral(" - ") + t;
        Lignes << t;
    }
}

QString TModeleToolSym::TextePanFolio() const
{
    if (!Sch)
        return QString();
    return QStringLiteral("Feuille: ") + DecrireSetFolio(SetFolio, 2, Sch->ListFo.Count());
}

bool TModeleToolSym::BoutonsFolioActifs() const
{
    return Sch && Sch->ListFo.Count() > 1;
}

void TModeleToolSym::ChoisirFolios(const TSetFolio& ASet)
{
    if (Sch)
        m_fichierChoix = Sch->FileName;
    SetFolio = ASet;
    ShowFolioActif = false;
    Remplir();
}

void TModeleToolSym::SuivreFolioActif()
{
    ShowFolioActif = true;
    if (Sch)
        InitSetFolioUn(std::max(0, Sch->Dive.FActif), SetFolio);
    Remplir();
}

void TModeleToolSym::Trier(int ACode)
{
    CodeDeTri = ACode;
    Remplir();
}

TSymbole* TModeleToolSym::Symbole(int AIndex) const
{
    if (!Sch || !ListS.IndexValide(AIndex))
        return nullptr;
    // Compared as a plain address first: a symbol freed since the last
    // refill is never touched, not even cast.
    TObjet* o = ListS.Items(AIndex);
    return Sch->ListS.IsDansListe(o) ? static_cast<TSymbole*>(o) : nullptr;
}

int TModeleToolSym::IndexDe(const TSymbole* S) const
{
    return ListS.IndexOf(S);
}
