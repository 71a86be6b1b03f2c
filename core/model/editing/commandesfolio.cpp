/*
 * Builds the confirmation texts and carries out the changes of the document window's sheet and
 * document commands, over a TSchema alone. The sheet-set functions walk indexes 0 to
 * FolioMaxParcours and keep the sheets that are both in the TSetFolio and valid in the document,
 * so a question and its change visit the chosen sheets in the same order. Title-block counting and
 * integration test objects the same way, by sheet number and noNone nature. The mail functions
 * gather the picture names of every title block and sheet, resolve each one beside the document,
 * keep each file once by its location, and read only its header before attaching it.
 */
#include "core/model/editing/commandesfolio.h"

#include "core/foundation/files.h"
#include "core/model/connectivity/connexions.h"
#include "core/model/document/folio.h"
#include "core/model/document/schema.h"
#include "core/model/objects/dessin.h"
#include "core/model/objects/logo.h"
#include "core/model/objects/texte.h"
#include "core/model/symbols/symbole.h"
#include "core/platform/exceptions.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// The text of each sheet of the set, in index order, each after "\r".
QString ListeFoliosCmd(const TSchema& Sch, const TSetFolio& ASet)
{
    QString s;
    // The bound is inclusive; FolioValide drops set members beyond the document, so a set naming
    // sheet 40 of a three-sheet document adds nothing for it.
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, ASet) && Sch.FolioValide(k))
            s += QStringLiteral("\r") + Sch.ListFo.Folio(k)->TextePublic_QV();
    // Empty when no chosen sheet is valid, leaving the question with no names between its two
    // parts.
    return s;
}

// A file the mail may carry: present and a picture of a kind a document
// shows, as its header says. Only the header is read: decoding every picture
// whole (a few of 11000 × 11000 pixels) would keep the user waiting for the
// question, and a picture whose body is damaged still belongs to the document.
bool FichierImageDecodable(const QString& AChemin)
{
    const QString chemin = CheminFichierSysteme(AChemin);
    // Opened once, without waiting: a FIFO named by the document holds nothing.
    QFile f;
    // A file that cannot be opened as an ordinary file counts as no picture, so it is refused
    // rather than attached.
    if (!OuvrirFichierOrdinaire(f, chemin))
        return false;
    {
        // The format comes from the file's header; a file of any other detected format, or of
        // none, falls through to the SVG test below.
        QImageReader lecteur(&f);
        const QByteArray format = lecteur.format().toLower();
        if (format == "png" || format == "jpeg" || format == "jpg" || format == "bmp")
            return lecteur.canRead() && lecteur.size().isValid();
    }
    // Vector logos: an XML file whose first element is <svg>.
    if (!f.seek(0))
        return false;
    // The image reader has moved the file position, so the file is rewound above first; if
    // rewinding fails the file is refused.
    QXmlStreamReader xml(&f);
    // Only the first start element decides: any other root element gives false, and a file that
    // ends or fails to parse before any element ends the loop and is refused as well.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == QLatin1String("svg");
    }
    return false;
}

// Each name goes on its own line after "\r - "; an empty list gives an empty string.
QString ListeFichiersMail(const QStringList& AFichiers)
{
    QString s;
    for (const QString& f : AFichiers)
        s += QStringLiteral("\r - ") + f;
    return s;
}

} // namespace

QString QuestionEffacerFolios(const TSchema& Sch, const TSetFolio& ASet)
{
    // With sheets 0 and 2 chosen the text reads "Tous les objets des feuilles: \r<sheet 0>\r<sheet
    // 2>\rvont être éffacés.\r\rPoursuivre  ?".
    return QStringLiteral("Tous les objets des feuilles: ") + ListeFoliosCmd(Sch, ASet) + QStringLiteral("\r")
           + QStringLiteral("vont être éffacés.") + QStringLiteral("\r\rPoursuivre  ?");
}

void EffacerFolios(TSchema& Sch, const TSetFolio& ASet)
{
    // Sheets are emptied in place and none is removed, so every later index still names the sheet
    // it named when the loop began.
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, ASet) && Sch.FolioValide(k))
            Sch.EffacerUnFolio(k);
}

QString QuestionSupprimerFolios(const TSchema& Sch, const TSetFolio& ASet)
{
    return QStringLiteral("Toutes les feuilles suivantes: \r") + ListeFoliosCmd(Sch, ASet) + QStringLiteral("\r\r")
           + QStringLiteral("vont être supprimées.") + QStringLiteral("\r\rPoursuivre  ?");
}

int SupprimerFolios(TSchema& Sch, const TSetFolio& ASet)
{
    int supprimes = 0;
    for (int k = 0; k <= FolioMaxParcours; ++k) {
        if (!IsFolioDansSet(k, ASet))
            continue;
        // Each deletion moves the following sheets down by one. With sheets 1 and 3 of five
        // chosen: deleting sheet 1 moves old sheet 3 to index 2, so at k = 3, with supprimes = 1,
        // index 2 is deleted.
        const int index = k - supprimes;
        // A document keeps at least one sheet.
        if (!Sch.FolioValide(index) || Sch.ListFo.Count() <= 1)
            continue;
        Sch.SupprimerUnFolio(index);
        ++supprimes;
    }
    if (supprimes > 0) {
        // The sheets left are numbered again from "01", and the sheet fields
        // of the texts follow their new numbers, as after an inserted sheet.
        Sch.ActualiserNumeroFolio();
        Sch.ActualiserTexteChamp();
    }
    // The active index is reset whether or not anything was deleted, since a deletion may have
    // removed the active sheet or moved it.
    Sch.Dive.FActif = 0;
    return supprimes;
}

void PreparerDuplication(const TSchema& Sch, TSetFolio& ACibles, bool& ARetire, TSetFolio& ANonVides)
{
    // ANonVides is cleared first, so it holds only this call's targets: sheets in the set, valid,
    // and not empty, with the active sheet already taken out.
    const int actif = Sch.Dive.FActif;
    ARetire = IsFolioValideDansSet(actif, ACibles);
    if (ARetire)
        EnleverFolioDuSet(actif, ACibles);
    ViderSetFolio(ANonVides);
    for (int k = 0; k <= FolioMaxParcours; ++k)
        if (IsFolioDansSet(k, ACibles) && Sch.FolioValide(k) && !Sch.FolioVide(k))
            AjouterFolioAuSet(k, ANonVides);
}

QString TexteFolioActifRetire(const TSchema& Sch)
{
    // With no sheet at the active index, the text carries no sheet name.
    const TFolio* f = Sch.GetFolio(Sch.Dive.FActif);
    return QStringLiteral("Une feuille ne peut être dupliquée sur elle même.\r")
           + (f ? f->TextePublic_QV() : QString()) + QStringLiteral(": Cette feuille est retirée de la sélection.");
}

QString QuestionCiblesNonVides(const TSchema& Sch, const TSetFolio& ANonVides)
{
    return QStringLiteral("Certaines feuilles cibles ne sont pas vide: ( ")
           + DecrireSetFolio(ANonVides, 0, Sch.ListFo.Count()) + QStringLiteral(" )\r\r\rPoursuivre  ?");
}

void ModifierChampFolioActif(TSchema& Sch, int ACh, bool AVisible)
{
    // A field number outside 1..8 throws before any symbol changes, so the document stays as it
    // was.
    if (ACh < 1 || ACh > 8)
        throw ERangeError(QStringLiteral("Champ inexistant: %1").arg(ACh));
    const int folio = Sch.Dive.FActif;
    // Only the symbols whose sheet is the active one change; the other sheets keep their fields'
    // visibility.
    for (int i = 0; i < Sch.ListS.Count(); ++i) {
        TSymbole* s = Sch.ListS.Item<TSymbole>(i);
        if (s->Folio() == folio)
            s->Champ[ACh].Visible = AVisible;
    }
}

void ModifierPoliceChampTous(TSchema& Sch, int ACh, const TPolice& APolice)
{
    if (ACh < 1 || ACh > 8)
        throw ERangeError(QStringLiteral("Champ inexistant: %1").arg(ACh));
    // Unlike ModifierChampFolioActif, this covers the symbols of every sheet.
    for (int i = 0; i < Sch.ListS.Count(); ++i)
        Sch.ListS.Item<TSymbole>(i)->Champ[ACh].Police = APolice;
}

QString LegendeStyleChamp(int ACh)
{
    // Only fields 1 to 3 have a caption; fields 4 to 8, accepted by the functions above, throw
    // here.
    switch (ACh) {
    case 1:
        return QStringLiteral("Modifier tous les noms");
    case 2:
        return QStringLiteral("Modifier toutes les valeurs");
    case 3:
        return QStringLiteral("Modifier toutes les empreintes");
    default:
        throw ERangeError(QStringLiteral("Champ inexistant: %1").arg(ACh));
    }
}

void ModifierBrocheNumTous(TSchema& Sch, bool AVisible)
{
    for (int i = 0; i < Sch.ListS.Count(); ++i)
        Sch.ListS.Item<TSymbole>(i)->Divers.AfficherNumeroBroche = AVisible;
}

void RepositionnerChampsTous(TSchema& Sch)
{
    for (int i = 0; i < Sch.ListS.Count(); ++i)
        Sch.ListS.Item<TSymbole>(i)->PlacerChampDessous();
}

TCompteCartouche CompterPourCartouche(const TSchema& Sch, int AFolio)
{
    TCompteCartouche c;
    for (int i = 0; i < Sch.ListT.Count(); ++i) {
        const TTexte* t = Sch.ListT.Item<TTexte>(i);
        // Texts and drawings count only with no special nature; logos count by their sheet alone.
        if (t->Folio() == AFolio && t->NatureObjet == noNone)
            ++c.Textes;
    }
    for (int i = 0; i < Sch.ListDst.Count(); ++i) {
        const TDessinDsT* d = Sch.ListDst.Item<TDessinDsT>(i);
        if (d->Folio() == AFolio && d->NatureObjet == noNone)
            ++c.Dessins;
    }
    for (int i = 0; i < Sch.ListLo.Count(); ++i)
        if (Sch.ListLo.Item<TLogoQV>(i)->Folio == AFolio)
            ++c.Images;
    return c;
}

QString QuestionIntegrerCartouche(const TCompteCartouche& C)
{
    return QStringLiteral("Ajouter: \r\r%1 Texte(s)\r%2 Dessin Dst(s)\r%3 Image(s)\r\rau cartouche de cette feuille ?")
        .arg(C.Textes)
        .arg(C.Dessins)
        .arg(C.Images);
}

TCompteCartouche IntegrerCartouche(TSchema& Sch, int AFolio)
{
    TFolio* f = Sch.GetFolio(AFolio);
    // A missing sheet throws before its frame is touched.
    if (!f)
        throw ERangeError(QStringLiteral("Feuille inexistante: %1").arg(AFolio));
    f->EffacerCadreRepere();
    f->CalculerCadreRepere();
    Sch.ListT.ConvertirTexteEnCartouche(AFolio);
    // Walking backwards keeps Delete(i) from shifting items not yet visited; each matching object
    // leaves the document's list and joins the sheet's title-block list.
    for (int i = Sch.ListT.Count() - 1; i >= 0; --i) {
        TTexte* t = Sch.ListT.Item<TTexte>(i);
        if (t->Folio() == AFolio && t->NatureObjet == noNone) {
            Sch.ListT.Delete(i);
            f->LCartoucheTex.Add(t);
        }
    }
    for (int i = Sch.ListDst.Count() - 1; i >= 0; --i) {
        TDessinDsT* d = Sch.ListDst.Item<TDessinDsT>(i);
        if (d->Folio() == AFolio && d->NatureObjet == noNone) {
            Sch.ListDst.Delete(i);
            f->LCartoucheDst.Add(d);
        }
    }
    for (int i = Sch.ListLo.Count() - 1; i >= 0; --i) {
        TLogoQV* l = Sch.ListLo.Item<TLogoQV>(i);
        if (l->Folio == AFolio) {
            Sch.ListLo.Delete(i);
            f->LCartoucheLog.Add(l);
        }
    }
    // These are the title block's totals, including objects it already held, so they can exceed
    // what CompterPourCartouche reported.
    return {f->LCartoucheTex.Count(), f->LCartoucheDst.Count(), f->LCartoucheLog.Count()};
}

QString TexteCartoucheIntegre(const TSchema& Sch, int AFolio, const TCompteCartouche& C)
{
    const TFolio* f = Sch.GetFolio(AFolio);
    return QStringLiteral("Le cartouche de cette feuille ( ") + (f ? f->TextePublic_QV() : QString())
           + QStringLiteral(" ) contient maintenant: \r\r%1 Texte(s)\r%2 Dessin Dst(s)\r%3 Image(s)")
                 .arg(C.Textes)
                 .arg(C.Dessins)
                 .arg(C.Images);
}

QString TexteStatistiques(const TSchema& Sch)
{
    // The counts cover all sheets; the last value is the editing counter written as a duration by
    // TexteDuree.
    return QStringLiteral("Ce schéma contient:\r ( toutes les feuilles )\r\rSymbole: %1\rFil,Bus : %2\rJonction: "
                          "%3\rLabel: %4\rEntrée de bus: %5\r\rTexte: %6\rZone de texte: %7\rDessin Dst: "
                          "%8\rDessin Dat: %9\rImage: %10\rNote: %11\r\rFeuille: %12\r\rCompteur: %13")
        .arg(Sch.ListS.Count())
        .arg(Sch.ListF.Count())
        .arg(Sch.ListJ.Count())
        .arg(Sch.ListLa.Count())
        .arg(Sch.ListE.Count())
        .arg(Sch.ListT.Count())
        .arg(Sch.ListZt.Count())
        .arg(Sch.ListDst.Count())
        .arg(Sch.ListDat.Count())
        .arg(Sch.ListLo.Count())
        .arg(Sch.ListZn.Count())
        .arg(Sch.ListFo.Count())
        .arg(TexteDuree(Sch.Compteur.Compteur));
}

QStringList FichiersEnvoiMail(const TSchema& Sch, bool AAvecImages, QStringList* ARefusees, QStringList* AAbsentes)
{
    // The document file always comes first; without AAvecImages it is the only one.
    QStringList fichiers{Sch.FileName};
    if (!AAvecImages)
        return fichiers;
    QStringList noms;
    // Title-block pictures are gathered before sheet pictures, and files are appended in that
    // order.
    for (int i = 0; i < Sch.ListFo.Count(); ++i) {
        const TListLogoQV& cartouche = Sch.ListFo.Folio(i)->LCartoucheLog;
        for (int j = 0; j < cartouche.Count(); ++j)
            noms << cartouche.LogoQV(j)->Fichier;
    }
    for (int i = 0; i < Sch.ListLo.Count(); ++i)
        noms << Sch.ListLo.LogoQV(i)->Fichier;
    // Each file once, by where it lies: two names of one file are one picture,
    // while two files of one name in different folders are two (the archive
    // gives them distinct entries).
    const auto ou = [](const QFileInfo& info) {
        // The canonical path resolves links and "..", but is empty for a file that does not exist;
        // the cleaned absolute path then stands in.
        return info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : info.canonicalFilePath();
    };
    // The document itself is seeded as seen, so a picture naming the document file is never
    // attached a second time.
    QSet<QString> vus{ou(QFileInfo(CheminFichierSysteme(Sch.FileName)))};
    for (const QString& nom : std::as_const(noms)) {
        // Blank names are skipped without being reported as absent or refused.
        if (nom.trimmed().isEmpty())
            continue;
        // A picture named without its folder goes from beside the document,
        // never from the program's current folder.
        const QString chemin = CheminFichierDuDocument(nom, Sch.FileName);
        const QFileInfo info(chemin);
        // Absent pictures are recorded once each, under the name the document gives.
        if (chemin.isEmpty() || !info.exists()) {
            if (AAbsentes && !AAbsentes->contains(nom))
                *AAbsentes << nom;
            continue;
        }
        // Duplicates are dropped after the existence test and before decoding, so each file's
        // header is read at most once.
        if (vus.contains(ou(info)))
            continue;
        vus.insert(ou(info));
        // Refused files are recorded by their resolved path, unlike absent ones, which keep the
        // document's name.
        if (FichierImageDecodable(chemin))
            fichiers << chemin;
        else if (ARefusees)
            *ARefusees << chemin;
    }
    return fichiers;
}

QString TexteImagesNonJointes(const QStringList& ARefusees, const QStringList& AAbsentes)
{
    QString s;
    // Absent files come first; a blank line separates the two lists only when both have entries.
    if (!AAbsentes.isEmpty())
        s += QStringLiteral("Images introuvables, non jointes au mail:") + ListeFichiersMail(AAbsentes);
    if (!ARefusees.isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral("\r\r"))
             + QStringLiteral("Fichiers qui ne sont pas des images, non joints au mail:") + ListeFichiersMail(ARefusees);
    return s;
}

QString QuestionImagesMail(const QStringList& AImages, const QStringList& ARefusees, const QStringList& AAbsentes)
{
    const QString nonJointes = TexteImagesNonJointes(ARefusees, AAbsentes);
    // The number shown is the size of AImages as passed in.
    return QStringLiteral("Ce schéma comporte des images: %1.").arg(AImages.size()) + ListeFichiersMail(AImages)
           + (nonJointes.isEmpty() ? QString() : QStringLiteral("\r\r") + nonJointes)
           + QStringLiteral("\r\rEnvoyer également les images ?");
}
