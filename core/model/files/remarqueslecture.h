#pragma once
// TRemarquesLecture: what the reader of a document or a block noticed and
// repaired without failing (missing blocks, sections, values brought within
// bounds). A hostile file can earn a remark a line: only the first ones are
// kept, the others counted, so that memory stays bounded whatever the file.
// How they are told: a message of the first few, the kept ones in the journal.

#include <QString>
#include <QStringList>

class TJournal;

class TRemarquesLecture {
public:
    // Remarks kept; beyond, only their number.
    static constexpr qsizetype Max = 1000;
    // Remarks a message shows; the others are in the journal.
    static constexpr qsizetype MaxMessage = 10;

    TRemarquesLecture& operator<<(const QString& remarque);
    TRemarquesLecture& operator<<(const QStringList& remarques);
    TRemarquesLecture& operator<<(const TRemarquesLecture& remarques);

    // Remarks that were made and dropped elsewhere, counted here.
    void AjouterOmises(qsizetype nombre) { m_omises += nombre; }
    void clear();
    bool isEmpty() const { return m_lignes.isEmpty() && m_omises == 0; }
    // The kept remarks, as a list would have them.
    qsizetype size() const { return m_lignes.size(); }
    const QString& operator[](qsizetype i) const { return m_lignes.at(i); }
    const QStringList& Lignes() const { return m_lignes; }
    QString join(QChar separateur) const { return m_lignes.join(separateur); }
    // Remarks made past the cap, counted only.
    qsizetype Omises() const { return m_omises; }
    qsizetype Total() const { return m_lignes.size() + m_omises; }

    bool operator==(const QStringList& lignes) const { return m_omises == 0 && m_lignes == lignes; }

    // The text of a message: the first MaxMessage remarks (each cut to a
    // sensible length), then how many more there are and where to read them.
    QString TexteMessage() const;

private:
    QStringList m_lignes;
    qsizetype m_omises = 0;
};

// Tells the remarks of the reading of AFichier: the kept ones on a page of the
// journal, then a warning headed by ATitre. Nothing when there are none. The
// journal is shown when the warning could not list them all.
void AfficherRemarquesLecture(const TRemarquesLecture& ARemarques, const QString& ATitre, const QString& AFichier,
                              TJournal& AJournal);
