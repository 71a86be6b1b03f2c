/*
 * Keeps a reading's remarks up to a cap and counts the rest, then tells them twice: every kept
 * remark on a journal page, and only the first few in a warning.
 */
#include "core/model/files/remarqueslecture.h"

#include "core/foundation/journal.h"
#include "core/foundation/records.h"
#include "core/foundation/version.h"
#include "core/model/files/controlefichier.h"
#include "core/platform/messages.h"

namespace {

// A remark quotes fields of the file: one line of a message stays readable.
constexpr int LongueurRemarqueMessage = 300;

} // namespace

TRemarquesLecture& TRemarquesLecture::operator<<(const QString& remarque)
{
    // Once Max remarks are kept, each further one only raises m_omises: with 1000 kept, the 1001st
    // leaves the list at 1000 and m_omises at 1.
    if (m_lignes.size() < Max)
        m_lignes.append(remarque);
    else
        ++m_omises;
    return *this;
}

TRemarquesLecture& TRemarquesLecture::operator<<(const QStringList& remarques)
{
    for (const QString& r : remarques)
        *this << r;
    return *this;
}

TRemarquesLecture& TRemarquesLecture::operator<<(const TRemarquesLecture& remarques)
{
    *this << remarques.m_lignes;
    // The other list's kept remarks go through the cap one by one; its own dropped count is added
    // as it stands.
    m_omises += remarques.m_omises;
    return *this;
}

void TRemarquesLecture::clear()
{
    m_lignes.clear();
    m_omises = 0;
}

QString TRemarquesLecture::TexteMessage() const
{
    QStringList montrees;
    for (qsizetype i = 0; i < m_lignes.size() && i < MaxMessage; ++i)
        montrees << ExtraitCourt(m_lignes.at(i), LongueurRemarqueMessage);
    // Remarks kept but not shown and remarks dropped are counted together: with 15 kept and 3
    // dropped, 10 are shown and 8 others reported.
    const qsizetype autres = Total() - montrees.size();
    if (autres > 0)
        montrees << QStringLiteral("… et %1 autre(s) (liste dans le journal)").arg(autres);
    return montrees.join(QLatin1Char('\r'));
}

void AfficherRemarquesLecture(const TRemarquesLecture& ARemarques, const QString& ATitre, const QString& AFichier,
                              TJournal& AJournal)
{
    if (ARemarques.isEmpty())
        return;
    const QString operation = QStringLiteral("Lecture du fichier: corrections");
    AJournal.EffacerTout();
    AJournal.SetEnTete(QV, AFichier, operation);
    AJournal.Titre(operation, AFichier);
    for (const QString& r : ARemarques.Lignes())
        AJournal.Texte(r, clBlack, TFontStyles());
    if (ARemarques.Omises() > 0)
        AJournal.Texte(QStringLiteral("… et %1 autre(s) remarque(s), non conservée(s)").arg(ARemarques.Omises()),
                       clRed, TFontStyles{fsBold});
    // More than MaxMessage remarks in all means the warning leaves some out.
    AJournal.TerminerFin(ARemarques.Total() > TRemarquesLecture::MaxMessage);
    AfficherAvertissement(ATitre + QLatin1Char('\r') + AFichier + QStringLiteral("\r\r") + ARemarques.TexteMessage());
}
